/*
 * Reads a member's movements for one product across its instances, with both keys trimmed and
 * bound as parameters.
 */
#include "ProductStatementRead.h"

#include "db/Connection.h"

namespace inquiry::views {

bool readProductStatement(Connection& conn, const QString& memberId, const QString& product, Cursor* out) {
    // Movements of the same date follow nnumconsec.
    return conn.execTolerant(
        QStringLiteral("SELECT cnumdeducc, dfechamovi, ctipomovim, nmontomovi, nintermovi, nmtocargos, cstatusmov,"
                       " nnumconsec FROM dehistosoc WHERE cidasociad = ? AND ccoddeducc = ?"
                       " ORDER BY dfechamovi, nnumconsec"),
        {memberId.trimmed(), product.trimmed()}, out);
}

}  // namespace inquiry::views
