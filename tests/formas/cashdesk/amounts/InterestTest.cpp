// The payroll-in-transit switch and the interest of a credit payment, on both engines.
#include "AmountsFixture.h"

#include "services/loans/LoanMath.h"

using namespace cashdesk;

// Changes the stored loan, credit line and payroll rows, then checks the answer of
// considera_planitran and the amounts calcular_intereses works out from them. A case names a
// number of days and a base, and ofDays turns the two into the expected amount. What setLine,
// setLoan and exec store stays in force for the rest of a test, so later checks build on earlier
// settings and the order of the steps matters. A failed read is told from a zero amount by the
// answer's failed flag.
class DeskInterestTest : public AmountsFixture {
protected:
    // Builds a new CreditAmounts for the call, so prp_interes_calculado from an earlier
    // calculation cannot carry over; only the stored rows link two calls.
    InterestAnswer interest(const char* type = "0001", bool cancelling = false) {
        CreditAmounts a(conn(), desk(type));
        return a.calcular_intereses("100", "OP1", cancelling);
    }
    // Uses the loan library's own periodInterest, so a wrong day count or base fails the
    // comparison, while an error inside the formula itself would not show here.
    static Decimal ofDays(int days, const char* base = "1000") { return loans::periodInterest(dec(base), dec("12"), Decimal(days), 360); }
};

TEST_P(DeskInterestTest, TransitSwitch) {
    struct Case { const char* employer; const char* flag; bool fromDraft; const char* kind; bool mark; bool expected; };
    // In each row the mark is the opposite of what employer and flag alone would give, so the
    // expected value shows which source decided. With fromDraft, "Créditos" and "Certificados"
    // follow the mark; "Productos" goes back to the employer's flag, as do lines not from a draft.
    const Case cases[] = {
        {"E1", "S", false, "Créditos", false, true},   {"E1", "N", false, "Créditos", true, false},
        {"", "S", false, "Créditos", true, false},     {"E9", "S", false, "Créditos", true, false},
        {"E1", "N", true, "Créditos", true, true},     {"E1", "S", true, "Certificados", false, false},
        {"E1", "S", true, "Productos", false, true},
    };
    for (const Case& k : cases) {
        // Without a WHERE the flag reaches all rows, so "E9" answers false even with "S" stored
        // throughout.
        exec("UPDATE asinttrab SET cconsitran = ?", {k.flag});
        CurrentLine line{k.fromDraft, k.fromDraft ? QStringLiteral("OT") : QStringLiteral("CA"), QString::fromUtf8(k.kind), k.mark};
        EXPECT_EQ(considera_planitran(conn(), QString::fromLatin1(k.employer), line), k.expected)
            << k.employer << " " << k.flag << " " << k.fromDraft << " " << k.kind;
    }
    exec("ALTER TABLE asinttrab RENAME TO asinttrab_x");
    // EXPECT rather than ASSERT: after a failed check the test goes on and the table gets its name
    // back.
    EXPECT_TRUE(considera_planitran(conn(), "E1")) << "a failed read leaves instalments to the payroll";
    exec("ALTER TABLE asinttrab_x RENAME TO asinttrab");
}

