#pragma once
// Whether an extraordinary concept is named by a receipt line of the extraordinary kind
// ("EX"), current (catransacc) or in history (cahtransac), looked up in that order.
#include <QString>

class Connection;

namespace cashdesk {

// 1 a line names it, 0 none does, -1 a read failed (the connection's lastError() says why).
int conceptInUse(Connection& c, const QString& code);

}  // namespace cashdesk
