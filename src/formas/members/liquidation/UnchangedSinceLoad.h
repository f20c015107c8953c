#pragma once
// Whether nothing in a SQLite database changed between the screen's load of a member and
// his firm run. SQLite tells a connection two counts: the rows it has written itself since
// it was opened (total_changes(), rolled back ones included) and a number that moves
// whenever another connection commits (PRAGMA data_version). Taken when the load begins,
// outside a transaction, and again by the firm run under its write lock, two equal pairs on
// the same connection mean that no row of the database was written in between, by this
// workstation or another: every row the load and the projection read is still as read,
// and the run's guarded writes may be sent in their plain set-based form. Any write in
// between, of any table, leaves the marks unequal and the run on its guarded writes.
// PostgreSQL has no such count: its runs always guard.
#include "LiquidationContext.h"

namespace members::liquidation::unchanged {

// The marks at the start of a member's load; none on PostgreSQL, inside a transaction (a
// rollback would take back rows the load read) or when they cannot be read.
std::optional<LiquidationContext::LoadMark> markAtLoad(Connection& c, const QString& member);

// Inside the firm run's write transaction, before it writes: whether the load's marks of
// this member on this connection still hold. Keeps the rows the run has written to the
// items' and charges' tables so far, to tell later that it has written none of them since.
std::optional<LiquidationContext::UnchangedSinceLoad> sinceLoad(Connection& c, const LiquidationContext& ctx,
                                                                 const QString& member);

// True when the database was unchanged since the member's load and the run has written no
// row of `table` (plenvitran, plcargospc or crprestamo) since it found so.
bool tableAsRead(const Connection& c, const LiquidationContext& ctx, const QString& member, const QString& table);

}  // namespace members::liquidation::unchanged
