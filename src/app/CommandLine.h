#pragma once
// The program's arguments:
//   velnor [--db PATH|postgresql://...]                        opens the application
//   velnor [--db ...] --add-user CODE "Name"                   adds a user, then ends
//   velnor [--db ...] --set-password CODE                      sets a user's password, then ends
#include <QString>
#include <QStringList>

struct CommandLine {
    // What the program does: open its window, or one of the user commands and end.
    enum class Action { Run, AddUser, SetPassword };

    QString database;   // empty: the embedded default database
    Action action = Action::Run;
    QString userCode;   // the user of --add-user and --set-password
    QString userName;   // the name of --add-user
    QString error;      // the message to show when the arguments are not understood

    bool ok() const { return error.isEmpty(); }
    // `arguments` as QCoreApplication::arguments() gives them (the program first).
    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};
