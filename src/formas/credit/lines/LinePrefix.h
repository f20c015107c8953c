#pragma once
// The prefix of a credit line once more inside the save's transaction: the prefix box
// checks it when it is left (prefixProblem, LinePage1.h), but two workstations may both
// pass that check with one prefix. Every line save first writes the one parameter row,
// which orders concurrent saves (on PostgreSQL the second waits for the first to commit
// and then sees its line; SQLite takes its write lock), then checks the prefix again.
#include "LinePage1.h"

namespace line {

PrefixProblem claimPrefix(Connection& c, const QString& prefix, const QString& code);

}  // namespace line
