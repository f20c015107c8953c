// The charges of a line on a simulated loan: the general rule, the charge on the charges,
// deducted charges, the interest collected in advance, one installation's tiers and
// another's procedure, and the member's next cut-off.
#include "LoanFixture.h"
#include "ScriptedDialogs.h"

#include "schema/ServerCatalog.h"
#include "schema/credit/AdvanceInterestRoutine.h"
#include "services/loans/LineCharges.h"

using namespace loans;

class LineChargesTest : public LoanFixture {
protected:
    void SetUp() override {
        LoanFixture::SetUp();
        today = d("01/03/2024");
        // Employer E1 pays payroll type 01 in its second slot.
        ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, ccodplani1, ccodplani2, dfeccorte1, dfeccorte2)"
                                " VALUES ('E1', 'Patrono', '09', '01', ?, ?)",
                                {QDateTime(d("10/03/2024"), QTime()), QDateTime(d("16/03/2024"), QTime(8, 30))}));
    }
    void addCharge(const char* code, const char* over, const char* kind, const char* percent, const char* fixed,
                   const char* op, const char* onCharges = "N") {
        ASSERT_TRUE(conn().exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg,"
                                " ctipoperad, ccalsobpri, ccuotsobre) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P')",
                                {code, QStringLiteral("Cargo ") + code, over, kind, dec(percent), dec(fixed), op, onCharges}));
        ASSERT_TRUE(conn().exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', ?)", {code}));
    }
    LineChargeInputs inputs(const char* amount, const char* rate = "24") {
        LineChargeInputs in;
        in.line = "L1";
        in.memberId = "100";
        in.principal = in.balance = in.amount = dec(amount);
        in.termOrInstalment = Decimal(24);
        in.date = today;
        in.annualRate = dec(rate);
        in.today = today;
        return in;
    }
    static std::vector<QString> amounts(const LineChargesResult& r) {
        std::vector<QString> out;
        for (const LineChargeRow& row : r.rows) out.push_back(row.ccodigocar + "=" + row.nmontoapli.toString(2));
        return out;
    }
    QDate today;
    ScriptedDialogs dialogs;
};

// The general rule, the charge on the charges (T sums the stored amounts) and "-"
// charges; the advance-interest row closes every list.
TEST_P(LineChargesTest, GeneralRuleAndFinancedAmount) {
    DialogsInstaller installed(dialogs);
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 7>> charges;   // code, over, kind, percent, fixed, operator, ccalsobpri
        std::vector<QString> rows;
        const char* financed;
    };
    const Case cases[] = {
        {"no charges", {}, {"=0.00"}, "10000.00"},
        {"on the charges",
         {{"0001", "A", "P", "1", "0", "+", "N"}, {"0002", "A", "P", "2", "0", "+", "S"}},
         {"0001=100.00", "0002=206.00", "=0.00"}, "10306.00"},
        {"requested first, deducted",
         {{"0001", "A", "M", "0", "25", "+", "N"}, {"0002", "S", "P", "0.5", "0", "-", "N"}},
         {"0002=50.00", "0001=25.00", "=0.00"}, "10025.00"},
        {"each rounded as stored", {{"0001", "A", "P", "0.333", "0", "+", "N"}}, {"0001=33.30", "=0.00"}, "10033.30"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(conn().exec("DELETE FROM crcarapxli"));
        ASSERT_TRUE(conn().exec("DELETE FROM crcodcargo"));
        for (const auto& ch : k.charges) addCharge(ch[0], ch[1], ch[2], ch[3], ch[4], ch[5], ch[6]);
        const LineChargesResult r = met_calculecargos(conn(), inputs("10000"), dec("10000"));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(amounts(r), k.rows);
        EXPECT_EQ(r.financed, dec(k.financed));
    }
    const LineChargesResult r = met_calculecargos(conn(), inputs("10000"), dec("10000"));
    EXPECT_EQ(r.rows.back().cdetacargo, QString::fromUtf8("Interés cobrado por adelantado"
                                                          ", financiado").left(30));
    EXPECT_EQ(r.rows.back().ctipoperad, "+");
    EXPECT_EQ(r.rows.front().caplitexto, "Principal");
    EXPECT_EQ(r.rows.front().caplicable, "%");
    EXPECT_TRUE(dialogs.empty());
}

// The interest collected in advance to the member's next cut-off (the second payroll
// slot, 15 days after the working date, its time dropped), on 360 or 365 days, financed
// only with cintsumres "+".
TEST_P(LineChargesTest, AdvanceInterest) {
    struct Case { const char* collects; int base; const char* sums; const char* interest; const char* financed; };
    const Case cases[] = {
        {"S", 1, "+", "100.00", "10100.00"}, {"S", 1, "-", "100.00", "10000.00"},
        {"S", 2, "+", "98.63", "10098.63"},  {"N", 1, "+", "0.00", "10000.00"},
    };
    EXPECT_EQ(met_fechacorte(conn(), "100"), d("16/03/2024"));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.collects) + std::to_string(k.base) + k.sums);
        LineChargeInputs in = inputs("10000");
        in.settings = {k.collects, k.base, k.sums};
        const LineChargesResult r = met_calculecargos(conn(), in, dec("10000"));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.rows.back().nmontoapli, dec(k.interest));
        EXPECT_EQ(r.financed, dec(k.financed));
    }
    // A cut-off not after the working date collects nothing.
    LineChargeInputs late = inputs("10000");
    late.settings = {"S", 1, "+"};
    late.today = d("20/03/2024");
    EXPECT_EQ(met_calculecargos(conn(), late, dec("10000")).rows.back().nmontoapli, Decimal(0));
}

