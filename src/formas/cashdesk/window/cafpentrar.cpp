/*
 * Walks a user from a list of free desks to an open cashier window. load fills the desk list and
 * creates the DeskSignIn object, enter passes the typed password and the chosen desk to it, and
 * ejecutar_formulario claims the desk before it opens cafpcajero. Until load has succeeded,
 * m_signIn is null and enter does nothing. readDesks serves both the first fill and the refill
 * after a lost desk, and cmbCaja's bound value is the desk code used by the password check and the
 * claim.
 */
#include "cafpentrar.h"

#include "formas/cashdesk/desk/DeskOccupation.h"

#include "clases/ScreenHost.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cashdesk::window;

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
}

cafpentrar::cafpentrar(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cafpentrar"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto label = [&](int row, const QString& text, QWidget* buddy) {
        auto* l = new lbtetiquet(text, this);
        l->setBuddy(buddy);
        grid->addWidget(l, row, 0);
        grid->addWidget(buddy, row, 1);
    };
    txtusuario = new QLineEdit(this);
    txtusuario->setObjectName(QStringLiteral("txtusuario"));
    txtusuario->setMaxLength(20);
    txtusuario->setReadOnly(true);
    // Together with read-only, this keeps the user code out of the tab chain, so typing can only
    // land in the controls that matter.
    txtusuario->setFocusPolicy(Qt::NoFocus);
    txtusuario->setToolTip(QStringLiteral("Código del usuario"));
    txtclave = new QLineEdit(this);
    txtclave->setObjectName(QStringLiteral("txtclave"));
    txtclave->setMaxLength(10);
    txtclave->setEchoMode(QLineEdit::Password);
    txtclave->setToolTip(QStringLiteral("Clave de entrada a la caja"));
    cmbCaja = new cmbingrsql(this);
    cmbCaja->setObjectName(QStringLiteral("cmbCaja"));
    cmbCaja->setToolTip(QStringLiteral("Caja donde desea antrar"));
    cmbCaja->setMinimumWidth(260);
    label(0, QStringLiteral("Identificación del usuario"), txtusuario);
    label(1, QStringLiteral("Caja"), cmbCaja);
    label(2, QStringLiteral("Palabra clave del usuario"), txtclave);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Grabar1 = new QPushButton(QStringLiteral("Entrar"), this);
    Grabar1->setObjectName(QStringLiteral("Grabar1"));
    Grabar1->setToolTip(QStringLiteral("Entrar a la caja seleccionada"));
    Grabar1->setAutoDefault(true);
    Cmdsalirforma1 = new cmdsalirforma(this);
    Cmdsalirforma1->setObjectName(QStringLiteral("Cmdsalirforma1"));
    Cmdsalirforma1->setShortcut(Qt::Key_Escape);
    buttons->addWidget(Grabar1);
    buttons->addWidget(Cmdsalirforma1);
    layout->addLayout(buttons);
    setTabOrder(cmbCaja, txtclave);
    setTabOrder(txtclave, Grabar1);
    setTabOrder(Grabar1, Cmdsalirforma1);

    connect(Grabar1, &QPushButton::clicked, this, &cafpentrar::enter);
    connect(txtclave, &QLineEdit::returnPressed, this, &cafpentrar::enter);
    connect(cmbCaja, &QComboBox::currentIndexChanged, this, &cafpentrar::deskChanged);
}

cafpentrar::~cafpentrar() = default;

QString cafpentrar::noDeskMessage() {
    return QStringLiteral("En este momento no existen cajas desocupadas\no no tiene acceso a las mismas, consulte  al\n"
                          "administrador del sistema");
}

QString cafpentrar::deskTakenMessage() { return QStringLiteral("La caja seleccionada ya fue ocupada por otro usuario."); }

