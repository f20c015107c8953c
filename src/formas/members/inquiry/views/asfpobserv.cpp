/*
 * Shows a text passed by the caller in a read-only box; both text and title come from the
 * arguments, so load() needs no database and returns true in every case.
 */
#include "asfpobserv.h"

#include "clases/forms/ViewScreenLayout.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace inquiry::views {

asfpobserv::asfpobserv(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("asfpobserv"));
    setKeepsOwnCaption(true);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("edtTexto"));
    m_text->setReadOnly(true);
    // Tab moves on to the exit button instead of staying in the text.
    m_text->setTabChangesFocus(true);
    m_exit = view_screen::layOut(this, nullptr, m_text);
    resize(520, 260);
}

bool asfpobserv::load() {
    const QStringList& a = arguments();
    const QString title = a.value(1).trimmed();
    // A blank or absent title falls back to "Observaciones".
    setWindowTitle(title.isEmpty() ? QStringLiteral("Observaciones") : title);
    m_text->setPlainText(a.value(0).trimmed());
    m_exit->setFocus();
    return true;
}

}  // namespace inquiry::views
