/*
 * Lays out the two Excel files cell by cell through office::XlsxWorkbook, leaving paths and
 * dialogs to the caller. Both writers keep the same order: create the book and its sheet, write
 * titles and headings, write one row per cursor row, set the widths, and close, whose answer is
 * the result. Rows and columns count from 1, and the first data row is the one after the headings
 * (5 and 6, 7 and 8), so those numbers must change together. Entry and account numbers go in as
 * text, which keeps their leading zeros.
 */
#include "EntriesWorkbooks.h"

#include "office/XlsxWorkbook.h"

#include <cmath>
#include <vector>

namespace entriesreport {

namespace {

using office::CellFormat;
constexpr int kBlue = 0x0000FF;

QString text(const Cursor& rows, int row, const char* column) {
    return rows.value(row, QString::fromLatin1(column)).toString().trimmed();
}

// A value that yields no valid date is written as trimmed text, so its content still shows instead
// of being lost or turned into some other date.
void dateCell(office::XlsxWorkbook& book, int row, int col, const Value& v) {
    const QDate d = v.toDate();
    if (d.isValid())
        book.writeDate(row, col, d, {.numberFormat = office::kDateFormat});
    else
        book.writeText(row, col, v.toString().trimmed(), {.numberFormat = office::kTextFormat});
}

// The title rows from row 1 in column A, then the headings from column A on `headingRow`.
struct TitleRow {
    QString text;
    CellFormat format;
};
// Titles fill rows 1 to titles.size(), so headingRow must lie beyond them. Three titles with
// headings on row 5, or five with headings on row 7, leave one blank row between.
void writeTitles(office::XlsxWorkbook& book, const std::vector<TitleRow>& titles, int headingRow,
                 const std::vector<const char*>& headings, const CellFormat& headingFormat) {
    for (size_t i = 0; i < titles.size(); ++i) book.writeText(int(i) + 1, 1, titles[i].text, titles[i].format);
    for (size_t c = 0; c < headings.size(); ++c) book.writeText(headingRow, int(c) + 1, QString::fromUtf8(headings[c]), headingFormat);
}

const CellFormat kCompanyFormat{.bold = true, .size = 20, .colour = kBlue};

}  // namespace

// With count 4, position 1 gives "25.00" and position 2 gives "50"; 1 of 3 gives "33.33". A count
// of zero gives "0" instead of dividing by it.
QString headerListProgress(int position, int count) {
    const double percent = count > 0 ? 100.0 * position / count : 0;
    const bool evenWhole = std::floor(percent) == percent && qint64(percent) % 2 == 0;
    return QStringLiteral("Exportando a Excel\n%1 %").arg(evenWhole ? QString::number(qint64(percent))
                                                                     : QString::number(percent, 'f', 2));
}

bool writeHeaderList(const QString& path, const Cursor& headers, const QString& company, const Progress& progress,
                     QString* error) {
    office::XlsxWorkbook book(path);
    // A negative answer means there is no sheet to write on. The book is still closed, so that
    // `error` can receive the reason.
    if (book.addSheet() < 0) {
        book.close(error);
        return false;
    }
    const CellFormat bold{.bold = true};
    const CellFormat asText{.numberFormat = office::kTextFormat};
    writeTitles(book,
                {{company.trimmed(), kCompanyFormat},
                 {QStringLiteral("Núcleo de Contabilidad"), bold},
                 {QStringLiteral("Reporte de Asientos Contables "), bold}},
                5, {"Asiento", "Descripción del Asiento", "Fecha", "Foráneo", "Hecho por", "Tipo de Asiento"}, bold);
    const int count = headers.rowCount();
    for (int i = 0; i < count; ++i) {
        const int row = 6 + i;
        book.writeText(row, 1, text(headers, i, "cnumasient"), asText);
        // Trimming after the join removes the space left over when either half of the description
        // is empty.
        book.writeText(row, 2, (text(headers, i, "cdescrip01") + u' ' + text(headers, i, "cdescrip02")).trimmed(), asText);
        dateCell(book, row, 3, headers.value(i, QStringLiteral("dfechaasie")));
        // Only "N" reads as "No"; an empty or any other value reads as "Sí".
        book.writeText(row, 4, text(headers, i, "casieforan") == QLatin1String("N") ? QStringLiteral("No") : QStringLiteral("Sí"),
                       asText);
        book.writeText(row, 5, text(headers, i, "ccodigousu"), asText);
        book.writeText(row, 6, text(headers, i, "ctipasient") + u' ' + text(headers, i, "cdesasien"), asText);
        // i + 1 makes the last row report 100 rather than stop one step short.
        if (progress) progress(headerListProgress(i + 1, count));
    }
    // Columns 3 to 6 are fitted to their content; the number and the description get fixed widths,
    // so a long description does not stretch the sheet.
    book.fitColumns(3, 6);
    book.setColumnWidth(1, 12);
    book.setColumnWidth(2, 80);
    // The file counts as written only when closing succeeds, so this answer must not be dropped.
    return book.close(error);
}

bool writeSpecialReport(const QString& path, const Cursor& lines, const SpecialTitle& title, const Progress& progress,
                        QString* error) {
    office::XlsxWorkbook book(path);
    if (book.addSheet() < 0) {
        book.close(error);
        return false;
    }
    const CellFormat bold{.bold = true};
    const CellFormat asText{.numberFormat = office::kTextFormat};
    const CellFormat amount{.numberFormat = office::kAmountFormat};
    writeTitles(book,
                {{title.company.trimmed(), kCompanyFormat},
                 {QStringLiteral("Núcleo de contabilidad"), {.bold = true, .size = 14}},
                 {QStringLiteral("Reporte de asientos contables"), bold},
                 {QStringLiteral("Preparado por: ") + title.preparedBy.trimmed(), bold},
                 {title.description, bold}},
                7, {"Cuenta contable", "Descripción cuenta", "Fecha", "Número de asiento", "Detalle", "Debe", "Haber"},
                {.bold = true, .border = true});
    // The totals are summed here as Decimal from the same values written to the cells, which
    // avoids the rounding of binary floating point, and they go into the sheet as numbers, not
    // formulas.
    Decimal debits, credits;
    const int count = lines.rowCount();
    for (int i = 0; i < count; ++i) {
        const int row = 8 + i;
        book.writeText(row, 1, text(lines, i, "ccuentacon"), asText);
        book.writeText(row, 2, text(lines, i, "cdescripci"), asText);
        dateCell(book, row, 3, lines.value(i, QStringLiteral("dfechacrea")));
        book.writeText(row, 4, text(lines, i, "cnumasient"), asText);
        book.writeText(row, 5, text(lines, i, "cdescrip01"), asText);
        const Decimal debe = lines.value(i, QStringLiteral("debe")).toDecimal();
        const Decimal haber = lines.value(i, QStringLiteral("haber")).toDecimal();
        book.writeNumber(row, 6, debe, amount);
        book.writeNumber(row, 7, haber, amount);
        debits = debits + debe;
        credits = credits + haber;
        // The division is reached only inside the loop, where count is at least 1.
        if (progress)
            progress(QStringLiteral("Exportando a Excel\n... %1 %").arg(qRound(100.0 * (i + 1) / count)));
    }
    // The total takes the row right after the last line: three lines fill rows 8 to 10 and the
    // total is on row 11. With no lines it would be on row 8.
    const int total = 8 + count;
    book.writeText(total, 5, QStringLiteral("Total general"), bold);
    book.writeNumber(total, 6, debits, {.bold = true, .numberFormat = office::kAmountFormat});
    book.writeNumber(total, 7, credits, {.bold = true, .numberFormat = office::kAmountFormat});
    // Column 1 is fitted with the rest and then given its fixed width, so the order of these two
    // calls matters.
    book.fitColumns(1, 11);
    book.setColumnWidth(1, 15);
    return book.close(error);
}

}  // namespace entriesreport
