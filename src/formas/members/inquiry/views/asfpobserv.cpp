#include "asfpobserv.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inquiry::views {

asfpobserv::asfpobserv(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("asfpobserv"));
    setKeepsOwnCaption(true);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("edtTexto"));
    m_text->setReadOnly(true);
    m_text->setTabChangesFocus(true);
    m_exit = new QPushButton(QStringLiteral("&Salir"), this);
    m_exit->setObjectName(QStringLiteral("cmdSalir"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    resize(520, 260);
    setTabOrder(m_text, m_exit);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

bool asfpobserv::load() {
    const QStringList& a = arguments();
    const QString title = a.value(1).trimmed();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Observaciones") : title);
    m_text->setPlainText(a.value(0).trimmed());
    m_exit->setFocus();
    return true;
}

}  // namespace inquiry::views
