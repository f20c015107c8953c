/*
 * Works out the open months as flags by month number, then lists them by walking the twelve months
 * from b and wrapping after December.
 */
#include "MonthLock.h"

#include <cstddef>

namespace budget {

std::array<bool, 13> openMonths(int b, int c, bool oneCalendarYear) {
    std::array<bool, 13> open{};
    if (b < 1 || b > 12 || c < 1 || c > 12) return open;
    for (int m = 1; m <= 12; ++m) {
        if (oneCalendarYear)
            open[std::size_t(m)] = m >= b;
        else if (b > c)
            open[std::size_t(m)] = m >= b || m <= c;
        else
            open[std::size_t(m)] = m >= b && m <= c;
    }
    return open;
}

std::vector<int> openMonthOrder(int b, int c, bool oneCalendarYear) {
    const std::array<bool, 13> open = openMonths(b, c, oneCalendarYear);
    std::vector<int> out;
    for (int i = 0; i < 12; ++i) {
        // With b = 11, c = 3 and two calendar years this gives 11, 12, 1, 2, 3. The range test on
        // b must precede the index, since a b below 1 can make m negative.
        const int m = (b - 1 + i) % 12 + 1;
        if (b >= 1 && b <= 12 && open[std::size_t(m)]) out.push_back(m);
    }
    return out;
}

}  // namespace budget