// Lines on the payroll's cut-offs: 20/03 is 49 days after the real payment date 31/01.
TEST_P(DeskInterestTest, DaysByTheLineAndThePayment) {
    struct Case { const char* maturity; const char* paid; const char* type; bool cancelling; bool transit; int days; const char* base; };
    const Case cases[] = {
        {"N", "31/01/2024", "0001", false, false, 30, "700"},     // the frequency, in transit deducted
        {"S", "19/02/2024", "0001", false, false, 0, "700"},      // 30 days elapsed
        {"S", "18/02/2024", "0001", false, false, 30, "700"},     // one day more: one period
        {"N", "31/01/2024", "0006", true, true, 49, "1000"},      // cancelling: the whole balance
        {"N", "31/01/2024", "0001", true, true, 49, "700"},       // amortisation in transit deducted
        {"N", "31/01/2024", "0006", true, false, 19, "1000"},     // since the last pending one
        {"N", "21/03/2024", "0001", false, false, 0, "1000"},     // paid beyond the date
    };
    // The "T" instalment of 300 is what turns the base of 1000 into 700; the "P" one of 100 is not
    // deducted. The "P" date matters when cancelling without transit: 01/03 to 20/03 gives the 19
    // days.
    addItem({"T", d("29/02/2024"), {}, {}, {}, dec("300")});
    addItem({"P", d("01/03/2024"), {}, {}, {}, dec("100")});
    for (const Case& k : cases) {
        setLine("cintevenci", k.maturity);
        setLoan("dfepagreal", at(d(k.paid)));
        setTransitToPayroll(k.transit);
        const InterestAnswer got = interest(k.type, k.cancelling);
        EXPECT_FALSE(got.failed);
        EXPECT_EQ(got.amount, ofDays(k.days, k.base)) << k.maturity << " " << k.paid << " " << k.type;
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join("|").toStdString();
}

TEST_P(DeskInterestTest, ModesRevolvingAndEarlierDates) {
    setLine("cmodcalcin", "CF");
    // Balance and approved amount must differ, 400 against 1000, or the flat mode could not be
    // told from interest on the balance.
    setLoan("nsaldocred", dec("400"));
    EXPECT_EQ(interest().amount, ofDays(30, "1000")) << "flat: on the approved amount";
    setLine("cmodcalcin", "ST");
    EXPECT_EQ(interest().amount, Decimal(0));
    setLine("cmodcalcin", "CN");
    {
        DeskCredit k = desk();
        k.earlierDates = true;
        k.transactionDate = d("30/01/2024");
        CreditAmounts a(conn(), k);
        EXPECT_EQ(a.calcular_intereses("100", "OP1").amount, Decimal(0)) << "a date before the real payment date";
        k.transactionDate = d("10/02/2024");
        CreditAmounts b(conn(), k);
        // 31/01 to 10/02 is 10 days, charged as they are and not as a 30-day period, on the
        // balance of 400.
        EXPECT_EQ(b.calcular_intereses("100", "OP1").amount, ofDays(10, "400"));
        EXPECT_EQ(b.prp_interes_calculado, ofDays(10, "400"));
    }
    setLine("ccrerevolu", "S");
    setLoan("ncuotapres", dec("100"));
    // Kept apart from the instalment of 100, so the two calls below differ: 100 for an ordinary
    // payment, 250 when cancelling.
    setLoan("ninterevol", dec("250"));
    CreditAmounts r(conn(), desk());
    EXPECT_EQ(r.calcular_intereses("100", "OP1").amount, dec("100"));
    EXPECT_EQ(r.prp_interes_calculado, Decimal(0)) << "a revolving credit returns before the last step";
    EXPECT_EQ(r.calcular_intereses("100", "OP1", true).amount, dec("250"));
}

// A line that follows the formalisation date counts to the window's next cut-off.
TEST_P(DeskInterestTest, FormalisationLineAndNoCutoff) {
    setLine("cusacortei", "N");
    exec("UPDATE astipoplan SET ccalcperio = 'N'");
    setLoan("dfeproxabo", at(d("01/03/2024")));
    // The next cut-off after 01/03 anchored on 01/01: 01/04, 31 days.
    EXPECT_EQ(interest().amount, ofDays(31));
    // The dates stay the same; with "S" here the days charged fall from 31 to 1.
    setLine("cintevenci", "S");
    EXPECT_EQ(interest().amount, ofDays(1));
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(DeskInterestTest, FailuresAreNotZero) {
    setLoan("nsaldocred", Decimal(0));
    InterestAnswer paidOff = interest();
    EXPECT_FALSE(paidOff.failed);
    EXPECT_EQ(paidOff.amount, Decimal(0));
    // Gives the loan a balance again, so the failed reads below are tried on a loan that still
    // owes.
    setLoan("nsaldocred", dec("1000"));
    exec("ALTER TABLE plenvitran RENAME TO plenvitran_x");
    EXPECT_TRUE(interest().failed);
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Inconsistencia ejecutando instrucción SQL"));
    // Restored before the next table is renamed, so the second failure can come only from
    // crcodlinea.
    exec("ALTER TABLE plenvitran_x RENAME TO plenvitran");
    exec("ALTER TABLE crcodlinea RENAME TO crcodlinea_x");
    // The failure above has already left a dialog, so the check is for exactly one more, not for a
    // total.
    const int before = dialogs.count();
    EXPECT_TRUE(interest().failed) << "an unreadable loan is a failure, not a loan that owes nothing";
    EXPECT_EQ(dialogs.count(), before + 1);
    exec("ALTER TABLE crcodlinea_x RENAME TO crcodlinea");
}

VELNOR_DB_TEST_SUITE(DeskInterestTest);
