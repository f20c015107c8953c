/*
 * Lists product movements with one joined statement and then completes the rows in memory. read
 * turns the filters into SQL through met_condiciones and render, runs the statement, and passes
 * the rows to fillEntryRates, which writes the rate of the journal entry into a column selected as
 * 0. Converting to local currency is a separate step: read leaves foreign amounts as stored, and
 * met_convertirlocal changes them in the caller's cursor. Placeholders are positional, so values
 * must enter the parameter list in the order their question marks appear in the text. A failed
 * read shows a message, is logged and yields no listing.
 */
#include "DetailedMovements.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QHash>

namespace savingsmovements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("defrmovimi");
const QString kSystem = QStringLiteral("Mensaje del Sistema");

// Formats the date in the database, in the dialect of the connection. The strftime branch has no
// short year to ask for, so it joins day and month to the last two digits of the year: 7 March
// 1985 gives '07/03/' and substr('1985', 3, 2) = '85', hence '07/03/85'.
QString dayText(const Connection& c, const QString& column, bool shortYear = false) {
    if (c.isPostgres()) return s("to_char(") + column + (shortYear ? s(", 'DD/MM/YY')") : s(", 'DD/MM/YYYY')"));
    return shortYear ? s("strftime('%d/%m/', ") + column + s(") || substr(strftime('%Y', ") + column + s("), 3, 2)")
                     : s("strftime('%d/%m/%Y', ") + column + s(")");
}

// The order column and the group value of each order choice (1 to 7).
struct OrderChoice {
    const char* column;
    const char* group;   // empty: the movement day as text
};
// Position matters: choice n reads entry n - 1. The sixth, by date, has an empty group because it
// groups by the formatted day, which depends on the database and cannot be a constant here.
constexpr OrderChoice kOrders[] = {
    {"v.cidasociad", "v.cidasociad"}, {"b.cnombrecom", "b.cnombrecom"}, {"p.cdesdeducc", "p.cdesdeducc"},
    {"t.cnombretip", "t.cnombretip"}, {"o.cdescmovim", "o.cdescmovim"}, {"v.dfechamovi", ""},
    {"e.cdesasien", "e.cdesasien"}};

// The separator keeps pairs apart that would join to the same text, such as "1" + "23" and "12" +
// "3". Trimming lets values match whatever blanks pad them. Both lookups in this file, by entry
// and by currency and day, must build their keys here.
QString key(const Value& a, const Value& b) { return a.toString().trimmed() + QChar(u'\x1f') + b.toString().trimmed(); }

}  // namespace

