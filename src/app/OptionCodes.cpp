/*
 * Converts option codes between table, screen and menu tree forms; surrounding blanks are trimmed
 * before a code is rebuilt.
 */
#include "OptionCodes.h"

namespace optioncodes {

bool isValid(const QString& code) {
    if (code.size() != kDigits) return false;
    for (QChar ch : code)
        if (ch < u'0' || ch > u'9') return false;
    return true;
}

QString padded(const QString& code) {
    // The last argument cuts longer codes, so the result always has kWidth characters.
    return code.trimmed().leftJustified(kWidth, u' ', true);
}

QString menuKey(const QString& code) {
    const QString c = code.trimmed();
    return c.isEmpty() ? QString() : QStringLiteral("A") + padded(c);
}

QString fromKey(const QString& key) {
    QString k = key.trimmed();
    if (k.startsWith(u'A')) k.remove(0, 1);
    return k;
}

}  // namespace optioncodes
