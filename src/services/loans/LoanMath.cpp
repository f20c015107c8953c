#include "LoanMath.h"

#include "core/Int128.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace loans {

namespace {

using Int = int128::Int;
using int128::fitsInt64;

Int pow10(int n) {
    Int p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Trailing zeros are dropped so that products of rates, days and amounts stay small.
Exact normalised(Exact e) {
    // Within 64 bits (nearly always) without the library's 128-bit division.
    if (fitsInt64(e.mantissa)) {
        int64_t m = int64_t(e.mantissa);
        while (e.scale > 0 && m % 10 == 0) {
            m /= 10;
            --e.scale;
        }
        e.mantissa = m;
        return e;
    }
    while (e.scale > 0 && e.mantissa % 10 == 0) {
        e.mantissa /= 10;
        --e.scale;
    }
    return e;
}

bool mul(Int a, Int b, Int* out) { return int128::multiplied(a, b, out); }

Exact product(std::initializer_list<Exact> items) {
    Exact p{1, 0, false};
    for (const Exact& e : items) p = p * e;
    return p;
}

// a / b rounded half away from zero, for b > 0.
Int roundedDiv(Int a, Int b) { return int128::divRoundHalfAway(a, b); }

// Below this a divisor leaves room for ten times any remainder of it in 128 bits.
const Int kRoomForTenfold = pow10(37);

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

namespace {

using UInt = unsigned __int128;

// A 256-bit magnitude, the exact product of two 128-bit ones.
struct Wide {
    UInt hi = 0, lo = 0;
};

Wide wideProduct(UInt a, UInt b) {
    const UInt mask = ~std::uint64_t(0);
    const UInt a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
    const UInt p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const UInt mid = (p00 >> 64) + (p01 & mask) + (p10 & mask);
    return {p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64), (p00 & mask) | (mid << 64)};
}

// Divides by ten in place; the remainder.
unsigned tenthOf(Wide& w) {
    const UInt mask = ~std::uint64_t(0);
    UInt r = w.hi % 10;
    w.hi /= 10;
    UInt t = (r << 64) | (w.lo >> 64);
    const UInt q1 = t / 10;
    r = t % 10;
    t = (r << 64) | (w.lo & mask);
    w.lo = (q1 << 64) | (t / 10);
    return unsigned(t % 10);
}

// a × b to 38 significant digits, its scale lowered by the digits given up; exact when it
// fits.
Exact keptTimes(const Exact& a, const Exact& b) {
    Int m;
    if (mul(a.mantissa, b.mantissa, &m)) return normalised({m, a.scale + b.scale, false});
    const bool negative = (a.mantissa < 0) != (b.mantissa < 0);
    Wide w = wideProduct(UInt(a.mantissa < 0 ? -a.mantissa : a.mantissa), UInt(b.mantissa < 0 ? -b.mantissa : b.mantissa));
    static const UInt kBelow = UInt(pow10(38));
    int dropped = 0;
    unsigned last = 0;
    while (w.hi != 0 || w.lo >= kBelow) {
        last = tenthOf(w);
        ++dropped;
    }
    Int kept = Int(w.lo) + (last >= 5 ? 1 : 0);   // half away from zero on the first digit given up
    return normalised({negative ? -kept : kept, a.scale + b.scale - dropped, false});
}

Exact keptProductOf(const Exact* first, const Exact* last) {
    Exact p{1, 0, false};
    for (; first != last; ++first) {
        if (first->overflow) return {0, 0, true};
        p = keptTimes(p, *first);
    }
    return p;
}

// n × 10^up / d rounded half away from zero to a whole number, for n >= 0 and d > 0; no
// value when it is beyond 128 bits.
std::optional<Int> scaledQuotient(Int n, Int d, int up) {
    Int scaled;
    if (up >= 0 && up <= 38 && mul(n, pow10(up), &scaled)) return roundedDiv(scaled, d);
    // A divisor below 10^37 leaves room for ten times a remainder.
    while (d >= kRoomForTenfold) {
        d = roundedDiv(d, 10);
        --up;
    }
    for (; up < 0; ++up) {
        Int wider;
        if (mul(d, 10, &wider)) d = wider;
        else n = roundedDiv(n, 10);   // the quotient is below one unit by then
    }
    // Long division, one decimal digit of the quotient at a time past the whole part.
    Int q = n / d, rem = n % d;
    for (; up > 0; --up) {
        Int tenfold;
        if (!mul(q, 10, &tenfold)) return std::nullopt;
        rem *= 10;
        q = tenfold + rem / d;
        rem %= d;
    }
    if (rem >= d - rem) ++q;
    return q;
}

std::optional<Decimal> ratioOf(const Exact* f0, const Exact* f1, const Exact* d0, const Exact* d1, int scale) {
    const Exact num = keptProductOf(f0, f1), den = keptProductOf(d0, d1);
    if (num.overflow || den.overflow || den.mantissa == 0) return std::nullopt;
    // value × 10^scale = n × 10^up / d
    Int n = num.mantissa, d = den.mantissa;
    if (d < 0) { n = -n; d = -d; }
    const bool negative = n < 0;
    const std::optional<Int> q = scaledQuotient(negative ? -n : n, d, scale + den.scale - num.scale);
    Int raw;
    if (!q || !mul(negative ? -*q : *q, pow10(Decimal::kScale - scale), &raw)) return std::nullopt;
    const Int bound = pow10(36);  // Decimal holds magnitudes below 10^30
    if (raw >= bound || raw <= -bound) return std::nullopt;
    return Decimal::fromRaw(raw);
}

// 1 + h exactly as a fixed-point number of at most 36 decimals, h (not negative) to the
// twenty significant digits a long double carries.
Exact onePlus(long double h) {
    if (!std::isfinite(h) || h < 0 || h > 1e30L) return {0, 0, true};
    if (h == 0) return {1, 0, false};
    const int scale = std::clamp(19 - int(std::floor(std::log10(h))), 0, 36);
    const Int fraction = Int(std::round(h * std::pow(10.0L, scale)));
    return normalised({pow10(scale) + fraction, scale, false});
}

}  // namespace

Exact keptProduct(std::initializer_list<Exact> items) { return keptProductOf(items.begin(), items.end()); }

std::optional<Decimal> ratio(std::initializer_list<Exact> factors, std::initializer_list<Exact> divisors, int scale) {
    return ratioOf(factors.begin(), factors.end(), divisors.begin(), divisors.end(), scale);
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

long double toLongDouble(const Decimal& d) { return (long double)d.raw() / 1000000.0L; }

std::optional<Decimal> levelInstalment(const Decimal& amount, const Decimal& annualRate, int days, int yearDays,
                                       long double periods, int scale) {
    if (annualRate <= Decimal(0) || days <= 0 || yearDays <= 0 || !(periods > 0)) return std::nullopt;
    const long double i = toLongDouble(annualRate) * days / (100.0L * yearDays);
    // q / (q − 1) = 1 + 1 / (q − 1), with q − 1 = expm1(n × log1p(i)): a small rate over a
    // long term keeps its digits, and a power beyond the range leaves the factor at 1. The
    // 1 is kept exact beside the fraction's twenty digits, so that the amount × rate part
    // of the instalment is exact and only the fraction's part carries the long double's
    // error (an instalment of twenty digits comes out to the cent).
    const long double grown = std::expm1(periods * std::log1p(i));
    const Exact factor = std::isinf(grown) ? Exact::of(Decimal(1)) : onePlus(1.0L / grown);
    return ratio({Exact::of(amount), Exact::of(annualRate), Exact::of(Decimal(days)), factor},
                 {Exact::of(Decimal(100)), Exact::of(Decimal(yearDays))}, scale);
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
