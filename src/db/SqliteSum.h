#pragma once
// SUM() and TOTAL() for SQLite with compensated (Neumaier) summation.
//
// SQLite keeps NUMERIC(p,s) amounts as doubles; its built-in SUM of 3.40 adds them
// naively, so a sum of many amounts drifts by more than the layer's six-decimal reading
// can hide (200,000 amounts: a few ten-thousandths). The compensated sum stays within a
// unit in the last place of the true total, so the total reads back as the exact amount
// PostgreSQL's NUMERIC sum gives. Integer-only sums stay integers, an empty SUM is NULL
// and TOTAL is always floating, as in SQLite; both also work as window functions.
struct sqlite3;

namespace sqlite_sum {

// Replaces sum(x) and total(x) on the connection. False when SQLite refused.
bool install(sqlite3* db);

}  // namespace sqlite_sum
