// Decimal: exact amounts from text, arithmetic without binary drift, rounding half
// away from zero, and the texts the amount boxes and reports show.
#include "Printers.h"

#include "core/Decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

Decimal dec(const char* text) {
    auto d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << "unreadable test amount " << text;
    return d.value_or(Decimal());
}

// Millionths, the mantissa's unit: expected values that do not depend on parse().
Decimal micro(long long units) { return Decimal::fromRaw(units); }

}  // namespace

TEST(Decimal, ParsesAmountTexts) {
    struct Case { const char* text; long long micro; };
    const Case cases[] = {
        {"-1,234.56", -1234560000LL},
        {"0.1", 100000},
        {".5", 500000},
        {"12", 12000000},
        {" 3.5 ", 3500000},
        {"+7", 7000000},
        {"-0", 0},
        {"1,234,567.89", 1234567890000LL},
        {"123,456", 123456000000LL},
        {"-12,345,678", -12345678000000LL},
        {"1,000.5", 1000500000LL},
        {"0.000001", 1},
        // Beyond six decimals: rounded half away from zero on the seventh digit.
        {"0.0000005", 1},
        {"-0.0000005", -1},
        {"0.0000004", 0},
        {"1.23456789", 1234568},
        // Exponent forms, as engines print some doubles.
        {"1.5E3", 1500000000LL},
        {"1e-6", 1},
        {"5.55111512312578e-17", 0},
        {"-2.5e+2", -250000000LL},
    };
    for (const auto& c : cases) {
        auto d = Decimal::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(*d, micro(c.micro)) << c.text;
    }
}

TEST(Decimal, RefusesGarbage) {
    const char* garbage[] = {"", "   ", "abc", "1.2.3", "12a", "-", ".", "--1", "1 000",
                             "1e", "1e+", "e5", "0x10", "1,5.2.", "12-",
                             // Commas other than thousands separators: "12,50" read 1250.00
                             // and "1,2,3" 123.00 without a word.
                             "12,50", "1,2,3", ",123", "1,", "1,,234", "1234,567", "1,23", "1,2345",
                             "1,234.5,6", "1.234,56", "-,5", "0,123", "12,345,67"};
    for (const char* g : garbage) {
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(g)).has_value()) << '"' << g << '"';
        EXPECT_EQ(Decimal::fromString(QString::fromLatin1(g)), Decimal()) << '"' << g << '"';
    }
    // A magnitude the mantissa cannot hold is refused, not wrapped around.
    EXPECT_FALSE(Decimal::parse(QStringLiteral("1") + QString(40, u'0')).has_value());
    EXPECT_FALSE(Decimal::parse(QStringLiteral("1e40")).has_value());
}

