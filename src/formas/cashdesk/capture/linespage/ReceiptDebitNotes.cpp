/*
 * Counts a receipt's debit notes, deletes them and commits only when both numbers agree, so the
 * caller gets either the whole deletion or an untouched table with a message.
 */
#include "ReceiptDebitNotes.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::capture::linespage {

NotesDeleted deleteReceiptDebitNotes(Connection& c, const QString& desk, const QString& receipt) {
    NotesDeleted out;
    const Params key{desk.trimmed(), receipt.trimmed()};
    Transaction t(c);
    auto failed = [&] {
        // Message and log entry come before the rollback, because both rely on the connection's
        // last error, which another statement could replace.
        out.message = sqlErrorMessage(c);
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        t.rollback();
        return out;
    };
    if (!t.ok()) return failed();
    const Value counted = c.scalar(QStringLiteral("SELECT COUNT(*) FROM senotasdeb WHERE ccodigocaj = ? AND cnumrecibo = ?"), key);
    if (!c.lastError().isEmpty()) return failed();
    out.rows = counted.toInt();
    if (!c.exec(QStringLiteral("DELETE FROM senotasdeb WHERE ccodigocaj = ? AND cnumrecibo = ?"), key)) return failed();
    // With 3 notes counted and 2 deleted, the rollback brings the 2 back. A receipt without notes
    // compares 0 with 0 and succeeds.
    if (c.rowsAffected() != out.rows) {
        t.rollback();
        out.message = QStringLiteral("Las notas de débito del recibo %1 cambiaron mientras se borraban; no se borró ninguna.")
                          .arg(receipt.trimmed());
        return out;
    }
    if (!t.commit()) return failed();
    out.ok = true;
    return out;
}

}  // namespace cashdesk::capture::linespage
