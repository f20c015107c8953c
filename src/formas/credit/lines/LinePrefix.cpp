#include "LinePrefix.h"

#include "services/PrefixNamespace.h"

namespace line {

PrefixProblem claimPrefix(Connection& c, const QString& prefix, const QString& code) {
    QString why;
    if (!prefixes::claim(c, &why)) return {why, true};
    return prefixProblem(&c, prefix, code);
}

}  // namespace line
