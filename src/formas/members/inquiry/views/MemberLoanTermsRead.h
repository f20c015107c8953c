#pragma once
// The characteristics of the member's loans (crprestamo), newest formalised first:
// operation, line, formalisation and due dates, amount approved, rate, instalments,
// instalment amount, balance and status. Read only; false when the engine refuses.
#include "db/Cursor.h"

#include <QString>

class Connection;

namespace inquiry::views {

bool readMemberLoanTerms(Connection& conn, const QString& memberId, Cursor* out);

}  // namespace inquiry::views
