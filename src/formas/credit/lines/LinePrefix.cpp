/*
 * Claims a line's prefix by writing the parameter row first, so that prefixProblem then reads
 * under that lock.
 */
#include "LinePrefix.h"

#include "services/SqlErrors.h"

namespace line {

PrefixProblem claimPrefix(Connection& c, const QString& prefix, const QString& code) {
    if (!c.exec(QStringLiteral("UPDATE crparametr SET nconsecope = nconsecope"))) return {sqlErrorMessage(c), true};
    return prefixProblem(&c, prefix, code);
}

}  // namespace line
