#include "TextForms.h"

#include <limits>

#include <cstring>
#include <iterator>

namespace textforms {

namespace {

char* putDigits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

bool readDigits(const char* s, int n, int* value) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    *value = v;
    return true;
}

}  // namespace

int putIsoDate(char* out, const QDate& d) {
    // Julian days of 0001-01-01 and 9999-12-31: the years an ISO date of four digits holds.
    constexpr qint64 kFirstDay = 1721426, kLastDay = 5373484;
    const qint64 jd = d.toJulianDay();
    if (!d.isValid() || jd < kFirstDay || jd > kLastDay) return 0;
    // The proleptic Gregorian day of a Julian day number (H. Hinnant's civil_from_days),
    // QDate's calendar for these years, worked out here rather than through the library's
    // calendar: every bound date of every row passes here.
    const qint64 z = jd - 2440588 + 719468;  // days since 0000-03-01
    const qint64 era = z / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
    char* p = putDigits(out, y, 4);
    *p++ = '-';
    p = putDigits(p, m, 2);
    *p++ = '-';
    p = putDigits(p, day, 2);
    return int(p - out);
}

int putIsoStamp(char* out, const QDateTime& dt) {
    const int n = putIsoDate(out, dt.date());
    if (n == 0) return 0;
    const QTime t = dt.time();
    if (t.msecsSinceStartOfDay() == 0) return n;
    char* p = out + n;
    *p++ = ' ';
    p = putDigits(p, t.hour(), 2);
    *p++ = ':';
    p = putDigits(p, t.minute(), 2);
    *p++ = ':';
    p = putDigits(p, t.second(), 2);
    if (t.msec() != 0) {
        *p++ = '.';
        p = putDigits(p, t.msec(), 3);
    }
    return int(p - out);
}

int putDecimal(char* out, const Decimal& d) {
    Decimal::Raw v = d.raw();
    char* p = out;
    if (v < 0) {
        *p++ = '-';
        v = -v;
    }
    // Digits of the mantissa, least significant first, with the point after kScale of them.
    // Once the rest fits in 64 bits (at once for any amount below some 18 trillion), the
    // digits are taken with 64-bit divisions, which the compiler makes multiplications; a
    // 128-bit one is a library call.
    char digits[44];
    int n = 0;
    while (v > Decimal::Raw(std::numeric_limits<quint64>::max())) {
        digits[n++] = char('0' + int(v % 10));
        v /= 10;
    }
    quint64 w = quint64(v);
    do {
        digits[n++] = char('0' + int(w % 10));
        w /= 10;
    } while (w != 0);
    while (n <= Decimal::kScale) digits[n++] = '0';
    int low = 0;  // trailing zeros of the fraction are dropped
    while (low < Decimal::kScale && digits[low] == '0') ++low;
    for (int i = n - 1; i >= Decimal::kScale; --i) *p++ = digits[i];
    if (low < Decimal::kScale) {
        *p++ = '.';
        for (int i = Decimal::kScale - 1; i >= low; --i) *p++ = digits[i];
    }
    if (p - out == 2 && out[0] == '-' && out[1] == '0') {  // no "-0"
        out[0] = '0';
        return 1;
    }
    return int(p - out);
}

char* putUtf8(char* out, QStringView s) {
    const char16_t* u = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Four ASCII characters at a time, the usual run of a code or a name, each their
        // own byte.
        while (i + 4 <= n) {
            quint64 four;
            std::memcpy(&four, u + i, sizeof four);
            if (four & 0xFF80FF80FF80FF80ull) break;
            out[0] = char(u[i]);
            out[1] = char(u[i + 1]);
            out[2] = char(u[i + 2]);
            out[3] = char(u[i + 3]);
            out += 4;
            i += 4;
        }
        if (i == n) break;
        char32_t c = u[i];
        if (c < 0x80) {
            *out++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            c = QChar::surrogateToUcs4(char16_t(c), u[++i]);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c)) c = QChar::ReplacementCharacter;
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

QString readText(const char* s, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 eight;
        std::memcpy(&eight, s + i, sizeof eight);
        if (eight & 0x8080808080808080ull) return QString::fromUtf8(s, n);
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return QString::fromUtf8(s, n);
    return QString::fromLatin1(s, n);
}

QDate readIsoDate(const char* s, int n) {
    int y, m, d;
    if (n < 10 || s[4] != '-' || s[7] != '-' || !readDigits(s, 4, &y) || !readDigits(s + 5, 2, &m) ||
        !readDigits(s + 8, 2, &d))
        return QDate();
    // The days the calendar has (QDate's: no year 0), then the Julian day worked out here
    // (H. Hinnant's days_from_civil) rather than through the library's calendar: every
    // date of every row read passes here.
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y == 0 || m < 1 || m > 12 || d < 1 || d > kDaysIn[m - 1] + (m == 2 && leap ? 1 : 0)) return QDate();
    const int yy = m <= 2 ? y - 1 : y;
    const int era = yy / 400;  // years 0..9999: never negative
    const int yoe = yy - era * 400;
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return QDate::fromJulianDay(qint64(era) * 146097 + doe - 719468 + 2440588);
}

