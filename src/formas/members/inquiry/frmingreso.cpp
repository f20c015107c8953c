/*
 * Builds the login window in code and leaves every decision to the inquiry. The check button
 * passes both texts, exactly as typed, to checkLogin(), while the exit button and reject() both
 * end in the inquiry's close(). present() puts the form on screen in a fresh state. All of this
 * goes through m_inquiry, so the inquiry has to outlive the form.
 */
#include "frmingreso.h"

#include "asfpconaso.h"

#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/txttexcarc.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmingreso::frmingreso(asfpconaso* inquiry) : m_inquiry(inquiry), m_id(new txttexcarc(this)), m_key(new txttexcarc(this)) {
    setObjectName(QStringLiteral("frmingreso"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Control de ingreso"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Consulta de Estado de Asociados"), this);
    heading->setObjectName(QStringLiteral("lbltitulo"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    heading->setFont(f);
    layout->addWidget(heading);
    m_id->setObjectName(QStringLiteral("txtcidasociad"));
    m_id->setMaxLength(20);
    m_key->setObjectName(QStringLiteral("txtcclaveloca"));
    m_key->setEchoMode(QLineEdit::Password);   // "*" for every character typed
    m_key->setMaxLength(40);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Identificación:"), m_id);
    form->addRow(QStringLiteral("Clave:"), m_key);
    layout->addLayout(form);
    auto* check = new QPushButton(QStringLiteral("Verificar"), this);
    check->setObjectName(QStringLiteral("botonprocesa"));
    check->setToolTip(QStringLiteral("Verifica la identificación"));
    check->setDefault(true);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    exit->setToolTip(QStringLiteral("Regresa al menu principal"));
    // Keeps the exit button from becoming the default when it takes the focus, so Enter stays with
    // the check button.
    exit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(check);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    setTabOrder(m_id, m_key);
    setTabOrder(m_key, check);
    setTabOrder(check, exit);
    connect(check, &QPushButton::clicked, this, [this] { m_inquiry->checkLogin(m_id->text(), m_key->text()); });
    connect(exit, &QPushButton::clicked, this, [this] { m_inquiry->close(); });
    resize(380, 170);
}

// Run for each new login, so the id and key of the previous one do not stay in the boxes. They are
// enabled again because idBox() and keyBox() let callers change them, and the focus is set last,
// once the window is visible and active.
void frmingreso::present() {
    m_id->clear();
    m_key->clear();
    m_id->setEnabled(true);
    m_key->setEnabled(true);
    setVisible(true);
    raise();
    activateWindow();
    focusId();
}

void frmingreso::focusId() { setFocusTo(m_id); }

// Replaces the plain dismissal of the form, which would leave the inquiry open without its login.
void frmingreso::reject() { m_inquiry->close(); }
