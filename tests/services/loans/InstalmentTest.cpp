// Instalment and term of a loan: the closed forms against the loops they replace.
#include "Printers.h"
#include "services/loans/Instalment.h"
#include "services/loans/LoanMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace loans;

namespace {
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// The count as the calculator's loop takes it: passes until the balance is 0 or below.
long long loopCount(double amount, double i, double instalment) {
    double balance = amount;
    long long passes = 0;
    do {
        balance -= instalment - balance * i;
        ++passes;
    } while (balance > 0);
    return passes;
}
}  // namespace

TEST(Instalment, LevelConstantAndFlatModes) {
    // 100000 at 12 % over 12 monthly instalments on 360 days: the annuity of 1 % a period.
    EXPECT_EQ(fun_calccuota("CN", 360, dec("100000"), 12, 0, dec("12"), 30), dec("8884.88"));
    // Grace periods count in the term: the level instalment spreads over the rest.
    EXPECT_EQ(fun_calccuota("CN", 360, dec("100000"), 14, 2, dec("12"), 30), dec("8884.88"));
    EXPECT_EQ(fun_calccuota("CN", 360, dec("1200"), 12, 0, dec("0"), 30), dec("100.00"));
    // Constant amortisation and flat interest: amount ÷ term plus the first period's interest.
    EXPECT_EQ(fun_calccuota("CD", 360, dec("100000"), 12, 0, dec("12"), 30), dec("9333.33"));
    EXPECT_EQ(fun_calccuota("CF", 365, dec("100000"), 10, 0, dec("12"), 15), dec("10493.15"));
}

TEST(Instalment, ZeroTermBaseOrAmountIsRefused) {
    EXPECT_EQ(fun_calccuota("CN", 360, dec("1000"), 0, 0, dec("12"), 30), std::nullopt);
    EXPECT_EQ(fun_calccuota("CN", 360, dec("1000"), 3, 3, dec("12"), 30), std::nullopt);
    EXPECT_EQ(fun_calccuota("CN", 0, dec("1000"), 3, 0, dec("12"), 30), std::nullopt);
    EXPECT_EQ(fun_calccuota("CN", 360, dec("1000"), 3, 0, dec("12"), 0), std::nullopt);
    EXPECT_EQ(fun_calccuota("CN", 360, dec("0"), 3, 0, dec("12"), 30), std::nullopt);
    EXPECT_EQ(fun_calccuota("XX", 360, dec("1000"), 3, 0, dec("12"), 30), std::nullopt);
    EXPECT_EQ(fnc_calculaperiodo("CN", dec("1000"), dec("12"), dec("0"), 1, 30, 0), std::nullopt);
    EXPECT_EQ(fnc_calculaperiodo("CN", dec("1000"), dec("12"), dec("10"), 1, 30, 0), std::nullopt)
        << "an instalment of exactly one period's interest never pays off";
    EXPECT_EQ(fnc_calculaperiodo("CD", dec("1000"), dec("12"), dec("10"), 1, 30, 0), std::nullopt);
}

// The closed-form count equals the loop on seeded random loans, including instalments
// just above one period's interest, where the loop runs for very many passes.
TEST(Instalment, ClosedFormTermEqualsTheLoop) {
    std::mt19937_64 rng(38);
    std::uniform_int_distribution<int> cents(10000, 50000000), rateBp(1, 4000), freq(0, 3), years(0, 2), extra(1, 400);
    const int frequencies[] = {7, 14, 15, 30};
    const int bases[] = {360, 364, 365};
    int checked = 0;
    for (int n = 0; n < 3000; ++n) {
        const Decimal amount = Decimal::fromRaw(__int128(cents(rng)) * 10000);
        const Decimal rate = Decimal::fromRaw(__int128(rateBp(rng)) * 10000);
        const int f = frequencies[freq(rng)], y = bases[years(rng)];
        const Decimal interest = periodInterest(amount, rate, Decimal(f), y, 2);
        // From just above the interest to several times it.
        const Decimal instalment = interest + Decimal::fromRaw(__int128(extra(rng)) * extra(rng) * 10000);
        const auto term = instalmentsToPayOff(amount, rate, f, y, instalment);
        if (!term) continue;
        const double i = rate.toDouble() / 100.0 / y * f;
        ASSERT_EQ(*term, loopCount(amount.toDouble(), i, instalment.toDouble()))
            << amount.toString().toStdString() << " " << rate.toString(2).toStdString() << " " << f << "/" << y << " " << instalment.toString().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 2500);
}

TEST(Instalment, TermByMode) {
    EXPECT_EQ(fnc_calculaperiodo("CN", dec("100000"), dec("12"), dec("8884.88"), 1, 30, 0), 12);
    EXPECT_EQ(fnc_calculaperiodo("CN", dec("100000"), dec("12"), dec("8884.88"), 1, 30, 2), 14);
    EXPECT_EQ(fnc_calculaperiodo("CN", dec("1200"), dec("0"), dec("100"), 1, 30, 0), 12);
    EXPECT_EQ(fnc_calculaperiodo("CN", dec("1200"), dec("0"), dec("99.99"), 1, 30, 0), 13);
    EXPECT_EQ(fnc_calculaperiodo("CD", dec("100000"), dec("12"), dec("9333.33"), 1, 30, 0), 12);
    EXPECT_EQ(fnc_calculaperiodo("CF", dec("100000"), dec("12"), dec("9333.34"), 1, 30, 0), 12);
}
