#pragma once
// aplicar_creditos: the posting of one loan line of a receipt, inside the receipt's
// transaction, in the fixed order: the liquidation switch, the loan claimed (an UPDATE
// that must touch its row and holds it to the commit) and checked (disbursed, not
// changed since the line was computed), the payroll backup of a cancellation, the
// charges of the period, the loan transaction, the instalments, the transit totals, the
// loan and its arrangement, the draft moved to history, the policy charges and the
// back-dated movement. A second desk paying the same loan waits at the claim and is then
// refused by the check for a newer transaction.
//
// False with the reason in the context's `mensaje` (empty when a step showed its own
// box); the caller rolls the receipt back and shows it.
#include "LoanPostingSteps.h"

namespace cashdesk::apply::loans {

bool aplicar_creditos(LoanPostingContext& ctx, const LoanPostingSteps& steps);

// The texts of E2 and E3.
QString noLoanMessage(const QString& operation);
QString notDisbursedMessage(const QString& operation);
QString changedSinceMessage(const QString& operation, const QString& user);

}  // namespace cashdesk::apply::loans
