// Interest of the period of a cancellation projection: the day count by line switches,
// payroll flag and installation, the interest modes and bases, the accrued interest
// not yet collected, and the failed reads.
#include "LoanFixture.h"
#include "ScriptedDialogs.h"

#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/loans/LoanMath.h"
#include "services/loans/PeriodInterest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace loans;

// The helpers fix member 100 and loan OP1, so each test states only what it varies. Expected
// interest comes from the shared period formula, which leaves the day count and the base as the
// things being tested.
class PeriodInterestTest : public LoanFixture {
protected:
    PeriodInterestInputs inputs(const QDate& projection, bool payrollFlag = false) {
        PeriodInterestInputs in;
        in.memberId = "100";
        in.operation = "OP1";
        in.projectionDate = projection;
        in.payrollFlag = payrollFlag;
        return in;
    }
    // Interest is rounded once over the whole period, not day by day: 49 days on 100000 at 12 %
    // give 1633.33, while 49 times the daily 33.33 would give 1633.17.
    static Decimal interestOfDays(int days, const char* base = "100000") {
        return periodInterest(dec(base), dec("12"), Decimal(days), 360);
    }
    ScriptedDialogs dialogs;
};

TEST_P(PeriodInterestTest, ModesAndNothingOwed) {
    DialogsInstaller installed(dialogs);
    addLoan("OP1", d("01/04/2024"));
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("01/04/2024"))), Decimal(0)) << "on the paid-up date";
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("02/04/2024"))), dec("33.33"));
    setLine("cmodcalcin", "CF");
    setLoan("OP1", "nsaldocred", dec("40000"));
    // The balance was just lowered to 40000, which would give 400.00; the expected 1000.00 shows
    // that CF takes the approved amount.
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("01/05/2024"))), dec("1000.00")) << "30 days on the approved amount";
    setLine("cmodcalcin", "XX");
    // An unknown mode, a loan of another member and a paid-off loan all answer 0 without a dialog,
    // as the last check of the test confirms.
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("01/05/2024"))), Decimal(0));
    setLine("cmodcalcin", "CD");
    PeriodInterestInputs other = inputs(d("01/05/2024"));
    other.memberId = "999";
    EXPECT_EQ(met_calcinter_proy(conn(), other), Decimal(0)) << "not the member's loan";
    setLoan("OP1", "nsaldocred", Decimal(0));
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("01/05/2024"))), Decimal(0)) << "paid off";
    // A revolving credit answers its stored interest, even before the paid-up date.
    setLoan("OP1", "nsaldocred", dec("100"));
    // The projection used below lies three months before the paid-up date, so a count of days
    // could not produce this amount.
    setLoan("OP1", "ninterevol", dec("77.77"));
    setLine("ccrerevolu", "S");
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("01/01/2024"))), dec("77.77"));
    EXPECT_TRUE(dialogs.empty());
}

