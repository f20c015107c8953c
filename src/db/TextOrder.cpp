/*
 * Builds SQL conditions that compare an expression by code point, with each bound passed as a
 * value in the filter while the expression goes into the text as given.
 */
#include "TextOrder.h"

#include "Connection.h"

namespace textorder {

// The parentheses put the whole expression under the collation: in a || b COLLATE x it would apply
// to b alone.
QString codePoints(const Connection& c, const QString& expression) {
    // A UTF-8 database compares by bytes under "C", which is the code points' order.
    return QStringLiteral("(") + expression + (c.isPostgres() ? QStringLiteral(") COLLATE \"C\"") : QStringLiteral(") COLLATE BINARY"));
}

SqlFilter atLeast(const Connection& c, const QString& expression, const QString& low) {
    return {codePoints(c, expression) + QStringLiteral(" >= ?"), {low}};
}

SqlFilter atMost(const Connection& c, const QString& expression, const QString& high) {
    return {codePoints(c, expression) + QStringLiteral(" <= ?"), {high}};
}

SqlFilter firstCharacterBetween(const Connection& c, const QString& expression, const QString& low,
                                const QString& high) {
    // An empty text yields an empty first character, which sorts below any non-empty `low` and so
    // is left out.
    const QString first = codePoints(c, QStringLiteral("substr(") + expression + QStringLiteral(", 1, 1)"));
    return {first + QStringLiteral(" BETWEEN ? AND ?"), {low, high}};
}

}  // namespace textorder
