/*
 * Builds the entry form of one receipt line and keeps it in step with the attached LinePanel,
 * which holds the values and applies the rules. Control runs in a circle: a change by the cashier
 * goes to a LinePanel method, whose rules may alter other fields, and refresh() then rewrites the
 * widgets from the panel's state. m_filling is set during that rewriting so that handlers can tell
 * it from the cashier's own input. save() first hands over what was typed but not yet passed on.
 * Without an attached panel the input handlers do nothing.
 */
#include "DatosTrans.h"

#include "LinePanel.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/grabar.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txtmontost.h"
#include "clases/maintenance/EditKeyFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace cashdesk::capture {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives the widget an object name and returns it with its own type, so creation and naming fit in
// one expression. The names matter at run time: focusWhereSent() finds the control to focus by
// this name, so renaming one here breaks the focus requests that use it.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The code travels as the item's data behind the description. Adding the first item to an empty
// combo box makes it current, so the index is set after the rows are in; an index of -1 leaves the
// box showing no choice.
void fill(QComboBox* box, const ChoiceList& list) {
    const QSignalBlocker block(box);
    box->clear();
    for (const Choice& c : list.rows) box->addItem(c.description, c.code);
    box->setCurrentIndex(list.current);
    box->setEnabled(list.enabled);
}

// A list of the extraordinary line (description shown, code behind it), its entry `code`
// current.
void fillItems(QComboBox* box, const std::vector<cashdesk::apply::ListItem>& items, const QString& code) {
    const QSignalBlocker block(box);
    box->clear();
    for (const auto& i : items) box->addItem(i.description, i.code);
    // findData answers -1 for a code that is not in the list, which leaves the box without a
    // current entry instead of on its first one.
    box->setCurrentIndex(box->findData(code));
}
}  // namespace

