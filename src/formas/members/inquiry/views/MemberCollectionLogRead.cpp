/*
 * Selects log entries by the trimmed member id; entries with an equal dfechacrea are grouped by
 * operation, the highest cconsegges first within each.
 */
#include "MemberCollectionLogRead.h"

#include "db/Connection.h"

namespace inquiry::views {

bool readMemberCollectionLog(Connection& conn, const QString& memberId, Cursor* out) {
    return conn.execTolerant(
        QStringLiteral("SELECT dfechacrea, cnumoperac, ccodigoges, ccodtipacc, cdetallege, cidusuario, cconsegges"
                       " FROM crbitsegge WHERE cidasociad = ?"
                       " ORDER BY dfechacrea DESC, cnumoperac, cconsegges DESC"),
        {memberId.trimmed()}, out);
}

}  // namespace inquiry::views
