#pragma once
// The credit area's migration of one installation's charge tiers: crcargoesc, the
// percentage a tiered charge takes on each band of the loan amount (from nmontoinic to
// nmontofini). The installation keeps the table by its own means; no screen writes it.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

std::vector<Step> chargeTierSteps();

}  // namespace schema::credit
