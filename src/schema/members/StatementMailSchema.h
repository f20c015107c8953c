#pragma once
// The journal of the statements mailed by a run (deestcenvi): one row per run key and
// member, so a run cut short can be resumed without mailing a member twice. The run key
// is the selection (a digest of its member ids), the format, the period and the
// statement date; the state is "H" made (its PDF written), "E" sending (claimed, the
// message handed to the server), "S" sent (the server accepted it), "F" failed.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> statementMailSteps();

}  // namespace schema
