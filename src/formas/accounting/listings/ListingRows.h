#pragma once
// The reads of the two catalogue listings: every column of every row of their table, in
// the order the listing prints. False when the statement failed (the engine's text is
// the connection's last error).
#include "db/Cursor.h"

class Connection;

namespace listingrows {

// cotipasien by entry-type code (CurAsient_0104).
bool entryTypes(Connection& c, Cursor* rows);
// corangos by corderango, the ranges' order in reports, not their type code (Cur_Rangos).
bool ranges(Connection& c, Cursor* rows);

}  // namespace listingrows
