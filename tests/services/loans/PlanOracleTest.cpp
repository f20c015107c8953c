// Instalments, terms, plan rows and day-count interest against the table a spreadsheet
// engine computed from its own formulas (oracle/make_plan_oracle.py).
#include "TestDb.h"

#include "schema/ServerCatalog.h"
#include "services/loans/QuickCalculator.h"
#include "services/loans/Instalment.h"
#include "services/loans/LoanMath.h"
#include "services/loans/PaymentPlan.h"
#include "PlanOracle.h"

#include <gtest/gtest.h>

using namespace loans;
using namespace planoracle;

TEST(PlanOracle, EveryCaseToTheCent) {
    const auto cases = readOracle();
    ASSERT_GE(cases.size(), 50u) << "the table " << PLAN_ORACLE_TABLE;
    for (const auto& [id, c] : cases) {
        SCOPED_TRACE("case " + std::to_string(id));
        const PlanArguments& a = c.args;
        const auto instalment = fun_calccuota(a.mode, a.yearDays, a.financed, a.term, a.grace, a.annualRate, a.frequency);
        ASSERT_TRUE(instalment.has_value());
        EXPECT_EQ(*instalment, c.instalment);
        if (c.nper != "-")
            EXPECT_EQ(instalmentsToPayOff(a.financed, a.annualRate, a.frequency, a.yearDays, c.instalment), c.nper.toLongLong());
        // The day count of the sheet's date arithmetic and the interest over it.
        const QDate to = a.start.addMonths(c.months).addDays(c.extra);
        EXPECT_EQ(a.start.daysTo(to), c.days);
        EXPECT_EQ(periodInterest(a.financed, a.annualRate, Decimal(c.days), a.yearDays), c.dayInterest);

        PlanArguments withInstalment = a;
        withInstalment.instalment = *instalment;
        PaymentPlan plan;
        ASSERT_GT(buildPaymentPlan(withInstalment, {}, plan), 0);
        if (c.ipmt != "-" && a.grace == 0 && a.yearDays != 365 && !a.interestFromStart)
            EXPECT_EQ(plan[0].nmontointe, Decimal::fromString(c.ipmt));
        ASSERT_LE(plan.size(), c.rows.size());
        for (size_t k = 0; k < c.rows.size(); ++k) {
            const OracleRow& o = c.rows[k];
            SCOPED_TRACE("row " + std::to_string(o.k));
            if (k >= plan.size()) {
                // The sheet goes on with empty rows once the balance is paid.
                EXPECT_EQ(o.principal, Decimal(0));
                EXPECT_EQ(o.balance, Decimal(0));
                continue;
            }
            EXPECT_EQ(plan[k].dfechapago, o.date);
            EXPECT_EQ(plan[k].nmontointe, o.interest);
            EXPECT_EQ(plan[k].nmontoprin, o.principal);
            EXPECT_EQ(plan[k].nmontosald, o.balance);
        }
    }
}

// The quick calculator against the same cases: the year of the case through a parameter
// answer that keeps two decimals, the instalment and the count of full instalments.
class PlanOracleQuick : public DbTest {};

TEST_P(PlanOracleQuick, CalculatorToTheCent) {
    const auto cases = readOracle();
    int year = 360;
    ServerCatalog::instance().addProcedure(kParamCalcProcedure, [&year](const ServerCall& call) {
        call.out->reset({"ndiasxano", "cusadecima", "ctiporedon"});
        call.out->append({year, "N", "0"});
        return true;
    });
    int checked = 0;
    for (const auto& [id, c] : cases) {
        const PlanArguments& a = c.args;
        if (a.mode != "CN" || a.grace != 0 || a.annualRate.isZero()) continue;
        SCOPED_TRACE("case " + std::to_string(id));
        year = a.yearDays;
        QuickInputs in;
        in.amount = a.financed;
        in.annualRate = a.annualRate;
        in.termOrInstalment = Decimal(a.term);
        in.instalment = Decimal(0);
        in.variable = 4;
        in.dayBaseOption = 2;
        in.days = a.frequency;
        EXPECT_EQ(met_calcularcuota(conn(), in), c.instalment);
        in.variable = 3;
        in.instalment = c.instalment;
        EXPECT_EQ(met_calcularcuota(conn(), in), Decimal(c.nper.toLongLong() - 1));
        ++checked;
    }
    ServerCatalog::instance().remove(kParamCalcProcedure);
    EXPECT_GE(checked, 10);
}

VELNOR_DB_TEST_SUITE(PlanOracleQuick);
