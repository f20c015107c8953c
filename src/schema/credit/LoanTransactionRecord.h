#pragma once
// The loan transaction as the cash desk writes it: crregitran grown to its whole record
// (every column the desk's two writers fill, in the record's order) and the charges of a
// draft applied at the desk, crcargotra; the loan's revolving mark.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

// crregitran's columns in the record's order.
const std::vector<ColumnDef>& loanTransactionColumns();
// crcargotra: origin, operation, receipt, charge code, amount.
const std::vector<ColumnDef>& draftChargeTransactionColumns();

std::vector<Step> loanTransactionRecordSteps();

}  // namespace schema::credit
