/*
 * Takes and frees a cash desk through its cadefcajas row; a DeskRelease going out of scope frees
 * its desk unless m_kept is set.
 */
#include "DeskOccupation.h"

#include "db/Connection.h"

namespace cashdesk::window {

Claim claimDesk(Connection& c, const QString& desk, const QString& user) {
    // The 'D' test is part of the UPDATE itself, so when two cashiers try at once only one changes
    // the row.
    if (!c.exec(QStringLiteral("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = ?"
                               " WHERE ccodigocaj = ? AND cocupacion = 'D'"),
                {user.trimmed(), desk.trimmed()}))
        return Claim::Failed;
    return c.rowsAffected() == 1 ? Claim::Taken : Claim::Occupied;
}

void desocupar_caja(Connection& c, const QString& desk) {
    c.execTolerant(QStringLiteral("UPDATE cadefcajas SET cocupacion = 'D', ccodigousu = ? WHERE ccodigocaj = ?"),
                   {QString(), desk.trimmed()});
}

DeskRelease::~DeskRelease() {
    if (!m_kept) desocupar_caja(m_conn, m_desk);
}

}  // namespace cashdesk::window