// Returns false both for a failed query and for an empty list, having already shown the matching
// message, so callers only have to give up and need no message of their own.
bool cafpentrar::readDesks() {
    std::vector<OfferedDesk> desks;
    if (!offeredDesks(db(), globals().vpbc_codusuario, &desks)) {
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (desks.empty()) {
        Dialogs::current().message(noDeskMessage(), kSystem, Dialogs::Icon::Information);
        return false;
    }
    Cursor rows({QStringLiteral("cdetalleca"), QStringLiteral("ccodigocaj")});
    for (const OfferedDesk& d : desks) rows.append({Value(d.name), Value(d.code)});
    // The list shows the name and the code, but its value is bound to ccodigocaj, which is why
    // enter and ejecutar_formulario can use value() as the desk code.
    cmbCaja->setRowSource(rows, {QStringLiteral("cdetalleca"), QStringLiteral("ccodigocaj")}, QStringLiteral("ccodigocaj"));
    cmbCaja->setCurrentIndex(0);
    // Called directly because currentIndexChanged is emitted only on a change; if the index is
    // already 0 after the refill, the signal would not come and the password box would keep its
    // earlier state.
    deskChanged();
    return true;
}

bool cafpentrar::load() {
    setWindowTitle(globals().vpbc_detaaplica);
    txtusuario->setText(globals().vpbc_codusuario);
    // Stops before the sign-in object exists, so a window without desks has nothing that enter
    // could act on.
    if (!readDesks()) return false;
    m_userName = db()
                     .scalar(QStringLiteral("SELECT cnomusuari FROM geadminusu WHERE ccodigousu = ?"), {globals().vpbc_codusuario})
                     .toString()
                     .trimmed();
    m_signIn = std::make_unique<DeskSignIn>(db());
    setFocusTo(cmbCaja);
    return true;
}

// Besides guiding the user, the enabled state is a condition that enter tests, so without a chosen
// desk no password check takes place.
void cafpentrar::deskChanged() { txtclave->setEnabled(cmbCaja->currentIndex() >= 0 && !cmbCaja->value().isNull()); }

void cafpentrar::enter() {
    if (!m_signIn || !txtclave->isEnabled()) return;
    const QString typed = txtclave->text();
    txtclave->clear();   // the typed text is not kept
    const DeskSignIn::Result r = m_signIn->check(globals().vpbc_codusuario, typed, cmbCaja->value().toString());
    // Copied before the switch, so the count is current for every outcome, including those that
    // close the window.
    intento = r.failures;
    switch (r.outcome) {
    case DeskSignIn::Outcome::Failed:
        // A failed check is only logged: the window closes without telling the user anything.
        errorlog::recordLast(QStringLiteral("cafpentrar.enter"), db());
        close();
        return;
    case DeskSignIn::Outcome::Refused:
        Dialogs::current().message(DeskSignIn::wrongPasswordMessage(), kSystem, Dialogs::Icon::Information);
        setFocusTo(txtclave);
        return;
    case DeskSignIn::Outcome::LockedOut:
        Dialogs::current().message(DeskSignIn::lockedOutMessage(), kSystem, Dialogs::Icon::Information);
        close();
        return;
    case DeskSignIn::Outcome::NotCashier:
    case DeskSignIn::Outcome::Accepted:
        // The call comes first so that a non-cashier gets its message. With NotCashier and a type
        // such as "X" it returns false, and the second test closes the window. With Accepted and a
        // desk just lost while others remain, both sides are false and the window stays open for
        // another choice.
        if (ejecutar_formulario(r.userType) || r.outcome == DeskSignIn::Outcome::NotCashier) close();
        return;
    }
}

// The result tells enter whether to close this window, not whether a desk was entered: true also
// follows a failed claim or a refill that found no desk. The type is compared exactly, so "c" or
// "C " is turned away like any other value.
bool cafpentrar::ejecutar_formulario(const QString& userType) {
    if (userType != u"C" && userType != u"A") {
        Dialogs::current().message(DeskSignIn::notCashierMessage(), kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    ScreenHost& host = ScreenHost::instance();
    // Tested before the claim, so an already open cashier window keeps its own desk and the one
    // chosen here is left unclaimed.
    if (host.isOpen(QStringLiteral("cafpcajero"))) {
        for (QWidget* w : host.openScreens())
            if (w->objectName() == u"cafpcajero") {
                w->showNormal();
                w->raise();
                w->activateWindow();
            }
        return true;
    }
    const QString desk = cmbCaja->value().toString().trimmed();
    const QString deskName = cmbCaja->columnValue(QStringLiteral("cdetalleca")).toString().trimmed();
    Connection& c = db();
    // The claim has to precede host.open, so that the cashier window never opens on a desk this
    // user did not get.
    switch (claimDesk(c, desk, globals().vpbc_codusuario)) {
    case Claim::Taken:
        // The arguments are positional: user name, desk name, user code, desk code.
        host.open(QStringLiteral("cafpcajero"), {m_userName, deskName, globals().vpbc_codusuario.trimmed(), desk});
        return true;
    case Claim::Occupied:
        // Another workstation took it since the list was read: read the list again and
        // stay for another choice, or close when none is left.
        Dialogs::current().message(deskTakenMessage(), kSystem, Dialogs::Icon::Exclamation);
        // readDesks has already explained why there is no list, so true simply lets enter close
        // the window.
        if (!readDesks()) return true;
        setFocusTo(cmbCaja);
        return false;
    case Claim::Failed:
        Dialogs::current().message(sqlErrorMessage(c), kSystem, Dialogs::Icon::Stop);
        return true;
    }
    return true;
}
