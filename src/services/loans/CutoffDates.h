#pragma once
// Payroll cut-off dates of a loan and the date steps the loan routines share.
//
// The calendar rule of the next cut-off (met_nextcorte2proyec): fortnightly loans follow
// their formalisation day and the other half of the month, monthly loans the month end;
// any other frequency is a plain count of days. get_nextcorte2 applies the rule only to
// payroll types whose cut-offs follow the calendar (astipoplan.ccalcperio "N") and counts
// days for the others. met_paramcambfec says whether an employer's cut-off dates may
// change and on which day of the month they fall.
#include "db/Value.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace loans {

// The last calendar day of d's month.
QDate lastDayOfMonth(const QDate& d);
// `months` calendar months after `anchor`: the same day, or the last day of a shorter
// month; an anchor on its month's last day stays on the month end (31/01 + 2 = 31/03,
// 30/04 + 1 = 31/05). Plan dates step from the first date, never from the previous one,
// so a short month does not pull the later dates back.
QDate addMonthsKeepingEnd(const QDate& anchor, int months);

// The next cut-off by the calendar rule. frequency: days between payments (15
// fortnightly, 30 monthly, anything else a count of days); formalised: the loan's
// formalisation date; current: its current cut-off (dfeproxabo), null when it has none.
QDate met_nextcorte2proyec(int frequency, const QDate& formalised, const QDate& current);

// The next cut-off for the member's payroll type: the calendar rule when its ccalcperio
// is "N", `current` plus `frequency` days otherwise (also when the member has no row).
// A null or formalisation-day `current` gives the rule's first step without a read.
// When the payroll type cannot be read: the message "Problemas al consultar la base de
// datos" and no date.
std::optional<QDate> get_nextcorte2(Connection& c, int frequency, const QDate& formalised, const QDate& current,
                                    const QString& memberId);

// A date-time becomes its date; any other value is returned unchanged.
Value met_fechaproycanc(const Value& v);
Value met_ttod1(const Value& v);

// True when the employer's ccambiofec, trimmed, is exactly "S"; false otherwise, for an
// employer without a row, for a database without the column, and when the read fails.
// `cutoffDay`, when given, receives the day of the month of dfeincamfe (none when it is
// null or the employer has no row); a failed read leaves it as it was.
bool met_paramcambfec(Connection& c, const QString& employer, std::optional<int>* cutoffDay = nullptr);

}  // namespace loans
