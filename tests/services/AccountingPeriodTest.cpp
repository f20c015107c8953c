// The period rules of the accounting parameters, and reading the parameters row.
#include "services/AccountingPeriod.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

AccountingParameters params(int kind, const char* cierre, const char* ini, const char* fin,
                            const char* actual = "01") {
    AccountingParameters p;
    p.ntipoperio = kind;
    p.cmescierre = QString::fromLatin1(cierre);
    p.ciniperiod = QString::fromLatin1(ini);
    p.cfinperiod = QString::fromLatin1(fin);
    p.cmesconact = QString::fromLatin1(actual);
    return p;
}

struct YearCase {
    const char* cierre;
    const char* ini;
    const char* fin;
    const char* month;
    int year;        // calendar year, 0 = none
    int calMonth;    // calendar month, 0 = none
};

// A month after the closing month belongs to the first year of the fiscal period; the
// closing month and those before it to the second; "13" is the closing month itself.
TEST(AccountingPeriod, CalendarYearAndMonthOfAnAccountingMonth) {
    const YearCase cases[] = {
        // Calendar fiscal year: every month falls in the one year.
        {"12", "2026", "2026", "01", 2026, 1},
        {"12", "2026", "2026", "06", 2026, 6},
        {"12", "2026", "2026", "12", 2026, 12},
        {"12", "2026", "2026", "13", 2026, 12},
        // July 2026 to June 2027.
        {"06", "2026", "2027", "07", 2026, 7},
        {"06", "2026", "2027", "12", 2026, 12},
        {"06", "2026", "2027", "01", 2027, 1},
        {"06", "2026", "2027", "06", 2027, 6},
        // The fiscal-closing month follows June 2027, not June 2026.
        {"06", "2026", "2027", "13", 2027, 6},
        // October 2023 to September 2024.
        {"09", "2023", "2024", "11", 2023, 11},
        {"09", "2023", "2024", "03", 2024, 3},
        {"09", "2023", "2024", "09", 2024, 9},
        {"09", "2023", "2024", "10", 2023, 10},
        // Months compare as numbers, not as texts ("9" is not after "10").
        {"10", "2023", "2024", "9", 2024, 9},
        // Not an accounting month, or no years set.
        {"12", "2026", "2026", "00", 0, 0},
        {"12", "2026", "2026", "14", 0, 0},
        {"12", "2026", "2026", "", 0, 0},
        {"12", "", "", "05", 0, 5},
    };
    for (const auto& c : cases) {
        AccountingPeriod period(params(1, c.cierre, c.ini, c.fin));
        const QString m = QString::fromLatin1(c.month);
        EXPECT_EQ(period.calendarYear(m), c.year) << c.cierre << " " << c.ini << "/" << c.fin << " month " << c.month;
        EXPECT_EQ(period.calendarMonth(m), c.calMonth) << c.cierre << " month " << c.month;
    }
}

struct ClosingCase {
    int kind;
    const char* cierre;
    const char* actual;
    const char* closingMonth;
    bool inClosing;
};

// Kind 1 closes the fiscal year in a thirteenth month; kind 2 in the period numbered
// cmescierre, so the thirteenth month means nothing there.
TEST(AccountingPeriod, FiscalClosingMonthByPeriodKind) {
    const ClosingCase cases[] = {
        {1, "12", "13", "13", true},
        {1, "12", "12", "13", false},
        {1, "06", "13", "13", true},
        {1, "06", "06", "13", false},
        {2, "12", "12", "12", true},
        {2, "12", "13", "12", false},
        {2, "06", "6", "06", true},
        {2, "06", "07", "06", false},
    };
    for (const auto& c : cases) {
        AccountingPeriod period(params(c.kind, c.cierre, "2026", "2027", c.actual));
        EXPECT_EQ(period.fiscalClosingMonth(), QString::fromLatin1(c.closingMonth)) << "kind " << c.kind << " cierre " << c.cierre;
        EXPECT_EQ(period.inFiscalClosingMonth(), c.inClosing) << "kind " << c.kind << " actual " << c.actual;
        EXPECT_TRUE(period.isLastFiscalMonth(QString::fromLatin1(c.cierre)));
    }
}

TEST(AccountingPeriod, MonthsAndBoundsOfASplitFiscalYear) {
    AccountingPeriod period(params(1, "06", "2026", "2027", "13"));
    const auto months = period.fiscalMonths();
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), (FiscalMonth{QStringLiteral("07"), 2026}));
    EXPECT_EQ(months[5], (FiscalMonth{QStringLiteral("12"), 2026}));
    EXPECT_EQ(months[6], (FiscalMonth{QStringLiteral("01"), 2027}));
    EXPECT_EQ(months.back(), (FiscalMonth{QStringLiteral("06"), 2027}));
    EXPECT_EQ(period.fiscalYearStart(), QDate(2026, 7, 1));
    EXPECT_EQ(period.fiscalYearEnd(), QDate(2027, 6, 30));
    // The fiscal-closing month spans the last month of the fiscal year.
    EXPECT_EQ(period.currentMonthStart(), QDate(2027, 6, 1));
    EXPECT_EQ(period.currentMonthEnd(), QDate(2027, 6, 30));
    EXPECT_EQ(period.monthEnd(QStringLiteral("02")), QDate(2027, 2, 28));
}

