#include "Decimal.h"

#include "Int128.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace {
using Raw = Decimal::Raw;
using URaw = unsigned __int128;

constexpr Raw kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr Raw kOneRaw = 1000000;

URaw magnitude(Raw v) { return v < 0 ? URaw(0) - URaw(v) : URaw(v); }

using int128::divRoundHalfAway;
using int128::fitsUInt64;
using int128::multiplied;

// |a| x |b| / 10^6, rounded half away from zero, for magnitudes below 2^120 each: the
// product is kept in four 64-bit limbs, so nothing is lost before the division.
// Returns false when the quotient needs more than 128 bits.
bool mulDivMillion(URaw a, URaw b, URaw* out) {
    const uint64_t a0 = uint64_t(a), a1 = uint64_t(a >> 64), b0 = uint64_t(b), b1 = uint64_t(b >> 64);
    uint64_t limb[4] = {0, 0, 0, 0};
    auto addAt = [&limb](int at, URaw v) {
        for (int i = at; i < 4 && v != 0; ++i) {
            const URaw s = URaw(limb[i]) + uint64_t(v);
            limb[i] = uint64_t(s);
            v = (v >> 64) + (s >> 64);
        }
    };
    addAt(0, URaw(a0) * b0);
    addAt(1, URaw(a0) * b1);
    addAt(1, URaw(a1) * b0);
    addAt(2, URaw(a1) * b1);
    // Long division by 10^6, one limb at a time from the top.
    uint64_t q[4];
    URaw rem = 0;
    for (int i = 3; i >= 0; --i) {
        const URaw cur = (rem << 64) | limb[i];
        q[i] = uint64_t(cur / URaw(kOneRaw));
        rem = cur % URaw(kOneRaw);
    }
    if (q[3] != 0 || q[2] != 0) return false;
    URaw r = (URaw(q[1]) << 64) | q[0];
    if (rem * 2 >= URaw(kOneRaw)) ++r;
    *out = r;
    return true;
}

QString rawDigits(URaw v) {
    if (v == 0) return QStringLiteral("0");
    char buf[64];
    int i = 0;
    while (!fitsUInt64(v)) { buf[i++] = char('0' + int(v % 10)); v /= 10; }
    for (uint64_t w = uint64_t(v); w > 0; w /= 10) buf[i++] = char('0' + int(w % 10));
    QString s;
    s.reserve(i);
    while (i > 0) s.append(QChar(buf[--i]));
    return s;
}
}  // namespace

Decimal Decimal::add(Raw a, Raw b) {
    if (a == kOverflowRaw || b == kOverflowRaw) return overflow();
    // Both below 10^36 in magnitude: the sum cannot leave the 128 bits.
    const Raw s = a + b;
    return magnitude(s) > URaw(kMaxRaw) ? overflow() : fromRaw(s);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool neg = false;
    if (text[0] == u'-' || text[0] == u'+') { neg = text[0] == u'-'; ++i; }
    // The mantissa's digits without the point, and how many of them stand before it.
    QVarLengthArray<char, 48> digits;
    qsizetype intDigits = 0;
    bool inFrac = false;
    // Thousands separators: the digits since the last comma, -1 before the first one.
    int group = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u',') {
            // A comma closes a group: the first of one to three digits, each later one of three.
            // A leading zero ("0,123") is a decimal comma, not a thousands separator.
            if (inFrac || intDigits == 0 || (group < 0 ? intDigits > 3 || digits[0] == 0 : group != 3))
                return std::nullopt;
            group = 0;
            continue;
        }
        if (c == u'.' && !inFrac) {
            if (group >= 0 && group != 3) return std::nullopt;
            inFrac = true;
            continue;
        }
        if (c == u'e' || c == u'E') break;
        if (c < u'0' || c > u'9') return std::nullopt;
        digits.append(char(c - u'0'));
        if (!inFrac) {
            ++intDigits;
            if (group >= 0) ++group;
        }
    }
    if (digits.isEmpty()) return std::nullopt;
    if (!inFrac && group >= 0 && group != 3) return std::nullopt;
    // Exponent form, as engines print some doubles ("5.55e-17", "1e+15").
    qsizetype exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) { negExp = text[i] == u'-'; ++i; }
        if (i >= text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') return std::nullopt;
            if (exponent < 100000) exponent = exponent * 10 + (c - u'0');
        }
        if (negExp) exponent = -exponent;
    }
    // digits[k] weighs 10^(point - 1 - k); keep those down to 10^-kScale and round on the next.
    const qsizetype point = intDigits + exponent;
    const qsizetype last = point + kScale;  // index of the rounding digit
    Raw raw = 0;
    for (qsizetype k = 0; k < last; ++k) {
        raw = raw * 10 + (k < digits.size() ? digits[k] : 0);
        if (raw > kMaxRaw) return std::nullopt;
    }
    if (last >= 0 && last < digits.size() && digits[last] >= 5) ++raw;
    if (raw > kMaxRaw) return std::nullopt;
    return fromRaw(neg ? -raw : raw);
}

Decimal Decimal::fromString(QStringView text) {
    return parse(text).value_or(Decimal());
}

Decimal Decimal::fromDouble(double v) {
    if (std::isnan(v)) return Decimal();
    if (!std::isfinite(v)) return overflow();
    // The shortest text that reads back as the same double: a decimal of up to 15
    // significant digits comes back as written, and so does an amount with cents up to
    // about 7 x 10^13, which 15 digits would cut short.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec != std::errc()) return overflow();
    // Read from a copy on the stack: the text is ASCII, no string need be made of it.
    char16_t wide[sizeof buf];
    const qsizetype n = res.ptr - buf;
    for (qsizetype k = 0; k < n; ++k) wide[k] = char16_t(buf[k]);
    return parse(QStringView(wide, n)).value_or(overflow());
}

