// The firm run's share of a loan's settlement: the loan row claimed, the change of line,
// the payment record and the new balance.
#include "LoanSettlement.h"

#include "LineChange.h"
#include "LoanPaymentRecord.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "db/RowClaim.h"
#include "formas/members/liquidation/UnchangedSinceLoad.h"
#include "formas/members/liquidation/interest/LiquidationInterest.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/loans/Instalment.h"

#include "services/InlineRows.h"
#include "db/ArrayLiteral.h"

#include <QTime>
#include <map>
#include <unordered_map>

namespace members::liquidation {

QString loanBalanceChangedMessage(const QString& operation, const Decimal& stored, const Decimal& expected) {
    return QString::fromUtf8("El saldo del crédito %1 cambió desde que se calculó la liquidación (ahora %2, la liquidación partió de %3):"
                            " se aplicó un pago en otra estación. Vuelva a cargar el asociado; el proceso no será realizado.")
        .arg(operation, stored.toString(2), expected.toString(2));
}

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
// The loans named by one lock read.
constexpr size_t kLockPart = 500;
const QString kTitle = QStringLiteral("Mensaje del sistema");
const QString kTitleCapital = QStringLiteral("Mensaje del Sistema");

// The held balances' update of `rows` loans, each named by its operation and the balance
// read under its lock; with the loans written coming back; the same restricted to the
// member's loans (his key's index finds them, one more value: the member); and the read of
// the named loans the update left with their new balance and dates, each loan once.
enum class BalancesText { Update, UpdateReturning, MembersReturning, Written };

const QString& balancesText(BalancesText text, size_t rows) {
    thread_local std::unordered_map<size_t, QString> kept[4];
    const auto build = [text](size_t n) {
        const QString named = inlinerows::inlineRowsSql({s("s_above"), s("s_add"), s("s_balance"), s("s_paid"), s("s_real"),
                                                         s("s_op"), s("s_read")},
                                                        n, s("t"));
        if (text == BalancesText::Written)
            return s("SELECT DISTINCT crprestamo.cnumoperac FROM crprestamo, ") + named +
                   s(" WHERE crprestamo.cnumoperac = s_op AND crprestamo.nsaldocred = s_balance"
                     " AND crprestamo.dfeculabon = s_paid AND crprestamo.dfepagreal = s_real");
        QString sql = s("UPDATE crprestamo SET npagosefec = npagosefec + CASE WHEN nsaldocred > s_above THEN s_add ELSE 0 END,"
                        " nsaldocred = s_balance, dfeculabon = s_paid, dfepagreal = s_real FROM ") +
                      named + s(" WHERE crprestamo.cnumoperac = s_op AND crprestamo.nsaldocred = s_read");
        if (text == BalancesText::MembersReturning) sql += s(" AND crprestamo.cidasociad = ?");
        if (text != BalancesText::Update) sql += s(" RETURNING crprestamo.cnumoperac");
        return sql;
    };
    return inlinerows::textForRows(kept[int(text)], rows, build);
}

// SQLite's update of `rows` loans that take the same new values (bound first, once): each
// loan named by its number and the balance read under its lock, sought through its key.
// What the update of every loan's own values writes where they are alike, without the
// derived table of every value that the update joins and keeps before it writes.
const QString& alikeBalancesText(size_t rows) {
    thread_local std::unordered_map<size_t, QString> kept;
    const auto build = [](size_t n) {
        return s("UPDATE crprestamo SET npagosefec = npagosefec + CASE WHEN nsaldocred > ? THEN ? ELSE 0 END,"
                 " nsaldocred = ?, dfeculabon = ?, dfepagreal = ? WHERE (cnumoperac, nsaldocred) IN ") +
               inlinerows::inlineListSql(2, n);
    };
    return inlinerows::textForRows(kept, rows, build);
}

// The first `shared` values of every held balance from `first` on, `n` of them, alike: the
// same type and value each (a value is bound as it is held).
template <typename Held>
bool sameLeadingValues(const std::vector<Held>& held, size_t first, size_t n, size_t shared) {
    const Params& lead = held[first].values;
    for (size_t k = first + 1; k < first + n; ++k)
        for (size_t v = 0; v < shared; ++v)
            if (held[k].values[v].type() != lead[v].type() || !(held[k].values[v] == lead[v])) return false;
    return true;
}

}  // namespace

