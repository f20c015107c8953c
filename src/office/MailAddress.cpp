/*
 * Checks one mail address by refusing what does not fit, from its length to its characters to its
 * structure, and makes a refused address readable. Both functions share isControl, so what the
 * check refuses as a control character is what the display spells out.
 */
#include "MailAddress.h"

#include <QStringList>

namespace office {

namespace {

constexpr qsizetype kLongest = 254;

bool isControl(char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F); }

bool isSeparator(char16_t u) {
    switch (u) {
    case u',': case u';': case u':': case u'<': case u'>': case u'(': case u')': case u'[': case u']': case u'"':
    case u'\\':
        return true;
    default:
        return false;
    }
}

}  // namespace

bool validMailAddress(const QString& address) {
    if (address.isEmpty() || address.size() > kLongest) return false;
    for (const QChar ch : address)
        if (isControl(ch.unicode()) || ch.isSpace() || isSeparator(ch.unicode())) return false;
    const qsizetype at = address.indexOf(u'@');
    // indexOf gives -1 without an "@" and 0 with an empty local part.
    if (at <= 0 || address.indexOf(u'@', at + 1) >= 0) return false;
    // "a@b." splits into "b" and an empty label, and is refused below.
    const QStringList labels = address.mid(at + 1).split(u'.');
    if (labels.size() < 2) return false;
    for (const QString& label : labels)
        if (label.isEmpty()) return false;
    return true;
}

QString shownMailAddress(const QString& address) {
    QString shown;
    shown.reserve(address.size());
    for (const QChar ch : address) {
        if (isControl(ch.unicode()))
            shown += QStringLiteral("[U+%1]").arg(QString::number(ch.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else
            shown += ch;
    }
    return shown;
}

}  // namespace office
