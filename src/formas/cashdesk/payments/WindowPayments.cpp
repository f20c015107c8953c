/*
 * Runs the payment half of a receipt, from starting a form of payment through saving or deleting
 * it to applying the whole receipt to the database. The receipt's state lives in the capture
 * shared with the cashier window; the grid, the totals and the entry page are redrawn from it
 * after each change. The amounts, presets and refusals come from the payment rules, so the methods
 * here read the widgets, ask those rules, change the capture and then refresh. The handlers work
 * only after connectPaymentEntry has wired them. A successful apply ends by setting the header
 * back to an empty receipt.
 */
#include "WindowPayments.h"

#include "CapturedReceipt.h"
#include "DepositChecks.h"
#include "PaymentEntryPage.h"
#include "PaymentRules.h"
#include "PaymentsWindow.h"
#include "frmdesgmoneda.h"

#include "clases/ScreenHost.h"
#include "db/DataSession.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtmontost.h"
#include "clases/forms/FieldValid.h"
#include "clases/grid/CursorGrid.h"
#include "formas/cashdesk/amounts/CaptureReset.h"
#include "formas/cashdesk/apply/CaptureHelpers.h"
#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/apply/HandOverEntry.h"
#include "formas/cashdesk/capture/LinePanel.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "formas/cashdesk/capture/extraordinary/DeskCards.h"
#include "formas/cashdesk/desk/DeskOpening.h"
#include "formas/cashdesk/discounts/DiscountPosting.h"
#include "formas/cashdesk/header/HeaderRules.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

using namespace cashdesk;
using namespace cashdesk::payments;

namespace {

// The literals hold accented letters ("número"), so they are decoded explicitly as UTF-8.
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");

// Shows the text only. The refusal's focus target is left to the caller, as grabarFormaPago does.
void say(const Refusal& r) { Dialogs::current().message(r.text, r.title, r.icon); }

// The system's own working day wins over the computer's clock, which serves only while no valid
// working day is set.
QDate workingDate() {
    const GlobalState& g = globals();
    return g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate();
}

}  // namespace

// The capture and the two pointers belong to the caller and must outlive this object. lastPosting
// is written without a null check after a successful apply, so it must point to a real value.
WindowPayments::WindowPayments(PaymentsWindow& window, window::ReceiptCapture& capture, const PaymentControls& c,
                               bool* prp_modificadescuento, QDateTime* lastPosting)
    : m_window(window), m_capture(capture), m_desk(window.desk()), m_paymentEntry(c.entry), grid2(c.grid2),
      txtnmonto_total(c.txtnmonto_total), txttotalrecibido(c.txttotalrecibido), txttotalvuelto(c.txttotalvuelto),
      txtnsaldoefec(c.txtnsaldoefec), txtDescripcion(c.txtDescripcion), cmdnueva_fpago(c.cmdnueva_fpago),
      cmdborra_fpago(c.cmdborra_fpago), cmdArqueo(c.cmdArqueo), cmdaplitran(c.cmdaplitran), cmdcenvcorreo(c.cmdcenvcorreo),
      prp_modificadescuento(prp_modificadescuento), m_lastPosting(lastPosting) {}

WindowPayments::~WindowPayments() = default;

void WindowPayments::applyControlStates() { m_window.applyControlStates(); }
void WindowPayments::refreshLines() { m_window.refreshLines(); }
bool WindowPayments::cerrada() { return m_window.cerrada(); }
QString WindowPayments::currency() const { return m_window.currency(); }

// The grid is given the address of m_formapago, which is why the cursor is a member and not a
// local. It is a copy of the capture's payments: a change to cur_formapago shows only after this
// runs again.
void WindowPayments::showForms() {
    m_formapago = window::toCursor(window::paymentLineColumns(), m_capture.cur_formapago);
    grid2->setSource(&m_formapago);
}