DatosTrans::DatosTrans(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DatosTrans"));
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Places a label and its widget side by side in the current grid row, the widget one column to
    // the right. It does not advance the row, so a second pair can go in at column 2 before the
    // caller adds one to row.
    auto add = [&](QLabel* label, QWidget* w, int column = 0) {
        if (label) {
            label->setBuddy(w);
            grid->addWidget(label, row, column);
        }
        grid->addWidget(w, row, column + 1);
    };
    auto combo = [&](const char* name) {
        auto* c = named(new QComboBox(this), name);
        c->setMinimumWidth(235);
        return c;
    };
    cmbTipoTransac = combo("cmbTipoTransac");
    add(new lbtetiquet(s("Tipo de transacción "), this), cmbTipoTransac);
    chkArreglo = named(new QCheckBox(s("Crédito en arreglo administrativo"), this), "chkArreglo");
    chkArreglo->setFocusPolicy(Qt::NoFocus);
    // Together with the missing focus this makes the check display only: neither mouse nor
    // keyboard can toggle it, yet it is not greyed out. Its state comes from refresh().
    chkArreglo->setAttribute(Qt::WA_TransparentForMouseEvents);
    grid->addWidget(chkArreglo, row++, 2, 1, 2);
    cmbProducto = combo("cmbProducto");
    lbtprodcred = new lbtetiquet(s("Producto"), this);
    lbtprodcred->setObjectName(QStringLiteral("lbtprodcred"));
    add(lbtprodcred, cmbProducto);
    txtfectran = named(new txtfechas(this), "txtfectran");
    txtfectran->setFocusPolicy(Qt::ClickFocus);
    add(new lbtetiquet(s("Fecha Transacción"), this), txtfectran, 2);
    ++row;
    cmbDocumento = combo("cmbDocumento");
    txtDocumento = named(new QLineEdit(this), "txtDocumento");
    txtDocumento->setMaxLength(30);
    lbtetiquet3 = new lbtetiquet(s("Documento"), this);
    lbtetiquet3->setObjectName(QStringLiteral("lbtetiquet3"));
    auto* documents = new QHBoxLayout;
    documents->addWidget(cmbDocumento);
    documents->addWidget(txtDocumento);
    lbtetiquet3->setBuddy(cmbDocumento);
    grid->addWidget(lbtetiquet3, row, 0);
    grid->addLayout(documents, row, 1);
    txtsaldocr = named(new txtmontost(this), "txtsaldocr");
    txtsaldocr->setReadOnly(true);
    txtsaldocr->setFocusPolicy(Qt::NoFocus);
    add(new lbtetiquet(s("Saldo"), this), txtsaldocr, 2);
    ++row;
    cmbconcepto = combo("cmbconcepto");
    add(new lbtetiquet(s("Concepto/Tipo Movimiento"), this), cmbconcepto);
    txtcuota = named(new txtmontost(this), "txtcuota");
    txtcuota->setReadOnly(true);
    txtcuota->setFocusPolicy(Qt::NoFocus);
    add(new lbtetiquet(s("Monto Cuota"), this), txtcuota, 2);
    ++row;
    // The extraordinary line's account: the box, its search and the description.
    Txtccuentacon = named(new txtcuecont(this), "Txtccuentacon");
    cmdBuscar = named(new botonbuscacuenta(this), "cmdBuscar");
    cmdBuscar->setText(s("..."));
    cmdBuscar->setMaximumWidth(30);
    // The search button works with the account box and the description box, so both pointers are
    // set here, while all three are children of this frame and live equally long.
    cmdBuscar->objeto_referencia = Txtccuentacon;
    txtcdescripci = named(new QLineEdit(this), "txtcdescripci");
    txtcdescripci->setReadOnly(true);
    txtcdescripci->setFocusPolicy(Qt::NoFocus);
    cmdBuscar->objeto_descripcion = txtcdescripci;
    auto* account = new QHBoxLayout;
    account->addWidget(Txtccuentacon);
    account->addWidget(cmdBuscar);
    account->addWidget(txtcdescripci, 1);
    grid->addLayout(account, row++, 1, 1, 3);
    ccodcentro = combo("ccodcentro");
    lbtcentro = new lbtetiquet(s("Centro de Costo"), this);
    add(lbtcentro, ccodcentro);
    cconcgasto = combo("cconcgasto");
    lbtgasto = new lbtetiquet(s("Tipo de Gasto"), this);
    add(lbtgasto, cconcgasto, 2);
    ++row;
    // A second cost centre list with the same caption as ccodcentro but another source: this one
    // shows the panel's deskCentres, the other its centres. refresh() decides the visibility of
    // each from its own flag.
    cmb_centrocosto = combo("cmb_centrocosto");
    lbtcentrocosto = new lbtetiquet(s("Centro de Costo"), this);
    add(lbtcentrocosto, cmb_centrocosto);
    ++row;
    cmbabono = combo("cmbabono");
    lbtabono = new lbtetiquet(s("Tipo de abono"), this);
    add(lbtabono, cmbabono);
    spnCuotas = named(new QSpinBox(this), "spnCuotas");
    // A spin box clamps what it is given, so a panel value of 1200 would be shown as 999. The
    // range has to cover whatever the rules can set.
    spnCuotas->setRange(0, 999);
    lbtcuotas = new lbtetiquet(s("Cuotas que desea adelantar"), this);
    add(lbtcuotas, spnCuotas, 2);
    ++row;
    txtmonto = named(new txtmontost(this), "txtmonto");
    txtmonto->setEntryMask(s("999,999,999,999.99"));
    txtcuota->setEntryMask(s("999,999,999,999.99"));
    txtsaldocr->setEntryMask(s("999,999,999,999.99"));
    add(new lbtetiquet(s("Monto de la transacción"), this), txtmonto);
    spnncuotamini = named(new QSpinBox(this), "spnncuotamini");
    spnncuotamini->setRange(0, 1000);
    lbncuotamini = new lbtetiquet(s("Adelando de Cuota Producto."), this);
    lbncuotamini->setObjectName(QStringLiteral("lbncuotamini"));
    add(lbncuotamini, spnncuotamini, 2);
    ++row;
    cmbfiadores = combo("cmbfiadores");
    cmbfiadores->setMinimumWidth(220);
    auto* payerLabel = new lbtetiquet(s("Persona que realiza el pago (Fiadores)"), this);
    add(payerLabel, cmbfiadores);
    auto* buttons = new QHBoxLayout;
    Grabar1 = named(new grabar(this), "Grabar1");
    Cmdsalirforma1 = named(new QPushButton(s("Salir"), this), "Cmdsalirforma1");
    Cmdsalirforma1->setToolTip(s("Terminar de agregar"));
    buttons->addStretch();
    buttons->addWidget(Grabar1);
    buttons->addWidget(Cmdsalirforma1);
    grid->addLayout(buttons, row, 2, 1, 2);
    grid->setColumnStretch(1, 1);

    // Tab order as the cashier meets the controls; the date and the check are not reached.
    QWidget* order[] = {cmbTipoTransac, cmbProducto, cmbDocumento, txtDocumento,    cmbconcepto, Txtccuentacon,
                        cmdBuscar,      ccodcentro,  cconcgasto,   cmb_centrocosto, cmbabono,    txtmonto,
                        spnCuotas,      cmbfiadores, spnncuotamini, Grabar1,        Cmdsalirforma1};
    // Each call links one neighbouring pair, so the 17 entries make 16 links and a new control
    // must be put at its place in the array. Controls that are hidden or disabled for the current
    // kind of line are skipped by Qt when tabbing.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // activated is emitted for a choice made by the user, also when the same entry is picked
    // again, and not for an index set by code. The box is captured so that chosen() can tell which
    // list was used.
    for (QComboBox* box :
         {cmbTipoTransac, cmbProducto, cmbDocumento, cmbconcepto, cmbabono, cmbfiadores, ccodcentro, cconcgasto, cmb_centrocosto})
        connect(box, &QComboBox::activated, this, [this, box](int r) { chosen(box, r); });
    // Unlike activated, valueChanged also fires when code sets the value, so m_filling has to be
    // tested or a refresh could run the rules as if the cashier had typed.
    connect(spnCuotas, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_filling || !m_panel) return;
        m_panel->setAdvance(v, By::Cashier);
        refresh();
    });
    connect(spnncuotamini, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_filling || !m_panel) return;
        m_panel->setMinQuotas(v);
        refresh();
    });
    // textEdited reports typing but not setText, so no m_filling test is needed. The text is only
    // stored, without a refresh, because no other field is recomputed from it here.
    connect(txtDocumento, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_panel) m_panel->txtDocumento = t;
    });
    // The account typed is validated when the box is left; one picked in the search at once.
    Txtccuentacon->setValid([this] {
        // This validation returns true in every case, so the cashier can leave the box with any
        // account; the rules' answer appears through the refresh.
        if (!m_panel || m_filling) return true;
        if (Txtccuentacon->value() != m_panel->txtccuentacon) {
            m_panel->setAccount(Txtccuentacon->value());
            // The refresh is queued until the event loop runs again, because it rewrites this same
            // box and may move the focus, which should not happen while the box is still being
            // left. With this as context the call is dropped if the frame is destroyed first.
            QTimer::singleShot(0, this, [this] { refresh(); });
        }
        return true;
    });
    connect(cmdBuscar, &botonbuscacuenta::accountChosen, this, [this](const QString& chosen, const QString&) {
        if (!m_panel) return;
        m_panel->setAccount(chosen);
        refresh();
    });
    txtmonto->setValid([this] {
        if (!m_panel || m_filling) return true;
        // A locked amount was set by the rules and is not passed back to them as typed input.
        if (m_panel->amountLocked) return true;
        const bool ok = m_panel->typeAmount(txtmonto->value());
        // Queued whether the amount was accepted or not, so the box ends up showing the amount the
        // panel holds.
        QTimer::singleShot(0, this, [this] { refresh(); });
        return ok;
    });
    txtfectran->setValid([this] {
        if (!m_panel || m_filling) return true;
        const bool ok = m_panel->typeDate(txtfectran->date());
        QTimer::singleShot(0, this, [this] { refresh(); });
        return ok;
    });
    connect(Grabar1, &QPushButton::clicked, this, [this] { save(); });
    connect(Cmdsalirforma1, &QPushButton::clicked, this, [this] { leave(); });
    // The first function limits the keys to the time when the form is visible and the panel is
    // editing a line. This matters because attach() has the filter watch the whole window, where
    // the keys may belong to other controls.
    m_keys = new EditKeyFilter({[this] { return isVisible() && m_panel && m_panel->editing(); }, [this] { save(); },
                                [this] { leave(); }, {}},
                               this);
    hide();
}