// Guards the classic binary-drift faults: 0.1 + 0.2 != 0.3 and penny sums that miss.
TEST(Decimal, AddsExactly) {
    EXPECT_EQ(dec("0.10") + dec("0.20"), dec("0.30"));
    EXPECT_EQ(dec("0.10") + dec("0.20"), dec("0.3"));
    EXPECT_NE(dec("0.10") + dec("0.20"), dec("0.31"));
    Decimal total;
    for (int i = 0; i < 1000; ++i) total += dec("0.01");
    EXPECT_EQ(total, Decimal(10));
    EXPECT_EQ(total.toString(), QStringLiteral("10.00"));
    for (int i = 0; i < 1000; ++i) total -= dec("0.01");
    EXPECT_TRUE(total.isZero());
    EXPECT_EQ(dec("100") - dec("0.01"), dec("99.99"));
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case { const char* in; int scale; const char* out; };
    const Case cases[] = {
        {"2.345", 2, "2.35"},   {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"},
        {"2.344999", 2, "2.34"}, {"0.005", 2, "0.01"},   {"-0.005", 2, "-0.01"},
        {"0.004999", 2, "0"},   {"2.5", 0, "3"},        {"-2.5", 0, "-3"},
        {"1.5", 0, "2"},        {"0.45", 1, "0.5"},     {"123.456789", 6, "123.456789"},
        {"999.995", 2, "1000"}, {"-999.995", 2, "-1000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dec(c.in).rounded(c.scale), dec(c.out)) << c.in << " to " << c.scale;
}

TEST(Decimal, TruncatesTowardZero) {
    EXPECT_EQ(dec("2.349").truncated(2), dec("2.34"));
    EXPECT_EQ(dec("-2.349").truncated(2), dec("-2.34"));
    EXPECT_EQ(dec("-2.7").toLongLong(), -2);
    EXPECT_EQ(dec("2.7").toLongLong(), 2);
}

TEST(Decimal, Multiplies) {
    struct Case { const char* a; const char* b; const char* exact; };
    const Case cases[] = {
        // The product keeps six decimals, rounded half away from zero.
        {"-73010.28", "1.95583", "-142795.695932"},
        {"1234.5678", "0.0325", "40.123454"},
        {"0.1", "0.1", "0.01"},
        {"-2", "-3.5", "7"},
        {"0.000001", "0.5", "0.000001"},
        {"-0.000001", "0.5", "-0.000001"},
        {"1000000000", "1000", "1000000000000"},
        {"0", "-5.5", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec(c.a) * dec(c.b), dec(c.exact)) << c.a << " x " << c.b;
        EXPECT_EQ(dec(c.b) * dec(c.a), dec(c.exact)) << c.b << " x " << c.a;
    }
    EXPECT_EQ((dec("-73010.28") * dec("1.95583")).rounded(2), dec("-142795.70"));
    Decimal d = dec("2.5");
    d *= dec("4");
    EXPECT_EQ(d, Decimal(10));
}

TEST(Decimal, Divides) {
    struct Case { const char* a; const char* b; const char* q; };
    const Case cases[] = {
        {"10", "3", "3.333333"}, {"2", "3", "0.666667"}, {"-2", "3", "-0.666667"},
        {"2", "-3", "-0.666667"}, {"1", "8", "0.125"},  {"-142795.70", "1.95583", "-73010.282080"},
        {"100", "0.01", "10000"}, {"0", "7", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(dec(c.a) / dec(c.b), dec(c.q)) << c.a << " / " << c.b;
    // Dividing by zero gives zero rather than a fault.
    EXPECT_EQ(dec("100") / Decimal(), Decimal());
}

TEST(Decimal, ReadsDoublesAsTheEngineMeantThem) {
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2), dec("0.3"));
    EXPECT_EQ(Decimal::fromDouble(-142795.7), dec("-142795.70"));
    EXPECT_EQ(Decimal::fromDouble(1234567.89), dec("1234567.89"));
    double pennies = 0;
    for (int i = 0; i < 1000; ++i) pennies += 0.01;
    EXPECT_EQ(Decimal::fromDouble(pennies), Decimal(10));
    // Values the shortest text prints in exponent form: the residue of a sum that nets to
    // zero, tiny and huge magnitudes.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2 - 0.3), Decimal());
    EXPECT_EQ(Decimal::fromDouble(1e-5), dec("0.00001"));
    EXPECT_EQ(Decimal::fromDouble(-1e-20), Decimal());
    EXPECT_EQ(Decimal::fromDouble(1e15), Decimal(1000000000000000LL));
    EXPECT_EQ(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), Decimal());
    // An infinite or too large double is no amount: it reads as the overflow, not as zero.
    EXPECT_TRUE(Decimal::fromDouble(std::numeric_limits<double>::infinity()).isOverflow());
    EXPECT_TRUE(Decimal::fromDouble(-1e300).isOverflow());
    EXPECT_DOUBLE_EQ(dec("-1234.56").toDouble(), -1234.56);
}

// Amounts with cents beyond 10^13 need sixteen or seventeen significant digits: fifteen
// read 12,345,678,901,234.56 as ...234.60. Every amount with cents below about 7 x 10^13
// comes back from its nearest double exactly, and toDouble gives that nearest double.
TEST(Decimal, LargeAmountsSurviveTheirDouble) {
    const char* amounts[] = {"12345678901234.56", "-12345678901234.56", "9999999999999.99", "70000000000000.01",
                             "1000000000000.01", "10000000000000.05", "0.01", "-0.01", "123.45"};
    for (const char* a : amounts) {
        const Decimal d = dec(a);
        EXPECT_EQ(d.toDouble(), std::stod(a)) << a;
        EXPECT_EQ(Decimal::fromDouble(d.toDouble()), d) << a;
    }
}

// 10^15 x 10^15 wrapped around to a negative number. Every result beyond the bound is
// the overflow value, which stays overflowed and never compares as a usable amount;
// results within the bound are exact even where the intermediate product needs more
// than 128 bits.
TEST(Decimal, OverflowIsReportedNotWrapped) {
    const Decimal big = dec("1000000000000000");  // 10^15
    struct Case { Decimal value; bool overflow; const char* exact; };
    const Case cases[] = {
        {big * big, true, nullptr},
        {-big * big, true, nullptr},
        {dec("999999999999999999999999999999.999999") + dec("0.000001"), true, nullptr},
        {-dec("999999999999999999999999999999.999999") - dec("0.000001"), true, nullptr},
        {big / dec("0.000001"), false, "1000000000000000000000"},
        {dec("10000000000000000000000000") / dec("0.000001"), true, nullptr},
        // The 128-bit product of the mantissas overflows; the result does not.
        {dec("100000000000000000") * dec("10000000000"), false, "1000000000000000000000000000"},
        {dec("-123456789012345678.5") * dec("1000000000.25"), false, "-123456789043209875753086419.625"},
        // A quotient whose scaled numerator leaves 128 bits.
        {dec("100000000000000000000000000") / dec("3"), false, "33333333333333333333333333.333333"},
        {dec("-100000000000000000000000000") / dec("7"), false, "-14285714285714285714285714.285714"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.value.isOverflow(), c.overflow) << "case " << i << ": " << c.value.toPlainString().toStdString();
        if (c.exact) {
            EXPECT_EQ(c.value, dec(c.exact)) << "case " << i;
        }
    }
    // Once overflowed, always overflowed; never negative, never zero.
    const Decimal o = big * big;
    for (const Decimal& d : {o + Decimal(1), o - o, o * Decimal(), Decimal(1) / o, -o, o.rounded(2), o.abs()})
        EXPECT_TRUE(d.isOverflow());
    EXPECT_FALSE(o.isNegative());
    EXPECT_FALSE(o.isZero());
    EXPECT_EQ(o.toString(), Decimal::overflowText());
    EXPECT_EQ(o.toLongLong(), 0);
    EXPECT_FALSE(Decimal::parse(o.toString()).has_value());
}

TEST(Decimal, Texts) {
    struct Case { const char* in; int scale; const char* plain; const char* grouped; };
    const Case cases[] = {
        {"1234567.89", 2, "1234567.89", "1,234,567.89"},
        {"-1234.5", 2, "-1234.50", "-1,234.50"},
        {"999.99", 2, "999.99", "999.99"},
        {"1000", 2, "1000.00", "1,000.00"},
        {"100000", 0, "100000", "100,000"},
        {"0", 2, "0.00", "0.00"},
        {"2.345", 2, "2.35", "2.35"},
        // A negative amount that rounds to zero prints without its sign.
        {"-0.001", 2, "0.00", "0.00"},
        {"-999999.999", 2, "-1000000.00", "-1,000,000.00"},
        {"0.5", 6, "0.500000", "0.500000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec(c.in).toString(c.scale), QString::fromLatin1(c.plain)) << c.in;
        EXPECT_EQ(dec(c.in).toGroupedString(c.scale), QString::fromLatin1(c.grouped)) << c.in;
    }
    struct Plain { const char* in; const char* out; };
    const Plain plains[] = {{"1234.50", "1234.5"}, {"12.000", "12"}, {"-0.5", "-0.5"},
                            {"0.000001", "0.000001"}, {"-0", "0"}, {"-1,000", "-1000"}};
    for (const auto& p : plains) EXPECT_EQ(dec(p.in).toPlainString(), QString::fromLatin1(p.out)) << p.in;
}

TEST(Decimal, TextRoundTripIsExact) {
    const char* values[] = {"0", "0.01", "-0.01", "123456789012.34", "-73010.28", "0.000001", "1.95583"};
    for (const char* v : values) {
        const Decimal d = dec(v);
        EXPECT_EQ(Decimal::parse(d.toString(6)), d) << v;
        EXPECT_EQ(Decimal::parse(d.toPlainString()), d) << v;
        EXPECT_EQ(Decimal::parse(d.toGroupedString(6)), d) << v;
    }
}

TEST(Decimal, Orders) {
    std::vector<Decimal> v{dec("0.1"), dec("-1"), dec("1"), dec("0"), dec("0.01"), dec("-0.5")};
    std::sort(v.begin(), v.end());
    const std::vector<Decimal> expected{dec("-1"), dec("-0.5"), dec("0"), dec("0.01"), dec("0.1"), dec("1")};
    EXPECT_EQ(v, expected);
    EXPECT_TRUE(dec("0.10") == dec("0.1"));
    EXPECT_TRUE(dec("2.344") < dec("2.345"));
    EXPECT_TRUE(dec("-2.345") < dec("-2.344"));
    EXPECT_EQ(dec("-3.2").abs(), dec("3.2"));
    EXPECT_EQ(dec("-3.2").signum(), -1);
    EXPECT_EQ(Decimal().signum(), 0);
    EXPECT_EQ((-dec("3.2")).signum(), -1);
    EXPECT_TRUE(dec("-0.000001").isNegative());
}

// Amounts on both sides of the 64-bit magnitudes, where the arithmetic changes its way of
// dividing: every result as the exact decimal rule gives it.
TEST(Decimal, RoundsAndPrintsAlikeAcrossSixtyFourBits) {
    struct Case { const char* in; const char* cents; const char* whole; const char* truncated; long long integer; };
    const Case cases[] = {
        {"9223372036854.775807", "9223372036854.78", "9223372036855", "9223372036854", 9223372036854LL},
        {"9223372036854.775808", "9223372036854.78", "9223372036855", "9223372036854", 9223372036854LL},
        {"18446744073709.551615", "18446744073709.55", "18446744073710", "18446744073709", 18446744073709LL},
        {"18446744073709.551616", "18446744073709.55", "18446744073710", "18446744073709", 18446744073709LL},
        {"18446744073709.5", "18446744073709.50", "18446744073710", "18446744073709", 18446744073709LL},
        {"18446744073710.5", "18446744073710.50", "18446744073711", "18446744073710", 18446744073710LL},
        {"-9223372036854.775808", "-9223372036854.78", "-9223372036855", "-9223372036854", -9223372036854LL},
        {"-9223372036854.775809", "-9223372036854.78", "-9223372036855", "-9223372036854", -9223372036854LL},
        {"-18446744073710.5", "-18446744073710.50", "-18446744073711", "-18446744073710", -18446744073710LL},
        {"184467440737095.516155", "184467440737095.52", "184467440737096", "184467440737095", 184467440737095LL},
    };
    for (const auto& c : cases) {
        const Decimal d = dec(c.in);
        EXPECT_EQ(d.toPlainString(), QString::fromLatin1(c.in)) << c.in;
        EXPECT_EQ(d.toString(2), QString::fromLatin1(c.cents)) << c.in;
        EXPECT_EQ(d.rounded(2), dec(c.cents)) << c.in;
        EXPECT_EQ(d.rounded(0), dec(c.whole)) << c.in;
        EXPECT_EQ(d.rounded(0).toString(0), QString::fromLatin1(c.whole)) << c.in;
        EXPECT_EQ(d.truncated(0), dec(c.truncated)) << c.in;
        EXPECT_EQ(d.toLongLong(), c.integer) << c.in;
    }
    struct Operation { const char* a; const char* b; const char* product; const char* quotient; };
    const Operation operations[] = {
        {"18446744.073709", "3", "55340232.221127", "6148914.691236"},
        {"18446744.07371", "7", "129127208.51597", "2635249.153387"},
        {"-18446744.07371", "0.000003", "-55.340232", "-6148914691236.666667"},
        {"4294967.296", "4294.967296", "18446744073.709552", "1000"},
        {"4294967.295", "4294.967295", "18446744065.119617", "1000"},
        {"-4294967.296", "4294.967297", "-18446744078.004519", "-1000"},
        {"3037000.499", "3037.000499", "9223372030.926249", "1000"},
    };
    for (const auto& o : operations) {
        EXPECT_EQ((dec(o.a) * dec(o.b)).toPlainString(), QString::fromLatin1(o.product)) << o.a << " x " << o.b;
        EXPECT_EQ((dec(o.a) / dec(o.b)).toPlainString(), QString::fromLatin1(o.quotient)) << o.a << " / " << o.b;
    }
}
