#pragma once
// What a member's firm liquidation writes besides the records of its parts: the kind of
// pay-out each liquidation used (astipliqui), the fixed-term savings flagged as
// liquidated with the member (dedeahopla), the signature records and their history
// (asbificont, AHBiFiCont), and the member's personnel action and second signature mark.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> firmRunSteps();

}  // namespace schema