// Lines whose cut-off is the frequency's: where the count starts, by cintevenci, the
// payroll flag and the installation. Paid up to 01/04, in transit up to 15/05, pending
// up to 30/04, projected to 20/05.
TEST_P(PeriodInterestTest, DayTableOfTheFrequencyCutoff) {
    struct Case { const char* client; const char* intevenci; bool flag; const char* paid; bool pending, transit; int days; };
    // With the projection at 20/05 each day count reveals its starting date: 49 is 01/04, 20 the
    // pending cut-off of 30/04, 15 a payment of 05/05, 5 the in-transit cut-off of 15/05 and 4 a
    // payment of 16/05. The one 0 belongs to client 0220 with only an in-transit item.
    const Case cases[] = {
        {"", "N", true, "01/04/2024", true, true, 5},        {"", "N", false, "01/04/2024", true, true, 5},
        {"0094", "N", false, "01/04/2024", true, true, 49},  {"0094", "N", true, "01/04/2024", true, true, 5},
        {"", "S", true, "01/04/2024", true, true, 20},       {"", "S", false, "01/04/2024", true, true, 20},
        {"0094", "S", false, "01/04/2024", true, true, 49},  {"", "S", true, "05/05/2024", true, true, 5},
        {"", "S", false, "05/05/2024", true, true, 15},      {"", "N", false, "05/05/2024", true, true, 5},
        {"", "N", true, "01/04/2024", true, false, 20},      {"", "N", true, "01/04/2024", false, true, 5},
        {"0220", "N", true, "01/04/2024", false, true, 0},   {"0220", "N", true, "01/04/2024", true, false, 20},
        {"", "N", true, "01/04/2024", false, false, 49},     {"", "S", false, "01/04/2024", false, false, 49},
        {"", "N", true, "16/05/2024", false, true, 4},       {"", "N", true, "16/05/2024", true, false, 4},
    };
    addLoan("OP1", d("01/04/2024"));
    for (const Case& k : cases) {
        // Items are wiped for each case because the table varies which statuses exist; one left
        // over from the previous case would move the starting date.
        ASSERT_TRUE(conn().exec("DELETE FROM plenvitran"));
        if (k.pending) addItem("OP1", "P", d("30/04/2024"), "0");
        if (k.transit) addItem("OP1", "T", d("15/05/2024"), "0");
        // The paid-up date competes with the items' cut-offs. Paid up to 05/05, the pending item
        // of 30/04 is already behind, and under S the flag decides between going on to 15/05 (5
        // days) and counting from the payment (15 days).
        setLoan("OP1", "dfepagreal", QDateTime(d(k.paid), QTime()));
        setLine("cintevenci", QString::fromLatin1(k.intevenci));
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(k.client);
        EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("20/05/2024"), k.flag)), interestOfDays(k.days))
            << k.client << " " << k.intevenci << " flag " << k.flag << " paid " << k.paid << " P " << k.pending << " T "
            << k.transit;
        // The installation's twin has none of the exceptions.
        if (QByteArray(k.client).isEmpty())
            EXPECT_EQ(met_calcular_intereses(conn(), inputs(d("20/05/2024"), k.flag)), interestOfDays(k.days));
    }
}

TEST_P(PeriodInterestTest, ItemsAfterTheProjectionCountOnlyWithTheFlag) {
    addLoan("OP1", d("01/04/2024"));
    addItem("OP1", "T", d("25/05/2024"), "0");
    // Without the flag the item of 25/05 is ignored and the count runs from 01/04. With it the
    // start would fall after the projection, and the result is 0, not a negative interest.
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("20/05/2024"), false)), interestOfDays(49));
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("20/05/2024"), true)), Decimal(0)) << "from a later cut-off: none";
}

// The balance less the amortisation already in payroll items, by installation.
TEST_P(PeriodInterestTest, BaseLessAmortisationInItems) {
    addLoan("OP1", d("01/04/2024"));
    addItem("OP1", "P", d("30/04/2024"), "1000");
    addItem("OP1", "T", d("15/04/2024"), "3000");
    PeriodInterestInputs in = inputs(d("20/05/2024"));
    // This figure differs on purpose from the 3000 of the in-transit item, so the expected base
    // tells which source was used: 100000 − 1000 − 500 = 98500 with the caller's amount, 100000 −
    // 1000 − 3000 = 96000 with the items' own sum.
    in.transitAmortisation = dec("500");
    setLine("cintevenci", "S");
    EXPECT_EQ(met_calcinter_proy(conn(), in), interestOfDays(20, "98500"));
    EXPECT_EQ(met_calcular_intereses(conn(), in), interestOfDays(20, "96000")) << "its own in-transit sum";
    // Client 0262 subtracts the amortisation only with the payroll flag, and client 0094 not even
    // then. The days stay at 20 throughout, so only the base changes between these checks.
    globalsForUpdate().velnor.pcodigocliente = "0262";
    EXPECT_EQ(met_calcinter_proy(conn(), in), interestOfDays(20, "100000"));
    in.payrollFlag = true;
    EXPECT_EQ(met_calcinter_proy(conn(), in), interestOfDays(20, "98500"));
    globalsForUpdate().velnor.pcodigocliente = "0094";
    EXPECT_EQ(met_calcinter_proy(conn(), in), interestOfDays(20, "100000"));
}

