// The six plan routines over the database: the member's day base, the payroll calendar,
// the employer's cut-off day and the rising instalment of the line.
#include "LoanFixture.h"

#include "services/loans/Instalment.h"
#include "services/loans/PaymentPlan.h"

using namespace loans;

// The fixture adds a small reference loan and a way to compare only the dates of a plan, since
// most routines here differ in how they place them.
class PlanRoutinesTest : public LoanFixture {
protected:
    // The loan of 10 January 2023 is chosen so that the layouts give different dates: 15 days from
    // 25/01 is 09/02, while the payroll calendar gives 10/02.
    PlanArguments simulated(int frequency) {
        PlanArguments a;
        a.mode = "CN";
        a.financed = dec("12000");
        a.principal = a.financed;
        a.annualRate = dec("12");
        a.term = 4;
        a.frequency = frequency;
        a.yearDays = 360;
        a.start = d("10/01/2023");
        a.memberId = "100";
        a.line = "L1";
        return a;
    }
    static std::vector<QDate> datesOf(const PaymentPlan& plan) {
        std::vector<QDate> out;
        for (const PlanRow& r : plan) out.push_back(r.dfechapago);
        return out;
    }
};

TEST_P(PlanRoutinesTest, MemberDayBase) {
    EXPECT_EQ(fun_diasbaseasoc(conn(), "100"), 360);
    ASSERT_TRUE(conn().exec("UPDATE astipoplan SET ndiasxano = 365"));
    // The member is found even with trailing blanks in the code. A day base of 0 or an unknown
    // member falls back to 360, so the result can be used as a divisor.
    EXPECT_EQ(fun_diasbaseasoc(conn(), "100  "), 365);
    ASSERT_TRUE(conn().exec("UPDATE astipoplan SET ndiasxano = 0"));
    EXPECT_EQ(fun_diasbaseasoc(conn(), "100"), 360);
    EXPECT_EQ(fun_diasbaseasoc(conn(), "NOEXISTE"), 360);
}

TEST_P(PlanRoutinesTest, DateLayoutsOfTheRoutines) {
    PaymentPlan plan;
    ASSERT_EQ(fun_genplanpago(conn(), simulated(15), plan), 4);
    EXPECT_EQ(datesOf(plan), (std::vector<QDate>{d("25/01/2023"), d("09/02/2023"), d("24/02/2023"), d("11/03/2023")}));
    plan.clear();
    ASSERT_EQ(fun_genplanpagofechaflex(conn(), simulated(15), plan), 4);
    EXPECT_EQ(datesOf(plan), (std::vector<QDate>{d("25/01/2023"), d("10/02/2023"), d("25/02/2023"), d("10/03/2023")}))
        << "the payroll calendar of a calendar payroll type";
    // This switch makes the flexible routine count days like the plain one, so its second date
    // moves from 10/02 to 09/02.
    ASSERT_TRUE(conn().exec("UPDATE astipoplan SET ccalcperio = 'S'"));
    plan.clear();
    ASSERT_EQ(fun_genplanpagofechaflex(conn(), simulated(15), plan), 4);
    EXPECT_EQ(plan[1].dfechapago, d("09/02/2023")) << "a payroll type that counts days";
    // The employer's cut-off day, when its dates may change.
    ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, ccambiofec, dfeincamfe) VALUES ('E1', 'S', ?)",
                            {QDateTime(d("23/05/2022"), QTime())}));
    // Only the day of the stored date matters: 23/05/2022 gives payments on the 23rd, starting in
    // the month of the loan.
    for (auto routine : {&fun_genplanpagofechaflex1, &fun_genplanpagoquolt}) {
        plan.clear();
        ASSERT_EQ(routine(conn(), simulated(30), plan), 4);
        EXPECT_EQ(datesOf(plan), (std::vector<QDate>{d("23/01/2023"), d("23/02/2023"), d("23/03/2023"), d("23/04/2023")}));
    }
    // When the employer's dates may not change, the plan returns to the loan's own day, and the
    // first payment moves from 23/01 to 10/02.
    ASSERT_TRUE(conn().exec("UPDATE asinttrab SET ccambiofec = 'N'"));
    plan.clear();
    ASSERT_EQ(fun_genplanpagoquolt(conn(), simulated(30), plan), 4);
    EXPECT_EQ(plan[0].dfechapago, d("10/02/2023"));
    plan.clear();
    ASSERT_EQ(fun_genplanpagovenyx(conn(), simulated(30), plan), 4);
    EXPECT_EQ(plan.back().dfechapago, d("10/05/2023"));
}

TEST_P(PlanRoutinesTest, RisingInstalmentOfTheLine) {
    // The line holds the rule: start at 80 % of the level instalment and add 10 % every 60 days.
    setLine("nporcdescu", dec("80"));
    setLine("nperincrem", 60);
    setLine("nfactincre", dec("10"));
    setLine("nddiasbase", 1);
    PlanArguments a = simulated(30);
    a.term = 6;
    PaymentPlan level, rising;
    ASSERT_EQ(fun_genplanpago(conn(), a, level), 6);
    ASSERT_EQ(fun_genplanpagotrobesk(conn(), a, rising), 6);
    // The level instalment is 2070.58, so the first rising one is 1656.46. Charges are left out on
    // both sides.
    const Decimal first = (level[0].nmontoprin + level[0].nmontointe) * dec("0.8");
    EXPECT_EQ(rising[0].nmontoprin + rising[0].nmontointe, first.rounded(2));
    // Counted from 09/02, the start plus 30 days, the payment of 10/03 is 29 days on and that of
    // 10/04 is 60, so the third row is the first to rise.
    EXPECT_GT(rising[2].nmontoprin + rising[2].nmontointe, rising[1].nmontoprin + rising[1].nmontointe) << "grew after 60 days";
    EXPECT_EQ(rising.back().nmontosald, Decimal(0));
    // A line without a rising percentage gives the level plan.
    setLine("nporcdescu", Decimal(0));
    rising.clear();
    ASSERT_EQ(fun_genplanpagotrobesk(conn(), a, rising), 6);
    EXPECT_EQ(rising[0].nmontocuot, level[0].nmontocuot);
}

VELNOR_DB_TEST_SUITE(PlanRoutinesTest);
