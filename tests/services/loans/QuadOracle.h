#pragma once
// A second reckoning of the loan formulas for the tests, independent of LoanMath: the
// amounts as 113-bit binary floating point (__float128, about 34 significant digits), the
// powers by repeated squaring, nothing shared with the routines under test.
#include "core/Decimal.h"

namespace quadoracle {

using Quad = __float128;

inline Quad of(const Decimal& d) { return Quad(d.raw()) / Quad(1000000); }

inline Quad power(Quad x, long long n) {
    Quad r = 1;
    for (; n > 0; n >>= 1) {
        if (n & 1) r *= x;
        x *= x;
    }
    return r;
}

// The period rate R × F ÷ (100 × B).
inline Quad periodRate(const Decimal& annualRate, int days, int yearDays) {
    return of(annualRate) * days / (Quad(100) * yearDays);
}

// The level instalment P × i ÷ (1 − (1 + i)^−n).
inline Quad levelInstalment(const Decimal& amount, const Decimal& annualRate, int days, int yearDays, long long n) {
    const Quad i = periodRate(annualRate, days, yearDays);
    return of(amount) * i / (1 - power(1 / (1 + i), n));
}

// `v` at two decimals, half away from zero; `nearTie` tells a value within `window` of a
// cent (a millionth by default) of a half cent, where a rounding of either reckoning may
// fall on the other side.
inline Decimal cents(Quad v, bool* nearTie = nullptr, Quad window = Quad(1e-6)) {
    const bool negative = v < 0;
    const Quad c = (negative ? -v : v) * 100;
    const __int128 whole = __int128(c);
    const Quad fraction = c - Quad(whole);
    if (nearTie) *nearTie = fraction > Quad(0.5) - window && fraction < Quad(0.5) + window;
    const __int128 rounded = whole + (fraction >= Quad(0.5) ? 1 : 0);
    return Decimal::fromRaw((negative ? -rounded : rounded) * 10000);
}

}  // namespace quadoracle
