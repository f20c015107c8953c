#pragma once
// Which budget months are open to change (the budget maintenance, its amount change and
// the transfers use it), from the budget month B and the month C that closes the fiscal
// year: a fiscal year of one calendar year leaves B..12 open; of two calendar years, B..12
// and 1..C when B lies in the first year (B > C), otherwise B..C.
#include <array>
#include <vector>

namespace budget {

// open[m] for m in 1..12 (open[0] is unused); months outside 1..12 in B or C open nothing.
std::array<bool, 13> openMonths(int budgetMonth, int closingMonth, bool oneCalendarYear);
// The open months in the order of the budget year: from B to December, then January on.
std::vector<int> openMonthOrder(int budgetMonth, int closingMonth, bool oneCalendarYear);

}  // namespace budget
