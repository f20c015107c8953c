#pragma once
// The member's collection-management log (crbitsegge), newest first: date, operation,
// management and action codes, detail and user. Read only; false when the engine refuses.
#include "db/Cursor.h"

#include <QString>

class Connection;

namespace inquiry::views {

bool readMemberCollectionLog(Connection& conn, const QString& memberId, Cursor* out);

}  // namespace inquiry::views
