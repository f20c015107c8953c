/*
 * Picks the credit lines out of a receipt and calls a server procedure for each, one after
 * another. Every call made is recorded before its message is shown, and the first failure ends the
 * loop.
 */
#include "CancellationNotices.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"

namespace cashdesk::notices {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

}  // namespace

QString cancellationFailedMessage() {
    return s("Se produjo una inconsistencia al enviar el correo de notificación de cancelación de crédito.");
}
QString cancellationSentMessage() {
    return s("Se ha enviado la notificación de correo sobre el avance de cancelación del préstamo al asociado");
}

// The line's type must equal the accented label exactly once trimmed. Values are trimmed before
// being cut to 15 and 20 characters, so leading blanks do not use up the length.
std::vector<OperationToNotify> operationsToNotify(bool enabled, const QString& member,
                                                  const std::vector<window::TransactionLine>& lines) {
    std::vector<OperationToNotify> rows;
    if (!enabled || member.trimmed().isEmpty()) return rows;
    for (const window::TransactionLine& l : lines)
        if (l.ctipotrans.trimmed() == u"Créditos") rows.push_back({l.cdocumento.trimmed().left(15), member.trimmed().left(20)});
    return rows;
}

bool met_enviar_notificacion(Connection& c, const Installation& in, const std::vector<OperationToNotify>& rows,
                             const SentAfter& after) {
    // An installation without the procedure counts as success, with nothing sent, recorded or
    // shown.
    if (!in.hasProcedure(s(kCancellationProcedure))) return true;
    for (const OperationToNotify& row : rows) {
        QString why;
        Outcome o{s(kCancellation), row.cidasociad, row.cnumoperac};
        o.sent = ServerCatalog::instance().call(c, s(kCancellationProcedure), {row.cidasociad, row.cnumoperac}, nullptr, &why);
        // Falls back to the connection's last error when the call gave no reason. If the second of
        // three rows fails, the first stays sent and the third is neither tried nor recorded.
        if (!o.sent) o.reason = why.isEmpty() ? c.lastError() : why;
        recordOutcome(c, after, o);
        if (!o.sent) {
            Dialogs::current().message(cancellationFailedMessage(), s("Mensaje del Sistema"), Dialogs::Icon::Stop);
            return false;
        }
        Dialogs::current().message(cancellationSentMessage(), s("Mensaje"), Dialogs::Icon::Information);
    }
    return true;
}

}  // namespace cashdesk::notices
