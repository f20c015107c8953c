/*
 * Shows the details of one transaction in a modal window and keeps the answer as an integer for
 * the opener to read. The constructor builds the widgets, load() fills the text from the
 * arguments, and both buttons end in answer(), which stores the result and closes.
 */
#include "cafpalerta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

cafpalerta::cafpalerta(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("cafpalerta"));
    setKeepsOwnCaption(true);   // opened by another screen: not the menu option's caption
    setWindowTitle(s("Alerta de transacciones"));
    setModal(true);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblAlerta"));
    m_text->setWordWrap(true);
    m_go = new QPushButton(s("C&ontinuar"), this);
    m_go->setObjectName(QStringLiteral("cmdContinuar"));
    m_stop = new QPushButton(s("&Cancelar"), this);
    m_stop->setObjectName(QStringLiteral("cmdCancelar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_go);
    buttons->addWidget(m_stop);
    layout->addLayout(buttons);
    resize(460, 230);
    setTabOrder(m_go, m_stop);
    connect(m_go, &QPushButton::clicked, this, [this] { answer(1); });
    connect(m_stop, &QPushButton::clicked, this, [this] { answer(0); });
}

// Arguments by position: member id, client name, document, amount, date, user. All are shown as
// the text received; a missing one appears blank and load() still succeeds.
bool cafpalerta::load() {
    const QStringList& a = arguments();
    const QString client = a.value(1).trimmed();
    // The arg() overload taking several strings replaces %1 to %6 in one pass, so a percent sign
    // inside a name or document is not taken for a place marker. %2 brings its own " - ", so no
    // dangling dash is left when the client name is empty.
    m_text->setText(s("La transacción supera el monto a partir del cual debe reportarse.\n\n"
                      "Asociado: %1%2\nDocumento: %3\nMonto: %4\nFecha: %5\nUsuario: %6\n\n"
                      "¿Desea continuar con la transacción?")
                        .arg(a.value(0).trimmed(), client.isEmpty() ? QString() : s(" - ") + client, a.value(2).trimmed(),
                             a.value(3).trimmed(), a.value(4).trimmed(), a.value(5).trimmed()));
    m_go->setFocus();
    return true;
}

// Escape and the title bar's close give the line up: lcresultado stays 0.
void cafpalerta::answer(int result) {
    // Stored before close(), so the value is already in place when the opener resumes.
    m_result = result;
    close();
}

}  // namespace cashdesk::views
