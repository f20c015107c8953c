#pragma once
// Column metadata: one description of a column that drives its DDL, the value a new row
// takes, and the typed value written and read back. Wide records (a product, a credit
// line, the credit parameters) are tables of these, so the schema, the column list of a
// screen and its read and write mapping come from one place.
//
//   const std::vector<schema::ColumnDef> kColumns = {
//       schema::text("ccoddeducc", 4), schema::flag("cacumcuota"),
//       schema::amount("nmtomaximo", 11, 2), schema::whole("nplazomaxi"),
//       schema::timestamp("dfechaaper")};
//   migration.statements.push_back(schema::ensureTable("decdeducci", kColumns, {"ccoddeducc"}));
//
// Texts are stored without trailing blanks and default to ''; flags are one character,
// "S" or "N" (default "N"); numbers default to 0; dates and time stamps are nullable and
// default to null.
#include "db/Connection.h"
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace schema {

enum class ColumnKind {
    Text,       // VARCHAR(width)
    Flag,       // VARCHAR(1), "S" / "N"
    Whole,      // INTEGER
    BigWhole,   // BIGINT
    Numeric,    // NUMERIC(width, scale): amounts, percentages, rates
    Date,       // DATE
    Timestamp,  // TIMESTAMP
    Memo,       // TEXT of any length
};

struct ColumnDef {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int width = 0;        // Text: characters; Numeric: precision
    int scale = 0;        // Numeric: decimals
    bool nullable = false;  // dates and time stamps are always nullable
    // The DDL default as an SQL literal ("'N'", "0", "''"); empty: the kind's neutral one.
    QString defaultSql;

    bool isNumber() const { return kind == ColumnKind::Whole || kind == ColumnKind::BigWhole || kind == ColumnKind::Numeric; }
    bool isDate() const { return kind == ColumnKind::Date || kind == ColumnKind::Timestamp; }
    bool isText() const { return kind == ColumnKind::Text || kind == ColumnKind::Flag || kind == ColumnKind::Memo; }
};

// Builders of the usual kinds.
ColumnDef text(const QString& name, int width, const QString& defaultText = {});
ColumnDef flag(const QString& name, QChar defaultFlag = u'N');
ColumnDef amount(const QString& name, int precision = 18, int scale = 2);
ColumnDef whole(const QString& name, qint64 defaultNumber = 0);
ColumnDef bigWhole(const QString& name);
ColumnDef date(const QString& name);
ColumnDef timestamp(const QString& name);
ColumnDef memo(const QString& name);
// A copy that accepts null (texts and numbers are NOT NULL with a default otherwise).
ColumnDef nullable(ColumnDef c);

// "cname VARCHAR(10) NOT NULL DEFAULT ''" and the like.
QString columnDdl(const ColumnDef& c);
// CREATE TABLE with the columns in order and the key (empty: no primary key).
QString createTableDdl(const QString& table, const std::vector<ColumnDef>& columns, const QStringList& key = {});

// The value a new row holds in the column: '' , "N" (or the flag's default), 0, or null.
Value neutralValue(const ColumnDef& c);
// A value made fit for binding into the column: texts trimmed of trailing blanks (a
// flag's empty value stays empty), numbers as Decimal rounded to the scale (whole
// numbers as integers), dates as QDate / QDateTime, null kept for nullable columns and
// replaced by the neutral value otherwise.
Value toColumn(const ColumnDef& c, const Value& v);

// The definition of a column of a list, by name (case-insensitive); null when absent.
const ColumnDef* findColumn(const std::vector<ColumnDef>& columns, const QString& name);
QStringList columnNames(const std::vector<ColumnDef>& columns);

}  // namespace schema
