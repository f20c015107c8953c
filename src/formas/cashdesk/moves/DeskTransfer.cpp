/*
 * Sends money from one desk to a dry desk, and later confirms or annuls that move, each as one
 * database transaction built from the shared functions in `steps`. Sending lowers the sender's
 * balances and writes a pending row; confirming or annulling first claims that row with a
 * conditional UPDATE and then works from the amounts the UPDATE returns. A step that fails fills
 * `out.message` and returns before `steps::committed`, so the work done so far is not committed.
 * The desk in `m_desk` plays the sender in `send` and `annul` and the receiver in `confirm`.
 */
#include "DeskTransfer.h"

#include "MoveSteps.h"
#include "TransitMove.h"

#include "db/Connection.h"

namespace cashdesk::moves {

namespace {

// The claimed move's row.
struct Claimed {
    QString origin, destination, currency;
    Decimal cash, documents;
};

// Reads row 0, so it may be called only once the claim is known to have returned exactly one row.
// Codes are trimmed because they are compared with trimmed desk codes and bound into later
// statements.
Claimed claimedOf(const Cursor& r) {
    return {r.value(0, "ccodigocaj").toString().trimmed(), r.value(0, "ccajadesti").toString().trimmed(),
            r.value(0, "ccodmoneda").toString().trimmed(), r.value(0, "nmontoefec").toDecimal(),
            r.value(0, "nmontodocu").toDecimal()};
}

// Appended to both claiming UPDATEs, so the amounts come from the very row that was changed and
// not from a second read. The column names must stay in step with those `claimedOf` reads.
const char* kClaimAnswer = " RETURNING ccodigocaj, ccajadesti, ccodmoneda, nmontoefec, nmontodocu";

}  // namespace

QString DeskTransfer::notADryDesk() {
    return QStringLiteral("La caja destino debe ser otra caja seca que maneje la moneda del traslado.");
}
QString DeskTransfer::receivedDocument() {
    return QStringLiteral("Un documento recibido de otra caja solo puede trasladarse a efectivo en tránsito.");
}

// Called after a claim changed no row, inside the same transaction, to tell the user why.
// `deskColumn` goes into the SQL text, since a column name cannot be bound, so callers pass a
// fixed name: `ccajadesti` when confirming, `ccodigocaj` when annulling. A move that belongs to
// another desk does not match the filter and gets the last message, the same as a number that does
// not exist.
QString DeskTransfer::lostClaim(qint64 move, const QString& deskColumn) {
    Cursor r;
    m_c.exec(QStringLiteral("SELECT cstatustra FROM catraslado WHERE nidtrasla = ? AND ctipotras = 'S' AND %1 = ?")
                 .arg(deskColumn),
             {move, m_desk.codcaja}, &r);
    const QString status = r.value(0, "cstatustra").toString().trimmed();
    const QString number = QString::number(move);
    if (status == u"C") return QStringLiteral("El traslado %1 ya fue confirmado en la caja destino.").arg(number);
    if (status == u"A") return QStringLiteral("El traslado %1 fue anulado por la caja que lo envió.").arg(number);
    return QStringLiteral("El traslado %1 no existe o no corresponde a esta caja.").arg(number);
}

// The request is checked before the transaction opens, so a plain input error costs no database
// work. The first problem found is the one reported: a received document is mentioned only if
// `requestProblem` had nothing to say.
MoveOutcome DeskTransfer::send(const QString& destination, const MoveRequest& request) {
    MoveOutcome out;
    out.message = requestProblem(request);
    for (const HeldDocument& d : request.documents)
        if (d.receivedWith && out.message.isEmpty()) out.message = receivedDocument();
    if (!out.message.isEmpty()) return out;
    const QString to = destination.trimmed();
    Transaction tx(m_c);
    if (!steps::startMove(m_c, tx, m_desk, request, &out.message)) return out;
    // COUNT gives 1 when the destination is a dry desk that keeps this currency and 0 when it is
    // not. A COUNT yields a number even with no match, so a null here means the statement itself
    // failed and is reported as an engine error.
    const Value dry = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM cadefcajas d JOIN camonecaja m"
                                                " ON m.ccodigocaj = d.ccodigocaj AND m.ccodmoneda = ?"
                                                " WHERE d.ccodigocaj = ? AND d.ccajaseca = 'S'"),
                                 {m_desk.currency, to});
    if (dry.isNull()) {
        steps::engineFailed(m_c, QStringLiteral("DeskTransfer.send"), &out.message);
        return out;
    }
    // The query does not exclude the sending desk, so a dry desk naming itself as destination
    // counts 1 and has to be caught by the second test.
    if (dry.toInt() != 1 || to == m_desk.codcaja) {
        out.message = notADryDesk();
        return out;
    }
    const Decimal documents = request.documentsTotal();
    // Documents are claimed first, then the balances are lowered; if either is refused, neither
    // may stay. A document taken by another process or a balance that is too small therefore ends
    // the send before any move row is written.
    if (!steps::claimDocuments(m_c, request.documents, QStringLiteral("E"), &out.message)
        || !steps::takeFromDesk(m_c, m_desk.codcaja, m_desk.currency, request.cash, documents, &out.message))
        return out;
    // The header carries the same cash and documents total that was just taken from the desk.
    // Confirm and annul add back exactly these stored figures, so the two must not drift apart.
    const steps::MoveHeader header{.kind = QStringLiteral("S"),
                                   .desk = m_desk.codcaja,
                                   .destination = to,
                                   .currency = m_desk.currency,
                                   .status = QStringLiteral("P"),
                                   .remark = request.remark,
                                   .user = m_desk.user,
                                   .key = request.key,
                                   .cash = request.cash,
                                   .documents = documents,
                                   .when = QDateTime(m_desk.today, m_desk.timeOfDay())};
    // Zero is the failure value of `insertMove`, with the reason already in `out.message`.
    const qint64 move = steps::insertMove(m_c, header, request.documents, &out.message);
    if (!move) return out;
    return steps::committed(m_c, tx, move, out);
}

