// The day's exchange rate of a currency: local currency, missing rates, the last
// currency asked for, and one read per currency per load.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "services/loans/DayExchangeRate.h"

using namespace loans;

// Seeds a local currency and two foreign ones with rates around one fixed day, then checks what
// DayExchangeRate answers for each code and when it tells the user a rate is missing. SetUp fills
// the tables before a test builds its DayExchangeRate, and the tests then change or empty those
// tables to tell remembered answers from fresh reads. Messages land in the scripted dialogs, so
// their count is part of the expected result.
class DayExchangeRateTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The stored name ends in blanks while the cases expect plain "Colones", so the result
        // must come back trimmed.
        ASSERT_TRUE(conn().exec("UPDATE comoneda SET cdescmoned = 'Colones  ' WHERE ccodmoneda = '001'"));
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('002', 'Dólares'), ('003', 'Euros')"));
        const char* rate = "INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES (?, ?, ?, ?)";
        ASSERT_TRUE(conn().exec(rate, {"002", QDateTime(day, QTime()), Decimal(500), Decimal(510)}));
        // A rate of the day before must not be picked up: "002" has to give 500 and 510, not 400
        // and 410.
        ASSERT_TRUE(conn().exec(rate, {"002", QDateTime(day.addDays(-1), QTime()), Decimal(400), Decimal(410)}));
        // With a time of 09:30 this row still counts for the day, so the lookup cannot demand
        // midnight.
        ASSERT_TRUE(conn().exec(rate, {"003", QDateTime(day, QTime(9, 30)), Decimal(600), Decimal(620)}));
    }
    const QDate day{2024, 5, 20};
    ScriptedDialogs dialogs;
};

TEST_P(DayExchangeRateTest, RatesOfTheDay) {
    DialogsInstaller installed(dialogs);
    DayExchangeRate rates(conn(), day);
    struct Case { const char* currency; const char* result; int buying, selling; bool local; };
    // A successful result carries the local currency's name, even for "002" and "003"; a missing
    // rate gives "-1" with both rates at 1.
    const Case cases[] = {
        {"001", "Colones", 1, 1, true},   {"002", "Colones", 500, 510, false}, {"003", "Colones", 600, 620, false},
        {"004", "-1", 1, 1, false},       {"001  ", "Colones", 1, 1, true},
    };
    for (const Case& k : cases) {
        const DayRate r = rates.met_tipocambio(k.currency);
        EXPECT_EQ(r.result, QString::fromUtf8(k.result)) << k.currency;
        EXPECT_EQ(r.buying, Decimal(k.buying)) << k.currency;
        EXPECT_EQ(r.selling, Decimal(k.selling)) << k.currency;
        EXPECT_EQ(r.local, k.local) << k.currency;
    }
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("Tipo de cambio a la fecha no está registrado"));
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    // Each row without a rate is told, also from what was read before.
    EXPECT_TRUE(rates.met_tipocambio("004").failed());
    EXPECT_EQ(dialogs.count(), 2);
}

// One read per currency per load: what was read stays until the next load, even when
// the rows change meanwhile.
TEST_P(DayExchangeRateTest, OneReadPerCurrencyPerLoad) {
    DialogsInstaller installed(dialogs);
    DayExchangeRate rates(conn(), day);
    EXPECT_EQ(rates.met_tipocambio("002").selling, Decimal(510));
    EXPECT_EQ(rates.met_tipocambio("001").result, "Colones");
    ASSERT_TRUE(conn().exec("DELETE FROM cotipocambio"));
    ASSERT_TRUE(conn().exec("UPDATE comoneda SET cdescmoned = 'Otra' WHERE ccodmoneda = '001'"));
    EXPECT_EQ(rates.met_tipocambio("002").selling, Decimal(510));
    EXPECT_EQ(rates.met_tipocambio("002").result, "Colones");
    EXPECT_TRUE(dialogs.empty());
    // Forgets the rates and the local name alike: "002" now finds no row and "001" reads "Otra".
    rates.startLoad();
    const DayRate again = rates.met_tipocambio("002");
    EXPECT_TRUE(again.failed());
    EXPECT_EQ(again.selling, Decimal(1));
    EXPECT_EQ(rates.met_tipocambio("001").result, "Otra");
}

// Without parameter rows even "002", which has a rate that day, fails with local set and a rate of
// 1, and no message appears. So local alone does not mean success; failed() has to be checked too.
TEST_P(DayExchangeRateTest, UnreadableParameters) {
    DialogsInstaller installed(dialogs);
    ASSERT_TRUE(conn().exec("DELETE FROM coparametr"));
    DayExchangeRate rates(conn(), day);
    const DayRate r = rates.met_tipocambio("002");
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.local);
    EXPECT_EQ(r.buying, Decimal(1));
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(DayExchangeRateTest);
