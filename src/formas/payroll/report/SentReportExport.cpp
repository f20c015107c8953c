/*
 * Writes the rows of a payroll report to a new .xlsx workbook and reports progress and outcome
 * through two callbacks. sendexcel checks the target file, opens the workbook and a sheet, then
 * fills it in one of four layouts: the short format wins over the rest, then the comparison, then
 * the detailed layout when there is no grouping, and otherwise the grouped one. Layouts with
 * subtotals break on a change of key between neighbouring rows, so row order matters. The export
 * counts as done only after the workbook has closed without an error.
 */
#include "SentReportExport.h"

#include "SentReportRun.h"
#include "office/XlsxWorkbook.h"
#include "services/FileCheck.h"

#include <QDir>
#include <cmath>

namespace payroll::sentreport {

using office::CellFormat;
using office::XlsxWorkbook;

namespace {

// The literals hold accented letters, so they are decoded as UTF-8.
QString s(const char* text) { return QString::fromUtf8(text); }

const CellFormat kBold{.bold = true};
const CellFormat kText{.numberFormat = office::kTextFormat};
const CellFormat kAmount{.numberFormat = office::kAmountFormat};
const CellFormat kBoldAmount{.bold = true, .numberFormat = office::kAmountFormat};
const CellFormat kBoldText{.bold = true, .numberFormat = office::kTextFormat};

// Trimming matters beyond looks: the group breaks below compare these texts, and a code padded
// with blanks must equal the same code without them.
QString text(const Cursor& c, int row, const char* column) { return c.value(row, s(column)).toString().trimmed(); }
Decimal amount(const Cursor& c, int row, const char* column) { return c.value(row, s(column)).toDecimal(); }

// Row 4 of the detailed and grouped layouts: the selections shown.
void selectionsRow(XlsxWorkbook& book, const ExportInput& in) {
    book.writeText(4, 1, s("Inst.: "), kBold);
    book.writeText(4, 2, in.employer);
    book.writeText(4, 3, s("Proyección: "), kBold);
    book.writeText(4, 4, in.payrollType);
    book.writeText(4, 5, s("Fecha corte: "), kBold);
    book.writeDate(4, 6, in.cutOff);
}

}  // namespace

// The extension is added without looking for one, so the path must come without it: "report"
// becomes "report.xlsx".
QString exportFile(const QString& path) { return path.trimmed() + s(".xlsx"); }

// Shows the percentage only when the rounded figure changes, which spares the screen a refresh per
// call. With 300 rows, row 1 gives 0, row 2 gives 0.67 and so 1, and row 3 gives 1 again and shows
// nothing.
void SentReportExport::progress(int row, int rows) {
    const int percent = rows > 0 ? int(std::lround(100.0 * row / rows)) : 100;
    if (percent == m_shown) return;
    m_shown = percent;
    m_notice(s("Exportando a Excel...") + QString::number(percent) + s(" %"));
}

bool SentReportExport::sendexcel(const Cursor& rows, const ExportInput& in) {
    const QString file = exportFile(in.path);
    QString why;
    // Done before the wait text goes up, so this exit has no notice to remove; the later failures
    // clear it before showing their message.
    if (fnc_existearchivo(file, s("S"), why)) {
        m_message({why, s("Mensaje del sistema"), Dialogs::Icon::Exclamation, Dialogs::Ok, Dialogs::Ok});
        return false;
    }
    m_notice(s("Exportando el reporte a Excel\nUn momento por favor..."));
    // No percentage equals -1, so the first call to progress shows its figure even when that is 0
    // or the one the last export ended with.
    m_shown = -1;
    const bool detailed = !in.compare && in.grouping == kNone;
    // The switch is at 2,000 rows: 1,999 still use the ordinary mode. The two layouts that may use
    // constant memory write their sheet row by row downwards; keep that order when changing them.
    XlsxWorkbook book(file, (detailed || in.shortFormat) && rows.rowCount() >= kConstantMemoryRows);
    if (!book.isOpen()) {   // the file cannot take the place: where and why
        m_notice(QString());
        m_message({book.refusal(), s("Mensaje del sistema"), Dialogs::Icon::Stop, Dialogs::Ok, Dialogs::Ok});
        return false;
    }
    if (book.addSheet() < 0) {
        m_notice(QString());
        m_message({s("No se puede crear la hoja de excel, por favor verifique"), QString(), Dialogs::Icon::None, Dialogs::Ok,
                   Dialogs::Ok});
        return false;
    }
    // With no rows the workbook is still written, with its headings and, except in the comparison,
    // totals of zero.
    const int n = rows.rowCount();
    if (in.shortFormat) {
        // Per employer and member; no title rows, headers on row 4.
        Cursor sorted = rows;
        // The loops below start a new block whenever the employer changes, so rows of one employer
        // must be adjacent; unsorted, an employer could get several blocks and subtotals.
        sorted.sort({s("cinstasoc"), s("cidasociad")});
        book.writeText(4, 1, s("Asociado"), kBold);
        book.writeText(4, 2, s("Presupuesto"), kBold);
        book.writeText(4, 3, s("Monto"), kBold);
        int r = 5;
        Decimal total = 0;
        // The outer loop has no increment because the inner one moves i. It advances at least once
        // per block, since the employer was read from row i itself, so the loop ends.
        for (int i = 0; i < n;) {
            const QString employer = text(sorted, i, "cinstasoc");
            book.writeText(r++, 1, text(sorted, i, "cnombinsti"));
            Decimal sub = 0;
            QString member;
            for (; i < n && text(sorted, i, "cinstasoc") == employer; ++i) {
                // Only progress depends on the change of member; the member's id is written on
                // each row.
                if (text(sorted, i, "cidasociad") != member) {
                    member = text(sorted, i, "cidasociad");
                    progress(i + 1, n);
                }
                book.writeText(r, 1, member, kText);
                book.writeText(r, 2, text(sorted, i, "ccodpresup"), kText);
                book.writeNumber(r, 3, amount(sorted, i, "monto"));
                sub += amount(sorted, i, "monto");
                ++r;
            }
            book.writeText(r, 2, s("Subtotal"), kBold);
            // An employer with two rows starting at row 5 has its name on 5, items on 6 and 7 and
            // the subtotal on 8; the next employer, or the total, starts on 9.
            book.writeNumber(r++, 3, sub, kAmount);
            total += sub;
        }
        book.writeText(r, 2, s("Total"), kBold);
        book.writeNumber(r, 3, total, kBoldAmount);
        book.fitColumns(2, 8);
        book.setColumnWidth(1, 17.00);
    } else {
        const CellFormat title1{.bold = true, .size = 20, .colour = 0x0000FF};
        const CellFormat title2{.bold = true, .size = 12};
        const CellFormat title3{.bold = true, .size = 10};
        // The comparison has a fixed third title; the other layouts show the caption of the chosen
        // option.
        const QString third = in.compare ? s("Reporte de Deducciones no Recibidas") : in.caption.trimmed();
        if (in.compare) {
            // The comparison merges its title rows over A to D and centres columns A to H.
            book.alignColumns(1, 8, CellFormat::Align::Centre);
            book.merge(1, 1, 1, 4, in.organisation.trimmed(), title1);
            book.merge(2, 1, 2, 4, s("Núcleo de Proyección de movimientos"), title2);
            book.merge(3, 1, 3, 4, third, title3);
        } else {
            book.writeText(1, 1, in.organisation.trimmed(), title1);
            book.writeText(2, 1, s("Núcleo de Proyección de movimientos"), title2);
            book.writeText(3, 1, third, title3);
        }
        if (in.compare) {
            book.writeText(5, 1, s("Proyección: "), kBold);
            book.writeText(5, 2, in.payrollType);
            book.writeText(5, 3, s("Fecha de Cierre: "), kBold);
            book.writeDate(5, 4, in.cutOff);
            const QStringList headers = {s("ID Producto"), s("Descripción"), s("Cédula"), s("Nombre"), s("Institución"),
                                         s("Cuota Enviada"), s("Cuota Aplicada")};
            for (int c = 0; c < headers.size(); ++c) book.writeText(7, c + 1, headers[c], kBold);
            QString member;
            for (int i = 0; i < n; ++i) {
                const int r = 8 + i;
                // The test on i makes the first row start a run even if its member id is empty and
                // so equals the initial value of member.
                if (i == 0 || text(rows, i, "cidasociad") != member) {
                    member = text(rows, i, "cidasociad");
                    progress(i + 1, n);
                    book.writeText(r, 1, text(rows, i, "ccoddeducc"), kText);
                    book.writeText(r, 2, text(rows, i, "cdesdeducc"));
                }
                book.writeText(r, 3, text(rows, i, "ccedulasoc"), kText);
                book.writeText(r, 4, text(rows, i, "cnombreaso"), kText);
                book.writeText(r, 5, text(rows, i, "cnombinsti"));
                book.writeNumber(r, 6, amount(rows, i, "ncuotenvi"), kAmount);
                book.writeNumber(r, 7, amount(rows, i, "ncuotapli"), kAmount);
            }
            book.fitColumns(2, 8);
        } else if (detailed) {
            selectionsRow(book, in);
            // The extra "Cédula" heading goes in as column 2 and pushes each later column one to
            // the right: "Monto" moves from 8 to 9 and "%" from 9 to 10. Columns written below
            // must add shift to stay under their headings.
            const int shift = in.client0343 ? 1 : 0;
            QStringList headers = {s("Asociado"), s("Nombre"), s("Origen"), s("Código"), s("Deducción"), s("Presupuesto"),
                                   s("Tipo"), s("Monto"), s("%")};
            if (in.client0343) headers.insert(1, s("Cédula"));
            for (int c = 0; c < headers.size(); ++c) book.writeText(5, c + 1, headers[c], kBold);
            const int tipo = 7 + shift, monto = 8 + shift;
            int r = 6;
            Decimal total = 0;
            // These rows are not sorted here, so they must arrive with each member's rows
            // together; a member split into two runs would get two subtotals.
            for (int i = 0; i < n;) {
                const QString member = text(rows, i, "cidasociad");
                progress(i + 1, n);
                book.writeText(r, 1, member, kText);
                if (in.client0343) book.writeText(r, 2, text(rows, i, "ccedulasoc"), kText);
                // Id and name are written once, on the row where the member's first item also
                // goes, because r does not move until the inner loop.
                book.writeText(r, 2 + shift, text(rows, i, "cnombreaso"), kText);
                Decimal sub = 0;
                for (; i < n && text(rows, i, "cidasociad") == member; ++i, ++r) {
                    book.writeText(r, 3 + shift, text(rows, i, "corigdeduc"), kText);
                    book.writeText(r, 4 + shift, text(rows, i, "cdeduccion"));
                    book.writeText(r, 5 + shift, text(rows, i, "coddet"));
                    book.writeText(r, 6 + shift, text(rows, i, "ccodpresup"));
                    book.writeText(r, 7 + shift, text(rows, i, "ctipoprodu"));
                    book.writeNumber(r, 8 + shift, amount(rows, i, "monto"), kAmount);
                    book.writeNumber(r, 9 + shift, amount(rows, i, "porce"), kAmount);
                    sub += amount(rows, i, "monto");
                }
                book.writeText(r, tipo, s("Subtotal"), kBold);
                // Three items from row 6 fill rows 6 to 8, the subtotal takes 9 and the next
                // member starts on 10. The percentages are not added up.
                book.writeNumber(r++, monto, sub, kAmount);
                total += sub;
            }
            book.writeText(r, tipo, s("Total"), kBold);
            book.writeNumber(r, monto, total, kBoldAmount);
            book.fitColumns(2 + shift, 8);
            // Column 1 also holds the titles of rows 1 to 3; it gets a fixed width and is left out
            // of the fitting, as is the "Cédula" column when present.
            book.setColumnWidth(1, 15.00);
            if (in.client0343) book.setColumnWidth(2, 15.00);
        } else {
            // Grouped: one row per group, an empty row, then the totals.
            selectionsRow(book, in);
            const bool members = in.grouping == kMember, budget = in.grouping == kBudgetItem;
            const QStringList headers =
                members ? QStringList{s("Identificación"), s("Nombre"), s("Total por Cuotas"), s("Total por Porcentaje"),
                                      s("Total Intereses"), s("Registro Planilla")}
                        : QStringList{s("Deducción"), s("Descripción"), s("Total por Cuotas"), s("Total por Intereses"),
                                      s("Registros Planilla"), budget ? s("Registros Archivo") : QString()};
            for (int c = 0; c < headers.size(); ++c)
                if (!headers[c].isEmpty()) book.writeText(5, c + 1, headers[c], kBold);
            Decimal sums[4] = {0, 0, 0, 0};
            for (int i = 0; i < n; ++i) {
                const int r = 6 + i;
                progress(i + 1, n);
                const Decimal c = amount(rows, i, "total");
                const Decimal d = amount(rows, i, members ? "porcentaje" : "ninteres");
                const Decimal e = members ? amount(rows, i, "ninteres") : amount(rows, i, "conteo");
                book.writeText(r, 1, text(rows, i, "codigo"), kText);
                book.writeText(r, 2, text(rows, i, "detalle"), kText);
                book.writeNumber(r, 3, c, kAmount);
                book.writeNumber(r, 4, d, kAmount);
                book.writeNumber(r, 5, e, kAmount);
                sums[0] += c;
                sums[1] += d;
                sums[2] += e;
                if (budget || members) {
                    const Decimal f = amount(rows, i, budget ? "conteoarchivo" : "conteo");
                    book.writeNumber(r, 6, f, kAmount);
                    sums[3] += f;
                } else {
                    // Gives the unused column the same format as its neighbours without putting a
                    // zero in it.
                    book.writeBlank(r, 6, kAmount);
                }
            }
            // With 10 groups on rows 6 to 15, row 16 stays empty and the totals go on 17.
            const int r = 6 + n + 1;
            book.writeText(r, 1, s("TOTALES"), kBoldText);
            for (int c = 0; c < 3; ++c) book.writeNumber(r, 3 + c, sums[c], kBoldAmount);
            if (budget || members) book.writeNumber(r, 6, sums[3], kBoldAmount);
            else book.writeBlank(r, 6, kBoldAmount);
            book.fitColumns(2, 8);
            book.setColumnWidth(1, 17.00);
        }
    }
    m_notice(QString());
    // A failure while closing makes the whole export fail, so the success message must stay after
    // this test.
    if (!book.close(&why)) {
        m_message({why, s("Mensaje del sistema"), Dialogs::Icon::Stop, Dialogs::Ok, Dialogs::Ok});
        return false;
    }
    m_message({s("El archivo fue guardado en ") + QDir::toNativeSeparators(file) + s(" exitosamente "),
               s(" Mensaje del sistema"), Dialogs::Icon::Exclamation, Dialogs::Ok, Dialogs::Ok});
    return true;
}

}  // namespace payroll::sentreport
