#pragma once
// The rules of the payment-plan form that need no widgets: the process button's checks in
// their order, the summary by instalment amount, the exchange-rate column of the printed
// plan, the print values and the layout (or workbook) a print goes to.
#include "reports/ReportVariables.h"
#include "services/Installation.h"
#include "services/loans/PaymentPlanGenerators.h"

#include <QDate>
#include <QString>
#include <vector>

namespace plans {

// The line's limits as curlinplanpago holds them (terms in days).
struct LineLimits {
    int nplaminfin = 0;
    int nplamaxfin = 0;
    Decimal nmontomini;
    Decimal nmontomaxi;
};

// What the process button takes from the form.
struct ProcessValues {
    QString memberId;
    QString line;
    int days = 0;
    Decimal amount;
    int grace = 0;
    Decimal termOrInstalment;
    int option = 1;          // 1 "Plazo", 2 "Cuota"
    bool validateLine = true;   // "Validar plazos y montos establecidos en la Línea"
};

// The message of the first check that refuses, in the form's order; empty when every
// check passes. The term limits apply only with "Plazo" (days × instalments).
QString processRefusal(const ProcessValues& v, const LineLimits& limits);

// One row per distinct instalment amount, in instalment order; each keeps the first
// instalment of its amount (its number, date and other amounts).
loans::PaymentPlan summaryByInstalment(const loans::PaymentPlan& plan);

// The exchange-rate column: the first row at `start`, each next one grown by
// `devaluation` × `days`.
void fillExchangeRate(loans::PaymentPlan& plan, const Decimal& start, const Decimal& devaluation, int days);

// The print values of a plan (what the layouts and the workbook read by name).
struct PlanPrintValues {
    QDate vpbd_fechafor, vpbd_fechaven78;
    Decimal vpbn_inteanual;
    int vpbc_frecuencia = 0;
    Decimal vpbn_monpresta, vpbn_cuotapag, vpbn_moncargopos, vpbn_moncargoneg, vpbn_monfina, vpbn_mondese;
    Decimal vpbn_cuotacal, vpbn_cargocouta;
    QString vpbc_noopera = QStringLiteral("1");
    QString vpbc_tipreport = QStringLiteral("D");
    QString vlcc_asociado, vlcc_centrotra, vpbn_lineacredigo, vlcc_cargos;
    Decimal vlcn_totporpos, vlcn_totporneg;

    ReportVariables variables() const;
};

// The names the form declares for its print values (vpbn_cargocouta among them).
const QStringList& printValueNames();

// The charges' part of the print values: the sums of amounts and of percentages of the
// listed charges on the approved amount, financed ("+") and deducted ("-").
void addChargeSums(PlanPrintValues& v, const std::vector<loans::PlanChargeRow>& charges);

// Client 0111's charges text: "Cargo: ", detail, " Monto: ", amount, a blank, each charge
// in front of the ones before it.
QString chargesText(const std::vector<loans::PlanChargeRow>& charges);

// Where a print goes.
enum class PlanOutput { LocalLayout, ForeignLayout, ChargesLayout, Workbook };
PlanOutput planOutput(const Installation& in, bool localCurrency, bool workbookTicked);
QString layoutName(PlanOutput o);   // empty for the workbook

}  // namespace plans
