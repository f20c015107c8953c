#pragma once
// The loan-posting steps the desk joins today: the settlement of the loan's payroll
// instalments and the new instalments, run over what the driver holds for the line (the
// capture line, the receipt's numbers, the charges of the period calcular_cargos loaded,
// the capture's new instalments and the window's switches). The other steps keep their
// refusing defaults until their processes are joined.
#include "LoanPostingSteps.h"

#include <memory>

namespace cashdesk::notices {
class DraftNotices;
}

namespace cashdesk::apply::loans {

// What the settlement is given for the posting's line.
settlement::SettlementContext settlementContext(const LoanPostingContext& ctx);

// With the draft notices the apply prepared (CashTransactionApply::notices()), the
// memberNotices step records them; without, it keeps refusing.
LoanPostingSteps deskLoanSteps(std::shared_ptr<const notices::DraftNotices> draftNotices = {});

}  // namespace cashdesk::apply::loans
