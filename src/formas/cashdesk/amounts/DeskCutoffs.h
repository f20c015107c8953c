#pragma once
// The cut-off date rules of the cashier window and the member's payroll-type flag they
// read (cur_calcperio). Both rules step with the loan arithmetic's date helpers.
//
// getnextcorte moves a reference date on by a number of payment periods: for payroll
// types whose cut-offs follow the calendar (ccalcperio "N") monthly periods end on the
// month end and fortnightly ones on the 15th and the month end; otherwise a period is the
// frequency's days (client 0017: a monthly loan's next cut-off is the 15th of the next
// month). get_nextcorte2 is the window's rule for lines that follow the formalisation
// date: it anchors on the formalisation day. It differs from the member inquiry's rule of
// the same name (loans::get_nextcorte2), which keeps a fortnight on the month end.
#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace cashdesk {

// cur_calcperio: the member's payroll-type flag; not loaded (or no row) counts as not "N".
struct PayrollCalendar {
    QString ccalcperio;
    bool calendar() const { return ccalcperio.trimmed() == QLatin1String("N"); }
};

// Reads the member's ccalcperio (asmaestras joined with astipoplan); no value when the
// read fails, an empty flag when the member has no row.
std::optional<PayrollCalendar> loadCalcPerio(Connection& c, const QString& memberId);

// getnextcorte (reference date, periods, frequency in days).
QDate getnextcorte(const PayrollCalendar& cal, const QDate& reference, int increment, int frequency);

// get_nextcorte2 of the window (frequency, formalisation date, current cut-off: null
// when none). Never fails.
QDate get_nextcorte2(const PayrollCalendar& cal, int frequency, const QDate& formalised, const QDate& current);

}  // namespace cashdesk
