/*
 * Works out payroll cut-off dates: the one for a given day, the one after a cut-off and the one
 * before it. The date functions keep no state; they take the settings in Rules, and those for the
 * current and next date test the calendar mode before the client and change exceptions. nextCutOff
 * chooses between the standard and variant rules. An invalid input date gives a null date.
 */
#include "PayrollCutOffRules.h"

#include "Installation.h"
#include "loans/CutoffDates.h"

namespace cutoff {

namespace {

// The date steps of the rules, on the loan arithmetic's month end; the month after
// December is January of the next year.
QDate lastDayOf(int year, int month) { return loans::lastDayOfMonth(QDate(year, month, 1)); }
// Stepping from the first of the month makes d's own day irrelevant: 31 January 2023 goes to 1
// February, then to 28 February.
QDate lastDayOfMonthAfter(const QDate& d) { return loans::lastDayOfMonth(QDate(d.year(), d.month(), 1).addMonths(1)); }
QDate lastDayOfMonthBefore(const QDate& d) { return QDate(d.year(), d.month(), 1).addDays(-1); }
// The given day in the month after d's; null when that month has no such day.
QDate dayInMonthAfter(const QDate& d, int day) {
    const QDate next = QDate(d.year(), d.month(), 1).addMonths(1);
    return QDate(next.year(), next.month(), day);  // invalid when the day does not exist
}
QDate fifteenthOfMonthAfter(const QDate& d) { return dayInMonthAfter(d, 15); }

// Codes are matched as prefixes, so a longer client code that starts with one of them matches too.
bool isClient(const Rules& r, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (r.clientCode.startsWith(QLatin1String(c))) return true;
    return false;
}
bool calendar(const Rules& r) { return r.calendarSwitch == u"N"; }
// Call only after changeApplies(), which ensures r.change is set. A missing day becomes 0, which
// no month has, so the resulting date is null.
int newCutOffDay(const Rules& r) { return r.change->day.value_or(0); }
QDate valid(const QDate& d) { return d.isValid() ? d : QDate(); }

}  // namespace

bool changeApplies(const Rules& r) {
    return r.changeSwitch && r.change && r.change->changes && r.periodDays == 30;
}

bool usesVariantRules(const Rules& r) {
    return (isClient(r, {"0017"}) && r.employer == u"0000000003") || changeApplies(r);
}

QDate currentCutOff(const Rules& r, const QDate& today) {
    if (!today.isValid()) return {};
    if (calendar(r)) {
        // From the 16th on this is the 15th just passed, otherwise the previous month's end: 20
        // May gives 15 May, and 15 May gives 30 April.
        if (r.periodDays == 15)
            return today.day() >= 16 ? QDate(today.year(), today.month(), 15) : lastDayOfMonthBefore(today);
        if (r.periodDays == 30) return lastDayOfMonthAfter(today);
        return today;
    }
    if ((isClient(r, {"0017"}) && r.periodDays == 30) || changeApplies(r)) return lastDayOf(today.year(), today.month());
    return today;
}

QDate nextStandard(const Rules& r, const QDate& d) {
    if (!d.isValid()) return {};
    if (calendar(r)) {
        // 15 May leads to 31 May, and 31 May to 15 June.
        if (r.periodDays == 15)
            return d.day() >= 16 ? fifteenthOfMonthAfter(d) : lastDayOf(d.year(), d.month());
        if (r.periodDays == 30) return lastDayOfMonthAfter(d);
        return d.addDays(r.periodDays);
    }
    // Tested before the change, so for these clients a changed day has no effect under the
    // standard rules.
    if (isClient(r, {"0017", "0237", "0373"}) && r.periodDays == 30) return fifteenthOfMonthAfter(d);
    if (changeApplies(r)) return valid(dayInMonthAfter(d, newCutOffDay(r)));
    // 7 May leads to 21 May and that to 7 June; any other day falls through to plain addition, so
    // 10 May gives 25 May.
    if (isClient(r, {"0237"}) && r.periodDays == 15) {
        if (d.day() == 7) return QDate(d.year(), d.month(), 21);
        if (d.day() == 21) return dayInMonthAfter(d, 7);
    }
    return d.addDays(r.periodDays);
}

QDate nextVariant(const Rules& r, const QDate& d) {
    if (!d.isValid()) return {};
    if (calendar(r)) {
        if (r.periodDays == 15)
            return d.day() >= 16 ? fifteenthOfMonthAfter(d) : lastDayOf(d.year(), d.month());
        if (r.periodDays == 30)
            return changeApplies(r) ? valid(dayInMonthAfter(d, newCutOffDay(r))) : lastDayOfMonthAfter(d);
        return d.addDays(r.periodDays);
    }
    // Outside calendar mode a change leads to the next month's end, and its day is not used.
    if ((isClient(r, {"0017"}) && r.periodDays == 30) || changeApplies(r)) return lastDayOfMonthAfter(d);
    return d.addDays(r.periodDays);
}

QDate nextCutOff(const Rules& r, const QDate& d) { return usesVariantRules(r) ? nextVariant(r, d) : nextStandard(r, d); }

QDate previousCutOff(const QDate& d, int periodDays) {
    if (!d.isValid()) return {};
    // Expects d to be a cut-off itself, the 15th or a month end: 15 June less 15 days is 31 May,
    // and 31 May gives 15 May.
    if (periodDays == 15) return d.day() == 15 ? d.addDays(-15) : QDate(d.year(), d.month(), 15);
    if (periodDays == 30) return lastDayOfMonthBefore(d);
    return d.addDays(-periodDays);
}

bool cutOffChangeSwitch(const Installation& in) {
    return in.isClient({"0190"}) &&
           in.hasColumns(QStringLiteral("asinttrab"), {QStringLiteral("ccambiofec"), QStringLiteral("dfeincamfe")});
}

}  // namespace cutoff
