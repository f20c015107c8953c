/*
 * Runs one catalogue procedure inside its own Transaction, committing when it succeeds, otherwise
 * rolling back, logging the reason and returning false.
 */
#include "ToleratedCall.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

namespace cashdesk::apply::loanupdate {

bool callTolerated(Connection& c, const QString& screen, const QString& procedure, const Params& args, Cursor* out) {
    Transaction savepoint(c);
    QString why;
    if (savepoint.ok() && ServerCatalog::instance().call(c, procedure, args, out, &why)) return savepoint.commit();
    // Taken before the rollback, which uses the same connection and could replace its last error.
    const QString engineText = why.isEmpty() ? c.lastError() : why;
    savepoint.rollback();
    errorlog::record(screen, procedure, engineText);
    return false;
}

}  // namespace cashdesk::apply::loanupdate
