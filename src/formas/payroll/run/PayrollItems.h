#pragma once
// The item steps of the payroll run: each member's product items (ProductItems), then
// its loan items (LoanItems); the summary sent (PayrollSummary). The window runs with them; tests may put their own.
#include "PayrollItemSteps.h"

namespace payroll::run {

class PayrollItems : public PayrollItemSteps {
public:
    bool calculeproductos(Connection& c, PayrollRunState& s, const Cursor& members) override;
    bool calculecreditos(Connection& c, PayrollRunState& s, const Cursor& members) override;
    bool genera_plenviados(Connection& c, PayrollRunState& s, const QString& cutOffDigits) override;
};

}  // namespace payroll::run
