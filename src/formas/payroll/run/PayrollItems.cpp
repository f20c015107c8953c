/*
 * Runs the item steps of one employer around two objects shared through the state: the batch of
 * rows waiting to be written and the grouped member reads. beginMembers creates both, and
 * finishMembers writes what is left and drops them. A write that fails is logged and fails the
 * state, which leaves the rollback to the caller.
 */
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
    if (!payroll::run::calculecreditos(c, s, members)) return false;
    // The rows kept so far are written every few thousand, after a whole member, so the
    // batch reuses the memory it freed instead of holding the employer's rows at once.
    return !s.itemBatch || s.itemBatch->size() < m_rowsPerWrite || writeKept(c, s);
}

bool PayrollItems::genera_plenviados(Connection& c, PayrollRunState& s, const QString&) {
    return payroll::run::genera_plenviados(c, s);
}

bool PayrollItems::writeKept(Connection& c, PayrollRunState& s) {
    QString error;
    // A state without a batch has nothing to write and counts as written.
    const bool written = !s.itemBatch || s.itemBatch->flush(c, &error);
    s.lap(QStringLiteral("cuotas escritas"));
    if (written) return true;
    errorlog::record(QStringLiteral("plcalcinte"), c.lastStatement(), error);
    s.fail(sqlErrorMessage(error));
    return false;
}

bool PayrollItems::finishMembers(Connection& c, PayrollRunState& s) {
    const bool written = writeKept(c, s);
    // Both are dropped before the result is looked at, so that a failed write leaves no rows
    // behind for the next employer.
    s.itemBatch.reset();
    s.memberReads.reset();
    if (!written) return false;
    return !(s.singleEmployer && s.isClient(QStringLiteral("0009"))) || evenInstalments(c, s);
}

bool PayrollItems::adjustSingleEmployer(Connection& c, PayrollRunState& s, PayrollRunQuestions&) {
    return payroll::run::adjustSingleEmployer(c, s);
}

}  // namespace payroll::run
