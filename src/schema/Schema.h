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

struct Migration {
    int version;                       // 1, 2, ... within the area
    std::vector<QString> statements;   // run in order inside one transaction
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

// Creates or upgrades every area inside one transaction; false with the reason.
bool ensure(Connection& c, QString* error);

// The engine's form of a DDL statement (tokens replaced).
QString ddl(const Connection& c, const QString& statement);

}  // namespace schema
