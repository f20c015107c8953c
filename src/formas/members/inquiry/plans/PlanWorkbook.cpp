/*
 * Exports a generated payment plan to an .xlsx file in the print folder of the general parameters.
 * met_planpagoexcel() leads: it reads the folder, has planWorkbookPath() build the file name,
 * checks the target and asks before replacing it, and only then calls writePlanWorkbook(). Those
 * two helpers show no messages; they return their reason as text and met_planpagoexcel() shows it.
 * The figures come ready in PlanPrintValues and the plan rows, and only the column totals are
 * added up here.
 */
#include "PlanWorkbook.h"

#include "office/XlsxWorkbook.h"
#include "services/Dialogs.h"
#include "services/FileCheck.h"
#include "services/GlobalState.h"
#include "services/MemberParameters.h"
#include "services/SqlErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace plans {

namespace {

constexpr int kGrey = 0xC0C0C0;   // colour 15 of the standard palette
constexpr int kBlue = 0x0000FF;   // colour 5
const QString kWholeFormat = QStringLiteral("#,##0");

// The three formats share border and size: labels are bold on grey, the values of the conditions
// bold without fill, and the plan rows plain.
office::CellFormat labelCell() {
    office::CellFormat f{.bold = true, .size = 11};
    f.border = true;
    f.fill = kGrey;
    return f;
}
office::CellFormat valueCell(const QString& numberFormat) {
    office::CellFormat f{.bold = true, .size = 11, .numberFormat = numberFormat};
    f.border = true;
    return f;
}
office::CellFormat rowCell(const QString& numberFormat) {
    office::CellFormat f{.size = 11, .numberFormat = numberFormat};
    f.border = true;
    return f;
}

}  // namespace

// An empty result means refusal, with the reason in `refusal` when the caller passed one.
QString planWorkbookPath(const QString& folder, const QString& memberId, QString* refusal) {
    QString id = memberId.trimmed();
    // Anything but letters, digits, "_" and "-" becomes "_", so "12/34 A" turns into "12_34_A" and
    // the id cannot add folders to the path.
    id.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString base = folder.trimmed();
    if (base.isEmpty()) {
        if (refusal) *refusal = QStringLiteral("No se ha definido la ruta de impresión en los parámetros generales.");
        return {};
    }
    if (id.isEmpty()) {
        if (refusal) *refusal = QStringLiteral("No se ha definido el asociado del plan de pagos.");
        return {};
    }
    // Made absolute and cleaned so that the comparison below sees both sides in the same form; a
    // folder given as "/a/x/../b/" becomes "/a/b".
    const QString dir = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
    const QString path = QDir::cleanPath(dir + QLatin1Char('/') + QStringLiteral("Plan_de_pagos_") + id + QStringLiteral(".xlsx"));
    // The finished path must lie directly in the print folder, not above it or in a subfolder.
    if (QFileInfo(path).absolutePath() != dir) {
        if (refusal) *refusal = QStringLiteral("El nombre del archivo sale de la ruta de impresión; no se exporta.");
        return {};
    }
    return path;
}

