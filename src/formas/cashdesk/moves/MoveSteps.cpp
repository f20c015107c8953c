/*
 * Holds the database steps from which the moves are put together: checks, balance changes,
 * document status changes, the move row and its ledger entry. They run on the caller's connection
 * inside the transaction it opened, and none of them commits except `committed`, which comes last.
 * A step that fails writes its reason to `why` and returns false or zero; the caller must then
 * stop without committing, since a step may have changed some rows before it failed. The UPDATEs
 * on balances and documents carry their conditions in the WHERE clause and judge success by the
 * number of rows changed.
 */
#include "MoveSteps.h"

#include "db/Connection.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/cashdesk/apply/ReceiptNumbers.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::moves::steps {

// Used by `startMove` when a new move is refused; confirming and annulling pass the other wording,
// `closedForProcess`.
QString closedForTransactions() {
    return QStringLiteral("La caja está cerrada por lo que no se pueden realizar transacciones");
}
QString closedForProcess() { return QStringLiteral("La caja está cerrada por lo que no se pueden ejecutar este proceso."); }
QString doneMessage() { return QStringLiteral("Proceso realizado satisfactoriamente."); }

// Returns false in every case, so a step can report and leave in one statement. The engine's error
// is read from the connection, so this must be called before another statement runs on it.
bool engineFailed(Connection& c, const QString& method, QString* why) {
    errorlog::recordLast(QStringLiteral("moves.") + method, c);
    *why = QStringLiteral("No se pudo registrar el traslado.\n\n") + sqlErrorMessage(c);
    return false;
}

bool begun(Connection& c, const Transaction& tx, QString* why) {
    return tx.ok() || engineFailed(c, QStringLiteral("begin"), why);
}

// Takes the outcome by value, so an entry number set earlier is kept on success. If the commit
// fails that number is cleared, because the entry it names was not confirmed as stored, and `ok`
// is not set.
MoveOutcome committed(Connection& c, Transaction& tx, qint64 move, MoveOutcome out) {
    if (!tx.commit()) {
        engineFailed(c, QStringLiteral("commit"), &out.message);
        out.entry.clear();
        return out;
    }
    out.ok = true;
    out.move = move;
    out.message = doneMessage();
    out.icon = Dialogs::Icon::Information;
    return out;
}

