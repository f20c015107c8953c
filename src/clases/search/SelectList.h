#pragma once
// The column lists the screens give the search windows ("cidasociad, rtrim(cnombrecom)
// as cnombreaso"): split at the commas outside parentheses and quotes, each item an
// expression with an optional alias. These texts come from code, never from the user.
#include <QList>
#include <QString>

namespace selectlist {

struct Item {
    QString expression;   // "rtrim(cnombrecom)"
    QString alias;        // "cnombreaso"; empty when none
    // The column name the result carries: the alias, or the last part of a plain
    // (qualified) column ("a.ccuentacon" -> "ccuentacon"), in lower case; empty for an
    // expression without an alias.
    QString resultName() const;
    QString text() const { return alias.isEmpty() ? expression : expression + QStringLiteral(" AS ") + alias; }
};

QList<Item> parse(const QString& list);
// Splits at top-level commas only (headers and widths are split plainly).
QStringList splitTopLevel(const QString& list);
// A plain column, optionally qualified: "ccuentacon", "a.ccuentacon".
bool isColumnName(const QString& name);
// True when a text given by code can go into a statement: no statement separator and
// no comment.
bool isPlausibleSql(const QString& text);

}  // namespace selectlist
