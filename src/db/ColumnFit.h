#pragma once
// Values held to the columns of the table they are written to, before the statement is
// sent, so that both engines refuse alike and store alike (Connection::widthProblem is
// the check alone):
//  - a text wider than its VARCHAR(n)/CHAR(n) column and an amount (a number, or a text
//    that reads as one) that does not fit its NUMERIC(p,s) once rounded to s are refused
//    with a message naming the field ("El campo nmontomovi admite a lo sumo ...");
//  - fit() rounds, on SQLite, an amount with more decimals than its column's scale to
//    that scale half away from zero in the values the writer then binds, as PostgreSQL
//    rounds it on write (0.005 in NUMERIC(18,2) is stored as 0.01 on both).
// `captions` names a column by the caption of the box its value came from (lower-case
// column name to caption, e.g. "nmontosobr" -> "Saldo Sobregira:"): a screen's save tells
// the user which box to correct; a process names the column.
#include "Connection.h"
#include "Value.h"

#include <QStringList>
#include <optional>

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

class Connection;

namespace columnfit {

using Values = std::vector<std::pair<QString, Value>>;
using Captions = QHash<QString, QString>;

// Empty when every value fits its column of `table`; otherwise the message naming the
// first that does not.
QString problem(Connection& c, const QString& table, const Values& values, const Captions* captions = nullptr);
// problem(), and on SQLite the amounts of `values` rounded to their columns' scale.
QString fit(Connection& c, const QString& table, Values& values, const Captions* captions = nullptr);

// fit() for many rows of the same columns (a batch): each column's width looked up once,
// each row's values given in the columns' order. Each column is classed once: one no
// width bounds is not looked at; a text is measured only when it has more UTF-16 units
// than its width; an amount at or below its column's bound (valuechecks::amountBound)
// passes without a message being worked out. The refusals and roundings are fit()'s.
class RowFitter {
public:
    RowFitter(Connection& c, const QString& table, const QStringList& columns);
    // Empty when every value fits; otherwise the message naming the first that does not.
    // On SQLite the amounts are rounded to their columns' scale in place.
    QString fit(Params& row) const;

private:
    struct Column {
        enum class Kind { Unbounded, Text, Numeric };
        QString name;
        Kind kind = Kind::Unbounded;
        Connection::NumericWidth numeric{};
        std::optional<Decimal> bound;  // Numeric: the largest magnitude that fits, none unbounded
        int textWidth = 0;
    };
    // The full check of one value (its message, its rounding), for what the quick tests
    // of fit() do not settle.
    QString checked(const Column& col, Value& v) const;
    std::vector<Column> m_columns;
    bool m_sqlite = false;
};

}  // namespace columnfit
