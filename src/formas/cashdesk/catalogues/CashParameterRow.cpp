/*
 * Probes the table for any row and inserts the one with key 1 only when that probe comes back
 * empty.
 */
#include "CashParameterRow.h"

#include "db/Connection.h"

namespace cashdesk {

bool ensureCashParameterRow(Connection& c) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT 1 FROM caparametr LIMIT 1"), {}, &r)) return false;
    if (!r.isEmpty()) return true;
    // A conflict on the key is no error here, so the losing insert still returns true.
    return c.exec(QStringLiteral("INSERT INTO caparametr (nidparamet) VALUES (1) ON CONFLICT (nidparamet) DO NOTHING"));
}

}  // namespace cashdesk
