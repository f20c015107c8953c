/*
 * Passes on Qt's textChanged as userChanged(), except while setValor() holds m_settingByCode true.
 */
#include "clseditbox.h"

#include "core/Text.h"

clseditbox::clseditbox(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingByCode) emit userChanged();
    });
}

QString clseditbox::valor() const { return text::rtrim(toPlainText()); }

void clseditbox::setValor(const QString& text) {
    // setPlainText() emits textChanged before it returns, so the flag needs to cover just that
    // call.
    m_settingByCode = true;
    setPlainText(text);
    m_settingByCode = false;
}
