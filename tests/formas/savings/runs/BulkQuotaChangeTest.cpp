// The bulk quota change on both engines: the instances changed and left alone, the log
// texts and the quota-change rows for each choice of boxes, the bounds checked at the
// run, the collection-management consecutives per instance and per run (also from two
// workstations at once), and a refusal at a late instance leaving nothing behind.
#include "formas/savings/MemberProductsFixture.h"

#include "formas/savings/runs/BulkQuotaChange.h"

#include <thread>

using namespace savings::quotachange;

namespace {

// Amounts are built from text, so a value such as 50000.01 reaches the test exactly instead of
// passing through a binary double.
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Seeds three members holding four instances of product 0005, each starting at quota 10 and
// percentage 2. The expected counts and old values in the tests rest on these numbers, so another
// instance added here changes them.
class BulkQuotaChangeTest : public MemberProductsTest {
protected:
    // A skip or fatal failure inside the base SetUp only returns from that function, so it has to
    // be checked here before the seeding goes on.
    void SetUp() override {
        MemberProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addProduct("0005", "AHORRO VOLUNTARIO", "cutilcuota, cutilporce, nmtomaximo, nmtominimo",
                   {QStringLiteral("S"), QStringLiteral("S"), dec("50000"), dec("0")});
        addProduct("0007", "SOLO CUOTA", "cutilcuota, cutilporce", {QStringLiteral("S"), QStringLiteral("N")});
        // The table is emptied first so that the row inserted next is the only one. Its codes 0000
        // and 07 are the ones the log rows are later expected to carry.
        exec("DELETE FROM deparamgen");
        exec("INSERT INTO deparamgen (ccodigoges, ccodtipacc) VALUES ('0000', '07')");
        addMember("1-100", "ANA MORA", "01");
        addMember("1-200", "LUIS PEREZ", "02");   // resigned: changed like any other
        addMember("1-300", "EVA ROJAS", "01");
        // Payroll type QU goes to all the members and is then replaced by ME for 1-300, which
        // leaves a QU filter with three of the four instances.
        exec("UPDATE asmaestras SET cinstuasoc = '01', ctipoplani = 'QU'");
        exec("UPDATE asmaestras SET ctipoplani = 'ME' WHERE cidasociad = '1-300'");
        // Member 1-100 gets two instances so that numbering per instance can be told apart from
        // numbering per member. The start date 2020-01-06 is expected again in the quota-change
        // row.
        for (const auto& [member, number] : std::vector<std::pair<const char*, const char*>>{
                 {"1-100", "001"}, {"1-100", "002"}, {"1-200", "001"}, {"1-300", "001"}})
            exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtocuotas, nmtoporcen, dfechainic)"
                 " VALUES (?, '0005', ?, 10, 2, ?)",
                 {QString::fromLatin1(member), QString::fromLatin1(number), QDateTime(QDate(2020, 1, 6), QTime(0, 0))});
    }
    // Both values are filled in whatever the boxes say. With only the quota box on, the 3.5 is
    // still present, so a percentage that stays at 2 proves the box decides and not the value. No
    // filter is set here; tests that need one add it afterwards.
    Input input(bool quota, bool percent) {
        Input in;
        in.product = "0005";
        in.defineQuota = quota;
        in.definePercent = percent;
        in.quota = dec("25");
        in.percent = dec("3.5");
        in.user = "ANA";
        in.workingDate = QDate(2024, 6, 3);
        return in;
    }
    // Flattens each log row to one string such as "1-100 0005-001 001 0000 07 P". Trimming drops
    // any padding of the columns, and the ORDER BY makes the list comparable as a whole on both
    // engines.
    QStringList logRows() {
        Cursor c;
        conn().exec("SELECT cidasociad, cnumoperac, cconsegges, ccodigoges, ccodtipacc, corigescob FROM crbitsegge"
                    " ORDER BY cidasociad, cnumoperac, cconsegges",
                    {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList f;
            for (int k = 0; k < 6; ++k) f << c.value(r, k).toString().trimmed();
            out << f.join(u' ');
        }
        return out;
    }
};
VELNOR_DB_TEST_SUITE(BulkQuotaChangeTest);

