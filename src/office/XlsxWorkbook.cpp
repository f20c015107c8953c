/*
 * Writes typed cells through libxlsxwriter into a file that WholeFile holds apart from the target
 * until close(). Writers take rows and columns from 1, ask current() for the sheet and do nothing
 * when there is none, so addSheet() has to succeed before any cell is written. format() turns a
 * CellFormat into a shared library format, while measure() notes the widest text per column for a
 * later fitColumns(). close() ends the book, has its numbers rewritten in their shortest text, and
 * only then commits the file.
 */
#include "XlsxWorkbook.h"

#include <xlsxwriter.h>

#include "XlsxNumberText.h"
#include "services/WholeFile.h"

#include <QFile>
#include <cerrno>
#include <algorithm>
#include <cmath>

namespace office {

namespace {

// What a number shows under a format, for measuring its column: its digits, the
// decimals the format asks for, and a separator per thousand when it groups them.
QString shownNumber(double v, const QString& numberFormat) {
    // With "#,##0.00" the dot is at 5 of 8 characters, giving 2 decimals. -1234567.5 becomes
    // "-1234567.50", whose 7 whole digits, the sign left out, take (7 - 1) / 3 = 2 separators: 13
    // characters.
    const int dot = numberFormat.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(numberFormat.size()) - dot - 1;
    QString t = QString::number(v, 'f', std::max(decimals, 0));
    if (numberFormat.contains(u',')) {
        const int whole = int(t.indexOf(u'.') < 0 ? t.size() : t.indexOf(u'.')) - (v < 0 ? 1 : 0);
        // The commas go at the end, not between the digits, because only the length of this text
        // is used.
        t += QString((whole - 1) / 3, u',');
    }
    return t;
}

// The decimals a plain number format shows ("#,##0.00" 2, "###0" 0); -1 for any other
// format (general, dates, text), whose numbers are written as they come.
int decimalsOf(const QString& numberFormat) {
    if (numberFormat.isEmpty()) return -1;
    const int dot = numberFormat.indexOf(u'.');
    for (int k = 0; k < numberFormat.size(); ++k) {
        const QChar ch = numberFormat[k];
        // Commas count only before the dot, and a second dot fails the test, so "dd/mm/yyyy", "@"
        // and "0.00%" all end in -1.
        if (ch == u'#' || ch == u'0' || (ch == u',' && (dot < 0 || k < dot)) || k == dot) continue;
        return -1;
    }
    return dot < 0 ? 0 : int(numberFormat.size()) - dot - 1;
}

// An amount as its column shows it: the exact decimal rounded to the format's decimals.
Decimal roundedTo(const Decimal& value, const QString& numberFormat) {
    const int decimals = decimalsOf(numberFormat);
    return decimals < 0 ? value : value.rounded(decimals);
}

// A width in characters for a text: its length, a little more for bold or larger type.
double widthOf(const QString& text, const CellFormat& f) {
    double w = 0;
    // A text of several lines is as wide as its longest one. Ten bold characters at 22 points
    // measure 10 * 1.1 * 2 = 22.
    for (const QString& line : text.split(u'\n')) w = std::max(w, double(line.size()));
    if (f.bold) w *= 1.1;
    if (f.size > 11) w *= f.size / 11.0;
    return w;
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path, bool constantMemory) : m_file(std::make_unique<WholeFile>(path)) {
    // On either failure here m_book stays null, which is what isOpen(), addSheet() and close()
    // test; m_file keeps the reason.
    if (!m_file->open()) return;
    const QByteArray name = QFile::encodeName(m_file->writingPath());
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    m_book = workbook_new_opt(name.constData(), &options);
    if (!m_book) m_file->failWith(QStringLiteral("libxlsxwriter no pudo crear el libro"));
}

XlsxWorkbook::~XlsxWorkbook() {
    // workbook_close() frees the book itself, so only a book that never went through close() is
    // freed here.
    if (m_book && !m_closed) lxw_workbook_free(m_book);
}

QString XlsxWorkbook::refusal() const { return m_file->refusal(); }

int XlsxWorkbook::addSheet(const QString& name) {
    if (!m_book) return -1;
    const char* title = nullptr;
    if (!name.isEmpty()) {
        // The library is given a pointer to these bytes. When the vector grows, the QByteArray
        // objects move but their character buffers do not, so the pointers of earlier sheets stay
        // valid.
        m_names.push_back(name.toUtf8());
        title = m_names.back().constData();
    }
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, title);
    if (!sheet) return -1;
    m_sheets.push_back({sheet, {}, {}});
    // Changed only once the sheet exists: after a failed add, writes still go to the sheet that
    // was current before.
    m_current = int(m_sheets.size()) - 1;
    return m_current;
}

// An index out of range is ignored and the current sheet stays.
void XlsxWorkbook::setSheet(int index) {
    if (index >= 0 && index < int(m_sheets.size())) m_current = index;
}

// Null before the first sheet and after close(). The pointer leads into m_sheets, so it must not
// be kept across an addSheet(), which may move the elements.
XlsxWorkbook::Sheet* XlsxWorkbook::current() {
    if (m_closed || m_current < 0) return nullptr;
    return &m_sheets[size_t(m_current)];
}

// Finds or makes the library format for a cell. The column's alignment is filled in first, and
// only where the cell asks for none, so the lookup compares the format as it will be written. A
// wholly default format gives null, which the library takes as no format.
lxw_format* XlsxWorkbook::format(int col, CellFormat f) {
    if (Sheet* s = current()) {
        auto a = s->aligned.find(col);
        if (a != s->aligned.end() && f.align == CellFormat::Align::Default) f.align = a->second;
    }
    if (f == CellFormat{}) return nullptr;
    // Equal formats share one library object, so a sheet of thousands of cells adds only its
    // distinct formats to the book. The search is linear, which suits a small number of them.
    for (const auto& [known, made] : m_formats)
        if (known == f) return made;
    lxw_format* made = workbook_add_format(m_book);
    if (!made) return nullptr;
    if (f.bold) format_set_bold(made);
    if (f.size > 0) format_set_font_size(made, f.size);
    if (f.colour >= 0) format_set_font_color(made, lxw_color_t(f.colour));
    if (!f.numberFormat.isEmpty()) format_set_num_format(made, f.numberFormat.toUtf8().constData());
    if (f.border) format_set_border(made, LXW_BORDER_THIN);
    if (f.border && f.borderColour >= 0) format_set_border_color(made, lxw_color_t(f.borderColour));
    // Sides are bits: edges = 3 is kLeft | kTop (1 + 2) and draws those two lines, with or without
    // a border.
    if (f.edges & CellFormat::kLeft) format_set_left(made, LXW_BORDER_THIN);
    if (f.edges & CellFormat::kTop) format_set_top(made, LXW_BORDER_THIN);
    if (f.edges & CellFormat::kBottom) format_set_bottom(made, LXW_BORDER_THIN);
    if (f.edges & CellFormat::kRight) format_set_right(made, LXW_BORDER_THIN);
    if (f.fill >= 0) {
        format_set_pattern(made, LXW_PATTERN_SOLID);
        format_set_bg_color(made, lxw_color_t(f.fill));
    }
    switch (f.align) {
    case CellFormat::Align::Left: format_set_align(made, LXW_ALIGN_LEFT); break;
    case CellFormat::Align::Centre: format_set_align(made, LXW_ALIGN_CENTER); break;
    case CellFormat::Align::Right: format_set_align(made, LXW_ALIGN_RIGHT); break;
    case CellFormat::Align::Default: break;
    }
    // The library keeps vertical alignment apart from horizontal, so this does not undo the
    // alignment set above.
    if (f.middle) format_set_align(made, LXW_ALIGN_VERTICAL_CENTER);
    m_formats.emplace_back(f, made);
    return made;
}

// Keeps the widest text seen so far; a column's entry starts at 0 on its first use. Blank and
// merged cells never come here.
void XlsxWorkbook::measure(int col, const QString& shown, const CellFormat& f) {
    if (Sheet* s = current()) {
        double& w = s->measured[col];
        w = std::max(w, widthOf(shown, f));
    }
}

void XlsxWorkbook::writeText(int row, int col, const QString& text, const CellFormat& f) {
    Sheet* s = current();
    if (!s || row < 1 || col < 1) return;
    // An empty text still has to show its fill or border, so it is written as a formatted blank.
    if (text.isEmpty()) {
        writeBlank(row, col, f);
        return;
    }
    worksheet_write_string(s->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), text.toUtf8().constData(), format(col, f));
    measure(col, text, f);
}

