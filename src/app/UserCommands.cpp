/*
 * Runs the user commands of the command line and reports each result as an Outcome, whose ok flag
 * main turns into the exit code and the choice of output stream. run() opens the database and
 * passes control to addUser() or setPassword(). Both settle the user code first, ask for the
 * password only once the code is acceptable, and write last, so a refusal before that point leaves
 * the users as they were.
 */
#include "UserCommands.h"

#include "DatabaseOpener.h"
#include "FirstRun.h"
#include "services/Passwords.h"

namespace usercommands {

namespace {

constexpr int kCodeWidth = 10;   // geadminusu.ccodigousu
constexpr int kNameWidth = 60;   // geadminusu.cnomusuari

Outcome refused(const QString& text) { return {false, text}; }

// The codes stored that the sign-in takes for `code`; false when they cannot be read.
bool storedCodes(Connection& c, const QString& code, Cursor* rows) {
    // Both sides are put in capitals, so callers may pass any case: "ana" finds "ANA" and "Ana"
    // alike, and more than one row can come back.
    return c.exec(QStringLiteral("SELECT ccodigousu FROM geadminusu WHERE UPPER(ccodigousu) = ?"), {code.toUpper()}, rows);
}

Outcome readFailed(Connection& c) {
    return refused(QStringLiteral("No se pudieron leer los usuarios.\n") + c.lastError());
}

// The password typed twice, or the reason it is refused.
bool askPassword(PasswordEntry& entry, QString* password, Outcome* refusal) {
    QString repeated;
    // The second prompt appears only if the first read succeeded. From a pipe the password
    // therefore has to come on two lines. An empty line counts as read and goes on to
    // checkPassword(); only the end of the input lands here.
    if (!entry.read(QStringLiteral("Contraseña: "), password) || !entry.read(QStringLiteral("Repita la contraseña: "), &repeated)) {
        *refusal = refused(QStringLiteral("No se indicó la contraseña; no se cambió nada."));
        return false;
    }
    const QString problem = FirstRun::checkPassword(*password, repeated);
    if (!problem.isEmpty()) {
        *refusal = refused(problem + QStringLiteral(" No se cambió nada."));
        return false;
    }
    return true;
}

}  // namespace

Outcome addUser(Connection& c, const QString& typedCode, const QString& typedName, PasswordEntry& entry) {
    // New codes are stored in capitals, whatever was typed.
    const QString code = typedCode.trimmed().toUpper(), name = typedName.trimmed();
    // Checked after trimming: 10 characters pass, 11 are refused, and a blank can only be an inner
    // one.
    if (code.isEmpty() || code.size() > kCodeWidth || code.contains(u' '))
        return refused(QStringLiteral("El código del usuario debe tener de 1 a %1 caracteres, sin espacios.").arg(kCodeWidth));
    if (name.isEmpty() || name.size() > kNameWidth)
        return refused(QStringLiteral("El nombre del usuario debe tener de 1 a %1 caracteres.").arg(kNameWidth));
    QString error;
    const bool noUserYet = FirstRun::needed(c, &error);
    // needed() reports a failed read through error, so this comes before its answer is used.
    if (!error.isEmpty()) return refused(QStringLiteral("No se pudieron leer los usuarios.\n") + error);
    // A user added now would have no rights, and the first run, meant for a database without
    // users, would no longer create the administrator.
    if (noUserYet)
        return refused(QStringLiteral("La base de datos aún no tiene usuarios: ábrala primero con el programa para crear"
                                      " el administrador."));
    Cursor found;
    // An early look, so that nobody types a password twice for a code already taken.
    if (!storedCodes(c, code, &found)) return readFailed(c);
    if (!found.isEmpty()) return refused(QStringLiteral("Ya existe un usuario con el código %1; no se creó otro.").arg(code));

    QString password;
    Outcome why;
    if (!askPassword(entry, &password, &why)) return why;
    // Hashed before the transaction begins, because Argon2id is slow by design and the prompts
    // wait for a person; neither should hold a transaction open. An empty result means the hash
    // failed and must not be stored.
    const QString hashed = passwords::hash(password);
    if (hashed.isEmpty()) return refused(QStringLiteral("No se pudo calcular la clave del usuario."));

    Transaction tx(c);
    if (!tx.ok()) return refused(QStringLiteral("No se pudo crear el usuario.\n") + c.lastError());
    // Checked again inside the transaction: another workstation may have added it meanwhile.
    if (!storedCodes(c, code, &found)) return readFailed(c);
    if (!found.isEmpty()) return refused(QStringLiteral("Ya existe un usuario con el código %1; no se creó otro.").arg(code));
    // The hash string goes in with an empty salt and a count of 0; SignIn::check reads the same
    // three columns back through userEncoding(). The commit is tried only if the insert succeeded.
    if (!c.exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari, cstatususu, cclavehash, cclavesalt,"
                               " nclaveiter) VALUES (?, ?, ?, ?, ?, ?)"),
                {code, name, QStringLiteral("A"), hashed, QString(), 0})
        || !tx.commit())
        return refused(QStringLiteral("No se pudo crear el usuario.\n") + c.lastError());
    return {true, QStringLiteral("Se creó el usuario %1 (%2), activo y sin derechos asignados.").arg(code, name)};
}

Outcome setPassword(Connection& c, const QString& typedCode, PasswordEntry& entry) {
    // Capitals are left to storedCodes(), so a refusal repeats the code as it was typed.
    const QString code = typedCode.trimmed();
    Cursor found;
    if (!storedCodes(c, code, &found)) return readFailed(c);
    if (code.isEmpty() || found.isEmpty()) return refused(QStringLiteral("No existe un usuario con el código %1.").arg(code));
    // Two codes that differ only in case: the sign-in takes neither, nor does this.
    if (found.rowCount() > 1)
        return refused(QStringLiteral("Hay varios usuarios con el código %1 en mayúsculas y minúsculas distintas;"
                                      " no se cambió nada.")
                           .arg(code));
    // From here on the stored spelling is used: for a typed "ana" and a stored "Ana", the update
    // and the message get "Ana".
    const QString stored = found.value(0, 0).toString();
    QString password;
    Outcome why;
    if (!askPassword(entry, &password, &why)) return why;
    if (!passwords::setUserPassword(c, stored, password))
        return refused(QStringLiteral("No se pudo cambiar la contraseña.\n") + c.lastError());
    return {true, QStringLiteral("Se cambió la contraseña del usuario %1.").arg(stored)};
}

Outcome run(const CommandLine& cl, PasswordEntry& entry) {
    // opened owns the connection and has to live until the command has returned.
    DatabaseOpener::Result opened = DatabaseOpener::open(cl.database);
    if (!opened.connection) return refused(opened.message);
    Connection& c = *opened.connection;
    if (cl.action == CommandLine::Action::AddUser) return addUser(c, cl.userCode, cl.userName, entry);
    if (cl.action == CommandLine::Action::SetPassword) return setPassword(c, cl.userCode, entry);
    // Reached for Action::Run, which is no user command.
    return refused(CommandLine::usage());
}

}  // namespace usercommands