// Each choice of boxes: what the instance, the log text and the quota-change row hold.
TEST_P(BulkQuotaChangeTest, ChangesTheChosenValuesAndLogsEach) {
    // A value whose box is off is still logged, with the same figure as new and old: quota alone
    // gives "25.00 10.00 2.00 2.00".
    const struct {
        bool quota, percent;
        const char* instance;   // quota/percentage of 1-100's 001 afterwards
        const char* text;
        const char* logged;     // decamcuota: new quota, old, new percentage, old
    } cases[] = {
        {true, false, "25.00/2.00", "Se cambio  el compromiso del producto:0005-001Su nueva cuota es = 25.00 ",
         "25.00 10.00 2.00 2.00"},
        {false, true, "10.00/3.50", "Se cambio  el compromiso del producto:0005-001Su nuevo porcentaje es = 3.50 ",
         "10.00 10.00 3.50 2.00"},
        {true, true, "25.00/3.50",
         "Se cambio  el compromiso del producto:0005-001Su nueva cuota es = 25.00 Su nuevo porcentaje es = 3.50 ",
         "25.00 10.00 3.50 2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one database, so logs and values are reset before each. Otherwise the
        // second case would find two quota-change rows for the instance and an old quota of 25
        // instead of 10.
        exec("DELETE FROM crbitsegge");
        exec("DELETE FROM decamcuota");
        exec("UPDATE dededucaso SET nmtocuotas = 10, nmtoporcen = 2");
        const Result r = BulkQuotaChange(conn()).run(input(c.quota, c.percent));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.message, "TRANSACCION REALIZADA SATISFACTORIAMENTE");
        // Without filters all four instances change, the resigned member's included.
        EXPECT_EQ(r.changed, 4);
        Cursor i;
        conn().exec("SELECT nmtocuotas, nmtoporcen FROM dededucaso WHERE cidasociad = '1-100' AND cnumdeducc = '001'", {}, &i);
        // Formatting to two decimals keeps the comparison independent of the scale in which an
        // engine returns the number.
        EXPECT_EQ(i.value(0, 0).toDecimal().toString(2) + "/" + i.value(0, 1).toDecimal().toString(2), c.instance);
        EXPECT_EQ(text("SELECT cdetallege FROM crbitsegge WHERE cidasociad = '1-100' AND cnumoperac = '0005-001'"),
                  QString::fromUtf8(c.text).trimmed());   // read back without the trailing blank
        Cursor q;
        conn().exec("SELECT nmtocuotas, nmtocuoant, nporcuotas, nporcuoant, dfecinicio, dfectramit, cdescripci FROM decamcuota"
                    " WHERE cidasociad = '1-100' AND cnumdeducc = '001'",
                    {}, &q);
        ASSERT_EQ(q.rowCount(), 1);
        EXPECT_EQ(q.value(0, 0).toDecimal().toString(2) + " " + q.value(0, 1).toDecimal().toString(2) + " " +
                      q.value(0, 2).toDecimal().toString(2) + " " + q.value(0, 3).toDecimal().toString(2),
                  c.logged);
        // The start date comes from the instance itself, while the date checked next is the
        // working date given in the input.
        EXPECT_EQ(q.value(0, 4).toDateTime().date(), QDate(2020, 1, 6));
        EXPECT_EQ(q.value(0, 5).toDate(), QDate(2024, 6, 3));
        EXPECT_EQ(q.value(0, 6).toString(), "Definición global cuota/porc");
    }
}

// The filters, and the consecutives: one row per instance numbered "001", "002" on the
// next run.
TEST_P(BulkQuotaChangeTest, FiltersAndConsecutivesPerInstanceAndRun) {
    // The first run reaches both instances of 1-100 and the one of 1-200. The second also asks for
    // condition 01, which drops 1-200, so that member ends with consecutive 001 only.
    Input in = input(true, false);
    in.payrollType = "QU";
    ASSERT_TRUE(BulkQuotaChange(conn()).run(in).ok);
    in.memberCondition = "01";
    ASSERT_TRUE(BulkQuotaChange(conn()).run(in).ok);
    EXPECT_EQ(logRows(), (QStringList{"1-100 0005-001 001 0000 07 P", "1-100 0005-001 002 0000 07 P",
                                      "1-100 0005-002 001 0000 07 P", "1-100 0005-002 002 0000 07 P",
                                      "1-200 0005-001 001 0000 07 P"}));
    // Payroll type ME kept 1-300 out of both runs, so its quota is still the seeded 10.
    EXPECT_EQ(number("SELECT nmtocuotas FROM dededucaso WHERE cidasociad = '1-300'"), 10);
    // The earlier filters stay in place and this one is added to them. A selection that matches
    // nothing is a refusal with a message, not a successful run with zero changes.
    in.employer = "09";
    const Result none = BulkQuotaChange(conn()).run(in);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "NO EXISTEN DATOS PARA LOS FILTROS SELECCIONADOS.\nPOR FAVOR VERIFIQUE E INTENTELO DE NUEVO.");
}

