// The advance of a number of instalments of a credit, on both engines.
#include "AmountsFixture.h"

#include "services/loans/LoanMath.h"

using namespace cashdesk;

class DeskAdvanceTest : public AmountsFixture {
protected:
    // The first call builds the CreditAmounts and later ones reuse it, so amounts and generated
    // rows carry over between calls. `type` therefore counts only when `a` is empty, and a test
    // that changes the loan or the line between modes resets `a` first.
    bool advance(int n, const char* type = "0003") {
        if (!a) a = std::make_unique<CreditAmounts>(conn(), desk(type));
        return a->adelantar("OP1", n);
    }
    // Each cut-off is one month after the one before, from 29/02/2024: the second is 29/03 and the
    // ninth 29/10. With no charges, addItem writes no charge detail.
    void monthlyPending(int count, const char* arrears = "0") {
        QDate cutoff = d("29/02/2024");
        for (int k = 0; k < count; ++k, cutoff = cutoff.addMonths(1))
            addItem({"P", cutoff, {}, dec(arrears), dec("5"), dec("100")});
    }
    std::unique_ptr<CreditAmounts> a;
};

// 1,000.00 at 12 % over 360 days every 30 days, instalment 100.00, no instalment yet.
TEST_P(DeskAdvanceTest, FutureInstalmentsByMode) {
    struct Case { const char* mode; const char* policy; const char* i1; const char* i2; const char* a1; const char* a2; const char* box; };
    // A period's interest is 1,000.00 x 12 % x 30/360 = 10.00. CN keeps interest plus amortisation
    // at 100.00, so the second instalment, with 910.00 owed, is 9.10 and 90.90. CD amortises
    // 100.00 and adds the interest: 110.00 + 109.00 = 219.00. CF charges 10.00 again although the
    // balance has fallen, and ST charges no interest. The policy of 6.00 goes on top of each
    // instalment: 2 x 106.00 = 212.00.
    const Case cases[] = {
        {"CN", "0", "10.00", "9.10", "90.00", "90.90", "200.00"},
        {"CD", "0", "10.00", "9.00", "100.00", "100.00", "219.00"},
        {"CN", "6", "10.00", "9.10", "90.00", "90.90", "212.00"},
        {"CF", "0", "10.00", "10.00", "90.00", "90.00", "200.00"},
        {"ST", "0", "0", "0", "100.00", "100.00", "200.00"},
    };
    for (const Case& k : cases) {
        setLine("cmodcalcin", k.mode);
        setLoan("nmonpoliza", dec(k.policy));
        a.reset();
        ASSERT_TRUE(advance(2)) << k.mode << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(a->amounts.intcorrientes, dec(k.i1) + dec(k.i2)) << k.mode;
        EXPECT_EQ(a->amounts.amortizacion, dec(k.a1) + dec(k.a2)) << k.mode;
        EXPECT_EQ(a->amounts.poliza, dec(k.policy) * Decimal(2)) << "the policy is part of the advance";
        EXPECT_EQ(a->amountBox, dec(k.box)) << k.mode;
        EXPECT_EQ(a->amounts.creditParts(), a->amountBox);
        EXPECT_EQ(a->amounts.moratorios, Decimal(0));
        EXPECT_EQ(a->amounts.cuotas_canceladas, 2);
        // Thirty days from 31/01/2024, the date paid up to, give 01/03 in a leap year, and thirty
        // more give 31/03.
        EXPECT_EQ(a->amounts.ultima_fecha, d("31/03/2024"));
        EXPECT_EQ(a->amounts.saldo_actual, dec("1000") - a->amounts.amortizacion);
        // The same interest as the loan arithmetic's for the balance before each one.
        if (QLatin1String(k.mode) != QLatin1String("ST") && QLatin1String(k.mode) != QLatin1String("CF"))
            EXPECT_EQ(dec(k.i2), loans::periodInterest(dec("1000") - dec(k.a1), dec("12"), Decimal(30), 360));
        ASSERT_EQ(a->cur_plenvitran_nuevo.size(), 2u);
        const NewInstalment& first = a->cur_plenvitran_nuevo[0];
        const NewInstalment& second = a->cur_plenvitran_nuevo[1];
        EXPECT_EQ(first.dfechacort, d("01/03/2024"));
        EXPECT_EQ(second.dfechacort, d("31/03/2024"));
        EXPECT_EQ(first.cstatuspla, "A");
        EXPECT_EQ(first.ncuotareal, dec(k.i1) + dec(k.a1) + dec(k.policy));
        EXPECT_EQ(second.ncuotapaga, dec(k.i2) + dec(k.a2) + dec(k.policy));
        // The new row is paid in full: the accumulated payment equals the instalment and nothing
        // stays owing, though its cut-off of 31/03 is later than the 20/03 on which it is applied.
        EXPECT_EQ(second.npagosacum, second.ncuotareal);
        EXPECT_EQ(second.nsaldoactu, Decimal(0));
        EXPECT_EQ(second.ccodtipabo, "0003");
        EXPECT_EQ(second.dfechaapli, today);
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join("|").toStdString();
}

TEST_P(DeskAdvanceTest, NothingAskedAndRowsKept) {
    ASSERT_TRUE(advance(2));
    // Zero is accepted and clears the amounts and the box, but the two rows of the call before
    // stay, so the rows alone don't tell what is being advanced.
    ASSERT_TRUE(advance(0));
    EXPECT_EQ(a->amounts.creditParts(), Decimal(0));
    EXPECT_EQ(a->amountBox, Decimal(0));
    EXPECT_EQ(a->cur_plenvitran_nuevo.size(), 2u) << "n = 0 leaves the rows";
    ASSERT_TRUE(advance(1));
    EXPECT_EQ(a->cur_plenvitran_nuevo.size(), 1u) << "a new number replaces them";
}

// Ten pending instalments of 100.00 on a balance of 1,000.00: the tenth reaches it.
TEST_P(DeskAdvanceTest, CapAtTheBalance) {
    monthlyPending(10, "5");
    // Asking for too many is not a refusal: the call returns true, tells the maximum and works
    // with 9. Ten would amortise the whole 1,000.00; nine give 900.00 plus 9 x 5.00 of interest,
    // 945.00.
    EXPECT_TRUE(advance(10));
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("El número máximo de cuotas a adelantar es 9"));
    EXPECT_EQ(a->spinner, 9);
    EXPECT_EQ(a->amounts.amortizacion, dec("900"));
    EXPECT_EQ(a->amounts.intcorrientes, dec("45"));
    EXPECT_EQ(a->amounts.moratorios, Decimal(0)) << "arrears are not part of an advance";
    EXPECT_EQ(a->amountBox, dec("945"));
    EXPECT_EQ(a->amounts.ultima_fecha, d("29/10/2024"));
    EXPECT_TRUE(a->cur_plenvitran_nuevo.empty()) << "only instalments already generated";
}

