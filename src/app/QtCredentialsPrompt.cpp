/*
 * Asks for credentials in modal dialogs. Cancelling returns false and leaves the caller's strings
 * untouched. Nothing is validated here: the first-run code compares the two new passwords and
 * checks their length.
 */
#include "QtCredentialsPrompt.h"

#include "CredentialsDialog.h"
#include "FirstRun.h"

bool QtCredentialsPrompt::newPassword(QString* password, QString* repeated) {
    CredentialsDialog d(QStringLiteral("Primer ingreso"),
                        QStringLiteral("La base de datos no tiene usuarios. Escriba dos veces la contraseña del "
                                       "usuario ADMIN (al menos %1 caracteres).").arg(FirstRun::kMinimumLength),
                        {QStringLiteral("txtclave"), QStringLiteral("Contraseña:"), true},
                        {QStringLiteral("txtconfirma"), QStringLiteral("Repita la contraseña:"), true});
    if (d.exec() != QDialog::Accepted) return false;
    *password = d.first();
    *repeated = d.second();
    return true;
}

bool QtCredentialsPrompt::signIn(QString* user, QString* password) {
    CredentialsDialog d(QStringLiteral("Ingreso al sistema"), QString(),
                        {QStringLiteral("txtusuario"), QStringLiteral("Usuario:"), false},
                        {QStringLiteral("txtclave"), QStringLiteral("Contraseña:"), true});
    // The name is remembered on every accepted dialog, before anyone has verified it, so a
    // repeated sign-in starts with the name typed last and only the password has to be entered
    // again.
    if (!m_lastUser.isEmpty()) d.setFirst(m_lastUser);
    if (d.exec() != QDialog::Accepted) return false;
    *user = m_lastUser = d.first();
    *password = d.second();
    return true;
}
