#pragma once
// The user commands of the command line, which stand in for the user administration the
// application has no screen for: a new user (active, with no rights: no menu option and
// no right level) and a new password for an existing one. The password is asked
// twice and kept as the sign-in keeps it (services/Passwords.h); it is never shown,
// logged or stored in the clear. User codes are compared as the sign-in compares them,
// without regard to case.
#include "CommandLine.h"
#include "PasswordEntry.h"

#include "db/Connection.h"

#include <QString>

namespace usercommands {

struct Outcome {
    bool ok = false;
    QString message;   // what to tell the user, in Spanish
};

// --add-user CODE "Name". Refused for a code that a user already has, for a code or name
// that does not fit, and on a database that has no user yet (its first run creates the
// administrator, who grants the rights).
Outcome addUser(Connection& c, const QString& code, const QString& name, PasswordEntry& entry);
// --set-password CODE. Refused for a code that no user has.
Outcome setPassword(Connection& c, const QString& code, PasswordEntry& entry);

// The command of the arguments (not Action::Run) on the database they name, opened and
// brought up to date as for a run.
Outcome run(const CommandLine& cl, PasswordEntry& entry);

}  // namespace usercommands
