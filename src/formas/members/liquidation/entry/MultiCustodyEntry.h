#pragma once
// The accounting of a firm liquidation in an installation of several custody pairs
// (met_generasient2), inside the firm run's transaction. It is the single builder's run
// (LiquidationEntry: the same kinds, rows, checks, writes, request number, rates and
// accrued records) with three differences given as data: the custody lines follow the
// four origin/destination pairs (every destination credited, a pair's origin principal
// overwriting the destination's own), a request of kind 1 carries a loan's interest,
// arrears and charges on the credit side, and kinds 3, 4 and 5 without a surplus keep
// their own entry header (mark, midnight dates, description) over the rows they post.
#include "LiquidationEntry.h"

namespace members::liquidation {

class MultiCustodyEntry : public LiquidationEntry {
public:
    MultiCustodyEntry(Connection& c, LiquidationContext& ctx, Installation in, QDate workingDate, PostingInputs inputs,
                      Transaction* firmRun)
        : LiquidationEntry(c, ctx, std::move(in), workingDate, std::move(inputs), firmRun) {
        m_variant.pairedCustody = true;
        m_variant.kindHeaderWithoutSurplus = true;
        m_variant.requestLoanExtrasOnCredit = true;
    }

    LoanStepAnswer met_generasient2(const EntryArguments& a) { return generate(a); }
};

}  // namespace members::liquidation
