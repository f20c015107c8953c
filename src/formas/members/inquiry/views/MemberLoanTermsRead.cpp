/*
 * Selects loans by the trimmed member id alone: cestadoope is returned but not filtered, so each
 * status appears, and equal formalisation dates are ordered by cnumoperac.
 */
#include "MemberLoanTermsRead.h"

#include "db/Connection.h"

namespace inquiry::views {

bool readMemberLoanTerms(Connection& conn, const QString& memberId, Cursor* out) {
    return conn.execTolerant(
        QStringLiteral("SELECT cnumoperac, ccodigolin, dfechaform, dfechavenc, nmontoapro, ntasainter, nnumcuotas,"
                       " ncuotapres, nsaldoactu, cestadoope FROM crprestamo WHERE cidasociad = ?"
                       " ORDER BY dfechaform DESC, cnumoperac"),
        {memberId.trimmed()}, out);
}

}  // namespace inquiry::views