std::optional<std::map<QString, Decimal>> LoanSettlement::balancesAsLoaded() const {
    const auto& held = m_ctx.heldArrears;
    if (!m_conn.isSqlite() || !held || held->member.trimmed() != member() || !held->mark || held->mark != m_ctx.loadMark ||
        !unchanged::tableAsRead(m_conn, m_ctx, member(), s("crprestamo")))
        return std::nullopt;
    std::unordered_map<QString, const Decimal*> read;
    for (const LiquidationContext::HeldArrears::Loan& l : held->loans) read.emplace(l.operation, &l.balance);
    std::map<QString, Decimal> balances;
    for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) {
        QString operation = l.cnumoperac.trimmed();
        const auto found = read.find(operation);
        if (found == read.end()) return std::nullopt;
        balances.emplace(std::move(operation), *found->second);
    }
    return balances;
}

bool LoanSettlement::lockAll(Connection::Statement* with) {
    // Every loan of the list locked by one read (in parts of 500), as each loan's own lock
    // would lock it at its turn; each loan then checks the balance read here. On SQLite the
    // run's write lock already keeps every other writer out until the commit: where nothing
    // was written since the member's load read the loans, their balances are as it read
    // them, and the read is not sent.
    if (std::optional<std::map<QString, Decimal>> loaded = balancesAsLoaded()) {
        m_locked = std::move(loaded);
        return true;
    }
    const auto& loans = m_ctx.curcrprestamo01.allRows();
    const bool together = with && m_conn.isPostgres() && loans.size() <= kLockPart;
    std::map<QString, Decimal> locked;
    for (size_t first = 0; first < loans.size(); first += kLockPart) {
        const size_t n = std::min(kLockPart, loans.size() - first);
        std::vector<Value> numbers;
        numbers.reserve(n);
        for (size_t k = first; k < first + n; ++k) numbers.push_back(loans[k].cnumoperac.trimmed());
        QString sql;
        Params p;
        if (m_conn.isPostgres()) {
            // Each number looked up by the key under its own row of the list (a LATERAL
            // subquery the planner cannot flatten, OFFSET 0): the key's index on any
            // statistics. A list tested against the table (`IN`) let the planner scan every
            // loan where the statistics were taken on the empty tables, the whole table
            // under each member's run. The numbers are taken in their order, as the key's
            // index gave them to the list's read, so that rows are locked in the same order.
            sql = s("SELECT p.cnumoperac, p.nsaldocred FROM (SELECT u.op FROM unnest(?::text[]) AS u(op) ORDER BY u.op) k"
                    " CROSS JOIN LATERAL (SELECT q.cnumoperac, q.nsaldocred FROM crprestamo q WHERE q.cnumoperac = k.op OFFSET 0) p");
            p.push_back(arrayliteral::of(numbers));
        } else {
            sql = s("SELECT p.cnumoperac, p.nsaldocred FROM crprestamo p WHERE p.cnumoperac IN (%1)").arg(QStringList(qsizetype(n), s("?")).join(s(", ")));
            p = std::move(numbers);
        }
        Cursor r;
        bool read = false;
        if (together) {
            // The caller's statement goes in the same round trip, after the read.
            std::vector<Connection::Statement> both{{sql + rowclaim::forUpdateOf(m_conn, s("p")), std::move(p), &r}, std::move(*with)};
            m_conn.execTogether(both);
            *with = std::move(both[1]);
            read = both[0].ok;
        } else {
            read = m_conn.exec(sql + rowclaim::forUpdateOf(m_conn, s("p")), p, &r);
        }
        if (!read) {
            errorlog::recordLast(kScreen, m_conn);
            return fail(s("No fue posible leer el crédito ") + loans[first].cnumoperac.trimmed() + s(".\n") + sqlErrorMessage(m_conn), true);
        }
        for (int i = 0; i < r.rowCount(); ++i) locked[r.value(i, 0).toString().trimmed()] = r.value(i, 1).toDecimal();
    }
    m_locked = std::move(locked);
    return true;
}

