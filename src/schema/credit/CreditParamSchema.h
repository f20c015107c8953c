#pragma once
// The credit parameters' migration: crparametr grown to the whole record, the row of
// credit on surplus, the lookup tables the parameters screen lists and the table of
// switched-on optional features.
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

std::vector<Step> creditParamSteps();

}  // namespace schema::credit
