/*
 * Writes the payment record of a settled loan and runs the steps that depend on its receipt
 * number. A payment gets its consecutive and receipt, its row goes to the database or into the
 * caller's held list, and then the fund split, the accrued-interest procedure and the receipt
 * marks follow as the client and switches ask. The steps share the liquidation context: they read
 * switches from it and leave fund parameters, receipts and an error flag in it. A caller that sets
 * heldRecords must pass those rows to writeHeld() itself, since nothing here sends them.
 */
#include "LoanPaymentRecord.h"

#include "db/Connection.h"
#include "formas/cashdesk/apply/loans/LoanMovements.h"
#include "formas/cashdesk/apply/loanupdate/FundParameters.h"
#include "formas/cashdesk/apply/loanupdate/ToleratedCall.h"
#include "services/ConceptCounters.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace members::liquidation {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kScreen = QStringLiteral("asfpliqaso.met_actualizacrregitran");
const QString kAccruedProcedure = QStringLiteral("Usp_Gen_General_LiqIntDevCreAso_Filter");

Decimal cents(const Decimal& d) { return d.rounded(2); }

}  // namespace

// The order here is a contract: met_actualizacrregitran binds its values by position and
// writeHeld() sends held rows under the same list. A new column needs its value added at the same
// place in the row. The text is split on a comma and one space, so the separators must stay
// exactly so.
const QStringList& LoanPaymentRecord::recordColumns() {
    static const QStringList columns = s("cnumoperac, dfetransac, cnumrecibo, ccodconcep, nmontotran, namorprinc, ninterescor,"
                                         " ninteresmo, nmonpoliza, corigmovim, ccodigolin, ccodtipabo, nsaldoactu, cmovianula,"
                                         " nintcormor, nnumconsec, ccodigousu, cidasociad, cnumasient, ctipasient, cobserva01,"
                                         " nmontotros, nnumecuota, ncuotcance, dfepagreal, ntasainter")
                                           .split(s(", "));
    return columns;
}

// The rows leave the caller's list before the send, so a failed batch is not kept for a second
// try. An empty list counts as success and sends nothing. True means only that no failure is known
// yet.
bool LoanPaymentRecord::writeHeld(Connection& c, std::vector<Params>& rows) {
    const std::vector<Params> sent = std::move(rows);
    rows.clear();
    if (sent.empty() || c.insertRowsAhead(s("crregitran"), recordColumns(), sent)) return true;
    errorlog::recordLast(kScreen, c);
    return false;
}

// Interest other than zero is taken to include the arrears already. With charges 10, interest 100,
// arrears 20, policy 5, principal 500 and instalments 50, the total is 665, the principal 550 and
// the interest 80. Client 0220 instead adds the arrears on top and keeps the interest whole: 685,
// 550 and 100.
RecordAmounts LoanPaymentRecord::amounts(const Installation& in, const SettledAmounts& a, bool notasainteresN) {
    const Decimal base = a.charges + a.interest + a.policy + a.principal + a.instalments;
    RecordAmounts r;
    if (in.isClient({"0220"})) {
        r.total = base + a.arrears;
        r.principal = a.principal + a.instalments;
        r.interest = a.interest;
        return r;
    }
    const bool client0090WithoutInterest = in.isClient({"0090"}) && notasainteresN;
    // With interest zero the arrears are in no other amount, so they are added: the figures above
    // without interest give 565 + 20 = 585. Client 0090 with the "N" answer leaves the total at
    // 565 and takes the 20 off the principal, giving 530.
    const bool addArrears = a.interest.isZero() && !client0090WithoutInterest;
    r.total = addArrears ? base + a.arrears : base;
    r.principal = a.principal + a.instalments;
    if (client0090WithoutInterest) r.principal = r.principal - a.arrears;
    // Zero interest stays zero; subtracting the arrears from it would record a negative amount.
    r.interest = a.interest.isZero() ? a.interest : a.interest - a.arrears;
    return r;
}

