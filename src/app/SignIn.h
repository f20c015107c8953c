#pragma once
// Sign-in against geadminusu: an active user (cstatususu "A") whose password verifies
// against the stored hash (services/Passwords.h). A wrong user, a wrong password and an
// inactive user get the same message and cost the same time, the first attempt after a
// start included and whatever kind of hash the user's row holds, so neither tells anybody
// which part was wrong nor who has not signed in since an upgrade. A hash of the earlier
// scheme or a lower cost is replaced at the user's successful sign-in. Every attempt,
// accepted or refused, is written to the audit log with the user's code, the workstation
// and the server's time; an attempt for a code no user has is logged as an unknown user's,
// without the text typed (never a password). Three failures end the application.
#include "db/Connection.h"

#include <QString>

class CredentialsPrompt;

class SignIn {
public:
    static constexpr int kMaxAttempts = 3;
    // The audit actions of an accepted and a refused attempt (gebitacora.caccioneje).
    static inline const QString kAuditAccepted = QStringLiteral("30");
    static inline const QString kAuditRefused = QStringLiteral("31");
    // The workstation's name as the audit line gives it.
    static QString workstation();
    static QString refusalMessage() { return QStringLiteral("Usuario o contraseña incorrectos."); }
    static QString tooManyMessage() {
        return QStringLiteral("Se ha excedido el número de intentos permitidos. La aplicación se cerrará.");
    }

    struct Outcome {
        enum class Kind { Accepted, Refused, Failed } kind = Kind::Refused;
        QString user;     // the code as stored (Accepted)
        QString name;     // cnomusuari (Accepted)
        QString error;    // the database's reason (Failed)
        bool accepted() const { return kind == Kind::Accepted; }
    };

    // Checks one pair. The user code is compared without regard to case or surrounding
    // blanks; the password exactly as typed.
    static Outcome check(Connection& c, const QString& user, const QString& password);

    // Asks up to kMaxAttempts times through the prompt; refusals and failures are shown
    // through Dialogs. Accepted only on success; Refused when the user gave up or used up
    // the attempts; Failed when the database could not be read.
    static Outcome run(Connection& c, CredentialsPrompt& prompt);
};
