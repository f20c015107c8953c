#pragma once
// What settling a liquidated member's loans reads and writes besides the loan tables: the
// loans a client 0220 liquidation registered (croperades: the liquidation consecutive and
// the loan, one row per loan) and the rate-increment rules that send a line's loans to
// another line while a period lasts (crinctliqf, read only).
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> loanSettlementSteps();

}  // namespace schema
