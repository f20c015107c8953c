/*
 * Turns the stored switch and a user's grants into a condition the caller appends to its product
 * query.
 */
#include "UserProducts.h"

#include "db/Connection.h"

namespace userproducts {

std::optional<QString> restrictionSwitch(Connection& c) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT cvalidausu FROM deparamgen LIMIT 1"), {}, &r) || r.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toString().trimmed();
}

Restriction restriction(Connection& c, const QString& user, const QString& alias, const QString& productColumn) {
    Restriction out;
    const std::optional<QString> on = restrictionSwitch(c);
    out.switchUnread = !on.has_value();
    // A NULL or blank stored value differs from "S" and lifts the limit; an unread one falls
    // through.
    if (on && *on != QLatin1String("S")) return out;
    // Both names are spliced into the SQL text, where no placeholder can stand, so they are
    // checked first.
    if (!Connection::isSafeIdentifier(alias) || !Connection::isSafeIdentifier(productColumn)) {
        out.filter = {QStringLiteral("1 = 0"), {}};
        return out;
    }
    out.filter.sql = QStringLiteral("EXISTS (SELECT 1 FROM deprodusua pu WHERE pu.ccoddeducc = %1.%2 AND pu.ccodigousu = ?)")
                         .arg(alias, productColumn);
    out.filter.params = {user.trimmed()};
    return out;
}

}  // namespace userproducts
