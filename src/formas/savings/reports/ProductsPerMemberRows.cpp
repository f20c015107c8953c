/*
 * Completes and trims the report's rows in memory once they are loaded. Each function changes the
 * Cursor it is given and finds columns by the aliases the statement selected. The three that read
 * the database do so before touching a row, so on failure they show a message, return false and
 * leave the rows as they were. Order matters: applyQuotaBounds needs the counts of met_cantcuotas,
 * and fillProductRates looks up amounts as they then stand, so converting the currency earlier or
 * later changes the amount it uses.
 */
#include "ProductsPerMemberRows.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "schema/savings/ProductRate.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QHash>
#include <optional>

namespace savingsreports {

namespace {

const QString kSystem = QStringLiteral("Mensaje del Sistema");
const QString kScreen = QStringLiteral("defrdecsoc");

// Joins the three codes into one hash key, trimmed so that padding doesn't part equal codes. The
// separator keeps neighbours distinct: without it, member 1 with product 23 and member 12 with
// product 3 would both begin 123.
QString instanceKey(const Value& member, const Value& product, const Value& number) {
    return member.toString().trimmed() + QChar(u'\x1f') + product.toString().trimmed() + QChar(u'\x1f') +
           number.toString().trimmed();
}

}  // namespace

// Works in two passes, first rates and then amounts. A converted row takes the local currency
// code, so a second call skips it and doesn't multiply it again.
bool met_convertirlocal(Connection& c, Dialogs& d, Cursor& rows, Grouping grouping, const QDate& day) {
    Cursor local;
    // Exactly one parameter row is required; none or several count as a failure. The left join
    // lets a local currency without a comoneda row through, with an empty name.
    if (!c.exec(QStringLiteral("SELECT p.cmonelocal, m.cdescmoned FROM coparametr p"
                               " LEFT JOIN comoneda m ON m.ccodmoneda = p.cmonelocal"),
                {}, &local) ||
        local.rowCount() != 1) {
        errorlog::recordLast(kScreen, c);
        d.message(QStringLiteral("Se produjo una inconsistencia al consultar la moneda local"), kSystem,
                  Dialogs::Icon::Exclamation);
        return false;
    }
    const QString localCode = local.value(0, 0).toString().trimmed();
    const QString localName = local.value(0, 1).toString();
    const bool withQuota = grouping == Grouping::Member || grouping == Grouping::Department;
    const int code = rows.columnIndex(QStringLiteral("ccodmoneda"));
    const int name = rows.columnIndex(QStringLiteral("cdescmoned"));
    QStringList amounts{QStringLiteral("nmtoprinci"), QStringLiteral("nmtointere")};
    if (withQuota) amounts << QStringLiteral("nmtocuotas");

    // Every rate first, so that a failure leaves the rows as they were.
    QHash<QString, Decimal> rates;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString currency = rows.value(r, code).toString().trimmed();
        // Each foreign currency is read once, however many rows use it; the local one needs no
        // rate.
        if (currency == localCode || rates.contains(currency)) continue;
        Cursor rate;
        const bool ok = c.exec(QStringLiteral("SELECT ntipocamve FROM cotipocambio WHERE ccodmoneda = ? AND dfechatipo = ?"),
                               {currency, day}, &rate);
        if (!ok) errorlog::recordLast(kScreen, c);
        // A missing rate for that day stops the conversion just as a failed read does, since the
        // rows of that currency could not be converted.
        if (!ok || rate.isEmpty()) {
            d.message(QStringLiteral("Se produjo una inconsistencia al consultar el Tipo de cambio de ") +
                          rows.value(r, name).toString().trimmed(),
                      kSystem, Dialogs::Icon::Exclamation);
            return false;
        }
        rates.insert(currency, rate.value(0, 0).toDecimal());
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString currency = rows.value(r, code).toString().trimmed();
        if (currency == localCode) continue;
        // Found for every row that gets here, because the first pass stored a rate for each
        // foreign currency. At a rate of 512.34, an amount of 10.55 gives 5405.187 and is stored
        // as 5405.19.
        const Decimal rate = rates.value(currency);
        for (const QString& column : amounts)
            rows.replace(r, column, Value((rows.value(r, column).toDecimal() * rate).rounded(2)));
        rows.replace(r, QStringLiteral("ccodmoneda"), Value(localCode));
        rows.replace(r, QStringLiteral("cdescmoned"), Value(localName));
    }
    return true;
}

