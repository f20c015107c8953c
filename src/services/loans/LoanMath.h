#pragma once
// The exact arithmetic of the loan routines and the rounding rules of func_decimal.
//
// Decimal rounds every product and quotient to six decimals, so a rate that the loan
// rules keep unrounded (a daily or periodic rate) is never formed alone: an amount is one
// expression, a product of factors divided by a product of divisors, computed exactly
// and rounded once at the scale the rule asks for (interest = balance × rate × days ÷
// (100 × base)). Only the powers (1 + i)^n and the logarithm of the term use long double.
#include "core/Decimal.h"

#include <initializer_list>
#include <optional>

namespace loans {

// An exact fixed-point number of any scale: mantissa / 10^scale.
struct Exact {
    __int128 mantissa = 0;
    int scale = 0;
    bool overflow = false;

    static Exact of(const Decimal& d);
    // A long double kept to eighteen significant decimals (the power factors).
    static Exact ofLongDouble(long double v);
    Exact operator*(const Exact& o) const;
    int signum() const { return mantissa < 0 ? -1 : (mantissa > 0 ? 1 : 0); }
};

// The product of `items`, exact while it fits 128 bits; beyond, each step's product is
// rounded (half away from zero) to 38 significant digits.
Exact keptProduct(std::initializer_list<Exact> items);

// The product of `factors` divided by the product of `divisors`, rounded once half away
// from zero to `scale` decimals (0..6). Exact while the products fit 128 bits; beyond, the
// products keep 38 significant digits rather than fail. A zero divisor or a result
// beyond Decimal's bound gives no value.
std::optional<Decimal> ratio(std::initializer_list<Exact> factors, std::initializer_list<Exact> divisors, int scale);
// Compares the two products exactly: -1, 0 or 1.
int compareProducts(std::initializer_list<Exact> left, std::initializer_list<Exact> right);

// Interest of `days` days on `base` at `annualRate` percent over a year of `yearDays`
// days: base × rate × days ÷ (100 × yearDays), rounded once to `scale` decimals; 0 when
// the year is not positive.
Decimal periodInterest(const Decimal& base, const Decimal& annualRate, const Decimal& days, int yearDays, int scale = 2);

// The nearest long double.
long double toLongDouble(const Decimal& d);

// The level instalment of `periods` instalments that pays `amount` off at the period rate
// i = annualRate × days ÷ (100 × yearDays): amount × i × q ÷ (q − 1), q = (1 + i)^periods,
// rounded once to `scale` decimals. No value for a rate, days, year or count not above 0.
std::optional<Decimal> levelInstalment(const Decimal& amount, const Decimal& annualRate, int days, int yearDays,
                                       long double periods, int scale);

// func_decimal: rule 1 rounds to whole units, rule 2 to the nearest half unit, rule 3 to
// one decimal, each half away from zero. Any other rule leaves the amount as it is.
Decimal func_decimal(const Decimal& amount, int rule);
Decimal roundToWholeUnits(const Decimal& amount);
Decimal roundToHalfUnits(const Decimal& amount);
Decimal roundToOneDecimal(const Decimal& amount);

}  // namespace loans
