#include "InputMask.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace inputmask {

bool isInputChar(QChar c) {
    switch (c.unicode()) {
    case u'9': case u'#': case u'N': case u'A': case u'X': case u'!': return true;
    default: return false;
    }
}

QString toQtMask(const QString& mask, bool upperCase) {
    if (mask.isEmpty()) return {};
    // QLineEdit's mask characters and meta characters: a literal among them needs "\".
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    QString out = upperCase ? QStringLiteral(">") : QString();
    for (QChar c : mask) {
        switch (c.unicode()) {
        case u'9': out += u'0'; break;      // digit, optional
        case u'#': out += u'#'; break;      // digit or sign, optional
        case u'N': out += u'n'; break;      // letter or digit, optional
        case u'A': out += u'a'; break;      // letter, optional
        case u'X': out += u'x'; break;      // any character, optional
        case u'!':
            out += upperCase ? QStringLiteral("x") : QStringLiteral(">x!");
            break;
        default:
            if (qtSpecial.contains(c)) out += u'\\';
            out += c;
        }
    }
    return out;
}

QString typedText(const QString& display, const QString& mask) {
    if (mask.isEmpty()) return display;
    int last = -1;
    for (int i = 0; i < display.size() && i < mask.size(); ++i)
        if (isInputChar(mask.at(i)) && display.at(i) != u' ') last = i;
    return display.left(last + 1);
}

void placeCursorForTyping(QLineEdit* box, const QString& mask, const QKeyEvent* key) {
    if (mask.isEmpty() || box->hasSelectedText() || key->text().isEmpty() || !key->text().at(0).isPrint()) return;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
    // The first position to fill after the typed text (literals are skipped).
    int next = int(typedText(box->displayText(), mask).size());
    while (next < mask.size() && !isInputChar(mask.at(next))) ++next;
    if (box->cursorPosition() > next) box->setCursorPosition(next);
}

}  // namespace inputmask
