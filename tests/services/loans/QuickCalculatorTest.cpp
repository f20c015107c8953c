// The quick instalment-or-term calculator: the year rule, the parameter answer and its
// rounding, the term against one period's interest, and the rising recalculation.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "schema/ServerCatalog.h"
#include "services/loans/QuickCalculator.h"

using namespace loans;

namespace {
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

QuickInputs inputs(const char* amount, const char* rate, const char* x, int v, int b, int d, const char* c = "0",
                   int optbase = 1) {
    QuickInputs in;
    in.amount = dec(amount);
    in.annualRate = dec(rate);
    in.termOrInstalment = dec(x);
    in.instalment = dec(c);
    in.variable = v;
    in.dayBaseOption = b;
    in.days = d;
    in.optbase = optbase;
    return in;
}

// A parameter procedure of an installation that answers one row, or none.
struct FakeParameters {
    explicit FakeParameters(std::optional<std::tuple<int, QString, QString>> row) {
        ServerCatalog::instance().addProcedure(kParamCalcProcedure, [row, this](const ServerCall& call) {
            calls.push_back(call.args);
            if (call.out) {
                call.out->reset({"ndiasxano", "cusadecima", "ctiporedon"});
                if (row) call.out->append({std::get<0>(*row), std::get<1>(*row), std::get<2>(*row)});
            }
            return true;
        });
    }
    ~FakeParameters() { ServerCatalog::instance().remove(kParamCalcProcedure); }
    std::vector<Params> calls;
};
}  // namespace

class QuickCalculatorTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
};

// Year: 360 for option "360" or 15- and 30-day frequencies, 364 otherwise (also under
// option "365"); a payroll type of the frequency with ndiasxano above 0 gives its own.
TEST_P(QuickCalculatorTest, YearRuleWithoutTheParameterProcedure) {
    DialogsInstaller installed(dialogs);
    struct Case { int b, d; const char* instalment; };
    const Case cases[] = {
        {1, 7, "846.026225"}, {2, 14, "858.544374"}, {2, 15, "860.664297"},
        {2, 30, "888.487887"}, {2, 7, "845.886156"}, {1, 14, "858.826862"},
    };
    // A payroll type of the frequency whose year is 0 leaves the rule as it is.
    ASSERT_TRUE(conn().exec("INSERT INTO astipoplan (ctipoplani, nnumerdias, ndiasxano) VALUES ('14', 14, 0)"));
    for (const Case& k : cases)
        EXPECT_EQ(met_calcularcuota(conn(), inputs("10000", "12", "12", 4, k.b, k.d)), dec(k.instalment)) << k.b << "/" << k.d;
    // A payroll type of 30 days with its own year of 365 days.
    ASSERT_TRUE(conn().exec("INSERT INTO astipoplan (ctipoplani, nnumerdias, ndiasxano) VALUES ('30', 30, 365)"));
    EXPECT_EQ(met_calcularcuota(conn(), inputs("10000", "12", "12", 4, 1, 30)), dec("887.719069"));
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(QuickCalculatorTest, ParameterAnswerSetsYearAndRounding) {
    struct Case { const char* usa; const char* tipo; const char* instalment; };
    const Case cases[] = {
        {"S", "0", "888"}, {"S", "N", "888"}, {"S", "5", "887.5"}, {"S", "D", "887.7"},
        {"S", "", "887.72"}, {"S", "X", "887.72"}, {"N", "0", "887.72"}, {"N", "D", "887.72"},
    };
    for (const Case& k : cases) {
        FakeParameters fake(std::tuple{365, QString(k.usa), QString(k.tipo)});
        QuickInputs in = inputs("10000", "12", "12", 4, 1, 30);
        in.line = "0007";
        EXPECT_EQ(met_calcularcuota(conn(), in), dec(k.instalment)) << k.usa << "/" << k.tipo;
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0], (Params{30, "0007", 1})) << "days, line, option, in that order";
    }
    // No usable row: the year by the rule and no rounding.
    FakeParameters empty(std::nullopt);
    EXPECT_EQ(met_calcularcuota(conn(), inputs("10000", "12", "12", 4, 2, 30)), dec("888.487887"));
}