// Expects the print values complete, charge sums included. Success is known only when close()
// returns, so its answer is the result.
bool writePlanWorkbook(const QString& path, const PlanPrintValues& v, const loans::PaymentPlan& plan,
                       const PlanWorkbookTitle& title, const std::function<void(const QString&)>& progress,
                       QString* error) {
    office::XlsxWorkbook book(path);
    if (!book.isOpen() || book.addSheet() < 0) {
        book.close(error);
        return false;
    }
    book.writeText(1, 1, title.company, {.bold = true, .size = 20, .colour = kBlue});
    book.writeText(2, 1, QStringLiteral("Núcleo Crediticio"), {.bold = true, .size = 18});
    const office::CellFormat twelve{.bold = true, .size = 12};
    book.writeText(3, 1, title.caption.trimmed(), twelve);
    book.writeText(4, 1, v.vlcc_asociado.trimmed() + v.vlcc_centrotra.trimmed(), twelve);
    book.writeText(5, 1, title.workCentreWord.trimmed() + QStringLiteral(" : ") + v.vlcc_centrotra.trimmed(), twelve);
    book.writeText(6, 1, QStringLiteral("Línea de Crédito: ") + v.vpbn_lineacredigo.trimmed(), twelve);

    const office::CellFormat label = labelCell();
    const office::CellFormat amount = valueCell(office::kAmountFormat);
    const office::CellFormat whole = valueCell(kWholeFormat);
    const office::CellFormat date = valueCell(office::kDateFormat);
    auto labelled = [&](int row, int col, const char* text) { book.writeText(row, col, QString::fromUtf8(text), label); };
    // The conditions: a label and its value to the right, in the value's format.
    enum class Kind { Date, Amount, Whole };
    // A condition fills either `date` or `number`, as its kind says, and the other stays at its
    // default. The label takes the given column and the value the next one, so the labels at 1, 3
    // and 5 leave 2, 4 and 6 free.
    struct Condition { int row, col; const char* label; Kind kind; QDate date; Decimal number; };
    const Condition conditions[] = {
        {8, 1, "Fecha de formalización:", Kind::Date, v.vpbd_fechafor, {}},
        {8, 3, "Monto del préstamo:", Kind::Amount, {}, v.vpbn_monpresta},
        {8, 5, "Cuota calculada:", Kind::Amount, {}, v.vpbn_cuotacal},
        {9, 1, "Fecha de vencimiento:", Kind::Date, v.vpbd_fechaven78, {}},
        {9, 3, "Cargos x financiar:", Kind::Amount, {}, v.vpbn_moncargopos},
        {9, 5, "Cargos:", Kind::Amount, {}, v.vpbn_cargocouta},
        {10, 1, "Tasa de interés anual:", Kind::Amount, {}, v.vpbn_inteanual},
        {10, 3, "Cargos x deducir:", Kind::Amount, {}, v.vpbn_moncargoneg},
        {11, 1, "Compromiso de pago:", Kind::Whole, {}, v.vpbn_cuotapag},
        {11, 3, "Monto a financiar:", Kind::Amount, {}, v.vpbn_monfina},
        {12, 1, "Frecuencia pago en días:", Kind::Amount, {}, Decimal(v.vpbc_frecuencia)},
        {12, 3, "Monto a desembolsar:", Kind::Amount, {}, v.vpbn_mondese},
    };
    for (const Condition& c : conditions) {
        labelled(c.row, c.col, c.label);
        if (c.kind == Kind::Date) book.writeDate(c.row, c.col + 1, c.date, date);
        else book.writeNumber(c.row, c.col + 1, c.number, c.kind == Kind::Whole ? whole : amount);
    }

    // The headings must keep the order in which the loop below writes columns 1 to 7.
    int col = 1;
    for (const char* h : {"Número", "Fecha Pago", "Amortización", "Intereses", "Cargo", "Cuota", "Saldo"})
        labelled(14, col++, h);

    const office::CellFormat rowWhole = rowCell(kWholeFormat);
    const office::CellFormat rowAmount = rowCell(office::kAmountFormat);
    const office::CellFormat rowDate = rowCell(office::kDateFormat);
    // The totals are written as plain numbers and not as formulas, so they do not follow a cell
    // that is edited later. The balance in column 7 is not summed.
    Decimal principal, interest, charges, instalment;
    int row = 15;
    const int count = int(plan.size());
    // An empty plan skips the loop, and with it the division by `count`; the totals then stand in
    // row 15 with zeros.
    for (int i = 0; i < count; ++i, ++row) {
        const loans::PlanRow& r = plan[size_t(i)];
        book.writeNumber(row, 1, double(r.nnumcuota), rowWhole);
        book.writeDate(row, 2, r.dfechapago, rowDate);
        book.writeNumber(row, 3, r.nmontoprin, rowAmount);
        book.writeNumber(row, 4, r.nmontointe, rowAmount);
        book.writeNumber(row, 5, r.nmontocacu, rowAmount);
        book.writeNumber(row, 6, r.nmontocuot, rowAmount);
        book.writeNumber(row, 7, r.nmontosald, rowAmount);
        principal += r.nmontoprin;
        interest += r.nmontointe;
        charges += r.nmontocacu;
        instalment += r.nmontocuot;
        // Whole-number division: the fifth of 12 rows reports 41, and the last row always reaches
        // 100.
        if (progress) progress(QStringLiteral("Exportando  ") + QString::number((i + 1) * 100 / count) + QStringLiteral("% ..."));
    }
    const office::CellFormat sum = [&] {
        office::CellFormat f = label;
        f.numberFormat = office::kAmountFormat;
        return f;
    }();
    // `row` now stands just below the last instalment: 12 instalments fill rows 15 to 26 and the
    // totals go to row 27.
    book.writeText(row, 2, QStringLiteral("Totales:"), label);
    book.writeNumber(row, 3, principal, sum);
    book.writeNumber(row, 4, interest, sum);
    book.writeNumber(row, 5, charges, sum);
    book.writeNumber(row, 6, instalment, sum);
    // Column 1 is left out of the fit because it also holds the title lines of rows 1 to 6, which
    // can be far longer than its labels; it gets a fixed width.
    book.fitColumns(2, 7);
    book.setColumnWidth(1, 20);
    return book.close(error);
}

