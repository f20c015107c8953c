/*
 * Runs the bank and account queries of the process screens, both through scoped, which adds the
 * user's account filter. Each names bactasbanc as a, the alias the filter uses. False means a
 * refused switch column or a failed query.
 */
#include "RunLists.h"

#include "db/Connection.h"

namespace runs {

// The sql must stop inside an open WHERE. For banks the tail closes the EXISTS, so the filter
// lands where a is visible; it holds no placeholder, as the scope's values come last.
bool RunLists::scoped(QString sql, Params params, const QString& tail, Cursor* out) {
    const SqlFilter scope = m_scope.filter(QStringLiteral("a.cctabancar"));
    if (!scope.isEmpty()) {
        sql += QStringLiteral(" AND (") + scope.sql + u')';
        params.insert(params.end(), scope.params.begin(), scope.params.end());
    }
    return m_c.exec(sql + tail, params, out);
}

bool RunLists::banks(Cursor* out) {
    if (!Connection::isSafeIdentifier(m_switch)) return false;
    return scoped(QStringLiteral("SELECT b.cnombbanca, b.ccodibanca, b.cescogeban, b.cctabancar FROM bainstbanc b WHERE EXISTS"
                                 " (SELECT 1 FROM bactasbanc a WHERE a.ccodibanca = b.ccodibanca AND a.%1 = ?")
                      .arg(m_switch),
                  {QStringLiteral("S")}, QStringLiteral(") ORDER BY b.cnombbanca, b.ccodibanca"), out);
}

bool RunLists::accounts(const QString& bank, Cursor* out) {
    if (!Connection::isSafeIdentifier(m_switch)) return false;
    return scoped(QStringLiteral("SELECT a.cctabancar, a.ccodibanca, a.ccuentacon, a.cbenefbanc FROM bactasbanc a"
                                 " WHERE a.ccodibanca = ? AND a.%1 = ?")
                      .arg(m_switch),
                  {bank.trimmed(), QStringLiteral("S")}, QStringLiteral(" ORDER BY a.cctabancar"), out);
}

int RunLists::defaultBankRow(const Cursor& banks) {
    int found = -1;
    // No break at a match: with rows 1 and 3 marked, 3 wins.
    for (int r = 0; r < banks.rowCount(); ++r)
        if (banks.value(r, QStringLiteral("cescogeban")).toString().trimmed() == u"S") found = r;
    return found < 0 && !banks.isEmpty() ? 0 : found;
}

}  // namespace runs
