/*
 * Builds the origin and destination lists by running one grouped query twice, with extra
 * conditions and a positive-balance test for the origin. met_actualiza_listas gets the user's
 * product restriction once and hands it to both reads. Each read adds SQL text and bound values
 * side by side, then turns the result rows into display rows with formatted amounts.
 */
#include "BulkChangeLists.h"

#include "db/Connection.h"
#include "services/UserProducts.h"

namespace savings::bulkchange {

// Commas go in from the right, so positions still to be visited do not shift: 1234567.5 gives
// whole "1234567", then "1234,567" at 4 and "1,234,567" at 1. The sign is taken off first and put
// back last, so it never counts as a digit.
QString formatAmount(const Decimal& value) {
    const QString plain = value.abs().toString(2);
    const qsizetype dot = plain.indexOf(u'.');
    QString whole = plain.left(dot);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    return (value.isNegative() ? QStringLiteral("-") : QString()) + whole + plain.mid(dot);
}

QString noProductsMessage() {
    return QStringLiteral("No tiene suficientes permisos para acceder a \nlos productos registrados en el sistema, o no\n"
                          "existen productos registrados. \nConsulte con su administrador de sistema");
}

namespace {
// On a failed query it returns false before touching out.
bool readList(Connection& c, const ListFilters& f, bool origin, const SqlFilter& restriction, Cursor* out) {
    QString sql = QStringLiteral(
        "SELECT i.ccoddeducc, i.cnumdeducc, MAX(d.cdesdeducc), SUM(i.nmtoprinci), SUM(i.nmtointere),"
        " COALESCE(MAX(f.congelado), 0)"
        " FROM dededucaso i JOIN asmaestras m ON m.cidasociad = i.cidasociad"
        " JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc"
        " LEFT JOIN (SELECT ccoddeducc, cnumdeducc, SUM(nmontocong) AS congelado FROM deprodcong"
        "  WHERE ctipconged = 'T' AND cproconged = 'S' AND dfeclimitd >= ? GROUP BY ccoddeducc, cnumdeducc) f"
        "  ON f.ccoddeducc = i.ccoddeducc AND f.cnumdeducc = i.cnumdeducc"
        " WHERE d.ctranferen = 'S' AND d.cascotrans = 'S'");
    // The date binds first because its placeholder sits in the freeze subquery, ahead of the WHERE
    // clause. With a working date of 10 March, a freeze counts when its limit is 11 March 00:00 or
    // later.
    Params params{QDateTime(f.workingDate.addDays(1), QTime(0, 0))};
    auto filter = [&](const QString& column, const QString& value) {
        if (value.trimmed().isEmpty()) return;
        sql += QStringLiteral(" AND m.") + column + QStringLiteral(" = ?");
        params.push_back(value.trimmed());
    };
    filter(QStringLiteral("cinstuasoc"), f.employer);
    if (origin) {
        filter(QStringLiteral("ccondlabor"), f.labourCondition);
        filter(QStringLiteral("ccondasoci"), f.memberCondition);
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM deprodcong z WHERE z.cidasociad = i.cidasociad"
                              " AND z.ccoddeducc = i.ccoddeducc AND z.cnumdeducc = i.cnumdeducc AND z.ctipconged = 'N'"
                              " AND z.cproconged = 'S')");
    }
    // The restriction's values must follow those of the filters, as its text does.
    if (!restriction.isEmpty()) {
        sql += QStringLiteral(" AND ") + restriction.sql;
        params.insert(params.end(), restriction.params.begin(), restriction.params.end());
    }
    sql += QStringLiteral(" GROUP BY i.ccoddeducc, i.cnumdeducc");
    // The test uses the sums before freezes: a group with 100 in principal, all of it frozen, is
    // still listed, with principal 0.
    if (origin) sql += QStringLiteral(" HAVING SUM(i.nmtoprinci) + SUM(i.nmtointere) > 0");
    sql += QStringLiteral(" ORDER BY i.ccoddeducc, i.cnumdeducc");
    Cursor r;
    if (!c.exec(sql, params, &r)) return false;
    out->reset({QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("ctotPri"), QStringLiteral("ctotInt"),
                QStringLiteral("TotPri"), QStringLiteral("TotInt")});
    for (int i = 0; i < r.rowCount(); ++i) {
        const Decimal principal = r.value(i, 3).toDecimal() - r.value(i, 5).toDecimal();
        const Decimal interest = r.value(i, 4).toDecimal();
        out->append({r.value(i, 0).toString().trimmed() + u'-' + r.value(i, 1).toString().trimmed(),
                     r.value(i, 2).toString().trimmed(), formatAmount(principal), formatAmount(interest), principal,
                     formatAmount(interest)});
    }
    return true;
}
}  // namespace

Lists met_actualiza_listas(Connection& c, const ListFilters& f) {
    Lists l;
    // The alias "d" must stay the one readList gives decdeducci.
    const auto r = userproducts::restriction(c, f.user, QStringLiteral("d"));
    l.switchUnread = r.switchUnread;
    // A failed origin read skips the destination, which then stays empty.
    l.ok = readList(c, f, true, r.filter, &l.origin) && readList(c, f, false, r.filter, &l.destination);
    return l;
}

}  // namespace savings::bulkchange
