#include "SnapshotDates.h"

#include "Schema.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace schema {

std::optional<QDateTime> snapshotDate(const QDateTime& stamp, const QString& cmescierre, int fiscalMonth) {
    bool ok = false;
    const int code = cmescierre.trimmed().toInt(&ok);
    if (!ok || code < 1 || code > 13 || !stamp.isValid()) return std::nullopt;
    const bool fiscal = code == 13;
    const int month = fiscal ? fiscalMonth : code;
    if (month < 1 || month > 12) return std::nullopt;
    const QDate day = stamp.date();
    const int year = month <= day.month() ? day.year() : day.year() - 1;
    const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
    return QDateTime(last, fiscal ? QTime(23, 59, 59) : QTime(0, 0));
}

namespace {

bool fail(Connection& c, QString* error) {
    if (error) *error = c.lastError();
    return false;
}

struct Move {
    QDateTime from, to;
    QString month;
};

// The start tells the accountant, once, which closings kept the stamp of the moment they
// ran: the reports of those months find no snapshot on the month's last day.
void noteLeft(const std::vector<std::pair<QString, QDateTime>>& left) {
    if (left.empty()) return;
    QStringList named;
    for (const auto& [month, stamp] : left)
        named << QStringLiteral("mes %1 (cerrado el %2)").arg(month.trimmed(), stamp.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    noteForTheStart(QStringLiteral("Al actualizar la base de datos no se pudo llevar al último día de su mes la instantánea del"
                                   " catálogo de estos cierres: %1. Revise los reportes de esos meses.")
                        .arg(named.join(QStringLiteral(", "))));
}

}  // namespace

bool redateSnapshots(Connection& c, QString* error) {
    Cursor params;
    if (!c.exec(QStringLiteral("SELECT ntipoperio, cmescierre FROM coparametr"), {}, &params)) return fail(c, error);
    if (params.rowCount() == 0) return true;
    const bool monthly = params.value(0, 0).toInt() == 1;
    const int fiscalMonth = params.value(0, 1).toString().trimmed().toInt();

    Cursor closings;
    if (!c.exec(QStringLiteral("SELECT DISTINCT dfechacata, cmescierre FROM cocatahist ORDER BY dfechacata"), {}, &closings))
        return fail(c, error);
    std::vector<std::pair<QString, QDateTime>> left;
    if (!monthly) {
        // User-defined periods: their months are the user's, none is moved.
        for (int i = 0; i < closings.rowCount(); ++i)
            left.emplace_back(closings.value(i, 1).toString(), closings.value(i, 0).toDateTime());
        noteLeft(left);
        return true;
    }
    std::set<QDateTime> held;                 // every stamp as it stands
    std::map<QDateTime, int> wanted;          // how many closings ask for each new stamp
    std::vector<Move> moves;
    for (int i = 0; i < closings.rowCount(); ++i) {
        const QDateTime stamp = closings.value(i, 0).toDateTime();
        held.insert(stamp);
        const QString month = closings.value(i, 1).toString();
        const std::optional<QDateTime> date = snapshotDate(stamp, month, fiscalMonth);
        if (!date) {
            left.emplace_back(month, stamp);
            continue;
        }
        ++wanted[*date];
        if (date->date() != stamp.date()) moves.push_back({stamp, *date, month});
    }
    // One closing at a time, each to a stamp no snapshot holds then: a new date two
    // closings would share, or that a snapshot left where it is holds, is not taken.
    bool moved = true;
    while (moved && !moves.empty()) {
        moved = false;
        for (auto m = moves.begin(); m != moves.end();) {
            if (wanted[m->to] > 1 || held.count(m->to)) {
                ++m;
                continue;
            }
            if (!c.exec(QStringLiteral("UPDATE cocatahist SET dfechacata = ? WHERE dfechacata = ? AND cmescierre = ?"),
                        {m->to, m->from, m->month}))
                return fail(c, error);
            held.erase(m->from);
            held.insert(m->to);
            m = moves.erase(m);
            moved = true;
        }
    }
    for (const Move& m : moves) left.emplace_back(m.month, m.from);
    std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    noteLeft(left);
    return true;
}

}  // namespace schema
