/*
 * Turns query rows into .xlsx files, one function per sheet layout, with the file name and the
 * identity mask that go with them. Each writer opens a book on the path, fills it only if it
 * opened, and returns what close answers, with the reason in error. Rows and columns count from 1
 * and a running row number leads down the sheet, so heading rows, the first data row and formula
 * ranges must be changed together. Sums are kept in Decimal while the rows are written, then go
 * out as plain values or beside a formula over the same cells.
 */
#include "MovementWorkbooks.h"

#include "db/Connection.h"
#include "office/XlsxWorkbook.h"
#include "services/ErrorLog.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace savingsmovements {

namespace {

using office::CellFormat;
// The literals hold accented Spanish text, so they are read as UTF-8.
QString s(const char* t) { return QString::fromUtf8(t); }
constexpr int kBlue = 0x0000FF;
const CellFormat kBold{.bold = true};
const CellFormat kHeading{.bold = true, .align = CellFormat::Align::Centre, .middle = true};
const CellFormat kText{.numberFormat = office::kTextFormat};
const CellFormat kAmount{.numberFormat = office::kAmountFormat};
const CellFormat kBoldAmount{.bold = true, .numberFormat = office::kAmountFormat};
const CellFormat kDate{.numberFormat = office::kDateFormat};

// Column 1 gives A and column 4 gives D. The result is a single letter, so it holds for columns 1
// to 26 only.
QString letter(int col) { return QString(QChar(u'A' + col - 1)); }
// A formula over one column with both end rows included: SUM, column 4, rows 7 to 9 gives
// =SUM(D7:D9).
QString range(const char* fn, int col, int first, int last) {
    return s("=") + s(fn) + u'(' + letter(col) + QString::number(first) + u':' + letter(col) + QString::number(last) + u')';
}
// Trimming matters beyond looks: the detailed and balances sheets group rows by comparing these
// texts, and padding would split a group.
QString text(const Cursor& c, int r, const char* col) { return c.value(r, s(col)).toString().trimmed(); }
Decimal amount(const Cursor& c, int r, const char* col) { return c.value(r, s(col)).toDecimal(); }

// Rows 1 to 3 of the movements sheets: the company, the area and the filters.
void frame(office::XlsxWorkbook& book, const SheetHeading& h) {
    book.writeText(1, 1, h.company.trimmed(), {.bold = true, .size = 14, .colour = kBlue});
    book.writeText(2, 1, s("Núcleo de Productos"));
    book.merge(3, 1, 3, 7, s("Filtros: ") + h.conditions, {.align = CellFormat::Align::Centre});
}

}  // namespace

// Only the last suffix is dropped before .xlsx is added, so "movs.xls" and "movs" both give
// "movs.xlsx", and "movs.old.xls" gives "movs.old.xlsx".
QString exportFileName(const QString& pathBox) {
    const QFileInfo path(QDir::fromNativeSeparators(pathBox.trimmed()));
    return QDir(path.path()).filePath(path.completeBaseName() + s(".xlsx"));
}

