#include "Startup.h"

#include "CommandLine.h"
#include "DatabaseOpener.h"
#include "FirstRun.h"
#include "MenuSeeder.h"
#include "Session.h"
#include "SignIn.h"
#include "reports/LayoutStore.h"
#include "services/Dialogs.h"
#include "services/Passwords.h"

namespace {

void showError(const QString& text) {
    Dialogs::current().message(text, QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
}

}  // namespace

Startup::Startup(CredentialsPrompt& prompt, const ScreenRegistry& registry) : m_prompt(prompt), m_registry(registry) {}

std::unique_ptr<Connection> Startup::run(const QStringList& arguments) {
    const CommandLine cl = CommandLine::parse(arguments);
    if (!cl.ok()) {
        showError(cl.error);
        return nullptr;
    }
    // The user commands end without a window (main runs them on the terminal).
    if (cl.action != CommandLine::Action::Run) {
        showError(CommandLine::usage());
        return nullptr;
    }
    DatabaseOpener::Result opened = DatabaseOpener::open(cl.database);
    if (!opened.connection) {
        showError(opened.message);
        return nullptr;
    }
    Connection& c = *opened.connection;
    for (const QString& notice : std::as_const(opened.notices))
        Dialogs::current().message(notice, QStringLiteral("Actualización de la base de datos"), Dialogs::Icon::Information);
    // An installation's own report layouts live beside its database.
    LayoutStore::setFolder(LayoutStore::folderBesideDatabase(
        cl.database.isEmpty() ? DatabaseOpener::defaultPath() : cl.database));

    QString error;
    if (!MenuSeeder::seed(c, m_registry, &error)) {
        showError(QStringLiteral("No se pudieron actualizar las opciones del menú.\n\n") + error);
        return nullptr;
    }
    // Hashes of the earlier scheme are wrapped in Argon2id once, at the first start of
    // this version. Not fatal: a bare one still verifies, at the same cost as any other.
    QString ignored;
    passwords::wrapOlderHashes(c, &ignored);
    const bool firstRun = FirstRun::needed(c, &error);
    if (!error.isEmpty()) {
        showError(QStringLiteral("No se pudieron leer los usuarios.\n\n") + error);
        return nullptr;
    }
    // A first run that another workstation finished meanwhile goes on to the sign-in.
    if (firstRun && !FirstRun::run(c, m_registry, m_prompt) && FirstRun::needed(c, &error))
        return nullptr;

    const SignIn::Outcome who = SignIn::run(c, m_prompt);
    if (!who.accepted()) return nullptr;
    if (!Session::start(c, who.user, who.name, &error)) {
        showError(QStringLiteral("No se pudo iniciar la sesión.\n\n") + error);
        return nullptr;
    }
    return std::move(opened.connection);
}
