#pragma once
// The loan items of one member (calculecreditos): for each of the member's loans due at
// the run's cut-off, the loan item with its charge rows; for a loan collected through its
// guarantors, the guarantors' shares and the borrower's agreed deduction; the interest
// items of the member's revolving loans without balance; and the shares the member pays
// as guarantor of other members' loans (deducted from the guarantor's side).
//
// The amounts come from the interest, amortisation and policy of the period that the
// interest step stored on each loan just before; the charges from the loan arithmetic's
// charges of the period. Every read that fails fails the employer with its text (none is
// taken as "none" or "0"), and every share, agreed deduction and revolving item is looked
// for before it is written, so that items kept from an earlier run are not repeated.
#include "PayrollRunState.h"
#include "core/Decimal.h"

class Connection;

namespace payroll::run {

// The member is the current row of `members` (cidasociad, ccondlabor, ccondasoci).
// False after state.fail(...).
bool calculecreditos(Connection& c, PayrollRunState& s, const Cursor& members);

// The amounts of a loan item, from what the loan and the reads give (exposed for tables
// of cases).
struct LoanItemInputs {
    Decimal balance, instalment, amortisation, interest, policy;  // nsaldocred, ncuotapres, namortiact, nintereact, npolizactu
    Decimal transit;            // amortisation in transit
    bool interestOnly = false;  // csolointer "S"
    bool inGrace = false;       // the grace test of the loan's counts
    Decimal revolving = Decimal(-1);  // fun_interevol's answer; negative: none
    Decimal charges;            // the sum of the charge rows, unrounded
    bool roundUpCharges = false;  // client 0044
};
struct LoanItemAmounts {
    bool due = false;           // false: the balance net of transit is 0 or less
    Decimal amortisation, interest, charges, total;
};
// The balance net of transit, the amortisation (the balance itself at the last
// instalment, 0 on an interest-only line or in grace), the interest (fun_interevol's
// answer, given in `revolving`, moves part of the amortisation into interest) and the
// total with its charges. `revolving` must be the answer for the amortisation that this
// function forms first: see loanItemAmortisation.
Decimal loanItemAmortisation(const LoanItemInputs& in);
LoanItemAmounts loanItemAmounts(const LoanItemInputs& in);

}  // namespace payroll::run