TEST_P(QuickCalculatorTest, TermCountsFullInstalments) {
    DialogsInstaller installed(dialogs);
    // 1 % a period: 1000 with instalments of 500 is two full ones.
    EXPECT_EQ(met_calcularcuota(conn(), inputs("1000", "12", "0", 3, 1, 30, "500")), Decimal(2));
    // Option "Cuota": the instalment is the term-or-instalment field.
    EXPECT_EQ(met_calcularcuota(conn(), inputs("1000", "12", "500", 3, 1, 30, "0", 2)), Decimal(2));
    // An instalment just above the interest: a very long term, still by the closed form.
    EXPECT_EQ(met_calcularcuota(conn(), inputs("1000000", "12", "0", 3, 1, 30, "10000.01")), Decimal(1388));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(met_calcularcuota(conn(), inputs("1000", "12", "0", 3, 1, 30, "10")), std::nullopt);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("El monto de la cuota debe mayor a los intereses mensuales 10.00\n"
                                                     "Entre menor sea la Amortización mayor el Plazo"));
    EXPECT_EQ(dialogs.last().title, "Calcular el Plazo dada una Cuota");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
}

TEST_P(QuickCalculatorTest, NothingComputedWithoutItsValues) {
    DialogsInstaller installed(dialogs);
    for (const QuickInputs& in : {inputs("1000", "12", "12", 4, 0, 30), inputs("1000", "12", "12", 4, 1, 0),
                                  inputs("0", "12", "12", 4, 1, 30), inputs("1000", "0", "12", 4, 1, 30),
                                  inputs("1000", "12", "0", 4, 1, 30), inputs("1000", "12", "0", 3, 1, 30, "0"),
                                  inputs("1000", "12", "12", 1, 1, 30), inputs("1000", "12", "12", 2, 1, 30)})
        EXPECT_EQ(met_calcularcuota(conn(), in), std::nullopt);
    EXPECT_TRUE(dialogs.empty());
    QuickInputs missing = inputs("1000", "12", "12", 4, 1, 30);
    missing.days.reset();
    EXPECT_EQ(met_calcularcuota(conn(), missing), std::nullopt);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Calcular Cuota o Plazo");
    EXPECT_TRUE(dialogs.last().text.startsWith(QString::fromUtf8("Debe pasar los siguientes parámetros: Monto")));
}

// Rising plan: 80 % of the first level instalment, 10 % more at the first row 360 or
// more days after the last increase, the last row takes what is left.
TEST_P(QuickCalculatorTest, RisingRecalculation) {
    DialogsInstaller installed(dialogs);
    met_tablacuotacreciente(conn(), nullptr, "L1", dec("80"), 30, dec("12"), QDate(2024, 1, 15));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text,
              QString::fromUtf8("No se encuentra generada la tabla de pagos, el recalculo por cuota creciente no será realizado."));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);

    ASSERT_TRUE(conn().exec("INSERT INTO crcodlinea (ccodigolin, nperincrem, nfactincre, nddiasbase) VALUES ('L1', 360, 10, 1)"));
    PlanArguments a;
    a.mode = "CN";
    a.financed = dec("100000");
    a.annualRate = dec("12");
    a.term = 36;
    a.frequency = 30;
    a.yearDays = 360;
    a.start = QDate(2024, 1, 15);
    a.chargePerInstalment = dec("5");
    PaymentPlan plan;
    ASSERT_EQ(buildPaymentPlan(a, {}, plan), 36);
    const Decimal level = plan[0].nmontocuot - plan[0].nmontocacu;
    met_tablacuotacreciente(conn(), &plan, "L1", dec("80"), 30, dec("12"), a.start);
    const Decimal first = level * dec("0.8");
    EXPECT_EQ(plan[0].nmontointe, dec("1000.00"));
    EXPECT_EQ(plan[0].nmontocuot, (first + dec("5")).rounded(2));
    // The start plus 30 days is 14/02/2024; 360 days later is 08/02/2025: the row of
    // 15/02/2025 (the 13th) is the first to grow.
    EXPECT_EQ(plan[11].nmontoprin + plan[11].nmontointe, first.rounded(2));
    EXPECT_EQ(plan[12].dfechapago, QDate(2025, 2, 15));
    EXPECT_EQ(plan[12].nmontoprin + plan[12].nmontointe, (first * dec("1.1")).rounded(2));
    EXPECT_EQ(plan.back().nmontosald, Decimal(0));
    Decimal principal;
    for (const PlanRow& r : plan) principal += r.nmontoprin;
    EXPECT_LE((principal - dec("100000")).abs(), dec("0.36")) << "two-decimal parts of a full-precision balance";
}

VELNOR_DB_TEST_SUITE(QuickCalculatorTest);
