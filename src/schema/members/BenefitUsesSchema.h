#pragma once
// The members area's migration of what the inquiry's benefit availability reads: the
// periods of a benefit and each use a member made of it.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> benefitUseSteps();

}  // namespace schema
