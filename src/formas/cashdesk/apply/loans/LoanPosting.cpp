#include "LoanPosting.h"

#include "DraftHistory.h"
#include "LoanMark.h"
#include "LoanMovements.h"
#include "LoanTransitTotals.h"
#include "ReceiptLoanMemo.h"

#include "db/Connection.h"
#include "formas/cashdesk/amounts/CreditRow.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::loans {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

bool engineFailure(LoanPostingContext& ctx) {
    errorlog::recordLast(s("cafpcajero.aplicar_creditos"), ctx.c);
    return ctx.fail(sqlErrorMessage(ctx.c));
}

bool callServer(LoanPostingContext& ctx, const QString& name, const Params& args) {
    QString why;
    if (ServerCatalog::instance().call(ctx.c, name, args, nullptr, &why)) return true;
    errorlog::recordLast(s("cafpcajero.") + name, ctx.c);
    return ctx.fail(why.isEmpty() ? sqlErrorMessage(ctx.c) : why);
}

// E1: whether the member's liquidation of this loan was registered this month. A failed
// read is logged and shown, and the switch stays as it was.
void liquidationSwitch(LoanPostingContext& ctx) {
    const bool registered = ctx.prp_existebitaasoc == u"S";
    if (!registered && ctx.desk.switches.prp_crecaintcr != u"S") return;
    Cursor r;
    if (!ctx.c.execTolerant(s("SELECT dfechaliqu FROM crrecaxliq WHERE cidasociad = ? AND cnumoperac = ?"),
                            {ctx.member.trimmed(), ctx.operation()}, &r)) {
        errorlog::recordLast(s("cafpcajero.aplicar_creditos"), ctx.c);
        Dialogs::current().message(sqlErrorMessage(ctx.c), s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return;
    }
    const bool sameMonth = !r.isEmpty() && r.value(0, 0).toDate().month() == ctx.desk.today.month();
    ctx.prp_existebitaasoc = sameMonth ? s("S") : s("N");
}

// How the line is judged against a newer loan transaction (E3), and so which columns the
// claim's read carries for it: none for the payment types that are not judged, the loan's
// mark (loanMarkColumns) for a line computed with one, the stamps otherwise.
enum class NewerCheck { None, Mark, Stamps };

NewerCheck newerCheckOf(const LoanPostingContext& ctx) {
    const QString type = ctx.paymentType();
    if (type == u"0010" || type == u"0012") return NewerCheck::None;
    return ctx.line.loanMark ? NewerCheck::Mark : NewerCheck::Stamps;
}

// The loan's row as the line's steps take it (LoanHeaderRow), with the credit line's
// switches and accounts (l_line tells the line was found; every account of the line under
// "l_", once: the held credit columns carry five of them), the first pending cut-off,
// the arrears grace days and the server's day (a date, which reads back without the
// date-time a stamp's text builds); then what the line's check needs: the
// loan's mark of transactions, or whether a loan transaction of any payer was written at
// or after the moment the line was computed (newer) with the user of the latest. Bound:
// for the stamps that moment twice, then the operation. One text per engine and check,
// built once.
QString loanReadSql(bool sqlite, NewerCheck check) {
    const QString since = s("FROM crregitran t WHERE t.cnumoperac = p.cnumoperac AND t.dfetransac >= ?");
    const QString stamps = s(", CASE WHEN EXISTS (SELECT 1 %1) THEN 1 ELSE 0 END AS newer,"
                             " (SELECT t.ccodigousu %1 ORDER BY t.dfetransac DESC LIMIT 1) AS newer_user").arg(since);
    const QString checkColumns = check == NewerCheck::Stamps ? stamps
                                 : check == NewerCheck::Mark ? s(",") + loanMarkColumns()
                                                              : QString();
    return s("SELECT p.cidasociad, p.cnumasient, p.ccrerevolu, p.ctipodocum, p.ccodgestor, p.dfeculabon,"
             " p.dfepagreal, p.dfeproxabo, p.nsaldocred, p.ntasainter, p.npagosefec, l.ccodigolin AS l_line,"
             " l.cenfovivie, l.cinterxcob AS l_cinterxcob,"
             " (SELECT MIN(i.dfechacort) FROM plenvitran i WHERE i.cnumoperac = p.cnumoperac AND i.cstatuspla = 'P')"
             " AS first_pending, (SELECT MIN(g.ndias_mora) FROM plparametr g) AS grace_days, %1 AS server_today%2"
             // The rest of the loan and its line as the period's charges, the line's loan
             // transaction, its payroll dates and its arrears read them
             // (cashdesk::heldCreditColumns).
             "%3"
             " FROM crprestamo p LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin WHERE p.cnumoperac = ?")
        .arg(sqlite ? s("date('now','localtime')") : s("CAST(LOCALTIMESTAMP(0) AS DATE)"), checkColumns, heldCreditColumns());
}

const QString& claimedLoanSql(const Connection& c, NewerCheck check) {
    static const QString texts[2][3] = {
        {loanReadSql(false, NewerCheck::None), loanReadSql(false, NewerCheck::Mark), loanReadSql(false, NewerCheck::Stamps)},
        {loanReadSql(true, NewerCheck::None), loanReadSql(true, NewerCheck::Mark), loanReadSql(true, NewerCheck::Stamps)}};
    return texts[c.isSqlite() ? 1 : 0][int(check)];
}

// The loan claimed and read (E2) and checked against a newer transaction (E3), read with it.
// On PostgreSQL the claim is a statement of its own: it waits for another desk's
// transaction on the loan, and the read after it sees what that one committed (a FOR
// UPDATE on the read would judge the newer transaction on the snapshot taken before the
// wait). SQLite's receipt transaction holds the database's write lock from its BEGIN
// IMMEDIATE, so no other desk can be inside the loan: the read alone claims it.
bool claimAndCheck(LoanPostingContext& ctx) {
    const QString op = ctx.operation(), type = ctx.paymentType();
    if (!ctx.c.isSqlite()) {
        // Sent with the read after it, in one round trip: the read still starts after the
        // claim has waited.
        AheadCheck claim = sqlErrorCheck(ctx.c, s("cafpcajero.aplicar_creditos"));
        claim.rows = 1;
        claim.otherRows = [op] { return noLoanMessage(op); };
        if (!ctx.c.sendAhead(s("UPDATE crprestamo SET cnumoperac = cnumoperac WHERE cnumoperac = ?"), {op}, std::move(claim)))
            return ctx.fail(ctx.c.aheadFailure());
    }
    // The loan, read once for the line's steps (LoanHeaderRow).
    Cursor& r = ctx.loan.row;
    const NewerCheck check = newerCheckOf(ctx);
    const Params bound = check == NewerCheck::Stamps ? Params{ctx.line.dfetransac, ctx.line.dfetransac, op} : Params{op};
    if (!ctx.c.exec(claimedLoanSql(ctx.c, check), bound, &r)) return engineFailure(ctx);
    if (r.isEmpty()) return ctx.fail(noLoanMessage(op));
    ctx.loan.read = ctx.loan.current = true;
    ctx.loan.cnumasient = r.value(0, s("cnumasient")).toString().trimmed();
    ctx.loan.ccrerevolu = r.value(0, s("ccrerevolu")).toString().trimmed();
    ctx.loan.cenfovivie = r.value(0, s("cenfovivie")).toString().trimmed();
    if (type != u"0010" && ctx.loan.cnumasient.isEmpty() && ctx.loan.ccrerevolu == u"N" && ctx.loan.cenfovivie == u"N")
        return ctx.fail(notDisbursedMessage(op));
    // Any payer's transaction counts: a guarantor's payment (written under the guarantor's
    // id) changes the loan as much as the member's own. A line computed with the loan's
    // mark is judged on the mark, read here under the loan's lock, which no stamp can tie;
    // a line without one on the stamps.
    if (check == NewerCheck::None) return true;
    const std::optional<window::LoanMark>& seen = ctx.line.loanMark;
    if (seen ? !sameMark(*seen, markOf(r)) : r.value(0, s("newer")).toInt() != 0)
        return ctx.fail(changedSinceMessage(op, r.value(0, s(seen ? "mark_user" : "newer_user")).toString().trimmed()));
    return true;
}

// The transit totals just written, into the loan the line's transaction loaded, so that
// the update takes the loan as it now stands without reading it again.
void keepTransitTotals(LoanPostingContext& ctx, const Cursor& totals) {
    std::optional<CreditRow>& loaded = ctx.credit.credit;
    if (!ctx.creditLoaded || !loaded || totals.isEmpty()) return;
    Cursor& row = loaded->loan;
    for (int k = 0; k < totals.columnCount() && !row.isEmpty(); ++k)
        if (const int at = row.columnIndex(totals.columns().at(k)); at >= 0) row.row(0)[size_t(at)] = totals.value(0, k);
    loaded->nintereact = totals.value(0, s("nintereact")).toDecimal();
}

// The claim's read and the receipt's charges of the period lent to the credit object for
// the line's first steps, the loan's row only while it is current; taken back on every way
// out of the line, as the credit object serves the receipt's next lines.
class LentReads {
public:
    explicit LentReads(LoanPostingContext& ctx) : m_ctx(ctx) {
        m_ctx.credit.held = {};
        if (m_ctx.receiptMemo) m_ctx.credit.held.lineCharges = &m_ctx.receiptMemo->lineCharges;
    }
    ~LentReads() { m_ctx.credit.held = {}; }
    LentReads(const LentReads&) = delete;
    LentReads& operator=(const LentReads&) = delete;
    // The loan as the claim read it, when nothing of it was written since.
    void holdLoan() { m_ctx.credit.held.loan = m_ctx.loan.read && m_ctx.loan.current ? &m_ctx.loan.row : nullptr; }
    void releaseLoan() { m_ctx.credit.held.loan = nullptr; }

private:
    LoanPostingContext& m_ctx;
};

}  // namespace

