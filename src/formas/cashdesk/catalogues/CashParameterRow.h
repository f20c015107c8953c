#pragma once
// The one row of cash parameters (caparametr), created at its database defaults when the
// table is empty. Two workstations that find the table empty at once create one row: the
// row is always created under the same key, and the second insert gives way.
class Connection;

namespace cashdesk {

// False when a statement failed (the connection's lastError() says why).
bool ensureCashParameterRow(Connection& c);

}  // namespace cashdesk
