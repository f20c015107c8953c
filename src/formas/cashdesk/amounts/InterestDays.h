#pragma once
// The days of current interest a credit payment pays, as data: the elapsed days D0 by
// the payroll instalments in transit and pending, and the days by the line's cut-off and
// maturity switches and the kind of payment.
#include <QDate>
#include <optional>

namespace cashdesk::interestdays {

// The dates the count starts from: R the real payment date, E the end date, Tt the latest
// cut-off in transit and Tp the latest pending one (null when there is none).
struct Dates {
    QDate paid, end, latestTransit, latestPending;
};

// D0, the elapsed days (first matching row of the table).
qint64 elapsedDays(const Dates& d);
// D1, the days since the last pending instalment.
qint64 daysSincePending(const Dates& d);

// The days of a line whose instalments follow the payroll's cut-offs (cusacortei not
// "N"); negative counts are the caller's to floor.
struct FrequencyCase {
    bool maturity = false;       // cintevenci not "N"
    bool cancelling = false;
    bool transitToPayroll = false;
    bool earlierDates = false;
    int frequency = 0;
};
qint64 frequencyLineDays(const FrequencyCase& k, const Dates& d);

}  // namespace cashdesk::interestdays
