#pragma once
// The loan transaction (crregitran) of a receipt's loan line: from a draft in transit
// (actualizar_movprestamo_congiro), with the draft's charges (crcargotra), the handling
// of disbursements ("0010"), of drafts that add to the balance ("0012", with the draft's
// prepared journal lines) and of interest collections ("0004"); or captured at the desk
// (actualizar_movprestamo_singiro), from the line and the loan before the payment. Both
// run inside the receipt's transaction and answer false with `mensaje` set.
#include "LoanPostingSteps.h"

namespace cashdesk::apply::loans {

bool actualizar_movprestamo_congiro(LoanPostingContext& ctx, const LoanPostingSteps& steps);
bool actualizar_movprestamo_singiro(LoanPostingContext& ctx, const LoanPostingSteps& steps);

// met_validarplanillas: false, with its refusal's text in `mensaje`, while the loan has
// instalments pending or in transit at the working date. Instalments that cannot be read
// refuse too, with a text of ours: the payment is not let through unchecked.
bool met_validarplanillas(Connection& c, const QDate& today, const QString& member, const QString& operation,
                          QString* mensaje);

// The texts of this system's own refusals.
// `engineError`: the failure of the draw's statement, told instead of the numbering.
QString noLoanConsecutiveMessage(const QString& conceptCode, const QString& engineError = {});
QString loanNotTouchedMessage(const QString& operation);

}  // namespace cashdesk::apply::loans
