#pragma once
// A spreadsheet file in the .xlsx format, written cell by cell over libxlsxwriter.
// Rows and columns are counted from 1 (column 1 is A), as the layouts that use it are
// described. Cells are typed: texts are strings, amounts and counts numbers, dates date
// cells; each cell takes a CellFormat (bold, size, colour, number format, alignment),
// and a column may add its horizontal alignment to every cell written in it.
//
//   office::XlsxWorkbook book(path);
//   book.addSheet();
//   book.writeText(1, 1, "Nombre", {.bold = true});
//   book.writeNumber(2, 1, Decimal(12.5), {.numberFormat = "#,##0.00"});
//   book.fitColumns(1, 3);
//   if (!book.close(&why)) ...
//
// Nothing reaches the target before close(), whose answer says whether the file was
// written: the library writes a file of its own beside the target (WholeFile), which
// takes the target's place only once whole, so a refusal, a failure or a kill half way
// leaves the file that was there as it was. In constant-memory mode (for large sheets) rows must be written in order:
// a cell of a row before the last one written is lost, so such a sheet merges and
// writes its title rows first.
#include "core/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class WholeFile;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace office {

struct CellFormat {
    bool bold = false;
    double size = 0;           // points; 0 keeps the default
    int colour = -1;           // 0xRRGGBB; -1 keeps the default
    QString numberFormat;      // "@" text, "#,##0.00", "dd/mm/yyyy"...; empty: general
    enum class Align { Default, Left, Centre, Right } align = Align::Default;
    bool middle = false;       // centred vertically
    bool border = false;       // a thin continuous border on the four sides
    int borderColour = -1;     // 0xRRGGBB of that border; -1 the default (black)
    int fill = -1;             // 0xRRGGBB of a solid background; -1 none
    int edges = 0;             // sides with a thin continuous line of their own (a box drawn
                               // over several cells): kLeft | kTop | kBottom | kRight
    static constexpr int kLeft = 1, kTop = 2, kBottom = 4, kRight = 8;
    bool operator==(const CellFormat& o) const = default;
};

// The text format of the spreadsheet, and the amounts' format.
inline const QString kTextFormat = QStringLiteral("@");
inline const QString kAmountFormat = QStringLiteral("#,##0.00");
inline const QString kDateFormat = QStringLiteral("dd/mm/yyyy");

class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path, bool constantMemory = false);
    ~XlsxWorkbook();   // an unclosed workbook is dropped: the target stays as it was
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // False when the workbook could not even be created (nothing can be written); close()
    // then answers why.
    bool isOpen() const { return m_book != nullptr; }
    // Why the workbook could not be created, or the last close() could not write it.
    QString refusal() const;
    // Adds a sheet and makes it the one written to; its name is the library's default
    // ("Sheet1"...) when empty. Answers its number from 0, or -1 when it failed.
    int addSheet(const QString& name = {});
    void setSheet(int index);

    void writeText(int row, int col, const QString& text, const CellFormat& f = {});
    void writeNumber(int row, int col, double value, const CellFormat& f = {});
    void writeNumber(int row, int col, const Decimal& value, const CellFormat& f = {});
    void writeDate(int row, int col, const QDate& date, CellFormat f = {});
    // A formula ("=SUM(E7:E9)") with the value it computes, which a reader that does not
    // calculate shows until the sheet is recalculated.
    void writeFormula(int row, int col, const QString& formula, double value, const CellFormat& f = {});
    void writeFormula(int row, int col, const QString& formula, const Decimal& value, const CellFormat& f = {});
    // A cell with a format and no value.
    void writeBlank(int row, int col, const CellFormat& f = {});
    // Merges a range into one cell holding the text.
    void merge(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text, const CellFormat& f = {});

    void setColumnWidth(int col, double width);
    // Widths measured from what the sheet's cells of those columns hold (the library
    // cannot fit them itself).
    void fitColumns(int firstCol, int lastCol);
    // Every cell written afterwards in those columns takes that horizontal alignment.
    void alignColumns(int firstCol, int lastCol, CellFormat::Align align);

    // Writes the file; false when it could not, with our line naming the file and the
    // cause, then the library's reason.
    bool close(QString* error = nullptr);

private:
    struct Sheet {
        lxw_worksheet* sheet = nullptr;
        std::map<int, double> measured;   // column -> widest text, in characters
        std::map<int, CellFormat::Align> aligned;
    };
    lxw_format* format(int col, CellFormat f);
    void measure(int col, const QString& shown, const CellFormat& f);
    Sheet* current();

    std::unique_ptr<WholeFile> m_file;
    lxw_workbook* m_book = nullptr;
    std::vector<Sheet> m_sheets;
    int m_current = -1;
    std::vector<std::pair<CellFormat, lxw_format*>> m_formats;
    std::vector<QByteArray> m_names;   // sheet names outlive their sheets in the library
    bool m_closed = false;
};

}  // namespace office
