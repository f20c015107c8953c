#include "SignIn.h"

#include "CredentialsPrompt.h"
#include "services/Dialogs.h"
#include "services/Passwords.h"

namespace {

const QString kTitle = QStringLiteral("Ingreso al sistema");

// Verifies against a throw-away hash when the user is unknown or inactive, so such an
// attempt takes as long as a wrong password and the timing tells nothing either.
void spendVerification(const QString& password) {
    static const passwords::Hashed decoy = passwords::hashPassword(QStringLiteral("velnor-decoy-password"));
    passwords::verifyPassword(password, decoy.hash, decoy.salt, decoy.iterations);
}

}  // namespace

SignIn::Outcome SignIn::check(Connection& c, const QString& user, const QString& password) {
    Outcome out;
    const QString code = user.trimmed().toUpper();
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT ccodigousu, cnomusuari, cstatususu, cclavehash, cclavesalt, nclaveiter"
                               " FROM geadminusu WHERE UPPER(ccodigousu) = ? LIMIT 2"),
                {code}, &r)) {
        out.kind = Outcome::Kind::Failed;
        out.error = c.lastError();
        return out;
    }
    // Two codes that differ only in case are ambiguous: neither is chosen.
    if (code.isEmpty() || r.rowCount() != 1 || r.value(0, "cstatususu").toString() != QLatin1String("A")) {
        spendVerification(password);
        return out;
    }
    if (!passwords::verifyPassword(password, r.value(0, "cclavehash").toString(), r.value(0, "cclavesalt").toString(),
                                   int(r.value(0, "nclaveiter").toInt())))
        return out;
    out.kind = Outcome::Kind::Accepted;
    out.user = r.value(0, "ccodigousu").toString();
    out.name = r.value(0, "cnomusuari").toString();
    return out;
}

SignIn::Outcome SignIn::run(Connection& c, CredentialsPrompt& prompt) {
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        QString user, password;
        if (!prompt.signIn(&user, &password)) return {};
        const Outcome o = check(c, user, password);
        if (o.kind == Outcome::Kind::Accepted) return o;
        if (o.kind == Outcome::Kind::Failed) {
            Dialogs::current().message(QStringLiteral("No se pudo verificar el usuario.\n\n") + o.error,
                                       QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
            return o;
        }
        const QString text = attempt < kMaxAttempts ? refusalMessage() : refusalMessage() + u'\n' + tooManyMessage();
        Dialogs::current().message(text, kTitle, Dialogs::Icon::Stop);
    }
    return {};
}
