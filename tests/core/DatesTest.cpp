// Day/month/year texts (style 103, four-digit years), time stamps built with hora(),
// and the empty date of the system.
#include "Printers.h"

#include "core/Dates.h"

#include <gtest/gtest.h>

TEST(Dates, WritesDayMonthYear) {
    EXPECT_EQ(dates::toDmy(QDate(2026, 12, 27)), QStringLiteral("27/12/2026"));
    EXPECT_EQ(dates::toDmy(QDate(2026, 1, 5)), QStringLiteral("05/01/2026"));
    EXPECT_EQ(dates::toDmy(QDate(1900, 1, 1)), QStringLiteral("01/01/1900"));
    // A null date writes an empty text, not a row of zeros or blanks.
    EXPECT_EQ(dates::toDmy(QDate()), QString());
    // The years written digit by digit and those beyond them, as the format writes them.
    for (const QDate& d : {QDate(1, 1, 1), QDate(999, 9, 9), QDate(1000, 10, 31), QDate(2024, 2, 29), QDate(9999, 12, 31),
                           QDate(10000, 1, 1), QDate(-44, 3, 15)})
        EXPECT_EQ(dates::toDmy(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << d.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(dates::toDmyHms(QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9))),
              QStringLiteral("27/12/2026 14:05:09"));
    EXPECT_EQ(dates::toDmyHms(QDateTime()), QString());
}

