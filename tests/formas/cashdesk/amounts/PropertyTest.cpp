// Seeded random loans: a credit line's parts add up to its amount, a surplus is refused and
// the lowered amount has none, the advance never reaches the balance, and the interest is
// the loan arithmetic's for the same inputs.
#include "AmountsFixture.h"

#include "services/loans/LoanMath.h"

#include <random>

using namespace cashdesk;

// Checks the credit line's arithmetic by relations between figures, not by expected values.
// randomLoan overwrites the fixture's loan with drawn figures and returns them as a Loan; each
// test then builds a CreditAmounts on that stored loan, runs one calculation and compares its
// amounts with the figures drawn. The three tests loop 25 times over a generator with a fixed
// seed, so a failing run number names the same loan when the test is repeated with the same
// standard library.
class DeskAmountsPropertyTest : public AmountsFixture {
protected:
    struct Loan {
        Decimal balance, rate, instalment, policy, charge;
        QString mode;
        int pending = 0;
        Decimal pendingAmortisation;
    };
    // A random loan of the fixture's member, replacing the last one.
    Loan randomLoan(std::mt19937& g) {
        // Both bounds are in cents and included: cents(10000, 500000) gives a balance from 100.00
        // to 5000.00.
        const auto cents = [&](int low, int high) { return Decimal(std::uniform_int_distribution<int>(low, high)(g)) / Decimal(100); };
        Loan l;
        l.balance = cents(10000, 500000);
        l.rate = Decimal(std::uniform_int_distribution<int>(0, 36)(g));
        l.instalment = cents(2000, 60000);
        l.policy = cents(0, 1500);
        l.charge = cents(0, 800);
        l.mode = std::vector<QString>{"CN", "CD", "CF"}[size_t(std::uniform_int_distribution<int>(0, 2)(g))];
        l.pending = std::uniform_int_distribution<int>(0, 3)(g);
        // Charges and pending items are added further down on some runs and not on others, so rows
        // left by the previous loan would count in this one.
        exec("DELETE FROM plenvitran");
        exec("DELETE FROM plcargospc");
        exec("DELETE FROM crcarapxli");
        exec("DELETE FROM crcodcargo");
        setLine("cmodcalcin", l.mode);
        setLoan("nsaldocred", l.balance);
        setLoan("nmontoapro", l.balance);
        setLoan("ntasainter", l.rate);
        setLoan("ncuotapres", l.instalment);
        setLoan("nmonpoliza", l.policy);
        if (!l.charge.isZero()) addPeriodCharge("C1", l.charge.toString(2).toLatin1().constData());
        for (int k = 0; k < l.pending; ++k) {
            const Decimal amort = cents(100, 20000);
            l.pendingAmortisation += amort;
            addItem({"P", d("29/02/2024").addMonths(k), cents(0, 500), cents(0, 300), cents(0, 900), amort});
        }
        return l;
    }
};

TEST_P(DeskAmountsPropertyTest, DistributionPartsAndSurplus) {
    std::mt19937 g(20240320);
    for (int run = 0; run < 25; ++run) {
        const Loan l = randomLoan(g);
        // From 0.01 to 7000.00 against a balance of at most 5000.00, so the amount can be a few
        // cents or exceed the whole balance.
        const Decimal amount = Decimal(std::uniform_int_distribution<int>(1, 700000)(g)) / Decimal(100);
        CreditAmounts a(conn(), desk());
        a.amountBox = amount;
        ASSERT_TRUE(a.distribuir_monto_abocredito("OP1")) << run << dialogs.texts().join("|").toStdString();
        const LineAmounts& m = a.amounts;
        EXPECT_EQ(m.creditParts() + m.sobrante, amount) << run;
        EXPECT_EQ(a.amountBox, m.creditParts()) << run;
        EXPECT_LE(m.amortizacion, l.balance) << run;
        EXPECT_EQ(m.saldo_actual, l.balance - m.amortizacion) << run;
        if (m.creaplani) {
            EXPECT_LE(m.poliza, l.policy) << run;
            ASSERT_EQ(a.cur_plenvitran_nuevo.size(), 1u);
            const NewInstalment& row = a.cur_plenvitran_nuevo.front();
            EXPECT_EQ(row.ncuotareal - row.ncuotapaga, row.nsaldoactu) << run;
            // What stays owed on the new row includes the unpaid rest of the policy: 15.00 due
            // with 4.00 paid adds 11.00.
            EXPECT_EQ(row.nsaldoactu, row.nmtocargos + row.nmtointere + row.nmtoamorti + (l.policy - m.poliza)) << run;
        }
        if (m.sobrante > Decimal(0)) {
            const Decimal lowered = a.amountBox;
            // The box already holds the lowered amount, so this second call on the same object
            // must accept it whole.
            ASSERT_TRUE(a.distribuir_monto_abocredito("OP1"));
            EXPECT_EQ(a.amounts.sobrante, Decimal(0)) << run;
            EXPECT_EQ(a.amountBox, lowered) << run;
            EXPECT_EQ(a.amounts.creditParts(), lowered) << run;
        }
    }
}

