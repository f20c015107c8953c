#pragma once
// Tests of a row against the rows of another table that find them by key whatever the
// server's statistics say.
//
// PostgreSQL turns a plain EXISTS, NOT EXISTS or IN into a join planned on the tables'
// statistics. Taken before a month's rows were loaded (a new account, a busy month before
// the automatic analysis), they promise a few rows, and the join reads the inner table by
// the account alone, its document type and number left as join filters, under every outer
// row: a month of 1,500 documents then takes minutes. Two shapes keep the test out of the
// planner's joins:
//   - inSet / notInSet: the other table's rows gathered once into a hashed set of their
//     key columns (an uncorrelated subquery; PostgreSQL hashes it whenever its estimate
//     fits in memory, which a stale estimate always does) and each row looked up in it.
//     "IS TRUE" keeps the test from being made a join; "IS NOT TRUE" answers as NOT EXISTS
//     over the same equalities, a NULL column included.
//   - perRow: a correlated EXISTS run for each row, its subquery finding its rows through
//     the index of the key the row hands it (an OFFSET keeps PostgreSQL from flattening
//     it); for a subquery that joins tables by that key.
//   - onRow: a test of a row found through the columns of its key that lead an index
//     (a movement found by its member, then tested for its product and date), written
//     where no index can take it as its condition: as join conditions, the product and
//     the date let the index of those two promise one row as well as the member's, and
//     be read under every row.
// Both answer the same on SQLite, which runs either without statistics.
#include <QString>

namespace keytest {

// "((<columns>) IN (<subquery>)) IS TRUE"; `subquery` selects as many columns, correlated
// to nothing.
inline QString inSet(const QString& columns, const QString& subquery) {
    return QStringLiteral("((") + columns + QStringLiteral(") IN (") + subquery + QStringLiteral(")) IS TRUE");
}
inline QString notInSet(const QString& columns, const QString& subquery) {
    return QStringLiteral("((") + columns + QStringLiteral(") IN (") + subquery + QStringLiteral(")) IS NOT TRUE");
}

// "EXISTS (<subquery> LIMIT 1 OFFSET 0)"; `subquery` a SELECT without ORDER BY or LIMIT.
inline QString perRow(const QString& subquery) { return QStringLiteral("EXISTS (") + subquery + QStringLiteral(" LIMIT 1 OFFSET 0)"); }

// "CASE WHEN <test> THEN 1 ELSE 0 END = 1": true where `test` is, false where it is false
// or unknown.
inline QString onRow(const QString& test) { return QStringLiteral("CASE WHEN ") + test + QStringLiteral(" THEN 1 ELSE 0 END = 1"); }

}  // namespace keytest