// A null QDate in the table marks a refused text, since two null dates compare equal. Day and
// month may have one digit, but the year needs exactly four: "27/12/026" and "27/12/20261" both
// fail. "15/13/2026" shows that a month out of range is not swapped with the day.
TEST(Dates, ReadsDayMonthYear) {
    struct Case { const char* text; QDate expected; };
    const Case cases[] = {
        {"27/12/2026", QDate(2026, 12, 27)},
        {"5/1/2026", QDate(2026, 1, 5)},
        {" 27/12/2026 ", QDate(2026, 12, 27)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"01/01/1900", QDate(1900, 1, 1)},
        // A time stamp text gives its day.
        {"27/12/2026 14:05:09", QDate(2026, 12, 27)},
        // Refused: two-digit years, impossible days, other orders and separators.
        {"27/12/26", QDate()},
        {"27/12/026", QDate()},
        {"31/02/2026", QDate()},
        {"29/02/2025", QDate()},
        {"32/01/2026", QDate()},
        {"00/01/2026", QDate()},
        {"15/13/2026", QDate()},
        {"2026/12/27", QDate()},
        {"2026-12-27", QDate()},
        {"27-12-2026", QDate()},
        {"27/12/20261", QDate()},
        {"", QDate()},
        {"  /  /    ", QDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(dates::fromDmy(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

// The time is optional and so are its seconds; what is left out counts as zero, so a bare date is
// midnight. When any part is out of range the whole stamp is refused, not just its time.
TEST(Dates, ReadsTimeStamps) {
    const QDate day(2026, 12, 27);
    // The text is a QString here because some inputs are put together with hora() at run time.
    struct Case { QString text; QDateTime expected; };
    // The digits after the point are a decimal fraction of a second: ".5" is 500 ms, not 5. Hour
    // 24 is refused rather than carried into the next day, and at least one blank must part date
    // and time.
    const Case cases[] = {
        {QStringLiteral("27/12/2026 14:05:09"), QDateTime(day, QTime(14, 5, 9))},
        // A date text followed by hora(), with or without one more blank.
        {QStringLiteral("27/12/2026") + dates::hora(QTime(14, 5, 9)), QDateTime(day, QTime(14, 5, 9))},
        {QStringLiteral("27/12/2026 ") + dates::hora(QTime(14, 5, 9)), QDateTime(day, QTime(14, 5, 9))},
        {QStringLiteral("27/12/2026 14:05"), QDateTime(day, QTime(14, 5))},
        {QStringLiteral("27/12/2026 9:05:00"), QDateTime(day, QTime(9, 5))},
        {QStringLiteral("27/12/2026 14:05:09.5"), QDateTime(day, QTime(14, 5, 9, 500))},
        {QStringLiteral("27/12/2026 14:05:09.123"), QDateTime(day, QTime(14, 5, 9, 123))},
        {QStringLiteral("27/12/2026"), QDateTime(day, QTime(0, 0))},
        {QStringLiteral("27/12/2026 24:00:00"), QDateTime()},
        {QStringLiteral("27/12/2026 14:60:00"), QDateTime()},
        {QStringLiteral("27/12/2026 14:05:61"), QDateTime()},
        {QStringLiteral("27/12/26 14:05:09"), QDateTime()},
        {QStringLiteral("31/04/2026 10:00:00"), QDateTime()},
        {QStringLiteral("27/12/202614:05:09"), QDateTime()},
    };
    for (const auto& c : cases) EXPECT_EQ(dates::fromDmyHms(c.text), c.expected) << c.text.toStdString();
}

// The leading blank lets the result be appended directly to a date text to form a stamp.
TEST(Dates, HoraIsABlankAndTheTime) {
    EXPECT_EQ(dates::hora(QTime(14, 5, 9)), QStringLiteral(" 14:05:09"));
    EXPECT_EQ(dates::hora(QTime(0, 0)), QStringLiteral(" 00:00:00"));
    // Without an argument the current time is used, so only the shape of the text can be checked,
    // not its value.
    const QString now = dates::hora();
    // One blank and the eight characters of HH:mm:ss. Asserted, because the lines below index into
    // the text.
    ASSERT_EQ(now.size(), 9);
    EXPECT_EQ(now[0], u' ');
    EXPECT_TRUE(QTime::fromString(now.mid(1), QStringLiteral("HH:mm:ss")).isValid()) << now.toStdString();
    // A stamp written by the system reads back to the same second.
    const QDateTime stamp(QDate(2026, 3, 1), QTime(23, 59, 59));
    // Builds the stamp from its two parts, then the next line from toDmyHms(); both must read back
    // alike. The sample has no milliseconds, as neither text carries them.
    EXPECT_EQ(dates::fromDmyHms(dates::toDmy(stamp.date()) + dates::hora(stamp.time())), stamp);
    EXPECT_EQ(dates::fromDmyHms(dates::toDmyHms(stamp)), stamp);
}

// The whole year 1900 counts as empty, not just its first day, and nothing earlier does:
// 31/12/1899 is a real date. A test for "1900 or before" would therefore be wrong.
TEST(Dates, EmptyDateIsNullOrTheYear1900) {
    EXPECT_TRUE(dates::isEmptyDate(QDate()));
    EXPECT_TRUE(dates::isEmptyDate(QDate(1900, 1, 1)));
    EXPECT_TRUE(dates::isEmptyDate(QDate(1900, 12, 31)));
    EXPECT_FALSE(dates::isEmptyDate(QDate(1901, 1, 1)));
    EXPECT_FALSE(dates::isEmptyDate(QDate(1899, 12, 31)));
    EXPECT_TRUE(dates::isEmptyDate(QDateTime()));
    // Only the date part decides; a time of 10:00 does not make the stamp count as filled.
    EXPECT_TRUE(dates::isEmptyDate(QDateTime(QDate(1900, 1, 1), QTime(10, 0))));
    EXPECT_FALSE(dates::isEmptyDate(QDateTime(QDate(2026, 1, 1), QTime(0, 0))));
    EXPECT_EQ(dates::emptyDate(), QDate(1900, 1, 1));
    // The value handed out as empty must itself be recognised as empty, so the two functions have
    // to change together.
    EXPECT_TRUE(dates::isEmptyDate(dates::emptyDate()));
}

TEST(Dates, FirstOfNextMonth) {
    // January 31 has no counterpart in February, so the result must not depend on the day: both
    // ends of January give February 1.
    EXPECT_EQ(dates::firstOfNextMonth(QDate(2026, 1, 31)), QDate(2026, 2, 1));
    EXPECT_EQ(dates::firstOfNextMonth(QDate(2026, 1, 1)), QDate(2026, 2, 1));
    // December also moves the year on, from 2026 to 2027.
    EXPECT_EQ(dates::firstOfNextMonth(QDate(2026, 12, 15)), QDate(2027, 1, 1));
    EXPECT_EQ(dates::firstOfNextMonth(QDate(2024, 2, 29)), QDate(2024, 3, 1));
}
