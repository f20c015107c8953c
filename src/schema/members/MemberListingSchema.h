#pragma once
// What the member listing reads besides the member record: the catalogues of shifts,
// production lines, zones, schooling levels, housing types, contract types and subsidy
// levels; the members' additional information (AsMaesInfo); the member columns the
// listing's boxes print and filter on (also on the history copy), and the beneficiaries'
// condition and spouse columns. The listing's server routines read them.
#include "schema/Schema.h"

#include <vector>

class ServerCatalog;

namespace schema {

std::vector<Step> memberListingSteps();
void registerMemberListingRoutines(ServerCatalog& catalog);

}  // namespace schema