// Client 0386: the tiered charge by bands of the amount, each band on its own part of it,
// whatever order the table keeps them in; then the line's charge 0003.
TEST_P(LineChargesTest, TiersOfClient0386) {
    globalsForUpdate().velnor.pcodigocliente = "0386";
    addCharge("0005", "S", "P", "0", "0", "+");
    addCharge("0003", "A", "M", "0", "12", "+");
    ASSERT_TRUE(conn().exec("INSERT INTO crcargoesc (ccodigocar, nporcentaj, nmontoinic, nmontofini)"
                            " VALUES ('0005', 1, 5000, 99999999), ('0005', 2, 0, 1000), ('0005', 1.5, 1000, 5000)"));
    struct Case { const char* amount; std::vector<QString> rows; };
    const Case cases[] = {
        {"800", {"0005=16.00", "0003=12.00", "=0.00"}},
        {"1000", {"0005=20.00", "0003=12.00", "=0.00"}},
        {"2000", {"0005=20.00", "0005=15.00", "0003=12.00", "=0.00"}},
        {"7000", {"0005=20.00", "0005=60.00", "0005=20.00", "0003=12.00", "=0.00"}},
    };
    for (const Case& k : cases) {
        const LineChargesResult r = met_calculecargos(conn(), inputs(k.amount), dec(k.amount));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(amounts(r), k.rows) << k.amount;
        EXPECT_EQ(r.financed, dec(k.amount)) << "the generator applies the rows itself";
    }
    // The tier percentages are the rows' own.
    const LineChargesResult r = met_calculecargos(conn(), inputs("2000"), dec("2000"));
    EXPECT_EQ(r.rows[1].nvalorporc, dec("1.5"));
    // Unreadable tiers give no tier rows; the 0003 and interest rows still follow.
    ASSERT_TRUE(conn().exec("DROP TABLE crcargoesc"));
    EXPECT_EQ(amounts(met_calculecargos(conn(), inputs("2000"), dec("2000"))), (std::vector<QString>{"0003=12.00", "=0.00"}));
}

// Client 0262 asks the server for the interest collected in advance; a failed call stops
// the computation with the charges' message.
TEST_P(LineChargesTest, ProcedureOfClient0262) {
    DialogsInstaller installed(dialogs);
    globalsForUpdate().velnor.pcodigocliente = "0262";
    setLine("nddiasbase", 1);
    addCharge("0001", "A", "M", "0", "30", "+");
    LineChargeInputs in = inputs("10000");
    in.settings = {"S", 1, "+"};
    // From the plan's date, 01/03, to the cut-off of 16/03.
    LineChargesResult r = met_calculecargos(conn(), in, dec("10000"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(amounts(r), (std::vector<QString>{"0001=30.00", "=100.00"}));
    EXPECT_EQ(r.financed, dec("10130.00"));

    ServerCatalog::instance().remove(schema::credit::kAdvanceInterestProcedure);
    r = met_calculecargos(conn(), in, dec("10000"));
    schema::credit::registerAdvanceInterestRoutine(ServerCatalog::instance());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.financed, dec("10000"));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("Inconsistencia al intentar obtener"));
}

// The member's next cut-off: the first slot equal to the member's payroll type; none
// without a match; a failed read says so under "Inconsistencia".
TEST_P(LineChargesTest, NextCutoffAndFailedReads) {
    DialogsInstaller installed(dialogs);
    ASSERT_TRUE(conn().exec("UPDATE asinttrab SET ccodplani4 = '01', dfeccorte4 = ?", {QDateTime(d("30/03/2024"), QTime())}));
    EXPECT_EQ(met_fechacorte(conn(), "100"), d("16/03/2024"));
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ctipoplani = '07'"));
    EXPECT_FALSE(met_fechacorte(conn(), "100").isValid());
    EXPECT_TRUE(dialogs.empty());

    ASSERT_TRUE(conn().exec("DROP TABLE asinttrab"));
    EXPECT_FALSE(met_fechacorte(conn(), "100").isValid());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Inconsistencia");

    ASSERT_TRUE(conn().exec("DROP TABLE crcarapxli"));
    const LineChargesResult r = met_calculecargos(conn(), inputs("10000"), dec("10000"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
}

// The charge per instalment adds every charge of the period, not only the last one read.
TEST_P(LineChargesTest, ChargePerInstalmentSumsEveryCharge) {
    addCharge("0001", "P", "M", "0", "5", "+");
    addCharge("0002", "P", "M", "0", "7.25", "+");
    EXPECT_EQ(met_calccargcuota(conn(), "L1", dec("10000"), dec("10000"), dec("500")), dec("12.25"));
}

VELNOR_DB_TEST_SUITE(LineChargesTest);
