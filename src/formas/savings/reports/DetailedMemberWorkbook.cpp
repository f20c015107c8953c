/*
 * Writes the report rows to a workbook in one pass from top to bottom: title lines, column
 * headings, rows gathered by product, totals. columnsOf decides the columns for the variant and
 * the e-mail switch, and that list drives both the headings and the cells, so the two cannot drift
 * apart. The caller's cursor is only read, and its current row chooses the product description in
 * the title. An empty cursor still gives a workbook with headings and totals.
 */
#include "DetailedMemberWorkbook.h"

#include "office/XlsxWorkbook.h"

#include <vector>

namespace savingsreports {

namespace {

// Colours are written as red, green and blue bytes, from high to low.
constexpr int kBlue = 0x0000FF, kRed = 0xFF0000;

// Text is trimmed and gets the text cell format, for identifiers; AsIs is written untrimmed and
// without a format; Amount is written as a number.
enum class Kind { Text, AsIs, Amount };
struct Column {
    const char* heading;
    const char* column;
    Kind kind;
};

std::vector<Column> columnsOf(DetailedVariant variant, bool withEmail) {
    std::vector<Column> c{{"No.Empleado", "cidasociad", Kind::Text},
                          {"No.Cédula", "ccedulasoc", Kind::Text},
                          {"Nombre", "cnombreaso", Kind::AsIs},
                          {"TipoPlanilla", "cnombtipop", Kind::AsIs}};
    // The position of each push matters: the balance must be added before the quota, and the
    // policy number before the e-mail.
    if (variant == DetailedVariant::Balance0220) c.push_back({"Saldo", "nmtoprinci", Kind::Amount});
    c.insert(c.end(), {{"Cuota", "nmtocuotas", Kind::Amount},
                       {"Cond.Laboral", "cnombconda", Kind::AsIs},
                       {"Departamento", "cnombdepto", Kind::AsIs},
                       {"Compañía", "cnombinsti", Kind::AsIs}});
    if (variant == DetailedVariant::Policy0010) c.push_back({"Número de Póliza", "cnumpoliza", Kind::AsIs});
    if (withEmail) c.push_back({"E-Mail", "cemailasoc", Kind::AsIs});
    return c;
}

}  // namespace

bool writeDetailedMemberWorkbook(const QString& path, const Cursor& rows, const WorkbookHeading& heading,
                                 DetailedVariant variant, bool withEmail) {
    using office::CellFormat;
    office::XlsxWorkbook book(path);
    if (!book.isOpen()) return false;
    book.addSheet();
    const CellFormat blueTitle{.bold = true, .size = 14, .colour = kBlue};
    const CellFormat bold12{.bold = true, .size = 12};
    const CellFormat bold10{.bold = true, .size = 10};
    const CellFormat blue10{.bold = true, .size = 10, .colour = kBlue};
    const CellFormat blueBold{.bold = true, .colour = kBlue};
    const CellFormat text{.numberFormat = office::kTextFormat};
    const CellFormat amount{.numberFormat = office::kAmountFormat};

    // A cursor that has run past its end has no current row to read, so row 0 stands in; the empty
    // cursor is caught separately where the description is written.
    const int current = rows.eof() ? 0 : rows.currentRow();
    book.writeText(1, 1, heading.company.trimmed(), blueTitle);
    book.writeText(2, 1, QStringLiteral("Núcleo de Productos"), bold12);
    book.writeText(3, 1, QStringLiteral("Cartera de Productos"), bold10);
    book.writeText(4, 1, QStringLiteral("Fecha Reporte"), blue10);
    book.writeText(5, 1, heading.today.toString(QStringLiteral("dd/MM/yyyy")), blue10);
    book.writeText(6, 1, rows.isEmpty() ? QString() : rows.value(current, QStringLiteral("descprod")).toString().trimmed(),
                   bold12);
    book.writeText(7, 1, QStringLiteral("Entregado por: ") + heading.user, bold12);

    const std::vector<Column> columns = columnsOf(variant, withEmail);
    // The heading row moves with the number of columns: 8 columns put it on row 9, and 10 columns
    // (a variant's extra one plus the e-mail) on row 11. The title lines take rows 1 to 7, so even
    // the shortest list stays below them.
    const int headingRow = int(columns.size()) + 1;
    for (size_t c = 0; c < columns.size(); ++c)
        book.writeText(headingRow, int(c) + 1, QString::fromUtf8(columns[c].heading), blueBold);

    // Product by product, each product once, in the order its first row comes.
    std::vector<int> order;
    // order holds row indexes, so the rows are grouped without being copied or sorted. Codes A, B,
    // A on rows 0, 1, 2 give 0, 2, 1: product A first, its rows in their original order.
    order.reserve(size_t(rows.rowCount()));
    QStringList products;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, QStringLiteral("ccoddeducc")).toString().trimmed();
        if (!products.contains(code)) products << code;
    }
    for (const QString& code : products)
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, QStringLiteral("ccoddeducc")).toString().trimmed() == code) order.push_back(r);

    Decimal quotas;
    int line = headingRow + 1;
    for (int r : order) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const Value v = rows.value(r, QString::fromLatin1(columns[c].column));
            const int col = int(c) + 1;
            switch (columns[c].kind) {
            case Kind::Text: book.writeText(line, col, v.toString().trimmed(), text); break;
            case Kind::Amount: book.writeNumber(line, col, v.toDecimal(), amount); break;
            case Kind::AsIs: book.writeText(line, col, v.toString()); break;
            }
        }
        quotas += rows.value(r, QStringLiteral("nmtocuotas")).toDecimal();
        ++line;
    }
    // line is already the first free row, so adding 2 leaves two empty rows. With headings on row
    // 9 and three rows on 10 to 12, the totals start on row 15.
    line += 2;
    book.writeText(line, 1, QStringLiteral("** Totales **"));
    book.writeText(line + 1, 1, QStringLiteral("Total Asociados"));
    book.writeNumber(line + 1, 2, Decimal(rows.rowCount()));
    book.writeText(line + 2, 1, QStringLiteral("Cuotas*"));
    book.writeText(line + 2, 2, quotas.toString(2));
    book.writeText(line + 3, 1, QStringLiteral("*No considera los productos que son porcentuales para la sumatoria"),
                   CellFormat{.colour = kRed});
    book.setColumnWidth(1, 13.30);
    book.fitColumns(2, 11);
    // The result of closing is the result of the whole function, so a failure at that last step is
    // reported too.
    return book.close();
}

}  // namespace savingsreports
