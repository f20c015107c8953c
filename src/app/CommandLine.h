#pragma once
// The program's arguments: velnor [--db PATH|postgresql://...]
#include <QString>
#include <QStringList>

struct CommandLine {
    QString database;   // empty: the embedded default database
    QString error;      // the message to show when the arguments are not understood

    bool ok() const { return error.isEmpty(); }
    // `arguments` as QCoreApplication::arguments() gives them (the program first).
    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};
