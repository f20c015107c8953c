#pragma once
// The credit area's migration of the accrued interest per payroll cut-off: crinterdia,
// the interest accrued on a loan for one cut-off date (several rows may share one
// operation and cut-off; readers sum them), looked up by operation and cut-off.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

std::vector<Step> accruedInterestSteps();

}  // namespace schema::credit
