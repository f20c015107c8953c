#include "Decimal.h"

#include <QVarLengthArray>

#include <cmath>
#include <cstdio>

namespace {
constexpr Decimal::Raw kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

Decimal::Raw divRoundHalfAway(Decimal::Raw num, Decimal::Raw den) {
    if (den == 0) return 0;
    bool neg = (num < 0) != (den < 0);
    Decimal::Raw n = num < 0 ? -num : num;
    Decimal::Raw d = den < 0 ? -den : den;
    Decimal::Raw q = n / d;
    Decimal::Raw r = n % d;
    if (r * 2 >= d) ++q;
    return neg ? -q : q;
}

QString rawDigits(Decimal::Raw v) {
    if (v == 0) return QStringLiteral("0");
    char buf[64];
    int i = 0;
    while (v > 0) { buf[i++] = char('0' + int(v % 10)); v /= 10; }
    QString s;
    s.reserve(i);
    while (i > 0) s.append(QChar(buf[--i]));
    return s;
}
}  // namespace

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
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u',' && !inFrac) continue;
        if (c == u'.' && !inFrac) { inFrac = true; continue; }
        if (c == u'e' || c == u'E') break;
        if (c < u'0' || c > u'9') return std::nullopt;
        digits.append(char(c - u'0'));
        if (!inFrac) ++intDigits;
    }
    if (digits.isEmpty()) return std::nullopt;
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
    constexpr Raw kLimit = Raw(1) << 120;
    Raw raw = 0;
    for (qsizetype k = 0; k < last; ++k) {
        raw = raw * 10 + (k < digits.size() ? digits[k] : 0);
        if (raw > kLimit) return std::nullopt;
    }
    if (last >= 0 && last < digits.size() && digits[last] >= 5) ++raw;
    return fromRaw(neg ? -raw : raw);
}

Decimal Decimal::fromString(QStringView text) {
    return parse(text).value_or(Decimal());
}

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v)) return Decimal();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return parse(QString::fromLatin1(buf)).value_or(Decimal());
}

double Decimal::toDouble() const {
    return double(m_raw) / double(kOne);
}

long long Decimal::toLongLong() const {
    return static_cast<long long>(m_raw / kOne);
}

Decimal Decimal::rounded(int scale) const {
    if (scale >= kScale) return *this;
    if (scale < 0) scale = 0;
    Raw unit = kPow10[kScale - scale];
    return fromRaw(divRoundHalfAway(m_raw, unit) * unit);
}

Decimal Decimal::truncated(int scale) const {
    if (scale >= kScale) return *this;
    if (scale < 0) scale = 0;
    Raw unit = kPow10[kScale - scale];
    return fromRaw((m_raw / unit) * unit);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return Decimal::fromRaw(divRoundHalfAway(a.m_raw * b.m_raw, Decimal::kOne));
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.m_raw == 0) return Decimal();
    return Decimal::fromRaw(divRoundHalfAway(a.m_raw * Decimal::kOne, b.m_raw));
}

QString Decimal::toString(int scale) const {
    if (scale < 0) scale = 0;
    if (scale > kScale) scale = kScale;
    Decimal r = rounded(scale);
    Raw v = r.m_raw < 0 ? -r.m_raw : r.m_raw;
    Raw ip = v / kOne;
    Raw fp = (v % kOne) / kPow10[kScale - scale];
    QString s = rawDigits(ip);
    if (scale > 0) {
        QString f = rawDigits(fp);
        s += u'.' + QString(scale - f.size(), u'0') + f;
    }
    if (r.m_raw < 0) s.prepend(u'-');
    return s;
}

QString Decimal::toPlainString() const {
    QString s = toString(kScale);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString Decimal::toGroupedString(int scale) const {
    QString s = toString(scale);
    bool neg = s.startsWith(u'-');
    if (neg) s.remove(0, 1);
    int dot = s.indexOf(u'.');
    int end = dot < 0 ? s.size() : dot;
    for (int pos = end - 3; pos > 0; pos -= 3) s.insert(pos, u',');
    return neg ? u'-' + s : s;
}
