#include "Decimal.h"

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
    int i = 0;
    bool neg = false;
    if (text[0] == u'-' || text[0] == u'+') { neg = text[0] == u'-'; ++i; }
    Raw intPart = 0, frac = 0;
    int fracDigits = 0;
    bool anyDigit = false, inFrac = false, roundUp = false, roundDecided = false;
    for (; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u',' && !inFrac) continue;
        if (c == u'.' && !inFrac) { inFrac = true; continue; }
        if (c == u'e' || c == u'E') {
            // Exponent form, as engines may print doubles: defer to the double path.
            bool ok = false;
            double d = text.toString().remove(u',').toDouble(&ok);
            if (!ok) return std::nullopt;
            return fromDouble(d);
        }
        if (!c.isDigit()) return std::nullopt;
        anyDigit = true;
        int digit = c.digitValue();
        if (!inFrac) {
            intPart = intPart * 10 + digit;
            if (intPart > Raw(1) << 100) return std::nullopt;
        } else if (fracDigits < kScale) {
            frac = frac * 10 + digit;
            ++fracDigits;
        } else if (!roundDecided) {
            roundUp = digit >= 5;
            roundDecided = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    Raw raw = intPart * kOne + frac * kPow10[kScale - fracDigits] + (roundUp ? 1 : 0);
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
