#pragma once
// Texts compared in one order on both engines: by code point, as SQLite's BINARY
// collation compares them, where PostgreSQL would otherwise follow the database's
// locale (which sorts blanks, case and accents its own way). For ranges of codes, ids and
// letters that a user gives and that must select the same rows on either engine.
#include "SqlFilter.h"

class Connection;

namespace textorder {

// The expression under the code-point collation of the engine.
QString codePoints(const Connection& c, const QString& expression);
// "The expression is at least `low`" / "at most `high`", compared by code point.
SqlFilter atLeast(const Connection& c, const QString& expression, const QString& low);
SqlFilter atMost(const Connection& c, const QString& expression, const QString& high);
// "The first character of the expression lies between `low` and `high`, both included",
// compared by code point.
SqlFilter firstCharacterBetween(const Connection& c, const QString& expression, const QString& low,
                                const QString& high);

}  // namespace textorder
