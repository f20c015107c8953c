#pragma once
// The movements applied to one of the member's loans (crregitran), oldest first: date,
// receipt, concept, amount, principal, interest, arrears interest, others and the balance
// left; annulled movements are marked. Read only; false when the engine refuses.
#include "db/Cursor.h"

#include <QString>

class Connection;

namespace inquiry::views {

bool readLoanStatement(Connection& conn, const QString& memberId, const QString& operation, Cursor* out);

}  // namespace inquiry::views
