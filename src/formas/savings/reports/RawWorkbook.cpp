/*
 * Copies a cursor into a one-sheet workbook, picking the kind of cell from each value's type;
 * close() gives the result and fills *error.
 */
#include "RawWorkbook.h"

#include "office/XlsxWorkbook.h"

namespace savingsreports {

bool writeRawWorkbook(const QString& path, const QStringList& headers, const Cursor& rows, QString* error) {
    office::XlsxWorkbook book(path, true);
    if (!book.isOpen()) return book.close(error);
    book.addSheet();
    // Rows and columns count from 1, as in the spreadsheet.
    const office::CellFormat bold{.bold = true};
    // Columns beyond the end of `headers` take the cursor's own column name, so a short list still
    // titles every column.
    for (int c = 0; c < rows.columnCount(); ++c)
        book.writeText(1, c + 1, c < headers.size() ? headers[c] : rows.columns()[c], bold);
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < rows.columnCount(); ++c) {
            const Value& v = rows.row(r)[size_t(c)];
            // Null leaves the cell unwritten, and a DateTime keeps only its date. Row 0 lands on
            // sheet row 2, below the titles.
            switch (v.type()) {
            case Value::Type::Null: break;
            case Value::Type::Integer:
            case Value::Type::Decimal: book.writeNumber(r + 2, c + 1, v.toDecimal()); break;
            case Value::Type::Double: book.writeNumber(r + 2, c + 1, v.toDouble()); break;
            case Value::Type::Date:
            case Value::Type::DateTime: book.writeDate(r + 2, c + 1, v.toDate()); break;
            case Value::Type::Text: book.writeText(r + 2, c + 1, v.toString()); break;
            }
        }
    }
    return book.close(error);
}

}  // namespace savingsreports
