// The adjustments of a run of one employer: the formalisation day's clamps, client 0009's
// even instalments limited to the run's employer and type, the moves to the formalisation
// day with their charges and exclusions, the dates of advanced instalments; then on the
// whole run, one employer against several.
#include "ItemsFixture.h"
#include "RunFixture.h"

#include "formas/payroll/run/PayrollItems.h"
#include "formas/payroll/run/SingleEmployerAdjustments.h"

namespace {

using namespace payroll::run;
using itemstest::kCut;
using itemstest::dec;

// The day is placed in the cut-off's own month and limited to that month's length, with February
// limited to 28 even in a leap year: 29/02/2012 with day 29 gives 28/02/2012. The result may also
// fall after the cut-off, as 15/09/2010 with day 31 gives 30/09/2010.
TEST(FormalisationDayCutOff, Clamps) {
    struct Case {
        QDate cut;
        int day;
        QDate expected;
    } cases[] = {
        {QDate(2010, 4, 30), 31, QDate(2010, 4, 30)},  {QDate(2010, 5, 31), 31, QDate(2010, 5, 31)},
        {QDate(2012, 2, 29), 31, QDate(2012, 2, 28)},  {QDate(2012, 2, 29), 29, QDate(2012, 2, 28)},
        {QDate(2010, 2, 28), 30, QDate(2010, 2, 28)},  {QDate(2010, 1, 15), 10, QDate(2010, 1, 10)},
        {QDate(2010, 9, 15), 31, QDate(2010, 9, 30)},  {QDate(2010, 6, 30), 30, QDate(2010, 6, 30)},
    };
    for (const Case& k : cases) EXPECT_EQ(formalisationDayCutOff(k.cut, k.day), k.expected) << k.cut.toString().toStdString();
}

// Adds two members of employer E1, each with a loan formalised on the 10th. With a January
// cut-off, the formalisation day is therefore 10/01/2010.
class AdjustmentsTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        if (IsSkipped()) return;
        payrollbuild::Builder b(conn());
        for (const char* id : {"A1", "A2"}) ASSERT_TRUE(b.member(id, "E1", "01")) << b.error().toStdString();
        ASSERT_TRUE(b.loan({.operation = "OP1", .member = "A1", .line = "L1", .balance = Decimal(1000),
                            .formalised = QDate(2009, 3, 10)}));
        ASSERT_TRUE(b.loan({.operation = "OP2", .member = "A2", .line = "L1", .balance = Decimal(1000),
                            .formalised = QDate(2009, 3, 10)}));
    }
    // Every item carries a charge of 2, so its instalment is the amount plus 2. For kind CR the
    // operation is used; for another kind `op` is ignored and the item belongs to product 0001,
    // instance 001.
    void item(const char* member, const char* employer, const char* op, const char* amount, const char* kind = "CR",
              const QDate& cut = kCut, const char* status = "T") {
        payrollbuild::Builder b(conn());
        payrollbuild::Item i{.member = member, .employer = employer, .cutOff = cut, .kind = kind,
                             .amortisation = dec(amount), .charges = Decimal(2), .status = status};
        if (QLatin1String(kind) == QLatin1String("CR")) {
            i.operation = QString::fromLatin1(op);
            i.line = QStringLiteral("L1");
        } else {
            i.product = QStringLiteral("0001");
            i.instance = QStringLiteral("001");
        }
        ASSERT_TRUE(b.item(i)) << b.error().toStdString();
    }
};

