/*
 * Answers whether draft notices are in use, falling back to "N" whenever the setting is absent,
 * unreadable or anything but "S".
 */
#include "NoticeSwitch.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::notices {

QString met_cusanotica(Connection& c, const Installation& in) {
    const QString no = QStringLiteral("N");
    // The column is checked first, so an installation without it makes no server call and shows no
    // error.
    if (!in.hasColumn(QStringLiteral("caparametr"), QStringLiteral("cusanotica"))) return no;
    Cursor curParaNot;
    QString why;
    if (!ServerCatalog::instance().call(c, QString::fromLatin1(kNoticeParameters), {QStringLiteral("CAFPCAJERO")},
                                        &curParaNot, &why)) {
        errorlog::record(QStringLiteral("cafpcajero.met_cusanotica"), QString::fromLatin1(kNoticeParameters),
                         why.isEmpty() ? c.lastError() : why);
        Dialogs::current().message(why.isEmpty() ? sqlErrorMessage(c) : why, QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Exclamation);
        return no;
    }
    if (curParaNot.isEmpty() || !curParaNot.hasColumn(QStringLiteral("cusanotica"))) return no;
    // The answer is reduced to two values: " S " gives "S", while "s" or a blank gives "N".
    return curParaNot.value(0, QStringLiteral("cusanotica")).toString().trimmed() == u"S" ? QStringLiteral("S") : no;
}

// The client test comes first, so other installations never reach the server or its error message.
QString noticeSwitchOfApply(Connection& c, const Installation& in) {
    return in.isClient({"0186"}) ? met_cusanotica(c, in) : QStringLiteral("N");
}

}  // namespace cashdesk::notices
