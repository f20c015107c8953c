// Default interest of a loan's payroll items and the arrears tests of a member's own and
// guaranteed loans.
#include "LoanFixture.h"

#include "services/loans/Arrears.h"
#include "services/loans/LoanInterest.h"

using namespace loans;

class ArrearsTest : public LoanFixture {
protected:
    void SetUp() override {
        LoanFixture::SetUp();
        ASSERT_TRUE(conn().exec("UPDATE plparametr SET ndias_mora = 5"));
        addLoan("OP1", d("31/01/2024"));
        addItem("OP1", "P", d("29/02/2024"), "3000");
        addItem("OP1", "T", d("31/03/2024"), "3000");
        addItem("OP1", "A", d("31/01/2024"), "3000");   // applied: not owed
    }
};

// 24 % a year on the overdue amortisation for the days past the cut-off and the five days of grace.
TEST_P(ArrearsTest, DefaultInterestOfOverdueItems) {
    Cursor items;
    ASSERT_EQ(fnc_calcmora(conn(), "100", "OP1", d("05/03/2024"), items), 2);
    EXPECT_EQ(items.value(0, "dfechacort").toDate(), d("29/02/2024"));
    EXPECT_EQ(items.value(0, "nmtomorato").toDecimal(), Decimal(0)) << "five days: still in grace";
    ASSERT_EQ(fnc_calcmora(conn(), "100", "OP1", d("06/03/2024"), items), 2);
    EXPECT_EQ(items.value(0, "nmtomorato").toDecimal(), dec("2.00")) << "3000 × 24 % × (6 − 5) / 360";
    EXPECT_EQ(items.value(1, "nmtomorato").toDecimal(), Decimal(0));
    EXPECT_EQ(items.value(1, "cstatuspla").toString(), "T");
    EXPECT_EQ(items.value(1, "nmtoamorti").toDecimal(), dec("3000"));
    EXPECT_EQ(fnc_interefuturos(conn(), "OP1", "100", "M", "10/04/2024"), dec("72.00") + dec("10.00"));
    // Another member's items of the loan are not this member's.
    ASSERT_EQ(fnc_calcmora(conn(), "999", "OP1", d("06/03/2024"), items), 0);
}

// What the caller read already (the grace days, the member's days a year, the line's
// default rate) is taken as given, and with all three the items are the one read; the
// stored ones are 5 days, 360 and 24 %. Six days past the cut-off of 29/02/2024.
TEST_P(ArrearsTest, WhatTheCallerReadAlreadyIsTakenAsGiven) {
    struct Case {
        const char* name;
        ArrearsInputs known;
        const char* arrears;
    };
    const Case cases[] = {
        {"read", {}, "2.00"},
        {"as stored", {5, 360, dec("24"), false}, "2.00"},
        {"one more day of grace", {6, std::nullopt, std::nullopt}, "0.00"},
        {"no grace, 365 days", {0, 365, dec("24")}, "11.84"},
        {"a rate of 36 %", {5, 360, dec("36")}, "3.00"},
        {"a line without a rate", {5, 360, dec("0")}, "0.00"},
        {"negative grace counts as none", {-3, std::nullopt, std::nullopt}, "12.00"},
    };
    for (const Case& k : cases) {
        Cursor items;
        const qint64 before = conn().statementCount();
        ASSERT_EQ(fnc_calcmora(conn(), "100", "OP1", d("06/03/2024"), items, k.known), 2) << k.name;
        EXPECT_EQ(items.value(0, "nmtomorato").toDecimal(), dec(k.arrears)) << k.name;
        EXPECT_EQ(items.value(0, "dias_mora").toInt(), std::max(6 - std::max(k.known.graceDays.value_or(5), 0), 0)) << k.name;
        if (k.known.graceDays && k.known.yearDays && k.known.defaultRate && !k.known.tolerant)
            EXPECT_EQ(conn().statementCount() - before, 1) << k.name << ": only the items are read";
    }
}

TEST_P(ArrearsTest, OwnAndGuaranteedLoansInArrears) {
    ASSERT_TRUE(conn().exec("INSERT INTO asmaestras (cidasociad, ctipoplani) VALUES ('200', '01')"));
    ASSERT_TRUE(conn().exec("INSERT INTO crgarafidu (cnumoperac, cidasociad) VALUES ('OP1', '200')"));
    struct Case { const char* today; bool transit; bool late; };
    const Case cases[] = {
        {"05/03/2024", false, false}, {"06/03/2024", false, true},
        {"05/04/2024", false, true},  {"05/04/2024", true, true},
    };
    for (const Case& k : cases) {
        globalsForUpdate().vpbdfechahoy = d(k.today);
        EXPECT_EQ(fun_atrasado(conn(), "100", k.transit), k.late) << k.today;
        EXPECT_EQ(fun_atrasadofianzas(conn(), "200", k.transit), k.late) << k.today;
        EXPECT_FALSE(fun_atrasado(conn(), "200", k.transit)) << "the guarantor's own loans";
    }
    // Only the in-transit item is late: it counts when asked for.
    ASSERT_TRUE(conn().exec("UPDATE plenvitran SET cstatuspla = 'A' WHERE cstatuspla = 'P'"));
    globalsForUpdate().vpbdfechahoy = d("10/04/2024");
    EXPECT_FALSE(fun_atrasado(conn(), "100"));
    EXPECT_TRUE(fun_atrasado(conn(), "100", true));
    // A loan paid off is not in arrears.
    setLoan("OP1", "nsaldocred", Decimal(0));
    EXPECT_FALSE(fun_atrasado(conn(), "100", true));
}

TEST_P(ArrearsTest, CurrentInterestToADate) {
    EXPECT_EQ(fun_interesprestamo(conn(), "OP1", d("01/02/2024")), dec("33.33"));
    EXPECT_EQ(fun_interesprestamo(conn(), "OP1", d("31/01/2024")), Decimal(0));
    globalsForUpdate().vpbdfechahoy = d("01/03/2024");
    EXPECT_EQ(fun_interesprestamo(conn(), "OP1"), dec("1000.00"));
    EXPECT_EQ(fnc_interefuturos(conn(), "OP1", "100", "N", "01/03/2024"), dec("1000.00"));
    setLine("cmodcalcin", "CF");
    setLoan("OP1", "nsaldocred", dec("50000"));
    EXPECT_EQ(fun_interesprestamo(conn(), "OP1"), dec("1000.00")) << "on the approved amount";
    EXPECT_EQ(fun_interesprestamo(conn(), "NOEXISTE"), Decimal(-1));
    setLine("cmodcalcin", "");
    EXPECT_EQ(fun_interesprestamo(conn(), "OP1"), Decimal(-1));
    EXPECT_EQ(fnc_interefuturos(conn(), "OP1", "100", "N", "01/03/2024"), Decimal(0));
}

VELNOR_DB_TEST_SUITE(ArrearsTest);
