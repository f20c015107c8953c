#pragma once
// The numbers of the extraordinary lines of cash receipts. An extraordinary concept
// (caconcextr) numbers its lines from its own counter nconsecnom ("Normal", cnormaglob
// "S") or from the shared counter of the products parameters that it names in cnumeconse
// ("Global"). A stored name outside the shared counters' list gives no number; it never
// reaches a statement.
#include <QString>

class Connection;

namespace conceptcounters {

// The concept's next number, claimed and advanced inside the caller's transaction; -1
// when the concept does not exist, names no counter of the list, or the counter cannot
// be advanced.
qint64 draw(Connection& c, const QString& conceptCode);

}  // namespace conceptcounters
