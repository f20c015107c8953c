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
#include <array>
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

// The available amount of `month` as an expression over copresup's columns, for a
// statement that reads or guards it: "(nmontpre05 + nmontret05) - (nmontrea05 + ...)".
QString availableSql(int month, const BudgetShape& shape);

// The month's short name on the chart: "Ene" .. "Dic" ("Set" for September).
QString chartAbbreviation(int month);
// The chart's data (met_graficar): two lines ended by CR LF, cells separated by TAB, each
// opening with an empty cell: the twelve abbreviations, then the twelve amounts (by month
// 1..12 in `amounts`) rounded half away from zero to whole units.
QString chartData(const std::array<Decimal, 13>& amounts);

}  // namespace budget
