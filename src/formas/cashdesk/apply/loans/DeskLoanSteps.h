#pragma once
// The loan-posting steps the desk joins today, run over what the driver holds for the
// line (the capture line, the receipt's numbers, the charges of the period calcular_cargos
// loaded, the capture's new instalments, the window's switches and the answers the apply
// settled before its transaction): the settlement of the loan's payroll instalments and
// the new instalments, the loan's update with its journal lines into the receipt's entry,
// the administrative arrangement, client 0044's policy charges and client 0233's fund
// step. The other steps keep their refusing defaults until their processes are joined;
// the driver calls them only where their installation has them.
#include "LoanPostingSteps.h"

#include "formas/cashdesk/apply/loanupdate/FundParameters.h"
#include "formas/cashdesk/apply/loanupdate/LoanJournalLines.h"
#include "formas/cashdesk/apply/loanupdate/LoanUpdate.h"

#include <memory>

namespace cashdesk::notices {
class DraftNotices;
}

namespace cashdesk::apply::loans {

// What the settlement is given for the posting's line.
settlement::SettlementContext settlementContext(const LoanPostingContext& ctx);
// What the loan's update is given for the posting's line (after the settlement, whose
// count of pending instalments it reads).
loanupdate::LoanUpdateContext loanUpdateContext(const LoanPostingContext& ctx);
loanupdate::LoanUpdateLine loanUpdateLine(const LoanPostingContext& ctx);
// The line's amounts as its journal lines take them.
loanupdate::LoanJournalLine loanJournalLine(const LoanPostingContext& ctx);

// What client 0233's fund step of the loan transaction records for the posting's line:
// from a draft, the paying guarantor (not for a disbursement) or the member; at the
// desk, the split asked for the member and recorded for the payer.
loanupdate::FundStepLine fundStepLine(const LoanPostingContext& ctx);

// With the draft notices the apply prepared (CashTransactionApply::notices()), the
// memberNotices step records them; without, it keeps refusing.
LoanPostingSteps deskLoanSteps(std::shared_ptr<const notices::DraftNotices> draftNotices = {});

}  // namespace cashdesk::apply::loans
