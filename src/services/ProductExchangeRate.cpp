/*
 * Settles the local currency first and looks in cotipocambio only for the others. Failures come
 * back as negative numbers, so a caller must test the sign before multiplying by the result.
 */
#include "ProductExchangeRate.h"

#include "GlobalState.h"
#include "db/Connection.h"

Decimal prgtipocamb(Connection& c, const QString& currency, const QString&) {
    const Decimal unreadable(-1), undefined(-2);
    Cursor local;
    if (!c.execTolerant(QStringLiteral("SELECT cmonelocal FROM coparametr"), {}, &local) || local.rowCount() != 1)
        return unreadable;
    const QString cur = currency.trimmed();
    // Returned before the date is worked out, so the local currency needs no stored rate.
    if (local.value(0, 0).toString().trimmed() == cur) return Decimal(1);
    QDate day = globals().vpbdfechahoy;
    if (!day.isValid()) day = c.serverNow().date();
    if (!day.isValid()) return unreadable;
    // Rates are stored at the start of their day; the bounds take the whole day.
    Cursor r;
    // For 15/03 the range runs from 15/03 up to but not including 16/03, and the latest rate
    // within it wins.
    if (!c.execTolerant(QStringLiteral("SELECT ntipocamve FROM cotipocambio WHERE ccodmoneda = ?"
                                       " AND dfechatipo >= ? AND dfechatipo < ? ORDER BY dfechatipo DESC LIMIT 1"),
                        {cur, day, day.addDays(1)}, &r))
        return unreadable;
    if (r.isEmpty() || r.value(0, 0).isNull()) return undefined;
    return r.value(0, 0).toDecimal();
}

Decimal prgtipocamb(const QString& currency, const QString& account) {
    Connection* c = dbOrNull();
    return c ? prgtipocamb(*c, currency, account) : Decimal(-1);
}