// Detaching with null leaves the last values in the widgets, since refresh() returns at once
// without a panel. The frame is not shown here; that is left to the caller.
void DatosTrans::attach(LinePanel* panel) {
    m_panel = panel;
    if (window()) m_keys->watch(window(), this);
    refresh();
}

// By::Cashier tells the rules that a person made the choice. The last four lists have methods that
// take no such origin.
void DatosTrans::chosen(QComboBox* box, int r) {
    if (m_filling || !m_panel) return;
    if (box == cmbTipoTransac) m_panel->chooseKind(r, By::Cashier);
    else if (box == cmbProducto) m_panel->chooseProduct(r, By::Cashier);
    else if (box == cmbDocumento) m_panel->chooseDocument(r, By::Cashier);
    else if (box == cmbconcepto) m_panel->chooseConcept(r, By::Cashier);
    else if (box == cmbabono) m_panel->choosePaymentType(r, By::Cashier);
    else if (box == cmbfiadores) m_panel->choosePayer(r);
    else if (box == ccodcentro) m_panel->chooseCentre(r);
    else if (box == cconcgasto) m_panel->chooseExpense(r);
    else if (box == cmb_centrocosto) m_panel->chooseDeskCentre(r);
    // One choice can change lists, amounts and visibility elsewhere, so the whole form is shown
    // again and not just the box used.
    refresh();
}