QString LoanPaymentRecord::observation(const QString& memberWord, const QString& member) {
    // The member word is joined directly to "del", so any space between them has to come with the
    // word.
    return s("Por concepto de liquidacion del") + memberWord + s(":") + member.trimmed();
}

std::pair<QString, QString> LoanPaymentRecord::entryReference(bool requestTicked, const QString& liquidationNumber,
                                                              const QString& entryNumber, const QString& entryType) {
    if (requestTicked) return {liquidationNumber, QString()};
    return {entryNumber, entryType};
}

LoanStepAnswer LoanPaymentRecord::met_actualizacrregitran(const LoanPayment& p, QString* receiptOut) {
    const QString conceptCode = p.conceptCode.trimmed();
    const qint64 consecutive = p.consecutive ? *p.consecutive : conceptcounters::drawLoanConcept(m_conn, conceptCode);
    // A number drawn beforehand by the caller passes the same test as one drawn here; a negative
    // one stops the step before anything is written.
    if (consecutive < 0) return LoanStepAnswer::failed(cashdesk::apply::loans::noLoanConsecutiveMessage(conceptCode));
    // The number is padded to six digits, so 123 gives the concept code followed by 000123; a
    // longer number is kept whole, not cut.
    const QString receipt = conceptCode + QString::number(consecutive).rightJustified(6, u'0');
    if (receiptOut) *receiptOut = receipt;
    const bool client0233 = m_in.isClient({"0233"});

    // The record's values in the order of recordColumns(), each built in its place (a
    // braced list's elements could only be copied out).
    Params row;
    row.reserve(size_t(recordColumns().size()));
    row.emplace_back(p.operation.trimmed());
    row.emplace_back(p.transactionTime);
    row.emplace_back(receipt);
    row.emplace_back(conceptCode);
    row.emplace_back(cents(p.total));
    row.emplace_back(cents(p.principal));
    row.emplace_back(cents(p.interest));
    row.emplace_back(cents(p.arrears));
    row.emplace_back(cents(p.policy));
    row.emplace_back(p.origin);
    row.emplace_back(p.lineCode.trimmed());
    row.emplace_back(p.paymentType);
    row.emplace_back(cents(p.balanceAfter));
    row.emplace_back(p.annulled);
    row.emplace_back(cents(p.interestOnArrears));
    row.emplace_back(consecutive);
    row.emplace_back(p.user.trimmed());
    row.emplace_back(p.member.trimmed());
    row.emplace_back(p.entryNumber.trimmed());
    row.emplace_back(p.entryType.trimmed());
    row.emplace_back(p.observation);
    row.emplace_back(cents(p.charges));
    row.emplace_back(p.instalment);
    row.emplace_back(p.instalmentsCancelled);
    // The caller's date-time is used only when it falls on the payment's own day; otherwise
    // midnight of realPaymentDate is built.
    if (p.realPaymentStart.isValid() && p.realPaymentStart.date() == p.realPaymentDate) row.emplace_back(p.realPaymentStart);
    else row.emplace_back(QDateTime(p.realPaymentDate, QTime(0, 0)));
    row.emplace_back(cents(p.rate));
    // A row may wait only when neither server step follows, because those steps run at once,
    // before the caller could write the held rows.
    if (heldRecords && !client0233 && m_ctx.switches.prp_ccuoperdev != u"S") {
        heldRecords->push_back(std::move(row));
    } else {
        // Sent ahead: the record's answer is not waited for (PostgreSQL: it travels with the
        // next statement); a failure fails the run's transaction with the engine's text.
        QStringList marks(recordColumns().size(), s("?"));
        const bool inserted = m_conn.sendAhead(s("INSERT INTO crregitran (") + recordColumns().join(s(", ")) + s(") VALUES (") +
                                                   marks.join(s(", ")) + u')',
                                               row);
        if (!inserted) {
            errorlog::recordLast(kScreen, m_conn);
            return LoanStepAnswer::failed();
        }
    }
    if (client0233)
        if (LoanStepAnswer a = fundSplit(p, receipt); !a.ok) return a;
    if (m_ctx.switches.prp_ccuoperdev == u"S")
        if (LoanStepAnswer a = accruedInterestOnServer(p, receipt); !a.ok) return a;
    if (m_ctx.values.vpbc_devengo == u"S") {
        const auto& rows = m_ctx.cur_planideveng.allRows();
        // Every row of the operation is marked, not just the first, as a loan can have several
        // instalments in the list.
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[size_t(i)].cnumoperac.trimmed() == p.operation.trimmed())
                m_ctx.cur_planideveng.edit(i, [&](AccruedInstalmentInterest& r) { r.cnumrecibo = receipt; });
    }
    return LoanStepAnswer::done();
}

