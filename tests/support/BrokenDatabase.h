#pragma once
// A connection whose every read fails as it fails in the world, for the tests of what a
// process tells when a read fails:
//
//   SQLite: a copy of the scratch database, opened, whose pages after the first are then
//   overwritten (a disk damaged under the running program): every table read answers
//   "database disk image is malformed".
//   PostgreSQL: a session of the scratch database ended by the server
//   (pg_terminate_backend), with the database refusing new connections meanwhile, so
//   that no reconnection brings it back: every statement answers a lost connection.
//
// The scratch's own connection is left working, to check what the failing one wrote.
#include "TestDb.h"
#include "db/SqliteConnection.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace brokendb {

struct Broken {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    QString problem;   // why it could not be made (empty when made)
};

inline std::unique_ptr<Broken> make(testdb::Scratch& scratch) {
    auto b = std::make_unique<Broken>();
    Connection& main = *scratch.conn;
    if (scratch.engine == testdb::Engine::Postgres) {
        b->conn = scratch.openAnother();
        const qint64 pid = b->conn ? b->conn->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt() : 0;
        if (pid <= 0) {
            b->problem = QStringLiteral("no second session");
            return b;
        }
        // From the connection that made the database: a database cannot refuse its own.
        Connection& admin = scratch.admin ? *scratch.admin : main;
        if (!admin.exec(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS false").arg(scratch.database)) ||
            !admin.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)))
            b->problem = admin.lastError();
        return b;
    }
    if (!main.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))) {
        b->problem = main.lastError();
        return b;
    }
    const qint64 page = main.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    const QString copy = b->dir.filePath(QStringLiteral("danada.db"));
    if (!QFile::copy(scratch.spec, copy)) {
        b->problem = QStringLiteral("the database file could not be copied");
        return b;
    }
    // Opened first (the schema read), then damaged under the open connection, as a disk
    // that fails while the program runs.
    QString why;
    b->conn = SqliteConnection::open(copy, &why);
    if (!b->conn) {
        b->problem = why;
        return b;
    }
    QFile f(copy);
    if (!f.open(QIODevice::ReadWrite) || f.size() <= page) {
        b->problem = QStringLiteral("the copy could not be damaged");
        return b;
    }
    f.seek(page);
    f.write(QByteArray(f.size() - page, '\x7f'));
    f.close();
    return b;
}

}  // namespace brokendb
