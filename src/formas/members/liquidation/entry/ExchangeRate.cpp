/*
 * Finds a rate with one query that joins the account to the currency's rates, so the account's
 * range code picks the column.
 */
#include "ExchangeRate.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

#include <QDateTime>

namespace members::liquidation {

Decimal met_traetipocambio(Connection& c, const QString& currency, const QString& account, const QDate& day) {
    Cursor r;
    // Rates are stored at the start of their day; the bounds take the whole day.
    if (!c.execTolerant(QStringLiteral("SELECT CASE WHEN UPPER(TRIM(a.crangocont)) IN ('A', 'D', 'I') THEN t.ntipocamco"
                                       " ELSE t.ntipocamve END FROM cocatalogo a JOIN cotipocambio t ON t.ccodmoneda = ?"
                                       " WHERE a.ccuentacon = ? AND t.dfechatipo >= ? AND t.dfechatipo < ?"
                                       " ORDER BY t.dfechatipo DESC LIMIT 1"),
                        {currency.trimmed(), account.trimmed(), QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))},
                        &r)) {
        // The failed read is logged here, because the caller gets the same zero as for a missing
        // rate and cannot tell them apart.
        errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
        return Decimal();
    }
    // An unknown account empties the join just as a day without a rate does.
    return r.isEmpty() ? Decimal() : r.value(0, 0).toDecimal();
}

}  // namespace members::liquidation
