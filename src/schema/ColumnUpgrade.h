#pragma once
// Changes to existing tables that SQLite cannot make with ALTER TABLE: a column's type,
// and the range check of its amount columns (ValueChecks.h). SQLite rebuilds the table
// (a new table from the changed CREATE text, the rows copied, the old one dropped, the
// new one renamed, its indexes made again), all inside the caller's transaction;
// PostgreSQL alters the column in place.
#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace schema {

// Gives each of the table's `columns` the type `type` ("NUMERIC(18,2)"), keeping its
// rows. False with the reason.
bool changeColumnTypes(Connection& c, const QString& table, const QStringList& columns, const QString& type,
                       QString* error);

// changeColumnTypes as the step of a migration (Migration::apply).
std::function<bool(Connection&, QString*)> columnTypesStep(const QString& table, const QStringList& columns,
                                                           const QString& type);

// A CREATE TABLE or ALTER TABLE ... ADD COLUMN text of SQLite with the range check of its
// scale after every NUMERIC column (valuechecks::sqliteAmountCheck), added where it is
// missing and replaced where it was made for another range; any other text as it is.
QString withAmountChecks(const QString& statement);

// SQLite: rebuilds every table of the main database whose amount columns lack their
// range check or carry one of another range (a database laid down before the checks
// existed, or before they followed the column's scale); nothing on PostgreSQL or when
// every table has them. False with the reason.
bool ensureAmountChecks(Connection& c, QString* error);

}  // namespace schema
