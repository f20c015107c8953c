#pragma once
// The identification prefixes of savings products (decdeducci.cprefijopr) and of credit
// lines (crcodlinea.cprefijoli) are one namespace: a prefix names one product or one
// line, never both. Each screen checks it when its prefix box is left, but two
// workstations may both pass that check with one prefix, so each save checks it again
// inside its own transaction after claim(): every save of a product or a line first
// writes the one row of the credit parameters (crparametr), which orders such saves one
// after another (on PostgreSQL the second waits for the first to commit and then reads
// what it wrote; SQLite's writers hold the write lock in turn), so the check that
// follows sees both tables as the other save left them.
#include <QString>

class Connection;

namespace prefixes {

// Inside the caller's transaction. False with our sentence and the engine's text when
// the claim failed (the caller rolls back).
bool claim(Connection& c, QString* message);

}  // namespace prefixes