// Copies in one direction, from the panel to the widgets. Anything shown here that was not handed
// to the panel beforehand is overwritten.
void DatosTrans::refresh() {
    if (!m_panel) return;
    const LinePanel& p = *m_panel;
    m_filling = true;
    fill(cmbTipoTransac, p.cmbTipoTransac);
    fill(cmbProducto, p.cmbProducto);
    fill(cmbDocumento, p.cmbDocumento);
    fill(cmbconcepto, p.cmbconcepto);
    fill(cmbabono, p.cmbabono);
    const bool extra = p.kind() == kExtraordinarios, credit = p.kind() == kCreditos;
    cmbDocumento->setVisible(!extra);
    txtDocumento->setVisible(extra);
    txtDocumento->setEnabled(extra && p.documentEnabled);
    // Being an extraordinary line is not enough: the chosen concept must ask for an account too. A
    // credit or product line hides the box, its search and the description together.
    const bool accountShown = extra && p.conceptShown.accountShown;
    for (QWidget* w : {static_cast<QWidget*>(Txtccuentacon), static_cast<QWidget*>(cmdBuscar),
                       static_cast<QWidget*>(txtcdescripci)})
        w->setVisible(accountShown);
    Txtccuentacon->setEnabled(accountShown && p.conceptShown.accountEnabled);
    cmdBuscar->setEnabled(accountShown && p.conceptShown.accountEnabled);
    // Text is set only when it differs, because setText moves the cursor to the end and would
    // disturb someone still in the box.
    if (Txtccuentacon->value() != p.txtccuentacon) Txtccuentacon->setText(p.txtccuentacon);
    txtcdescripci->setText(p.txtcdescripci);
    const bool expense = extra && p.expenseListVisible;
    for (QWidget* w : {static_cast<QWidget*>(ccodcentro), static_cast<QWidget*>(cconcgasto),
                       static_cast<QWidget*>(lbtcentro), static_cast<QWidget*>(lbtgasto)})
        w->setVisible(expense);
    fillItems(ccodcentro, p.centres, p.ccodcentro);
    fillItems(cconcgasto, p.expenses, p.cconcgasto);
    const bool deskCentre = extra && p.centreListVisible;
    cmb_centrocosto->setVisible(deskCentre);
    lbtcentrocosto->setVisible(deskCentre);
    fillItems(cmb_centrocosto, p.deskCentres.items, p.deskCentres.chosen);
    if (txtDocumento->text() != p.txtDocumento) txtDocumento->setText(p.txtDocumento);
    lbtetiquet3->setText(p.documentLabel);
    lbtprodcred->setText(p.productLabel);
    for (QWidget* w : {static_cast<QWidget*>(cmbabono), static_cast<QWidget*>(lbtabono), static_cast<QWidget*>(spnCuotas),
                       static_cast<QWidget*>(lbtcuotas)})
        w->setVisible(credit);
    {
        const QSignalBlocker block(cmbfiadores);
        cmbfiadores->clear();
        for (const Payer& y : p.payers) cmbfiadores->addItem(y.name, y.id);
        cmbfiadores->setCurrentIndex(p.payer);
        cmbfiadores->setEnabled(p.payersEnabled);
    }
    txtmonto->setValue(p.txtmonto);
    txtmonto->setReadOnly(p.amountLocked);
    txtcuota->setValue(p.txtcuota);
    txtsaldocr->setValue(p.txtsaldocr);
    {
        // Setting a spin box emits valueChanged, so both are blocked here in addition to
        // m_filling.
        const QSignalBlocker a(spnCuotas), b(spnncuotamini);
        spnCuotas->setValue(p.spnCuotas);
        spnCuotas->setEnabled(p.spnCuotasEnabled);
        spnncuotamini->setValue(p.spnncuotamini);
    }
    spnncuotamini->setVisible(p.minQuotaShown);
    spnncuotamini->setEnabled(p.minQuotaShown);
    lbncuotamini->setVisible(p.minQuotaShown);
    txtfectran->setDate(p.txtfectran);
    txtfectran->setEnabled(p.dateEnabled);
    chkArreglo->setChecked(p.chkArreglo);
    chkArreglo->setVisible(p.chkArregloVisible);
    // Cleared before the focus moves: leaving a box can start its validation, and the validators
    // let everything pass unchecked while m_filling is set.
    m_filling = false;
    focusWhereSent();
}

