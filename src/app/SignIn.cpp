#include "SignIn.h"

#include "CredentialsPrompt.h"
#include "services/Dialogs.h"
#include "services/Passwords.h"

#include <QSysInfo>

namespace {

const QString kTitle = QStringLiteral("Ingreso al sistema");

// The audit line of an attempt: who (a known user's code; for an unknown one nothing of
// what was typed, which may be a password typed into the wrong box), where (this
// workstation), when (the server's clock) and how it ended; never the password. A line
// that cannot be written changes nothing of the attempt.
void recordAttempt(Connection& c, const QString& knownCode, bool accepted) {
    const QDateTime now = c.serverNow();
    if (!now.isValid()) return;
    QString detail = accepted ? QStringLiteral("Ingreso al sistema aceptado. Estación: ")
                              : knownCode.isEmpty() ? QStringLiteral("Ingreso al sistema rechazado, usuario desconocido. Estación: ")
                                                    : QStringLiteral("Ingreso al sistema rechazado. Estación: ");
    detail += SignIn::workstation();
    c.execTolerant(QStringLiteral("INSERT INTO gebitacora (ccodusuari, cvaloranter, cdetallesi, dfechaapli, cidasociad,"
                                  " caccioneje, cformasist) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {knownCode, QString(), detail, now, QString(),
                    accepted ? SignIn::kAuditAccepted : SignIn::kAuditRefused, QStringLiteral("ingreso")});
}

}  // namespace

QString SignIn::workstation() {
    const QString host = QSysInfo::machineHostName().trimmed();
    return host.isEmpty() ? QStringLiteral("(sin nombre)") : host;
}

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
    // Every check spends the same: the PBKDF2 rounds of the largest older count the table
    // holds and one Argon2id verification, whether the user is unknown, inactive, holds an
    // Argon2id hash or one of the earlier scheme.
    const int rounds = passwords::olderRounds(c);
    // Two codes that differ only in case are ambiguous: neither is chosen, and the attempt
    // is audited as an unknown user's. An unknown or inactive user is verified against the
    // decoy, so the time of the refusal tells nothing.
    if (code.isEmpty() || r.rowCount() != 1) {
        passwords::verifyEvenly(password, passwords::decoy(), rounds);
        recordAttempt(c, QString(), false);
        return out;
    }
    const QString stored = r.value(0, "ccodigousu").toString();
    if (r.value(0, "cstatususu").toString() != QLatin1String("A")) {
        passwords::verifyEvenly(password, passwords::decoy(), rounds);
        recordAttempt(c, stored, false);
        return out;
    }
    const QString encoded = passwords::userEncoding(r.value(0, "cclavehash").toString(), r.value(0, "cclavesalt").toString(),
                                                    int(r.value(0, "nclaveiter").toInt()));
    if (!passwords::verifyEvenly(password, encoded, rounds)) {
        recordAttempt(c, stored, false);
        return out;
    }
    // An older hash (the earlier scheme, a lower cost) is replaced now that the password
    // is known to be right; if that fails the old one still serves.
    if (passwords::needsRehash(encoded)) passwords::rehashUserPassword(c, stored, password, encoded);
    recordAttempt(c, stored, true);
    out.kind = Outcome::Kind::Accepted;
    out.user = stored;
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