QString noLoanMessage(const QString& operation) { return s("No existe el crédito ") + operation.trimmed(); }
QString notDisbursedMessage(const QString& operation) {
    return s("El crédito ") + operation.trimmed() + s(" no ha sido desembolsado.");
}
QString changedSinceMessage(const QString& operation, const QString& user) {
    return s("El crédito ") + operation.trimmed() + s(" ha sido modificado por el usuario ") + user
           + s(" después que se realizó el cálculo de esta transacción. Debe eliminar la transacción y realizarla"
               " nuevamente para evitar inconsistencia en los datos.");
}

bool aplicar_creditos(LoanPostingContext& ctx, const LoanPostingSteps& steps) {
    ctx.mensaje.clear();
    const QString op = ctx.operation(), type = ctx.paymentType(), member = ctx.member.trimmed();
    const bool addsToBalance = type == u"0012";

    liquidationSwitch(ctx);                                                       // E1
    if (!claimAndCheck(ctx)) return false;                                        // E2, E3
    if (type == u"0006" && ctx.desk.switches.prp_cplaniresp == u"S") {            // E4
        ctx.loan.current = false;   // the server's backup may touch the loan's instalments
        if (!callServer(ctx, s("USP_Gen_Cajas_RespPlanillasTP_Filter"), {op, member, ctx.keys.numerorecibo})) return false;
    }
    // The period's charges and the line's loan transaction take the loan from the claim.
    LentReads held(ctx);
    held.holdLoan();
    ctx.credit.desk.memberId = member;
    if (!addsToBalance && ctx.credit.calcular_cargos(op, member).isNegative()) return false;   // E5

    ctx.prp_numerogiro = ctx.line.nconstrans;                                     // E6
    if (!(ctx.fromDraft() ? actualizar_movprestamo_congiro(ctx, steps) : actualizar_movprestamo_singiro(ctx, steps)))
        return false;

    ctx.loan.current = false;   // from here on the line writes the loan and its instalments
    held.releaseLoan();
    if (!addsToBalance) {                                                         // E7
        if (!steps.actualizar_planillas_cr(ctx) || !steps.crear_nuevas_planillas(ctx)) return false;
        // The in-transit totals, now that the instalments are settled: by the loan's update
        // where it takes them, else here.
        ctx.transitTotalsDue = steps.updateWritesTransitTotals;
        if (!ctx.transitTotalsDue) {
            Cursor totals;
            if (!actualizar_monto_transito(ctx.c, ctx.desk.installation, member, op, &ctx.mensaje, &totals)) return false;
            keepTransitTotals(ctx, totals);
        }
        if (!steps.actualizar_prestamo(ctx) || !steps.actualizar_arreglo(ctx)) return false;
    }
    if (ctx.fromDraft()                                                           // E8
        && !actualizar_giroshistorico(ctx.c, ctx.line.nconstrans, ctx.keys.fecha_hora, &ctx.mensaje))
        return false;
    if (ctx.desk.installation.isClient({"0044"})                                  // E9
        && ctx.desk.installation.hasColumn(s("crbipagcar"), s("cnumoperac")) && !steps.met_actualizarpagocargopoliza(ctx))
        return false;
    if (ctx.desk.switches.prp_usar_fecha_inferior) {                              // E10
        const QDate typed = ctx.transactionDate.value_or(QDate());
        if (!callServer(ctx, s("USP_INS_CR_RegistrarMovimiFechaInferior"),
                        {member, op, ctx.keys.numerorecibo, typed.toString(s("dd/MM/yyyy")), ctx.desk.user,
                         ctx.desk.codcaja}))
            return false;
    }
    return true;                                                                  // E11
}

}  // namespace cashdesk::apply::loans