void DatosTrans::focusWhereSent() {
    if (!m_panel || m_panel->focus.isEmpty()) return;
    if (auto* w = findChild<QWidget*>(m_panel->focus); w && w->isVisible() && w->isEnabled()) w->setFocus();
    // The request is used up even if the control was missing, hidden or disabled. Otherwise a
    // later refresh would pull the focus to it long after the rule that asked.
    m_panel->focus.clear();
}

bool DatosTrans::save() {
    if (!m_panel) return false;
    // The amount typed and not yet left is checked first, as leaving the box would.
    if (!m_panel->amountLocked && txtmonto->value() != m_panel->txtmonto && !m_panel->typeAmount(txtmonto->value())) {
        // The refresh comes first because it may follow a focus request of its own; the amount box
        // gets the focus last and keeps it.
        refresh();
        txtmonto->setFocus();
        return false;
    }
    m_panel->txtDocumento = txtDocumento->text();
    if (Txtccuentacon->isVisible() && Txtccuentacon->value() != m_panel->txtccuentacon)
        m_panel->setAccount(Txtccuentacon->value());
    // This is the panel's method that saves the line, not the button member of the same name in
    // this class.
    const bool ok = m_panel->Grabar1();
    refresh();
    // Slots of saved() run before the next statement, which still reads m_panel, so they must not
    // detach the panel.
    if (ok) emit saved();
    // The panel can stop editing as part of a save. Then the form hides itself and closed()
    // follows saved(), in that order when the line was saved.
    if (!m_panel->editing()) {
        hide();
        emit closed();
        return ok;
    }
    // refresh() has already used up any request made by the save, so this call serves one set
    // since then, for instance by a slot of saved().
    focusWhereSent();
    return ok;
}

// Nothing typed is handed over here, so an unsaved line is not saved on the way out. The form
// hides and closed() is emitted even when no panel is attached.
void DatosTrans::leave() {
    if (m_panel) m_panel->close();
    hide();
    emit closed();
}

}  // namespace cashdesk::capture
