#pragma once
// The credit area's migration of the loan transaction's payroll dates: crregitran keeps
// the member, the time stamp of the posting that wrote it (dfetransac) and the loan's real
// and next payment dates after it, which the correction of a loan's dates rewrites for
// the rows of the current posting.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

std::vector<Step> loanTransactionDateSteps();

}  // namespace schema::credit