// 300.00 in transit left to the payroll: the advance may amortise less than 700.00.
TEST_P(DeskAdvanceTest, CapWithTheTransitLeftToThePayroll) {
    setTransitToPayroll(true);
    addItem({"T", d("31/01/2024"), {}, {}, {}, dec("300")});
    monthlyPending(7);
    // 1,000.00 less 300.00 leaves 700.00, which the seventh instalment of 100.00 would reach, so
    // the limit is six.
    EXPECT_TRUE(advance(8));
    EXPECT_EQ(a->spinner, 6);
    EXPECT_EQ(a->amounts.amortizacion, dec("600"));
    EXPECT_EQ(a->amounts.saldo_actual, dec("400")) << "the whole balance, the transit not deducted";
}

// A pending instalment with interest not charged (2.00), then a future one: the future
// one carries only its own.
TEST_P(DeskAdvanceTest, UncollectedInterestIsTheInstalmentsOwn) {
    addItem({"P", d("29/02/2024"), {}, {}, dec("5"), dec("100"), dec("2")});
    // The pending instalment counts as one of the two, so only the second needs a new row, dated
    // 30 days after 29/02. The total is 107.00 + 100.00 = 207.00.
    ASSERT_TRUE(advance(2));
    EXPECT_EQ(a->amounts.intnocobr, dec("2"));
    ASSERT_EQ(a->cur_plenvitran_nuevo.size(), 1u);
    // After the pending one: 900.00 owed, interest 9.00, amortisation 91.00.
    EXPECT_EQ(a->cur_plenvitran_nuevo[0].ncuotareal, dec("100.00"));
    EXPECT_EQ(a->cur_plenvitran_nuevo[0].dfechacort, d("30/03/2024"));
    EXPECT_EQ(a->amountBox, dec("100") + dec("5") + dec("2") + dec("100"));
}

TEST_P(DeskAdvanceTest, RefusalsAndTheDateCorrection) {
    setLine("ccrerevolu", "S");
    EXPECT_FALSE(advance(1));
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("A los créditos revolutivos no se les pueden aplicar adelantos de cuotas."));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Cajero"));
    setLine("ccrerevolu", "N");
    addItem({"P", d("29/02/2024"), dec("10"), {}, {}, dec("100")});
    // The instalment says 10.00 of charges and its detail now 1.00, so the consistency check fails
    // and the advance is refused with box and spinner at zero.
    exec("UPDATE plcargospc SET nsaldocarg = 1");
    a.reset();
    EXPECT_FALSE(advance(1));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Inconsistencia en datos"));
    EXPECT_EQ(a->spinner, 0);
    EXPECT_EQ(a->amountBox, Decimal(0));
    exec("DELETE FROM plenvitran");
    exec("DELETE FROM plcargospc");
    // Applied up to 31/01 in a closed payroll, the loan says 15/01: corrected unasked.
    setLoan("dfepagreal", at(d("15/01/2024")));
    exec("INSERT INTO plcierrepl (cidasociad, cinstuasoc, ctipoplani, dfechacort, cnumoperac, cstatuspla)"
         " VALUES ('100', 'E1', '01', ?, 'OP1', 'A')",
         {at(d("31/01/2024"))});
    a.reset();
    ASSERT_TRUE(advance(1));
    // The row joins two dates with the same slash they contain: paid up to 31/01/2024 and next
    // payment 01/03/2024, 30 days later. One audit line with action 2 goes with the correction.
    EXPECT_EQ(rows("SELECT dfepagreal, dfeproxabo FROM crprestamo"), QStringList{"31/01/2024/01/03/2024"});
    EXPECT_EQ(rows("SELECT caccioneje FROM gebitacora WHERE cformasist = 'cafpcajero'"), QStringList{"2"});
    EXPECT_EQ(a->cur_plenvitran_nuevo.at(0).dfechacort, d("01/03/2024"));
}

VELNOR_DB_TEST_SUITE(DeskAdvanceTest);