// Removes the selected payment without asking, and returns false when there is none. Removing the
// last one also ends the editing state. The totals and control states are not touched here, so the
// caller refreshes them.
bool WindowPayments::dropCurrentForm() {
    if (m_capture.cur_formapago.empty()) return false;
    int current = grid2->currentRow();
    // No selection, or one beyond the list, falls back to the first row: with 2 payments and a
    // current row of -1 or 5, row 0 goes. The empty list has already returned, so row 0 exists.
    if (current < 0 || current >= int(m_capture.cur_formapago.size())) current = 0;
    m_capture.cur_formapago.erase(m_capture.cur_formapago.begin() + current);
    if (m_capture.cur_formapago.empty()) m_capture.editando_formapago = false;
    showForms();
    return true;
}

// Call once for each entry page: Qt adds a connection on every connect, so a second call would run
// each click twice and save a payment two times. The lists are filled before the handlers are
// connected, so this first fill triggers none of them.
void WindowPayments::connectPaymentEntry() {
    PaymentEntryPage* p = m_paymentEntry;
    p->setForms(paymentForms(m_desk.cur_tipopago));
    p->setBanks(deskBanks(m_desk.curbancos));
    p->setCurrencies(m_desk.cur_monedas);
    p->txtDocumento->setMaxLength(documentLength(Installation::current()));
    const bool reference = m_desk.switches.prp_aplicareferenciabanco;
    p->lblreferencia->setVisible(reference);
    p->txtcrefebanca->setVisible(reference);

    connect(p->cmbFormaPago, &cmbingrsql::userChanged, this, [this] { paymentFormChosen(); });
    // The cards depend on both the form and the bank, so they are read again on each change of
    // bank. When the read gives no result the previous card list stays.
    connect(p->cmbBanco, &QComboBox::currentIndexChanged, this, [this] {
        PaymentEntryPage* p = m_paymentEntry;
        const auto bank = p->bank();
        const auto cards = capture::extraordinary::cargar_tarjetas(::db(), p->form(), bank ? bank->ccodibanca : QString());
        if (!cards) return;
        std::vector<std::pair<QString, QString>> items;
        for (const auto& c : *cards) items.emplace_back(c.cnombtarje, c.ccodtarjet);
        p->setCards(items);
    });
    // The pending amount is worked out from the capture at the moment the field is left, so
    // payments saved since the page opened are counted. Returning false keeps the cashier in the
    // field.
    installValid(p->txtMontoReci, [this] {
        PaymentEntryPage* p = m_paymentEntry;
        const AmountAnswer a = leaveReceived(p->txtMontoReci->value(), calcular_monto_pagos(m_capture).pending);
        if (a.refusal) say(*a.refusal);
        if (a.applied) {
            p->txtMontoReci->setValue(p->txtMontoReci->value());   // shown in the mask's form
            p->txtMontoaplica->setValue(*a.applied);
        }
        return !a.refusal;
    });
    // Unlike the amount received, a refusal here may still let the cashier leave: the message is
    // shown, and keepsFocus decides whether the field holds on.
    installValid(p->txtMontoaplica, [this] {
        PaymentEntryPage* p = m_paymentEntry;
        const AmountAnswer a =
            leaveApplied(p->txtMontoaplica->value(), p->txtMontoReci->value(), calcular_monto_pagos(m_capture).pending);
        if (a.refusal) say(*a.refusal);
        if (a.applied) p->txtMontoaplica->setValue(*a.applied);
        return !a.refusal || !a.keepsFocus;
    });
    if (Installation::current().isClient({"0004"}))
        installValid(p->txtDocumento, [this] {
            // A document number already taken blocks the save button and not the field, so the
            // cashier can move on or come back and correct it. Typing a free number and leaving
            // the field enables the button again.
            m_paymentEntry->Grabar1->setEnabled(!depositNumberTaken(::db(), m_paymentEntry->txtDocumento->text()));
            return true;
        });
    if (reference)
        installValid(p->txtcrefebanca, [this] {
            PaymentEntryPage* p = m_paymentEntry;
            const auto bank = p->bank();
            DepositAccount account;
            // This check only informs: each path returns true, so the field can be left with a bad
            // or repeated reference. For client 0094 grabarFormaPago repeats the check and there
            // it stops the save.
            if (!met_datoscuenta(::db(), m_desk.codcaja, p->combomoneda1->value().toString().trimmed(),
                                 globals().vpbc_codusuario, bank ? bank->ccodibanca : QString(), p->txtcrefebanca->text(),
                                 &account)) {
                Dialogs::current().message(account.message, kSystem, Dialogs::Icon::Stop);
                return true;
            }
            if (referenceTaken(::db(), account)) {
                Dialogs::current().message(s("El número de referencia bancario digitado ya existe."), kSystem,
                                           Dialogs::Icon::Exclamation);
                ScreenHost::instance().openOrSay(QStringLiteral("bafprefere"), s("Documentos con la referencia bancaria"),
                                                 {account.reference, account.bank, account.account, account.type},
                                                 m_window.widget());
            }
            return true;
        });
    connect(p->Grabar1, &QPushButton::clicked, this, [this] { grabarFormaPago(); });
    connect(p->Cmdsalirforma1, &QPushButton::clicked, this, [this] {
        setEditandoFormapago(false);
        grid2->setFocus();
    });
    connect(cmdnueva_fpago, &QPushButton::clicked, this, [this] { nuevaFormaPago(); });
    connect(cmdborra_fpago, &QPushButton::clicked, this, [this] { borrarFormaPago(); });
    connect(cmdArqueo, &QPushButton::clicked, this, [this] { arqueo(); });
    connect(cmdcenvcorreo, &QPushButton::clicked, this, [this] { correoComprobante(); });
    connect(cmdaplitran, &QPushButton::clicked, this, [this] { aplicarTransaccion(); });
}

