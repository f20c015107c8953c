#pragma once
// The quick instalment-or-term calculator of the payment-plan form and the rising
// instalment recalculation of a generated plan.
#include "PaymentPlan.h"
#include "core/Decimal.h"

#include <QString>
#include <optional>

class Connection;

namespace loans {

// The seven values of met_calcularcuota (any missing one is refused with a message),
// the plan form's credit line and its option group optbase (1 "Plazo", 2 "Cuota").
struct QuickInputs {
    std::optional<Decimal> amount;           // N
    std::optional<Decimal> annualRate;       // R, percent
    std::optional<Decimal> termOrInstalment; // X
    std::optional<Decimal> instalment;       // C
    std::optional<int> variable;             // V: 4 instalment, 3 term
    std::optional<int> dayBaseOption;        // B: 1 "360", 2 "365"
    std::optional<int> days;                 // D: days per period
    QString line;
    int optbase = 1;
};

// The server procedure that may give the year length and the rounding (not part of
// this system's catalogue; an installation may provide it).
inline const QString kParamCalcProcedure = QStringLiteral("Usp_Sel_Cobros_GetParamCalcCuo_Filter");

// The year length, and the rounding the parameter answer switched on.
struct QuickYear {
    int days = 0;
    bool rounding = false;
    QString usaDecima;
    QString tipoRedon;
};
QuickYear quickYear(Connection& c, int days, const QString& line, int dayBaseOption);

// The instalment rounded by the calculator's rules: to two decimals, then by cTipoRedon
// ("0"/"N" whole units, "5" half units, "D" one decimal) unless cUsaDecima is "N".
Decimal roundQuickInstalment(const Decimal& instalment, const QString& usaDecima, const QString& tipoRedon);

// met_calcularcuota: the value written to Txtcuota (the level instalment for V = 4, the
// number of full instalments for V = 3), or none when nothing is written; messages go
// through Dialogs.
std::optional<Decimal> met_calcularcuota(Connection& c, const QuickInputs& in);

// met_tablacuotacreciente: rewrites `plan` (null when no plan was generated) as a rising
// instalment plan of the line, from P percent of the first level instalment.
void met_tablacuotacreciente(Connection& c, PaymentPlan* plan, const QString& line, const Decimal& percent, int days,
                             const Decimal& annualRate, const QDate& start);

}  // namespace loans
