#pragma once
// The member's certificates of deposit (ivcerdeppl), newest first: number, currency,
// status, dates, amount and rate. Read only; false when the engine refuses the query.
#include "db/Cursor.h"

#include <QString>

class Connection;

namespace inquiry::views {

bool readMemberCertificates(Connection& conn, const QString& memberId, Cursor* out);

}  // namespace inquiry::views