// Lines whose cut-off is not the frequency's: from the next payment date to the
// following payroll cut-off. Formalised 15/12/2023, next payment 31/01/2024: the next
// cut-off is 29/02/2024.
TEST_P(PeriodInterestTest, DaysToTheNextPayrollCutoff) {
    DialogsInstaller installed(dialogs);
    addLoan("OP1", d("15/12/2023"));
    setLoan("OP1", "dfeproxabo", QDateTime(d("31/01/2024"), QTime()));
    setLine("cusacortei", "N");
    addItem("OP1", "P", d("31/01/2024"), "0");
    struct Case { const char* client; const char* intevenci; int days; };
    // From 31/01 to the cut-off of 29/02 there are 29 days. Client 0362 gets 20, the days up to
    // the projection of 20/02, and client 0262 one less. With S the result is 0 in both cases
    // tried.
    const Case cases[] = {{"", "N", 29}, {"", "S", 0}, {"0262", "N", 19}, {"0362", "N", 20}, {"0362", "S", 0}};
    for (const Case& k : cases) {
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(k.client);
        setLine("cintevenci", QString::fromLatin1(k.intevenci));
        EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("20/02/2024"))), interestOfDays(k.days)) << k.client << k.intevenci;
    }
    // Client 0035 counts a loan paid at the desk as a line of the frequency's cut-off.
    globalsForUpdate().velnor.pcodigocliente = "0035";
    setLine("cintevenci", "N");
    setLoan("OP1", "cformapago", "V");
    // The count now starts at the pending item's cut-off, 31/01, and ends at the projection of
    // 20/02, which makes 20 days.
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("20/02/2024"))), interestOfDays(20));
    EXPECT_TRUE(dialogs.empty());
    // The next cut-off cannot be determined when the payroll type cannot be read.
    globalsForUpdate().velnor.pcodigocliente = "0362";
    // This step comes last because the payroll types are gone afterwards, and after the check for
    // no dialogs so that the list below holds only its messages. The failed query is reported
    // first, then the missing cut-off date, and the interest is 0.
    ASSERT_TRUE(conn().exec("DROP TABLE astipoplan"));
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("20/02/2024"))), Decimal(0));
    EXPECT_EQ(dialogs.texts(), (QStringList{"Problemas al consultar la base de datos",
                                            QString::fromUtf8("No fue posible determinar la próxima fecha de corte")}));
}

TEST_P(PeriodInterestTest, AccruedInterestOption) {
    addLoan("OP1", d("01/04/2024"));
    setLine("ccuodevdes", "S");
    setLoan("OP1", "dultintdev", QDateTime(d("10/05/2024"), QTime()));
    // The accrued part runs from 01/04 to this date, so it is 333.33 whatever the projection is.
    globalsForUpdate().vpbdfechahoy = d("11/04/2024");   // fun_interesprestamo: 10 days
    PeriodInterestInputs in = inputs(d("05/05/2024"));
    EXPECT_EQ(met_calcinter_proy(conn(), in), interestOfDays(34)) << "off without the screen's flag";
    // Both the line's switch and this input must be S; the line's alone changed nothing above.
    in.ccuaetacob = "S";
    EXPECT_EQ(met_calcinter_proy(conn(), in), interestOfDays(10)) << "up to the last accrual: the accrued interest";
    in.projectionDate = d("20/05/2024");
    // Past the last accrual of 10/05 the two amounts are added after rounding each: 1633.33 +
    // 333.33 = 1966.66, where a single count of 59 days would give 1966.67.
    EXPECT_EQ(met_calcinter_proy(conn(), in), interestOfDays(49) + interestOfDays(10));
    EXPECT_EQ(met_calcular_intereses(conn(), in), interestOfDays(49)) << "the installation's twin has no such option";
}

TEST_P(PeriodInterestTest, FailedPayrollReadIsLoggedNotCopied) {
    DialogsInstaller installed(dialogs);
    QTemporaryDir folder;
    // The log goes to a folder that is deleted with this test, so the path is reset at the end to
    // keep later tests from writing there.
    errorlog::setPath(folder.filePath("errores.log"));
    addLoan("OP1", d("01/04/2024"));
    // Without the amortisation column the read of the payroll items fails while the loan itself
    // can still be read. The caller gets 0 and a single dialog.
    ASSERT_TRUE(conn().exec("ALTER TABLE plenvitran DROP COLUMN nmtoamorti"));
    EXPECT_EQ(met_calcinter_proy(conn(), inputs(d("20/05/2024"))), Decimal(0));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Inconsistencia ejecutando instrucción SQL"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    QFile log(errorlog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains("FROM plenvitran")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("OP1")) << "values are bound, never in the log";
    errorlog::setPath({});
}

