/*
 * Looks up one product instance by member, product code and instance number, trimming the three
 * keys before binding them.
 */
#include "ProductInstanceRead.h"

#include "db/Connection.h"

namespace inquiry::views {

bool readProductInstance(Connection& c, const QString& member, const QString& product, const QString& instance,
                         Cursor* out) {
    // The left join keeps the instance when decdeducci lacks its code; cdesproduc is then null.
    return c.exec(QStringLiteral("SELECT i.*, p.cdesdeducc AS cdesproduc FROM dededucaso i"
                                 " LEFT JOIN decdeducci p ON p.ccoddeducc = i.ccoddeducc"
                                 " WHERE i.cidasociad = ? AND i.ccoddeducc = ? AND i.cnumdeducc = ?"),
                  {member.trimmed(), product.trimmed(), instance.trimmed()}, out);
}

}  // namespace inquiry::views
