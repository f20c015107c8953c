#pragma once
// A test of existence that the engine runs for each row of the outer statement, its
// subquery finding its rows through the index of the key the outer row hands it.
//
// PostgreSQL turns a plain EXISTS into a join planned on the tables' statistics. Taken
// before a month's rows were loaded (a new account, a busy month before the automatic
// analysis), they promise a few rows, and the join reads the inner table by the account
// alone, its document type and number left as join filters, under every outer row: a
// month of 1,500 documents then takes minutes. The OFFSET keeps the subquery out of the
// join (PostgreSQL never flattens a subquery with one): each outer row probes the index
// with its own key, whatever the statistics say. "LIMIT 1 OFFSET 0" answers the same on
// both engines; SQLite runs a correlated subquery per row anyway.
#include <QString>

namespace perrow {

// "EXISTS (<subquery> LIMIT 1 OFFSET 0)"; `subquery` a SELECT without ORDER BY or LIMIT.
inline QString exists(const QString& subquery) { return QStringLiteral("EXISTS (") + subquery + QStringLiteral(" LIMIT 1 OFFSET 0)"); }
inline QString notExists(const QString& subquery) { return QStringLiteral("NOT ") + exists(subquery); }

}  // namespace perrow