// Under "#,##0.00" a sum such as 0.1 + 0.2 is stored as 0.3, without its binary tail. Rounding is
// skipped for values that are not finite, for those of 1e15 or more, and for formats where
// decimalsOf() answers -1.
void XlsxWorkbook::writeNumber(int row, int col, double value, const CellFormat& f) {
    Sheet* s = current();
    if (!s || row < 1 || col < 1) return;
    // A number summed or read as a double is written as the decimal it stands for,
    // rounded to its column.
    if (std::isfinite(value) && std::fabs(value) < 1e15 && decimalsOf(f.numberFormat) >= 0)
        value = roundedTo(Decimal::fromDouble(value), f.numberFormat).toDouble();
    worksheet_write_number(s->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), value, format(col, f));
    measure(col, shownNumber(value, f.numberFormat), f);
}

// Rounds while the value is still an exact Decimal, then shares the double overload's checks and
// measuring.
void XlsxWorkbook::writeNumber(int row, int col, const Decimal& value, const CellFormat& f) {
    writeNumber(row, col, roundedTo(value, f.numberFormat).toDouble(), f);
}

// Unlike writeNumber(), this stores the double as given; only the Decimal overload below rounds
// it. The column is measured by the result, not by the formula's text.
void XlsxWorkbook::writeFormula(int row, int col, const QString& formula, double value, const CellFormat& f) {
    Sheet* s = current();
    if (!s || row < 1 || col < 1) return;
    worksheet_write_formula_num(s->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), formula.toUtf8().constData(), format(col, f), value);
    measure(col, shownNumber(value, f.numberFormat), f);
}

