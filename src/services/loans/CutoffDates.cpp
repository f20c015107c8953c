/*
 * Steps a loan's payroll cut-off to the next one and reads the employer and payroll settings that
 * bear on it. Both next-cut-off routines try firstStep, which answers when there is no current
 * cut-off or it equals the formalisation date; what is left goes to calendarStep or to a plain
 * count of days. Only get_nextcorte2 needs the connection, for the member's payroll type. No state
 * is kept between calls.
 */
#include "CutoffDates.h"

#include "db/Connection.h"
#include "services/Dialogs.h"

#include <cstdlib>

namespace loans {

QDate lastDayOfMonth(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

QDate addMonthsKeepingEnd(const QDate& anchor, int months) {
    const QDate moved = anchor.addMonths(months);  // Qt keeps the day or takes the month's last
    // Month end is judged on the anchor, not on the moved date: 28/02/2023 plus one month gives
    // 31/03/2023, but 28/02/2024 gives 28/03/2024.
    if (anchor.day() == anchor.daysInMonth()) return lastDayOfMonth(moved);
    return moved;
}

namespace {

// Steps 3 to 6 of the calendar rule, for a current cut-off that is set and is not the
// formalisation date.
QDate calendarStep(int frequency, const QDate& formalised, const QDate& current) {
    const QDate monthEnd = lastDayOfMonth(current);
    if (frequency == 15) {
        const int dayA = formalised.day();
        // Two days of slack keep a cut-off clipped by a short month in its own half: formalised on
        // the 30th, 28/02 still counts as the loan's day.
        if (std::abs(current.day() - dayA) > 2) {
            // The current cut-off lies on the other half of the fortnightly schedule.
            if (dayA <= 28 || dayA <= monthEnd.day()) {
                // Formalised on the 20th, 05/03 moves to 20/03; formalised on the 5th, 20/03 moves
                // to 05/04. A day up to 16 exists in every month.
                if (dayA > 16) return QDate(current.year(), current.month(), dayA);
                const QDate next = current.addMonths(1);
                return QDate(next.year(), next.month(), dayA);
            }
            return monthEnd;
        }
        const QDate plus = current.addDays(15);
        // From the first half, fifteen days may not leave the month: 16/02/2023 would reach 03/03
        // and stops at 28/02. From the second half they may: 20/03 gives 04/04.
        if (plus > monthEnd && current.day() <= 16) return monthEnd;
        return plus;
    }
    if (frequency == 30) return lastDayOfMonth(QDate(current.year(), current.month(), 1).addMonths(1));
    return current.addDays(frequency);
}

// Step 2: the first cut-off after the formalisation.
std::optional<QDate> firstStep(int frequency, const QDate& formalised, const QDate& current) {
    if (!current.isValid() || current == formalised)
        return frequency == 30 ? formalised.addMonths(1) : formalised.addDays(frequency);
    return std::nullopt;
}

}  // namespace

QDate met_nextcorte2proyec(int frequency, const QDate& formalised, const QDate& current) {
    if (auto first = firstStep(frequency, formalised, current)) return *first;
    return calendarStep(frequency, formalised, current);
}

std::optional<QDate> get_nextcorte2(Connection& c, int frequency, const QDate& formalised, const QDate& current,
                                    const QString& memberId) {
    if (auto first = firstStep(frequency, formalised, current)) return first;
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT t.ccalcperio FROM asmaestras m"
                                       " INNER JOIN astipoplan t ON t.ctipoplani = m.ctipoplani"
                                       " WHERE m.cidasociad = ?"),
                        {memberId.trimmed()}, &r)) {
        Dialogs::current().message(QStringLiteral("Problemas al consultar la base de datos"),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    if (!r.isEmpty() && r.value(0, 0).toString().trimmed() == QLatin1String("N"))
        return calendarStep(frequency, formalised, current);
    return current.addDays(frequency);
}

Value met_fechaproycanc(const Value& v) {
    if (v.type() == Value::Type::DateTime) return Value(v.toDateTime().date());
    return v;
}

Value met_ttod1(const Value& v) { return met_fechaproycanc(v); }

bool met_paramcambfec(Connection& c, const QString& employer, std::optional<int>* cutoffDay) {
    if (!c.columnExists(QStringLiteral("asinttrab"), QStringLiteral("ccambiofec"))) return false;
    // Probed before it is named, since a missing column would fail the whole read; NULL takes its
    // place so that index 1 exists either way.
    const bool hasDay = c.columnExists(QStringLiteral("asinttrab"), QStringLiteral("dfeincamfe"));
    Cursor r;
    if (!c.execTolerant(hasDay ? QStringLiteral("SELECT ccambiofec, dfeincamfe FROM asinttrab WHERE cinstasoc = ?")
                               : QStringLiteral("SELECT ccambiofec, NULL FROM asinttrab WHERE cinstasoc = ?"),
                        {employer.trimmed()}, &r))
        return false;
    // Filled before the answer is decided, so the day is given even when the employer's dates may
    // not change.
    if (cutoffDay) {
        const QDate day = r.isEmpty() ? QDate() : r.value(0, 1).toDate();
        *cutoffDay = day.isValid() ? std::optional<int>(day.day()) : std::nullopt;
    }
    return !r.isEmpty() && r.value(0, 0).toString().trimmed() == QLatin1String("S");
}

}  // namespace loans
