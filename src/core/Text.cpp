#include "Text.h"

namespace text {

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

}  // namespace text
