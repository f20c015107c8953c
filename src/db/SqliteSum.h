#pragma once
// SUM() and TOTAL() for SQLite that add amounts exactly.
//
// SQLite keeps NUMERIC(p,s) amounts as doubles; its built-in SUM adds them as doubles,
// so a long column of amounts drifts, and past about 10^13 a total loses cents. Here each
// value is first taken back to the decimal it stands for (Decimal::fromDouble: its
// shortest text, to six decimals) and the decimals are added exactly. An integer-only sum
// stays an integer (and fails on a 64-bit overflow, as in SQLite); any other sum is
// answered as the double nearest the exact total, which the layer reads back as that
// total, or refused with the layer's message when the total lies beyond the range a
// double carries exactly (ValueChecks.h). An empty SUM is NULL and TOTAL is always
// floating, as in SQLite; both also work as window functions.
struct sqlite3;

namespace sqlite_sum {

// Replaces sum(x) and total(x) on the connection. False when SQLite refused.
bool install(sqlite3* db);

}  // namespace sqlite_sum
