/*
 * Takes back a prepared discount payment in one transaction on the caller's connection. The
 * payment is looked up in the window's cursors first, then the receipts are searched for the apply
 * key; the reversal and the liquidation deletes run when no receipt carries it. The work sets are
 * closed after the commit or once such a receipt is found, so after a failure the payment can
 * still be found for another try.
 */
#include "DiscountUndo.h"

#include "formas/accounting/entries/EntryAnnulment.h"
#include "formas/cashdesk/capture/linespage/ProvisionalDiscountReversal.h"

#include "db/Connection.h"
#include "db/DataSession.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/Installation.h"
#include "services/SqlErrors.h"

namespace cashdesk::discounts {

namespace linespage = capture::linespage;

DiscountUndo undoPreparedPayment(Connection& c, DataSession& cursors, const Installation& in, EntryAnnulment& annulment,
                                 const QString& applyKey) {
    DiscountUndo out;
    const auto payment = linespage::provisionalPayment(cursors);
    if (!payment) return out;
    out.prepared = true;
    const auto failed = [&](const QString& message) {
        out.ok = false;
        out.message = message;
        return out;
    };
    // Reads the connection's last error twice, for the log and for the message, so call it before
    // another statement runs.
    const auto statementFailed = [&] {
        errorlog::recordLast(QStringLiteral("cafpcajero.met_borrarpagofactura"), c);
        return failed(sqlErrorMessage(c));
    };
    Transaction t(c);
    if (!t.ok()) return statementFailed();
    if (!applyKey.isEmpty()) {
        Cursor held;
        if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM caenctrans WHERE capplykey = ?"), {applyKey}, &held))
            return statementFailed();
        // The transaction has only read so far, so the rollback loses no work. ok stays true,
        // which keeps the closing hook silent.
        if (held.value(0, 0).toInt() > 0) {
            t.rollback();
            linespage::closeWorkSets(cursors);
            out.applied = true;
            return out;
        }
    }
    linespage::ReversalSteps steps;
    steps.entryType = in.isClient({"0362"}) ? QStringLiteral("FAC") : QStringLiteral("FAT");
    steps.dropRetentionLog = false;
    QString message;
    if (!linespage::reverseInside(c, annulment, *payment, steps, &message)) {
        t.rollback();
        return failed(message);
    }
    const QString number = payment->cnumliqret;
    if (!number.isEmpty()) {
        if (!c.exec(QStringLiteral("DELETE FROM sedetliqre WHERE cnumliqret = ?"), {number})) return statementFailed();
        if (!c.exec(QStringLiteral("DELETE FROM seliquiret WHERE cnumliqret = ?"), {number})) return statementFailed();
        bool numeric = false;
        const qint64 drawn = number.toLongLong(&numeric);
        // rowsAffected still refers to the seliquiret delete, so no statement may come between.
        // With liquidation 120 and the counter at 120, the counter goes to 119; with the counter
        // at 121 the UPDATE matches no row, which is not a failure. The counter is left alone when
        // the delete removed nothing or the number is not an integer.
        if (c.rowsAffected() == 1 && numeric
            && !c.exec(QStringLiteral("UPDATE separametr SET nconliqret = nconliqret - 1 WHERE nconliqret = ?"), {drawn}))
            return statementFailed();
    }
    if (!t.commit()) return statementFailed();
    linespage::closeWorkSets(cursors);
    return out;
}

QString undoFailedMessage() {
    return QStringLiteral("No se pudo reversar el pago de facturas por descuento que quedó sin aplicar: el asiento, la orden"
                          " de pago, los saldos de las facturas y la liquidación de retención quedan como estaban.");
}

void met_borrarpagofactura(Connection& c, DataSession& cursors, const Installation& in, EntryAnnulment& annulment,
                           const QString& applyKey) {
    const DiscountUndo undo = undoPreparedPayment(c, cursors, in, annulment, applyKey);
    if (!undo.ok)
        Dialogs::current().message(undoFailedMessage() + u'\n' + undo.message, QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Exclamation);
}

}  // namespace cashdesk::discounts