// Works in two passes: the rows are first gathered into blocks by their "grupo" text and the
// blocks sorted, then each block is written as an empty row, its label, its rows and a subtotal
// row. The first label lands in row 6 and its first movement in row 7.
bool writeDetailedSheet(const QString& file, const Cursor& histo, int order, bool identity0186, const SheetHeading& h,
                        QString* error) {
    office::XlsxWorkbook book(file);
    if (book.isOpen()) {
        book.addSheet();
        frame(book, h);
        QStringList headings{s("Identif."), s("Nombre")};
        if (identity0186) headings << s("Cédula") << s("Fec. Nac.");
        headings << s("Prod.") << s("Principal") << s("Interes") << s("Cargos") << s("Tipo Mov.") << s("Fecha")
                 << s("Recibo") << s("Asiento") << s("Origen") << s("Usuario");
        for (int c = 0; c < headings.size(); ++c) book.writeText(4, c + 1, headings[c], kHeading);
        // The column of "Prod.", moved two to the right by the two identity columns. The three
        // amounts follow it, so subtotals and totals are placed at prod + 1 to prod + 3; a heading
        // added before "Prod." must move this number too.
        const int prod = identity0186 ? 5 : 3;

        // The blocks in the order of their group's own value: the day under "Fecha
        // Transacción", the text otherwise.
        struct Block {
            QString label;
            Value key;
            std::vector<int> rows;
        };
        // Holds row indexes rather than copies of the rows. A group's rows need not be adjacent in
        // the cursor: a later row finds its block by label and joins it, and within a block the
        // cursor's order is kept.
        std::vector<Block> blocks;
        for (int r = 0; r < histo.rowCount(); ++r) {
            const QString label = text(histo, r, "grupo");
            auto it = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.label == label; });
            if (it == blocks.end()) {
                // With order 6 the key is the movement day of the group's first row. Compared as
                // text with the day first, 02/03 would come before 15/01; as dates, January comes
                // first.
                const Value key = order == 6 ? Value(histo.value(r, s("dfechamovi")).toDateTime().date()) : Value(label);
                blocks.push_back({label, key, {}});
                // push_back may move the vector's storage, which makes the old iterator invalid,
                // so it is taken again.
                it = blocks.end() - 1;
            }
            it->rows.push_back(r);
        }
        // Stable, so blocks with equal keys stay in the order in which they first appeared.
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const Block& a, const Block& b) { return Cursor::compare(a.key, b.key) < 0; });

        int row = 5;
        Decimal total[3];
        int count = 0;
        for (const Block& b : blocks) {
            ++row;   // the empty row
            book.writeText(row++, 1, b.label, kText);
            // Remembered for the subtotal formulas, which must start below the label row.
            const int first = row;
            Decimal sums[3];
            for (int r : b.rows) {
                int c = 1;
                book.writeText(row, c++, text(histo, r, "cidasociad"), kText);
                book.writeText(row, c++, text(histo, r, "cnombreaso"), kText);
                if (identity0186) {
                    book.writeText(row, c++, text(histo, r, "ccedulasoc"), kText);
                    book.writeText(row, c++, text(histo, r, "dfechanaci"), kText);
                }
                // Codes and receipt numbers go out as text, so a code such as 0012 keeps its
                // leading zeros in the spreadsheet.
                book.writeText(row, c++, histo.value(r, s("ccoddeducc")).toString(), kText);
                int k = 0;
                for (const char* col : {"nmontomovi", "nintermovi", "nmtocargos"}) {
                    book.writeNumber(row, c++, amount(histo, r, col), kAmount);
                    sums[k++] += amount(histo, r, col);
                }
                // The type's code and the first 13 characters of its name, joined by a hyphen.
                book.writeText(row, c++, text(histo, r, "ctipomovim") + u'-' + text(histo, r, "cnombretip").left(13), kText);
                book.writeDate(row, c++, histo.value(r, s("dfechamovi")).toDateTime().date(), kDate);
                book.writeText(row, c++, histo.value(r, s("cnumrecibo")).toString(), kText);
                book.writeText(row, c++, text(histo, r, "ctipasient") + u'-' + histo.value(r, s("cnumasient")).toString(),
                               kText);
                book.writeText(row, c++, text(histo, r, "cdescmovim"), kText);
                book.writeText(row, c++, text(histo, r, "cusuarmovi"), kText);
                ++row;
                ++count;
            }
            book.writeText(row, prod, s("Subtotales: "), kBold);
            for (int k = 0; k < 3; ++k) {
                // At this point row is the subtotal row, so row - 1 is the block's last movement.
                // With movements in rows 7 to 9 the subtotal stands in row 10 and sums rows 7 to
                // 9. A block is created together with its first row, so the range is never empty.
                book.writeFormula(row, prod + 1 + k, range("SUM", prod + 1 + k, first, row - 1), sums[k], kBoldAmount);
                total[k] += sums[k];
            }
            ++row;
        }
        book.writeText(row, 2, s("TOTAL GENERAL"), kBold);
        // Written as values, since the column mixes movements and subtotals and a SUM over all of
        // it would count each amount twice.
        for (int k = 0; k < 3; ++k) book.writeNumber(row, prod + 1 + k, total[k], kBoldAmount);
        ++row;
        book.writeText(row, 1, s("Total Registros"), kBold);
        book.writeNumber(row, 3, double(count), kBoldAmount);
        book.setColumnWidth(1, 17);
        book.fitColumns(2, 14);
    }
    return book.close(error);
}

