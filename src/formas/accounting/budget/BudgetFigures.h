#pragma once
// The budget row's month columns and the available amount of a month, with no widget.
//
// A month column is named only through column(): the stem comes from a closed list and
// the month must lie in 1..12, so no statement text is ever made from anything else.
// The available amount of a month is (budgeted + adjustment) − (real + committed +
// transferred out); the transferred column exists only in newer databases, so the
// shape of the table is probed once and handed to available().
#include "core/Decimal.h"

#include <QString>
#include <optional>

class Connection;
class Cursor;

namespace budget {

enum class Stem { Budgeted, Adjustment, Real, Committed, Difference, Transferred };

// nmontpre, nmontret, nmontrea, nmontcop, nmontdif, nmontran.
QString stemName(Stem s);
// The stem of a column name's first eight characters; none for any other text.
std::optional<Stem> stemOf(const QString& name);
// "nmontpre07"; empty when the month lies outside 1..12.
QString column(Stem s, int month);

struct BudgetShape {
    bool transferred = false;   // copresup has nmontran01..12
    static BudgetShape probe(Connection& c);
};

// The available amount of `month` in row `row` of a cursor of copresup columns (a
// column the cursor lacks counts as zero).
Decimal available(const Cursor& rows, int row, int month, const BudgetShape& shape);

}  // namespace budget
