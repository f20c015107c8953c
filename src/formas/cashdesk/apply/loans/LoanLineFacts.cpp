/*
 * Works in two stages: one read gathers the credit-line switches of the receipt's loans, keyed by
 * trimmed operation, then each line is settled from that map, the server's descending-instalment
 * answer, the arrears rows and the cashier's reply. The descending mode comes first because it
 * decides whether arrears are read and feeds the term question. A failed switch read is tolerated
 * and leaves the map empty, while failures in the per-line step stop it with a message.
 */
#include "LoanLineFacts.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "services/loans/Arrears.h"

#include <QSet>

namespace cashdesk::apply::loans {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The result is false on every path, so a caller can return it directly as its own failure.
bool engineFailure(Connection& c, QString* message) {
    errorlog::recordLast(s("cafpcajero.cmdApliTran"), c);
    *message = sqlErrorMessage(c);
    return false;
}

// fnc_getclinsobexc: the credit line is listed among the exceptions of crparamexe.
bool lineExcepted(Connection& c, const QString& lineCode, bool* out, QString* message) {
    Cursor r;
    if (!c.exec(s("SELECT COUNT(*) FROM crparamexe WHERE ccodigolin = ?"), {lineCode}, &r)) return engineFailure(c, message);
    *out = !r.isEmpty() && r.value(0, 0).toInt() > 0;
    return true;
}

}  // namespace

// An answer without rows counts as not descending. When the call fails without giving a reason,
// the connection's own error text fills `message`.
bool descendingMode(Connection& c, const QString& lineCode, const QString& logAs, bool* out, QString* message) {
    Cursor answer;
    QString why;
    if (!ServerCatalog::instance().call(c, kDescendingInstalmentProcedure, {lineCode.trimmed()}, &answer, &why)) {
        errorlog::recordLast(logAs, c);
        *message = why.isEmpty() ? sqlErrorMessage(c) : why;
        return false;
    }
    *out = !answer.isEmpty() && answer.value(0, s("ccuodevdes")).toString().trimmed() == u"S";
    return true;
}

// The tests mirror the inputs loanLineFacts hands to termQuestion, so the two must change
// together. For example, a deposit of type "0002" with no new instalment gives true when
// nplazopres is 0, but false when it is 12.
bool termQuestionReadsLine(const Installation& in, bool deposit, const window::TransactionLine& line) {
    const QString type = line.ccodtipabo.trimmed();
    loanupdate::UpdateLine choice;
    choice.ncuotapres = line.ncuotapres;
    choice.nplazopres = line.nplazopres;
    if (!deposit || type == u"0004" || type == u"0006" || loanupdate::hasNewInstalment(choice) || line.nplazopres > 0)
        return false;
    return type == u"0002" || in.isClient({"0020"});
}

LoanLineSwitches readLineSwitches(Connection& c, const QString& member, const QStringList& operations) {
    LoanLineSwitches out;
    QStringList marks;
    // The member goes in first because its placeholder precedes the IN list; the operations follow
    // in the order of their marks.
    Params params{member.trimmed()};
    QSet<QString> named;
    for (const QString& op : operations) {
        const QString operation = op.trimmed();
        if (operation.isEmpty() || named.contains(operation)) continue;
        named.insert(operation);
        marks << s("?");
        params.push_back(operation);
    }
    // With no operations the IN list would be empty, which is not valid SQL.
    if (marks.isEmpty()) return out;
    Cursor r;
    if (!c.execTolerant(s("SELECT p.cnumoperac, l.ccuotaprog, l.ccuotacrec FROM crprestamo p"
                          " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                          " WHERE p.cidasociad = ? AND p.cnumoperac IN (%1)")
                            .arg(marks.join(u',')),
                        params, &r))
        return out;
    // Keys are trimmed here and at the lookup in loanLineFacts, so padding in the column cannot
    // hide a loan.
    for (int i = 0; i < r.rowCount(); ++i)
        out.insert(r.value(i, "cnumoperac").toString().trimmed(),
                   {r.value(i, "ccuotaprog").toString().trimmed(), r.value(i, "ccuotacrec").toString().trimmed()});
    return out;
}

bool loanLineFacts(Connection& c, const ApplyDesk& desk, bool deposit, const QString& member,
                   const window::TransactionLine& line, const LoanLineSwitches& switches, const TermAsker& ask,
                   LoanLineFacts* out, QString* message) {
    *out = {};
    // The server is asked only when the desk's switch is "S"; otherwise prp_abonodesc keeps the
    // false set by the reset above.
    if (desk.switches.prp_ccuodevdes == u"S" &&
        !descendingMode(c, line.cproductos, s("cafpcajero.cmdApliTran"), &out->prp_abonodesc, message))
        return false;
    out->prp_calcudevdes = out->prp_abonodesc && line.ncuotapres > Decimal(0);

    const QString operation = line.cdocumento.trimmed(), lineCode = line.cproductos.trimmed();
    if (out->prp_abonodesc) {
        Cursor items;
        // A negative count means the read failed. With no rows both optionals stay unset, which
        // differs from an interest or balance of zero.
        if (::loans::fnc_calcmora(c, member, operation, desk.today, items) < 0) return engineFailure(c, message);
        if (!items.isEmpty()) {
            out->earliestItemInterest = items.value(0, s("nmtointere")).toDecimal();
            out->earliestItemBalance = items.value(0, s("nsaldoactu")).toDecimal();
        }
    }

    loanupdate::UpdateLine choice;
    choice.ncuotapres = line.ncuotapres;
    choice.nplazopres = line.nplazopres;
    loanupdate::TermFacts f;
    f.paymentType = line.ccodtipabo.trimmed();
    f.lineCode = lineCode;
    f.newInstalment = loanupdate::hasNewInstalment(choice);
    f.termAtCapture = line.nplazopres > 0;
    f.deposit = deposit;
    f.vpbc_cautmodicp = desk.vpbc_cautmodicp;
    f.accruedInterest = out->prp_abonodesc;
    f.earliestItemInterest = out->earliestItemInterest;
    f.amount = line.nmontotran;
    // The credit line's switches, read for all the receipt's loan lines at once.
    if (const auto found = switches.constFind(operation); found != switches.constEnd()) {
        f.ccuotaprog = found->ccuotaprog;
        f.ccuotacrec = found->ccuotacrec;
    }
    // The exception list is queried only for client 0020, and only where the column exists. A
    // false from lineExcepted means a failed query, not a line that isn't excepted; that answer
    // travels in f.lineExcepted.
    if (desk.installation.isClient({"0020"}) && desk.installation.hasColumn(s("crparamexe"), s("ccodigolin")) &&
        !lineExcepted(c, lineCode, &f.lineExcepted, message))
        return false;

    const loanupdate::TermQuestion q = loanupdate::termQuestion(desk.installation, f);
    // Spared is settled before the cashier is involved, so such a line never opens the question.
    if (q.spared) out->termAnswer = loanupdate::TermAnswer::Spared;
    else if (q.ask && ask) out->termAnswer = ask(q.text) ? loanupdate::TermAnswer::Yes : loanupdate::TermAnswer::No;
    return true;
}

}  // namespace cashdesk::apply::loans
