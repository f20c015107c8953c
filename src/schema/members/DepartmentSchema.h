#pragma once
// The departments, or service centres, that members carry (asdepartam): a catalogue of
// code and name that the system's screens only read. The code is as wide as the member's
// department column asmaestras.cinstdepto.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema {

const std::vector<ColumnDef>& departmentRecord();
std::vector<Step> departmentSteps();

}  // namespace schema