LoanStepAnswer LoanPaymentRecord::fundSplit(const LoanPayment& p, const QString& receipt) {
    using namespace cashdesk::apply::loanupdate;
    FundParameters fund;
    fund.prp_usatasafon = m_ctx.properties.prp_usatasafon;
    fund.prp_cctacfondo = m_ctx.properties.prp_cctacfondo;
    FundStepLine line;
    line.operation = p.operation;
    line.lineCode = p.lineCode;
    line.conceptCode = p.conceptCode;
    line.paymentType = p.paymentType;
    line.receiptNumber = receipt;
    line.splitMember = p.member;
    line.recordMember = p.member;
    line.fecha_hora = p.transactionTime;
    // The fund step gets current interest and interest on arrears as one sum, though the record
    // stores them in separate columns.
    line.interest = p.interest + p.interestOnArrears;
    line.origin = p.origin;
    line.annulled = p.annulled;
    QString mensaje;
    const bool ok = solidarityFundStep(m_conn, m_in, line, p.member, &fund, &mensaje);
    // Copied back before the result is tested, so the context holds what the step left even when
    // it fails, and the next loan starts from those values.
    m_ctx.properties.prp_usatasafon = fund.prp_usatasafon;
    m_ctx.properties.prp_cctacfondo = fund.prp_cctacfondo;
    if (!ok) return LoanStepAnswer::failed(mensaje, Dialogs::Icon::Exclamation);
    return LoanStepAnswer::done();
}

// Only an answer row whose cprodujoin is "S" stops the run. A payment without principal or
// interest, a call that could not run and an empty answer all count as done.
LoanStepAnswer LoanPaymentRecord::accruedInterestOnServer(const LoanPayment& p, const QString& receipt) {
    if (!(p.principal + p.interest > Decimal(0))) return LoanStepAnswer::done();
    Cursor answer;
    // A call that cannot run is passed over: it runs under its own savepoint, so the
    // run's transaction stays usable on both engines, and the failure goes to the log.
    if (!cashdesk::apply::loanupdate::callTolerated(
            m_conn, kScreen, kAccruedProcedure,
            {p.member.trimmed(), p.operation.trimmed(), cents(p.interest), cents(p.principal), p.entryType.trimmed(),
             p.entryNumber.trimmed(), receipt, p.transactionTime},
            &answer))
        return LoanStepAnswer::done();
    if (answer.isEmpty() || answer.value(0, s("cprodujoin")).toString().trimmed() != u"S") return LoanStepAnswer::done();
    // The flag stays set in the context beside the failed answer, and a blank server message is
    // replaced by one naming the procedure.
    m_ctx.values.vpbn_sqlerror = 1;
    QString text = answer.value(0, s("cmensajeus")).toString().trimmed();
    if (text.isEmpty()) text = s("Se produjo una inconsistencia en el procedimiento: ") + kAccruedProcedure;
    return LoanStepAnswer::failed(text);
}

}  // namespace members::liquidation
