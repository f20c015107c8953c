#pragma once
// distribuir_cargos: the posting's attribution of the charges a receipt pays to the
// charges of cur_cargos (monto_aplica), over the pending charges of one payroll
// instalment (payroll mode) or over the period's charges of the list (list mode). The
// walk is the loan arithmetic's (loans::met_distribuir_cargos_proy); here a failure
// leaves its reason in `mensaje` and shows nothing, since it runs inside the apply's
// transaction, whose driver shows it once.
#include "core/Decimal.h"
#include "services/loans/ProjectionCharges.h"

#include <QString>
#include <vector>

class Connection;

namespace cashdesk {

// The payroll instalment being settled (the current row of cur_planillas_cr).
struct SettledInstalment {
    loans::PayrollInstalment instalment;   // member, employer, payroll type, cut-off
    QString operation;
    QString line;
};

// True when attributed or when the amount is not above 0; false with `mensaje` set.
bool distribuir_cargos(Connection& c, const Decimal& amount, bool payrollMode, const SettledInstalment& current,
                       std::vector<loans::ProjectionCharge>& cur_cargos, QString* mensaje);
// The payroll mode over the instalment's charge rows read already by the caller (the
// settlement reads a loan's charge rows once), ordered by charge code as the rows are
// settled.
bool distribuir_cargos(Connection& c, const Decimal& amount, const std::vector<loans::ChargeBalance>& detail,
                       const QString& line, std::vector<loans::ProjectionCharge>& cur_cargos, QString* mensaje);

}  // namespace cashdesk
