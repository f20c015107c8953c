#pragma once
// lineas_asiento_cargos: the credit journal lines of the charges a loan line captured at
// the desk paid (the charge list of the period, cur_cargos, as the settlement left it),
// gathered into the receipt's entry lines at the rate of the loan being posted (the
// currency of its credit line).
#include "LoanPostingContext.h"

#include <QSet>

namespace cashdesk::apply::loans {

// True when every line was gathered (also with no charges); false with `mensaje` set
// when a charge's account is not in the chart or its rate cannot be had.
// With `chart`, the charges' accounts were read into it already (with chargeAccounts).
bool lineas_asiento_cargos(LoanPostingContext& ctx, const AccountBook* chart = nullptr);

// The accounts of the charges the line's entry takes.
QSet<QString> chargeAccounts(const LoanPostingContext& ctx);

}  // namespace cashdesk::apply::loans
