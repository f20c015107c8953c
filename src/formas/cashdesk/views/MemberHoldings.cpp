/*
 * Runs parameterised SELECTs keyed on the trimmed member id, over the connection the caller lent.
 * The two list queries fill the caller's cursor and answer with a bool, so true with an empty
 * cursor means nothing was found and false means the query failed.
 */
#include "MemberHoldings.h"

#include "core/Decimal.h"
#include "db/Connection.h"

namespace cashdesk::views {

bool MemberHoldings::credits(const QString& member, Cursor* out) {
    // The inner join leaves out a loan whose ccodigolin has no row in crcodlinea. The limit is
    // bound as a Decimal: a balance of 0.01 is listed, 0.00 is not.
    return m_c.exec(QStringLiteral("SELECT p.cnumoperac, p.ccodigolin, l.cdetalleli, l.ccodmoneda, p.nsaldocred,"
                                   " p.ncuotapres, p.dfepagreal, p.dfeproxabo"
                                   " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                   " WHERE p.cidasociad = ? AND p.nsaldocred >= ?"
                                   " ORDER BY p.ccodigolin, p.cnumoperac"),
                    {member.trimmed(), Decimal::fromString(QStringLiteral("0.01"))}, out);
}

bool MemberHoldings::products(const QString& member, Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT i.ccoddeducc, c.cdesdeducc, i.cnumdeducc, c.ccodmoneda, i.nmtoprinci,"
                                   " i.nmtointere, i.nmtocuotas, i.dfepagreal"
                                   " FROM dededucaso i JOIN decdeducci c ON c.ccoddeducc = i.ccoddeducc"
                                   " WHERE i.cidasociad = ? ORDER BY i.ccoddeducc, i.cnumdeducc"),
                    {member.trimmed()}, out);
}

QString MemberHoldings::memberName(const QString& member) {
    return m_c.scalar(QStringLiteral("SELECT cnombrecom FROM asmaestras WHERE cidasociad = ?"), {member.trimmed()})
        .toString()
        .trimmed();
}

}  // namespace cashdesk::views
