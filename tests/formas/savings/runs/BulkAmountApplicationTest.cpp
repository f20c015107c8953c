// The bulk application of an amount on both engines: shares that add up exactly, the
// base with its movement sums up to the cut-off day, a loss written as magnitudes on
// the right sides, negative and zero bases, the counters, a product that makes no entry,
// the audit line and a failure that leaves nothing.
#include "formas/savings/MemberProductsFixture.h"

#include "formas/savings/runs/BulkAmountApplication.h"

using namespace savings::amountapplication;

namespace {

Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

QStringList texts(const std::vector<Decimal>& v) {
    QStringList out;
    for (const Decimal& d : v) out << d.toString(2);
    return out;
}

// The largest-remainder rule alone: the shares always add up to the amount.
TEST(BulkAmountShares, AddUpExactlyToTheAmount) {
    const struct {
        const char* amount;
        std::vector<const char*> bases;
        QStringList shares;
    } cases[] = {
        {"60", {"100", "200", "300"}, {"10.00", "20.00", "30.00"}},
        {"100", {"1", "1", "1"}, {"33.34", "33.33", "33.33"}},
        {"0.02", {"1", "1", "1"}, {"0.01", "0.01", "0.00"}},
        {"10", {"0", "5", "0"}, {"0.00", "10.00", "0.00"}},
        {"1000", {"0.333333", "0.666667", "2"}, {"111.11", "222.22", "666.67"}},
    };
    for (const auto& c : cases) {
        std::vector<Decimal> bases;
        for (const char* b : c.bases) bases.push_back(dec(b));
        const auto s = BulkAmountApplication::shares(dec(c.amount), bases);
        EXPECT_EQ(texts(s), c.shares) << c.amount;
        Decimal sum;
        for (const Decimal& d : s) sum += d;
        EXPECT_EQ(sum, dec(c.amount));
    }
}

class BulkAmountApplicationTest : public MemberProductsTest {
protected:
    void SetUp() override {
        MemberProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('020', 'EXCEDENTES', 7, 'S')");
        addProduct("0005", "AHORRO VOLUNTARIO", "ctipasient, ccuentacon, ccuentacoi, cascotrans, cacumcuota",
                   {QStringLiteral("020"), QStringLiteral("1-101"), QStringLiteral("1-102"), QStringLiteral("S"),
                    QStringLiteral("S")});
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec, ccuentacon)"
             " VALUES ('SUPE', 'SUPERAVIT', 'REPARTO', '+', 'S', 41, '5-501'), ('PERD', 'PERDIDA', 'REPARTO', '-', 'S', 90, '5-502')");
        for (const char* m : {"1-100", "1-200", "1-300"}) addMember(m, QStringLiteral("SOCIO ") + m, "01");
        exec("UPDATE asmaestras SET ctipoplani = 'QU', cinstuasoc = '01'");
        holding("1-100", "100", "1");
        holding("1-200", "200", "2");
        holding("1-300", "300", "3");
    }
    void holding(const char* member, const char* principal, const char* interest) {
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, cdescripci)"
             " VALUES (?, '0005', '001', ?, ?, 'EXCEDENTES')",
             {QString::fromLatin1(member), dec(principal), dec(interest)});
    }
    Input input(const char* amount, const char* type = "SUPE") {
        Input in;
        in.product = "0005";
        in.memberCondition = "01";
        in.payrollType = "QU";
        in.employer = "%";
        in.cutOff = QDate(2024, 5, 31);
        in.movementType = type;
        in.amount = dec(amount);
        in.user = "ANA";
        in.workingDate = QDate(2024, 6, 3);
        return in;
    }
    QStringList balances(const char* column) {
        Cursor c;
        conn().exec(QStringLiteral("SELECT %1 FROM dededucaso ORDER BY cidasociad").arg(QString::fromLatin1(column)), {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toDecimal().toString(2);
        return out;
    }
};
VELNOR_DB_TEST_SUITE(BulkAmountApplicationTest);

// A surplus of 60 over bases 100, 200, 300 onto the interest: shares 10, 20, 30, the
// movements numbered 41 to 43, one entry per instance, the balances and the audit.
TEST_P(BulkAmountApplicationTest, SurplusSharedOverTheBases) {
    BulkAmountApplication app(conn());
    const Input in = input("60");
    const Plan plan = app.plan(in);
    ASSERT_TRUE(plan.ok) << plan.message.toStdString();
    EXPECT_EQ(plan.sign, "+");
    EXPECT_EQ(plan.rows.at(0).factor, dec("10"));
    const Result r = app.run(in, plan);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, "EL PROCESO SE REALIZO SATISFACTORIAMENTE");
    EXPECT_EQ(balances("nmtointere"), (QStringList{"11.00", "22.00", "33.00"}));
    EXPECT_EQ(balances("nmtoprinci"), (QStringList{"100.00", "200.00", "300.00"}));
    Cursor mv;
    conn().exec("SELECT nnumconsec, nmontomovi, nintermovi, nsaldinter, corigmovim, cstatusmov, cnumasient FROM dehistosoc"
                " ORDER BY nnumconsec",
                {}, &mv);
    ASSERT_EQ(mv.rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mv.value(i, 0).toInt(), 41 + i);
        EXPECT_EQ(mv.value(i, 1).toDecimal(), Decimal(0));
        EXPECT_EQ(mv.value(i, 2).toDecimal(), Decimal(10 * (i + 1)));
        EXPECT_EQ(mv.value(i, "corigmovim").toString(), "10");
        EXPECT_EQ(mv.value(i, "cstatusmov").toString(), "A");
        EXPECT_EQ(mv.value(i, "cnumasient").toString(), QStringLiteral("00000000%1").arg(7 + i, 2, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(number("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'SUPE'"), 44);
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien"), 10);
    EXPECT_EQ(text("SELECT cdescrip01 FROM coasientos WHERE cnumasient = '0000000007'"),
              "REDISTRIBUCION AL ASOCIADO (1-100), Producto(0005-001)EXCEDENTES");
    EXPECT_EQ(text("SELECT ccuentacon FROM codesgnoapli WHERE cnumasient = '0000000007' AND ctipomovim = 'DB'"), "5-501");
    EXPECT_EQ(text("SELECT ccuentacon FROM codesgnoapli WHERE cnumasient = '0000000007' AND ctipomovim = 'CR'"), "1-102");
    EXPECT_EQ(text("SELECT cdetallesi FROM gebitacora WHERE caccioneje = '17'"),
              "Producto 0005, monto 60.00, movimiento SUPE, 3 instancias");
}

// A loss onto the principal: magnitudes in the movements and lines, the sides swapped,
// the balances lowered; the base less the movements up to the cut-off day (a movement
// of that day counts, one of the next day does not).
TEST_P(BulkAmountApplicationTest, LossWrittenAsMagnitudesOnTheRightSides) {
    exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nmontomovi, nintermovi, nnumconsec, dfechamovi,"
         " ctipomovim) VALUES ('1-300', '0005', '001', 100, 0, 1, ?, 'SUPE'), ('1-300', '0005', '001', 50, 0, 2, ?, 'SUPE')",
         {QDateTime(QDate(2024, 5, 31), QTime(23, 59)), QDateTime(QDate(2024, 6, 1), QTime(0, 0))});
    BulkAmountApplication app(conn());
    Input in = input("100", "PERD");
    in.target = Target::Principal;
    const Plan plan = app.plan(in);
    ASSERT_TRUE(plan.ok) << plan.message.toStdString();
    EXPECT_EQ(plan.rows.at(2).scalcu, dec("200"));
    EXPECT_EQ(plan.rows.at(0).intere, dec("-20"));
    const Result r = app.run(in, plan);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(balances("nmtoprinci"), (QStringList{"80.00", "160.00", "260.00"}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc WHERE ctipomovim = 'PERD' AND nmontomovi > 0"), 3);
    EXPECT_EQ(number("SELECT COUNT(*) FROM codesgnoapli WHERE nmontomovi <= 0"), 0);
    EXPECT_EQ(text("SELECT ccuentacon FROM codesgnoapli WHERE ctipomovim = 'DB' AND cidasociad = '1-100'"), "1-101");
    EXPECT_EQ(text("SELECT ccuentacon FROM codesgnoapli WHERE ctipomovim = 'CR' AND cidasociad = '1-100'"), "5-502");
}

// "Ambos": principal + interest less the movement sum; a negative base takes no share
// and is listed; a total base of zero is refused.
TEST_P(BulkAmountApplicationTest, BothBasesNegativeAndZero) {
    exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nmontomovi, nintermovi, nnumconsec, dfechamovi,"
         " ctipomovim) VALUES ('1-100', '0005', '001', 150, 0, 1, ?, 'SUPE')",
         {QDateTime(QDate(2024, 5, 1), QTime(8, 0))});
    BulkAmountApplication app(conn());
    Input in = input("50");
    in.base = Base::Both;
    Plan plan = app.plan(in);
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(plan.rows.at(0).scalcu, dec("-49"));
    EXPECT_EQ(plan.rows.at(0).intere, Decimal(0));
    EXPECT_EQ(plan.excluded, QStringList{"1-100 0005-001"});
    EXPECT_EQ(plan.rows.at(1).scalcu, dec("202"));
    EXPECT_EQ(plan.rows.at(1).intere + plan.rows.at(2).intere, dec("50"));
    ASSERT_TRUE(app.run(in, plan).ok);
    EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc WHERE cidasociad = '1-100'"), 1);   // only the fixture's

    exec("UPDATE dededucaso SET nmtoprinci = 0, nmtointere = 0");
    exec("DELETE FROM dehistosoc");
    const QString before = testdb::snapshot(conn());
    plan = app.plan(in);
    EXPECT_FALSE(plan.ok);
    EXPECT_EQ(plan.message, BulkAmountApplication::zeroBaseMessage());
    EXPECT_FALSE(app.run(in, plan).ok);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A product that makes no entry: movements "P", no entry, the entry counter kept; an
// employer and a number choose the instances.
TEST_P(BulkAmountApplicationTest, NoEntryWhenTheProductMakesNone) {
    exec("UPDATE decdeducci SET cascotrans = 'N'");
    exec("UPDATE asmaestras SET cinstuasoc = '02' WHERE cidasociad = '1-300'");
    BulkAmountApplication app(conn());
    Input in = input("30");
    in.employer = "01";
    const Result r = app.run(in, app.plan(in));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc WHERE cstatusmov = 'P'"), 2);
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien"), 7);
    EXPECT_EQ(balances("nmtointere"), (QStringList{"11.00", "22.00", "3.00"}));
    in.number = "002";
    EXPECT_EQ(app.plan(in).message, "El Proceso no se ha podido ejecutar debido a que no hay datos");
}

// A loss larger than a balance fails the run at that instance: nothing of the run
// remains, counters included.
TEST_P(BulkAmountApplicationTest, FailureLeavesNothing) {
    exec("UPDATE dededucaso SET nmtointere = 0 WHERE cidasociad = '1-300'");
    const QString before = testdb::snapshot(conn());
    BulkAmountApplication app(conn());
    Input in = input("600", "PERD");
    const Result r = app.run(in, app.plan(in));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, BulkAmountApplication::failureMessage());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace
