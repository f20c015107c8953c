// LiquidationPosting, steps 16 to 20 of a firm run: the real payment dates of the loans
// left uncovered, the product payroll items, client 0220's entry re-check, the surplus to
// a product and the journal entry or payment request (of several custody pairs where the
// installation has them).
#include "LiquidationPosting.h"

#include "LiquidationWriters.h"
#include "SettlementLines.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/cashdesk/apply/loanupdate/ToleratedCall.h"
#include "formas/members/liquidation/entry/MultiCustodyEntry.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/Helpers.h"

namespace members::liquidation {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kTitle = QStringLiteral("Mensaje del sistema");
}  // namespace

bool LiquidationPosting::firmTail(const PostingDifferences& d) {
    realPaymentDates(d);
    if (!deleteProductPayrollItems()) return false;
    if (m_in.isClient({"0220"}) && !recheckEntryNumber()) return false;
    if (m_inputs.chkproducto && m_running.rounded(2) > Decimal()) return surplusToProduct(d);
    if (!journalEntry(d)) return false;
    dayMovementsNumber();
    return true;
}

void LiquidationPosting::realPaymentDates(const PostingDifferences& d) {
    const LiquidationProperties& p = m_ctx.properties;
    if (m_ctx.switches.prp_actufepare.trimmed() != u"S") return;
    if (d.realPaymentDatesOnlyWithoutCrecaintcr && p.prp_crecaintcr.value_or(QString()).trimmed() != u"N") return;
    // A warning only: the procedure runs under a savepoint and the posting goes on.
    if (!cashdesk::apply::loanupdate::callTolerated(m_conn, kScreen, s("Usp_Gen_General_ActFecPagRealCr_Filter"), {member()}))
        m_questions.refuse(s("Se produjo una inconsistencia al actualizar la fecha de pago real de los créditos al descubierto."),
                           kTitle, Dialogs::Icon::Exclamation);
}

bool LiquidationPosting::deleteProductPayrollItems() {
    if (!m_guard.mayWrite(s("plenvitran"))) return fail(PostingGuard::refusedMessage(s("plenvitran")));
    const QString statuses = m_ctx.chkccaplatran ? s("('P')") : s("('T', 'P')");
    const QString sql = s("DELETE FROM plenvitran WHERE cidasociad = ? AND corigdeduc = 'PR' AND cstatuspla IN ") + statuses;
    // Built when the answer comes, maybe after this posting is gone: the connection only.
    const auto problem = [&c = m_conn] {
        errorlog::recordLast(kScreen, c);
        return s("No se pudieron eliminar las cuotas de planilla de los productos del asociado.\n") + sqlErrorMessage(c);
    };
    if (!m_inputs.aheadRefused) return m_conn.exec(sql, {member()}) || fail(problem());
    return m_conn.sendAhead(sql, {member()}, toldCheck(m_inputs.aheadRefused, problem)) || fail(m_conn.aheadFailure());
}

bool LiquidationPosting::recheckEntryNumber() {
    if (m_entryNumber.trimmed().isEmpty()) return true;
    const QString type = m_ctx.values.vpbc_ctipasient.trimmed();
    Cursor held;
    if (!m_conn.exec(s("SELECT COUNT(*) FROM coasientos WHERE ctipasient = ? AND cnumasient = ?"), {type, m_entryNumber}, &held)) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No se pudo verificar el número del asiento de la liquidación.\n") + sqlErrorMessage(m_conn));
    }
    if (held.isEmpty() || held.value(0, 0).toInt() == 0) return true;
    const JournalEntryWriter::Drawn drawn = JournalEntryWriter(m_conn).claimNumber(type);
    if (!drawn.ok) return fail(s("No se pudo tomar el número del asiento de la liquidación.\n") + drawn.message);
    m_entryNumber = drawn.number;
    return true;
}

