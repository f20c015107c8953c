/*
 * Turns a period kind and a few dates into the first and last day of a statement, and writes those
 * days as text limits. readPeriodInputs goes first and needs history and workingDate already set,
 * since they decide what it queries. statementPeriod then works from memory alone: it starts at a
 * month's first day, at the day after a closing, or at the bounds of an accounting period.
 */
#include "StatementPeriod.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace statements {

namespace {

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// The latest closing before `before` (any when `before` is not valid), none when none is.
std::optional<QDate> latestClosing(const std::vector<QDate>& closings, const QDate& before) {
    // One pass that doesn't rely on the list's order. The comparison with `before` is strict: for
    // 31/03 with closings 31/03 and 28/02 it gives 28/02, so the statement starts on 01/03.
    std::optional<QDate> latest;
    for (const QDate& d : closings)
        if ((!before.isValid() || d < before) && (!latest || d > *latest)) latest = d;
    return latest;
}

std::optional<QDate> dayAfter(const std::optional<QDate>& d) {
    // No earlier closing stays none, which leaves the period without a lower limit.
    return d ? std::optional<QDate>(d->addDays(1)) : std::nullopt;
}

}  // namespace

QString StatementPeriod::startText() const {
    return start ? start->toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00") : QString();
}

QString StatementPeriod::endText() const {
    return end.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59");
}

std::optional<StatementPeriod> statementPeriod(const PeriodInputs& in) {
    StatementPeriod p;
    if (in.kind == 1) {
        if (in.history) {
            p.start = in.fromPreviousClosing ? dayAfter(latestClosing(in.closings, in.closing)) : firstOfMonth(in.closing);
            p.end = in.closing;
        } else {
            // The invalid date lifts the bound, so the newest closing of the list counts.
            p.start = in.fromPreviousClosing ? dayAfter(latestClosing(in.closings, QDate())) : firstOfMonth(in.workingDate);
            p.end = in.workingDate;
        }
        return p;
    }
    if (in.history) {
        // The start from the server function of the collection periods applies only where
        // that function exists, which it does not here.
        p.start = firstOfMonth(in.closing);
        p.end = in.closing;
        return p;
    }
    for (const AccountingPeriod& a : in.periods) {
        // Both ends belong to the period, and the first match wins; as read, that is the one
        // starting earliest.
        if (a.first <= in.workingDate && in.workingDate <= a.last) {
            p.start = a.first;
            p.end = a.last;
            return p;
        }
    }
    return std::nullopt;
}

bool readPeriodInputs(Connection& c, PeriodInputs& in, QString* message, const QString& screen) {
    Cursor kind;
    if (!c.exec(QStringLiteral("SELECT ntipoperio FROM coparametr"), {}, &kind)) {
        errorlog::recordLast(screen, c);
        if (message) *message = QStringLiteral("Hubo problemas para elegir el tipo de período\n") + sqlErrorMessage(c);
        return false;
    }
    // No row, or a null kind, counts as monthly.
    in.kind = kind.isEmpty() || kind.value(0, 0).isNull() ? 1 : int(kind.value(0, 0).toInt());
    // Cleared before the early return, so inputs used again carry no periods from an earlier read.
    in.periods.clear();
    if (in.kind == 1 || in.history) return true;
    Cursor periods;
    if (!c.exec(QStringLiteral("SELECT dfechainic, dfechafina FROM codetaperi WHERE dfechainic <= ? AND dfechafina >= ?"
                               " ORDER BY dfechainic"),
                {in.workingDate, in.workingDate}, &periods)) {
        errorlog::recordLast(screen, c);
        if (message)
            *message = QStringLiteral("Hubo problemas para seleccionar los datos de los periodos\n") + sqlErrorMessage(c);
        return false;
    }
    for (int r = 0; r < periods.rowCount(); ++r)
        in.periods.push_back({periods.value(r, 0).toDate(), periods.value(r, 1).toDate()});
    return true;
}

}  // namespace statements
