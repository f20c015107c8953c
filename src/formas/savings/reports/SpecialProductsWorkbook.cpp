/*
 * Lays out the special products sheet at fixed positions: a title block in rows 1 to 6, headings
 * in row 8, report rows from row 10 and the totals after one empty row. Principal and interest are
 * summed while the rows are written, so the totals match the lines above them.
 */
#include "SpecialProductsWorkbook.h"

#include "office/XlsxWorkbook.h"

namespace savingsreports {

namespace {

constexpr int kBlue = 0x0000FF;

}  // namespace

// Cuts a fixed-width name by position. "PEREZ" and "GOMEZ", each padded to 12, followed by "ANA
// MARIA" give "PEREZ GOMEZ ANA MARIA", 21 characters and so not cut. An empty second surname
// leaves two spaces in a row.
QString workbookMemberName(const QString& stored) {
    const QString name = stored.mid(0, 12).trimmed() + u' ' + stored.mid(12, 12).trimmed() + u' ' + stored.mid(24, 15);
    return name.left(25);
}

bool met_excel_especial(const QString& path, const Cursor& rows, const WorkbookHeading& heading,
                        bool principalPlusInterest) {
    using office::CellFormat;
    office::XlsxWorkbook book(path);
    if (!book.isOpen()) return false;
    book.addSheet();
    const CellFormat blueTitle{.bold = true, .size = 14, .colour = kBlue};
    const CellFormat bold12{.bold = true, .size = 12};
    const CellFormat bold10{.bold = true, .size = 10};
    const CellFormat blue10{.bold = true, .size = 10, .colour = kBlue};
    const CellFormat text{.numberFormat = office::kTextFormat};
    const CellFormat amount{.numberFormat = office::kAmountFormat};
    const CellFormat date{.numberFormat = office::kDateFormat};
    const CellFormat blueBold{.bold = true, .colour = kBlue};
    const CellFormat blueAmount{.bold = true, .colour = kBlue, .numberFormat = office::kAmountFormat};

    book.writeText(1, 2, heading.company.trimmed(), blueTitle);
    book.writeText(2, 2, QStringLiteral("Núcleo de Productos"), bold12);
    book.writeText(2, 5, QStringLiteral("Fecha Reporte"), blue10);
    book.writeText(3, 2, QStringLiteral("Cartera de Productos"), bold10);
    book.writeText(3, 5, heading.today.toString(QStringLiteral("dd/MM/yyyy")), blue10);
    // Past the end there is no current row to read, so the description then comes from row 0; with
    // no rows at all the title stays empty.
    const int current = rows.eof() ? 0 : rows.currentRow();
    book.writeText(5, 1, rows.isEmpty() ? QString() : rows.value(current, QStringLiteral("descprod")).toString().trimmed(),
                   bold12);
    book.writeText(6, 1, QStringLiteral("Entregado por: ") + heading.user, bold12);

    const char* const headings[] = {"Nombre de asociado",        "Cédula",        "Número de asociado",
                                    "Fecha inicio de deducción", "Porcentaje de Ahorro",
                                    "Deducción- Monto de Ahorro", "Frecuencia de ahorro", "Saldo Acumulado", "Interés"};
    // The count 9 must match the array, and the order must match the columns written in the loop
    // below.
    for (int c = 0; c < 9; ++c) book.writeText(8, c + 1, QString::fromUtf8(headings[c]), blueBold);

    Decimal principalTotal, interestTotal;
    int line = 10;
    for (int r = 0; r < rows.rowCount(); ++r, ++line) {
        auto v = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)); };
        const Decimal principal = v("nmtoprinci").toDecimal(), interest = v("nmtointere").toDecimal();
        book.writeText(line, 1, workbookMemberName(v("cnombreaso").toString()), text);
        book.writeText(line, 2, v("ccedulasoc").toString().trimmed(), text);
        book.writeText(line, 3, v("cidasociad").toString().trimmed(), text);
        // A missing start date still gets a cell with the date format.
        if (v("dfechainic").isNull()) book.writeBlank(line, 4, date);
        else book.writeDate(line, 4, v("dfechainic").toDate(), date);
        book.writeNumber(line, 5, v("nmtoporcen").toDecimal(), amount);
        // With principal 1000 and interest 50 the checked option shows 1050; otherwise the column
        // shows ncuota.
        book.writeNumber(line, 6, principalPlusInterest ? principal + interest : v("ncuota").toDecimal(), amount);
        book.writeText(line, 7, v("cnombtipop").toString().trimmed());
        book.writeNumber(line, 8, principal, amount);
        book.writeNumber(line, 9, interest, amount);
        principalTotal += principal;
        interestTotal += interest;
    }
    // The loop leaves `line` on the first free row. Three report rows fill 10 to 12, so it stands
    // at 13 and the totals go to 14.
    ++line;   // one empty row
    book.writeText(line, 1, QStringLiteral("TOTAL GENERAL"), blueBold);
    book.writeNumber(line, 8, principalTotal, blueAmount);
    book.writeNumber(line, 9, interestTotal, blueAmount);
    book.setColumnWidth(1, 13.30);
    book.fitColumns(2, 11);
    // The sheet counts as written only if closing succeeds.
    return book.close();
}

}  // namespace savingsreports
