#pragma once
// The payment-plan generators: a simulated loan of the plan screen (met_genplanpago,
// met_genplanpagoquolt, met_genplanpagoquolt1, met_calcplanpago_trobesk) and the rest of
// an existing loan in the credit detail (met_genplanpago2, met_genplanpago3). Each
// gathers the line's data and the rate, the financed amount with the line's charges, the
// instalment or the term, the charge per instalment and the day base, hands them to one
// plan routine (PaymentPlan.h) and squares the last instalment (all but
// met_genplanpago3). Nothing is written; the screens bind the answer.
//
// Where the rate comes from the line's ranges and none holds the test value, and where
// a routine answers -1 (no plan), the generator refuses with a message instead of
// showing a plan at rate 0 or an empty or partial one.
#include "LineCharges.h"
#include "PaymentPlan.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace loans {

enum class PlanGenerator { GenPlanPago, GenPlanPagoQuolt, GenPlanPagoQuolt1, CalcPlanPagoTrobesk, GenPlanPago2, GenPlanPago3 };
enum class PlanRoutine { GenPlanPago, FechaFlex, FechaFlex1, Quolt, Trobesk, Venyx };

// What the choice of generator and routine depends on.
struct PlanChoiceInputs {
    bool existingLoan = false;      // the credit detail rather than the plan screen
    bool cproysamen = false;        // the member's employer projects balances monthly
    bool cambfec = false;           // the screen's switch prp_cambfec
    bool employerMayChange = false; // met_paramcambfec of the member's employer
    int days = 0;                   // days between instalments
    int yearDays = 0;               // the member's day base (existing loans)
    bool risingLine = false;        // the loan's line has rising instalments (ccuotacrec "S")
};
struct PlanChoice {
    PlanGenerator generator = PlanGenerator::GenPlanPago;
    PlanRoutine routine = PlanRoutine::FechaFlex;
    bool lineArgument = false;      // the twentieth argument, the line (client 0045)
};
// The generator a screen runs and the routine it calls, for an installation's client code.
PlanChoice choosePlan(const QString& client, const PlanChoiceInputs& in);
// The routine a generator calls on the plan screen (the existing-loan ones by choosePlan).
PlanRoutine planScreenRoutine(const QString& client, PlanGenerator g);
// Runs a routine.
int runPlanRoutine(Connection& c, PlanRoutine r, const PlanArguments& a, PaymentPlan& plan);

// The plan form's line row (curlinplanpago), as the generators read it.
struct PlanLine {
    QString cmodcalcin;
    int nddiasbase = 0;
    QString cintereflu, ctasarevis, ctasarefer;
    ChargeLineSettings charges;
};
// The line's row, none when it cannot be read or does not exist.
std::optional<PlanLine> readPlanLine(Connection& c, const QString& line);

// The eight arguments of the plan-screen generators and what they read of the form.
struct PlanScreenInputs {
    QString memberId;            // 1
    QString line;                // 2
    QDate date;                  // 3 formalisation date
    Decimal amount;              // 4
    int grace = 0;               // 5
    Decimal termOrInstalment;    // 6 the term (kind 1) or the instalment (kind 2)
    int kind = 1;                // 7 1 "Plazo", 2 "Cuota"
    int days = 0;                // 8 days between instalments
    Decimal rateField;           // txtntasarefer; 0: from the line's ranges
    bool interestFromStart = false;  // "Interés desde Fecha Formalización"
    QDate today;                 // vpbdfechahoy; the server's date when null
};

// The sixteen arguments of the existing-loan generators.
struct ExistingLoanInputs {
    PlanScreenInputs plan;       // 1-8: the balance less what payroll items amortise, the next payment date
    Decimal instalment;          // 9  the loan's instalment
    int remaining = 0;           // 10 remaining instalments
    Decimal annualRate;          // 11
    int frequency = 0;           // 12 (not read)
    int firstNumber = 1;         // 13
    Decimal principal;           // 14 the approved amount
    QString operation;           // 15
    Decimal discountPercent;     // 16 (not read)
    bool cambfec = false;        // the screen's switch prp_cambfec
};

// A row of curcrcodcargo.
struct PlanChargeRow {
    QString ccodigocar, cdetacargo, caplisobre, ctipoperad, caplicable;
    Decimal nvalorporc, nmontocarg;
};

// The totals the plan grids show.
struct PlanTotals {
    Decimal instalment, principal, interest, charges, insurance;
};
PlanTotals planTotals(const PaymentPlan& plan);

struct GeneratedPlan {
    bool built = false;            // false after the generator's message
    Decimal rate;                  // written back into the form's rate field
    Decimal financed;
    Decimal instalment;
    int term = 0;
    std::vector<PlanChargeRow> charges;   // curcrcodcargo
    Decimal chargePerInstalment;   // vpbn_cargocouta (plan screen)
    PaymentPlan plan;              // curplanpago
    PlanTotals totals;
};

GeneratedPlan met_genplanpago(Connection& c, const PlanScreenInputs& in, const PlanLine& line);
GeneratedPlan met_genplanpagoquolt(Connection& c, const PlanScreenInputs& in, const PlanLine& line);
GeneratedPlan met_genplanpagoquolt1(Connection& c, const PlanScreenInputs& in, const PlanLine& line);
GeneratedPlan met_calcplanpago_trobesk(Connection& c, const PlanScreenInputs& in, const PlanLine& line);
GeneratedPlan met_genplanpago2(Connection& c, const ExistingLoanInputs& in);
GeneratedPlan met_genplanpago3(Connection& c, const ExistingLoanInputs& in);

// met_numera: renumbers the rows from 1 in their order; the last row's date (null when
// there is none).
QDate met_numera(PaymentPlan& plan);

}  // namespace loans