bool LoanSettlement::lockLoan(const LiquidationLoan& l, Decimal* stored) {
    if (m_locked) {
        const auto found = m_locked->find(l.cnumoperac.trimmed());
        if (found == m_locked->end()) return fail(s("No se encontró el crédito ") + l.cnumoperac.trimmed() + s("."), true);
        return lockedBalanceIs(l, found->second, stored);
    }
    Cursor r;
    if (!m_conn.exec(s("SELECT p.nsaldocred FROM crprestamo p WHERE p.cnumoperac = ?") + rowclaim::forUpdateOf(m_conn, s("p")),
                     {l.cnumoperac.trimmed()}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible leer el crédito ") + l.cnumoperac.trimmed() + s(".\n") + sqlErrorMessage(m_conn), true);
    }
    if (r.isEmpty()) return fail(s("No se encontró el crédito ") + l.cnumoperac.trimmed() + s("."), true);
    return lockedBalanceIs(l, r.value(0, 0).toDecimal(), stored);
}

bool LoanSettlement::lockedBalanceIs(const LiquidationLoan& l, const Decimal& read, Decimal* stored) {
    *stored = read;
    m_lockedBalance = *stored;
    const auto projected = m_ctx.projectedLoanBalances.find(l.cnumoperac.trimmed());
    const Decimal expected = projected == m_ctx.projectedLoanBalances.end() ? l.nsaldocred : projected->second;
    if (*stored != expected || *stored != l.nsaldocred)
        return fail(loanBalanceChangedMessage(l.cnumoperac.trimmed(), *stored, expected), true);
    return true;
}

bool LoanSettlement::changeLine(const LiquidationLoan& l, const Decimal& newBalance, const std::optional<IncrementRule>& rule,
                                QString* line, QDate* realPayment) {
    const qint64 term = l.nnumcuotas.toLongLong();
    if (term <= 0) return fail(termRefusal(l.cnumoperac, l.npagosefec.toLongLong(), term), true);
    LineChangeLoan c;
    c.originLine = l.ccodigolin.trimmed();
    c.destinationLine = l.clineliqui.trimmed();
    c.operation = l.cnumoperac.trimmed();
    c.balance = newBalance;
    c.member = member();
    c.rateReference = l.ctasarefer;
    c.documentType = l.ctipodocum;
    c.rate = l.ntasainter;
    c.entryType = m_ctx.values.vpbc_ctipasient;
    c.instalment = l.ncuotapres;
    c.term = int(term);
    c.originTerm = int(term);
    c.frequency = int(l.nfrecupago.toLongLong());
    c.dayBase = loans::fun_diasbaseasoc(m_conn, member());
    c.mode = l.cmodcalcin;
    c.originAccount = l.ccuentacon;
    c.paymentsMade = int(l.npagosefec.toLongLong());
    c.adjustKind = l.cajustarev;
    c.principal = l.nprincapro;
    c.grace = int(l.npergracia.toLongLong());
    LineChange change(m_conn, m_ctx, m_in, m_today, m_inputs.user);
    const LineChangeOutcome out = change.met_cambiolinea(c, rule);
    if (!out.answer.ok) {
        if (!out.plainBox.isEmpty() && m_questions.refuse) m_questions.refuse(out.plainBox, QString(), Dialogs::Icon::None);
        if (!out.answer.message.isEmpty() && m_questions.refuse)
            m_questions.refuse(out.answer.message, out.answer.title, out.answer.icon);
        m_shown = out.answer.message;
        return fail(out.answer.message.isEmpty() ? s("No fue posible cambiar la línea del crédito ") + c.operation + s(".")
                                                 : out.answer.message);
    }
    *line = out.postingLine;

    if (m_ctx.properties.prp_crecaintcr.value_or(QString()) == u"S" && m_run.differences.readsLiquidatedWithBalance) {
        QString message;
        if (!ServerCatalog::instance().call(m_conn, s("USP_Ins_Asociados_LiqCredConSaldos_Filter"), {member(), c.operation},
                                            nullptr, &message)) {
            errorlog::record(kScreen, s("USP_Ins_Asociados_LiqCredConSaldos_Filter"), message);
            return fail(s("Se produjo una inconsistencia al registrar la liquidación en la bitácora"), true, kTitleCapital);
        }
        Cursor r;
        if (!m_conn.exec(s("SELECT dfechaliqu FROM crrecaxliq WHERE cidasociad = ? AND cnumoperac = ?"), {member(), c.operation}, &r)) {
            errorlog::recordLast(kScreen, m_conn);
            return fail(s("Se produjo una inconsistencia al consultar la liquidación en la bitácora"), true, kTitleCapital);
        }
        if (!r.isEmpty() && r.value(0, 0).toDate().isValid()) *realPayment = r.value(0, 0).toDate();
    }
    return true;
}

bool LoanSettlement::firmRecords(const LiquidationLoan& l, const QString& line, const Decimal& newBalance,
                                 const Decimal& rowBalance, const Decimal& rest,
                                 const Decimal& interest, qint64 instalment, qint64 cancelled, const QString& paidOff,
                                 QDate realPayment) {
    const LiquidationValues& v = m_ctx.values;
    const QString operation = l.cnumoperac.trimmed();
    // 12.1: an unpaid loan's real payment date becomes the working date.
    if (paidOff == u"N" && m_run.cutfeliqin == u"S") {
        if (!mayWrite("crprestamo")) return false;
        if (!m_conn.exec(s("UPDATE crprestamo SET dfepagreal = ? WHERE cnumoperac = ?"), {m_dayStart, operation})) {
            errorlog::recordLast(kScreen, m_conn);
            return fail(sqlErrorMessage(m_conn), true);
        }
        realPayment = m_today;
    }
    // 12.2: the record's amounts.
    const auto& m = v.vpbm_montos;
    const bool notasN = m_in.isClient({"0090"}) && notasainteres(l, false) == u"N";
    const RecordAmounts a = LoanPaymentRecord::amounts(m_in, {m[0], m[1], m[2], m[3], m[4], rest}, notasN);
    // 12.3: client 0462's log of the operation.
    if (m_in.isClient({"0462"})) {
        if (!mayWrite("Usp_Ins_Créditos_BitModOperacio_Filter")) return false;
        QString message;
        if (!ServerCatalog::instance().call(m_conn, s("Usp_Ins_Créditos_BitModOperacio_Filter"),
                                            {member(), operation, a.total.toString(2), newBalance.toString(2), m[2].toString(2),
                                             m[2].toString(2), s("0"), s("0"), s("Liquidación"), m_inputs.user},
                                            nullptr, &message)) {
            errorlog::record(kScreen, s("Usp_Ins_Créditos_BitModOperacio_Filter"), message);
            return fail(message);
        }
    }
    // 12.4: the payment record.
    if (l.nmtocancel > Decimal()) {
        if (!mayWrite("met_actualizacrregitran")) return false;
        LoanPayment p;
        p.member = member();
        p.user = m_inputs.user;
        p.operation = operation;
        if (!m_recordTime) m_recordTime = QDateTime(m_today, QTime::currentTime());
        p.transactionTime = *m_recordTime;
        p.conceptCode = v.vpbc_cconcepliq.trimmed();
        p.total = a.total;
        p.principal = a.principal;
        p.interest = m_in.isClient({"0220"}) ? m[2] : (interest.isZero() ? m[2] : m[2] - m[1]);
        p.arrears = m[1];
        p.charges = m[0];
        p.policy = m[3];
        p.lineCode = line;
        p.balanceAfter = newBalance;
        std::tie(p.entryNumber, p.entryType) = LoanPaymentRecord::entryReference(
            m_inputs.chkcheque, m_ctx.properties.prp_numliquidacion, m_run.entryNumber, v.vpbc_ctipasient);
        if (!m_recordObservation) m_recordObservation = LoanPaymentRecord::observation(m_inputs.memberWord, member());
        p.observation = *m_recordObservation;
        p.instalment = instalment;
        p.instalmentsCancelled = cancelled;
        p.realPaymentDate = realPayment;
        if (realPayment == m_today) p.realPaymentStart = m_dayStart;
        p.rate = l.ntasainter;
        if (m_nextRecord < m_recordNumbers.size()) p.consecutive = m_recordNumbers[m_nextRecord++];
        LoanPaymentRecord record(m_conn, m_ctx, m_in, m_today, m_inputs.user);
        if (holdsLoanWrites()) record.heldRecords = &m_heldRecords;
        const LoanStepAnswer answer = record.met_actualizacrregitran(p);
        if (!answer.ok) {
            if (!answer.message.isEmpty() && m_questions.refuse) m_questions.refuse(answer.message, answer.title, answer.icon);
            m_shown = answer.message;
            return fail(answer.message);
        }
    }
    return writeBalance(l, rowBalance, realPayment);
}

bool LoanSettlement::holdsLoanWrites() const {
    // The revolving interest kept apart (12.6) follows each loan's balance at its turn.
    return holdsSettlementWrites() && !revolvingKeptApart();
}

bool LoanSettlement::revolvingKeptApart() const {
    if (!m_revolvingKeptApart) m_revolvingKeptApart = m_in.hasColumn(s("crprestamo"), s("nintrevliq"));
    return *m_revolvingKeptApart;
}

bool LoanSettlement::sendHeldLoanWrites() {
    if (!LoanPaymentRecord::writeHeld(m_conn, m_heldRecords))
        return fail(m_conn.aheadFailure().isEmpty() ? m_conn.lastError() : m_conn.aheadFailure());
    const std::vector<HeldBalance> held = std::move(m_heldBalances);
    m_heldBalances.clear();
    constexpr size_t kPart = 100;
    // On PostgreSQL the loans written come back. On SQLite the run's writer lock keeps every
    // other writer out, and RETURNING there runs as a trigger for each row: the count tells
    // whether every loan was written (a loan named twice is written once, so its second
    // row makes the count fall short) and, only when it falls short, a read of the named
    // loans now holding their new balance and dates tells which were.
    const bool returning = m_conn.isPostgres();
    const auto failed = [this] {
        errorlog::recordLast(kScreen, m_conn);
        return fail(sqlErrorMessage(m_conn), true);
    };
    for (size_t first = 0; first < held.size(); first += kPart) {
        const size_t n = std::min(kPart, held.size() - first);
        // Every loan's values, in the part's order.
        const auto all = [&held, first, n] {
            Params p;
            p.reserve(n * 7 + 1);
            for (size_t k = first; k < first + n; ++k) p.insert(p.end(), held[k].values.begin(), held[k].values.end());
            return p;
        };
        // Each loan named by the balance read under its lock, as its own update named it.
        Cursor r;
        std::map<QString, int> written;
        if (returning) {
            Params p = all();
            // PostgreSQL: first among the member's loans, which his key's index finds (named
            // by their numbers alone the planner scans every loan). A named loan this did not
            // write (one no longer his: every loan of the list was his at the load; or one
            // whose balance changed) is named again by the update without the member, so the
            // rows written are those the update by number and balance alone writes.
            p.push_back(member());
            if (!m_conn.exec(balancesText(BalancesText::MembersReturning, n), p, &r)) return failed();
            p.pop_back();
            for (int k = 0; k < r.rowCount(); ++k) ++written[r.value(k, 0).toString().trimmed()];
            Params others;
            size_t otherRows = 0;
            for (size_t k = first; k < first + n; ++k)
                if (!written.contains(held[k].values[5].toString())) {
                    others.insert(others.end(), held[k].values.begin(), held[k].values.end());
                    ++otherRows;
                }
            if (otherRows > 0) {
                Cursor more;
                if (!m_conn.exec(balancesText(BalancesText::UpdateReturning, otherRows), others, &more)) return failed();
                for (int k = 0; k < more.rowCount(); ++k) ++written[more.value(k, 0).toString().trimmed()];
            }
        } else {
            // Loans settled alike (most often every loan paid off whole, to the same day)
            // take one update of their shared values.
            constexpr size_t kShared = 5;
            if (n > 1 && sameLeadingValues(held, first, n, kShared)) {
                Params alike(held[first].values.begin(), held[first].values.begin() + kShared);
                alike.reserve(kShared + 2 * n);
                for (size_t k = first; k < first + n; ++k) {
                    alike.push_back(held[k].values[5]);
                    alike.push_back(held[k].values[6]);
                }
                if (!m_conn.exec(alikeBalancesText(n), alike)) return failed();
            } else if (!m_conn.exec(balancesText(BalancesText::Update, n), all())) {
                return failed();
            }
            if (size_t(m_conn.rowsAffected()) == n) continue;
            if (!m_conn.exec(balancesText(BalancesText::Written, n), all(), &r)) return failed();
            for (int k = 0; k < r.rowCount(); ++k) ++written[r.value(k, 0).toString().trimmed()];
        }
        // A loan named twice is written once: its second row, as its own update would have,
        // finds the balance changed.
        for (size_t k = first; k < first + n; ++k) {
            const QString operation = held[k].values[5].toString();
            if (written[operation]-- <= 0)
                return fail(loanBalanceChangedMessage(operation, held[k].locked, held[k].values[6].toDecimal()), true);
        }
    }
    return true;
}

bool LoanSettlement::writeBalance(const LiquidationLoan& l, const Decimal& newBalance, QDate realPayment) {
    const LiquidationValues& v = m_ctx.values;
    const LiquidationProperties& p = m_ctx.properties;
    const QString operation = l.cnumoperac.trimmed();
    if (realPayment < m_today) realPayment = m_today;
    if (newBalance > Decimal() && p.prp_tiene_planilla_tran) {
        const QDate transit = QDate::fromString(p.prp_fecha_planilla_tran, s("dd/MM/yyyy"));
        if (transit.isValid()) realPayment = transit;
    }
    if (newBalance.isNegative()) return fail(s("El saldo del crédito es incorrecto, por favor verifique."), true);
    if (!mayWrite("crprestamo")) return false;
    const QDateTime& today = m_dayStart;
    if (m_ctx.switches.prp_eplazorenu == u"S" && v.vpbc_ccodcondls.trimmed() == u"03") {
        QString message;
        if (!ServerCatalog::instance().call(m_conn, s("Usp_Gen_Creditos_ActDatCredLiqui_Filter"),
                                            {v.vpbc_cconsectut.trimmed(), operation, newBalance.toString(2),
                                             m_today.toString(s("dd/MM/yyyy")), realPayment.toString(s("dd/MM/yyyy"))},
                                            nullptr, &message)) {
            errorlog::record(kScreen, s("Usp_Gen_Creditos_ActDatCredLiqui_Filter"), message);
            return fail(message, true);
        }
    } else {
        const bool keepPayments = m_in.isClient({"0114"}) && p.prp_generacambiolinea &&
                                  m_run.differences.paymentsSkipLineChangeOf0114;
        // Named by the balance read under the lock: a payment committed meanwhile fails here.
        // Nothing of the settlement waits for its answer, so it is sent ahead (PostgreSQL:
        // with the next statement); the loan's row is held by the lock, so the balance the
        // lock read is the one a failed guard would find.
        // The working day's midnight is kept: a local date-time built anew works its zone's
        // offset out each time.
        const Params values{newBalance.rounded(2), keepPayments ? 0 : 1, newBalance.rounded(2), today,
                            realPayment == m_today ? today : QDateTime(realPayment, QTime(0, 0)), operation, l.nsaldocred};
        if (holdsLoanWrites()) {
            m_heldBalances.push_back({values, m_lockedBalance});
            return true;
        }
        AheadCheck check;
        check.rows = 1;
        check.otherRows = [operation, now = m_lockedBalance, expected = l.nsaldocred] {
            return loanBalanceChangedMessage(operation, now, expected);
        };
        if (!m_conn.sendAhead(s("UPDATE crprestamo SET npagosefec = npagosefec + CASE WHEN nsaldocred > ? THEN ? ELSE 0 END,"
                                " nsaldocred = ?, dfeculabon = ?, dfepagreal = ? WHERE cnumoperac = ? AND nsaldocred = ?"),
                              values, std::move(check))) {
            errorlog::recordLast(kScreen, m_conn);
            return fail(m_conn.aheadFailure().isEmpty() ? m_conn.lastError() : m_conn.aheadFailure(), true);
        }
    }
    // 12.6: a loan settled in full keeps its revolving interest apart.
    if (revolvingKeptApart() &&
        !m_conn.exec(s("UPDATE crprestamo SET nintrevliq = ninterevol, ninterevol = 0 WHERE cnumoperac = ? AND nsaldocred = 0"),
                     {operation})) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(sqlErrorMessage(m_conn), true);
    }
    return true;
}

}  // namespace members::liquidation
