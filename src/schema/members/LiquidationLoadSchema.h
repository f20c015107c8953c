#pragma once
// What loading a member for liquidation needs of the members area: the member's two
// telephones, client 0354's
// employer-contribution record asbitpatro (the member's product 0009 balances as they
// stood at his last load), the multi-custody snapshot asprmtocus (each origin instance's
// principal plus interest, read back as the amount its destination receives), the
// surplus calculations already made deexcedrep (member and year-month code; written
// elsewhere, read here), and two indexes on the closing snapshots dehdeducas: the latest
// closing over all members, and one member's closings by date.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> liquidationLoadSteps();

}  // namespace schema