// Recomputes from the capture instead of adjusting the figures shown, so it can be called after
// any change to lines or payments. It also works before there is an entry page.
void WindowPayments::showPaymentTotals() {
    const PaymentTotals t = calcular_monto_pagos(m_capture);
    txtnmonto_total->setValue(t.receiptTotal);
    txttotalrecibido->setValue(t.received);
    txttotalvuelto->setValue(t.change);
    if (m_paymentEntry) m_paymentEntry->setTotals(t);
}

// A change of form by the cashier: the first bank with its cards, the amount to apply at
// the pending amount (and the amount received too while it is 0), the form's controls.
void WindowPayments::paymentFormChosen() {
    PaymentEntryPage* p = m_paymentEntry;
    const EntryControls controls = entryControls(p->form(), Installation::current(), m_capture.header.kind);
    p->setControls(controls);
    p->chooseFirstBank();
    if (controls.bank && p->cmbBanco->count() == 0) say(noBanksMessage());
    // With a receipt total of 150 and 100 already paid, pending is 50 and becomes the amount to
    // apply. An amount received of 0 becomes 50 too, but 60 already typed by the cashier is kept.
    const Decimal pending = calcular_monto_pagos(m_capture).pending;
    p->txtMontoaplica->setValue(pending);
    if (p->txtMontoReci->value().isZero()) p->txtMontoReci->setValue(pending);
}

