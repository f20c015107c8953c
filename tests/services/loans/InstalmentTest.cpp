// Instalment and term of a loan: the closed forms against the loops they replace.
#include "Printers.h"
#include "services/loans/Instalment.h"
#include "services/loans/LoanMath.h"
#include "QuadOracle.h"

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
    // 8,333.33 of amortisation twelve times leaves 0.04 unpaid: a thirteenth is needed.
    EXPECT_EQ(fnc_calculaperiodo("CD", dec("100000"), dec("12"), dec("9333.33"), 1, 30, 0), 13);
    EXPECT_EQ(fnc_calculaperiodo("CF", dec("100000"), dec("12"), dec("9333.34"), 1, 30, 0), 12);
}

// The term of equal amortisations counts every instalment the amount needs: the count's
// amortisations reach the amount and one fewer do not, for "CN" at 0 % and for "CD" and
// "CF", whose amortisation is what the instalment leaves after one period's interest.
TEST(Instalment, TermPaysTheWholeAmount) {
    const struct {
        const char* mode; const char* amount; const char* rate; const char* instalment; int grace; long long term;
    } cases[] = {
        {"CN", "1000", "0", "333.33", 0, 4},     // three pay 999.99
        {"CN", "1000", "0", "333.34", 0, 3},
        {"CN", "1000", "0", "1000", 0, 1},
        {"CN", "1000", "0", "1000.01", 0, 1},
        {"CN", "0.05", "0", "0.01", 2, 7},
        {"CD", "1000", "0", "333.33", 0, 4},
        {"CF", "1000", "0", "333.33", 1, 5},
        {"CD", "100000", "12", "9333.34", 0, 12},   // 8,333.34 a period
        {"CF", "100000", "12", "9333.33", 0, 13},   // 8,333.33 a period leaves 0.04
        {"CF", "999999999.99", "12", "93333333.33", 0, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.amount + " at " + c.rate + " % with " + c.instalment);
        const auto term = fnc_calculaperiodo(c.mode, dec(c.amount), dec(c.rate), dec(c.instalment), 1, 30, c.grace);
        ASSERT_TRUE(term.has_value());
        EXPECT_EQ(*term, c.term);
        // The count checked on its own terms: what each period amortises, times the count.
        const Decimal amortisation = dec(c.instalment) - periodInterest(dec(c.amount), dec(c.rate), Decimal(30), 360, 6);
        const long long paying = *term - c.grace;
        EXPECT_GE(amortisation * Decimal(paying), dec(c.amount));
        EXPECT_LT(amortisation * Decimal(paying - 1), dec(c.amount));
    }
}

// Every amount and rate the columns and the quick calculator take gives its instalment:
// amounts from a cent to the largest of NUMERIC(18,2), the calculator's 999,999,999.99,
// rates from 0.00001 % (five decimals) and 0.000001 % (six) to the calculator's 99.999 %
// and the largest NUMERIC(12,5), terms of one to the calculator's 9,999 instalments, daily
// to yearly. Each agrees to the cent with the second reckoning of QuadOracle.h; an
// instalment beyond what NUMERIC(18,2) holds (above 10^16, twenty digits and more) within
// a cent, the long double's reach.
TEST(Instalment, LevelInstalmentAtTheExtremes) {
    const char* amounts[] = {"0.01", "1000", "999999999.99", "9999999999999999.99"};
    const char* rates[] = {"0.000001", "0.00001", "12.345678", "99.999", "9999999.99999"};
    const int terms[] = {1, 12, 360, 9999};
    const int frequencies[] = {1, 30, 365};
    const int years[] = {360, 365};
    int compared = 0;
    for (const char* amount : amounts)
        for (const char* rate : rates)
            for (int term : terms)
                for (int frequency : frequencies)
                    for (int year : years) {
                        SCOPED_TRACE(std::string(amount) + " at " + rate + " %, " + std::to_string(term) + " x " +
                                     std::to_string(frequency) + " days on " + std::to_string(year));
                        const auto c = fun_calccuota("CN", year, dec(amount), term, 0, dec(rate), frequency);
                        ASSERT_TRUE(c.has_value()) << "no instalment";
                        bool nearTie = false;
                        const Decimal expected = quadoracle::cents(
                            quadoracle::levelInstalment(dec(amount), dec(rate), frequency, year, term), &nearTie);
                        if (nearTie || expected >= dec("10000000000000000")) {
                            EXPECT_LE((*c - expected).abs(), dec("0.01"));
                        } else {
                            EXPECT_EQ(*c, expected);
                            ++compared;
                        }
                        // The constant and flat modes: the amount's share plus one period's interest.
                        for (const char* mode : {"CD", "CF"}) {
                            const auto first = fun_calccuota(mode, year, dec(amount), term, 0, dec(rate), frequency);
                            ASSERT_TRUE(first.has_value()) << mode;
                            const quadoracle::Quad share = quadoracle::of(dec(amount)) / term +
                                                           quadoracle::of(dec(amount)) *
                                                               quadoracle::periodRate(dec(rate), frequency, year);
                            bool shareTie = false;
                            const Decimal want = quadoracle::cents(share, &shareTie);
                            EXPECT_LE((*first - want).abs(), shareTie ? dec("0.01") : Decimal(0)) << mode;
                        }
                    }
    EXPECT_GT(compared, 400);
}