// Returns true only when the file has been written. Every other way out follows a message, except
// when the user declines to replace an existing file.
bool met_planpagoexcel(Connection& c, const PlanPrintValues& v, const loans::PaymentPlan& plan, const QString& memberId,
                       const std::function<void(const QString&)>& notice) {
    const QString kSystem = QStringLiteral("Mensaje del sistema");
    GeneralParameters general;
    // Only a failed read stops here. Any other outcome goes on, and a folder left empty is refused
    // by planWorkbookPath().
    if (readGeneralParameters(general, &c) == ParameterRow::Failed) {
        Dialogs::current().message(QStringLiteral("No se pudo leer la ruta de impresión de los parámetros generales.\n")
                                       + sqlErrorMessage(c),
                                   kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    QString refusal;
    const QString path = planWorkbookPath(general.crutaimpre, memberId, &refusal);
    if (path.isEmpty()) {
        Dialogs::current().message(refusal, kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    QString why;
    // A true answer stops the export, with the text the check left in `why`. It comes before the
    // question below, so the user is not asked about replacing a file that cannot be used.
    if (fnc_existearchivo(path, QStringLiteral("S"), why)) {
        Dialogs::current().message(why, kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    // "No" is the preset answer, so an existing plan is replaced only by a deliberate choice.
    if (QFileInfo::exists(path)
        && !Dialogs::current().question(QStringLiteral("El archivo ") + path + QStringLiteral(" ya existe. ¿Desea reemplazarlo?"), kSystem,
                                        Dialogs::YesNo, Dialogs::No)) {
        return false;
    }
    // Callers may pass an empty `notice`, and calling an empty std::function throws. The same
    // wrapper serves as the progress callback of the writer.
    auto say = [&](const QString& text) {
        if (notice) notice(text);
    };
    say(QStringLiteral("Exportando el plan de pagos generado a Excel.\nUn momento por favor..."));
    const GlobalState& g = globals();
    if (!writePlanWorkbook(path, v, plan, {g.vpbc_nomempresa, g.vpbc_detaaplica, g.vpbc_ctrabajo}, say, &why)) {
        // An empty text follows the last progress notice, here and on success, before the closing
        // message is shown.
        say(QString());
        Dialogs::current().message(QStringLiteral("No se puede crear la hoja de excel, por favor verifique\n") + why, QString());
        return false;
    }
    say(QString());
    QString shown = path;
    // Drops the five characters of ".xlsx", so the message shows the path without its extension.
    shown.chop(5);
    Dialogs::current().message(QStringLiteral("El archivo fue guardado en la siguiente ruta: ") + shown + QStringLiteral(" , de forma exitosa."),
                               QStringLiteral(" Mensaje del sistema"), Dialogs::Icon::Information);
    return true;
}

}  // namespace plans
