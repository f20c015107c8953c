/*
 * Moves a desk between free and taken with single UPDATE statements on its row. claimDesk leaves a
 * failure for its caller to report, while freeDeskOrSay logs and shows it; DeskRelease relies on
 * the latter when its scope ends.
 */
#include "DeskOccupation.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::window {

Claim claimDesk(Connection& c, const QString& desk, const QString& user) {
    if (!c.exec(QStringLiteral("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = ?"
                               " WHERE ccodigocaj = ? AND cocupacion = 'D'"),
                {user.trimmed(), desk.trimmed()}))
        return Claim::Failed;
    // No row touched is not an error of the statement: the desk was not free, or its code has no
    // row.
    return c.rowsAffected() == 1 ? Claim::Taken : Claim::Occupied;
}

bool desocupar_caja(Connection& c, const QString& desk) {
    return c.execTolerant(QStringLiteral("UPDATE cadefcajas SET cocupacion = 'D', ccodigousu = ? WHERE ccodigocaj = ?"),
                   {QString(), desk.trimmed()});
}

bool freeDeskOrSay(Connection& c, const QString& desk) {
    if (desocupar_caja(c, desk)) return true;
    errorlog::recordLast(QStringLiteral("cafpcajero.desocupar_caja"), c);
    Dialogs::current().message(QStringLiteral("No se pudo liberar la caja %1: queda ocupada y ningún cajero podrá ingresar"
                                              " a ella hasta que se libere.\n\n")
                                       .arg(desk.trimmed()) +
                                   sqlErrorMessage(c),
                               QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
    return false;
}

// May show a dialog while the scope unwinds, and needs the connection to outlive this object.
DeskRelease::~DeskRelease() {
    if (!m_kept) freeDeskOrSay(m_conn, m_desk);
}

}  // namespace cashdesk::window
