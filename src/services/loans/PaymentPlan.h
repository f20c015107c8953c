#pragma once
// Payment plans: one core that lays out the instalments of a loan, and the six plan
// routines of the system as its options.
//
// The core (decided once for every routine, in step with the payroll's interest run):
//  - Dates step from the start date by the frequency: 30 days is the same day of each
//    following month (a month end stays on the month end, a short month takes its last
//    day), any other frequency adds its days. The payroll calendar layout follows the
//    payroll cut-off rule of CutoffDates.h for payroll types whose cut-offs follow the
//    calendar; the employer layout puts monthly dates on the employer's cut-off day.
//  - A period counts the frequency's days on a 360 or 364 base and the calendar days
//    between its dates on a 365 base; with interest from the start date the first
//    period counts the calendar days from the start date.
//  - Interest of a row = balance × rate × days ÷ (100 × base), rounded once to the
//    plan's decimals (argument 12); "CF" takes the approved amount instead of the balance.
//  - "CN" pays the level instalment (given, or fun_calccuota when 0); "CD" and "CF"
//    amortise amount ÷ (term − grace) each period. Grace periods pay interest only and
//    count in the term. Amortisation never goes below 0 nor above the balance, the last
//    row pays the whole balance, and a term of 0 or less gives one row that does.
//  - Every row's instalment is principal + interest + the charge per instalment.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace loans {

// One row of curplanpago.
struct PlanRow {
    int nnumcuota = 0;
    QDate dfechapago;
    Decimal nmontocuot;   // principal + interest + charges
    Decimal nmontoprin;
    Decimal nmontointe;
    Decimal nmontosald;   // balance after the instalment
    Decimal nmontocacu;   // charges of the instalment
    Decimal nmontopocu;   // insurance of the instalment
    Decimal ntipcambio;   // filled only when the plan is printed
};
using PaymentPlan = std::vector<PlanRow>;

// The nineteen arguments of the plan routines, in their order (and the twentieth).
struct PlanArguments {
    QString mode;                 // 1  cmodcalcin
    Decimal financed;             // 2
    Decimal instalment;           // 3  0: computed
    Decimal annualRate;           // 4  percent
    int term = 0;                 // 5  instalments
    int frequency = 0;            // 6  days between instalments
    int yearDays = 0;             // 7  day base of the year
    QDate start;                  // 8
    int grace = 0;                // 9
    Decimal insurancePercent;     // 10 of the balance, per instalment
    Decimal chargePerInstalment;  // 11
    int decimals = 2;             // 12 scale of the plan's amounts
    int firstNumber = 1;          // 13
    QString line;                 // 14
    Decimal principal;            // 15 approved amount ("CF" interest base)
    QString memberId;             // 16
    bool hasPeriodCharges = false;  // 17
    QString operation;            // 18
    bool interestFromStart = false; // 19
    QString lineForClient;        // 20 (one installation)
};

enum class DateLayout { Frequency, PayrollCalendar, EmployerCutoffDay };

struct RisingInstalment {
    Decimal percent;        // the first instalment as a percentage of the level one
    int intervalDays = 0;   // days between two increases
    Decimal factor;         // percentage of each increase
    int lineDayBase = 0;    // the line's nddiasbase
};

struct PlanOptions {
    DateLayout layout = DateLayout::Frequency;
    bool payrollCalendar = true;   // PayrollCalendar: the member's payroll type follows the calendar
    int cutoffDay = 0;             // EmployerCutoffDay: day of the month
    bool rising = false;
    RisingInstalment risingRule;
};

// The plan of the arguments under the options, appended to `plan`; the number of rows
// appended, -1 when no plan can be built (amount not above 0, base or frequency not
// above 0, a term not above the grace periods, an unknown mode).
int buildPaymentPlan(const PlanArguments& a, const PlanOptions& o, PaymentPlan& plan);

// The payment dates of n instalments under a layout.
std::vector<QDate> paymentDates(const QDate& start, int frequency, int count, const PlanOptions& o);

// The six routines. Each appends to `plan` and answers the rows appended or -1.
// fun_genplanpago, fun_genplanpagovenyx: dates by the frequency.
int fun_genplanpago(Connection& c, const PlanArguments& a, PaymentPlan& plan);
int fun_genplanpagovenyx(Connection& c, const PlanArguments& a, PaymentPlan& plan);
// fun_genplanpagofechaflex: dates by the member's payroll calendar.
int fun_genplanpagofechaflex(Connection& c, const PlanArguments& a, PaymentPlan& plan);
// fun_genplanpagofechaflex1, fun_genplanpagoquolt: monthly dates on the cut-off day of
// the member's employer (met_paramcambfec), the frequency's dates when it has none.
int fun_genplanpagofechaflex1(Connection& c, const PlanArguments& a, PaymentPlan& plan);
int fun_genplanpagoquolt(Connection& c, const PlanArguments& a, PaymentPlan& plan);
// fun_genplanpagotrobesk: the rising instalment of the loan's line (nporcdescu,
// nperincrem, nfactincre) over the frequency's dates.
int fun_genplanpagotrobesk(Connection& c, const PlanArguments& a, PaymentPlan& plan);

// met_tablacuotacreciente's recalculation: rewrites the rows as a rising-instalment
// plan from `start`, keeping dates, numbers and charges. The running balance keeps full
// precision; the amounts are stored at two decimals.
void applyRisingInstalment(PaymentPlan& plan, const RisingInstalment& rule, int frequency, const Decimal& annualRate,
                           const QDate& start);

// met_cuadramont: the last row takes the difference between the financed amount and
// the sum of the principal (principal and instalment), its balance becomes 0.
void met_cuadramont(PaymentPlan& plan, const Decimal& financed);

// The rows as the grids bind them: the columns of curplanpago in their order.
Cursor planCursor(const PaymentPlan& plan);

}  // namespace loans