void XlsxWorkbook::writeFormula(int row, int col, const QString& formula, const Decimal& value, const CellFormat& f) {
    writeFormula(row, col, formula, roundedTo(value, f.numberFormat).toDouble(), f);
}

void XlsxWorkbook::writeDate(int row, int col, const QDate& date, CellFormat f) {
    Sheet* s = current();
    if (!s || row < 1 || col < 1) return;
    // Tested before the default date format is filled in, so an invalid date with a default
    // format, in a column without alignment, leaves no cell.
    if (!date.isValid()) {
        writeBlank(row, col, f);
        return;
    }
    if (f.numberFormat.isEmpty()) f.numberFormat = kDateFormat;
    lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
    worksheet_write_datetime(s->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), &when, format(col, f));
    measure(col, date.toString(QStringLiteral("dd/MM/yyyy")), f);
}

// A column alignment from alignColumns() is enough to make a format, so in such a column even a
// default blank becomes a cell.
void XlsxWorkbook::writeBlank(int row, int col, const CellFormat& f) {
    Sheet* s = current();
    if (!s || row < 1 || col < 1) return;
    // A blank without a format is no cell at all.
    if (lxw_format* made = format(col, f))
        worksheet_write_blank(s->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), made);
}

// Takes the alignment of its first column. The text is not measured, so a long title across
// several columns does not widen the first one.
void XlsxWorkbook::merge(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text, const CellFormat& f) {
    Sheet* s = current();
    if (!s || firstRow < 1 || firstCol < 1 || lastRow < firstRow || lastCol < firstCol) return;
    worksheet_merge_range(s->sheet, lxw_row_t(firstRow - 1), lxw_col_t(firstCol - 1), lxw_row_t(lastRow - 1),
                          lxw_col_t(lastCol - 1), text.toUtf8().constData(), format(firstCol, f));
}

void XlsxWorkbook::setColumnWidth(int col, double width) {
    Sheet* s = current();
    if (!s || col < 1) return;
    worksheet_set_column(s->sheet, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr);
}

// Counts only cells already written, so it belongs after them. A measured 9.9 is rounded up to 10
// and set as 12; columns with nothing measured keep their width.
void XlsxWorkbook::fitColumns(int firstCol, int lastCol) {
    Sheet* s = current();
    if (!s) return;
    for (int col = std::max(firstCol, 1); col <= lastCol; ++col) {
        auto m = s->measured.find(col);
        if (m == s->measured.end()) continue;
        setColumnWidth(col, std::ceil(m->second) + 2);
    }
}

void XlsxWorkbook::alignColumns(int firstCol, int lastCol, CellFormat::Align align) {
    Sheet* s = current();
    if (!s) return;
    // Replaces any earlier alignment of the column; Align::Default takes it away again for the
    // cells that follow.
    for (int col = std::max(firstCol, 1); col <= lastCol; ++col) s->aligned[col] = align;
}

bool XlsxWorkbook::close(QString* error) {
    if (m_closed) return true;
    if (!m_book) {
        if (error) *error = m_file->refusal();
        return false;
    }
    // Set before the book is given up: from here current() answers null, so late writes do
    // nothing, and the destructor does not free the book again.
    m_closed = true;
    if (m_sheets.empty()) {   // a sheet that could not be added: nothing worth a file
        lxw_workbook_free(m_book);
        m_book = nullptr;
        m_file->failWith(QStringLiteral("el libro no tiene hojas"));
        if (error) *error = m_file->refusal();
        return false;
    }
    // Cleared first and read right after the call, so that systemError comes from this close and
    // not from earlier or later work.
    errno = 0;
    const lxw_error rc = workbook_close(m_book);
    const int systemError = errno;
    // The library has freed the book whether or not it could write it, so the pointer must not be
    // used again.
    m_book = nullptr;
    if (rc != LXW_NO_ERROR) m_file->failWith(QString::fromUtf8(lxw_strerror(rc)), systemError);
    QString rewrite;
    // Has to run before commit(), while the finished zip is still at writingPath() and the target
    // has not been replaced.
    if (rc == LXW_NO_ERROR && !xlsxtext::rewriteFile(m_file->writingPath(), &rewrite)) m_file->failWith(rewrite);
    if (rc == LXW_NO_ERROR && m_file->commit()) return true;
    if (error) *error = m_file->refusal();
    return false;
}

}  // namespace office