double Decimal::toDouble() const {
    if (isOverflow()) return std::nan("");
    // Below 2^53 the mantissa is exact as a double and one division rounds correctly;
    // beyond it the text is read, so the double is still the nearest one.
    constexpr Raw kExact = Raw(1) << 53;
    if (m_raw > -kExact && m_raw < kExact) return double(m_raw) / double(kOne);
    const QByteArray t = toPlainString().toLatin1();
    double d = 0;
    std::from_chars(t.constData(), t.constData() + t.size(), d);
    return d;
}

long long Decimal::toLongLong() const {
    if (isOverflow()) return 0;
    if (m_raw >= INT64_MIN && m_raw <= INT64_MAX) return static_cast<long long>(int64_t(m_raw) / int64_t(kOne));
    return static_cast<long long>(m_raw / kOne);
}

Decimal Decimal::rounded(int scale) const {
    if (scale >= kScale || isOverflow()) return *this;
    if (scale < 0) scale = 0;
    Raw unit = kPow10[kScale - scale];
    const Raw r = divRoundHalfAway(m_raw, unit) * unit;
    return magnitude(r) > URaw(kMaxRaw) ? overflow() : fromRaw(r);
}

Decimal Decimal::truncated(int scale) const {
    if (scale >= kScale || isOverflow()) return *this;
    if (scale < 0) scale = 0;
    Raw unit = kPow10[kScale - scale];
    if (m_raw >= INT64_MIN && m_raw <= INT64_MAX) return fromRaw(Raw(int64_t(m_raw) / int64_t(unit) * int64_t(unit)));
    return fromRaw((m_raw / unit) * unit);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    if (a.isOverflow() || b.isOverflow()) return Decimal::overflow();
    Raw product;
    if (multiplied(a.m_raw, b.m_raw, &product)) {
        const Raw r = divRoundHalfAway(product, Decimal::kOne);
        return magnitude(r) > URaw(Decimal::kMaxRaw) ? Decimal::overflow() : Decimal::fromRaw(r);
    }
    URaw q;
    if (!mulDivMillion(magnitude(a.m_raw), magnitude(b.m_raw), &q) || q > URaw(Decimal::kMaxRaw))
        return Decimal::overflow();
    const bool neg = (a.m_raw < 0) != (b.m_raw < 0);
    return Decimal::fromRaw(neg ? -Raw(q) : Raw(q));
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (a.isOverflow() || b.isOverflow()) return Decimal::overflow();
    if (b.m_raw == 0) return Decimal();
    Raw scaled;
    if (multiplied(a.m_raw, Decimal::kOne, &scaled)) {
        const Raw r = divRoundHalfAway(scaled, b.m_raw);
        return magnitude(r) > URaw(Decimal::kMaxRaw) ? Decimal::overflow() : Decimal::fromRaw(r);
    }
    // The whole part first, then the six decimals one digit at a time (the remainder
    // stays below |b| < 2^120, so ten times it fits).
    const URaw n = magnitude(a.m_raw), d = magnitude(b.m_raw);
    const URaw whole = n / d;
    if (whole > URaw(Decimal::kMaxRaw) / URaw(Decimal::kOne)) return Decimal::overflow();
    URaw rem = n % d, frac = 0;
    for (int i = 0; i < Decimal::kScale; ++i) {
        rem *= 10;
        frac = frac * 10 + rem / d;
        rem %= d;
    }
    URaw q = whole * URaw(Decimal::kOne) + frac;
    if (rem >= d - rem) ++q;
    if (q > URaw(Decimal::kMaxRaw)) return Decimal::overflow();
    const bool neg = (a.m_raw < 0) != (b.m_raw < 0);
    return Decimal::fromRaw(neg ? -Raw(q) : Raw(q));
}

QString Decimal::toString(int scale) const {
    if (isOverflow()) return overflowText();
    if (scale < 0) scale = 0;
    if (scale > kScale) scale = kScale;
    Decimal r = rounded(scale);
    const URaw v = magnitude(r.m_raw);
    const uint64_t unit = uint64_t(kPow10[kScale - scale]);
    const URaw ip = fitsUInt64(v) ? URaw(uint64_t(v) / uint64_t(kOne)) : v / URaw(kOne);
    const URaw fp = fitsUInt64(v) ? URaw(uint64_t(v) % uint64_t(kOne) / unit) : (v % URaw(kOne)) / URaw(unit);
    QString s = rawDigits(ip);
    if (scale > 0) {
        QString f = rawDigits(fp);
        s += u'.' + QString(scale - f.size(), u'0') + f;
    }
    if (r.m_raw < 0) s.prepend(u'-');
    return s;
}

QString Decimal::toPlainString() const {
    if (isOverflow()) return overflowText();
    QString s = toString(kScale);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString Decimal::toGroupedString(int scale) const {
    if (isOverflow()) return overflowText();
    QString s = toString(scale);
    bool neg = s.startsWith(u'-');
    if (neg) s.remove(0, 1);
    int dot = s.indexOf(u'.');
    int end = dot < 0 ? s.size() : dot;
    for (int pos = end - 3; pos > 0; pos -= 3) s.insert(pos, u',');
    return neg ? u'-' + s : s;
}
