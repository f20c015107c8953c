/*
 * Trims, pads, escapes and cuts texts, leaving its arguments as they are. The character functions
 * count a surrogate pair as one character and a lone surrogate as one too, so that counting and
 * cutting agree on where a character ends.
 */
#include "Text.h"

#include <algorithm>

namespace text {

QString threePartName(const QString& stored) {
    // A part that is blank or beyond the end still leaves its joining blank: "ANA" gives "ANA" and
    // two blanks.
    return rtrim(stored.mid(0, 12)) + u' ' + rtrim(stored.mid(12, 12)) + u' ' + rtrim(stored.mid(24, 18));
}

QString padLeft(const QString& s, int width, QChar fill) {
    return s.size() >= width ? s : QString(width - s.size(), fill) + s;
}

QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return n == s.size() ? s : s.left(n);
}

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

QString escapeLike(const QString& s) {
    QString out;
    out.reserve(s.size() + 4);
    for (QChar c : s) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

namespace {
// The UTF-16 index where character `n` starts (the size when there are fewer).
qsizetype unitOfCharacter(QStringView s, qsizetype n) {
    qsizetype i = 0;
    for (qsizetype k = 0; k < n && i < s.size(); ++k)
        i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
    return i;
}
}  // namespace

qsizetype characterCount(QStringView s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i, ++n)
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
    return n;
}

QString leftCharacters(QStringView s, qsizetype n) {
    if (n <= 0) return QString();
    return s.left(unitOfCharacter(s, n)).toString();
}

QString midCharacters(QStringView s, qsizetype from, qsizetype n) {
    const qsizetype start = unitOfCharacter(s, std::max<qsizetype>(from, 0));
    // `n` is counted within the rest: for "a", a surrogate pair and "b", from 1 with n 1 starts at
    // unit 1 and takes two units.
    const QStringView rest = s.mid(start);
    return n < 0 ? rest.toString() : rest.left(unitOfCharacter(rest, n)).toString();
}

}  // namespace text