// Starting loads a fresh entry and overwrites the amounts on the page; ending only clears the flag
// and reapplies the control states. Calling it with true while already editing therefore presets
// the entry again.
void WindowPayments::setEditandoFormapago(bool editing) {
    m_capture.editando_formapago = editing;
    PaymentEntryPage* p = m_paymentEntry;
    if (editing) {
        // The banks again: one added in "Entidades Emisoras" while the window is open is
        // offered from the next form of payment on.
        Cursor banks;
        // When the banks can't be read, the list already on the page stays in use.
        if (window::readActiveBanks(::db(), &banks)) p->setBanks(deskBanks(banks));
        const QDate today = workingDate();
        const capture::LinePanel* linePanel = m_window.lineState();
        // The date of the line capture governs the payment as well; before the first line, or with
        // no valid date there, the working day is used.
        const QDate lineDate = linePanel && linePanel->txtfectran.isValid() ? linePanel->txtfectran : today;
        const Installation in = Installation::current();
        const EntryPreset preset = presetEntry(in, lineDate, today, m_desk.switches.prp_usar_fecha_inferior);
        // The form is chosen before the controls are set, because entryControls is asked with the
        // form the page then holds.
        p->chooseForm(preset.form);
        p->cmbFormaPago->setEnabled(preset.formListEnabled);
        p->setControls(entryControls(p->form(), in, m_capture.header.kind));
        if (preset.firstBank) p->chooseFirstBank();
        p->documentDate = lineDate;
        p->combomoneda1->setValue(Value(currency()));
        // Only an exchange lets the payment's currency differ from the window's.
        p->combomoneda1->setEnabled(m_capture.movement == window::MovementKind::Exchange);
        const Decimal pending = calcular_monto_pagos(m_capture).pending;
        p->txtMontoReci->setValue(pending);
        p->txtMontoaplica->setValue(pending);
        // The document check may have left the button disabled during the previous entry, so each
        // new entry starts with it enabled.
        p->Grabar1->setEnabled(true);
    }
    applyControlStates();
    if (editing) p->cmbFormaPago->setFocus();
}

// Saves the entry as a payment, or returns false with no payment added. The order matters: the
// deposit checks and validar_linea_pago come first, then the change to product, which may alter
// the capture and the applied amount, and last the new row.
bool WindowPayments::grabarFormaPago() {
    PaymentEntryPage* p = m_paymentEntry;
    const Installation in = Installation::current();
    // A copy of the page's values: the applied amount changed further down goes into the saved
    // payment, not into the field.
    PaymentEntry e = p->entry();
    if (in.isClient({"0094"})) {
        if (depositProcedures(in) && !met_deposiduplicado(::db(), in, e.document, e.bank ? e.bank->ccodibanca : QString()))
            return false;
        if (m_desk.switches.prp_aplicareferenciabanco) {
            DepositAccount account;
            if (!met_datoscuenta(::db(), m_desk.codcaja, e.currency, globals().vpbc_codusuario,
                                 e.bank ? e.bank->ccodibanca : QString(), p->txtcrefebanca->text(), &account)) {
                Dialogs::current().message(account.message, kSystem, Dialogs::Icon::Stop);
                return false;
            }
            // A missing reference is allowed: accepting the question returns to the field, and
            // declining goes on with the save. A reference that was typed must not be taken
            // already.
            if (account.reference.isEmpty()) {
                if (Dialogs::current().question(s("El número de referencia no fue digitado. ¿desea agregarlo?"), kSystem,
                                                Dialogs::YesNo, Dialogs::Yes)) {
                    p->txtcrefebanca->setFocus();
                    return false;
                }
            } else if (referenceTaken(::db(), account)) {
                Dialogs::current().message(s("El número de referencia bancario digitado ya existe"), kSystem,
                                           Dialogs::Icon::Exclamation);
                p->txtcrefebanca->setFocus();
                return false;
            }
        }
    }
    if (const auto refusal = validar_linea_pago(e, m_capture.cur_formapago, in)) {
        say(*refusal);
        // Stays null for a refusal that names no field, and the focus is then left where it is.
        QWidget* focus = nullptr;
        switch (refusal->focus) {
        case Focus::Form: focus = p->cmbFormaPago; break;
        case Focus::Card: focus = p->cmbtarjeta; break;
        case Focus::Received: focus = p->txtMontoReci; break;
        case Focus::Applied: focus = p->txtMontoaplica; break;
        case Focus::Document: focus = p->txtDocumento; break;
        case Focus::Bank: focus = p->cmbBanco; break;
        case Focus::Reference: focus = p->txtcrefebanca; break;
        case Focus::None: break;
        }
        if (focus) focus->setFocus();
        return false;
    }
    // Runs only once the entry has passed its checks, since it is handed the capture to work on.
    if (e.changeToProduct) {
        apply::ChangeToProduct change;
        change.member = m_capture.header.memberId.trimmed();
        change.desk = m_desk.codcaja;
        change.user = globals().vpbc_codusuario;
        change.today = workingDate();
        change.ccoddeducc = m_desk.switches.ccoddeducc;
        change.ccodmovimi = m_desk.switches.ccodmovimi;
        change.received = e.received;
        change.applied = e.applied;
        const apply::ChangeOutcome outcome = apply::vuelto_producto(::db(), change, &m_capture);
        if (outcome == apply::ChangeOutcome::Failed) return false;
        if (outcome == apply::ChangeOutcome::Added) {
            // The change has become part of the receipt, so all the money received counts as paid:
            // received 100 and applied 80 is saved as applied 100. The outcomes other than Added
            // and Failed leave the applied amount as entered.
            e.applied = e.received;
            refreshLines();
        }
    }
    salvar_formapago(m_capture, e, cashTakesBank(in));
    if (cashTakesBank(in) && m_capture.header.kind == TransactionKind::Extraordinary) {
        // Each extraordinary line takes the document of the payment just saved, replacing what an
        // earlier payment put there.
        for (auto& line : m_capture.cur_catransacc)
            if (line.ctipotrans.trimmed() == u"Extraordinarios") line.cdocumento = e.document.trimmed();
        refreshLines();
    }
    showForms();
    // Taken after the row is appended, so the pending amount given to the page's reset already
    // allows for this payment.
    const PaymentTotals t = calcular_monto_pagos(m_capture);
    showPaymentTotals();
    p->reset(t.pending);
    p->setControls(entryControls(p->form(), in, m_capture.header.kind));
    // The entry closes when the receipt is paid exactly. For a total of 150, a first payment of
    // 100 leaves 50 pending and keeps the page open for another form; a second of 50 makes both
    // sides 150 and moves to the grid.
    if (t.receiptTotal == t.paid) {
        setEditandoFormapago(false);
        grid2->setFocus();
    } else {
        applyControlStates();
        p->cmbFormaPago->setFocus();
    }
    return true;
}

