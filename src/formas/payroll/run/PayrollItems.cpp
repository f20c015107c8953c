#include "PayrollItems.h"

#include "LoanItems.h"
#include "PayrollSummary.h"
#include "ProductItems.h"

namespace payroll::run {

bool PayrollItems::calculeproductos(Connection& c, PayrollRunState& s, const Cursor& members) {
    return payroll::run::calculeproductos(c, s, members);
}

bool PayrollItems::calculecreditos(Connection& c, PayrollRunState& s, const Cursor& members) {
    return payroll::run::calculecreditos(c, s, members);
}

bool PayrollItems::genera_plenviados(Connection& c, PayrollRunState& s, const QString&) {
    return payroll::run::genera_plenviados(c, s);
}

}  // namespace payroll::run