// One row per group from row 5, then an empty row, the totals and the record count. The identity
// grouping splits its label over two columns; the others use one, which moves all the amounts one
// column to the left.
bool writeSummarySheet(const QString& file, const Cursor& summary, Grouping g, const SheetHeading& h, QString* error) {
    office::XlsxWorkbook book(file);
    if (book.isOpen()) {
        book.addSheet();
        frame(book, h);
        const bool identity = g == Grouping::IdentityAndName;
        QStringList headings = identity ? QStringList{s("Cedula"), s("Nombre")} : QStringList{groupCaption(g)};
        headings << s("Inicial") << s("Depósito") << s("Retiro") << s("Interes") << s("Cargos") << s("Final");
        for (int c = 0; c < headings.size(); ++c) book.writeText(4, c + 1, headings[c], kHeading);
        const int firstAmount = identity ? 3 : 2;
        // In the order of the headings from "Inicial" to "Cargos". The sixth amount, "Final", has
        // no column in the query and is worked out per row.
        const char* const amounts[] = {"nsaldprinc", "nmontomovi", "nmontomovi2", "nintermovi", "nmtocargos"};
        Decimal totals[6];
        int row = 5;
        for (int r = 0; r < summary.rowCount(); ++r, ++row) {
            const QString label = text(summary, r, "grupo");
            if (identity) {
                // The label is cut at its first colon only: "0102: A: B" gives "0102" and "A: B".
                book.writeText(row, 1, label.section(u':', 0, 0).trimmed(), kText);
                book.writeText(row, 2, label.section(u':', 1).trimmed(), kText);
            } else if (g == Grouping::Day) {
                // The day label is parsed back into a date so that the cell holds a real date, not
                // text.
                book.writeDate(row, 1, QDate::fromString(label, s("dd/MM/yyyy")), kDate);
            } else {
                book.writeText(row, 1, label, kText);
            }
            Decimal final = 0;
            for (int k = 0; k < 5; ++k) {
                const Decimal v = amount(summary, r, amounts[k]);
                book.writeNumber(row, firstAmount + k, v, kAmount);
                totals[k] += v;
                // The closing balance is the first three amounts: opening, deposits and
                // withdrawals. Withdrawals are added with the sign they arrive with, so 100, 50
                // and -30 give 120. Interest and charges stay out.
                if (k < 3) final += v;
            }
            book.writeNumber(row, firstAmount + 5, final, kAmount);
            totals[5] += final;
        }
        // This empty row is the end of the formula ranges. Three groups fill rows 5 to 7, the
        // empty row is 8 and the totals in row 9 sum rows 5 to 8. With no groups the range is row
        // 5 alone, which is still valid and does not reach the total row.
        const int empty = row++;
        book.writeText(row, 1, s("TOTAL GENERAL"), kBold);
        // The opening and closing columns are totalled only for the product, member and identity
        // groupings. The others get totals for the four columns between them.
        const bool balances = g == Grouping::Product || g == Grouping::Member || identity;
        for (int k = 0; k < 6; ++k)
            if (balances || (k > 0 && k < 5))
                book.writeFormula(row, firstAmount + k, range("SUM", firstAmount + k, 5, empty), totals[k], kBoldAmount);
        ++row;
        book.writeText(row, 1, s("Total Registros"), kBold);
        // COUNT counts only numeric cells, so it needs a column of amounts. Column 3 is one in
        // both layouts: "Inicial" with the identity columns, "Depósito" without them.
        book.writeFormula(row, 2, range("COUNT", 3, 5, empty), double(summary.rowCount()), kBoldAmount);
        book.fitColumns(1, 8);
    }
    return book.close(error);
}

