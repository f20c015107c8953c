#pragma once
// What the apply settles for each loan line of a receipt before its transaction opens,
// so that nothing inside the transaction waits on the cashier: the line's descending-
// instalment mode (prp_abonodesc, asked of the server for the line's own credit line,
// and prp_calcudevdes), the interest and balance of the loan's earliest pending
// instalment in that mode, and the answer to the term question (termQuestion).
#include "LoanPostingContext.h"

#include <functional>

namespace cashdesk::apply::loans {

struct LoanLineFacts {
    bool prp_abonodesc = false, prp_calcudevdes = false;
    std::optional<Decimal> earliestItemInterest, earliestItemBalance;
    loanupdate::TermAnswer termAnswer = loanupdate::TermAnswer::NotAsked;
};

// Asks the term question (Yes/No, "Mensaje del sistema"); true on Yes.
using TermAsker = std::function<bool(const QString& text)>;

inline const QString kDescendingInstalmentProcedure = QStringLiteral("USP_SEL_Cobros_ValidaCcuoDevDes");

// The descending-instalment mode of credit line `lineCode`, asked of the server: true in
// `out` when the line handles deducted and returned instalments. False when the call
// failed, with the reason in `message` and the statement in the error log under `logAs`.
bool descendingMode(Connection& c, const QString& lineCode, const QString& logAs, bool* out, QString* message);

// The facts of one loan line of `member`'s receipt. With no `ask` a line that reaches the
// question counts as not asked (answered No). False when a read or the server's answer
// failed, with the reason in `message`.
bool loanLineFacts(Connection& c, const ApplyDesk& desk, bool deposit, const QString& member,
                   const window::TransactionLine& line, const TermAsker& ask, LoanLineFacts* out, QString* message);

}  // namespace cashdesk::apply::loans
