#pragma once
// The models that test databases are copied from: the application's schema and seed rows
// laid once, by the first process that needs them, and found by every later one.
//   SQLite: a migrated database file in the temporary folder.
//   PostgreSQL: a template database on the test server (CREATE DATABASE ... TEMPLATE).
// A model is named after the stamp of the schema's code and the day it was laid (the seed
// opens the books in the working date's month), so a changed migration or a new day makes
// a new one and a stale one is never copied.
#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace testdb {

// What getting a model took: found as it was, or laid by this process.
struct ModelReady {
    QString name;       // the file's path (SQLite), the template database's name (PostgreSQL)
    bool made = false;
    qint64 msecs = 0;
    QString error;      // empty when the model is there
    bool ok() const { return error.isEmpty(); }
    // The line the test log shows: which model, and whether it was made or reused.
    QString logLine(const char* engine) const;
};

// The part of a model's name that says what it holds: the schema's stamp and the day.
QString modelKey(const QDate& today);

// SQLite: the model file for today's key, made when missing.
ModelReady sqliteModel();

// PostgreSQL: the template database for the server's day, made when missing on the server
// of `serverUri` (a URI naming the database the tests connect to first).
ModelReady pgTemplate(const QString& serverUri);
// The same for a template of the given name: laid under an advisory lock on the name, so
// that of processes starting at once one lays it and the others wait and find it. It is
// laid under a name of its own, closed, renamed into place and marked a template that
// takes no connections: CREATE DATABASE refuses to copy a database someone is connected
// to, and copies of one template may run side by side.
ModelReady pgTemplate(const QString& serverUri, const QString& name);

// The URI of `database` on the server of `serverUri`.
QString pgDatabaseUri(const QString& serverUri, const QString& database);

// Names of the test databases, so leftovers of a killed run can be told apart.
inline constexpr const char* kPgTestPrefix = "velnor_t_";
inline constexpr const char* kPgTemplatePrefix = "velnor_tpl_";

// Drops every template but `keep` and every test database a killed run left behind. For
// the start of a run, while no test is connected: `dropped` gets their names.
bool pgDropLeftovers(const QString& serverUri, const QString& keep, QStringList* dropped, QString* error);

}  // namespace testdb