// Fills the mask from left to right: 102340567 in 9-9999-9999 gives 1-0234-0567. An empty optional
// means the query failed, which is logged here; a missing member or a blank mask is not a failure
// and gives the number back unchanged.
std::optional<QString> maskedIdentity(Connection& c, const QString& identity) {
    Cursor mask;
    if (!c.exec(s("SELECT t.cmascarace FROM asmaestras b INNER JOIN astipocedu t ON t.ctipocedul = b.ctipocedul"
                  " WHERE b.ccedulasoc = ?"),
                {identity}, &mask)) {
        errorlog::recordLast(s("defrmovimi"), c);
        return std::nullopt;
    }
    const QString m = mask.isEmpty() ? QString() : mask.value(0, 0).toString().trimmed();
    if (m.isEmpty()) return identity;
    QString out;
    int next = 0;
    for (const QChar ch : m) {
        if (ch == u'9') {
            // When the number runs out, the remaining 9s add nothing but the separators still do:
            // 1023 in 9-9999-9999 gives 1-023- with the last hyphen kept.
            if (next < identity.size()) out += identity[next++];
        } else {
            out += ch;
        }
    }
    // Characters beyond the mask are appended, so no digit of a long number is lost.
    return out + identity.mid(next);
}

// Has no heading, so the first record stands in row 1, and each field is written as text, the
// amount included. The mask function is called once per row.
bool writeUnformattedSheet(const QString& file, const Cursor& summary,
                           const std::function<QString(const QString&)>& mask, QString* error) {
    office::XlsxWorkbook book(file);
    if (book.isOpen()) {
        book.addSheet();
        for (int r = 0; r < summary.rowCount(); ++r) {
            const QString label = text(summary, r, "grupo");
            const int row = r + 1;
            book.writeText(row, 1, s("0"), kText);
            book.writeText(row, 2, label.section(u':', 1).trimmed(), kText);
            book.writeText(row, 3, mask(label.section(u':', 0, 0).trimmed()), kText);
            book.writeText(row, 4, QString(), kText);
            // QString::number ignores the user's locale: 1234.5 gives 1234.50, with a point and no
            // thousands separator.
            book.writeText(row, 5, QString::number(amount(summary, r, "nmontomovi").toDouble(), 'f', 2), kText);
        }
        book.fitColumns(1, 7);
    }
    return book.close(error);
}

// Lays out its own heading instead of using frame: the report date goes in column 6 beside the
// titles, the filters in row 5, the column names in row 7 and the data from row 8.
bool writePayrollSheet(const QString& file, const Cursor& rows, const QString& caption, const QDate& today,
                       const SheetHeading& h, QString* error) {
    office::XlsxWorkbook book(file);
    if (book.isOpen()) {
        book.addSheet(s("Movimientos Aplicados"));
        const CellFormat blue10{.bold = true, .size = 10, .colour = kBlue};
        book.writeText(1, 1, h.company.trimmed(), {.bold = true, .size = 14, .colour = kBlue});
        book.writeText(2, 6, s("Fecha Reporte"), blue10);
        book.writeText(3, 6, today.toString(s("dd/MM/yyyy")), blue10);
        book.writeText(2, 1, s("Núcleo de Productos"), {.bold = true, .size = 12});
        book.writeText(3, 1, caption.trimmed(), {.bold = true, .size = 12});
        book.writeText(5, 1, h.conditions.trimmed().isEmpty() ? QString() : s("Filtros: ") + h.conditions.trimmed(),
                       {.size = 10});
        const CellFormat blueBold{.bold = true, .colour = kBlue};
        int c = 1;
        for (const char* t : {"Identificación", "Monto", "No. Contrato", "Tipo Aporte", "Departamento", "Id. Departamento"})
            book.writeText(7, c++, s(t), blueBold);
        Decimal total;
        int row = 8;
        for (int r = 0; r < rows.rowCount(); ++r, ++row) {
            book.writeText(row, 1, text(rows, r, "cidasociad") + s(": ") + text(rows, r, "cnombrecom"), kText);
            book.writeNumber(row, 2, amount(rows, r, "nmontomovi"), kAmount);
            total += amount(rows, r, "nmontomovi");
            book.writeText(row, 3, text(rows, r, "nocontrato"), kText);
            book.writeText(row, 4, text(rows, r, "taporte"), kText);
            book.writeText(row, 5, text(rows, r, "cnombdepto"), kText);
            book.writeText(row, 6, text(rows, r, "cinstdepto"), kText);
        }
        // The loop leaves row on the first free row, so adding 2 keeps two empty rows before the
        // total: data in rows 8 to 10 puts it in row 13.
        row += 2;
        book.writeText(row, 1, s("Total general:"), blueBold);
        book.writeNumber(row, 2, total, kBoldAmount);
        book.setColumnWidth(1, 13.3);
        book.fitColumns(2, 10);
    }
    return book.close(error);
}

