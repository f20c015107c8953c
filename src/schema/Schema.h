#pragma once
// The database schema: DDL per area in portable SQL, created and upgraded by version,
// and the rows a new installation needs.
//
// DDL may use these tokens, replaced per engine:
//   {{ID}}        an auto-numbered primary key column type
//   {{BLOB}}      a binary column type
// On SQLite every NUMERIC column of a CREATE or ALTER TABLE also gets its range check
// (ColumnUpgrade.h), so no UPDATE can store an amount SQLite does not keep exactly.
#include "db/Connection.h"

#include <QString>
#include <functional>
#include <vector>

namespace schema {

// One step of a migration: a DDL statement, or a function that inspects the database and
// changes it (ensureTable, addColumns), for steps that depend on what is already there.
struct Step {
    Step(const QString& statement) : sql(statement) {}
    Step(const char* statement) : sql(QString::fromUtf8(statement)) {}
    Step(std::function<bool(Connection&, QString* error)> f) : run(std::move(f)) {}
    QString sql;
    std::function<bool(Connection&, QString* error)> run;
};

struct Migration {
    int version;                       // 1, 2, ... within the area
    std::vector<Step> statements;      // run in order inside one transaction
    // A step that differs by engine (ColumnUpgrade.h), run after the statements.
    std::function<bool(Connection&, QString* error)> apply = {};
};

struct Area {
    QString name;                      // "general", "accounting", ...
    std::vector<Migration> migrations;
    // Rows of a new installation, run once after the area's first migration.
    std::function<bool(Connection&, QString* error)> seed;
};

// Every area, in creation order.
const std::vector<Area>& areas();

// Creates or upgrades every area inside one transaction; false with the reason. A
// database whose version of an area is above this program's (a newer release upgraded
// it) is refused before anything is written, with newerDatabaseMessage().
bool ensure(Connection& c, QString* error);
QString newerDatabaseMessage(const QStringList& areas);
// What the last ensure() that committed has to tell the user once (a step's note, such as
// the closings whose snapshots could not be re-dated); empty when nothing.
QStringList startNotices();
// For a step: a note for the start, kept when the upgrade commits.
void noteForTheStart(const QString& text);

// The engine's form of a DDL statement (tokens replaced).
QString ddl(const Connection& c, const QString& statement);

// Steps built from column metadata (ColumnDef.h). A table that several areas or
// migrations grow: ensureTable creates it with every column when it is missing and
// otherwise adds the columns it lacks, in order; addColumns only adds missing columns of
// an existing table (a missing table is a failure). Columns already there are left as
// they are, so a later migration can list a table's whole record.
struct ColumnDef;
Step ensureTable(const QString& table, const std::vector<ColumnDef>& columns, const QStringList& key = {});
Step addColumns(const QString& table, const std::vector<ColumnDef>& columns);
// Creates an index unless one of that name exists (both engines: IF NOT EXISTS).
Step ensureIndex(const QString& name, const QString& table, const QStringList& columns, bool unique = false,
                 const QString& where = {});

}  // namespace schema
