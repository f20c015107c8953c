#pragma once
// The failed self-service logins of each member (askeyfail): how many wrong keys in a row
// and, once the limit is reached, until when the member's id is refused. Kept in the
// database so that every workstation counts the same tries. The lock's length is a
// setting of the general-parameters row (geparamgen.nminbloqcl, minutes).
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> memberKeyLockSteps();

}  // namespace schema
