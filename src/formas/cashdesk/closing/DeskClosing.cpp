/*
 * Turns the open balance rows of a desk into closing rows within one transaction. close() first
 * runs the checks that need no claim, then claims the desk's row, reads the day again, writes the
 * currencies still open, stamps the desk's date and commits. Once the row is claimed, an exit
 * without a commit goes through the stop lambda, which rolls back. figures() uses the same reader
 * and the same overlay of the cash count without writing, so the preview and the closing agree as
 * long as no balance moves in between.
 */
#include "DeskClosing.h"

#include "db/Connection.h"
#include "db/RowClaim.h"
#include "formas/cashdesk/drafts/DraftList.h"
#include "services/Audit.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::closing {

namespace {

const QString kScreen = QStringLiteral("cafpcierre");

QString amount(const Decimal& d) { return d.toGroupedString(2); }

// The audit line of one currency closed.
QString auditText(const QString& desk, const DeskDay& d) {
    QString t = QStringLiteral("Cierre de caja %1, moneda %2: inicial %3, efectivo %4, documentos %5")
                    .arg(desk, d.period.currency, amount(d.period.opening), amount(d.period.cash),
                         amount(d.period.documents));
    if (d.period.counted)
        t += QStringLiteral(", arqueo %1, diferencia %2").arg(amount(*d.period.counted), amount(d.period.difference));
    return t;
}

}  // namespace

DeskClosing::DeskClosing(Connection& c, ClosingRequest request) : m_conn(c), m_req(std::move(request)) {
    // Trimmed once here, so the claim, the statements and the messages below use the same code.
    m_req.codcaja = m_req.codcaja.trimmed();
}

QString DeskClosing::receiptInCaptureMessage() {
    return QStringLiteral("Hay un recibo en captura: aplíquelo o bórrelo antes de cerrar la caja.");
}
QString DeskClosing::notCountedMessage() { return daypages::DayActions::notCountedMessage(); }
QString DeskClosing::pendingDraftsMessage(const QString& currency, int drafts) {
    return QStringLiteral("No se puede cerrar la caja: quedan %1 giros en tránsito pendientes en %2."
                          " Aplíquelos o anúlelos antes del cierre.")
        .arg(drafts)
        .arg(currency);
}
QString DeskClosing::heldMessage() {
    return QStringLiteral("Otra estación está cerrando esta caja o escribiendo en la base de datos en este momento."
                          " Intente de nuevo en unos segundos.");
}
QString DeskClosing::closedAlreadyMessage() { return QStringLiteral("La caja ya fue cerrada hoy."); }
QString DeskClosing::nothingOpenMessage() { return QStringLiteral("La caja no tiene saldos abiertos que cerrar."); }

// A closed period keeps the count read from its history row. A currency missing from the request
// is left without a count, which differs from a count of zero. The difference is counted minus
// balance: 980.00 counted against 1000.00 of cash gives -20.00, a shortage, while a surplus comes
// out positive.
void DeskClosing::applyCount(DeskDay* day) const {
    if (day->period.closed) return;
    const auto it = m_req.counted.find(day->period.currency);
    if (it == m_req.counted.end()) return;
    day->period.counted = it->second;
    day->period.difference = it->second - day->period.cash;
}

bool DeskClosing::figures(std::vector<DeskDay>* out, QString* error) {
    if (!DeskDayReader(m_conn, m_req.codcaja, m_req.today).day(out)) {
        errorlog::recordLast(kScreen, m_conn);
        if (error) *error = sqlErrorMessage(m_conn);
        return false;
    }
    for (DeskDay& d : *out) applyCount(&d);
    return true;
}

// Runs before a transaction is opened, so a refusal has nothing to roll back. The checks that use
// just the request come before those that query. An empty result lets the closing go on.
std::optional<QString> DeskClosing::refusalBeforeClaim() {
    // Either sign is enough: a total other than zero counts without lines, and captured lines
    // count even when they add up to zero.
    if (m_req.shown.vpbc_monto_total != Decimal() || m_req.linesInCapture > 0) return receiptInCaptureMessage();
    if (m_req.countRequired && m_req.counted.empty()) return notCountedMessage();
    // The desk's list of pending drafts, at a desk that applies them.
    const Value handles = m_conn.scalar(QStringLiteral("SELECT cmanegiros FROM cadefcajas WHERE ccodigocaj = ?"),
                                        {m_req.codcaja});
    if (handles.toString().trimmed() != u"S") return std::nullopt;
    std::vector<std::pair<QString, QString>> currencies;
    if (!DeskDayReader(m_conn, m_req.codcaja, m_req.today).currencies(&currencies)) return std::nullopt;
    for (const auto& [code, description] : currencies) {
        drafts::DraftRows rows;
        drafts::DraftList list(m_conn, {m_req.codcaja, code, m_req.user, m_req.today, m_req.installation});
        // The first currency with pending drafts decides the message, and the later ones are not
        // looked at.
        if (list.format_gridtodosgiros(&rows) && !rows.empty())
            return pendingDraftsMessage(description.isEmpty() ? code : description, int(rows.size()));
    }
    return std::nullopt;
}

