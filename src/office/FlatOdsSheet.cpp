/*
 * Keeps typed cells in a sorted map of rows and columns and, on save, writes them out as one XML
 * document. save first measures the columns, then writes the styles, then the table, whose cells
 * refer to the styles by name. Because the maps are ordered, one forward pass is enough: gaps
 * before a stored row or cell are written as repeated empty ones. Each write or format call
 * replaces the cell's format, so the last one counts.
 */
#include "FlatOdsSheet.h"

#include "services/WholeFile.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace office {

namespace {

// QXmlStreamWriter finds an element's prefix by its namespace, so the same constants serve for the
// declarations in save and for the names written.
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString kNumber = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");

// The cell styles, one per combination of the three properties: "ce" and its bits.
QString styleName(const OdsFormat& f) {
    // Bold is 1, centred 2 and amount 4, so a bold amount is "ce5"; writeStyles takes the same
    // bits apart to define each name.
    return QStringLiteral("ce%1").arg((f.bold ? 1 : 0) | (f.centred ? 2 : 0) | (f.amount ? 4 : 0));
}

// A column's width from its widest text: about a fifth of a centimetre a character.
QString widthOf(int characters) { return QStringLiteral("%1cm").arg(std::max(1.0, 0.22 * characters + 0.3), 0, 'f', 2); }

void writeStyles(QXmlStreamWriter& x, const std::vector<int>& widths) {
    x.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    x.writeStartElement(kNumber, QStringLiteral("number-style"));
    x.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("N4"));
    x.writeEmptyElement(kNumber, QStringLiteral("number"));
    x.writeAttribute(kNumber, QStringLiteral("decimal-places"), QStringLiteral("2"));
    x.writeAttribute(kNumber, QStringLiteral("min-integer-digits"), QStringLiteral("1"));
    x.writeAttribute(kNumber, QStringLiteral("grouping"), QStringLiteral("true"));
    x.writeEndElement();
    for (size_t c = 0; c < widths.size(); ++c) {
        x.writeStartElement(kStyle, QStringLiteral("style"));
        x.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("co%1").arg(c + 1));
        x.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-column"));
        x.writeEmptyElement(kStyle, QStringLiteral("table-column-properties"));
        // Ten characters give 0.22 * 10 + 0.3 = 2.50cm; up to three characters the minimum of
        // 1.00cm applies.
        x.writeAttribute(kStyle, QStringLiteral("column-width"), widthOf(widths[c]));
        x.writeAttribute(kStyle, QStringLiteral("use-optimal-column-width"), QStringLiteral("true"));
        x.writeEndElement();
    }
    // All eight combinations are defined, used or not, so any cell's style name in the table has
    // its definition.
    for (int bits = 0; bits < 8; ++bits) {
        const OdsFormat f{bool(bits & 1), bool(bits & 2), bool(bits & 4)};
        x.writeStartElement(kStyle, QStringLiteral("style"));
        x.writeAttribute(kStyle, QStringLiteral("name"), styleName(f));
        x.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
        // An attribute belongs to the element opened last, so this one has to come before the
        // child elements below.
        if (f.amount) x.writeAttribute(kStyle, QStringLiteral("data-style-name"), QStringLiteral("N4"));
        if (f.centred) {
            x.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
            x.writeAttribute(kFo, QStringLiteral("text-align"), QStringLiteral("center"));
        }
        if (f.bold) {
            x.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
            x.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
        }
        x.writeEndElement();
    }
    x.writeEndElement();
}

}  // namespace

// A position before the first row or column is ignored. The cell's span is left alone, so text may
// be written before or after the merge.
void FlatOdsSheet::writeText(int row, int col, const QString& text, const OdsFormat& f) {
    if (row < 1 || col < 1) return;
    Cell& c = at(row, col);
    c.number = false;
    c.text = text;
    c.format = f;
}

// The cell gets a value to calculate with and a text to show; save measures the text for the
// column width. As an amount, 12.5 is shown as "12.50".
void FlatOdsSheet::writeNumber(int row, int col, const Decimal& value, const OdsFormat& f) {
    if (row < 1 || col < 1) return;
    Cell& c = at(row, col);
    c.number = true;
    // An amount holds the exact decimal its column shows: rounded to two decimals.
    c.value = f.amount ? value.rounded(2) : value;
    c.text = f.amount ? value.toGroupedString(2) : value.toPlainString();
    c.format = f;
}

// Only the first cell records the span: columns 2 to 4 give 3. A range of one column or less
// changes nothing. Cells already stored under the span stay in the map and are passed over by
// save.
void FlatOdsSheet::merge(int row, int firstCol, int lastCol) {
    if (row < 1 || firstCol < 1 || lastCol <= firstCol) return;
    at(row, firstCol).spanned = lastCol - firstCol + 1;
}