// Accrued interest not yet collected: per item the cut-off's accrual less what the item
// collected, never below 0 (a payoff must not be lowered by accruals that were never
// recorded), by the payroll flag's statuses.
TEST_P(PeriodInterestTest, UncollectedAccrual) {
    addLoan("OP1", d("01/04/2024"));
    addItem("OP1", "P", d("30/04/2024"), "0", "15.00");
    addItem("OP1", "T", d("15/05/2024"), "0", "40.00");
    // The item with status A is a decoy: its accrual of 99.00 less the 1.00 collected would add
    // 98.00 if its status were counted under either flag.
    addItem("OP1", "A", d("15/04/2024"), "0", "1.00");
    EXPECT_EQ(met_calcular_interesdvg(conn(), "100", "OP1", "", false), Decimal(0)) << "no accruals recorded";
    const char* accrue = "INSERT INTO crinterdia (cnumoperac, dfechacort, nmtointere) VALUES ('OP1', ?, ?)";
    ASSERT_TRUE(conn().exec(accrue, {QDateTime(d("30/04/2024"), QTime()), dec("20.00")}));
    // A second accrual at the same cut-off checks that they are summed before the collected amount
    // comes off: 20.00 + 5.50 − 15.00 = 10.50.
    ASSERT_TRUE(conn().exec(accrue, {QDateTime(d("30/04/2024"), QTime()), dec("5.50")}));
    ASSERT_TRUE(conn().exec(accrue, {QDateTime(d("15/05/2024"), QTime()), dec("30.00")}));
    ASSERT_TRUE(conn().exec(accrue, {QDateTime(d("15/04/2024"), QTime()), dec("99.00")}));
    EXPECT_EQ(met_calcular_interesdvg(conn(), "100", "OP1", "", false), dec("10.50")) << "25.50 − 15; 30 − 40 floors at 0";
    EXPECT_EQ(met_calcular_interesdvg(conn(), "100", "OP1", "", true), dec("10.50")) << "pending only";
    // Until now the in-transit item was floored at 0, so both flag values gave the same total.
    // With 10 collected it contributes 30 − 10 = 20, and only the call without the flag includes
    // it.
    ASSERT_TRUE(conn().exec("UPDATE plenvitran SET nintdeveng = 10 WHERE cstatuspla = 'T'"));
    EXPECT_EQ(met_calcular_interesdvg(conn(), "100", "OP1", "", false), dec("30.50"));
    EXPECT_EQ(met_calcular_interesdvg(conn(), "100", "OP1", "", true), dec("10.50"));
    EXPECT_EQ(uncollectedAccrual(dec("1"), dec("2")), Decimal(0));
}

TEST_P(PeriodInterestTest, AccrualProcedureOfAnInstallation) {
    std::vector<Params> calls;
    // Once a procedure is registered under this name its rows supply the answer. They are added as
    // they come, 12.345 − 2 = 10.345, with neither a floor per row nor rounding to cents.
    ServerCatalog::instance().addProcedure(kAccruedInterestProcedure, [&calls](const ServerCall& call) {
        calls.push_back(call.args);
        call.out->reset({"nintdeveng"});
        call.out->append({Decimal::fromString(u"12.345")});
        call.out->append({Decimal::fromString(u"-2")});
        return true;
    });
    EXPECT_EQ(met_calcular_interesdvg(conn(), "100", "OP1", "", true), dec("10.345"));
    // The catalog is shared and the handler holds a reference to the local list of calls, so it
    // must be removed before the test ends.
    ServerCatalog::instance().remove(kAccruedInterestProcedure);
    ASSERT_EQ(calls.size(), 1u);
    // The flag travels as the text S, after the member and the loan, and the remaining text
    // argument goes last.
    EXPECT_EQ(calls[0], (Params{"100", "OP1", "S", ""}));
}

VELNOR_DB_TEST_SUITE(PeriodInterestTest);
