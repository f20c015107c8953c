/*
 * Selects certificates by the trimmed member id alone: cestinvers is returned but not filtered, so
 * each status appears, and equal dates are ordered by cnuminvers.
 */
#include "MemberCertificatesRead.h"

#include "db/Connection.h"

namespace inquiry::views {

bool readMemberCertificates(Connection& conn, const QString& memberId, Cursor* out) {
    return conn.execTolerant(
        QStringLiteral("SELECT cnuminvers, ccodmoneda, cestinvers, dfechinver, dfechvenci, nmontoinve, ntasainter,"
                       " ccuepuesto FROM ivcerdeppl WHERE cidasociad = ?"
                       " ORDER BY dfechinver DESC, cnuminvers"),
        {memberId.trimmed()}, out);
}

}  // namespace inquiry::views
