#include "txttexcarc.h"
#include "SelectOnFocus.h"

#include "InputMask.h"
#include "core/Text.h"

#include <QFocusEvent>
#include <QValidator>

namespace {

// Turns every letter typed to upper case (format "!" on a box without a mask).
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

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
    if (m_mask.isEmpty()) QLineEdit::setMaxLength(m_maxLength);
}

void txttexcarc::applyMask() {
    const bool upper = m_format.contains(u'!');
    const QString keep = value();
    QLineEdit::setInputMask(inputmask::toQtMask(m_mask, upper));
    if (m_mask.isEmpty()) QLineEdit::setMaxLength(m_maxLength);
    // Under a mask the mask itself turns letters to upper case.
    const QValidator* current = validator();
    const bool ours = dynamic_cast<const UpperCaseValidator*>(current) != nullptr;
    if (upper && m_mask.isEmpty()) {
        if (!current) setValidator(new UpperCaseValidator(this));
    } else if (ours) {
        setValidator(nullptr);
        delete current;
    }
    setText(upper ? keep.toUpper() : keep);
}

QString txttexcarc::value() const {
    if (m_mask.isEmpty()) return text::rtrim(text());
    return text::rtrim(inputmask::typedText(displayText(), m_mask));
}

void txttexcarc::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_format.contains(u'K', Qt::CaseInsensitive)) selectAllOnFocus(this, event);
}
