/*
 * Turns the choices of three listings into SQL with positional parameters and fills a cursor with
 * the rows. The optional filters are appended in step with their values, so each added question
 * mark needs its push_back at the same place in the order. The two requests with choices have a
 * refusal that must come back empty before the query runs, since the queries do not check the
 * choices again.
 */
#include "DueReports.h"

#include "core/Text.h"

#include <QDateTime>

namespace duereports {

namespace {

QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Shared by the overdue and maturity queries, whose filters rely on the aliases a, d and m. The
// inner joins leave out an instance that has no catalogue or member row.
const QString kInstance = QStringLiteral(
    " FROM dededucaso a JOIN decdeducci d ON d.ccoddeducc = a.ccoddeducc"
    " JOIN asmaestras m ON m.cidasociad = a.cidasociad");

}  // namespace

// None would also give the payroll column; the refusal stops it before a query is built.
QString dateColumn(UpdateDate d) {
    return d == UpdateDate::Manual ? QStringLiteral("dfecactman") : QStringLiteral("dfecactpla");
}

QString memberName(const QString& stored) { return text::threePartName(stored); }

QString refusal(const OverdueRequest& r) {
    // A code is asked only when its group stands at 2. Zero days is accepted here and a negative
    // number is not.
    const bool missing = r.members < 1 || r.members > 2 || r.products < 1 || r.products > 2 ||
                         r.date == UpdateDate::None || r.order < 1 || r.order > 3 || r.days < 0 ||
                         (r.members == 2 && r.member.trimmed().isEmpty()) ||
                         (r.products == 2 && r.product.trimmed().isEmpty());
    return missing ? kMissing : QString();
}

// With 31 March as the working date and 30 days, the bound is 1 March.
QDate overdueBound(const OverdueRequest& r) { return r.today.addDays(-r.days); }

bool overdueQuotas(Connection& c, const OverdueRequest& r, Cursor* rows) {
    const QString column = dateColumn(r.date);   // one of two fixed names
    QString sql = QStringLiteral("SELECT a.cidasociad, m.cnombreaso, a.ccoddeducc, d.cdesdeducc, a.cdescripci,"
                                 " a.cnumdeducc, a.nmtocuotas, a.nmtoprinci, a.%1 AS %1")
                      .arg(column) +
                  kInstance + QStringLiteral(" WHERE a.%1 < ?").arg(column);
    // The comparison is strictly below the start of the day after the bound, which takes in the
    // bound's whole day. For a bound of 1 March the value is 2 March 00:00, so an update at 18:00
    // on 1 March is listed.
    Params params{dayStart(overdueBound(r).addDays(1))};
    if (r.products == 2) {
        sql += QStringLiteral(" AND a.ccoddeducc = ?");
        params.push_back(r.product);
    }
    if (r.members == 2) {
        sql += QStringLiteral(" AND a.cidasociad = ?");
        params.push_back(r.member);
    }
    // Indexed by order less one, so an order outside 1 to 3 would read past the array. The third
    // sorts the newest date first, which puts the fewest days overdue at the top; it alone has a
    // placeholder, hence the separate arg below.
    static const char* const orders[] = {"a.ccoddeducc, a.cidasociad, a.cnumdeducc",
                                         "m.cnombreaso, a.ccoddeducc, a.cnumdeducc",
                                         "a.%1 DESC, a.ccoddeducc, a.cidasociad"};
    const QString order = QString::fromLatin1(orders[r.order - 1]);
    sql += QStringLiteral(" ORDER BY ") + (r.order == 3 ? order.arg(column) : order);
    Cursor read;
    if (!c.exec(sql, params, &read)) return false;
    read.addColumn(QStringLiteral("nnumcantdi"));
    read.addColumn(QStringLiteral("fechaactua"));   // the chosen date again, under one name for the layout
    for (int i = 0; i < read.rowCount(); ++i) {
        read.replace(i, QStringLiteral("cnombreaso"), Value(memberName(read.value(i, QStringLiteral("cnombreaso")).toString())));
        // The time of day is dropped before counting: from 1 March 18:00 to a working date of 31
        // March is 30 days.
        const QDate day = read.value(i, column).toDateTime().date();
        read.replace(i, QStringLiteral("nnumcantdi"), Value(qint64(day.daysTo(r.today))));
        read.replace(i, QStringLiteral("fechaactua"), read.value(i, column));
    }
    // The caller's cursor is assigned only from here on, so a failed statement leaves it
    // untouched.
    read.first();
    *rows = std::move(read);
    return true;
}

QString refusal(const MaturityRequest& r) {
    // The days matter only by term, where at least 1 is needed; by cut-off they are ignored.
    const bool missing = r.products < 1 || r.products > 2 || r.kind < 1 || r.kind > 2 || r.condition.isEmpty() ||
                         (r.products == 2 && r.product.trimmed().isEmpty()) || (r.kind == 1 && r.days <= 0);
    return missing ? kMissing : QString();
}

bool maturities(Connection& c, const MaturityRequest& r, Cursor* rows) {
    QString sql = QStringLiteral("SELECT a.ccoddeducc, d.cdesdeducc, a.cnumdeducc, m.cnombreaso, a.cidasociad,"
                                 " a.dfecactman, a.dfecactpla, a.nmtoprinci, a.nmtocuotas, a.cnumepagos") +
                  kInstance;
    const QDateTime from = dayStart(r.today);
    Params params;
    if (r.kind == 1) {
        // The end is exclusive, hence the extra day: from 10 June with 5 days the range stops
        // before 16 June 00:00 and keeps all of 15 June.
        const QDateTime afterEnd = dayStart(r.today.addDays(r.days + 1));
        // The outer parentheses keep the OR together when the product and condition filters are
        // added with AND. The same two bounds are given twice, once for each date column.
        sql += QStringLiteral(" WHERE ((a.dfecactman >= ? AND a.dfecactman < ?) OR (a.dfecactpla >= ? AND a.dfecactpla < ?))");
        params = {from, afterEnd, from, afterEnd};
    } else {
        sql += QStringLiteral(" WHERE (a.dfecactman >= ? OR a.dfecactpla >= ?)");
        params = {from, from};
    }
    if (r.products == 2) {
        sql += QStringLiteral(" AND a.ccoddeducc = ?");
        params.push_back(r.product);
    }
    if (r.condition != QStringLiteral("99")) {
        sql += QStringLiteral(" AND m.ccondasoci = ?");
        params.push_back(r.condition);
    }
    sql += QStringLiteral(" ORDER BY a.ccoddeducc, a.cnumdeducc, a.cidasociad");
    if (!c.exec(sql, params, rows)) return false;
    rows->first();
    return true;
}

// The inner join supplies the product's name and leaves out tiers whose product is not in the
// catalogue.
bool rateTiers(Connection& c, const QString& product, Cursor* rows) {
    QString sql = QStringLiteral("SELECT t.ccoddeducc, t.ccoditasas, t.cdestiptas, t.nrangoinic, t.nrangofina, t.nporcetasa,"
                                 " d.cdesdeducc FROM detipotasa t JOIN decdeducci d ON d.ccoddeducc = t.ccoddeducc");
    Params params;
    if (!product.isEmpty()) {
        sql += QStringLiteral(" WHERE t.ccoddeducc = ?");
        params.push_back(product);
    }
    sql += QStringLiteral(" ORDER BY t.ccoddeducc, t.ccoditasas");
    if (!c.exec(sql, params, rows)) return false;
    rows->first();
    return true;
}

}  // namespace duereports
