#pragma once
// What a loan line's earlier reads hold for its later steps, so that those steps do not
// read it again: the claim's read of the loan (LoanHeaderRow: the arrears grace days, the
// line's cut-off rule) and the receipt member's facts (ReceiptLoanMemo: the payroll
// type's days a year and calendar flag). Whatever is not at hand stays unset, and the
// step reads it itself.
#include "LoanPostingContext.h"

#include "formas/cashdesk/amounts/LoanPayrollDates.h"
#include "services/loans/Arrears.h"

namespace cashdesk::apply::loans {

// The grace days and the member's days a year for the instalments' arrears.
::loans::ArrearsInputs arrearsInputsOf(const LoanPostingContext& ctx);

// The member's payroll-type flag and the loan's cut-off rule, into `dates`.
void addPayrollDateFacts(const LoanPostingContext& ctx, PayrollDatesContext& dates);

}  // namespace cashdesk::apply::loans
