#pragma once
// The loan-posting steps the desk joins today: the settlement of the loan's payroll
// instalments and the new instalments, run over what the driver holds for the line (the
// capture line, the receipt's numbers, the charges of the period calcular_cargos loaded,
// the capture's new instalments and the window's switches), client 0044's policy charges
// and client 0233's fund step. The other steps keep their refusing defaults until their
// processes are joined.
#include "LoanPostingSteps.h"
#include "formas/cashdesk/apply/loanupdate/FundParameters.h"

namespace cashdesk::apply::loans {

// What the settlement is given for the posting's line.
settlement::SettlementContext settlementContext(const LoanPostingContext& ctx);

// What client 0233's fund step of the loan transaction records for the posting's line:
// from a draft, the paying guarantor (not for a disbursement) or the member; at the
// desk, the split asked for the member and recorded for the payer.
loanupdate::FundStepLine fundStepLine(const LoanPostingContext& ctx);

LoanPostingSteps deskLoanSteps();

}  // namespace cashdesk::apply::loans