void WindowPayments::nuevaFormaPago() {
    if (const auto refusal = newPaymentRefusal(cerrada(), m_capture)) {
        say(*refusal);
        return;
    }
    setEditandoFormapago(true);
}

void WindowPayments::borrarFormaPago() {
    if (const auto refusal = deletePaymentRefusal(cerrada(), m_capture)) {
        say(*refusal);
        return;
    }
    // Without a selected row the first payment is the one deleted.
    const int row = grid2->currentRow() >= 0 ? grid2->currentRow() : 0;
    borrar_formapago(m_capture, row);
    // Runs after the removal so that an entry still open is preset with the new pending amount.
    // Deleting the last payment closes the entry.
    setEditandoFormapago(m_capture.cur_formapago.empty() ? false : m_capture.editando_formapago);
    // The totals shown are those recomputed over the forms that remain.
    showPaymentTotals();
    showForms();
    grid2->setFocus();
}

// The cash count: the cashier window is hidden while the modal count form is up, and
// shown again when it closes. (The closing opens the same form by name.)
void WindowPayments::arqueo() {
    // exec runs its own event loop, in which the form could be destroyed; the QPointer then turns
    // null and the delete does nothing.
    QPointer<frmdesgmoneda> count = new frmdesgmoneda(m_window);
    m_window.widget()->hide();
    count->exec();
    delete count.data();
    m_window.widget()->show();
}

