/*
 * Builds the pay-out controls and keeps them a plain picture of the panel's state. A click or
 * choice goes through run() to a handler of the panel, which changes the state, and showState()
 * then redraws every control from it. The two account boxes take the same path through their
 * validators, which also need the handler's answer. No rule about which option excludes another
 * lives here; those belong to the panel. Without a panel the frame shows a default PayoutState and
 * its events do nothing.
 */
#include "PayoutFrame.h"

#include "PayoutPanel.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/txttexcarc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace members::liquidation {

namespace {

// Gives the control its object name and hands it back with its own type, so creation, naming and
// assignment fit in one expression.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Ties a search button to the box that receives the account and to the box for its description;
// the description may be null, as it is for the transitory account.
botonbuscacuenta* accountSearch(QWidget* parent, const char* name, txttexcarc* box, txttexcarc* description) {
    auto* b = named(new botonbuscacuenta(parent), name);
    b->setText(QStringLiteral("..."));
    b->setFixedWidth(30);
    b->objeto_referencia = box;
    b->objeto_descripcion = description;
    b->filtro_cuenta = QStringLiteral("cauxiliarc = 'S' ");   // posting accounts only
    return b;
}

}  // namespace

PayoutFrame::PayoutFrame(QWidget* parent) : QGroupBox(QStringLiteral(" Destino del sobrante de productos "), parent) {
    setObjectName(QStringLiteral("frmdestino"));
    chkcheque = named(new checkboxqx(QStringLiteral("Solicitud"), this), "chkcheque");
    // The two radio buttons are children of this container, so showing or hiding it in showState()
    // moves both at once.
    Opgtipsolic = named(new QWidget(this), "Opgtipsolic");
    optCheque = named(new QRadioButton(QStringLiteral("Cheque"), Opgtipsolic), "Option1");
    optTransfer = named(new QRadioButton(QStringLiteral("Trans/ND"), Opgtipsolic), "Option2");
    auto* request = new QHBoxLayout(Opgtipsolic);
    request->setContentsMargins(0, 0, 0, 0);
    request->addWidget(optCheque);
    request->addWidget(optTransfer);
    Lbtetiquet2 = named(new QLabel(QStringLiteral("Cuenta bancaria"), this), "Lbtetiquet2");
    cmbcuenta = named(new QComboBox(this), "cmbcuenta");
    cmbcuenta->setMinimumWidth(260);
    chkproducto = named(new checkboxqx(QStringLiteral("Producto"), this), "chkproducto");
    txtsobrantepro = named(new QLabel(QStringLiteral("Tipo movimiento Sobrante:"), this), "txtsobrantepro");
    cbomoviliqu = named(new QComboBox(this), "cbomoviliqu");
    chkCtaConta = named(new checkboxqx(QStringLiteral("Cuenta Contable"), this), "chkCtaConta");
    lblcuenta = named(new QLabel(QString::fromUtf8("Cuenta contable según la condición laboral actual."), this), "lblcuenta");
    TxtcCuenConta = named(new txttexcarc(this), "TxtcCuenConta");
    TxtcCuenConta->setMaxLength(22);
    TxtcCuenConta->setMinimumWidth(120);
    TxtcDetCuenConta = named(new txttexcarc(this), "TxtcDetCuenConta");
    // The description is filled from the panel's state and not typed, so it looks read-only and is
    // left out of the tab order.
    showReadOnly(TxtcDetCuenConta);
    TxtcDetCuenConta->setFocusPolicy(Qt::NoFocus);
    CmdBuscar1 = accountSearch(this, "CmdBuscar1", TxtcCuenConta, TxtcDetCuenConta);
    chktransitoria = named(new checkboxqx(QStringLiteral("Cuenta Transitoria"), this), "chktransitoria");
    TxtcCuentaCont0 = named(new txttexcarc(this), "TxtcCuentaCont0");
    TxtcCuentaCont0->setMaxLength(22);
    TxtcCuentaCont0->setMinimumWidth(120);
    Botonbuscacuenta1 = accountSearch(this, "Botonbuscacuenta1", TxtcCuentaCont0, nullptr);
    chkndebito = named(new checkboxqx(QStringLiteral("Transferencia"), this), "chkndebito");

    // One row per option; the ledger account, its search and description under its caption.
    auto* grid = new QGridLayout(this);
    grid->addWidget(chkcheque, 0, 0);
    grid->addWidget(Opgtipsolic, 0, 1, 1, 2);
    grid->addWidget(Lbtetiquet2, 0, 3);
    grid->addWidget(cmbcuenta, 0, 4);
    grid->addWidget(chkproducto, 1, 0);
    grid->addWidget(txtsobrantepro, 1, 3);
    grid->addWidget(cbomoviliqu, 1, 4);
    grid->addWidget(chkCtaConta, 2, 0);
    grid->addWidget(lblcuenta, 2, 1, 1, 4);
    grid->addWidget(TxtcCuenConta, 3, 1);
    grid->addWidget(CmdBuscar1, 3, 2);
    grid->addWidget(TxtcDetCuenConta, 3, 3, 1, 2);
    grid->addWidget(chktransitoria, 4, 0);
    grid->addWidget(TxtcCuentaCont0, 4, 1);
    grid->addWidget(Botonbuscacuenta1, 4, 2);
    grid->addWidget(chkndebito, 4, 3);
    grid->setColumnStretch(4, 1);

    // clicked is emitted for the clerk's action and not for setChecked(), so a tick that the panel
    // sets itself does not come back here as an event.
    connect(chkcheque, &QCheckBox::clicked, this, [this](bool on) { run([on](PayoutPanel& p) { p.tickCheque(on); }); });
    connect(chkproducto, &QCheckBox::clicked, this, [this](bool on) { run([on](PayoutPanel& p) { p.tickProduct(on); }); });
    connect(chkCtaConta, &QCheckBox::clicked, this, [this](bool on) { run([on](PayoutPanel& p) { p.tickLedger(on); }); });
    // The second argument tells the panel that the clerk made this change, which matters for
    // client 0032, where this option and the ledger account swap with each other.
    connect(chktransitoria, &QCheckBox::clicked, this, [this](bool on) { run([on](PayoutPanel& p) { p.tickTransit(on, true); }); });
    connect(optCheque, &QRadioButton::clicked, this, [this] { run([](PayoutPanel& p) { p.setRequestType(1); }); });
    connect(optTransfer, &QRadioButton::clicked, this, [this] { run([](PayoutPanel& p) { p.setRequestType(2); }); });
    // activated, unlike currentIndexChanged, reports a choice by the user and stays silent when
    // showState() sets the row.
    connect(cmbcuenta, &QComboBox::activated, this, [this](int row) { run([row](PayoutPanel& p) { p.chooseAccount(row); }); });
    connect(cbomoviliqu, &QComboBox::activated, this, [this](int i) {
        // The code is read before run(), which passes a copy of it to the handler; it is the
        // item's data, not its visible text.
        const QString code = cbomoviliqu->itemData(i).toString();
        run([code](PayoutPanel& p) { p.chooseMovement(code); });
    });
    // The validator cannot go through run(), since it must return whether the account was
    // accepted. The state is shown before returning, so the description and the trimmed account
    // appear even when the answer is false. With no panel attached anything is accepted.
    TxtcCuenConta->setValid([this] {
        if (!m_panel) return true;
        const bool ok = m_panel->ledgerAccountLeft(TxtcCuenConta->value());
        showState();
        return ok;
    });
    TxtcCuentaCont0->setValid([this] {
        if (!m_panel) return true;
        const bool ok = m_panel->transitAccountLeft(TxtcCuentaCont0->value());
        showState();
        return ok;
    });
    // An account picked in a search is checked as a typed one.
    connect(CmdBuscar1, &botonbuscacuenta::accountChosen, this, [this](const QString& a) {
        run([a](PayoutPanel& p) { p.ledgerAccountLeft(a); });
    });
    connect(Botonbuscacuenta1, &botonbuscacuenta::accountChosen, this, [this](const QString& a) {
        run([a](PayoutPanel& p) { p.transitAccountLeft(a); });
    });
    // Brings the new controls to the default state; it has to come after all of them exist,
    // because showState() touches each one.
    attach(nullptr, nullptr);
}

