#pragma once
// The application's CredentialsPrompt: modal boxes with masked password entries.
#include "CredentialsPrompt.h"

class QtCredentialsPrompt : public CredentialsPrompt {
public:
    bool newPassword(QString* password, QString* repeated) override;
    bool signIn(QString* user, QString* password) override;

private:
    QString m_lastUser;   // offered again after a refused attempt
};
