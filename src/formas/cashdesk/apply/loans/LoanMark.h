#pragma once
// The mark of a loan's transactions (window::LoanMark): read when a loan line is computed,
// and read again by the apply under the loan's row lock. The line is stale when the two
// differ: a payment another desk committed since adds a transaction, however its stamp
// compares with the moment the line was built.
#include "formas/cashdesk/capture/CaptureRecords.h"

#include <QString>
#include <optional>

class Connection;
class Cursor;

namespace cashdesk::apply::loans {

// Sub-selects over the loan's transactions for a read whose loan row is `p`: mark_count,
// mark_newest and mark_user (the user of the newest transaction). No parameters.
QString loanMarkColumns();
// The loan's mark now; nullopt when the read failed (the engine's text in *error).
std::optional<window::LoanMark> readLoanMark(Connection& c, const QString& operation, QString* error = nullptr);
// The mark of row 0 of a read that took loanMarkColumns().
window::LoanMark markOf(const Cursor& row);
bool sameMark(const window::LoanMark& a, const window::LoanMark& b);

}  // namespace cashdesk::apply::loans