bool deskOpenToday(Connection& c, const QString& desk, const QString& currency, const QDate& today,
                   const QString& closedMessage, QString* why) {
    Cursor r;
    // MAX returns one row even for a desk that was never closed, with a null date; that is invalid
    // below and counts as open.
    if (!c.exec(QStringLiteral("SELECT MAX(dfeccierre) AS ultimo FROM cahsaldoca WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                {desk, currency}, &r))
        return engineFailed(c, QStringLiteral("deskOpenToday"), why);
    const QDateTime last = r.rowCount() == 1 ? r.value(0, "ultimo").toDateTime() : QDateTime();
    // Only a last closing dated today blocks the desk: with today 14 May, a closing on 14 May
    // refuses and one on 13 May does not. Time of day is ignored.
    if (last.isValid() && last.date() == today) {
        *why = closedMessage;
        return false;
    }
    return true;
}

// Checks and lowers both balances in one UPDATE, so no other process can spend the money in
// between. With 500.00 in cash and 80.00 in documents, taking 100.00 and 90.00 matches no row:
// neither balance changes and the move is refused.
bool takeFromDesk(Connection& c, const QString& desk, const QString& currency, const Decimal& cash,
                  const Decimal& documents, QString* why) {
    if (!c.exec(QStringLiteral("UPDATE casaldocaj SET nsaldoefec = nsaldoefec - ?, nsaldodocu = nsaldodocu - ?"
                               " WHERE ccodigocaj = ? AND ccodmoneda = ? AND nsaldoefec >= ? AND nsaldodocu >= ?"),
                {cash, documents, desk, currency, cash, documents}))
        return engineFailed(c, QStringLiteral("takeFromDesk"), why);
    if (c.rowsAffected() == 1) return true;
    *why = QStringLiteral("El efectivo o los documentos a trasladar exceden el saldo de la caja ") + desk + QStringLiteral(".");
    return false;
}

// The balance row must exist already; none is created for a desk that lacks the currency, and the
// caller gets a refusal.
bool addToDesk(Connection& c, const QString& desk, const QString& currency, const Decimal& cash,
               const Decimal& documents, QString* why) {
    if (!c.exec(QStringLiteral("UPDATE casaldocaj SET nsaldoefec = nsaldoefec + ?, nsaldodocu = nsaldodocu + ?"
                               " WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                {cash, documents, desk, currency}))
        return engineFailed(c, QStringLiteral("addToDesk"), why);
    if (c.rowsAffected() == 1) return true;
    *why = QStringLiteral("La caja ") + desk + QStringLiteral(" no tiene saldo en la moneda ") + currency + QStringLiteral(".");
    return false;
}

// Each document is found by its full key and must still have the status it had when the screen
// read it. If the third of three was taken elsewhere, the first two are already changed, so the
// caller must give up the transaction. An empty list succeeds.
bool claimDocuments(Connection& c, const std::vector<HeldDocument>& documents, const QString& status, QString* why) {
    for (const HeldDocument& d : documents) {
        if (!c.exec(QStringLiteral("UPDATE capagotran SET cstatusdoc = ? WHERE ccodigocaj = ? AND cnumrecibo = ?"
                                   " AND ccodformpa = ? AND ccodibanca = ? AND cdocumento = ? AND cstatusdoc = ?"),
                    {status, d.desk, d.receipt, d.form, d.bank, d.document, d.expectedStatus()}))
            return engineFailed(c, QStringLiteral("claimDocuments"), why);
        if (c.rowsAffected() != 1) {
            *why = QStringLiteral("El documento ") + d.document + QStringLiteral(" del recibo ") + d.receipt
                   + QStringLiteral(" ya no está en la caja: otro proceso lo trasladó.");
            return false;
        }
    }
    return true;
}

// Changes the status of all documents of a move and checks the result against its number of lines.
// With three lines and only two documents still in `from`, two rows change and the answer is
// false, so the caller must not commit. A move of cash alone has no lines and succeeds with 0
// equal to 0.
bool moveDocumentsOf(Connection& c, qint64 move, const QString& from, const QString& to, QString* why) {
    const Value lines = c.scalar(QStringLiteral("SELECT COUNT(*) FROM catrasdocu WHERE nidtrasla = ?"), {move});
    if (lines.isNull()) return engineFailed(c, QStringLiteral("moveDocumentsOf"), why);
    if (!c.exec(QStringLiteral("UPDATE capagotran SET cstatusdoc = ? WHERE cstatusdoc = ? AND EXISTS (SELECT 1 FROM"
                               " catrasdocu l WHERE l.nidtrasla = ? AND l.ccodigocaj = capagotran.ccodigocaj"
                               " AND l.cnumrecibo = capagotran.cnumrecibo AND l.ccodformpa = capagotran.ccodformpa"
                               " AND l.ccodibanca = capagotran.ccodibanca AND l.cdocumento = capagotran.cdocumento)"),
                {to, from, move}))
        return engineFailed(c, QStringLiteral("moveDocumentsOf"), why);
    if (c.rowsAffected() == lines.toInt()) return true;
    *why = QStringLiteral("Los documentos del traslado ") + QString::number(move)
           + QStringLiteral(" cambiaron en otro proceso; el traslado no se modificó.");
    return false;
}

// Recognises a repeated attempt by its key and names the move already written. Without a key there
// is nothing to compare, so the check passes.
bool notWrittenYet(Connection& c, const QString& key, QString* why) {
    if (key.isEmpty()) return true;
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT nidtrasla FROM catraslado WHERE cmovekey = ?"), {key}, &r))
        return engineFailed(c, QStringLiteral("notWrittenYet"), why);
    if (r.rowCount() == 0) return true;
    *why = QStringLiteral("Este traslado ya fue registrado con el número %1.").arg(r.value(0, "nidtrasla").toInt());
    return false;
}

// The order matters: the queries need an open transaction, and a repeated move is reported as
// already written even if the desk has been closed since.
bool startMove(Connection& c, const Transaction& tx, const MoveDesk& desk, const MoveRequest& request, QString* why) {
    return begun(c, tx, why) && notWrittenYet(c, request.key, why)
           && deskOpenToday(c, desk.codcaja, desk.currency, desk.today, closedForTransactions(), why);
}

// Returns the new move's number, or 0 on failure. The header goes in first because its generated
// number is needed in the document lines.
qint64 insertMove(Connection& c, const MoveHeader& h, const std::vector<HeldDocument>& documents, QString* why) {
    Cursor id;
    if (!c.exec(QStringLiteral("INSERT INTO catraslado (ctipotras, ccodigocaj, ccajadesti, ccodmoneda, nmontoefec, nmontodocu,"
                               " cstatustra, cdescripci, ccodusuari, dfechacrea, cmovekey) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                               " RETURNING nidtrasla"),
                {h.kind, h.desk, h.destination, h.currency, h.cash, h.documents, h.status, h.remark.left(250), h.user, h.when,
                 h.key},
                &id)
        || id.rowCount() != 1) {
        engineFailed(c, QStringLiteral("insertMove"), why);
        return 0;
    }
    const qint64 move = id.value(0, "nidtrasla").toInt();
    std::vector<Params> rows;
    // The lines repeat the document's full key, which `moveDocumentsOf` later uses to find the
    // same documents again.
    for (const HeldDocument& d : documents) rows.push_back({move, d.desk, d.receipt, d.form, d.bank, d.document, d.amount});
    QString error;
    // Moves of cash alone skip the insert and have no lines.
    if (!rows.empty()
        && !c.insertRows(QStringLiteral("catrasdocu"),
                         {QStringLiteral("nidtrasla"), QStringLiteral("ccodigocaj"), QStringLiteral("cnumrecibo"),
                          QStringLiteral("ccodformpa"), QStringLiteral("ccodibanca"), QStringLiteral("cdocumento"),
                          QStringLiteral("nmontoreci")},
                         rows, &error)) {
        errorlog::recordLast(QStringLiteral("moves.insertMove"), c);
        *why = QStringLiteral("No se pudo registrar el traslado.\n\n") + sqlErrorMessage(error);
        return 0;
    }
    return move;
}

bool postEntry(Connection& c, const Posting& p, qint64 move, QString* entry, QString* why) {
    // All checks that can refuse the posting come before an entry number is claimed: the entry
    // type, both accounts and then the rate.
    if (p.type.isEmpty()) {
        *why = QStringLiteral("La caja no tiene definido el tipo de asiento contable.");
        return false;
    }
    apply::AccountBook accounts;
    QString error;
    if (!accounts.load(c, {p.debit, p.credit}, &error)) {
        *why = QStringLiteral("No se pudo leer el catálogo de cuentas.\n\n") + sqlErrorMessage(error);
        return false;
    }
    for (const QString& account : {p.debit, p.credit})
        if (!accounts.valida_cuenta(account, QStringLiteral("La cuenta contable ") + account
                                                 + QStringLiteral(" no existe en el catálogo de cuentas."),
                                    why))
            return false;
    apply::RateBook rates(c, p.installation, p.when.date());
    const std::optional<Decimal> rate = rates.rateOrMessage(p.currency, p.debit, accounts, why);
    if (!rate) return false;
    // The rate is rounded before multiplying, so the amount agrees with the rate stored on the
    // lines: 175.00 at 36.5249 uses 36.52 and gives 6391.00.
    const Decimal local = (p.amount * rate->rounded(2)).rounded(2);
    const QString reference = QString::number(move);
    NewEntry e;
    e.ctipasient = p.type;
    e.description = p.description;
    e.dfechaasie = p.when;
    e.dfechacrea = p.when;
    e.cusuariosi = p.user;
    // Both lines carry the same local amount, worked out once, so the entry balances whatever the
    // rounding did. The move's number is their reference, which links the ledger back to the move.
    e.lines = {{p.debit, QStringLiteral("DB"), local, reference, p.description, rate->rounded(2)},
               {p.credit, QStringLiteral("CR"), local, reference, p.description, rate->rounded(2)}};
    JournalEntryWriter writer(c);
    const JournalEntryWriter::Drawn number = writer.claimNumber(p.type);
    if (!number.ok) {
        *why = number.message;
        return false;
    }
    const JournalEntryWriter::Result written = writer.writeUnder(e, number.number);
    if (!written.ok) {
        *why = written.message;
        return false;
    }
    // Stores the entry's type and number on the move, the link in the other direction. `entry` is
    // filled only after this succeeds.
    if (!c.exec(QStringLiteral("UPDATE catraslado SET ctipasient = ?, cnumasient = ? WHERE nidtrasla = ?"),
                {p.type, number.number, move}))
        return engineFailed(c, QStringLiteral("postEntry"), why);
    *entry = p.type + QStringLiteral("-") + number.number;
    return true;
}

}  // namespace cashdesk::moves::steps
