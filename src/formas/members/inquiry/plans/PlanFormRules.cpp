/*
 * Holds the decisions and calculations of the payment-plan form as functions without state,
 * working only on what they are given. processRefusal() judges the input, and
 * summaryByInstalment() and fillExchangeRate() work on the rows of a plan. For a print,
 * addChargeSums() and chargesText() prepare the charge values, PlanPrintValues::variables() hands
 * the values over by name, and planOutput() with layoutName() picks the destination.
 */
#include "PlanFormRules.h"

#include <QSet>

namespace plans {

// Stops at the first check that fails, so the user sees one message at a time. The order matters:
// the limits of the line are compared only after amount, days and term are known to be above zero.
QString processRefusal(const ProcessValues& v, const LineLimits& limits) {
    if (v.memberId.trimmed().isEmpty() || v.line.trimmed().isEmpty()) return QStringLiteral("Falta el código de la línea o del usuario");
    if (v.amount <= Decimal(0)) return QStringLiteral("El monto del prestamo debe de ser mayor a cero");
    if (v.days <= 0 || v.termOrInstalment <= Decimal(0))
        return QStringLiteral("Los valores de la Frecuencia de Pago o el Número de Cuotas deben ser mayores a cero");
    if (v.grace < 0) return QStringLiteral("El Periodo de Gracia debe ser mayor o igual a cero");
    // Without validation against the line its limits are ignored, but the checks above still hold.
    if (!v.validateLine) return {};
    // With option 2 termOrInstalment is an amount of money and not a number of instalments, so no
    // term can be worked out from it.
    if (v.option == 1) {
        // Every 30 days with 12 instalments gives 360 days, which passes when the limits are 360
        // and 360: both ends are allowed, as they are for the amounts below.
        const Decimal days = Decimal(v.days) * v.termOrInstalment;
        if (days < Decimal(limits.nplaminfin)) return QStringLiteral("El plazo es menor al mínimo");
        if (days > Decimal(limits.nplamaxfin)) return QStringLiteral("El plazo es mayor al máximo");
    }
    if (v.amount < limits.nmontomini) return QStringLiteral("El monto del crédito no puede ser menor al mínimo");
    if (v.amount > limits.nmontomaxi) return QStringLiteral("El monto del crédito no puede ser mayor al máximo");
    return {};
}

loans::PaymentPlan summaryByInstalment(const loans::PaymentPlan& plan) {
    loans::PaymentPlan ordered = plan;
    // Sorts a copy, so the caller's plan keeps its order. The stable sort leaves rows with the
    // same instalment number as they were, which settles which of them is kept below.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const loans::PlanRow& a, const loans::PlanRow& b) { return a.nnumcuota < b.nnumcuota; });
    loans::PaymentPlan out;
    QSet<QString> seen;
    for (const loans::PlanRow& r : ordered) {
        // Amounts are compared as text with six decimals. For instalments of 100, 100, 120, 100
        // the rows 1 and 3 remain; the fourth is dropped although it does not follow its equal
        // directly.
        const QString key = r.nmontocuot.toString(6);
        if (seen.contains(key)) continue;
        seen.insert(key);
        out.push_back(r);
    }
    return out;
}

void fillExchangeRate(loans::PaymentPlan& plan, const Decimal& start, const Decimal& devaluation, int days) {
    Decimal rate = start;
    // The growth per row is the same throughout and is not compounded: from 500 with 0.05 a day
    // and 30 days the step is 1.5, and the rows get 500, 501.5 and 503.
    const Decimal step = devaluation * Decimal(days);
    for (loans::PlanRow& r : plan) {
        r.ntipcambio = rate;
        rate += step;
    }
}

// Each name here is also a key in variables(), so a renamed value has to change in both places.
// The list is built once and shared by reference.
const QStringList& printValueNames() {
    static const QStringList names = {
        QStringLiteral("vpbd_fechafor"),    QStringLiteral("vpbd_fechaven78"),  QStringLiteral("vpbn_inteanual"),
        QStringLiteral("vpbc_frecuencia"),  QStringLiteral("vpbn_monpresta"),   QStringLiteral("vpbn_cuotapag"),
        QStringLiteral("vpbn_moncargopos"), QStringLiteral("vpbn_moncargoneg"), QStringLiteral("vpbn_monfina"),
        QStringLiteral("vpbn_mondese"),     QStringLiteral("vpbn_cuotacal"),    QStringLiteral("vpbn_cargocouta"),
        QStringLiteral("vpbc_noopera"),     QStringLiteral("vpbc_tipreport")};
    return names;
}

ReportVariables PlanPrintValues::variables() const {
    // An invalid date is passed on as an empty value.
    auto date = [](const QDate& d) { return d.isValid() ? Value(d) : Value(); };
    return {{QStringLiteral("vpbd_fechafor"), date(vpbd_fechafor)},
            {QStringLiteral("vpbd_fechaven78"), date(vpbd_fechaven78)},
            {QStringLiteral("vpbn_inteanual"), vpbn_inteanual},
            {QStringLiteral("vpbc_frecuencia"), Decimal(vpbc_frecuencia)},
            {QStringLiteral("vpbn_monpresta"), vpbn_monpresta},
            {QStringLiteral("vpbn_cuotapag"), vpbn_cuotapag},
            {QStringLiteral("vpbn_moncargopos"), vpbn_moncargopos},
            {QStringLiteral("vpbn_moncargoneg"), vpbn_moncargoneg},
            {QStringLiteral("vpbn_monfina"), vpbn_monfina},
            {QStringLiteral("vpbn_mondese"), vpbn_mondese},
            {QStringLiteral("vpbn_cuotacal"), vpbn_cuotacal},
            {QStringLiteral("vpbn_cargocouta"), vpbn_cargocouta},
            {QStringLiteral("vpbc_noopera"), vpbc_noopera},
            {QStringLiteral("vpbc_tipreport"), vpbc_tipreport},
            {QStringLiteral("vlcc_asociado"), vlcc_asociado},
            {QStringLiteral("vlcc_centrotra"), vlcc_centrotra},
            {QStringLiteral("vpbn_lineacredigo"), vpbn_lineacredigo},
            {QStringLiteral("vlcn_totporpos"), vlcn_totporpos},
            {QStringLiteral("vlcn_totporneg"), vlcn_totporneg},
            {QStringLiteral("vlcc_cargos"), vlcc_cargos}};
}

// vpbn_monpresta must be set before the call, as both closing results start from it. The sums are
// cleared first, so calling it again does not count charges twice.
void addChargeSums(PlanPrintValues& v, const std::vector<loans::PlanChargeRow>& charges) {
    v.vpbn_moncargopos = v.vpbn_moncargoneg = v.vlcn_totporpos = v.vlcn_totporneg = Decimal();
    for (const loans::PlanChargeRow& c : charges) {
        // Charges with another mark than "A" are left out of the sums, and so is a sign other than
        // "+" or "-".
        if (c.caplisobre.trimmed() != QLatin1String("A")) continue;
        if (c.ctipoperad.trimmed() == QLatin1String("+")) {
            v.vpbn_moncargopos += c.nmontocarg;
            v.vlcn_totporpos += c.nvalorporc;
        } else if (c.ctipoperad.trimmed() == QLatin1String("-")) {
            v.vpbn_moncargoneg += c.nmontocarg;
            v.vlcn_totporneg += c.nvalorporc;
        }
    }
    // A loan of 1000 with 20 financed and 5 deducted gives 1020 to finance and 995 to pay out.
    v.vpbn_monfina = v.vpbn_monpresta + v.vpbn_moncargopos;
    v.vpbn_mondese = v.vpbn_monpresta - v.vpbn_moncargoneg;
}

// Charges A of 10 and B of 20 come out with B first and A after it, and the text ends in a blank.
// An empty list gives an empty text.
QString chargesText(const std::vector<loans::PlanChargeRow>& charges) {
    QString text;
    for (const loans::PlanChargeRow& c : charges)
        text = QStringLiteral("Cargo: ") + c.cdetacargo.trimmed() + QStringLiteral(" Monto: ") + c.nmontocarg.toString(2)
               + QLatin1Char(' ') + text;
    return text;
}

// The order of the tests decides: client 0111 gets its charges layout whatever the currency or the
// tick, and the workbook tick counts for client 0336 alone.
PlanOutput planOutput(const Installation& in, bool localCurrency, bool workbookTicked) {
    if (in.isClient({"0111"})) return PlanOutput::ChargesLayout;
    if (in.isClient({"0336"}) && workbookTicked) return PlanOutput::Workbook;
    return localCurrency ? PlanOutput::LocalLayout : PlanOutput::ForeignLayout;
}

QString layoutName(PlanOutput o) {
    switch (o) {
    case PlanOutput::LocalLayout: return QStringLiteral("crreplanpa");
    case PlanOutput::ForeignLayout: return QStringLiteral("crreplanp3");
    case PlanOutput::ChargesLayout: return QStringLiteral("crreplanp1");
    // A workbook has no layout, so it falls through to the empty name.
    case PlanOutput::Workbook: break;
    }
    return {};
}

}  // namespace plans