// True means that the e-mail screen was asked for, not that a message was sent. It needs a chosen
// member.
bool WindowPayments::correoComprobante() {
    const QString member = m_capture.header.memberId.trimmed();
    if (member.isEmpty()) {
        Dialogs::current().message(s("Estimado usuario:  \n\nDebe seleccionar el ") + globals().vpbc_asociado +
                                       s(". Por favor, verifique la información ingresada para poder continuar."),
                                   kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    m_window.widget()->lower();
    ScreenHost::instance().openOrSay(QStringLiteral("cbfpcorreo"), s("Email"),
                                     {member, m_window.widget()->objectName(), QString()}, m_window.widget());
    return true;
}

// Applies the receipt in fixed steps: hand over the capture, configure the apply, prepare, run,
// afterCommit, then clear the window. A failure before the commit returns early and skips the
// clearing below.
void WindowPayments::aplicarTransaccion() {
    const auto handed = m_capture.handOver(m_desk, txtDescripcion->text(), txtnsaldoefec->value());
    if (!handed) return;
    m_handOver = std::make_shared<CapturedReceipt>(*handed);
    const GlobalState& g = globals();
    const QDate today = workingDate();
    // Set only when the line capture carries a valid date other than the working day; left empty,
    // it says that no separate date was chosen.
    std::optional<QDate> transactionDate;
    const capture::LinePanel* linePanel = m_window.lineState();
    if (linePanel && linePanel->txtfectran.isValid() && linePanel->txtfectran != today)
        transactionDate = linePanel->txtfectran;
    apply::ApplyQuestions questions;
    questions.mandatoryProducts = [this](const QString&) { return m_window.met_obligatorios(); };
    questions.printReceipt = m_window.receiptPrinter();
    apply::CashTransactionApply applying(::db(), apply::deskOf(*handed, g.vpbc_codusuario, today, g.vpbc_asociado,
                                                               Installation::current()),
                                         questions);
    // The discounts, the mail queue and the payer text are all set before prepare and run, which
    // work with this same object.
    applying.useDiscounts(discounts::windowSource(m_window.cursors(), m_desk, prp_modificadescuento));
    applying.notices().setMailQueue(m_window.mailQueue());
    const apply::ReceiptHeader header = apply::headerOf(*handed, transactionDate);
    // The voucher names the chosen payer when the payer list is in use.
    if (linePanel && linePanel->payersEnabled && linePanel->payer >= 0
        && linePanel->payer < int(linePanel->payers.size())) {
        const capture::Payer& payer = linePanel->payers[size_t(linePanel->payer)];
        // A payer with id 0045 gives "(0045) " followed by the name.
        applying.notices().setPayerText(u'(' + payer.id.trimmed() + QStringLiteral(") ") + payer.name);
    }
    if (!applying.prepare(m_capture, header)) return;
    apply::ApplyResult result = applying.run(m_capture, header);
    if (!result.ok) return;
    *m_lastPosting = result.fecha_hora;
    // Called only for a successful result, and before the header is reset. It returns the next
    // receipt number, and an empty answer leaves the current number in place.
    const QString next = applying.afterCommit(result);
    // limpiar_datos: the window returns to an empty receipt.
    const ClearedCapture cleared = limpiar_datos(currency(), m_desk.monedalocal);
    HeaderState& h = m_capture.header;
    h.memberId = cleared.memberId;
    h.clientName = cleared.memberName;
    h.authorisedId = cleared.authorisedId;
    h.authorisedName = cleared.authorisedName;
    h.kind = TransactionKind::ProductsAndCredits;
    m_capture.movement = window::MovementKind::Deposit;
    // An empty currency from the clearing keeps the one the header already has.
    if (!cleared.currency.isEmpty()) h.currency = cleared.currency;
    if (!next.isEmpty()) h.receiptNumber = next;
    txtDescripcion->setText(cleared.description);
    m_capture.editando_formapago = false;
    // The redraws follow the reset of the header, the movement and the editing flag, so that the
    // window is refreshed from the cleared state.
    refreshLines();
    showForms();
    m_window.showHeader();
    m_window.cargar_transacciones();
    m_window.cargar_saldos();
    // The receipt is gone with its member: the pending drafts of every member again.
    if (m_capture.hooks) m_capture.hooks->cargar_girostransito(QString());
    // Comes last, when the flag, the kind and the movement have their final values.
    applyControlStates();
}