bool LiquidationPosting::surplusToProduct(const PostingDifferences& d) {
    LiquidationValues& v = m_ctx.values;
    const Decimal surplus = m_running.rounded(2);
    int at = -1;
    for (int i = 0; i < m_ctx.curdededucaso01.size(); ++i) {
        const LiquidationProduct& p = m_ctx.curdededucaso01.at(i);
        if (p.ccoddeducc.trimmed() == v.vpbc_cprosalsob.trimmed() && p.cnumdeducc.trimmed() == v.vpbc_cnumsalsob.trimmed()) at = i;
    }
    if (at < 0) return fail(s("No se encontró el producto que recibe el sobrante de la liquidación."));
    const LiquidationProduct row = m_ctx.curdededucaso01.at(at);
    const InstanceKey key{row.cidasociad, row.ccoddeducc, row.cnumdeducc};

    const qint64 consecutive = fnc_getconsec(m_conn, v.vpbc_cmoviliqui.trimmed(), consec::kProductMovement);
    if (consecutive == -1) {
        const QString text = s("Estimado usuario, se generó un consecutivo negativo de cancelación de productos, por lo tanto el"
                               " proceso de liquidación será revertido, por favor contactar a Tarvix Tecnología");
        m_questions.refuse(text, kTitle, Dialogs::Icon::Stop);
        m_problemShown = true;
        return fail(text);
    }
    LiquidationWriters writers(m_conn, m_ctx, m_questions, m_in, m_today, m_guard, m_inputs);
    if (writers.met_actualizadededucaso(key, surplus, Decimal(), m_today, row.cnumepagos) < 1) return fail(writers.problem());

    LineValues l = productLineValues(row);
    l.principal = l.balance = l.principalApplied = surplus;
    l.movementKind = s("CR");
    l.paidOff = s("S");
    l.custodyMark = s("S");
    l.lastPayment = m_today;
    met_actualizacurliquidacion(m_ctx, l);

    if (!journalEntry(d)) return false;

    MovementValues m;
    m.instance = key;
    m.principal = surplus;
    m.consecutive = consecutive;
    m.date = writers.stamped(m_today);
    m.user = m_inputs.user;
    m.principalBalance = surplus;
    if (m_inputs.chkcheque) {
        m.type = v.vpbc_cmoviliqui.trimmed();
        m.reference = m_ctx.properties.prp_numliquidacion;
    } else {
        m.type = m_inputs.cbomoviliqu.trimmed();
        m.reference = m_entryNumber;
        m.entryType = v.vpbc_ctipasient.trimmed();
        if (m.type.isEmpty()) {
            const QString text = s("Estimado usuario, debe seleccionar el tipo de movimiento para el sobrante, por lo tanto el"
                                   " proceso de liquidación será revertido.");
            m_questions.refuse(text, kTitle, Dialogs::Icon::Stop);
            m_problemShown = true;
            return fail(text);
        }
    }
    if (writers.met_actualizadehistosoc(m) < 1) return fail(writers.problem());
    m_ctx.curdededucaso01.edit(at, [&](LiquidationProduct& p) {
        p.nmtoprinci = surplus;
        p.nmtointere = Decimal();
    });
    return true;
}

bool LiquidationPosting::journalEntry(const PostingDifferences& d) {
    const LiquidationValues& v = m_ctx.values;
    const EntryArguments arguments{v.vpbn_genera,          m_inputs.memberName.trimmed(), m_entryNumber,
                                   m_running.rounded(2), member(),                      v.vpbc_ctipasient};
    LoanStepAnswer answer;
    if (d.multiCustodyJournalEntry) {
        MultiCustodyEntry entry(m_conn, m_ctx, m_in, m_today, m_inputs, m_firmRun);
        answer = entry.met_generasient2(arguments);
    } else {
        LiquidationEntry entry(m_conn, m_ctx, m_in, m_today, m_inputs, m_firmRun);
        answer = entry.met_generasiento(arguments);
    }
    if (answer.ok) return true;
    m_problemShown = false;
    return fail(answer.message.isEmpty() ? s("No se pudo generar el asiento de la liquidación.") : answer.message);
}

std::optional<qint64> LiquidationPosting::dayDocumentAhead(const PostingDifferences& d) const {
    // Kinds 3, 4 and 5 end with the journal entry as the pay-out document (a request of
    // kind 5 comes before it), numbered with the entry number already claimed; kind 1
    // may end with a request, the surplus to a product leaves the movements unnumbered,
    // client 0220 may draw the entry's number again and several custody pairs write their
    // own entry.
    const int kind = m_ctx.values.vpbn_genera;
    if (!firm() || d.multiCustodyJournalEntry || m_inputs.chkproducto || m_in.isClient({"0220"}) || kind < 3 || kind > 5 ||
        m_entryNumber.trimmed().isEmpty())
        return std::nullopt;
    return JournalEntryWriter::padNumber(m_entryNumber).toLongLong();
}

void LiquidationPosting::dayMovementsNumber() {
    // Only the movements this run wrote (origin "03", the liquidation's, still without a
    // document): a desk's movement of the member that day keeps its own number. The run's
    // movements written with the entry's number already hold it and are not written again;
    // any other of the day still without a document takes it as before.
    const qint64 document = m_ctx.values.vpbc_numdocume.trimmed().toLongLong();
    const bool otherNumber = m_dayDocument && *m_dayDocument != document;
    QString sql = s("UPDATE dehistosoc SET nnumdocume = ? WHERE cidasociad = ? AND corigmovim = '03' AND ");
    sql += otherNumber ? s("(COALESCE(nnumdocume, 0) = 0 OR nnumdocume = ?)") : s("COALESCE(nnumdocume, 0) = 0");
    sql += s(" AND dfechamovi >= ? AND dfechamovi < ?");
    Params values{document, member()};
    if (otherNumber) values.push_back(*m_dayDocument);
    values.push_back(QDateTime(m_today, QTime(0, 0)));
    values.push_back(QDateTime(m_today.addDays(1), QTime(0, 0)));
    if (!m_conn.execTolerant(sql, values)) errorlog::recordLast(kScreen, m_conn);
}

}  // namespace members::liquidation
