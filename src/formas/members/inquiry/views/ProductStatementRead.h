#pragma once
// The movements of the member's instances of one product (dehistosoc), oldest first:
// instance, date, movement type, amount, interest, charges and status. Read only; false
// when the engine refuses.
#include "db/Cursor.h"

#include <QString>

class Connection;

namespace inquiry::views {

bool readProductStatement(Connection& conn, const QString& memberId, const QString& product, Cursor* out);

}  // namespace inquiry::views
