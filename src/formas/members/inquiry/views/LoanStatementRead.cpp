/*
 * Selects the movements of one loan by member and operation, both trimmed before they are bound;
 * movements with the same dfetransac are ordered by nnumconsec.
 */
#include "LoanStatementRead.h"

#include "db/Connection.h"

namespace inquiry::views {

bool readLoanStatement(Connection& conn, const QString& memberId, const QString& operation, Cursor* out) {
    return conn.execTolerant(
        QStringLiteral("SELECT dfetransac, cnumrecibo, ccodconcep, nmontotran, namorprinc, ninterescor, ninteresmo,"
                       " nmontotros, nsaldoactu, cmovianula, nnumconsec FROM crregitran"
                       " WHERE cidasociad = ? AND cnumoperac = ? ORDER BY dfetransac, nnumconsec"),
        {memberId.trimmed(), operation.trimmed()}, out);
}

}  // namespace inquiry::views
