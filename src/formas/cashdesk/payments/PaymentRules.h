#pragma once
// The forms of payment of the receipt being captured, without a widget: the entry's
// preset when a form of payment is started, which controls a form enables, the checks of
// the amounts as the cashier leaves them, validar_linea_pago, salvar_formapago,
// borrar_formapago, the receipt total (calcular_monto_trans), the payment totals
// (calcular_monto_pagos), the apply rule (canApply) and the refusals of the new and
// delete buttons. The cashier window shows what these answer; nothing here writes to the
// database.
#include "formas/cashdesk/header/HeaderState.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include "core/Decimal.h"
#include "db/Cursor.h"
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace cashdesk::payments {

// A bank of curbancos with the limits of its documents.
struct DeskBank {
    QString ccodibanca, cnombbanca;
    Decimal nmontomaxi, nmontomini, nvueltomax;
};
std::vector<DeskBank> deskBanks(const Cursor& curbancos);

// A form of payment of cur_tipopago.
struct PaymentForm {
    QString ccodformpa, cdetformpa;
};
std::vector<PaymentForm> paymentForms(const Cursor& cur_tipopago);

// What the entry page holds for the form of payment being entered.
struct PaymentEntry {
    QString form, formName;          // cmbFormaPago: code and description
    std::optional<DeskBank> bank;    // the chosen row of curbancos
    QString card;                    // cmbtarjeta's code
    QString document, description;   // txtDocumento, txtDescripcion
    Decimal received, applied;       // txtMontoReci, txtMontoaplica
    QString currency;                // combomoneda1 of the page
    bool changeToProduct = false;    // chkProducto ticked
    QDate documentDate;              // the transaction date of the line capture
};

// Where a refusal sends the focus.
enum class Focus { None, Form, Card, Received, Applied, Document, Bank, Reference };

struct Refusal {
    QString text;
    Dialogs::Icon icon = Dialogs::Icon::Information;
    Focus focus = Focus::None;
    QString title = QStringLiteral("Mensaje del sistema");
};

// An amount as the messages write it: two decimals, no thousands separators.
QString messageAmount(const Decimal& d);

// validar_linea_pago: the twelve checks in order; none when the form of payment passes.
std::optional<Refusal> validar_linea_pago(const PaymentEntry& e, const std::vector<window::PaymentLine>& payments,
                                          const Installation& in);

// Client 0094 with both bank-deposit procedures: cash takes a bank and a document, and
// the document is at most 15 characters.
bool cashTakesBank(const Installation& in);
bool depositProcedures(const Installation& in);
int documentLength(const Installation& in);

// The entry's preset when a form of payment is started (the payment switch).
struct EntryPreset {
    QString form;             // "01" on the working day, "08" otherwise and always for 0004
    bool firstBank = false;   // 0004: the first bank chosen
    bool formListEnabled = true;
};
EntryPreset presetEntry(const Installation& in, const QDate& lineDate, const QDate& today, bool earlierDatesAllowed);

// What a form of payment enables on the entry page.
struct EntryControls {
    bool bank = false, document = false, card = false;
    bool changeToProductEnabled = false;   // chkProducto (unticked on every change of form)
};
EntryControls entryControls(const QString& form, const Installation& in, TransactionKind kind);
// Told when a form that takes a bank finds none: the banks are those of "Entidades Emisoras".
Refusal noBanksMessage();

// Leaving the amounts: the refusal (the field keeps the focus unless `keepsFocus` is
// false) and the amount to apply that follows.
struct AmountAnswer {
    std::optional<Refusal> refusal;
    bool keepsFocus = true;
    std::optional<Decimal> applied;   // the new amount to apply, when it changes
};
AmountAnswer leaveReceived(const Decimal& received, const Decimal& pending);
AmountAnswer leaveApplied(const Decimal& applied, const Decimal& received, const Decimal& pending);
QString wrongAmountMessage();

// calcular_monto_trans: each line counts by its own payment type, "0012" by its
// amortisation and every other by its amount.
Decimal calcular_monto_trans(const std::vector<window::TransactionLine>& lines);

// calcular_monto_pagos over the receipt total.
struct PaymentTotals {
    Decimal receiptTotal;   // txtnmonto_total and txtntotalrecibo
    Decimal paid;           // txtnTotalPagado: the applied amounts
    Decimal received;       // txtTotalRecibido
    Decimal change;         // txtTotalVuelto: received less the receipt total
    Decimal pending;        // txtnPendiente: receipt total less paid
};
PaymentTotals calcular_monto_pagos(const window::ReceiptCapture& capture);

// The apply rule: a deposit or exchange with lines, payments, a total and a received
// total above 0 and no shortfall; a withdrawal with lines and a total above 0.
bool canApply(const window::ReceiptCapture& capture);

// salvar_formapago: the entry appended as a new row. `cashWithBank`: cash keeps its bank
// (client 0094 with both deposit procedures).
void salvar_formapago(window::ReceiptCapture& capture, const PaymentEntry& e, bool cashWithBank);
// borrar_formapago: the row removed and the rest kept in their order; false when there
// is no such row.
bool borrar_formapago(window::ReceiptCapture& capture, int row);

// The refusals of "Nueva forma de pago" and "Borrar forma de pago seleccionada".
std::optional<Refusal> newPaymentRefusal(bool closed, const window::ReceiptCapture& capture);
std::optional<Refusal> deletePaymentRefusal(bool closed, const window::ReceiptCapture& capture);
QString closedDeskMessage();

}  // namespace cashdesk::payments
