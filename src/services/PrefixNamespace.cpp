#include "PrefixNamespace.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"

namespace prefixes {

bool claim(Connection& c, QString* message) {
    // The row is written without a change: what matters is its lock until the commit.
    if (c.exec(QStringLiteral("UPDATE crparametr SET nconsecope = nconsecope"))) return true;
    *message = sqlErrorMessage(c);
    return false;
}

}  // namespace prefixes