// The && order matters: the balance row is deleted only after its figures are in the history. A
// false result undoes nothing here and relies on the caller's rollback. Without a count, the flag
// "N" is what tells the default amounts stored apart from a real count of zero.
bool DeskClosing::writeClosing(const DeskDay& d, const QDateTime& when) {
    const DeskPeriod& p = d.period;
    const bool counted = p.counted.has_value();
    return m_conn.exec(QStringLiteral("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre, nsaldoefec, nsaldodocu,"
                                      " nsaldoinic, dfechainic, ccodigousu, carqueada, nmontoarq, ndiferenc)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {m_req.codcaja, p.currency, when, p.cash, p.documents, p.opening, p.start, m_req.user.trimmed(),
                        counted ? QStringLiteral("S") : QStringLiteral("N"), counted ? *p.counted : Decimal(),
                        counted ? p.difference : Decimal()}) &&
           m_conn.exec(QStringLiteral("DELETE FROM casaldocaj WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                       {m_req.codcaja, p.currency});
}

ClosingResult DeskClosing::close() {
    ClosingResult r;
    r.outcome = ClosingOutcome::Refused;
    if (const auto refusal = refusalBeforeClaim()) {
        r.message = *refusal;
        return r;
    }
    // The desk's row is claimed for the whole closing: a second workstation closing the
    // same desk meanwhile is told at once, one closing after it finds today's date.
    Cursor desk;
    const rowclaim::Result claim =
        rowclaim::beginClaimed(m_conn, QStringLiteral("cadefcajas"), QStringLiteral("ccodigocaj"), m_req.codcaja,
                               {QStringLiteral("dfeccierre")}, &desk);
    // The outcomes other than Claimed return directly. r already stands at Refused, so Failed is
    // the one that has to change it.
    switch (claim.outcome) {
    case rowclaim::Outcome::Held: r.message = heldMessage(); return r;
    case rowclaim::Outcome::Missing:
        r.message = QStringLiteral("La caja %1 no existe.").arg(m_req.codcaja);
        return r;
    case rowclaim::Outcome::Failed:
        errorlog::record(kScreen, QString(), claim.error);
        r.outcome = ClosingOutcome::Failed;
        r.message = QStringLiteral("No se pudo cerrar la caja.\n") + sqlErrorMessage(claim.error);
        return r;
    case rowclaim::Outcome::Claimed: break;
    }
    // The list is emptied because the rollback also undoes the currencies already written: when
    // the third of three fails, the first two are in r.closed but their rows are gone again.
    const auto stop = [&](ClosingOutcome outcome, const QString& message) {
        m_conn.rollback();
        r.outcome = outcome;
        r.message = message;
        r.closed.clear();
        return r;
    };
    // The message is built as an argument, so the engine's error is taken from the connection
    // before stop() rolls back.
    const auto failed = [&] {
        errorlog::recordLast(kScreen, m_conn);
        return stop(ClosingOutcome::Failed, QStringLiteral("No se pudo cerrar la caja; no se guardó nada.\n") +
                                                sqlErrorMessage(m_conn));
    };
    // The date comes from the claimed row rather than an earlier read, so a closing that has just
    // committed is seen. A desk without a date passes; a last closing of yesterday goes on, one of
    // today or later is refused.
    const QDateTime last = desk.value(0, "dfeccierre").toDateTime();
    if (last.isValid() && last.date() >= m_req.today) return stop(ClosingOutcome::Refused, closedAlreadyMessage());

    std::vector<DeskDay> days;
    // Read again under the claim, so what is written are the balances of this moment and not those
    // the window showed.
    if (!DeskDayReader(m_conn, m_req.codcaja, m_req.today).day(&days)) return failed();
    // One moment serves all the currencies. Its date must be the working date, because
    // DeskDayReader::period() looks for today's closing within that day.
    const QDateTime when(m_req.today, QTime::currentTime());
    for (DeskDay& d : days) {
        // day() also returns currencies already closed today; writing them would add a second
        // history row.
        if (d.period.closed) continue;
        applyCount(&d);
        if (!writeClosing(d, when)) return failed();
        // The audit line goes with the closing; as everywhere, its own failure stops nothing.
        pro_bitacora(m_conn, QString(), auditText(m_req.codcaja, d), audit::kClosingRun, kScreen);
        r.closed.push_back(d);
    }
    // With nothing written, the desk's date must stay as it was, or the desk would count as
    // closed.
    if (r.closed.empty()) return stop(ClosingOutcome::Refused, nothingOpenMessage());
    // This date is what the check after the claim compares. It shares the transaction with the
    // history rows, so both stand or fall together.
    if (!m_conn.exec(QStringLiteral("UPDATE cadefcajas SET dfeccierre = ? WHERE ccodigocaj = ?"), {m_req.today, m_req.codcaja}))
        return failed();
    if (!m_conn.commit()) return failed();
    r.outcome = ClosingOutcome::Closed;
    r.message = QStringLiteral("Proceso realizado satisfactoriamente.");
    return r;
}

}  // namespace cashdesk::closing
