/*
 * Shows a small modal dialog for a supervisor's code and password and reports whether the receipt
 * was authorised. The static authorise builds the dialog, runs it and reads its flag; the button's
 * click leads to aceptar, which leaves the checking to SupervisorAuthorisation and only decides
 * whether to close, or to ask again.
 */
#include "cafpsuperv.h"

#include "SupervisorAuthorisation.h"

#include "clases/controls/lbtetiquet.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

cafpsuperv::cafpsuperv(QWidget* window, const QString& cashier, const QString& memberId)
    : frmformsimple(window), m_cashier(cashier.trimmed()), m_member(memberId.trimmed()) {
    setObjectName(QStringLiteral("cafpsuperv"));
    setKeepsOwnCaption(true);
    setModal(true);
    setWindowTitle(QStringLiteral("Autorización de supervisor de cajas"));
    auto* layout = new QVBoxLayout(this);
    // Created without a parent; addLayout below hands it to the dialog's layout, which owns it
    // from then on.
    auto* grid = new QGridLayout;
    txtusuario = new QLineEdit(this);
    txtusuario->setObjectName(QStringLiteral("txtusuario"));
    txtusuario->setMaxLength(20);
    txtusuario->setToolTip(QStringLiteral("Código del supervisor de cajas"));
    txtclave = new QLineEdit(this);
    txtclave->setObjectName(QStringLiteral("txtclave"));
    txtclave->setMaxLength(30);
    txtclave->setEchoMode(QLineEdit::Password);
    txtclave->setToolTip(QStringLiteral("Clave del supervisor de cajas"));
    const auto row = [&](int r, const QString& caption, QLineEdit* box) {
        auto* l = new lbtetiquet(caption, this);
        l->setBuddy(box);
        grid->addWidget(l, r, 0);
        grid->addWidget(box, r, 1);
    };
    row(0, QStringLiteral("Supervisor"), txtusuario);
    row(1, QStringLiteral("Clave"), txtclave);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdaceptar = new QPushButton(QStringLiteral("Autorizar"), this);
    cmdaceptar->setObjectName(QStringLiteral("cmdaceptar"));
    cmdaceptar->setDefault(true);   // Enter in either box authorises
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdcancelar->setObjectName(QStringLiteral("cmdcancelar"));
    buttons->addWidget(cmdaceptar);
    buttons->addWidget(cmdcancelar);
    layout->addLayout(buttons);
    // The order is set pair by pair, each call continuing from the widget the previous one ended
    // with: code, password, Autorizar, Cancelar.
    setTabOrder(txtusuario, txtclave);
    setTabOrder(txtclave, cmdaceptar);
    setTabOrder(cmdaceptar, cmdcancelar);
    connect(cmdaceptar, &QPushButton::clicked, this, &cafpsuperv::aceptar);
    connect(cmdcancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 130);
}

void cafpsuperv::aceptar() {
    // The checker lives for this one attempt only; the number of tries is kept in the dialog.
    const auto r = cashdesk::SupervisorAuthorisation(db(), m_cashier, m_member).authorise(txtusuario->text(), txtclave->text());
    // Cleared before the outcome is looked at, so the password does not stay in the box behind the
    // message and a new try starts empty.
    txtclave->clear();
    if (r.outcome == cashdesk::SupervisorAuthorisation::Outcome::Accepted) {
        prp_autorizada = true;
        accept();
        return;
    }
    Dialogs::current().message(r.message, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
    // Every outcome but Accepted counts, a failed query included. With kMaxTries at 3, the first
    // two refusals raise the count to 1 and 2 and return to the password box; the third raises it
    // to 3 and closes the dialog after its message.
    if (++m_tries >= kMaxTries) {
        reject();
        return;
    }
    txtclave->setFocus();
}

bool cafpsuperv::authorise(QWidget* window, const QString& cashier, const QString& memberId) {
    cafpsuperv screen(window, cashier, memberId);
    // When start answers false the dialog is never run and the receipt counts as not authorised.
    if (!screen.start()) return false;
    screen.exec();
    // The flag decides, not the result of exec: only aceptar sets it, so Cancelar or a third
    // refusal leaves it false.
    return screen.prp_autorizada;
}
