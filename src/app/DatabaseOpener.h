#pragma once
// Opens the database the workstation works on and brings its schema up to date: a
// SQLite file (the embedded default in the user's data folder when none is named) or a
// PostgreSQL URI. A PostgreSQL database that does not exist is created through the
// server's maintenance database "postgres" when the user may create databases; otherwise
// the message says how to create it. A database that cannot be opened, a file that is not
// a database and a server that does not answer give a Spanish message and leave nothing
// behind.
#include "db/Connection.h"

#include <QString>
#include <memory>

class DatabaseOpener {
public:
    struct Result {
        std::unique_ptr<Connection> connection;  // null on failure
        QString message;                         // why, when it failed
        // What the upgrade of this start has to tell the user once (schema::startNotices).
        QStringList notices;
    };

    // The embedded default: <AppDataLocation>/velnor.db.
    static QString defaultPath();
    // `spec` empty opens (and creates when missing) the embedded default.
    static Result open(const QString& spec);
    // The database as it may be shown: a URI without its password.
    static QString displayName(const QString& spec);
};
