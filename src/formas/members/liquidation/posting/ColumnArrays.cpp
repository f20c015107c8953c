/*
 * Turns row-by-row values into one array per column by stepping through the flat list with a fixed
 * stride.
 */
#include "ColumnArrays.h"

#include "db/ArrayLiteral.h"

#include <vector>

namespace members::liquidation {

Params columnArrays(const Params& named, size_t columns, size_t before, size_t after, size_t skipped) {
    Params p;
    // Ten values with 1 before, 1 after and 4 columns give (10 - 1 - 1) / 4 = 2 rows; columns must
    // not be zero.
    const size_t rows = (named.size() - before - after) / columns;
    p.reserve(before + columns - skipped + after);
    p.insert(p.end(), named.begin(), named.begin() + qsizetype(before));
    std::vector<Value> column(rows);
    for (size_t c = skipped; c < columns; ++c) {
        for (size_t r = 0; r < rows; ++r) column[r] = named[before + r * columns + c];
        p.push_back(arrayliteral::of(column));
    }
    p.insert(p.end(), named.end() - qsizetype(after), named.end());
    return p;
}

}  // namespace members::liquidation
