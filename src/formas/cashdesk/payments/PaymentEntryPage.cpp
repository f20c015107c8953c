/*
 * Builds the form where one payment is typed and turns its controls into a PaymentEntry. The lists
 * have to be set first: setForms and setBanks also keep copies, from which entry and bank recover
 * the form's name and the bank's limits, as the combos are bound to codes alone. setControls
 * enables what the chosen form needs, and entry leaves out the bank, card or document whose
 * control is disabled. No signal is connected here, so the reaction to a choice or a button
 * belongs to the page's user.
 */
#include "PaymentEntryPage.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtmontost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cashdesk::payments {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kAmountMask = QStringLiteral("999,999,999,999.99");

// Hands back the same pointer, so a control can be created, named and stored in one expression.
template <class W>
W* named(W* w, const char* name, const char* tip = nullptr) {
    w->setObjectName(QString::fromLatin1(name));
    if (tip) w->setToolTip(s(tip));
    return w;
}

// The three totals are made with shownOnly: they take neither typing nor focus, which keeps them
// off the cashier's Tab path.
txtmontost* amountBox(QWidget* parent, const char* name, const char* tip, bool shownOnly) {
    auto* box = named(new txtmontost(parent), name, tip);
    box->setEntryMask(kAmountMask);
    if (shownOnly) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    return box;
}

}  // namespace

PaymentEntryPage::PaymentEntryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Page2"));
    cmbFormaPago = named(new cmbingrsql(this), "cmbFormaPago", "Forma de pago en que se hará la transacción");
    txtDocumento = named(new QLineEdit(this), "txtDocumento", "Número de cheque, comprobante de tarjeta, billete de lotería etc.");
    txtDocumento->setMaxLength(30);
    cmbBanco = named(new cmbingrsql(this), "cmbBanco", "Institución bancaria a la que pertenece el documento");
    // Bank and card start disabled until setControls opens them for a form, so an entry read
    // before that carries neither.
    cmbBanco->setEnabled(false);
    combomoneda1 = named(new cmbingrsql(this), "combomoneda1");
    txtMontoReci = amountBox(this, "txtMontoReci", "Monto del documento, ó monto en efectivo que recibe el cajero", false);
    txtMontoaplica = amountBox(this, "txtMontoaplica", "Monto que se aplicará o que se tomará del documento o monto en efectivo",
                               false);
    txtnTotalRecibo = amountBox(this, "txtnTotalRecibo", "Monto total que se debe cancelar", true);
    txtnTotalPagado = amountBox(this, "txtnTotalPagado", "Monto total que se ha pagado", true);
    txtnPendiente = amountBox(this, "txtnPendiente", "Monto pendiente por pagar", true);
    cmbtarjeta = named(new cmbingrsql(this), "cmbtarjeta");
    cmbtarjeta->setEnabled(false);
    chkProducto = named(new QCheckBox(s("Enviar vuelto a producto"), this), "chkProducto");
    lblreferencia = named(new lbtetiquet(s("# Ref.Bancaria"), this), "lblreferencia");
    txtcrefebanca = named(new QLineEdit(this), "txtcrefebanca", "Aquí se digita el número de referencia del banco");
    txtcrefebanca->setMaxLength(20);
    txtDescripcion = named(new QLineEdit(this), "txtDescripcion", "Apuntes sobre la forma de pago");
    txtDescripcion->setMaxLength(250);
    Grabar1 = named(new QPushButton(s("Grabar"), this), "Grabar1", "Guardar la forma de pago actual");
    // The entry's own exit only ends the entry (the window's exit closes the window); the
    // window's Esc reaches it while the entry is shown.
    Cmdsalirforma1 = named(new QPushButton(s("Salir"), this), "Cmdsalirforma1", "Terminar de agregar formas de pago");

    auto* grid = new QGridLayout(this);
    // Puts a caption and its field in neighbouring cells: column 2 places the label in column 2
    // and the field in column 3.
    const auto labelled = [&](const char* caption, QWidget* field, int row, int column) {
        auto* label = new lbtetiquet(s(caption), this);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
    };
    labelled("Forma de pago", cmbFormaPago, 0, 0);
    labelled("Moneda", combomoneda1, 0, 2);
    labelled("# Documento", txtDocumento, 1, 0);
    labelled("Inst. bancaria", cmbBanco, 1, 2);
    labelled("Tipo de tarjeta", cmbtarjeta, 2, 0);
    // This caption is a member made above, so it is placed by hand instead of through labelled,
    // which makes its own label.
    lblreferencia->setBuddy(txtcrefebanca);
    grid->addWidget(lblreferencia, 2, 2);
    grid->addWidget(txtcrefebanca, 2, 3);
    labelled("Monto recibido", txtMontoReci, 3, 0);
    labelled("Monto aplicar", txtMontoaplica, 3, 2);
    labelled("Descripción", txtDescripcion, 4, 0);
    // labelled gives a field a single cell; the description is taken out and put back across
    // columns 1 to 3.
    grid->removeWidget(txtDescripcion);
    grid->addWidget(txtDescripcion, 4, 1, 1, 3);
    labelled("Total del Recibo", txtnTotalRecibo, 0, 4);
    labelled("Total pagado", txtnTotalPagado, 1, 4);
    labelled("Monto pendiente", txtnPendiente, 2, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkProducto);
    buttons->addStretch();
    buttons->addWidget(Grabar1);
    buttons->addWidget(Cmdsalirforma1);
    grid->addLayout(buttons, 5, 0, 1, 6);
    // Only field columns 1 and 3 widen with the page, and the empty row 6 takes the spare height
    // so the rows stay together at the top.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);

    // The order a cashier types a form of payment in.
    QWidget* order[] = {cmbFormaPago, txtDocumento, cmbBanco,    cmbtarjeta, txtcrefebanca, txtMontoReci,
                        txtMontoaplica, txtDescripcion, combomoneda1, chkProducto, Grabar1, Cmdsalirforma1};
    // Each call links one pair, so the pairs are joined from first to last; starting at 1 keeps
    // order[i - 1] inside the array.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void PaymentEntryPage::setForms(const std::vector<PaymentForm>& forms) {
    m_forms = forms;
    cmbFormaPago->clearItems();
    // The bound value is the bare code, which the rules compare, while the text shows the name
    // followed by the code.
    for (const PaymentForm& f : forms) cmbFormaPago->addBoundItem(f.cdetformpa + QStringLiteral(" - ") + f.ccodformpa, Value(f.ccodformpa));
}

