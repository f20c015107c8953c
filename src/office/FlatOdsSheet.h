#pragma once
// A one-sheet spreadsheet in the flat OpenDocument format (.fods: the whole document as
// one XML file), for installations that open their sheets with the other office suite.
// Rows and columns are counted from 1 (column 1 is A). Cells are typed: texts are
// strings, amounts float cells; a cell may be bold, centred and carry the amounts'
// format (thousands separators, two decimals). A row may merge a span of its cells.
//
//   office::FlatOdsSheet sheet(QStringLiteral("Analítico Contable"));
//   sheet.writeText(1, 1, "Empresa", {.bold = true});
//   sheet.writeNumber(2, 3, Decimal(12.5), {.amount = true});
//   sheet.merge(1, 1, 2);
//   if (!sheet.save(path, &why)) ...
//
// The cells are kept until save(), which fits each column to its widest text and writes
// the file whole (through a temporary file, so a failed save leaves any earlier file
// as it was).
#include "core/Decimal.h"

#include <QString>
#include <map>

namespace office {

struct OdsFormat {
    bool bold = false;
    bool centred = false;
    bool amount = false;   // "#,##0.00"
    bool operator==(const OdsFormat&) const = default;
};

class FlatOdsSheet {
public:
    explicit FlatOdsSheet(const QString& name) : m_name(name) {}

    void writeText(int row, int col, const QString& text, const OdsFormat& f = {});
    void writeNumber(int row, int col, const Decimal& value, const OdsFormat& f = {});
    // Cells firstCol to lastCol of the row become one, holding the first one's value.
    void merge(int row, int firstCol, int lastCol);
    // The format of cells already written or yet to be written in the range.
    void format(int row, int firstCol, int lastCol, const OdsFormat& f);

    // Writes the document; false with the reason when the file could not be written.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    struct Cell {
        bool number = false;
        QString text;       // what is shown (the amount as shown for a number)
        Decimal value;
        OdsFormat format;
        int spanned = 1;    // the columns a merged cell covers
    };
    Cell& at(int row, int col) { return m_rows[row][col]; }

    QString m_name;
    std::map<int, std::map<int, Cell>> m_rows;
};

}  // namespace office