// Refills the movement list from the context and redraws. Both pointers are kept and not owned, so
// they must stay valid until another attach() replaces them. The list is filled here and not in
// showState(), so movements loaded into the context later appear after a new attach().
void PayoutFrame::attach(PayoutPanel* panel, LiquidationContext* ctx) {
    m_panel = panel;
    m_ctx = ctx;
    cbomoviliqu->clear();
    if (ctx)
        for (int r = 0; r < ctx->curdetipmovi999.rowCount(); ++r)
            cbomoviliqu->addItem(ctx->curdetipmovi999.value(r, 0).toString().trimmed() + QStringLiteral(" - ") +
                                     ctx->curdetipmovi999.value(r, 1).toString().trimmed(),
                                 ctx->curdetipmovi999.value(r, 1).toString().trimmed());
    // Adding the first item to an empty combo box selects it; this undoes that, so no movement
    // looks chosen before the clerk picks one.
    cbomoviliqu->setCurrentIndex(-1);
    showState();
}

void PayoutFrame::run(const std::function<void(PayoutPanel&)>& handler) {
    if (!m_panel) return;
    handler(*m_panel);
    showState();
}

// Rebuilds the account list from the context's cursor, one item per row in the same order, so that
// an item's index equals the cursor row the panel works with. It uses m_panel unchecked once a
// context is set, so the caller must make sure there is a panel. The list stays empty while the
// panel says the accounts are not filled, even if the cursor still holds rows.
void PayoutFrame::fillAccounts() {
    cmbcuenta->clear();
    if (!m_ctx || !m_panel->state().bankFilled) return;
    // The account, the bank's name and its code (the procedure's rows: their first four columns).
    const Cursor& c = m_ctx->curctasbanc;
    // The limit follows the source of the rows, and the minimum keeps the loop within the columns
    // the cursor really has: a cursor of 2 columns shows 2, not 4.
    const int shown = std::min(c.columnCount(), m_ctx->switches.prp_nuevascuentasbancarias ? 4 : 3);
    for (int r = 0; r < c.rowCount(); ++r) {
        QStringList parts;
        for (int k = 0; k < shown; ++k) parts << c.value(r, k).toString().trimmed();
        cmbcuenta->addItem(parts.join(QStringLiteral(" | ")));
    }
}

