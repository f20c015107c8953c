#pragma once
// Exact fixed-point amount: a signed 128-bit mantissa with six fractional digits.
// Amounts never pass through double on their way between text, the database and
// arithmetic, so 0.10 + 0.20 == 0.30 holds exactly.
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

    // Parses "-1,234.56", "0.1", ".5", "12", " 3.5 "; thousands separators are ignored.
    // The exponent forms engines print ("5.55e-17", "1E+15") are read exactly. Digits
    // beyond the sixth decimal are rounded half away from zero; a magnitude beyond the
    // mantissa is refused.
    static std::optional<Decimal> parse(QStringView text);
    // Like parse, but an unreadable text yields zero.
    static Decimal fromString(QStringView text);
    // A double as it prints with 15 significant digits (what the engine meant).
    static Decimal fromDouble(double v);
    static Decimal fromRaw(Raw raw) { Decimal d; d.m_raw = raw; return d; }

    Raw raw() const { return m_raw; }
    double toDouble() const;
    long long toLongLong() const;  // truncates toward zero

    // Plain text with exactly `scale` decimals ("1234.50"), no separators.
    QString toString(int scale = 2) const;
    // The shortest exact text ("1234.5", "12").
    QString toPlainString() const;
    // Grouped as the amount boxes show it: "1,234,567.89".
    QString toGroupedString(int scale = 2) const;

    // Rounded half away from zero to `scale` decimals (0..6).
    Decimal rounded(int scale) const;
    // Truncated toward zero to `scale` decimals.
    Decimal truncated(int scale) const;

    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }
    Decimal abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }
    int signum() const { return m_raw < 0 ? -1 : (m_raw > 0 ? 1 : 0); }

    Decimal operator-() const { return fromRaw(-m_raw); }
    Decimal& operator+=(const Decimal& o) { m_raw += o.m_raw; return *this; }
    Decimal& operator-=(const Decimal& o) { m_raw -= o.m_raw; return *this; }
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    // Product and quotient are rounded half away from zero to six decimals.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);  // b == 0 gives 0
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    friend bool operator==(const Decimal& a, const Decimal& b) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return a.m_raw <=> b.m_raw;
    }

private:
    static constexpr Raw kOne = 1000000;
    Raw m_raw = 0;
};
