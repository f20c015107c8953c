#pragma once
// Day/month/year texts as the users and the reports speak them ("27/12/2026",
// always four-digit years), the time-of-day suffix, and the empty date.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace dates {

// "dd/MM/yyyy"; an empty text for an empty date.
QString toDmy(const QDate& d);
// "dd/MM/yyyy HH:mm:ss".
QString toDmyHms(const QDateTime& dt);
// Reads "d/M/yyyy" with an optional time ("dd/MM/yyyy HH:mm[:ss]", with or without
// extra blanks) as the server's style 103 does. Two-digit years are refused: the
// system always writes four. Invalid text gives an invalid QDate.
QDate fromDmy(QStringView text);
QDateTime fromDmyHms(QStringView text);

// The time of day as " HH:mm:ss" (a leading blank), appended to a dd/MM/yyyy text to
// form a time stamp.
QString hora(const QTime& t = QTime::currentTime());

// The empty date of the system: null or any day of the year 1900.
bool isEmptyDate(const QDate& d);
bool isEmptyDate(const QDateTime& dt);
// The stored empty date, 01/01/1900.
QDate emptyDate();

// The first day of the month after `d`; used for "up to before the day after" bounds.
QDate firstOfNextMonth(const QDate& d);

// The first and the last instant of `month` of `year`: day 1 at 00:00:00 and the month's
// last calendar day in that year at 23:59:59 (February has 29 days in a leap year).
// Invalid for a month outside 1 to 12 or a year below 1.
QDateTime monthFirstInstant(int month, int year);
QDateTime monthLastInstant(int month, int year);

// Keeps the process on the machine's time zone as it stands at start. Without a TZ
// setting the C library looks at /etc/localtime again for every local date-time it
// builds (a file-system call each, tens of them a receipt); with TZ naming that file it
// reads it once. A zone changed on the machine is seen at the program's next start. Call
// first thing in main(), before any thread starts; a TZ already set is left as it is.
void pinLocalTimeZone();

}  // namespace dates
