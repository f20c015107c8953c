#pragma once
// What the apply settles for each loan line of a receipt before its transaction opens,
// so that nothing inside the transaction waits on the cashier: the line's descending-
// instalment mode (prp_abonodesc, asked of the server for the line's own credit line,
// and prp_calcudevdes), the interest and balance of the loan's earliest pending
// instalment in that mode, and the answer to the term question (termQuestion).
#include "LoanPostingContext.h"

#include <QHash>
#include <QStringList>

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

// The switches of a loan's credit line that the term question weighs.
struct LineSwitches {
    QString ccuotaprog, ccuotacrec;
};
// By the loan's operation (cnumoperac).
using LoanLineSwitches = QHash<QString, LineSwitches>;

// Whether the term question of `line` can turn on its credit line's switches: a
// withdrawal, payment types "0004" and "0006", a new instalment and a term typed at
// capture are answered without them, and past those only payment type "0002" and client
// 0020's rising instalments weigh them.
bool termQuestionReadsLine(const Installation& in, bool deposit, const window::TransactionLine& line);

// The switches of the member's loans `operations` with one read for all of them. A loan
// that cannot be read is left out (the posting refuses it itself), and so is every loan
// when the read fails.
LoanLineSwitches readLineSwitches(Connection& c, const QString& member, const QStringList& operations);

// The facts of one loan line of `member`'s receipt, its credit line's switches taken from
// `switches`. With no `ask` a line that reaches the question counts as not asked
// (answered No). False when a read or the server's answer failed, with the reason in
// `message`.
bool loanLineFacts(Connection& c, const ApplyDesk& desk, bool deposit, const QString& member,
                   const window::TransactionLine& line, const LoanLineSwitches& switches, const TermAsker& ask,
                   LoanLineFacts* out, QString* message);

}  // namespace cashdesk::apply::loans
