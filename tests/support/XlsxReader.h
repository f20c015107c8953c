#pragma once
// Reads back a written .xlsx with an independent reader (openpyxl, through python3), so
// a test checks what a spreadsheet program would open: each cell's value, its type
// ("n" number, "s" string, "d" date, "b" boolean, "f" formula, whose value is its text), its number format and whether it is
// bold, its font size and colour, solid fill, border and alignment, the merged ranges and the column widths of the first sheet.
//
//   auto sheet = xlsxread::read(path);
//   ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
//   EXPECT_EQ(sheet.cell("A1").value, "Ministerio");
#include <QHash>
#include <QString>
#include <QStringList>

namespace xlsxread {

struct Cell {
    QString value;     // numbers as Python prints them ("100.0"), dates as yyyy-mm-dd
    QString type;      // empty when the cell does not exist
    QString format;
    bool bold = false;
    double size = 0;     // font size in points
    QString fontColour;  // "FF0000FF" (ARGB), empty when the default
    QString fill;        // the solid fill's ARGB, empty when none
    QString border;      // the left border's style ("thin"), empty when none
    QString align;       // horizontal alignment ("center"), empty when the default
    QString valign;      // vertical alignment ("center"), empty when the default
    QString stored;      // the value's text as the sheet's XML holds it ("73536.74"), empty for texts
    bool exists() const { return !type.isEmpty(); }
};

struct Sheet {
    QString error;
    QHash<QString, Cell> cells;          // by reference, "A1"
    QStringList merged;                  // "A1:D1"
    QHash<QString, double> widths;       // by column letter
    int maxRow = 0;
    Cell cell(const QString& ref) const { return cells.value(ref); }
};

Sheet read(const QString& path);

}  // namespace xlsxread