void PayoutFrame::showState() {
    const QList<QWidget*> all = findChildren<QWidget*>();
    // Each blocker silences one widget until the vector goes out of scope at the end of this
    // method. findChildren() searches recursively, so the radio buttons inside their container are
    // covered too.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QWidget* w : all) quiet.push_back(std::make_unique<QSignalBlocker>(w));
    // A copy for the whole redraw; the table below points into it, so it must outlive the loop.
    const PayoutState s = m_panel ? m_panel->state() : PayoutState{};
    const std::pair<checkboxqx*, const PanelOption*> options[] = {{chkcheque, &s.chkcheque},
                                                                  {chkproducto, &s.chkproducto},
                                                                  {chkCtaConta, &s.chkCtaConta},
                                                                  {chktransitoria, &s.chktransitoria},
                                                                  {chkndebito, &s.chkndebito}};
    for (const auto& [box, o] : options) {
        box->setVisible(o->shown);
        box->setEnabled(o->enabled);
        box->setChecked(o->ticked);
    }
    Opgtipsolic->setVisible(s.requestShown);
    optCheque->setChecked(s.requestType == 1);
    optTransfer->setChecked(s.requestType == 2);
    // Must run before the current row is set below, because clearing and refilling the list loses
    // the selection.
    if (m_panel) fillAccounts();
    Lbtetiquet2->setVisible(s.bankShown);
    cmbcuenta->setVisible(s.bankShown);
    cmbcuenta->setEnabled(s.bankEnabled);
    // A row of -1 leaves the list without a selection.
    cmbcuenta->setCurrentIndex(s.accountRow);
    txtsobrantepro->setVisible(s.movementShown);
    cbomoviliqu->setVisible(s.movementShown);
    // The caption, the account, its description and its search appear and vanish together.
    for (QWidget* w : std::initializer_list<QWidget*>{lblcuenta, TxtcCuenConta, TxtcDetCuenConta, CmdBuscar1})
        w->setVisible(s.ledgerShown);
    TxtcCuenConta->setEnabled(s.ledgerEnabled);
    CmdBuscar1->setEnabled(s.ledgerEnabled);
    TxtcCuenConta->setValue(s.ledgerAccount);
    TxtcDetCuenConta->setValue(s.ledgerDescription);
    TxtcCuentaCont0->setVisible(s.transitBoxShown);
    Botonbuscacuenta1->setVisible(s.transitBoxShown);
    TxtcCuentaCont0->setEnabled(s.transitBoxEnabled);
    Botonbuscacuenta1->setEnabled(s.transitBoxEnabled);
    TxtcCuentaCont0->setValue(s.transitAccount);
}

}  // namespace members::liquidation