// Replaces the whole format and does not add to it: formatting a bold cell as centred only takes
// the bold away. Cells not yet stored are created empty, so the style shows on blanks too.
void FlatOdsSheet::format(int row, int firstCol, int lastCol, const OdsFormat& f) {
    for (int col = std::max(firstCol, 1); col <= lastCol; ++col) at(row, col).format = f;
}

bool FlatOdsSheet::save(const QString& path, QString* error) const {
    // The widest text of each column, a merged cell counting for none of its columns.
    std::vector<int> widths;
    for (const auto& [row, cells] : m_rows)
        for (const auto& [col, cell] : cells) {
            // A merged cell still gives its first column an entry, with width 0 unless another
            // cell widens it.
            if (int(widths.size()) < col) widths.resize(size_t(col), 0);
            if (cell.spanned == 1) widths[size_t(col - 1)] = std::max(widths[size_t(col - 1)], int(cell.text.size()));
        }

    WholeFile file(path);
    if (!file.open()) {
        if (error) *error = file.refusal();
        return false;
    }
    QXmlStreamWriter x(&file);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    // Declared before the first element is opened, the prefixes land on the root element and hold
    // for the whole document.
    x.writeNamespace(kOffice, QStringLiteral("office"));
    x.writeNamespace(kStyle, QStringLiteral("style"));
    x.writeNamespace(kText, QStringLiteral("text"));
    x.writeNamespace(kTable, QStringLiteral("table"));
    x.writeNamespace(kFo, QStringLiteral("fo"));
    x.writeNamespace(kNumber, QStringLiteral("number"));
    x.writeStartElement(kOffice, QStringLiteral("document"));
    x.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    x.writeAttribute(kOffice, QStringLiteral("mimetype"), QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));
    writeStyles(x, widths);
    x.writeStartElement(kOffice, QStringLiteral("body"));
    x.writeStartElement(kOffice, QStringLiteral("spreadsheet"));
    x.writeStartElement(kTable, QStringLiteral("table"));
    x.writeAttribute(kTable, QStringLiteral("name"), m_name);
    for (size_t c = 0; c < widths.size(); ++c) {
        x.writeEmptyElement(kTable, QStringLiteral("table-column"));
        x.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("co%1").arg(c + 1));
    }
    // The next row not yet written. With rows 1 and 5 stored, row 5 finds 2 here and writes one
    // empty row repeated 3 times.
    int nextRow = 1;
    for (const auto& [row, cells] : m_rows) {
        if (row > nextRow) {
            x.writeStartElement(kTable, QStringLiteral("table-row"));
            x.writeAttribute(kTable, QStringLiteral("number-rows-repeated"), QString::number(row - nextRow));
            x.writeEmptyElement(kTable, QStringLiteral("table-cell"));
            x.writeEndElement();
        }
        x.writeStartElement(kTable, QStringLiteral("table-row"));
        int nextCol = 1;
        for (const auto& [col, cell] : cells) {
            if (col < nextCol) continue;   // covered by a merged cell before it
            // With columns 1 and 4 stored, column 4 finds nextCol at 2 and writes one empty cell
            // repeated twice; a gap of one needs no repeat attribute.
            if (col > nextCol) {
                x.writeEmptyElement(kTable, QStringLiteral("table-cell"));
                if (col - nextCol > 1)
                    x.writeAttribute(kTable, QStringLiteral("number-columns-repeated"), QString::number(col - nextCol));
            }
            x.writeStartElement(kTable, QStringLiteral("table-cell"));
            x.writeAttribute(kTable, QStringLiteral("style-name"), styleName(cell.format));
            if (cell.spanned > 1) x.writeAttribute(kTable, QStringLiteral("number-columns-spanned"), QString::number(cell.spanned));
            if (cell.number) {
                x.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("float"));
                x.writeAttribute(kOffice, QStringLiteral("value"), cell.value.toPlainString());
            } else {
                x.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
            }
            if (!cell.text.isEmpty()) x.writeTextElement(kText, QStringLiteral("p"), cell.text);
            x.writeEndElement();
            // Each column under the span needs its placeholder cell, or the cells after it would
            // move left.
            for (int covered = 1; covered < cell.spanned; ++covered)
                x.writeEmptyElement(kTable, QStringLiteral("covered-table-cell"));
            nextCol = col + cell.spanned;
        }
        x.writeEndElement();
        nextRow = row + 1;
    }
    x.writeEndElement();   // table
    x.writeEndElement();   // spreadsheet
    x.writeEndElement();   // body
    x.writeEndElement();   // document
    x.writeEndDocument();
    if (!file.commit()) {
        if (error) *error = file.refusal();
        return false;
    }
    return true;
}

}  // namespace office
