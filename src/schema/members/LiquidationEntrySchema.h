#pragma once
// What a liquidation's accounting writes besides the journal entry and the bank
// documents: the link between a member's liquidation paid through a transit account and
// its payment request (asbanctran: member, liquidation consecutive, bank account,
// request number and document type).
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> liquidationEntrySteps();

}  // namespace schema
