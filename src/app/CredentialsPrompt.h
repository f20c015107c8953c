#pragma once
// Where the start-up asks for passwords: masked input boxes in the application, a script
// in the tests. No password passes through Dialogs, the log or any message.
#include <QString>

class CredentialsPrompt {
public:
    virtual ~CredentialsPrompt() = default;
    // The first run: the administrator's new password, typed twice. False when the user
    // gave up.
    virtual bool newPassword(QString* password, QString* repeated) = 0;
    // Sign-in: the user's code and password. False when the user gave up.
    virtual bool signIn(QString* user, QString* password) = 0;
};
