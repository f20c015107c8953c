#pragma once
// What the credit detail of the member inquiry reads of a loan besides the loan itself:
// the loan columns of its header, the transactions in full, the revision and line-change
// histories, disbursements, collection actions taken, the special charge codes and the
// benefit uses a loan financed.
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

std::vector<Step> loanDetailSteps();

}  // namespace schema::credit