TEST(AccountingPeriod, CalendarFiscalYearAndLeapFebruary) {
    AccountingPeriod period(params(1, "12", "2028", "2028", "02"));
    const auto months = period.fiscalMonths();
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), (FiscalMonth{QStringLiteral("01"), 2028}));
    EXPECT_EQ(months.back(), (FiscalMonth{QStringLiteral("12"), 2028}));
    EXPECT_EQ(period.fiscalYearStart(), QDate(2028, 1, 1));
    EXPECT_EQ(period.fiscalYearEnd(), QDate(2028, 12, 31));
    EXPECT_EQ(period.currentMonthEnd(), QDate(2028, 2, 29));
}

// User-defined periods take their dates from the period table, never from the months.
TEST(AccountingPeriod, NoCalendarDatesForUserDefinedPeriods) {
    AccountingPeriod period(params(2, "12", "2026", "2026", "03"));
    EXPECT_TRUE(period.fiscalMonths().empty());
    EXPECT_FALSE(period.currentMonthStart().isValid());
    EXPECT_FALSE(period.fiscalYearEnd().isValid());
    EXPECT_EQ(period.calendarYear(QStringLiteral("13")), 0);
}

TEST(AccountingPeriod, UndefinedFiscalYearHasNoMonths) {
    for (const char* cierre : {"", "00", "13"}) {
        AccountingPeriod period(params(1, cierre, "2026", "2026"));
        EXPECT_TRUE(period.fiscalMonths().empty()) << cierre;
        EXPECT_FALSE(period.fiscalYearStart().isValid()) << cierre;
        EXPECT_EQ(period.calendarMonth(QStringLiteral("13")), 0) << cierre;
    }
    AccountingPeriod noYears(params(1, "12", "", ""));
    EXPECT_TRUE(noYears.fiscalMonths().empty());
}

class AccountingPeriodDb : public DbTest {};

// A new database answers with its own parameters row: a calendar fiscal year of the
// year it was created in, monthly periods, January.
TEST_P(AccountingPeriodDb, ReadsTheRowOfANewInstallation) {
    AccountingPeriod period;
    ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok) << period.error().toStdString();
    const auto& p = period.parameters();
    const int year = QDate::currentDate().year();
    EXPECT_EQ(p.cmascaraco, QStringLiteral("9-999-99-99"));
    EXPECT_EQ(p.cmonelocal, QStringLiteral("001"));
    EXPECT_EQ(p.ntipoperio, 1);
    EXPECT_EQ(p.cactivartc, QStringLiteral("N"));
    EXPECT_FALSE(p.dultcierre.isValid());
    EXPECT_EQ(period.calendarYear(p.cmesconact), year);
    // The books start in the working date's month.
    EXPECT_EQ(period.currentMonthStart(), QDate(year, QDate::currentDate().month(), 1));
    EXPECT_EQ(period.fiscalYearEnd(), QDate(year, 12, 31));
    EXPECT_EQ(period.fiscalClosingMonth(), QStringLiteral("13"));
}

TEST_P(AccountingPeriodDb, ReadsWhatTheClosingsWrote) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cmescierre = ?, ciniperiod = ?, cfinperiod = ?, "
                                           "cmesconact = ?, ntipoperio = ?, dultcierre = ?, cbanmescie = ?"),
                            {QStringLiteral("06"), QStringLiteral("2026"), QStringLiteral("2027"), QStringLiteral("13"), 1,
                             QDateTime(QDate(2026, 6, 30), QTime(0, 0)), QStringLiteral("S")}))
        << conn().lastError().toStdString();
    AccountingPeriod period;
    ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
    EXPECT_TRUE(period.inFiscalClosingMonth());
    EXPECT_EQ(period.parameters().cbanmescie, QStringLiteral("S"));
    EXPECT_EQ(period.parameters().dultcierre, QDateTime(QDate(2026, 6, 30), QTime(0, 0)));
    EXPECT_EQ(period.fiscalYearEnd(), QDate(2027, 6, 30));
}

// The screens refuse to open without the row; an older database without an optional
// column reads the feature as off.
TEST_P(AccountingPeriodDb, MissingRowAndMissingOptionalColumn) {
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE coparametr DROP COLUMN cAplCiePre")));
    AccountingPeriod period;
    ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok) << period.error().toStdString();
    EXPECT_EQ(period.parameters().cAplCiePre, QStringLiteral("N"));

    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM coparametr")));
    EXPECT_EQ(period.load(conn()), AccountingPeriod::Load::Missing);
    // The last good row stays.
    EXPECT_EQ(period.parameters().cmonelocal, QStringLiteral("001"));

    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE coparametr")));
    EXPECT_EQ(period.load(conn()), AccountingPeriod::Load::Failed);
    EXPECT_FALSE(period.error().isEmpty());
}

VELNOR_DB_TEST_SUITE(AccountingPeriodDb);

}  // namespace
