#include "LoanMath.h"

#include <cmath>

namespace loans {

namespace {

using Int = __int128;

Int pow10(int n) {
    Int p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Trailing zeros are dropped so that products of rates, days and amounts stay small.
Exact normalised(Exact e) {
    while (e.scale > 0 && e.mantissa % 10 == 0) {
        e.mantissa /= 10;
        --e.scale;
    }
    return e;
}

bool mul(Int a, Int b, Int* out) { return !__builtin_mul_overflow(a, b, out); }

Exact product(std::initializer_list<Exact> items) {
    Exact p{1, 0, false};
    for (const Exact& e : items) p = p * e;
    return p;
}

// Brings both to one scale; false on overflow.
bool align(Exact& a, Exact& b) {
    while (a.scale < b.scale) {
        if (!mul(a.mantissa, 10, &a.mantissa)) return false;
        ++a.scale;
    }
    while (b.scale < a.scale) {
        if (!mul(b.mantissa, 10, &b.mantissa)) return false;
        ++b.scale;
    }
    return true;
}

}  // namespace

Exact Exact::of(const Decimal& d) {
    if (d.isOverflow()) return {0, 0, true};
    return normalised({d.raw(), Decimal::kScale, false});
}

Exact Exact::ofLongDouble(long double v) {
    if (!std::isfinite(v)) return {0, 0, true};
    long double a = std::fabs(v);
    if (a == 0) return {};
    // Eighteen significant digits: the mantissa below 10^18.
    int scale = 17 - int(std::floor(std::log10(a)));
    if (scale < 0) scale = 0;
    const long double scaled = std::round(v * std::pow(10.0L, scale));
    return normalised({Int(scaled), scale, false});
}

Exact Exact::operator*(const Exact& o) const {
    Exact r;
    r.overflow = overflow || o.overflow || !mul(mantissa, o.mantissa, &r.mantissa);
    r.scale = scale + o.scale;
    return r.overflow ? r : normalised(r);
}

std::optional<Decimal> ratio(std::initializer_list<Exact> factors, std::initializer_list<Exact> divisors, int scale) {
    Exact num = product(factors), den = product(divisors);
    if (num.overflow || den.overflow || den.mantissa == 0) return std::nullopt;
    // value × 10^scale = num.m × 10^(scale + den.scale) / (den.m × 10^num.scale)
    int up = scale + den.scale - num.scale;
    Int n = num.mantissa, d = den.mantissa;
    if (up >= 0) {
        if (!mul(n, pow10(up), &n)) return std::nullopt;
    } else if (!mul(d, pow10(-up), &d)) {
        return std::nullopt;
    }
    if (d < 0) { n = -n; d = -d; }
    Int q = n / d, rem = n % d;
    if (rem < 0) rem = -rem;
    if (2 * rem >= d) q += n < 0 ? -1 : 1;
    Int raw;
    if (!mul(q, pow10(Decimal::kScale - scale), &raw)) return std::nullopt;
    const Int bound = pow10(36);  // Decimal holds magnitudes below 10^30
    if (raw >= bound || raw <= -bound) return std::nullopt;
    return Decimal::fromRaw(raw);
}

int compareProducts(std::initializer_list<Exact> left, std::initializer_list<Exact> right) {
    Exact a = product(left), b = product(right);
    if (a.overflow || b.overflow || !align(a, b)) {
        const long double x = (long double)a.mantissa / std::pow(10.0L, a.scale);
        const long double y = (long double)b.mantissa / std::pow(10.0L, b.scale);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.mantissa < b.mantissa ? -1 : (a.mantissa > b.mantissa ? 1 : 0);
}

Decimal periodInterest(const Decimal& base, const Decimal& annualRate, const Decimal& days, int yearDays, int scale) {
    if (yearDays <= 0) return Decimal(0);
    return ratio({Exact::of(base), Exact::of(annualRate), Exact::of(days)}, {Exact::of(Decimal(100)), Exact::of(Decimal(yearDays))},
                 scale)
        .value_or(Decimal::overflow());
}

Decimal roundToWholeUnits(const Decimal& amount) { return amount.rounded(0); }

Decimal roundToHalfUnits(const Decimal& amount) {
    if (amount.isOverflow()) return amount;
    return ratio({Exact::of(amount), Exact::of(Decimal(2))}, {}, 0).value_or(Decimal::overflow()) / Decimal(2);
}

Decimal roundToOneDecimal(const Decimal& amount) { return amount.rounded(1); }

Decimal func_decimal(const Decimal& amount, int rule) {
    switch (rule) {
    case 1: return roundToWholeUnits(amount);
    case 2: return roundToHalfUnits(amount);
    case 3: return roundToOneDecimal(amount);
    default: return amount;
    }
}

}  // namespace loans