TEST_P(DeskAmountsPropertyTest, AdvanceNeverReachesTheBalance) {
    std::mt19937 g(777);
    for (int run = 0; run < 25; ++run) {
        const Loan l = randomLoan(g);
        const int n = std::uniform_int_distribution<int>(1, 30)(g);
        CreditAmounts a(conn(), desk("0003"));
        a.adelantar("OP1", n);
        const LineAmounts& m = a.amounts;
        EXPECT_LT(m.amortizacion, l.balance) << run;
        EXPECT_EQ(a.amountBox, m.creditParts()) << run;
        EXPECT_LE(a.spinner, n) << run;
        EXPECT_EQ(m.cuotas_canceladas, a.spinner) << run;
        EXPECT_EQ(m.moratorios, Decimal(0));
        // Each future instalment's interest is the loan arithmetic's on what was owed before it.
        Decimal owed = l.balance - std::min(l.pendingAmortisation, l.balance);
        // The pending amortisation is capped at the balance above, as three items of up to 200.00
        // can exceed a balance of 100.00. Rows are walked in order because the base of one depends
        // on those before it.
        for (const NewInstalment& row : a.cur_plenvitran_nuevo) {
            const Decimal base = l.mode == QLatin1String("CF") ? l.balance : owed;
            const Decimal interest = loans::periodInterest(base, l.rate, Decimal(30), 360);
            // With an instalment of 600.00 and interest of 50.00, mode CD amortises 600.00 and the
            // row also carries the 50.00; the other modes amortise 550.00.
            const Decimal amort = l.mode == QLatin1String("CD") ? l.instalment : l.instalment - interest;
            EXPECT_EQ(row.ncuotareal, amort + interest + l.policy + l.charge) << run;
            owed -= amort;
        }
    }
}

TEST_P(DeskAmountsPropertyTest, InterestIsTheLoanArithmetics) {
    std::mt19937 g(31);
    for (int run = 0; run < 25; ++run) {
        const Loan l = randomLoan(g);
        const int days = std::uniform_int_distribution<int>(0, 90)(g);
        setLoan("dfepagreal", at(today.addDays(-days)));
        CreditAmounts a(conn(), desk("0006"));
        const InterestAnswer got = a.calcular_intereses("100", "OP1", true);
        ASSERT_FALSE(got.failed);
        // A cancellation with the switch off counts from the last pending cut-off when later.
        QDate from = today.addDays(-days);
        // With two pending items the last cut-off is 29/03/2024; it replaces a payment date that
        // is earlier.
        if (l.pending > 0 && from < d("29/02/2024").addMonths(l.pending - 1)) from = d("29/02/2024").addMonths(l.pending - 1);
        // A last cut-off after today would give negative days, so they are counted as 0.
        const qint64 elapsed = std::max<qint64>(from.daysTo(today), 0);
        // The approved amount is the balance here, so every mode computes on it.
        EXPECT_EQ(got.amount, loans::periodInterest(l.balance, l.rate, Decimal(elapsed), 360)) << run;
    }
}

VELNOR_DB_TEST_SUITE(DeskAmountsPropertyTest);
