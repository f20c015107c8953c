#pragma once
// The member's name as the product screens list and print it: asmaestras.cnombreaso in
// three fixed pieces (characters 1 to 12, 13 to 24 and 25 to 42), each without trailing
// blanks, joined by one blank. One SQL expression that runs unchanged on both engines,
// shared by every list and report of members' products that shows the name so.
#include <QString>

namespace savings {

// The expression over the member row of `alias` (a plain identifier of the caller's own
// statement, never outside text).
QString threePieceName(const QString& alias);

}  // namespace savings