void PaymentEntryPage::setBanks(const std::vector<DeskBank>& banks) {
    m_banks = banks;
    cmbBanco->clearItems();
    for (const DeskBank& b : banks) cmbBanco->addBoundItem(b.cnombbanca, Value(b.ccodibanca));
}

void PaymentEntryPage::setCurrencies(const Cursor& currencies) {
    combomoneda1->setRowSource(currencies, {s("cdescmoned")}, s("ccodmoneda"));
}

void PaymentEntryPage::setCards(const std::vector<std::pair<QString, QString>>& cards) {
    cmbtarjeta->clearItems();
    for (const auto& [name, code] : cards) cmbtarjeta->addBoundItem(name, Value(code));
    // With cards to offer, the first is chosen at once; an empty list leaves the card blank, which
    // validar_linea_pago refuses for forms 03 and 04.
    if (!cards.empty()) cmbtarjeta->setCurrentIndex(0);
}

QString PaymentEntryPage::form() const { return cmbFormaPago->value().toString().trimmed(); }

void PaymentEntryPage::chooseForm(const QString& code) {
    // A code missing from the list falls back to the first form instead of leaving the choice to
    // chance.
    if (!cmbFormaPago->setValue(Value(code)) && cmbFormaPago->count() > 0) cmbFormaPago->setCurrentIndex(0);
}

std::optional<DeskBank> PaymentEntryPage::bank() const {
    // Only the combo's side is trimmed here, which works because deskBanks trims the codes it
    // loads. No selection gives an empty code and so no bank.
    const QString code = cmbBanco->value().toString().trimmed();
    for (const DeskBank& b : m_banks)
        if (!code.isEmpty() && b.ccodibanca == code) return b;
    return std::nullopt;
}

void PaymentEntryPage::chooseFirstBank() {
    if (cmbBanco->count() > 0) cmbBanco->setCurrentIndex(0);
}

void PaymentEntryPage::setControls(const EntryControls& c) {
    cmbBanco->setEnabled(c.bank);
    txtDocumento->setEnabled(c.document);
    cmbtarjeta->setEnabled(c.card);
    // Clearing drops the card of the previous form; setCards has to fill the list again before a
    // card can be chosen.
    if (!c.card) cmbtarjeta->clearItems();
    // Each call removes the tick, so sending the change to a product has to be chosen again after
    // the controls are set for a form.
    chkProducto->setChecked(false);
    chkProducto->setEnabled(c.changeToProductEnabled);
}

void PaymentEntryPage::setTotals(const PaymentTotals& t) {
    txtnTotalRecibo->setValue(t.receiptTotal);
    txtnTotalPagado->setValue(t.paid);
    txtnPendiente->setValue(t.pending);
}

PaymentEntry PaymentEntryPage::entry() const {
    PaymentEntry e;
    e.form = form();
    for (const PaymentForm& f : m_forms)
        if (f.ccodformpa == e.form) e.formName = f.cdetformpa;
    // A disabled control may still hold an earlier choice, so its value is left out of the entry.
    if (cmbBanco->isEnabled()) e.bank = bank();
    if (cmbtarjeta->isEnabled()) e.card = cmbtarjeta->value().toString().trimmed();
    if (txtDocumento->isEnabled()) e.document = txtDocumento->text();
    e.description = txtDescripcion->text();
    e.received = txtMontoReci->value();
    e.applied = txtMontoaplica->value();
    e.currency = combomoneda1->value().toString().trimmed();
    // isHidden looks at the box's own state; isVisible would also be false while the whole page is
    // hidden, and the tick would be lost.
    e.changeToProduct = !chkProducto->isHidden() && chkProducto->isEnabled() && chkProducto->isChecked();
    e.documentDate = documentDate;
    return e;
}

void PaymentEntryPage::reset(const Decimal& pending) {
    if (cmbFormaPago->count() > 0) cmbFormaPago->setCurrentIndex(0);
    txtDocumento->clear();
    // Index -1 leaves no bank chosen, so the previous payment's bank cannot slip into the next
    // one.
    cmbBanco->setCurrentIndex(-1);
    txtDescripcion->clear();
    // Both amounts start at what is still owed: with 300 pending, an exact payment needs no amount
    // typed.
    txtMontoReci->setValue(pending);
    txtMontoaplica->setValue(pending);
}

}  // namespace cashdesk::payments
