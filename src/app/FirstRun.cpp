/*
 * Sets up the first user of an empty database. The interactive path loops between the prompt and
 * the password check until the entries pass, then hands the password to the creation step, which
 * stores user, menu options and rights in one transaction, so a failure part way leaves none of
 * them. That path does not test for an empty database first; the creation step does, and refuses
 * when a user exists.
 */
#include "FirstRun.h"

#include "CredentialsPrompt.h"
#include "MenuSeeder.h"
#include "clases/ScreenRegistry.h"
#include "services/Dialogs.h"
#include "services/Passwords.h"

namespace {
const QString kTitle = QStringLiteral("Mensaje del sistema");
}

// False means either that users exist or that the query failed. Only *error tells the two apart,
// so pass in a string that starts empty.
bool FirstRun::needed(Connection& c, QString* error) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT ccodigousu FROM geadminusu LIMIT 1"), {}, &r)) {
        if (error) *error = c.lastError();
        return false;
    }
    return r.isEmpty();
}

QString FirstRun::checkPassword(const QString& password, const QString& repeated) {
    if (password.size() < kMinimumLength)
        return QStringLiteral("La contraseña debe tener al menos %1 caracteres.").arg(kMinimumLength);
    if (password != repeated) return QStringLiteral("Las dos contraseñas no coinciden.");
    return QString();
}

bool FirstRun::createAdministrator(Connection& c, const ScreenRegistry& registry, const QString& password,
                                   QString* error) {
    // The password stands for both entries, so only the length rule can fail here; run() has
    // already compared the two.
    const QString problem = checkPassword(password, password);
    if (!problem.isEmpty()) {
        if (error) *error = problem;
        return false;
    }
    // Hashed before the transaction opens, so that the slow computation does not hold it open. An
    // empty hash means failure and must not reach the table.
    const QString h = passwords::hash(password);
    if (h.isEmpty()) {
        if (error) *error = QStringLiteral("No se pudo calcular la clave del administrador.");
        return false;
    }
    Transaction tx(c);
    if (!tx.ok()) {
        if (error) *error = c.lastError();
        return false;
    }
    // Checked again inside the transaction: another workstation may have finished its
    // own first run while this one was asking for the password.
    Cursor users;
    if (!c.exec(QStringLiteral("SELECT ccodigousu FROM geadminusu LIMIT 1"), {}, &users)) {
        if (error) *error = c.lastError();
        return false;
    }
    if (!users.isEmpty()) {
        if (error) *error = QStringLiteral("Ya existe un usuario en la base de datos; ingrese con él.");
        return false;
    }
    // The user goes in before the options, because seed() looks for this row to decide whether to
    // grant what it adds.
    const QString admin = MenuSeeder::administrator();
    if (!c.exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari, cstatususu, cclavehash, cclavesalt,"
                               " nclaveiter) VALUES (?, ?, ?, ?, ?, ?)"),
                {admin, QStringLiteral("Administrador"), QStringLiteral("A"), h, QString(), 0})) {
        if (error) *error = QStringLiteral("No se pudo crear el usuario administrador.\n") + c.lastError();
        return false;
    }
    // The options themselves first (a nested transaction), then every one of them to ADMIN.
    if (!MenuSeeder::seed(c, registry, error)) return false;
    // seed() grants only the options it has just inserted. This loop also covers those that were
    // already in geopciones; grants made twice are skipped by the ON CONFLICT clauses.
    for (const ScreenInfo& info : registry.all())
        if (!MenuSeeder::grant(c, admin, info.optionCode, error)) return false;
    if (!tx.commit()) {
        if (error) *error = c.lastError();
        return false;
    }
    return true;
}

bool FirstRun::run(Connection& c, const ScreenRegistry& registry, CredentialsPrompt& prompt) {
    for (;;) {
        QString password, repeated;
        if (!prompt.newPassword(&password, &repeated)) return false;
        const QString problem = checkPassword(password, repeated);
        if (!problem.isEmpty()) {
            Dialogs::current().message(problem, kTitle, Dialogs::Icon::Exclamation);
            continue;
        }
        QString error;
        // A failed creation ends the run instead of asking again, since another password would not
        // cure a database error or an existing user.
        if (!createAdministrator(c, registry, password, &error)) {
            Dialogs::current().message(error, QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
            return false;
        }
        return true;
    }
}