namespace {

// Optional sign, digits, and at most six decimals after a point: the plain form both
// engines give an amount in. False for anything else (an exponent, separators, blanks,
// more decimals than the Decimal holds, a magnitude that may leave its bound).
bool readPlainDecimal(const char* s, int n, Decimal* out) {
    int i = 0;
    const bool negative = n > 0 && s[0] == '-';
    if (negative) ++i;
    const int firstDigit = i;
    while (i < n && s[i] == '0') ++i;  // leading zeros weigh nothing
    const int significant = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    const int whole = i - significant;
    if (i == firstDigit || whole > 30) return false;
    int fraction = 0;
    const int point = i;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        fraction = i - point - 1;
        if (fraction == 0 || fraction > Decimal::kScale) return false;
    }
    if (i != n) return false;
    static constexpr quint64 kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                         1000000000, 10000000000ull, 100000000000ull, 1000000000000ull,
                                         10000000000000ull, 100000000000000ull, 1000000000000000ull,
                                         10000000000000000ull, 100000000000000000ull, 1000000000000000000ull};
    Decimal::Raw raw;
    if (whole + Decimal::kScale <= 18) {
        // The usual amount, below 10^12: its mantissa in 64 bits.
        quint64 v = 0;
        for (int k = significant; k < point; ++k) v = v * 10 + quint64(s[k] - '0');
        for (int k = point + 1; k < point + 1 + fraction; ++k) v = v * 10 + quint64(s[k] - '0');
        raw = Decimal::Raw(v * kPow10[Decimal::kScale - fraction]);
    } else {
        // At most 30 + 6 digits: below 10^36, within the Decimal's bound. The digits go
        // in groups of 18 through 64 bits.
        raw = 0;
        quint64 low = 0;
        int inLow = 0;
        auto digit = [&](char c) {
            if (inLow == 18) {
                raw = raw * Decimal::Raw(kPow10[18]) + low;
                low = 0;
                inLow = 0;
            }
            low = low * 10 + quint64(c - '0');
            ++inLow;
        };
        for (int k = significant; k < point; ++k) digit(s[k]);
        for (int k = point + 1; k < point + 1 + fraction; ++k) digit(s[k]);
        for (int k = fraction; k < Decimal::kScale; ++k) digit('0');
        raw = raw * Decimal::Raw(kPow10[inLow]) + low;
    }
    *out = Decimal::fromRaw(negative ? -raw : raw);
    return true;
}

}  // namespace

Decimal readDecimal(const char* s, int n) {
    Decimal d;
    if (readPlainDecimal(s, n, &d)) return d;
    // Any other form Decimal::parse reads (an exponent, blanks, separators, rounding past
    // the sixth decimal), widened on the stack while it is short ASCII; other bytes as the
    // UTF-8 they are, so a blank beyond ASCII is trimmed as it would be from a QString.
    char16_t wide[64];
    if (n > int(std::size(wide))) return Decimal::fromString(QString::fromUtf8(s, n));
    for (int i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) return Decimal::fromString(QString::fromUtf8(s, n));
        wide[i] = char16_t(s[i]);
    }
    return Decimal::fromString(QStringView(wide, n));
}

bool readIsoStampParts(const char* s, int n, QDate* date, QTime* time) {
    const QDate d = readIsoDate(s, n);
    if (!d.isValid()) return false;
    if (n == 10) {
        *date = d;
        *time = QTime(0, 0);
        return true;
    }
    int h, mi, sec = 0, ms = 0;
    if (n < 16 || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' || !readDigits(s + 11, 2, &h) ||
        !readDigits(s + 14, 2, &mi))
        return false;
    int pos = 16;
    if (pos < n && s[pos] == ':') {
        if (n < pos + 3 || !readDigits(s + pos + 1, 2, &sec)) return false;
        pos += 3;
        if (pos < n && s[pos] == '.') {
            ++pos;
            int digits = 0;
            for (; pos < n && s[pos] >= '0' && s[pos] <= '9'; ++pos, ++digits)
                if (digits < 3) ms = ms * 10 + (s[pos] - '0');
            if (digits == 0) return false;
            for (; digits < 3; ++digits) ms *= 10;
        }
    }
    if (pos != n) return false;
    const QTime t(h, mi, sec, ms);
    if (!t.isValid()) return false;
    *date = d;
    *time = t;
    return true;
}

QDateTime IsoStampReader::read(const char* s, int n) {
    QDate d;
    QTime t;
    if (!readIsoStampParts(s, n, &d, &t)) return QDateTime();
    const qint64 key = d.toJulianDay() * 86400000 + t.msecsSinceStartOfDay();
    if (auto it = m_built.find(key); it != m_built.end()) return it->second;
    if (m_built.size() >= kMaxKept) m_built.clear();
    return m_built.emplace(key, QDateTime(d, t)).first->second;
}

}  // namespace textforms
