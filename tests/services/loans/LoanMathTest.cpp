// Exact loan arithmetic and the rounding rules of func_decimal.
#include "Printers.h"
#include "services/loans/LoanMath.h"

#include <gtest/gtest.h>

using namespace loans;

namespace {
// Amounts are written as text so that no binary floating-point value comes in between.
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
}

TEST(FuncDecimal, RulesTable) {
    struct Case { const char* amount; int rule; const char* expected; };
    // Rule 1 rounds to units, 2 to halves and 3 to tenths; 0 and 4 leave the amount alone. A
    // midpoint moves away from zero: under rule 2, 10.25 lies halfway between 10 and 10.5 and
    // becomes 10.5, while 10.74 has not reached 10.75 and stays at 10.5.
    const Case cases[] = {
        {"1234.49", 1, "1234"},   {"1234.50", 1, "1235"},   {"-1234.50", 1, "-1235"}, {"0.49", 1, "0"},
        {"10.24", 2, "10"},       {"10.25", 2, "10.5"},     {"10.74", 2, "10.5"},     {"10.75", 2, "11"},
        {"-10.25", 2, "-10.5"},   {"-10.24", 2, "-10"},     {"0.25", 2, "0.5"},       {"99.99", 2, "100"},
        {"10.24", 3, "10.2"},     {"10.25", 3, "10.3"},     {"-10.25", 3, "-10.3"},   {"10.96", 3, "11"},
        {"10.123", 0, "10.123"},  {"10.123", 4, "10.123"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(func_decimal(dec(k.amount), k.rule), dec(k.expected)) << k.amount << " rule " << k.rule;
}

// The daily rate is never formed alone: 100000 × 12 × 1 ÷ 36000 is 33.33, while a rate
// rounded to six decimals first (0.000333) would give 33.30.
TEST(LoanMath, InterestIsOneExpressionRoundedOnce) {
    EXPECT_EQ(periodInterest(dec("100000.00"), dec("12"), Decimal(1), 360), dec("33.33"));
    EXPECT_EQ(periodInterest(dec("100000.00"), dec("12"), Decimal(30), 360), dec("1000.00"));
    // The exact quotient is about 14574666.00498, just under half a cent, so a small error in an
    // intermediate step would turn it into .01.
    EXPECT_EQ(periodInterest(dec("987654321.99"), dec("17.375"), Decimal(31), 365), dec("14574666.00"));
    EXPECT_EQ(periodInterest(dec("-500.00"), dec("10"), Decimal(365), 365, 2), dec("-50.00"));
    EXPECT_EQ(periodInterest(dec("0.01"), dec("1"), Decimal(1), 360, 6), dec("0"));  // 0.00000002…
    // A year of zero days gives zero interest instead of a division by zero.
    EXPECT_EQ(periodInterest(dec("1000"), dec("12"), Decimal(30), 0), Decimal(0));
    // Halves go away from zero at the asked scale.
    EXPECT_EQ(*ratio({Exact::of(dec("1"))}, {Exact::of(dec("8"))}, 2), dec("0.13"));
    EXPECT_EQ(*ratio({Exact::of(dec("-1"))}, {Exact::of(dec("8"))}, 2), dec("-0.13"));
    // The result is optional: a zero divisor has no ratio, so callers have to check before
    // dereferencing.
    EXPECT_EQ(ratio({Exact::of(dec("1"))}, {Exact::of(Decimal(0))}, 2), std::nullopt);
}

TEST(LoanMath, ProductsCompareExactly) {
    // 0.1 × 3 against 0.3: equal, where doubles would not be.
    EXPECT_EQ(compareProducts({Exact::of(dec("0.1")), Exact::of(Decimal(3))}, {Exact::of(dec("0.3"))}), 0);
    // Compares without dividing: 500 × 36000 = 18000000 against 1000 × 12 × 30 = 360000, so the
    // left side is greater and the answer is 1.
    EXPECT_EQ(compareProducts({Exact::of(dec("500")), Exact::of(Decimal(36000))},
                              {Exact::of(dec("1000")), Exact::of(dec("12")), Exact::of(Decimal(30))}), 1);
    // 1.25 is exact in binary, and its decimal form keeps no trailing zeros: 125 at scale 2, not
    // 1250 at scale 3.
    EXPECT_EQ(Exact::ofLongDouble(1.25L).mantissa, 125);
    EXPECT_EQ(Exact::ofLongDouble(1.25L).scale, 2);
}
