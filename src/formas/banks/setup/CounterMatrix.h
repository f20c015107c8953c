#pragma once
// The matrix of document counters that the bank account screens lay (bafpctaban and its
// subset bafpconban): a row a document kind, a column a setting (counter, annulment
// counter, voucher, counter change, date on insert, date on modify), each place in the
// grid of field pairs by its column.
#include "clases/forms/FieldPanel.h"

namespace banks {

// `f` placed in column `pair` of the matrix: column 0 opens a new row, the others stand
// beside it.
Field matrixCell(Field f, int pair);
// A column's heading, placed as any cell.
Field matrixHeading(const char* name, const char* caption, int pair);

}  // namespace banks
