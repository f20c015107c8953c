/*
 * Settles a member's loans in list order, for a projection or for a firm run, which
 * vpbn_proyeccion tells apart (0 is firm). settleAll takes the locks and record numbers a firm run
 * needs, passes each row to settleOne, then sends the writes held back on the way. settleOne gets
 * the amounts of one loan from PayrollItemsSettlement through the shared vpbm_montos, turns them
 * into a new balance and lowers the running amount, so each loan starts from what the previous one
 * left. Failures go through fail, which keeps the message and raises vpbn_sqlerror for the rest of
 * the posting.
 */
#include "LoanSettlement.h"

#include "LoanPaymentRecord.h"
#include "SettlementLines.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "formas/members/liquidation/interest/LiquidationInterest.h"
#include "formas/members/liquidation/totals/ResignationCharge.h"
#include "formas/cashdesk/apply/loans/LoanMovements.h"
#include "services/ConceptCounters.h"
#include "services/ErrorLog.h"
#include "services/loans/Arrears.h"
#include "services/loans/Instalment.h"

namespace members::liquidation {

namespace {

// The messages carry accented letters, so the literals are decoded as UTF-8.
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kTitleCapital = QStringLiteral("Mensaje del Sistema");

// Reads the first row of curasmaestras. An empty cursor or an absent column gives an empty text,
// so callers can compare the result directly.
QString memberRowText(const LiquidationContext& ctx, const char* column) {
    if (ctx.curasmaestras.isEmpty() || !ctx.curasmaestras.hasColumn(QString::fromLatin1(column))) return {};
    return ctx.curasmaestras.value(0, QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

NewLoanBalance newLoanBalance(const Installation& in, const Decimal& balance, const Decimal& cancelled, const Decimal& arrears,
                              const Decimal& interest, const Decimal& principal, const Decimal& rest) {
    // Both candidates differ by the arrears alone. With balance 1000, principal 900, rest 50 and
    // arrears 30, plain is 50 and withArrears is 80.
    const Decimal plain = balance - principal - rest;
    const Decimal withArrears = balance - principal + arrears - rest;
    if (in.isClient({"0220"})) return {plain, false};
    // A balance equal to the cancelled amount counts as paid off.
    const bool paidOff = !(balance > cancelled);
    // Arrears come back into the balance when principal is still owed, part of the amount was left
    // over and no interest was charged. One condition missing and the plain balance stands.
    const bool lateCase = balance - principal > Decimal() && rest > Decimal() && interest.isZero() && arrears > Decimal();
    const bool flagged = in.isClient({"0035", "0362"});
    // The three clients share the balances here, but the flag is raised for 0035 and 0362 alone.
    // With balance and principal 1000, rest 20 and arrears 15, the balance becomes -5 instead of
    // -20.
    if (paidOff && in.isClient({"0090", "0035", "0362"})) {
        if ((balance - principal).isZero() && rest > Decimal()) return {withArrears, flagged};
        if (lateCase) return {withArrears, flagged};
        return {plain, false};
    }
    // A loan not paid off gets its arrears back for 0035 and 0362 only; 0090 falls through to the
    // plain balance.
    if (!paidOff && flagged && lateCase) return {withArrears, true};
    return {plain, false};
}

// The guard is kept by reference and must outlive this object. The working date is fixed here for
// the whole settlement.
LoanSettlement::LoanSettlement(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                               QDate workingDate, PostingGuard& guard, PostingInputs inputs, LoanSettlementRun run)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_guard(guard),
      m_dayStart(workingDate, QTime(0, 0)), m_inputs(std::move(inputs)), m_run(std::move(run)) {}

QString LoanSettlement::termRefusal(const QString& operation, qint64 paymentsMade, qint64 term) {
    return s("Los pagos efectuados al crédito ") + operation.trimmed() + s(" son ") + QString::number(paymentsMade) +
           s(" y el plazo original era ") + QString::number(term) + s("\n") +
           s("Los pagos efectuados no pueden ser mayores al plazo original del crédito, el proceso será cancelado");
}

// Returns false in every case so that callers can write "return fail(...)". The text is kept in
// m_problem even when it is not shown; m_shown is filled only when show is set and the text is not
// empty.
bool LoanSettlement::fail(const QString& text, bool show, const QString& title) {
    m_problem = text;
    m_ctx.values.vpbn_sqlerror = 1;
    if (show && !text.isEmpty()) {
        m_shown = text;
        if (m_questions.refuse) m_questions.refuse(text, title, Dialogs::Icon::Stop);
    }
    return false;
}

bool LoanSettlement::mayWrite(const char* writer) {
    // A firm run lets every writer through: its name is only needed for a refusal.
    if (m_guard.firm() || m_guard.mayWrite(s(writer))) return true;
    return fail(PostingGuard::refusedMessage(s(writer)));
}

// Order matters: locks first, then record numbers, then the loans, then the held writes. The first
// loan that fails ends the pass before the final sends.
bool LoanSettlement::settleAll(Decimal& running) {
    // State belonging to one run starts over here. The line rules, revolving flags and day counts
    // already read stay, so a second call on the same object reuses them.
    m_problem.clear();
    m_shown.clear();
    m_ctx.curcrprestamo01.leaveRow();
    m_recordNumbers.clear();
    m_nextRecord = 0;
    m_locked.reset();
    m_payrollRows = MemberPayrollRows();
    // A firm run draws the record numbers of the loans that cancel an amount at once, in
    // the loans' order: the numbers each record would have drawn in turn. On PostgreSQL the
    // claim on the concept's own counter travels with the loans' lock read.
    const bool firm = m_ctx.values.vpbn_proyeccion == 0;
    int records = 0;
    // Counts the loans with an amount to cancel; a loan with zero takes no number. Amounts of 300,
    // 0 and 150 give two records.
    if (firm)
        for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) records += l.nmtocancel > Decimal() ? 1 : 0;
    const QString code = m_ctx.values.vpbc_cconcepliq.trimmed();
    Cursor claimed;
    std::optional<Connection::Statement> claim;
    // The statement holds a pointer to claimed, so that cursor has to live until the lock read has
    // returned. With a single record no run is claimed.
    if (records > 1 && m_conn.isPostgres())
        if (conceptcounters::OwnClaim own = conceptcounters::ownLoanRunClaim(code, records); !own.sql.isEmpty())
            claim = Connection::Statement{std::move(own.sql), std::move(own.params), &claimed};
    // A list of one loan skips the joint read, and settleOne locks that loan itself.
    if (firm && m_ctx.curcrprestamo01.size() > 1 && !lockAll(claim ? &*claim : nullptr)) return false;
    if (records > 1) {
        if (!mayWrite("met_actualizacrregitran")) return false;
        // The claim sent with the lock read answers its first number; where it was not sent,
        // or found no own counter (a concept on a shared counter, or none), the numbers are
        // drawn as alone; where it failed, none.
        const bool claimFailed = claim && !claim->ok && !claim->error.isEmpty();
        // The claim reserves a consecutive block and its answer is the first number. An answer of
        // 501 for three records gives 501, 502 and 503.
        if (claim && claim->ok && !claimed.isEmpty())
            for (qint64 n = claimed.value(0, 0).toInt(), i = 0; i < records; ++i) m_recordNumbers.push_back(n + i);
        else if (!claimFailed)
            m_recordNumbers = conceptcounters::drawLoanConceptRun(m_conn, code, records);
        // Too few numbers count as none: a partial run would leave a later loan without its
        // number. A failed claim also ends here, because the list is then still empty.
        if (int(m_recordNumbers.size()) != records) {
            m_recordNumbers.clear();
            const LoanStepAnswer a = LoanStepAnswer::failed(cashdesk::apply::loans::noLoanConsecutiveMessage(code));
            // The refusal is shown with the step's own title and icon, which is why fail is then
            // called without show and m_shown is set by hand.
            if (m_questions.refuse) m_questions.refuse(a.message, a.title, a.icon);
            m_shown = a.message;
            return fail(a.message);
        }
    }
    m_heldWrites = SettlementWrites();
    m_heldFailed = false;
    m_heldRecords.clear();
    m_heldBalances.clear();
    // m_heldFailed is tested as well because notasainteres cannot report a failed send through its
    // return value, so settleOne may still answer true after one.
    for (int i = 0; i < m_ctx.curcrprestamo01.size(); ++i)
        if (!settleOne(i, running) || m_heldFailed) return false;
    // The payroll items go first, and the payment records and balances are sent only if they
    // succeeded.
    return sendHeldWrites() && sendHeldLoanWrites();
}

// When this is false, settleOne leaves heldWrites unset on the items settlement.
bool LoanSettlement::holdsSettlementWrites() const {
    // Held only where no server procedure of the loan's records could read the items
    // between a loan's settlement and the pass's end.
    return m_ctx.values.vpbn_proyeccion == 0 && !m_in.isClient({"0233", "0462"}) &&
           m_ctx.switches.prp_ccuoperdev != u"S" &&
           !(m_ctx.switches.prp_eplazorenu == u"S" && m_ctx.values.vpbc_ccodcondls.trimmed() == u"03");
}

// Can be called several times in a pass. After one failure it answers false without trying again,
// and with nothing held it answers true.
bool LoanSettlement::sendHeldWrites() {
    if (m_heldFailed) return false;
    if (m_heldWrites.empty()) return true;
    // A fresh object serves here only as the writer of what earlier loans left held.
    PayrollItemsSettlement items(m_conn, m_ctx, m_questions, m_in, m_today, m_guard);
    if (items.writeHeld(m_heldWrites)) return true;
    m_heldFailed = true;
    return fail(items.problem());
}

// Looks in four places in turn: the rules already found in this settlement, the projection's,
// those loaded with the member, and the database. An empty result means a failed read, not a line
// without a rule.
std::optional<LiquidationLineRule> LoanSettlement::liquidationLine(const LiquidationLoan& loan) {
    const QString origin = loan.ccodigolin.trimmed();
    const auto known = m_lineRules.find(origin);
    if (known != m_lineRules.end()) {
        // A remembered entry may hold no rule. That too is an answer, and it saves asking again
        // for a line known to have none.
        if (!known->second) return LiquidationLineRule{loan.clineliqui.trimmed(), std::nullopt};
        return LiquidationLineRule{known->second->clineadest, known->second};
    }
    // A firm run settling from its projection takes the rule that projection found: the
    // loan's line changes as the projection showed it.
    if (const auto* projected = m_ctx.projectedLineRules(member(), m_today)) {
        const auto seen = projected->find(origin);
        // An origin the projection did not meet says nothing about its rule, so the search goes on
        // to the next source.
        if (seen != projected->end()) {
            std::optional<IncrementRule> rule;
            if (seen->second) rule = IncrementRule{seen->second->destination, seen->second->increment};
            m_lineRules.emplace(origin, rule);
            // The rule has just been stored, so this second call ends at the first lookup.
            return liquidationLine(loan);
        }
    }
    // What a projection finds is kept for its firm run.
    const auto keep = [this, &origin](const std::optional<IncrementRule>& rule) {
        LiquidationContext::ProjectedPayroll* kept = m_ctx.projectedPayroll ? &*m_ctx.projectedPayroll : nullptr;
        // Kept only during a projection and only for the same member, so that one member's rules
        // are not stored under another.
        if (m_ctx.values.vpbn_proyeccion != 1 || !kept || kept->member.trimmed() != member()) return;
        // Rules depend on the day they were looked up for. A different working date empties the
        // kept set before the new one is added.
        if (kept->day != m_today) {
            kept->day = m_today;
            kept->lineRules.clear();
        }
        kept->lineRules[origin] =
            rule ? std::optional(LiquidationContext::ProjectedLineRule{rule->clineadest, rule->nincremtas}) : std::nullopt;
    };
    // A projection right after the member's load takes the rules in force the load read.
    if (const auto* loaded = m_ctx.loadedLineRules(member(), m_today)) {
        const auto seen = loaded->find(origin);
        std::optional<IncrementRule> rule;
        // Unlike the projection's set, this one is complete for the day: an origin absent from it
        // has no rule, and that is stored as the answer.
        if (seen != loaded->end()) rule = IncrementRule{seen->second.destination, seen->second.increment};
        m_lineRules.emplace(origin, rule);
        keep(rule);
        return liquidationLine(loan);
    }
    Cursor r;
    const QDateTime day(m_today, QTime(0, 0));
    // Both ends of the validity are included, and the first row is used. If one rule starts on 1
    // January and another on 1 March and both cover 15 March, the January one applies.
    if (!m_conn.exec(s("SELECT clineadest, nincremtas FROM crinctliqf WHERE clineaorig = ? AND dfechainic <= ?"
                       " AND dfechafina >= ? ORDER BY dfechainic, clineadest"),
                     {origin, day, day}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        fail(s("Se produjo una inconsistencia al seleccionar el incremento de la tasa en Liquidación"), true, kTitleCapital);
        return std::nullopt;
    }
    if (r.isEmpty()) {
        m_lineRules.emplace(origin, std::nullopt);
        keep(std::nullopt);
        return LiquidationLineRule{loan.clineliqui.trimmed(), std::nullopt};
    }
    IncrementRule rule{r.value(0, 0).toString().trimmed(), r.value(0, 1).toDecimal()};
    m_lineRules.emplace(origin, rule);
    keep(rule);
    return LiquidationLineRule{rule.clineadest, rule};
}

// Appends the rows to cur_planideveng, from the payroll items as they stand before this loan is
// settled.
bool LoanSettlement::accruedInterest(const LiquidationLoan& l) {
    // One row per cut-off of the loan's items in transit or pending: the daily interest of
    // the cut less what the item already accrued, at the buying rate of the line's
    // currency of the latest day not after the working date (1 without one).
    Cursor r;
    // Midnight of the next day, compared with "<", lets in a rate stamped at any hour of the
    // working date.
    const QDateTime day(m_today.addDays(1), QTime(0, 0));
    if (!m_conn.exec(s("SELECT i.cnumoperac, i.dfechacort,"
                       " COALESCE((SELECT SUM(d.nmtointere) FROM crinterdia d WHERE d.cnumoperac = i.cnumoperac"
                       " AND d.dfechacort = i.dfechacort), 0) - COALESCE(i.nintdeveng, 0) AS nintdeveng,"
                       " l.cinterxcob, i.nmtointere, i.nmtointeto,"
                       " COALESCE((SELECT t.ntipocamco FROM cotipocambio t WHERE t.ccodmoneda = l.ccodmoneda AND t.dfechatipo < ?"
                       " ORDER BY t.dfechatipo DESC LIMIT 1), 1) AS ntipocambi"
                       " FROM plenvitran i LEFT JOIN crprestamo p ON p.cnumoperac = i.cnumoperac"
                       " LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                       " WHERE i.cidasociad = ? AND i.cnumoperac = ? AND i.corigdeduc = 'CR' AND i.cstatuspla IN ('T', 'P')"
                       " ORDER BY i.dfechacort"),
                     {day, member(), l.cnumoperac.trimmed()}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible leer el interés devengado del crédito ") + l.cnumoperac.trimmed() + s(".\n") +
                    sqlErrorMessage(m_conn));
    }
    for (AccruedInstalmentInterest row : records::copyByName(accruedInterestColumns(), r)) {
        row.ntipocambi = row.ntipocambi.rounded(2);
        m_ctx.cur_planideveng.append(row);
    }
    return true;
}

// Three outcomes: true, false, or empty when the line could not be read or does not exist, with
// the message already set. Callers must test for the empty case before using the flag.
std::optional<bool> LoanSettlement::revolving(const QString& line) {
    const auto known = m_revolving.find(line.trimmed());
    // The test is for a value being present, so a stored false is returned as an answer too.
    if (known != m_revolving.end()) return known->second;
    // A line of the member's credits list carries its flag; another one (a change of line) is read.
    if (const std::optional<bool> listed = m_ctx.lineRevolving(line)) return *listed;
    Cursor r;
    if (!m_conn.exec(s("SELECT ccrerevolu FROM crcodlinea WHERE ccodigolin = ?"), {line.trimmed()}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        fail(s("No fue posible leer la línea de crédito ") + line.trimmed() + s(".\n") + sqlErrorMessage(m_conn));
        return std::nullopt;
    }
    if (r.isEmpty()) {
        fail(s("No se encontró la línea de crédito ") + line.trimmed() + s("."));
        return std::nullopt;
    }
    const bool flag = r.value(0, 0).toString().trimmed() == u"S";
    m_revolving.emplace(line.trimmed(), flag);
    return flag;
}

// The empty text returned after a failed send is not "N", so the caller takes its other branch;
// settleAll then stops the pass on m_heldFailed.
QString LoanSettlement::notasainteres(const LiquidationLoan& l, bool lateFlag) {
    // The loan's items as its settlement left them: what is held is sent first (a failure
    // there is the run's, told by the pass's end).
    if (!m_heldWrites.empty() && !sendHeldWrites()) return QString();
    std::vector<PayrollInstalment> items;
    Cursor r;
    if (m_conn.exec(s("SELECT cstatuspla, dfechacort, nmtointere, nmtomorato, nmtoamorti FROM plenvitran WHERE cidasociad = ?"
                      " AND cnumoperac = ? AND corigdeduc = 'CR' AND cstatuspla IN ('T', 'P')"),
                    {member(), l.cnumoperac.trimmed()}, &r))
        for (int i = 0; i < r.rowCount(); ++i)
            items.push_back({r.value(i, 0).toString().trimmed(), r.value(i, 1).toDate(), r.value(i, 2).toDecimal(),
                             r.value(i, 3).toDecimal(), r.value(i, 4).toDecimal()});
    return met_notasainterescredito(items, m_today, m_ctx.chkccaplatran, l.ntasainter, lateFlag);
}

bool LoanSettlement::settleOne(int row, Decimal& running) {
    LiquidationProperties& p = m_ctx.properties;
    LiquidationValues& v = m_ctx.values;
    const bool firm = v.vpbn_proyeccion == 0;
    // A copy, not a reference: the list's row is overwritten further down, while the later steps
    // still need the balance and payments the loan started with.
    const LiquidationLoan l = m_ctx.curcrprestamo01.at(row);
    const QString operation = l.cnumoperac.trimmed();
    // 1-2: the loan's start values.
    p.prp_generacambiolinea = false;
    p.prp_cval = QStringLiteral("N");
    p.prp_tiene_planilla_tran = false;
    p.prp_fecha_planilla_tran.clear();
    const QString paymentForm = l.cformapago.trimmed() == u"P" ? QStringLiteral("PLA") : QStringLiteral("CAJ");
    const QString frequency = l.cnombtipop.trimmed().left(3);
    const Decimal B = l.nsaldocred, K = l.nmtocancel;

    Decimal stored;
    // The lock comes before any settlement work on the loan, so a changed balance stops it before
    // its items are touched.
    if (firm && !lockLoan(l, &stored)) return false;
    if (!firm) m_ctx.projectedLoanBalances[operation] = B;
    if (v.vpbc_devengo == u"S" && !accruedInterest(l)) return false;
    const std::optional<LiquidationLineRule> line = liquidationLine(l);
    if (!line) return false;
    // A missing or invalid date falls back to the working date. changeLine may still replace it.
    QDate realPayment = l.dfepagreal && l.dfepagreal->isValid() ? l.dfepagreal->date() : m_today;
    p.prp_nmontoapro = l.nmontoapro;
    if (m_in.isClient({"0220"})) p.prp_credidescubierto = B > K;

    // 6-7: the payroll items.
    PayrollItemsSettlement items(m_conn, m_ctx, m_questions, m_in, m_today, m_guard);
    items.loanInterest = loanInterest;
    items.memberRows = &m_payrollRows;
    // With the pointer set, item writes gather in m_heldWrites across loans and go out together.
    if (holdsSettlementWrites()) items.heldWrites = &m_heldWrites;
    if (!m_graceDays || !m_yearDays) {
        // The member's days as his load read them; a context loaded another way reads them.
        const std::optional<LiquidationContext::MemberDays> days = m_ctx.memberDays();
        if (!m_graceDays) m_graceDays = days ? days->graceDays : loans::arrearsGraceDays(m_conn);
        if (!m_yearDays) m_yearDays = days ? days->yearDays : loans::fun_diasbaseasoc(m_conn, member());
    }
    items.graceDays = m_graceDays;
    items.yearDays = m_yearDays;
    const Decimal R = items.settleLoan(operation, m_run.pendingFlag, m_run.inTransitChoice, K);
    // settleLoan returns just the amount left over, so its failure is read from the shared flag.
    if (v.vpbn_sqlerror == 1) return fail(items.problem());
    if (v.vpbc_devengo == u"S")
        for (const CancelledInstalment& i : items.settledItems()) m_ctx.cur_aplicdeven.append(i);
    const auto& m = v.vpbm_montos;
    // The names run one ahead of the indexes: m1 is m[0] and m5 is m[4]. Below, m2 serves as the
    // arrears, m3 as the interest and m5 as the principal.
    const Decimal m1 = m[0], m2 = m[1], m3 = m[2], m4 = m[3], m5 = m[4];

    // 8: the new balance.
    const NewLoanBalance nb = newLoanBalance(m_in, B, K, m2, m3, m5, R);
    // A working copy, because a revolving loan may lower it further. nb.balance stays as computed
    // and is handed to firmRecords beside it.
    Decimal balance = nb.balance;
    const bool paidOffCase = !(B > K);
    QString paidOff = QStringLiteral("N");
    qint64 instalment = 0, cancelled = 0;
    if (paidOffCase) {
        // Cancelling the whole balance does not by itself mark the loan paid off. With balance and
        // amount 500, principal 450 and nothing left over, 50 remains and the mark is "N".
        paidOff = balance > Decimal() ? QStringLiteral("N") : QStringLiteral("S");
        instalment = 1;
        cancelled = l.nnumcuotas.toLongLong();
    } else {
        // The count comes from the settled items and is added to the payments already made: 2 now
        // and 10 before give 12.
        instalment = m[5].toLongLong();
        cancelled = instalment + l.npagosefec.toLongLong();
    }
    m_ctx.curcrprestamo01.write(row, [&](LiquidationLoan& r) {
        r.nsaldocred = balance;
        r.dfeculabon = m_dayStart;
    });

    // 9: the change of line.
    QString loanLine = l.ccodigolin.trimmed();
    // The change of line works on the payroll rows, so what is held must reach the database first.
    // The short circuit keeps changeLine from running after a failed send.
    if (firm && !paidOffCase && l.cpermliqui.trimmed() == u"S" && (!sendHeldWrites() ||
        !changeLine(l, balance, line->rule, &loanLine, &realPayment)))
        return false;

    // 10: revolving or not, the interest and the available amount.
    const std::optional<bool> isRevolving = revolving(loanLine);
    if (!isRevolving) return false;
    Decimal I;
    if (*isRevolving) {
        I = K.isZero() ? Decimal() : m3;
        // With nothing cancelled the interest is taken off the balance instead of being reported
        // in I. This comes after the list's row was written, so that row keeps nb.balance.
        if (K.isZero()) balance -= m3;
        running -= K;
    } else {
        if (m_in.isClient({"0100"}) && K.isZero()) {
            p.prp_cval = QStringLiteral("S");
            I = m3;
        } else {
            I = K.isZero() ? Decimal() : m3;
        }
        bool lowerByK = true;
        if (I.isZero() && m2 > Decimal()) {
            // The client test comes first, so the other clients skip the item read and the sending
            // of held writes that goes with it.
            lowerByK = m_in.isClient({"0090", "0035", "0362"}) && notasainteres(l, nb.lateInterest) == u"N";
        }
        // Arrears not covered by the interest are taken from the available amount too. With 1000
        // available, 200 cancelled and arrears of 15, 785 is left instead of 800.
        running -= lowerByK ? K : K + m2;
    }

    if (!firm) {
        // 11: the loan's line.
        LineValues lv;
        lv.kind = QStringLiteral("CRE");
        lv.number = operation;
        lv.description = l.cdetalleli;
        lv.startDate = l.dfechaform02.value_or(QDate());
        lv.paymentForm = paymentForm;
        lv.frequency = frequency;
        lv.paymentsMade = l.npagosefec;
        lv.quota = l.ncuotapres;
        lv.principal = B;
        lv.balance = balance;
        // Taken after this loan's deduction, so each line shows what remains once its loan is
        // settled.
        lv.available = running;
        // The arrears have their own column, so they are taken out of the interest: 40 with
        // arrears of 15 shows 25. A zero stays zero rather than turning negative, and 0220 shows
        // the full amount.
        lv.interest = m_in.isClient({"0220"}) ? I : (I.isZero() ? Decimal() : I - m2);
        lv.charges = m1;
        lv.policy = m4;
        lv.lateInterest = m2;
        lv.account = l.ccuentacon;
        lv.interestAccount = l.ccuentacoi;
        lv.movementKind = QStringLiteral("CR");
        lv.currency = l.ccodmoneda;
        lv.paidOff = paidOff;
        lv.principalApplied = l.nprincapro;
        lv.lastPayment = l.dfeculabon02.value_or(QDate());
        lv.changeOfLine = l.cpermliqui;
        lv.rateIncrement = l.nincreliqu;
        lv.lineAccount = l.ccuenuelin;
        // The destination line is padded or cut to exactly ten characters, so the origin line
        // starts at a fixed position.
        lv.linePair = line->line.leftJustified(10, u' ', true) + l.ccodigolin.trimmed();
        const int at = met_actualizacurliquidacion(m_ctx, lv);
        m_ctx.curliquidacion.edit(at, [&](SettlementLine& r) { r.ccuentmora = l.ccuentmora; });
        // The charge replaces m1 in the line just written and is copied to the loan's row, so both
        // carry the same amount.
        if (m_in.isClient({"0414"}) && memberRowText(m_ctx, "ccondlabor") == u"03") {
            const Decimal charge = resignationCharge(readResignationCharge(m_conn, l.ccodigolin), l.ccodigolin.trimmed(),
                                                     l.nnumcuotas.toLongLong(), l.npagosefec.toLongLong(), B);
            m_ctx.curliquidacion.edit(at, [&](SettlementLine& r) { r.nmtocargos = charge; });
            m_ctx.curcrprestamo01.write(row, [&](LiquidationLoan& r) { r.ncargotran = charge; });
        }
    } else if (!firmRecords(l, loanLine, balance, nb.balance, R, I, instalment, cancelled, paidOff, realPayment)) {
        return false;
    }
    // 13.
    p.prp_tiene_planilla_tran = false;
    p.prp_fecha_planilla_tran.clear();
    return true;
}

}  // namespace members::liquidation