TEST_P(AdjustmentsTest, EvenInstalmentsOnlyOfTheRunsEmployer) {
    sql(QStringLiteral("UPDATE decdeducci SET cutilcuota = 'S', cutilporce = 'N'"));
    item("A1", "E1", "", "23.50", "PR");  // 25.50 with its charge: odd
    item("A2", "E1", "", "24.50", "PR");  // 26.50: even
    item("A1", "E1", "OP1", "100.25");    // 102.25: even
    item("A2", "E1", "OP2", "101.25");    // 103.25: odd
    item("A1", "E2", "", "23.50", "PR");  // another employer
    // Stands for the row the product step would have left in memory for A1's instance, with the
    // same 25.50 as its stored item.
    s.curupdprod.appendNamed({{QStringLiteral("cidasociad"), "A1"}, {QStringLiteral("ccoddeducc"), "0001"},
                              {QStringLiteral("cnumdeducc"), "001"}, {QStringLiteral("dfecultenv"), kCut},
                              {QStringLiteral("nmtotransi"), dec("25.50")}});
    s.clientCode = QStringLiteral("0009");
    ASSERT_TRUE(evenInstalments(conn(), s)) << s.vlocerrordescrip.toStdString();
    // Parity is judged on the whole part of the instalment and the cents are kept. An odd one
    // rises by 1, and the amortisation takes the increase: 25.50 becomes 26.50 and 23.50 becomes
    // 24.50, while 102.25 stays. The item of E2 is odd too but keeps its 25.50, since the run is
    // not for that employer.
    EXPECT_EQ(rows("SELECT cinstuasoc, cidasociad, cnumoperac, ncuotareal, nsaldoactu, nmtoamorti FROM plenvitran ORDER BY 1,"
                   " 2, 3"),
              "E1|A1||26.50|26.50|24.50\nE1|A1|OP1|102.25|102.25|100.25\nE1|A2||26.50|26.50|24.50\n"
              "E1|A2|OP2|104.25|104.25|102.25\nE2|A1||25.50|25.50|23.50");
    // The row in memory has to follow the stored item, or the two would hold different amounts for
    // the same instance.
    EXPECT_EQ(s.curupdprod.value(0, QStringLiteral("nmtotransi")).toDecimal(), dec("26.50"));
}

// Both members have the same kind of loan and item at E1; what differs is A2's other item in the
// same month, under another employer and with status P.
TEST_P(AdjustmentsTest, FormalisationDayMovesItemsAndTheirChargesUnlessTouched) {
    sql(QStringLiteral("UPDATE crcodlinea SET cusafeform = 'S'"));
    item("A1", "E1", "OP1", "100");
    item("A2", "E1", "OP2", "100");
    item("A2", "E2", "OP2", "50", "CR", QDate(2010, 1, 15), "P");  // A2 has a pending item in January
    ASSERT_TRUE(adjustSingleEmployer(conn(), s)) << s.vlocerrordescrip.toStdString();
    // A1's item moves from 31/01 to 10/01, the formalisation day in the cut-off's month. A2's item
    // of E1 stays at 31/01 because of the one dated 15/01, which is itself left alone.
    EXPECT_EQ(rows("SELECT cidasociad, cinstuasoc, dfechacort FROM plenvitran ORDER BY 1, 2, 3"),
              "A1|E1|10/01/2010\nA2|E1|31/01/2010\nA2|E2|15/01/2010");
    // Charges carry the cut-off date of their item, so they must move with it and stay with it;
    // otherwise they would no longer match by date.
    EXPECT_EQ(rows("SELECT cidasociad, cinstuasoc, dfechacort FROM plcargospc ORDER BY 1, 2, 3"),
              "A1|E1|10/01/2010\nA2|E1|31/01/2010\nA2|E2|15/01/2010");
    // Lines marked for the formalisation day alone do not raise the flag for rising instalments.
    EXPECT_FALSE(s.risingInstalments);
}

