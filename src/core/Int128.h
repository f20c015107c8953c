#pragma once
// The 128-bit integer arithmetic under the exact amounts (Decimal) and the loans' exact
// rates: each operation takes 64 bits where its operands fit (nearly every amount), since a
// 128-bit division is a library call many times dearer, and 128 bits otherwise, with the
// same results.
#include <cstdint>

namespace int128 {

using Int = __int128;
using UInt = unsigned __int128;

inline bool fitsInt64(Int v) { return v == Int(int64_t(v)); }
inline bool fitsUInt64(UInt v) { return (v >> 64) == 0; }

// a × b into *out; false when it leaves 128 bits. Two factors within 64 bits cannot, and
// need no overflow check.
inline bool multiplied(Int a, Int b, Int* out) {
    if (fitsInt64(a) && fitsInt64(b)) {
        *out = a * b;
        return true;
    }
    return !__builtin_mul_overflow(a, b, out);
}

// num / den rounded half away from zero; 0 for a den of 0.
inline Int divRoundHalfAway(Int num, Int den) {
    if (den == 0) return 0;
    const bool neg = (num < 0) != (den < 0);
    const UInt n = num < 0 ? UInt(0) - UInt(num) : UInt(num);
    const UInt d = den < 0 ? UInt(0) - UInt(den) : UInt(den);
    UInt q;
    if (fitsUInt64(n) && fitsUInt64(d)) {
        const uint64_t n64 = uint64_t(n), d64 = uint64_t(d);
        const uint64_t r = n64 % d64;
        q = n64 / d64 + (r >= d64 - r ? 1 : 0);
    } else {
        q = n / d;
        const UInt r = n % d;
        if (r >= d - r) ++q;
    }
    return neg ? -Int(q) : Int(q);
}

}  // namespace int128
