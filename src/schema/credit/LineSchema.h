#pragma once
// The credit area's migration of the credit-line record: crcodlinea grows from its stubs
// into the whole record, the records that name a line get their line column, and the
// tables of items attached to a line are created with their look-up indexes.
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

std::vector<Step> creditLineSteps();

}  // namespace schema::credit