MoveOutcome DeskTransfer::confirm(qint64 move) {
    MoveOutcome out;
    // Taken once, so the confirmation stamp on the move and the dates of the ledger entry are
    // identical.
    const QDateTime when(m_desk.today, m_desk.timeOfDay());
    Transaction tx(m_c);
    if (!steps::begun(m_c, tx, &out.message)) return out;
    Cursor r;
    // The status test sits in the WHERE clause, so checking and changing are one act: a second
    // confirmation finds the status no longer "P", changes nothing and goes to `lostClaim`.
    if (!m_c.exec(QStringLiteral("UPDATE catraslado SET cstatustra = 'C', ccodusucon = ?, dfechacon = ?"
                                 " WHERE nidtrasla = ? AND ctipotras = 'S' AND cstatustra = 'P' AND ccajadesti = ?")
                      + QString::fromLatin1(kClaimAnswer),
                  {m_desk.user, when, move, m_desk.codcaja}, &r)) {
        steps::engineFailed(m_c, QStringLiteral("DeskTransfer.confirm"), &out.message);
        return out;
    }
    if (r.rowCount() != 1) {
        out.message = lostClaim(move, QStringLiteral("ccajadesti"));
        return out;
    }
    const Claimed m = claimedOf(r);
    // The open-desk check comes after the claim because the currency is known only from the
    // claimed row; `m_desk.currency` plays no part here. If the desk is closed, the claim is left
    // uncommitted.
    if (!steps::deskOpenToday(m_c, m_desk.codcaja, m.currency, m_desk.today, steps::closedForProcess(), &out.message)
        || !steps::addToDesk(m_c, m_desk.codcaja, m.currency, m.cash, m.documents, &out.message))
        return out;
    Cursor accounts;
    if (!m_c.exec(QStringLiteral("SELECT m.ccodigocaj, m.ccuentacon, d.ctipasient FROM camonecaja m JOIN cadefcajas d"
                                 " ON d.ccodigocaj = m.ccodigocaj WHERE m.ccodmoneda = ? AND m.ccodigocaj IN (?, ?)"),
                  {m.currency, m.origin, m_desk.codcaja}, &accounts)) {
        steps::engineFailed(m_c, QStringLiteral("DeskTransfer.accounts"), &out.message);
        return out;
    }
    // Each index is -1 when the desk has no row for the currency. That becomes an empty account
    // below and is refused with the code of the desk concerned, this desk first if both are
    // lacking.
    const int mine = accounts.locate(QStringLiteral("ccodigocaj"), m_desk.codcaja) ? accounts.currentRow() : -1;
    const int theirs = accounts.locate(QStringLiteral("ccodigocaj"), m.origin) ? accounts.currentRow() : -1;
    const QString debit = mine < 0 ? QString() : accounts.value(mine, "ccuentacon").toString().trimmed();
    const QString credit = theirs < 0 ? QString() : accounts.value(theirs, "ccuentacon").toString().trimmed();
    if (debit.isEmpty() || credit.isEmpty()) {
        out.message = QStringLiteral("No está definida la cuenta contable de la caja %1 para la moneda %2.")
                          .arg(debit.isEmpty() ? m_desk.codcaja : m.origin, m.currency);
        return out;
    }
    // Desks that share an account: the ledger does not change.
    if (debit != credit) {
        // Reached only with a non-empty debit account, so `mine` is a valid row here. Cash and
        // documents are posted as one amount: 100.00 in cash and 75.00 in documents make an entry
        // of 175.00.
        const steps::Posting posting{
            .type = accounts.value(mine, "ctipasient").toString().trimmed(),
            .debit = debit,
            .credit = credit,
            .currency = m.currency,
            .description = QStringLiteral("Traslado N° %1 de la caja %2 a la caja %3").arg(move).arg(m.origin, m_desk.codcaja),
            .user = m_desk.user,
            .amount = m.cash + m.documents,
            .when = when,
            .installation = m_desk.installation};
        if (!steps::postEntry(m_c, posting, move, &out.entry, &out.message)) return out;
    }
    return steps::committed(m_c, tx, move, out);
}

