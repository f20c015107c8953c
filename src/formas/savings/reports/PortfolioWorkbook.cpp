/*
 * Builds the portfolio in two steps: met_reporteespecialhabrilontesima widens the report rows, and
 * met_excelhabrilontesima writes the widened rows to a workbook. The second reads trabajo,
 * servicio, subdepart and tasa by name, so it has to be given the first one's result, not the
 * plain report rows. The lookups are loaded into hashes keyed by trimmed codes, and the report
 * rows are matched to them in memory.
 */
#include "PortfolioWorkbook.h"

#include "db/Connection.h"
#include "office/XlsxWorkbook.h"

#include <QHash>

namespace savingsreports {

namespace {

constexpr int kBlue = 0x0000FF;

// The order is shared with the code that fills the rows: six member values in the order of the
// SELECT after its cidasociad, then the rate. Changing one side alone would put values under the
// wrong names.
const QStringList& addedColumns() {
    static const QStringList c{QStringLiteral("trabajo"), QStringLiteral("servicio"), QStringLiteral("subdepart"),
                               QStringLiteral("codservi"), QStringLiteral("coddiv"),  QStringLiteral("codsub"),
                               QStringLiteral("tasa")};
    return c;
}

}  // namespace

Cursor met_reporteespecialhabrilontesima(Connection& c, const Cursor& rows) {
    // Every member's codes and their names, once.
    Cursor members;
    QHash<QString, int> byMember;
    // The left joins keep a member whose division, department or sub-department has no catalogue
    // row. If a join yields a member twice, the later row replaces the earlier in the hash, so the
    // report rows are never multiplied.
    if (c.exec(QStringLiteral("SELECT b.cidasociad, v.cnombdivis, d.cnombdepto, u.cnombsubde, b.cinstdepto, b.cidivision,"
                              " b.ccodsubdep FROM asmaestras b LEFT JOIN asdivision v ON v.cidivision = b.cidivision"
                              " LEFT JOIN asdepartam d ON d.cinstdepto = b.cinstdepto"
                              " LEFT JOIN assubdepar u ON u.ccodsubdep = b.ccodsubdep"),
               {}, &members))
        for (int r = 0; r < members.rowCount(); ++r) byMember.insert(members.value(r, 0).toString().trimmed(), r);
    // The first tier's rate of each product.
    Cursor tiers;
    QHash<QString, Decimal> rates;
    // The tiers come in ascending order and are inserted from last to first, and each insert
    // replaces the one before. For a product with tier 01 at 5 and tier 02 at 6, 6 goes in first
    // and 5 overwrites it, so the first tier's rate remains.
    if (c.exec(QStringLiteral("SELECT ccoddeducc, nporcetasa FROM detipotasa ORDER BY ccoddeducc, ccoditasas"), {}, &tiers))
        for (int r = tiers.rowCount() - 1; r >= 0; --r)
            rates.insert(tiers.value(r, 0).toString().trimmed(), tiers.value(r, 1).toDecimal());

    Cursor out(addedColumns() + rows.columns());
    for (int r = 0; r < rows.rowCount(); ++r) {
        Cursor::Row row;
        row.reserve(size_t(out.columnCount()));
        const auto m = byMember.constFind(rows.value(r, QStringLiteral("cidasociad")).toString().trimmed());
        // Index 0 of members is the member's own code, used as the key; 1 to 6 are the values for
        // the first six added columns.
        for (int k = 1; k <= 6; ++k)
            row.push_back(Value(m == byMember.constEnd() ? QString() : members.value(*m, k).toString().trimmed()));
        row.push_back(Value(rates.value(rows.value(r, QStringLiteral("ccoddeducc")).toString().trimmed())));
        row.insert(row.end(), rows.row(r).begin(), rows.row(r).end());
        out.append(std::move(row));
    }
    // Appending can leave the cursor elsewhere, so it is put back on the first row for the caller.
    out.first();
    return out;
}

bool met_excelhabrilontesima(const QString& path, const Cursor& rows, const WorkbookHeading& heading) {
    using office::CellFormat;
    office::XlsxWorkbook book(path);
    if (!book.isOpen()) return false;
    book.addSheet();
    const CellFormat bold{.bold = true};
    const CellFormat text{.numberFormat = office::kTextFormat};
    const CellFormat amount{.numberFormat = office::kAmountFormat};
    const CellFormat boldAmount{.bold = true, .numberFormat = office::kAmountFormat};
    book.writeText(1, 1, heading.company.trimmed(), CellFormat{.bold = true, .size = 20, .colour = kBlue});
    book.writeText(2, 1, QStringLiteral("Núcleo Crediticio"), bold);
    book.writeText(3, 1, QStringLiteral("Cartera de Crédito"), bold);
    book.writeText(4, 1, QStringLiteral("Preparado por: "), bold);
    book.writeText(4, 2, heading.user);

    struct Column {
        const char* heading;
        const char* column;
        bool isAmount;
    };
    // The position in this list is the sheet column. The totals below are written to columns 8 and
    // 9, under Saldo Actual and Cuota, and the loops count to 10, so a column added or moved here
    // means changing those numbers as well.
    const Column columns[] = {{"Cédula", "ccedulasoc", false},        {"Nombre", "cnombreaso", false},
                              {"Estatus", "cnombconda", false},       {"Centro de Trabajo", "trabajo", false},
                              {"Centro de Servicio", "servicio", false}, {"Subdepartamento", "subdepart", false},
                              {"Tipo de Producto", "cdesdeducc", false}, {"Saldo Actual", "nmtoprinci", true},
                              {"Cuota", "nmtocuotas", true},          {"Tasa", "tasa", true}};
    for (int c = 0; c < 10; ++c) book.writeText(8, c + 1, QString::fromUtf8(columns[c].heading), bold);
    Decimal principal, quotas;
    // The headings are on row 8 and row 9 stays empty.
    int line = 10;
    for (int r = 0; r < rows.rowCount(); ++r, ++line) {
        for (int c = 0; c < 10; ++c) {
            const Value v = rows.value(r, QString::fromUtf8(columns[c].column));
            if (columns[c].isAmount) book.writeNumber(line, c + 1, v.toDecimal(), amount);
            else book.writeText(line, c + 1, v.toString().trimmed(), text);
        }
        principal += rows.value(r, QStringLiteral("nmtoprinci")).toDecimal();
        quotas += rows.value(r, QStringLiteral("nmtocuotas")).toDecimal();
    }
    // The loop has already moved line past the last row: three rows fill 10 to 12, 13 stays empty
    // and the totals go on 14.
    ++line;   // one empty row
    // The count is padded on the left to 18 characters, so 3 is preceded by 17 blanks.
    book.writeText(line, 1, QStringLiteral("Total registros: ") + QString::number(rows.rowCount()).rightJustified(18), bold);
    book.writeText(line, 7, QStringLiteral("Totales"), bold);
    book.writeNumber(line, 8, principal, boldAmount);
    book.writeNumber(line, 9, quotas, boldAmount);
    book.fitColumns(1, 10);
    return book.close();
}

}  // namespace savingsreports
