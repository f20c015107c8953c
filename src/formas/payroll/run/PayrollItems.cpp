#include "PayrollItems.h"

#include "ItemBatch.h"
#include "LoanItems.h"
#include "MemberReads.h"
#include "PayrollSummary.h"
#include "ProductItems.h"
#include "SingleEmployerAdjustments.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include "db/Connection.h"

namespace payroll::run {

bool PayrollItems::beginMembers(Connection&, PayrollRunState& s, const Cursor&) {
    s.lap(QStringLiteral("antes de los asociados"));
    s.itemBatch = std::make_shared<ItemBatch>();
    s.memberReads = std::make_shared<MemberReads>(MemberReads::ofEmployer(s));
    return true;
}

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
    QString error;
    const bool written = !s.itemBatch || s.itemBatch->flush(c, &error);
    s.itemBatch.reset();
    s.memberReads.reset();
    s.lap(QStringLiteral("cuotas escritas"));
    if (!written) {
        errorlog::record(QStringLiteral("plcalcinte"), c.lastStatement(), error);
        s.fail(sqlErrorMessage(error));
        return false;
    }
    return !(s.singleEmployer && s.isClient(QStringLiteral("0009"))) || evenInstalments(c, s);
}

bool PayrollItems::adjustSingleEmployer(Connection& c, PayrollRunState& s, PayrollRunQuestions&) {
    return payroll::run::adjustSingleEmployer(c, s);
}

}  // namespace payroll::run
