#pragma once
// PostgreSQL's multi-row writes of the firm run bind each named column as one array
// (`unnest(?::text[], ?::numeric[], ...)`): a handful of values a statement whatever the
// rows named, one prepared text for every count of rows, where a VALUES list binds a value
// a cell and is planned again for each count.
#include "db/Value.h"

#include <cstddef>

namespace members::liquidation {

// `named` (the rows' values one row after another, `columns` a row, as a VALUES list binds
// them) regrouped as one array literal a column, leaving out each row's first `skipped`
// columns; the values `before` and `after` the rows kept apart, in place.
Params columnArrays(const Params& named, size_t columns, size_t before, size_t after, size_t skipped = 0);

}  // namespace members::liquidation
