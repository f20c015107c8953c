/*
 * Produces the special report in two steps: rows() reads the beneficiaries through the stored
 * procedure and filters them by age, and writeWorkbook() lays the remaining rows out as a
 * spreadsheet. The age is recalculated here with familylisting::specialAge, which also supplies
 * the printed text, and both replace the procedure's values in the copied row. The writer relies
 * on those filled columns, so it expects the cursor that rows() produced.
 */
#include "SpecialBeneficiaries.h"

#include "FamilyListing.h"

#include "office/XlsxWorkbook.h"
#include "schema/ServerCatalog.h"

#include <QDir>

namespace specialbeneficiaries {

using office::CellFormat;

// Compares whole years with both limits included. With the range 0 to 13 and a working date in
// February 2024, a child born in March 2010 is 13 years and 11 months and stays; from March 2024
// the age is 14 and the row is dropped. When the call fails, out keeps its former content.
bool rows(Connection& c, const Choice& choice, Cursor* out) {
    Cursor read;
    if (!ServerCatalog::instance().call(c, QStringLiteral("USP_SEL_ReporteEspeciaBenefi_FILTER"), {choice.member, choice.type},
                                        &read))
        return false;
    out->reset(read.columns());
    for (int r = 0; r < read.rowCount(); ++r) {
        const familylisting::SpecialAge age =
            familylisting::specialAge(read.value(r, QStringLiteral("dfecnacfam")), choice.today, read.value(r, QStringLiteral("cedad")));
        if (age.value.isNull()) continue;   // an age not known lies in no range
        const qint64 years = age.value.toInt();
        if (years < choice.lowest || years > choice.highest) continue;
        Cursor::Row row = read.row(r);
        // The procedure's result has to contain cedadfamil and cedad, since their positions index
        // the copied row directly.
        row[size_t(read.columnIndex(QStringLiteral("cedadfamil")))] = Value(age.text);
        row[size_t(read.columnIndex(QStringLiteral("cedad")))] = age.value;
        out->append(std::move(row));
    }
    out->first();
    return true;
}

// Trailing blanks of the stored folder are removed, then the name is appended directly. The folder
// has to bring its own separator: "C:/out/ " gives "C:/out/Reporte_especial.xlsx".
QString workbookPath(const QString& printFolder) {
    QString folder = printFolder;
    while (!folder.isEmpty() && folder.back().isSpace()) folder.chop(1);
    return folder + QStringLiteral("Reporte_especial.xlsx");
}

bool writeWorkbook(const QString& path, const QString& company, const Cursor& rows,
                   const std::function<void(const QString&)>& progress, QString* error) {
    office::XlsxWorkbook book(path);
    if (!book.isOpen() || book.addSheet() < 0) return book.close(error);   // where and why
    book.writeText(1, 1, company, {.bold = true, .size = 20, .colour = 0x0000FF});
    book.writeText(2, 1, QString::fromUtf8("Núcleo de Asociados"), {.bold = true, .size = 18});
    book.writeText(3, 1, QStringLiteral("Reporte especial de beneficiarios"), {.bold = true, .size = 12});
    const CellFormat heading{.bold = true, .size = 11, .align = CellFormat::Align::Centre, .border = true, .fill = 0xC0C0C0};
    const char* headings[] = {"Cédula del asociado", "Nombre del asociado", "Beneficiario", "Fecha de nacimiento", "Edad",
                              "Parentesco"};
    for (int col = 1; col <= 6; ++col) book.writeText(5, col, QString::fromUtf8(headings[col - 1]), heading);
    const CellFormat cell{.size = 11, .numberFormat = office::kTextFormat, .border = true};
    // Data starts at row 6, below the headings in row 5. After the loop row points to the first
    // free line: three beneficiaries fill 6 to 8 and the total goes to 9.
    int row = 6;
    for (int r = 0; r < rows.rowCount(); ++r, ++row) {
        const QDate birth = rows.value(r, QStringLiteral("dfecnacfam")).toDate();
        const QString values[] = {rows.value(r, QStringLiteral("cidasociad")).toString(),
                                  rows.value(r, QStringLiteral("cnombrecom")).toString(),
                                  rows.value(r, QStringLiteral("cnomfamcom")).toString(),
                                  birth.isValid() ? birth.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                  rows.value(r, QStringLiteral("cedadfamil")).toString(),
                                  rows.value(r, QStringLiteral("cdescparen")).toString()};
        for (int col = 1; col <= 6; ++col) book.writeText(row, col, values[col - 1], cell);
        // Counts finished rows in whole percent: three rows report 33, 66 and 100. An empty cursor
        // skips the loop, so there is no division by zero.
        if (progress) progress(QStringLiteral("Exportando  %1% ...").arg((r + 1) * 100 / rows.rowCount()));
    }
    book.writeText(row, 1, QStringLiteral("Total de beneficiarios"), {.bold = true, .size = 11, .border = true});
    book.writeNumber(row, 2, double(rows.rowCount()), {.size = 11, .numberFormat = QStringLiteral("###0"), .border = true});
    book.fitColumns(1, 24);
    // The fixed widths follow fitColumns so that they are the last ones set for the six report
    // columns.
    book.setColumnWidth(1, 20);
    book.setColumnWidth(2, 35);
    book.setColumnWidth(3, 35);
    for (int col = 4; col <= 6; ++col) book.setColumnWidth(col, 20);
    return book.close(error);
}

}  // namespace specialbeneficiaries