// Counts the movements marked + for every instance in one grouped query and then matches them in
// memory, which avoids a query per row. The rows need cidasociad, ccoddeducc and cnumdeducc, so
// the summary shapes don't suit it.
bool met_cantcuotas(Connection& c, Dialogs& d, Cursor& rows, const QString& product) {
    QString sql = QStringLiteral("SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, COUNT(*) FROM dehistosoc h"
                                 " INNER JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim WHERE t.coperadora = '+'");
    Params params;
    // An empty product counts the movements of all products; a given one only narrows the read.
    if (!product.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND h.ccoddeducc = ?");
        params.push_back(product.trimmed());
    }
    sql += QStringLiteral(" GROUP BY h.cidasociad, h.ccoddeducc, h.cnumdeducc");
    Cursor counts;
    if (!c.exec(sql, params, &counts)) {
        errorlog::recordLast(kScreen, c);
        d.message(QStringLiteral("No se pudo cálcular la cantidad de cuotas pagadas por el ") +
                      globals().vpbc_asociado.trimmed().toLower(),
                  kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    QHash<QString, qint64> byInstance;
    byInstance.reserve(counts.rowCount());
    for (int r = 0; r < counts.rowCount(); ++r)
        byInstance.insert(instanceKey(counts.value(r, 0), counts.value(r, 1), counts.value(r, 2)),
                          counts.value(r, 3).toInt());
    const int member = rows.columnIndex(QStringLiteral("cidasociad"));
    const int code = rows.columnIndex(QStringLiteral("ccoddeducc"));
    const int number = rows.columnIndex(QStringLiteral("cnumdeducc"));
    // An instance without a counted movement gets 0, through the default passed to value.
    for (int r = 0; r < rows.rowCount(); ++r)
        rows.replace(r, QStringLiteral("ncuotas"),
                     Value(Decimal(byInstance.value(
                         instanceKey(rows.value(r, member), rows.value(r, code), rows.value(r, number)), 0))));
    return true;
}

// Reads the tiers once and picks each row's rate by its product and the sum of principal and
// interest: 900 and 100 are looked up as 1000. It writes ntasa, a column that only the Detailed
// shape selects.
bool fillProductRates(Connection& c, Dialogs& d, Cursor& rows) {
    Cursor tiers;
    if (!schema::product::readRateTiers(c, &tiers)) {
        errorlog::recordLast(kScreen, c);
        d.message(QStringLiteral("No se pudieron leer las tasas de los productos.\n") + sqlErrorMessage(c), kSystem,
                  Dialogs::Icon::Exclamation);
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        rows.replace(r, QStringLiteral("ntasa"),
                     Value(schema::product::rateForAmount(
                         tiers, rows.value(r, QStringLiteral("ccoddeducc")).toString(),
                         rows.value(r, QStringLiteral("nmtoprinci")).toDecimal() +
                             rows.value(r, QStringLiteral("nmtointere")).toDecimal())));
    return true;
}

void applyQuotaBounds(Cursor& rows, int minimum, int maximum) {
    // Two zeros mean that no bounds were given, so every row stays.
    if (minimum == 0 && maximum == 0) return;
    const Decimal lo(minimum), hi(maximum);
    // Runs from the end because removing a row moves up those after it; going forward would skip
    // one. Both bounds are included: with 3 and 12, counts of 2 and 13 go while 3 and 12 stay.
    for (int r = rows.rowCount() - 1; r >= 0; --r) {
        const Decimal n = rows.value(r, QStringLiteral("ncuotas")).toDecimal();
        if (n > hi || n < lo) rows.remove(r);
    }
}

void applyZeroFilters(Cursor& rows, bool percentZero, bool quotaZero) {
    for (int r = rows.rowCount() - 1; r >= 0; --r) {
        const QString kind = rows.value(r, QStringLiteral("cutilcuota")).toString().trimmed();
        // Rows of any other kind are governed by neither box and stay.
        if (kind != u"S" && kind != u"N") continue;
        // The same amount, nmtocuotas, is tested for both kinds; only the box differs. With
        // quotaZero unchecked an S row at 0 is removed, and with it checked an S row at 25 is.
        const int sign = rows.value(r, QStringLiteral("nmtocuotas")).toDecimal().signum();
        // A checked box keeps only the zero rows of its kind, an unchecked one drops them.
        const bool checked = kind == u"S" ? quotaZero : percentZero;
        if (checked ? sign > 0 : sign == 0) rows.remove(r);
    }
}

}  // namespace savingsreports
