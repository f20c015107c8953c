/*
 * Reads the default bank and a bank's accounts through the caller's connection, filling out
 * parameters. The return value tells whether the read went through, so finding nothing is still
 * true, with an empty result. defaultAccount simply takes the first row of accountsOfBank, which
 * makes that query's ordering decide the default.
 */
#include "DefaultBank.h"

namespace defaultbank {

bool defaultBank(Connection& c, Bank* out) {
    *out = {};
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT ccodibanca, cnombbanca FROM bainstbanc WHERE cescogeban = ? ORDER BY ccodibanca LIMIT 1"),
                {QStringLiteral("S")}, &r))
        return false;
    if (!r.isEmpty()) *out = {r.value(0, 0).toString().trimmed(), r.value(0, 1).toString().trimmed()};
    return true;
}

bool accountsOfBank(Connection& c, const QString& bank, const AccountScope& scope, Cursor* out, const QStringList& columns) {
    QStringList select{QStringLiteral("a.cctabancar")};
    for (const QString& column : columns) {
        const QString name = column.trimmed().toLower();
        // Column names are spliced into the SQL text, where no parameter can be bound, so each
        // must pass this check first.
        if (!Connection::isSafeIdentifier(name)) {
            c.setLastError(QStringLiteral("Columna no válida: %1").arg(column));
            return false;
        }
        if (name != QLatin1String("cctabancar")) select << QStringLiteral("a.") + name;
    }
    select << QStringLiteral("CASE WHEN a.cctabancar = b.cctabancar THEN 'S' ELSE 'N' END AS por_defecto");
    QString sql = QStringLiteral("SELECT %1 FROM bactasbanc a JOIN bainstbanc b ON b.ccodibanca = a.ccodibanca"
                                 " WHERE a.ccodibanca = ?")
                      .arg(select.join(QStringLiteral(", ")));
    Params params{bank.trimmed()};
    const SqlFilter inScope = scope.filter(QStringLiteral("a.cctabancar"));
    if (!inScope.isEmpty()) {
        sql += QStringLiteral(" AND ") + inScope.sql;
        // Scope values follow the bank code, matching the order of the placeholders in the
        // statement.
        params.insert(params.end(), inScope.params.begin(), inScope.params.end());
    }
    // "S" sorts after "N", so DESC puts the default account first; when the scope excludes it, the
    // lowest account number leads.
    sql += QStringLiteral(" ORDER BY por_defecto DESC, a.cctabancar");
    return c.exec(sql, params, out);
}

bool defaultAccount(Connection& c, const QString& bank, const AccountScope& scope, QString* out) {
    out->clear();
    Cursor rows;
    if (!accountsOfBank(c, bank, scope, &rows)) return false;
    if (!rows.isEmpty()) *out = rows.value(0, 0).toString().trimmed();
    return true;
}

}  // namespace defaultbank