// For 1 to 31 March this gives 1 March 00:00 and 1 April 00:00. The second bound is exclusive, so
// compare with >= and <; using <= would let in a movement stamped exactly at midnight of the next
// day.
std::pair<QDateTime, QDateTime> dayBounds(const QDate& from, const QDate& to) {
    return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

DetailedMovements::DetailedMovements(Connection& c, Installation in, Dialogs& dialogs)
    : m_conn(c), m_in(std::move(in)), m_dialogs(dialogs) {}

bool DetailedMovements::servesOwnEmployersOnly() {
    if (!m_in.isClient({"0355"})) return false;
    Cursor sw;
    // A switch that cannot be read keeps the restriction.
    if (!m_conn.exec(s("SELECT cformhabil FROM cabitacora WHERE cformopcio = ?"), {kScreen}, &sw)) return true;
    // No row for the screen counts as switched off, as does a value other than "S" once trimmed.
    return !sw.isEmpty() && sw.value(0, 0).toString().trimmed() == u"S";
}

std::optional<Cursor> DetailedMovements::read(const MovementRun& run) {
    const MovementConditions cond = met_condiciones(run.filters);
    // An order outside the table is clamped rather than rejected: 0 sorts as choice 1 and 9 as
    // choice 7.
    const OrderChoice order = kOrders[qBound(1, run.order, 7) - 1];
    const QString minus = s("t.coperadora = '-'");
    const QString day = dayText(m_conn, s("v.dfechamovi"));
    // Under a '-' type an amount of 50 comes out as -50, while one already stored as -50 stays so.
    // The constant 0 named ntipocambi reserves the column that fillEntryRates replaces, so it must
    // stay in the select list.
    QString sql = s("SELECT v.cidasociad, v.ccoddeducc, v.cnumdeducc,"
                    " CASE WHEN ") + minus + s(" AND v.nmontomovi > 0 THEN -v.nmontomovi ELSE v.nmontomovi END AS nmontomovi,"
                    " v.ncomisinte, b.ccedulasoc, ") + dayText(m_conn, s("b.dfechanaci"), true) + s(" AS dfechanaci,"
                    " CASE WHEN ") + minus + s(" THEN -v.nintermovi ELSE v.nintermovi END AS nintermovi,"
                    " CASE WHEN ") + minus + s(" THEN -v.nmtocargos ELSE v.nmtocargos END AS nmtocargos,"
                    " v.dfechamovi, v.ctipomovim, v.cstatusmov, v.nsaldprinc, v.nsaldinter, v.corigmovim, t.coperadora,"
                    " v.ctipasient, v.cnumasient, p.cdesdeducc, RTRIM(SUBSTR(o.cdescmovim, 1, 15)) AS cdescmovim,"
                    " t.cnombretip, v.cnumrecibo, b.cnombrecom AS cnombreaso, v.cusuarmovi, ") +
                  (QString::fromLatin1(order.group).isEmpty() ? day : QString::fromLatin1(order.group)) +
                  s(" AS grupo, p.ccodmoneda, 0 AS ntipocambi"
                    " FROM VR_Productos_TransacciAhorros v"
                    " INNER JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc");
    Params params;
    // With everything in local currency the rows of every currency are kept, ready for conversion.
    // Otherwise the currency goes into the join of the product, ahead of the dates, so its value
    // has to be pushed first.
    if (!run.filters.allInLocal) {
        sql += s(" AND p.ccodmoneda = ?");
        params.push_back(run.filters.currency.code.trimmed());
    }
    // The inner joins drop a movement lacking its member, type or origin; the left joins keep one
    // whose entry type, user or branch is not found. A branch condition on g still removes
    // movements without a branch, since a null never equals the value.
    sql += s(" INNER JOIN asmaestras b ON b.cidasociad = v.cidasociad"
             " INNER JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim"
             " INNER JOIN georigmovi o ON o.corigmovim = v.corigmovim"
             " LEFT JOIN cotipasien e ON e.ctipasient = v.ctipasient"
             " LEFT JOIN geadminusu u ON u.ccodigousu = v.cusuarmovi"
             " LEFT JOIN gesucursal g ON g.ccodsucurs = u.ccodsucurs"
             " WHERE o.ctipomovim = 'PR' AND v.dfechamovi >= ? AND v.dfechamovi < ?");
    const auto [from, to] = dayBounds(run.from, run.to);
    params.insert(params.end(), {from, to});
    sql += render(cond.movement,
                  {{Table::Movement, s("v")}, {Table::Member, s("b")}, {Table::Product, s("p")},
                   {Table::MovementType, s("t")}, {Table::Branch, s("g")}},
                  &params);
    if (servesOwnEmployersOnly()) {
        sql += s(" AND b.cinstuasoc IN (SELECT cinstasoc FROM cainstxcaj WHERE ccodusuaca = ?)");
        params.push_back(run.user);
    }
    // Currency comes first so that the rows of one currency stay together. The chosen direction
    // applies to the second column alone; currencies remain ascending.
    sql += s(" ORDER BY p.ccodmoneda, ") + QString::fromLatin1(order.column) + (run.descending ? s(" DESC") : s(" ASC"));
    Cursor rows;
    if (!m_conn.exec(sql, params, &rows)) {
        // A failed statement is not "no data": the user reads the server's reason.
        m_dialogs.message(s("No se pudieron leer los movimientos de los productos.\n") + sqlErrorMessage(m_conn),
                          s("Validando..."), Dialogs::Icon::Stop);
        errorlog::recordLast(kScreen, m_conn);
        return std::nullopt;
    }
    // A listing without its entry rates is not handed over: the rows already read are discarded
    // when this step fails.
    if (!fillEntryRates(rows, run)) return std::nullopt;
    return rows;
}

// Needs ctipasient, cnumasient and ntipocambi among the columns of the rows. The rates are matched
// in memory, which avoids a query per movement.
bool DetailedMovements::fillEntryRates(Cursor& rows, const MovementRun& run) {
    if (rows.isEmpty()) return true;
    // Each entry's rate: one line of whichever of the three line tables holds it, for
    // every entry of the run's movements, in one read.
    QString sql = s("SELECT x.ctipasient, x.cnumasient, SUM(x.ntipocambi) FROM (");
    Params params;
    const auto [from, to] = dayBounds(run.from, run.to);
    QStringList parts;
    // MAX reduces the lines of an entry to one figure per table, and the outer SUM merges the
    // tables. An entry with three lines at 520 in one table gives 520, not 1560. This relies on an
    // entry being held by a single table. The EXISTS looks at dates alone, so entries of movements
    // filtered out of the listing may be read too; they are never looked up.
    for (const char* table : {"codesgnoapli", "codesgaplic", "codesghist"}) {
        parts << s("SELECT l.ctipasient, l.cnumasient, MAX(l.ntipocambi) AS ntipocambi FROM ") + s(table) +
                     s(" l WHERE EXISTS (SELECT 1 FROM VR_Productos_TransacciAhorros v WHERE v.ctipasient = l.ctipasient"
                       " AND v.cnumasient = l.cnumasient AND v.dfechamovi >= ? AND v.dfechamovi < ?)"
                       " GROUP BY l.ctipasient, l.cnumasient");
        // Each part has its own two placeholders, so the bounds are pushed once per table, six
        // values in total.
        params.insert(params.end(), {from, to});
    }
    sql += parts.join(s(" UNION ALL ")) + s(") x GROUP BY x.ctipasient, x.cnumasient");
    Cursor rates;
    if (!m_conn.exec(sql, params, &rates)) {
        m_dialogs.message(s("No se pudieron leer los tipos de cambio de los asientos.\n") + sqlErrorMessage(m_conn),
                          s("Validando..."), Dialogs::Icon::Stop);
        errorlog::recordLast(kScreen, m_conn);
        return false;
    }
    QHash<QString, Value> byEntry;
    for (int r = 0; r < rates.rowCount(); ++r) byEntry.insert(key(rates.value(r, 0), rates.value(r, 1)), rates.value(r, 2));
    const int type = rows.columnIndex(s("ctipasient")), number = rows.columnIndex(s("cnumasient"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto found = byEntry.find(key(rows.value(r, type), rows.value(r, number)));
        // A movement whose entry was found in none of the tables keeps a rate of 0, which does not
        // stop the listing.
        rows.replace(r, s("ntipocambi"), found == byEntry.end() ? Value(Decimal(0)) : Value(found->toDecimal()));
    }
    return true;
}

// Works in three passes: find the span of foreign days, check that each foreign row has a rate,
// then convert. The currency column keeps its code afterwards, so a second call on the same rows
// would multiply the amounts again. `local` is compared with trimmed codes and must arrive without
// padding.
bool DetailedMovements::met_convertirlocal(Cursor& rows, const QString& local, const QStringList& amounts,
                                           const QString& dayColumn) {
    const int currency = rows.columnIndex(s("ccodmoneda")), dayIndex = rows.columnIndex(dayColumn);
    QDate first, last;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.value(r, currency).toString().trimmed() == local) continue;
        const QDate d = rows.value(r, dayIndex).toDateTime().date();
        if (!first.isValid() || d < first) first = d;
        if (!last.isValid() || d > last) last = d;
    }
    // No foreign row was met, so there is nothing to convert and no rate is needed.
    if (!first.isValid()) return true;
    // The rates of every foreign currency over the listing's days, in one read.
    Cursor read;
    // One span covers the listing: foreign rows on 3 and 20 May read the rates from 3 May 00:00 up
    // to, but not including, 21 May 00:00.
    if (!m_conn.exec(s("SELECT ccodmoneda, dfechatipo, ntipocamve FROM cotipocambio"
                       " WHERE ccodmoneda <> ? AND dfechatipo >= ? AND dfechatipo < ?"),
                     {local, QDateTime(first, QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))}, &read)) {
        errorlog::recordLast(kScreen, m_conn);
        m_dialogs.message(s("Se produjo una inconsistencia al seleccionar el tipo de cambio"), kSystem,
                          Dialogs::Icon::Information);
        return false;
    }
    // Keyed by currency and calendar day, so the time of either date plays no part. A later row
    // for the same pair replaces the earlier one.
    QHash<QString, Decimal> rates;
    for (int r = 0; r < read.rowCount(); ++r)
        rates.insert(key(read.value(r, 0), read.value(r, 1).toDateTime().date().toString(Qt::ISODate)),
                     read.value(r, 2).toDecimal());
    // Every rate is checked before any row changes: a day without its rate would turn
    // the amounts into zeros.
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, currency).toString().trimmed();
        if (code == local) continue;
        const QDate d = rows.value(r, dayIndex).toDateTime().date();
        if (!rates.contains(key(code, d.toString(Qt::ISODate)))) {
            m_dialogs.message(s("No se ha registrado el tipo de cambio de la moneda ") + code + s(" para el ") +
                                  d.toString(s("dd/MM/yyyy")) + s(".\nNo se emite el reporte."),
                              kSystem, Dialogs::Icon::Information);
            return false;
        }
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, currency).toString().trimmed();
        if (code == local) continue;
        // The pass above proved that this key exists; without it, value() would return a default
        // silently.
        const Decimal rate = rates.value(key(code, rows.value(r, dayIndex).toDateTime().date().toString(Qt::ISODate)));
        // Names in `amounts` that the cursor lacks are skipped. Each product is rounded on its own
        // to two decimals: 10.55 at 505.25 is 5330.3875 and is stored as 5330.39.
        for (const QString& column : amounts)
            if (rows.hasColumn(column))
                rows.replace(r, column, Value((rows.value(r, column).toDecimal() * rate).rounded(2)));
    }
    return true;
}

}  // namespace savingsmovements
