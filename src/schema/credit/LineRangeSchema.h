#pragma once
// The credit area's migration of a line's ranges: the rate ranges (crtipotasa) grow from
// their stub into the whole record, the time increments (crtiemincr) are ensured, and the
// history of changed rate ranges (crhtipotas) is created. The rate-range record is also
// what the rate screen types its values with.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

// crtipotasa in the order of the rate screen's column list, then ctadefault.
const std::vector<ColumnDef>& rateRangeColumns();
// crtiemincr in the order of the time screen's column list.
const std::vector<ColumnDef>& timeIncrementColumns();
// crhtipotas in the order the history row is written.
const std::vector<ColumnDef>& rateHistoryColumns();

std::vector<Step> lineRangeSteps();

}  // namespace schema::credit
