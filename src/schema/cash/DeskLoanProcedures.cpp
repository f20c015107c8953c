/*
 * Answers cut-off and instalment-mode questions about a loan by reading the instalments in
 * plenvitran, the closed payrolls in plcierrepl, the loan and its credit line. The four handlers
 * reach callers through the catalog and work alike: check the argument count, query, then fill
 * call.out if the caller gave one. False means an error whose text is left for the caller, while
 * finding nothing is still success. loanCutoffsAndTop bypasses the catalog and merges two of those
 * answers into one round trip, so its status and ordering rules must change together with
 * loanCutoffs and topCutoff.
 */
#include "DeskLoanProcedures.h"

#include "schema/ServerCatalog.h"

#include <algorithm>

namespace schema::cash {

namespace {

// Must run before a handler indexes call.args, since nothing later checks the size. A wrong count
// puts the same text in the optional message and in the connection's last error.
bool arguments(const ServerCall& call, int count, const QString& name) {
    if (call.args.size() == size_t(count)) return true;
    const QString why = QStringLiteral("%1 espera %2 argumentos").arg(name).arg(count);
    if (call.message) *call.message = why;
    call.conn.setLastError(why, true);
    return false;
}

// Returns false so that a handler can end with it. It copies the connection's last error, so call
// it before running another statement there.
bool failed(const ServerCall& call) {
    if (call.message) *call.message = call.conn.lastError();
    return false;
}

// The latest applied cut-off of the operation (and member, when given) in both tables,
// by one statement.
bool latestApplied(const ServerCall& call, const QString& op, const QString* member, const QString& statuses, QDate* out) {
    // %1 is the table, %2 the quoted status list and %3 the optional member filter. The statuses
    // are pasted in as SQL text, so pass only literals; the operation and member go as parameters.
    const QString latestOf = QStringLiteral("(SELECT MAX(dfechacort) FROM %1 WHERE cnumoperac = ? AND cstatuspla IN (%2)%3)");
    const QString memberCondition = member ? QStringLiteral(" AND cidasociad = ?") : QString();
    // The placeholders appear once per table, so the values are pushed twice in the same order:
    // operation, member, operation, member, or just the operation twice when there is no member.
    Params p{op};
    if (member) p.push_back(*member);
    p.push_back(op);
    if (member) p.push_back(*member);
    Cursor r;
    if (!call.conn.exec(QStringLiteral("SELECT %1, %2")
                            .arg(latestOf.arg(QStringLiteral("plenvitran"), statuses, memberCondition),
                                 latestOf.arg(QStringLiteral("plcierrepl"), statuses, memberCondition)),
                        p, &r))
        return false;
    QDate latest;
    // MAX over no rows gives null, which becomes an invalid date and is passed over. With the 15th
    // in one table and the 30th in the other the result is the 30th; with both null, out receives
    // an invalid date and the call still succeeds.
    for (int k = 0; k < 2 && !r.isEmpty(); ++k) {
        const QDate d = r.value(0, k).toDate();
        if (d.isValid() && (!latest.isValid() || d > latest)) latest = d;
    }
    *out = latest;
    return true;
}

Value dateOrNull(const QDate& d) { return d.isValid() ? Value(QDateTime(d, QTime(0, 0))) : Value(); }

bool maxCutoff(const ServerCall& call) {
    if (!arguments(call, 1, QStringLiteral("USP_Sel_Cajas_MaxFechaCortePla_Filter"))) return false;
    const QString op = call.args[0].toString().trimmed();
    Cursor loan;
    if (!call.conn.exec(QStringLiteral("SELECT dfepagreal FROM crprestamo WHERE cnumoperac = ?"), {op}, &loan))
        return failed(call);
    // The column is declared before the unknown-loan check, so an unknown operation yields an
    // empty result that still has its column.
    if (call.out) call.out->reset({QStringLiteral("corte")});
    if (loan.isEmpty()) return true;
    QDate applied;
    // Only "A" counts here, whereas topCutoff also takes "U": a loan with nothing but "U"
    // instalments falls back to dfepagreal.
    if (!latestApplied(call, op, nullptr, QStringLiteral("'A'"), &applied)) return failed(call);
    if (call.out) call.out->append({applied.isValid() ? dateOrNull(applied) : dateOrNull(loan.value(0, 0).toDate())});
    return true;
}

bool topCutoff(const ServerCall& call) {
    if (!arguments(call, 2, QStringLiteral("USP_Sel_Cajas_TopFechaCortePla_Filter"))) return false;
    const QString member = call.args[0].toString().trimmed(), op = call.args[1].toString().trimmed();
    QDate applied;
    // Unlike maxCutoff, this does not look the loan up, so an unknown operation also gets one row,
    // holding null.
    if (!latestApplied(call, op, &member, QStringLiteral("'A', 'U'"), &applied)) return failed(call);
    if (call.out) {
        call.out->reset({QStringLiteral("dfechacort")});
        call.out->append({dateOrNull(applied)});
    }
    return true;
}

bool loanCutoffs(const ServerCall& call) {
    if (!arguments(call, 2, QStringLiteral("USP_Sel_Cajas_FechaPlaCredAsoc_Filter"))) return false;
    Cursor r;
    // grupo exists only for sorting: 0 for applied rows, 1 for the rest. It is not copied to the
    // answer.
    if (!call.conn.exec(QStringLiteral("SELECT cstatuspla, dfechacort,"
                                       " CASE WHEN cstatuspla IN ('A', 'U') THEN 0 ELSE 1 END AS grupo FROM plenvitran"
                                       " WHERE cidasociad = ? AND cnumoperac = ? ORDER BY grupo, dfechacort"),
                        {call.args[0].toString().trimmed(), call.args[1].toString().trimmed()}, &r))
        return failed(call);
    if (call.out) {
        call.out->reset({QStringLiteral("cstatuspla"), QStringLiteral("dfechacort")});
        for (int k = 0; k < r.rowCount(); ++k) call.out->append({r.value(k, 0), r.value(k, 1)});
    }
    return true;
}

// The descending-instalment mode of a credit line: one row whose `ccuodevdes` is the
// line's own mark (none for an unknown line).
bool descendingInstalment(const ServerCall& call) {
    if (!arguments(call, 1, QStringLiteral("USP_SEL_Cobros_ValidaCcuoDevDes"))) return false;
    Cursor r;
    if (!call.conn.exec(QStringLiteral("SELECT ccuodevdes FROM crcodlinea WHERE ccodigolin = ?"),
                        {call.args[0].toString().trimmed()}, &r))
        return failed(call);
    if (call.out) {
        call.out->reset({QStringLiteral("ccuodevdes")});
        for (int k = 0; k < r.rowCount(); ++k) call.out->append({r.value(k, 0)});
    }
    return true;
}

}  // namespace

bool loanCutoffsAndTop(Connection& c, const QString& member, const QString& operation, Cursor* rows, QDate* top,
                       QString* message) {
    // The closed payrolls' latest applied date on a row of its own, the member's
    // instalments joined to it: one row with no instalment when there is none.
    Cursor r;
    // The MAX subquery has no GROUP BY, so k is one row even when nothing is closed, and the LEFT
    // JOIN keeps it when the member has no instalments. The parameters follow the text: operation
    // and member for k, then member and operation for the join.
    if (!c.exec(QStringLiteral("SELECT i.cnumoperac AS found, i.cstatuspla, i.dfechacort,"
                               " CASE WHEN i.cstatuspla IN ('A', 'U') THEN 0 ELSE 1 END AS grupo, k.closed"
                               " FROM (SELECT MAX(dfechacort) AS closed FROM plcierrepl"
                               " WHERE cnumoperac = ? AND cstatuspla IN ('A', 'U') AND cidasociad = ?) k"
                               " LEFT JOIN plenvitran i ON i.cidasociad = ? AND i.cnumoperac = ?"
                               " ORDER BY grupo, i.dfechacort"),
                {operation, member, member, operation}, &r)) {
        if (message) *message = c.lastError();
        return false;
    }
    // Reached only after a successful read, so a failure leaves rows and top as the caller had
    // them.
    rows->reset({QStringLiteral("cstatuspla"), QStringLiteral("dfechacort")});
    // closed repeats on every joined row, so the first one is enough to start from.
    QDate latest = r.isEmpty() ? QDate() : r.value(0, 4).toDate();
    for (int k = 0; k < r.rowCount(); ++k) {
        // A null operation marks the row that the join filled in for a member without instalments;
        // it may carry the closed date but must not be listed.
        if (r.value(k, 0).isNull()) continue;
        rows->append({r.value(k, 1), r.value(k, 2)});
        const QString status = r.value(k, 1).toString().trimmed();
        const QDate d = r.value(k, 2).toDate();
        // Rows in other statuses are listed but never move the top date. With closed on the 10th,
        // an "A" row on the 20th and an unapplied one on the 30th, top is the 20th.
        if ((status == QLatin1String("A") || status == QLatin1String("U")) && d.isValid() && (!latest.isValid() || d > latest))
            latest = d;
    }
    *top = latest;
    return true;
}

void registerDeskLoanProcedures(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("USP_SEL_Cobros_ValidaCcuoDevDes"), descendingInstalment);
    catalog.addProcedure(QStringLiteral("USP_Sel_Cajas_MaxFechaCortePla_Filter"), maxCutoff);
    catalog.addProcedure(QStringLiteral("USP_Sel_Cajas_TopFechaCortePla_Filter"), topCutoff);
    catalog.addProcedure(QStringLiteral("USP_Sel_Cajas_FechaPlaCredAsoc_Filter"), loanCutoffs);
}

}  // namespace schema::cash
