/*
 * Reads two catalogue tables whole into the caller's cursor, with no filter, and leaves the
 * handling of a failed statement to the caller.
 */
#include "ListingRows.h"

#include "db/Connection.h"

namespace listingrows {

bool entryTypes(Connection& c, Cursor* rows) {
    return c.execTolerant(QStringLiteral("SELECT * FROM cotipasien ORDER BY ctipasient"), {}, rows);
}

bool ranges(Connection& c, Cursor* rows) {
    return c.execTolerant(QStringLiteral("SELECT * FROM corangos ORDER BY corderango, ctiporango"), {}, rows);
}

}  // namespace listingrows
