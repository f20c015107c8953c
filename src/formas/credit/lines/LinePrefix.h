#pragma once
// The prefix of a credit line once more inside the save's transaction: the prefix box
// checks it when it is left (prefixProblem, LinePage1.h), but two workstations may both
// pass that check with one prefix, on a line or on a product. The save first claims the
// prefixes' namespace (services/PrefixNamespace.h), as a product's save does, then
// checks the prefix again against the lines and the products.
#include "LinePage1.h"

namespace line {

PrefixProblem claimPrefix(Connection& c, const QString& prefix, const QString& code);

}  // namespace line
