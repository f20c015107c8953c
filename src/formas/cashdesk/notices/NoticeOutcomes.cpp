/*
 * Stores the outcome of a notice as one database row, and logs a failure before trying the insert
 * so that its reason survives even if the row cannot be written.
 */
#include "NoticeOutcomes.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace cashdesk::notices {

void recordOutcome(Connection& c, const SentAfter& after, const Outcome& o) {
    const QString screen = QStringLiteral("cafpcajero.notificaciones");
    if (!o.sent) errorlog::record(screen, QString::fromLatin1("%1 %2").arg(o.kind, o.member), o.reason);
    const QDateTime now = QDateTime::currentDateTime();
    // Recipient and reason are cut to 150 and 250 characters. The time is rebuilt without
    // milliseconds: 10:15:30.450 is stored as 10:15:30.
    if (!c.exec(QStringLiteral("INSERT INTO canotienvi (cnumrecibo, ccodigocaj, ctiponotif, cidasociad, cdestinat, cestado,"
                               " cmensaje, dfechaenvi, ccodigousu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {after.numerorecibo, after.codcaja, o.kind, o.member.trimmed(), o.recipient.trimmed().left(150),
                 o.sent ? QStringLiteral("E") : QStringLiteral("F"), o.reason.left(250),
                 QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())),
                 after.user}))
        errorlog::recordLast(screen, c);
}

}  // namespace cashdesk::notices