// The values checked at the run against the product: negatives, the bounds (0 = none)
// and the kinds the product uses. Nothing is written on a refusal.
TEST_P(BulkQuotaChangeTest, ValuesCheckedAtTheRun) {
    // The limits are tried just past the edge: 50000.01 against a maximum of 50000, and 4 against
    // a minimum of 5 while the maximum is 0.
    const struct {
        const char* what;
        const char* product;
        bool quota, percent;
        const char* quotaValue;
        const char* bounds;   // "max min" set on 0005
        const char* message;
    } cases[] = {
        {"negative", "0005", true, false, "-1", "50000 0", "NO SE PERMITEN VALORES NEGATIVOS"},
        {"above the maximum", "0005", true, false, "50000.01", "50000 0",
         "EL VALOR NO PUEDE SOBREPASAR EL MONTO MAXIMO (    50,000.00)"},
        {"below the minimum", "0005", true, false, "4", "0 5", "EL VALOR NO PUEDE SER MENOR AL MONTO MINIMO (         5.00)"},
        {"a percentage for a product without one", "0007", false, true, "25", "0 0",
         "ESTE CODIGO DE DEDUCCION NO UTILIZA PORCENTAJE"},
        {"no product", "", true, false, "25", "0 0", "NO SE HA SELECCIONADO EL CODIGO DE DEDUCCION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first part is the maximum and the second the minimum. They are always set on 0005,
        // even in the cases that run another product or none.
        const QStringList b = QString::fromLatin1(c.bounds).split(u' ');
        exec("UPDATE decdeducci SET nmtomaximo = ?, nmtominimo = ? WHERE ccoddeducc = '0005'",
             {Decimal::fromString(b[0]), Decimal::fromString(b[1])});
        // Taken after the bounds are updated, so that the test's own change does not count as a
        // difference.
        const QString before = testdb::snapshot(conn());
        Input in = input(c.quota, c.percent);
        in.product = c.product;
        // The case's value goes to the quota only. In the 0007 case the quota box is off and the
        // percentage stays at 3.5, so the refusal comes from the product not using percentages.
        in.quota = dec(c.quotaValue);
        const Result r = BulkQuotaChange(conn()).run(in);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    // No bound at all: any positive quota goes.
    exec("UPDATE decdeducci SET nmtomaximo = 0, nmtominimo = 0");
    Input in = input(true, false);
    // Far above the 50000 that was refused earlier, to show that a maximum of 0 does not limit the
    // quota.
    in.quota = dec("999999");
    EXPECT_TRUE(BulkQuotaChange(conn()).run(in).ok);
}

// An instance whose log already holds 999 rows refuses the run; the instances changed
// before it are rolled back.
TEST_P(BulkQuotaChangeTest, BeyondTheLastConsecutiveRollsBack) {
    // One row numbered 999 is enough to provoke the refusal, so the highest number matters and not
    // how many rows exist. The row has origin C while the runs log P, so both origins share one
    // numbering.
    exec("INSERT INTO crbitsegge (cidasociad, cnumoperac, ccodigoges, ccodtipacc, cconsegges, dfechacrea, cdetallege,"
         " cidusuario, corigescob, cdocuimpre) VALUES ('1-300', '0005-001', '0000', '07', '999', ?, 'X', 'ANA', 'C', '')",
         {QDate(2024, 1, 1)});
    const QString before = testdb::snapshot(conn());
    const Result r = BulkQuotaChange(conn()).run(input(true, true));
    EXPECT_FALSE(r.ok);
    // The message names the member and the instance that stopped the run.
    EXPECT_EQ(r.message, BulkQuotaChange::tooManyMessage("1-300", "0005-001"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Two workstations running the change at once never take the same consecutive.
TEST_P(BulkQuotaChangeTest, TwoWorkstationsTakeDistinctConsecutives) {
    if (!isPg()) GTEST_SKIP() << "two connections at once: PostgreSQL";
    // The second thread needs a connection of its own, since two transactions cannot run at once
    // on a single one.
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    // Each thread writes only its own result, and both are read after the joins. They keep just
    // the last of five runs; a failure in an earlier run shows up in the row count below.
    Result a, b;
    std::thread t1([&] { for (int i = 0; i < 5; ++i) a = BulkQuotaChange(conn()).run(input(true, false)); });
    std::thread t2([&] { for (int i = 0; i < 5; ++i) b = BulkQuotaChange(*other).run(input(false, true)); });
    t1.join();
    t2.join();
    EXPECT_TRUE(a.ok) << a.message.toStdString();
    EXPECT_TRUE(b.ok) << b.message.toStdString();
    // Two workstations, five runs each, four instances per run: 2 x 5 x 4 = 40 log rows.
    EXPECT_EQ(number("SELECT COUNT(*) FROM crbitsegge"), 40);
    // Ten runs touched this instance, so ten distinct consecutives mean that none was taken twice.
    EXPECT_EQ(number("SELECT COUNT(DISTINCT cconsegges) FROM crbitsegge WHERE cnumoperac = '0005-001'"
                     " AND cidasociad = '1-100'"),
              10);
}

}  // namespace