MoveOutcome DeskTransfer::annul(qint64 move) {
    MoveOutcome out;
    Transaction tx(m_c);
    if (!steps::begun(m_c, tx, &out.message)) return out;
    Cursor r;
    // The same claim as in `confirm`, but matched on the sending desk. Both need status "P", so
    // whichever changes the row first shuts the other out.
    if (!m_c.exec(QStringLiteral("UPDATE catraslado SET cstatustra = 'A', ccodusuanu = ?, dfechaanu = ?"
                                 " WHERE nidtrasla = ? AND ctipotras = 'S' AND cstatustra = 'P' AND ccodigocaj = ?")
                      + QString::fromLatin1(kClaimAnswer),
                  {m_desk.user, QDateTime(m_desk.today, m_desk.timeOfDay()), move, m_desk.codcaja}, &r)) {
        steps::engineFailed(m_c, QStringLiteral("DeskTransfer.annul"), &out.message);
        return out;
    }
    if (r.rowCount() != 1) {
        out.message = lostClaim(move, QStringLiteral("ccodigocaj"));
        return out;
    }
    const Claimed m = claimedOf(r);
    // The "P" restored here is the documents' own status, at the desk, and not the move's "P" for
    // pending, which has just become "A". The documents must all come back from "E" before the
    // balances are raised, or the desk's total would count documents it does not hold. No ledger
    // entry is reversed, since one is posted only on confirmation.
    if (!steps::deskOpenToday(m_c, m_desk.codcaja, m.currency, m_desk.today, steps::closedForProcess(), &out.message)
        || !steps::moveDocumentsOf(m_c, move, QStringLiteral("E"), QStringLiteral("P"), &out.message)
        || !steps::addToDesk(m_c, m_desk.codcaja, m.currency, m.cash, m.documents, &out.message))
        return out;
    return steps::committed(m_c, tx, move, out);
}

}  // namespace cashdesk::moves
