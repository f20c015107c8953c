#include "DeskCutoffs.h"

#include "db/Connection.h"
#include "services/Probes.h"
#include "services/loans/CutoffDates.h"

#include <cstdlib>

namespace cashdesk {

using loans::lastDayOfMonth;

std::optional<PayrollCalendar> loadCalcPerio(Connection& c, const QString& memberId) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT t.ccalcperio FROM asmaestras m"
                                       " INNER JOIN astipoplan t ON t.ctipoplani = m.ctipoplani WHERE m.cidasociad = ?"),
                        {memberId.trimmed()}, &r))
        return std::nullopt;
    PayrollCalendar cal;
    if (!r.isEmpty()) cal.ccalcperio = r.value(0, 0).toString().trimmed();
    return cal;
}

namespace {

QDate fifteenthOfNextMonth(const QDate& d) {
    const QDate next = QDate(d.year(), d.month(), 1).addMonths(1);
    return QDate(next.year(), next.month(), 15);
}

// A day number in a month, or the month's last day when the month is shorter.
QDate dayInMonth(int year, int month, int day) {
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

}  // namespace

QDate getnextcorte(const PayrollCalendar& cal, const QDate& reference, int increment, int frequency) {
    if (!reference.isValid()) return reference;
    if (cal.calendar()) {
        if (frequency == 30) return lastDayOfMonth(QDate(reference.year(), reference.month(), 1).addMonths(increment));
        if (frequency == 15) {
            QDate d = reference;
            for (int k = 0; k < increment; ++k)
                d = d.day() <= 15 ? lastDayOfMonth(d) : fifteenthOfNextMonth(d);
            return d;
        }
        return reference.addDays(qint64(frequency) * increment);
    }
    if (frequency == 30 && fnc_eselcliente(QStringLiteral("0017"))) return fifteenthOfNextMonth(reference);
    return reference.addDays(qint64(frequency) * increment);
}

QDate get_nextcorte2(const PayrollCalendar& cal, int frequency, const QDate& formalised, const QDate& current) {
    if (!current.isValid() || current == formalised)
        return frequency == 30 ? formalised.addMonths(1) : formalised.addDays(frequency);
    if (!cal.calendar()) {
        if (frequency == 30 && fnc_eselcliente(QStringLiteral("0017"))) return fifteenthOfNextMonth(current);
        return current.addDays(frequency);
    }
    // E: the last day of the month after the current cut-off's month.
    const QDate monthEnd = lastDayOfMonth(QDate(current.year(), current.month(), 1).addMonths(1));
    const int day = formalised.day();
    if (frequency == 15) {
        if (std::abs(current.day() - day) <= 2) return current.addDays(15);
        if (day <= 28 || day <= monthEnd.day()) {
            // Back on the formalisation day: this month's when it is the second half,
            // next month's when the first. A day the month lacks is its last day.
            if (day > 16) return dayInMonth(current.year(), current.month(), day);
            const QDate next = QDate(current.year(), current.month(), 1).addMonths(1);
            return dayInMonth(next.year(), next.month(), day);
        }
        return monthEnd;
    }
    if (frequency == 30) return day > monthEnd.day() ? monthEnd : current.addMonths(1);
    return current.addDays(frequency);
}

}  // namespace cashdesk
