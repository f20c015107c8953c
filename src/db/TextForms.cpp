#include "TextForms.h"

#include <cstring>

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
    char digits[44];
    int n = 0;
    do {
        digits[n++] = char('0' + int(v % 10));
        v /= 10;
    } while (v != 0);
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

QDate readIsoDate(const char* s, int n) {
    int y, m, d;
    if (n < 10 || s[4] != '-' || s[7] != '-' || !readDigits(s, 4, &y) || !readDigits(s + 5, 2, &m) ||
        !readDigits(s + 8, 2, &d))
        return QDate();
    return QDate(y, m, d);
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