TEST_P(AdjustmentsTest, AdvancedInstalmentDatesOnlyWithFormalisationLines) {
    item("A1", "E1", "OP1", "100");
    s.cur_cuotxadel.appendNamed({{QStringLiteral("cnumoperac"), "OP1"}, {QStringLiteral("dfepagreal"), "15/01/2010"},
                                 {QStringLiteral("dfeproxabo"), "28/02/2010"}});
    // N has to come first: both passes use the same item, and dates written by the S pass would
    // still be there when the N pass expects them empty.
    for (const char* lines : {"N", "S"}) {
        SCOPED_TRACE(lines);
        sql(QStringLiteral("UPDATE crcodlinea SET cusafeform = ?"), {lines});
        // With day 31 the formalisation day in January is the cut-off itself, so the item keeps
        // its date and the test sees just the two advanced dates.
        sql(QStringLiteral("UPDATE crprestamo SET dfechaform = '2009-03-31'"));
        ASSERT_TRUE(adjustSingleEmployer(conn(), s)) << s.vlocerrordescrip.toStdString();
        // The single bar is two empty cells: neither date was written.
        EXPECT_EQ(rows("SELECT dfecinicor, dfecultcal FROM plenvitran"),
                  QLatin1String(lines) == QLatin1String("S") ? "15/01/2010|28/02/2010" : "|");
    }
}

// The adjustment reports rising instalments through a flag in the state; the whole-run test below
// checks that the run turns it into a call of onRisingInstalments.
TEST_P(AdjustmentsTest, RisingInstalmentsAreOffered) {
    sql(QStringLiteral("UPDATE crcodlinea SET ccuotacrec = 'S'"));
    item("A1", "E1", "OP1", "100");
    ASSERT_TRUE(adjustSingleEmployer(conn(), s)) << s.vlocerrordescrip.toStdString();
    EXPECT_TRUE(s.risingInstalments);
}

VELNOR_DB_TEST_SUITE(AdjustmentsTest);

// Brings PayrollItems as the item steps, in place of the fixture's simple ones, and hands them to
// a run of its own.
class AdjustedRunTest : public runtest::RunTest {
protected:
    PayrollItems items;
};

TEST_P(AdjustedRunTest, OnlyARunOfOneEmployerIsAdjusted) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET cusafeform = 'S', ccuotacrec = 'S'")));
    // The two passes use different employers, so the single run starts from items and slots the
    // first pass did not calculate.
    for (const QStringList& employers : {QStringList{runtest::kEmployers[0], runtest::kEmployers[1]},
                                         QStringList{runtest::kEmployers[2]}}) {
        SCOPED_TRACE(employers.join(u' ').toStdString());
        // Done before each pass so that the search for the success message below does not find
        // dialogs of the pass before.
        dialogs.clear();
        PayrollRun r(conn(), questions, &items);
        int offered = 0;
        // Counts the calls instead of opening anything. It captures a local of this pass, which is
        // fine because the run object lives in the same pass.
        r.onRisingInstalments = [&](const QString&, const QString&, const QDate&) { ++offered; };
        const auto result = run(employers, {}, &r);
        for (const auto& e : result.employers) ASSERT_EQ(e.outcome, EmployerResult::Outcome::Run) << e.message.toStdString();
        const bool single = employers.size() == 1;
        // One call for the whole employer, although both of its members have a loan with rising
        // instalments.
        EXPECT_EQ(offered, single ? 1 : 0);
        EXPECT_EQ(dialogs.anyContains(QStringLiteral("El Proceso de Cálculo de Intereses de la Proyección de Movimientos fue"
                                                     " realizado satisfactoriamente.")),
                  single);
        // The loans were formalised on 01/01/2010: only the single run's items move there.
        const QString moved = rows(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE corigdeduc = 'CR' AND dfechacort <"
                                                  " '2010-01-02' AND cinstuasoc IN ('%1')")
                                       .arg(employers.join(QStringLiteral("', '"))));
        // Two is one loan item for each of the employer's two members. In the run of two employers
        // the four loan items keep the cut-off of 31/01/2010 and none falls before 02/01/2010.
        EXPECT_EQ(moved, single ? "2" : "0");
    }
}

VELNOR_DB_TEST_SUITE(AdjustedRunTest);

}  // namespace
