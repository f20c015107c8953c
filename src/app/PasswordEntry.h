#pragma once
// Where the user commands of the command line read a password: the terminal without
// echo in the program (TerminalPassword.h), a script in the tests.
#include <QString>

class PasswordEntry {
public:
    virtual ~PasswordEntry() = default;
    // One password after `prompt`; false when the input ended.
    virtual bool read(const QString& prompt, QString* password) = 0;
};
