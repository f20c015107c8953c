#include "PayrollItems.h"

#include "LoanItems.h"
#include "PayrollSummary.h"
#include "ProductItems.h"
#include "SingleEmployerAdjustments.h"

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

bool PayrollItems::finishMembers(Connection& c, PayrollRunState& s) {
    return !(s.singleEmployer && s.isClient(QStringLiteral("0009"))) || evenInstalments(c, s);
}

bool PayrollItems::adjustSingleEmployer(Connection& c, PayrollRunState& s, PayrollRunQuestions&) {
    return payroll::run::adjustSingleEmployer(c, s);
}

}  // namespace payroll::run
