// Next payroll cut-off of a loan, the employer's changing cut-off dates and the date
// steps of the plans.
#include "TestDb.h"
#include "ScriptedDialogs.h"

#include "services/loans/CutoffDates.h"

using namespace loans;

namespace {
QDate d(const char* dmy) { return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yyyy")); }
}

// The calendar rule, one row per case: the fortnightly schedule's two halves, a
// formalisation day that a short month lacks, month ends and plain day counts.
TEST(CutoffDates, CalendarRule) {
    struct Case { int frequency; const char* formalised; const char* current; const char* next; };
    const Case cases[] = {
        {30, "31/01/2024", nullptr, "29/02/2024"},      // first cut-off: one month later, month end
        {30, "31/01/2023", "31/01/2023", "28/02/2023"}, // current = formalisation: same
        {15, "10/01/2023", nullptr, "25/01/2023"},
        {15, "05/01/2023", "20/01/2023", "05/02/2023"}, // other half, early day: next month
        {15, "20/01/2023", "04/02/2023", "20/02/2023"}, // other half, late day: same month
        {15, "31/01/2023", "15/02/2023", "28/02/2023"}, // day 31 missing in February
        {15, "30/01/2023", "15/04/2023", "30/04/2023"},
        {15, "31/01/2024", "15/02/2024", "29/02/2024"}, // leap February
        {15, "15/01/2023", "15/02/2023", "28/02/2023"}, // formalisation half, past month end
        {15, "15/01/2023", "15/03/2023", "30/03/2023"},
        {15, "16/12/2022", "16/01/2023", "31/01/2023"},
        {15, "10/10/2023", "10/11/2023", "25/11/2023"},
        {15, "15/01/2023", "17/02/2023", "04/03/2023"}, // within two days: 15 days on
        {30, "15/12/2023", "15/11/2023", "31/12/2023"},
        {30, "15/12/2023", "31/12/2023", "31/01/2024"},
        {30, "15/12/2023", "31/01/2024", "29/02/2024"},
        {7, "01/01/2023", "15/02/2023", "22/02/2023"},
        {14, "01/01/2023", nullptr, "15/01/2023"},
    };
    for (const Case& k : cases) {
        const QDate current = k.current ? d(k.current) : QDate();
        EXPECT_EQ(met_nextcorte2proyec(k.frequency, d(k.formalised), current), d(k.next))
            << k.frequency << " " << k.formalised << " " << (k.current ? k.current : "null");
    }
}

TEST(CutoffDates, MonthStepsKeepTheMonthEnd) {
    EXPECT_EQ(addMonthsKeepingEnd(d("31/01/2023"), 1), d("28/02/2023"));
    EXPECT_EQ(addMonthsKeepingEnd(d("31/01/2023"), 2), d("31/03/2023"));
    EXPECT_EQ(addMonthsKeepingEnd(d("30/04/2023"), 1), d("31/05/2023"));
    EXPECT_EQ(addMonthsKeepingEnd(d("28/02/2023"), 12), d("29/02/2024"));
    EXPECT_EQ(addMonthsKeepingEnd(d("15/01/2023"), 13), d("15/02/2024"));
}

TEST(CutoffDates, DateTimesBecomeDates) {
    EXPECT_EQ(met_fechaproycanc(Value(QDateTime(d("15/02/2023"), QTime(10, 30)))), Value(d("15/02/2023")));
    EXPECT_EQ(met_ttod1(Value(QDateTime(d("15/02/2023"), QTime(0, 0)))), Value(d("15/02/2023")));
    EXPECT_EQ(met_fechaproycanc(Value(d("01/03/2023"))), Value(d("01/03/2023")));
    EXPECT_EQ(met_fechaproycanc(Value(QStringLiteral("x"))), Value(QStringLiteral("x")));
    EXPECT_TRUE(met_ttod1(Value()).isNull());
}

class CutoffDatesDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(conn().exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ccalcperio) VALUES"
                                " ('CA', 'Calendario', 15, 'N'), ('DI', 'Dias', 15, 'S')"));
        ASSERT_TRUE(conn().exec("INSERT INTO asmaestras (cidasociad, ctipoplani) VALUES ('100', 'CA'), ('200', 'DI'), ('300', 'XX')"));
    }
    ScriptedDialogs dialogs;
};

// Calendar payroll types follow the rule; the others, and a member whose payroll type
// has no row, count the frequency's days.
TEST_P(CutoffDatesDb, PayrollTypeChoosesTheRule) {
    DialogsInstaller installed(dialogs);
    EXPECT_EQ(get_nextcorte2(conn(), 30, d("15/12/2022"), d("15/02/2023"), "100"), d("31/03/2023"));
    EXPECT_EQ(get_nextcorte2(conn(), 30, d("15/12/2022"), d("15/02/2023"), "200"), d("17/03/2023"));
    EXPECT_EQ(get_nextcorte2(conn(), 30, d("15/12/2022"), d("15/02/2023"), "300"), d("17/03/2023"));
    EXPECT_EQ(get_nextcorte2(conn(), 15, d("05/01/2023"), d("20/01/2023"), "100"), d("05/02/2023"));
    // The first step needs no read: it answers even without the tables.
    ASSERT_TRUE(conn().exec("DROP TABLE astipoplan"));
    EXPECT_EQ(get_nextcorte2(conn(), 30, d("31/01/2024"), QDate(), "100"), d("29/02/2024"));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(get_nextcorte2(conn(), 30, d("31/01/2024"), d("29/02/2024"), "100"), std::nullopt);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Problemas al consultar la base de datos");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

TEST_P(CutoffDatesDb, EmployerCutoffDay) {
    ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, ccambiofec, dfeincamfe) VALUES"
                            " ('E1', 'Uno', 'S', ?), ('E2', 'Dos', 'N', ?), ('E3', 'Tres', 'S  ', NULL)",
                            {QDateTime(d("23/05/2022"), QTime(8, 0)), QDateTime(d("10/05/2022"), QTime())}));
    std::optional<int> day = 99;
    EXPECT_TRUE(met_paramcambfec(conn(), "E1", &day));
    EXPECT_EQ(day, 23);
    EXPECT_FALSE(met_paramcambfec(conn(), "E2", &day));
    EXPECT_EQ(day, 10);
    EXPECT_TRUE(met_paramcambfec(conn(), "E3", &day)) << "blanks after the S still count";
    EXPECT_EQ(day, std::nullopt);
    day = 5;
    EXPECT_FALSE(met_paramcambfec(conn(), "NOEXISTE", &day));
    EXPECT_EQ(day, std::nullopt);
    EXPECT_TRUE(met_paramcambfec(conn(), "E1"));
    // An older database without the switch: dates never change.
    ASSERT_TRUE(conn().exec("ALTER TABLE asinttrab DROP COLUMN ccambiofec"));
    day = 7;
    EXPECT_FALSE(met_paramcambfec(conn(), "E1", &day));
    EXPECT_EQ(day, 7);
}

VELNOR_DB_TEST_SUITE(CutoffDatesDb);
