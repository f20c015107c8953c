#pragma once
// The start of the program up to the main window: the database named by the arguments
// (or the embedded default) opened and brought up to date, the menu options of this
// version seeded, the first run's administrator created when the database has no user,
// the user signed in and the global state set.
#include "db/Connection.h"

#include <QStringList>
#include <memory>

class CredentialsPrompt;
class ScreenRegistry;

class Startup {
public:
    Startup(CredentialsPrompt& prompt, const ScreenRegistry& registry);

    // The signed-in connection, also set in the global state; null when the program
    // should end: the reason has been shown through Dialogs (nothing is shown when the
    // user gave up).
    std::unique_ptr<Connection> run(const QStringList& arguments);

private:
    CredentialsPrompt& m_prompt;
    const ScreenRegistry& m_registry;
};
