#pragma once
// Exact fixed-point amount: a signed 128-bit mantissa with six fractional digits.
// Amounts never pass through double on their way between text, the database and
// arithmetic, so 0.10 + 0.20 == 0.30 holds exactly.
//
// Magnitudes are bounded (below 10^30): a sum, product or quotient beyond the bound, a
// parsed text beyond it or an infinite double gives the overflow value instead of a
// wrapped-around number. The overflow value stays overflowed through every operation,
// isOverflow() tells it, and the database layer refuses to store it, so a caller that
// forgets to look can never write it.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Decimal {
public:
    static constexpr int kScale = 6;
    using Raw = __int128;

    constexpr Decimal() = default;
    Decimal(int v) : m_raw(Raw(v) * kOne) {}
    Decimal(long v) : m_raw(Raw(v) * kOne) {}
    Decimal(long long v) : m_raw(Raw(v) * kOne) {}

    // Parses "-1,234.56", "0.1", ".5", "12", " 3.5 ". Commas are thousands separators
    // only: one to three digits, then groups of exactly three, all before the point
    // ("12,50" and "1,2,3" are refused). The exponent forms engines print ("5.55e-17",
    // "1E+15") are read exactly. Digits beyond the sixth decimal are rounded half away
    // from zero; a magnitude beyond the bound is refused.
    static std::optional<Decimal> parse(QStringView text);
    // Like parse, but an unreadable text yields zero.
    static Decimal fromString(QStringView text);
    // The decimal a double stands for: its shortest text that reads back as the same
    // double (what the engine meant), rounded to six decimals. NaN gives zero; an
    // infinite or too large double gives the overflow value.
    static Decimal fromDouble(double v);
    static Decimal fromRaw(Raw raw) { Decimal d; d.m_raw = raw; return d; }
    // The result of a computation that left the bound.
    static Decimal overflow() { return fromRaw(kOverflowRaw); }

    Raw raw() const { return m_raw; }
    bool isOverflow() const { return m_raw == kOverflowRaw; }
    // The nearest double (NaN for the overflow value).
    double toDouble() const;
    long long toLongLong() const;  // truncates toward zero; 0 for the overflow value

    // Plain text with exactly `scale` decimals ("1234.50"), no separators.
    QString toString(int scale = 2) const;
    // The shortest exact text ("1234.5", "12").
    QString toPlainString() const;
    // Grouped as the amount boxes show it: "1,234,567.89".
    QString toGroupedString(int scale = 2) const;
    // What the texts above give for the overflow value.
    static QString overflowText() { return QStringLiteral("desbordamiento"); }

    // Rounded half away from zero to `scale` decimals (0..6).
    Decimal rounded(int scale) const;
    // Truncated toward zero to `scale` decimals.
    Decimal truncated(int scale) const;

    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0 && !isOverflow(); }
    Decimal abs() const { return isOverflow() ? *this : fromRaw(m_raw < 0 ? -m_raw : m_raw); }
    int signum() const { return m_raw < 0 ? -1 : (m_raw > 0 ? 1 : 0); }

    Decimal operator-() const { return isOverflow() ? *this : fromRaw(-m_raw); }
    Decimal& operator+=(const Decimal& o) { return *this = add(m_raw, o.m_raw); }
    Decimal& operator-=(const Decimal& o) { return *this = add(m_raw, o.isOverflow() ? o.m_raw : -o.m_raw); }
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    // Product and quotient are rounded half away from zero to six decimals.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);  // b == 0 gives 0
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    // The overflow value equals itself and orders below every other value.
    friend bool operator==(const Decimal& a, const Decimal& b) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return a.m_raw <=> b.m_raw;
    }

private:
    static constexpr Raw kOne = 1000000;
    // Largest mantissa: 10^36 - 1, that is 10^30 less a millionth.
    static constexpr Raw kMaxRaw = Raw(1000000000000000000LL) * Raw(1000000000000000000LL) - 1;
    static constexpr Raw kOverflowRaw = Raw(Raw(1) << 126) * -2;  // -2^127, outside the bound

    static Decimal add(Raw a, Raw b);
    Raw m_raw = 0;
};
