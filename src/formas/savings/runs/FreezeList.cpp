/*
 * Reads the product instances that can be frozen or released and fills the caller's cursor with
 * them. load() builds one statement from the filter and passes each row read through termAllows(),
 * which drops the instances whose term is over. The output columns are set before the early
 * returns, so an empty list still has its columns.
 */
#include "FreezeList.h"

#include "MemberNames.h"
#include "core/Dates.h"
#include "db/Connection.h"

namespace savings::freezing {

namespace {
bool noDate(const QDateTime& d) { return !d.isValid() || dates::isEmptyDate(d); }
}  // namespace

// A mark other than N or S is refused. An end date settles the case by itself; the start counts
// only without one. Example: a start of 1 January 2024 with 12 months gives 360 days, so the
// instance passes up to 26 December 2024, that moment included.
bool termAllows(const QString& cutilplazo, const QDateTime& start, const QDateTime& end, qint64 months,
                const QDateTime& now, bool anyEndDatePasses) {
    const QString term = cutilplazo.trimmed();
    if (term == QLatin1String("N")) return true;
    if (term != QLatin1String("S")) return false;
    if (!noDate(end)) return anyEndDatePasses || end >= now;
    if (noDate(start)) return false;
    return start.addDays(months * 30) >= now;
}

bool load(Connection& c, const ListFilter& f, Cursor* out, QString* error) {
    out->reset({QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"), QStringLiteral("ccoddeducc"),
                QStringLiteral("cdesdeducc"), QStringLiteral("cnumdeducc"), QStringLiteral("lmarcadoas")});
    if (f.product.isEmpty()) return true;
    QString sql = QStringLiteral(
                      "SELECT i.cidasociad, %1 AS cnombreaso, i.ccoddeducc, p.cdesdeducc, i.cnumdeducc,"
                      " p.cutilplazo, i.dfechainic, i.dfechafina, i.nplazodedu"
                      " FROM dededucaso i"
                      " JOIN decdeducci p ON p.ccoddeducc = i.ccoddeducc"
                      " JOIN asmaestras m ON m.cidasociad = i.cidasociad"
                      " WHERE i.ccoddeducc = ? AND p.cactivoaso = 'S'")
                      .arg(threePieceName(QStringLiteral("m")));
    // Values are bound by position, so a condition added below must push its value at the same
    // point in the order as its placeholder.
    Params params{f.product};
    if (!f.employer.isEmpty()) {
        sql += QStringLiteral(" AND m.cinstuasoc = ?");
        params.push_back(f.employer);
    }
    if (!f.workCentre.isEmpty()) {
        sql += QStringLiteral(" AND m.cidivision = ?");
        params.push_back(f.workCentre);
    }
    // Freezing lists the instances without an active row, releasing those with one. Rows already
    // released do not count in either mode.
    sql += f.mode == Mode::Freeze ? QStringLiteral(" AND NOT EXISTS") : QStringLiteral(" AND EXISTS");
    sql += QStringLiteral(" (SELECT 1 FROM deprodcong g WHERE g.cidasociad = i.cidasociad"
                          " AND g.ccoddeducc = i.ccoddeducc AND g.cnumdeducc = i.cnumdeducc AND g.cproconged = 'S')");
    // A member filter without an id gives the empty list and sends no query, instead of listing
    // the product for every member.
    if (f.memberFilter) {
        if (f.memberId.trimmed().isEmpty()) return true;
        sql += QStringLiteral(" AND i.cidasociad = ?");
        params.push_back(f.memberId.trimmed());
    }
    sql += QStringLiteral(" AND p.cutilplazo IN ('N', 'S')");
    if (!f.restriction.isEmpty()) {
        sql += QStringLiteral(" AND ") + f.restriction.sql;
        params.insert(params.end(), f.restriction.params.begin(), f.restriction.params.end());
    }
    sql += QStringLiteral(" ORDER BY i.cidasociad, i.ccoddeducc, i.cnumdeducc");
    Cursor rows;
    if (!c.exec(sql, params, &rows)) {
        if (error) *error = c.lastError();
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!termAllows(rows.value(r, QStringLiteral("cutilplazo")).toString(),
                        rows.value(r, QStringLiteral("dfechainic")).toDateTime(),
                        rows.value(r, QStringLiteral("dfechafina")).toDateTime(),
                        rows.value(r, QStringLiteral("nplazodedu")).toInt(), f.now, f.anyEndDatePasses))
            continue;
        out->appendNamed({{QStringLiteral("cidasociad"), rows.value(r, QStringLiteral("cidasociad"))},
                          {QStringLiteral("cnombreaso"), rows.value(r, QStringLiteral("cnombreaso"))},
                          {QStringLiteral("ccoddeducc"), rows.value(r, QStringLiteral("ccoddeducc"))},
                          {QStringLiteral("cdesdeducc"), rows.value(r, QStringLiteral("cdesdeducc"))},
                          {QStringLiteral("cnumdeducc"), rows.value(r, QStringLiteral("cnumdeducc"))},
                          {QStringLiteral("lmarcadoas"), 0}});
    }
    out->first();
    return true;
}

}  // namespace savings::freezing
