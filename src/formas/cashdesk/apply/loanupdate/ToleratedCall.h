#pragma once
// A server procedure whose failure the loan posting deliberately goes on after: it runs
// under a savepoint of the receipt's transaction, so a statement failing inside it leaves
// PostgreSQL's transaction usable as SQLite's is and both engines end alike; the failure
// is kept in the workstation's ErrorLog (never on the clipboard).
#include "db/Value.h"

#include <QString>

class Connection;
class Cursor;

namespace cashdesk::apply::loanupdate {

// True when the procedure ran; false when it is not in the catalogue or failed, its
// effects then undone. `screen` names the caller in the log.
bool callTolerated(Connection& c, const QString& screen, const QString& procedure, const Params& args,
                   Cursor* out = nullptr);

}  // namespace cashdesk::apply::loanupdate
