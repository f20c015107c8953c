#include "txttexcarc.h"
#include "SelectOnFocus.h"

#include "InputMask.h"
#include "clases/forms/FieldValid.h"
#include "core/Text.h"
#include "services/Dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <QTimer>
#include <QValidator>

namespace {

// A box without a mask: format "!" turns every letter typed to upper case, and the text
// stops at MaxLength characters. Characters are whole: one outside the BMP (an emoji,
// two UTF-16 units) counts once and is never cut in half, which the line edit's own
// length in units would do. What does not fit is dropped from what was just typed or
// pasted (the characters before the cursor), as the line edit's own length does.
class TextBoxValidator : public QValidator {
public:
    TextBoxValidator(bool upper, int maxLength, QObject* parent)
        : QValidator(parent), m_upper(upper), m_max(maxLength) {}
    void configure(bool upper, int maxLength) { m_upper = upper; m_max = maxLength; }
    State validate(QString& input, int& pos) const override {
        if (m_upper) input = input.toUpper();
        qsizetype excess = text::characterCount(input) - m_max;
        if (excess > 0) {
            qsizetype end = std::clamp<qsizetype>(pos, 0, input.size()), start = end;
            for (; excess > 0 && start > 0; --excess)
                start -= (start >= 2 && input[start - 1].isLowSurrogate() && input[start - 2].isHighSurrogate()) ? 2 : 1;
            input.remove(start, end - start);
            pos = int(start);
            if (excess > 0) input = text::leftCharacters(input, m_max);
            pos = std::min(pos, int(input.size()));
        }
        return Acceptable;
    }

private:
    bool m_upper;
    int m_max;
};

// The line edit's own length, in UTF-16 units: room for the characters the box takes.
int unitsFor(int characters) { return characters >= 32767 / 2 ? 32767 : characters * 2; }

}  // namespace

txttexcarc::txttexcarc(QWidget* parent) : QLineEdit(parent) {
    watchLeaving(this);
    connect(this, &QLineEdit::textEdited, this, [this] { emit userChanged(); });
}

void txttexcarc::setEntryMask(const QString& mask) {
    m_mask = mask;
    applyMask();
}

void txttexcarc::setFormat(const QString& format) {
    m_format = format;
    applyMask();
}

void txttexcarc::setMaxLength(int length) {
    m_maxLength = length > 0 ? length : 32767;
    if (m_mask.isEmpty()) applyMask();
}

void txttexcarc::applyMask() {
    const bool upper = m_format.contains(u'!');
    const QString keep = value();
    QLineEdit::setInputMask(inputmask::toQtMask(m_mask, upper));
    // Under a mask the mask itself gives the length and turns letters to upper case.
    const QValidator* current = validator();
    auto* ours = dynamic_cast<TextBoxValidator*>(const_cast<QValidator*>(current));
    if (m_mask.isEmpty()) {
        QLineEdit::setMaxLength(unitsFor(m_maxLength));
        if (ours) ours->configure(upper, m_maxLength);
        else if (!current) setValidator(new TextBoxValidator(upper, m_maxLength, this));
    } else if (ours) {
        setValidator(nullptr);
        delete current;
    }
    const QString shown = upper ? keep.toUpper() : keep;
    setText(m_mask.isEmpty() ? text::leftCharacters(shown, m_maxLength) : shown);
}

void txttexcarc::setValue(const QString& text) {
    setText(m_mask.isEmpty() ? text::leftCharacters(text, m_maxLength) : text);
}

int txttexcarc::maxLength() const { return m_mask.isEmpty() ? m_maxLength : QLineEdit::maxLength(); }

QString txttexcarc::value() const {
    if (m_mask.isEmpty()) return text::rtrim(text());
    return text::rtrim(inputmask::typedText(displayText(), m_mask));
}

namespace {

bool typesCharacter(const QKeyEvent* event) {
    return !event->text().isEmpty() && event->text().at(0).isPrint()
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool telephoneCharacter(QChar c) {
    return c.isDigit() || c == u' ' || c == u'-' || c == u'+' || c == u'(' || c == u')';
}

// The mask character that a key typed at `at` fills (literals are skipped); none past
// the mask's end.
QChar inputPositionAt(const QString& mask, int at) {
    while (at < mask.size() && !inputmask::isInputChar(mask.at(at))) ++at;
    return at < mask.size() ? mask.at(at) : QChar();
}

// A literal of the mask typed: the line edit moves to it, or has skipped it already
// after the digit before it; no refusal either way.
bool maskLiteral(const QString& mask, QChar c) { return !inputmask::isInputChar(c) && mask.contains(c); }

void refuseKey(const QString& text) {
    Dialogs::current().message(text, QStringLiteral("Atención"), Dialogs::Icon::Exclamation);
}

}  // namespace

const QString txttexcarc::kNotANumber = QStringLiteral("El valor digitado no es un número válido");
const QString txttexcarc::kTelephoneMessage =
    QStringLiteral("El teléfono solo admite dígitos, espacios, guiones, paréntesis y el signo +");

void txttexcarc::keyPressEvent(QKeyEvent* event) {
    const bool typing = typesCharacter(event) && !isReadOnly();
    if (typing && m_telephone && !telephoneCharacter(event->text().at(0))) {
        refuseKey(kTelephoneMessage);
        return;
    }
    inputmask::placeCursorForTyping(this, m_mask, event);
    // A letter where the mask takes a digit: the line edit would drop it without a word.
    if (typing && !m_mask.isEmpty()) {
        const QChar c = event->text().at(0);
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        const QChar slot = inputPositionAt(m_mask, at);
        const bool digitSlot = slot == u'9' || slot == u'#';
        const bool fits = c.isDigit() || c == u' ' || (slot == u'#' && (c == u'+' || c == u'-'))
                          || maskLiteral(m_mask, c);
        if (digitSlot && !fits) {
            // The box is named by its caption: a screen may hold several masked boxes.
            refuseKey(withFieldCaption(kNotANumber, this));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void txttexcarc::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_format.contains(u'K', Qt::CaseInsensitive)) selectAllOnFocus(this, event);
}