// Writes one block per product: a merged title, the members and a subtotal row, with no grand
// total after the last block.
bool writeBalancesSheet(const QString& file, const Cursor& rows, const QDate& from, const QDate& to, bool newColumns,
                        bool closing, const SheetHeading& h, QString* error) {
    office::XlsxWorkbook book(file);
    if (book.isOpen()) {
        book.addSheet();
        frame(book, h);
        QStringList headings{s("Identif."), s("Nombre"), s("Saldo al ") + from.toString(s("dd/MM/yyyy")), s("Entradas"),
                             s("Salidas"), s("Saldo al ") + to.toString(s("dd/MM/yyyy"))};
        if (newColumns) headings << s("Fecha inicio") << s("Fecha liquidación");
        for (int c = 0; c < headings.size(); ++c) book.writeText(4, c + 1, headings[c], kHeading);
        const CellFormat rightDate{.numberFormat = office::kDateFormat, .align = CellFormat::Align::Right};
        const CellFormat subtotal{.bold = true, .numberFormat = office::kAmountFormat, .align = CellFormat::Align::Centre};
        int row = 5;
        // There is no step here because the inner loop advances r. Its first test compares the row
        // with its own product, so each pass uses at least one row and the loop ends. Rows must
        // arrive ordered by product: a product that comes back later would open a second block.
        for (int r = 0; r < rows.rowCount();) {
            const QString product = text(rows, r, "coddeducc");
            book.merge(row, 1, row, 3, s("Producto: ") + product + text(rows, r, "nomdeducc"),
                       {.bold = true, .align = CellFormat::Align::Left});
            ++row;
            Decimal sums[4];
            for (; r < rows.rowCount() && text(rows, r, "coddeducc") == product; ++r, ++row) {
                book.writeText(row, 1, text(rows, r, "idaso"), kText);
                book.writeText(row, 2, text(rows, r, "nomaso"), kText);
                int c = 3, k = 0;
                for (const char* col : {"saldini", "entradas", "salidas"}) {
                    book.writeNumber(row, c++, amount(rows, r, col), kAmount);
                    sums[k++] += amount(rows, r, col);
                }
                // Without a true closing balance, column 6 keeps its heading but gets no figures,
                // and the subtotal row stops at the third amount.
                if (closing) {
                    book.writeNumber(row, c, amount(rows, r, "saldfin"), kAmount);
                    sums[3] += amount(rows, r, "saldfin");
                }
                if (newColumns) {
                    book.writeDate(row, 7, QDate::fromString(text(rows, r, "dfechainic"), s("dd/MM/yyyy")), rightDate);
                    const QDate left = QDate::fromString(text(rows, r, "dfechasali"), s("dd/MM/yyyy"));
                    // The cell stays empty when the text is not a date, as for a blank one.
                    if (left.isValid()) book.writeDate(row, 8, left, rightDate);
                }
            }
            book.writeText(row, 2, s("Subtotales"), {.bold = true, .align = CellFormat::Align::Centre});
            for (int k = 0; k < (closing ? 4 : 3); ++k) book.writeNumber(row, 3 + k, sums[k], subtotal);
            ++row;
        }
        book.setColumnWidth(1, 17);
        book.fitColumns(2, 6);
    }
    return book.close(error);
}

}  // namespace savingsmovements
