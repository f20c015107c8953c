#pragma once
// The checks of a bank document's save, before its transaction, in their order. Each
// refusal is the message the user reads; nothing is written. The question on the deposit
// counter and the question on an empty bank reference are the screen's: their answers
// arrive in the input (updateDepositCounter) or stop the save before it is called.
#include "BankDocument.h"

class Connection;
class Installation;

namespace bankdocs {

struct CheckOutcome {
    Message refusal;             // empty when every check passed
    bool referenceTaken = false; // the bank reference is in use: the caller lists its documents
    bool passed() const { return refusal.isEmpty(); }
};

// `mask` is the chart's mask; `referencesInUse` whether bank references are kept.
CheckOutcome checkDocument(Connection& c, const DocumentInput& d, const Installation& in, const QString& mask,
                           bool referencesInUse);

// The debit and credit totals of the lines, two decimals each.
std::pair<Decimal, Decimal> lineTotals(const std::vector<DocumentLine>& lines);

}  // namespace bankdocs
