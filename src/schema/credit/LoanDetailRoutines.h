#pragma once
// The server procedures of the member inquiry's credit detail: the loan row of the header
// (with its line and the counts of its payroll items in transit and pending) and the
// payroll items of one loan by status.
class ServerCatalog;

namespace schema::credit {

// USP_Sel_Cobros_ConsUsuCredAsoc_Filter (operation, member id): the member's loan;
// USP_Sel_Cobros_ConsUsuPlanCred_Filter (operation, status letter, accrual switch).
void registerLoanDetailRoutines(ServerCatalog& catalog);

}  // namespace schema::credit
