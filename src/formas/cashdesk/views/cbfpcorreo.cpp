/*
 * Lets the user see and change a member's e-mail address. load() takes the member id and an
 * address from the arguments, falling back to the stored address, and remembers the id in
 * m_member; aceptar() later writes the edited text for that same id through MemberMailAddress. The
 * window closes on a successful write or on cancel, and stays open when the address is rejected or
 * the write fails.
 */
#include "cbfpcorreo.h"

#include "MemberMailAddress.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kScreen = QStringLiteral("cbfpcorreo");

// Serves failed writes as well as failed reads. It takes the error from the shared connection, so
// it must be called before another statement runs there.
void readFailed() {
    errorlog::recordLast(kScreen, db());
    Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
}
}  // namespace

cbfpcorreo::cbfpcorreo(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    setKeepsOwnCaption(true);   // opened by another screen: not the menu option's caption
    setWindowTitle(s("Email"));
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblAsociado"));
    auto* caption = new QLabel(s("Correo electrónico:"), this);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("txtcemailasoc"));
    m_address->setMaxLength(100);
    caption->setBuddy(m_address);
    m_accept = new QPushButton(s("&Aceptar"), this);
    m_accept->setObjectName(QStringLiteral("cmdAceptar"));
    m_cancel = new QPushButton(s("&Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancelar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(m_address, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    resize(480, 150);
    setTabOrder(m_address, m_accept);
    setTabOrder(m_accept, m_cancel);
    connect(m_accept, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

bool cbfpcorreo::load() {
    const QStringList& a = arguments();
    m_member = a.value(0).trimmed();
    if (m_member.isEmpty()) return false;
    // An address passed as argument 3 takes precedence, and the table is then not read at all.
    // Only when it is blank does the right side of the && run and fetch the stored one; if that
    // read fails, the window is not filled.
    QString address = a.value(3).trimmed();
    if (address.isEmpty() && !MemberMailAddress(db()).read(m_member, &address)) {
        readFailed();
        return false;
    }
    const QString name = db().scalar(QStringLiteral("SELECT cnombrecom FROM asmaestras WHERE cidasociad = ?"), {m_member})
                             .toString()
                             .trimmed();
    // Without a name the heading shows the bare id, so a blank name does not stop the address from
    // being edited.
    m_head->setText(name.isEmpty() ? m_member : m_member + s(" - ") + name);
    m_address->setText(address);
    m_address->setFocus();
    // With the whole text selected, typing replaces the old address at once.
    m_address->selectAll();
    return true;
}

// Returns true only after the address has been written and the window closed. On false the typed
// text is left in the field, with the focus back on it for another try.
bool cbfpcorreo::aceptar() {
    QString why;
    if (!MemberMailAddress(db()).change(m_member, m_address->text(), &why)) {
        // An empty reason means the statement itself failed, which is logged and shown as a system
        // error. A filled one means the address was refused before any write, so the user just
        // gets a warning and nothing is logged.
        if (why.isEmpty()) {
            readFailed();
        } else {
            Dialogs::current().message(why, kSystem, Dialogs::Icon::Exclamation);
        }
        m_address->setFocus();
        return false;
    }
    close();
    return true;
}

}  // namespace cashdesk::views
