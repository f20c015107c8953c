/*
 * Holds the rules of a receipt's payments apart from the controls: what is preselected and
 * enabled, whether an entry is accepted, how it is stored in the capture and what the totals come
 * to. Nothing is shown here; a refusal goes back to the caller as a text, an icon and, for some,
 * the control to focus. salvar_formapago stores without checking, so validar_linea_pago has to
 * pass first. Totals are worked out from the capture's lines at each call and not kept, so they
 * follow each line added or deleted.
 */
#include "PaymentRules.h"

namespace cashdesk::payments {

using window::PaymentLine;
using window::ReceiptCapture;
using window::TransactionLine;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

Refusal info(const char* text, Focus focus) { return {s(text), Dialogs::Icon::Information, focus}; }

bool isCash(const QString& form) { return form.trimmed() == u"01"; }

}  // namespace

// Codes are trimmed while loading because the entry page later looks a bank up by its trimmed
// code.
std::vector<DeskBank> deskBanks(const Cursor& c) {
    std::vector<DeskBank> banks;
    for (int r = 0; r < c.rowCount(); ++r)
        banks.push_back({c.value(r, "ccodibanca").toString().trimmed(), c.value(r, "cnombbanca").toString().trimmed(),
                         c.value(r, "nmontomaxi").toDecimal(), c.value(r, "nmontomini").toDecimal(),
                         c.value(r, "nvueltomax").toDecimal()});
    return banks;
}

std::vector<PaymentForm> paymentForms(const Cursor& c) {
    std::vector<PaymentForm> forms;
    for (int r = 0; r < c.rowCount(); ++r)
        forms.push_back({c.value(r, "ccodformpa").toString().trimmed(), c.value(r, "cdetformpa").toString().trimmed()});
    return forms;
}

QString messageAmount(const Decimal& d) { return d.rounded(2).toString(2); }

bool depositProcedures(const Installation& in) {
    return in.hasProcedure(s("USP_UPD_CAJAS_AplicarProcesoDepositoBancos")) &&
           in.hasProcedure(s("USP_UPD_CAJAS_AplicarDepositoDocumentos"));
}

// Needs the client and both deposit procedures. Where it holds, entryControls opens the bank and
// document for cash too, and documentLength drops to 15.
bool cashTakesBank(const Installation& in) { return in.isClient({"0094"}) && depositProcedures(in); }

int documentLength(const Installation& in) { return cashTakesBank(in) ? 15 : 30; }

std::optional<Refusal> validar_linea_pago(const PaymentEntry& e, const std::vector<PaymentLine>& payments,
                                          const Installation& in) {
    // The checks run in a fixed order and the first that fails is the only one reported.
    const QString form = e.form.trimmed();
    if (form.isEmpty()) return info("Debe seleccionar la forma de pago", Focus::Form);
    if ((form == u"03" || form == u"04") && e.card.trimmed().isEmpty())
        return info("Debe seleccionar el tipo de tarjeta ", Focus::Card);
    const Decimal zero;
    // Equal amounts pass: received 100 and applied 100 leave no change, while received 80 for
    // applied 100 is refused.
    if (e.received <= zero || e.received < e.applied)
        return info("El monto recibido debe ser mayor a cero y mayor o igual al monto que se aplicará", Focus::Received);
    if (e.applied <= zero)
        return info("El monto a aplicar debe ser mayor a cero y menor o igual al monto que se recibe", Focus::Applied);
    if (!isCash(form)) {
        // Form 07 needs neither document nor bank, so no bank limits apply to it.
        if (form == u"07") return std::nullopt;
        if (e.document.trimmed().isEmpty()) {
            // Returning here also skips the bank and its limits, so for this client an entry
            // without a document is accepted once its amounts hold.
            if (in.isClient({"0004"})) return std::nullopt;
            return info("Debe incluir el número de documento", Focus::Document);
        }
        if (!e.bank) return info("Debe incluir la institución bancaria", Focus::Bank);
        const DeskBank& b = *e.bank;
        // Both limits are inclusive and measured on the amount received, not on the part applied.
        if (e.received > b.nmontomaxi)
            return Refusal{s("El monto máximo permitido para los documentos del banco seleccionado es ") +
                               messageAmount(b.nmontomaxi),
                           Dialogs::Icon::Information, Focus::Received};
        if (e.received < b.nmontomini)
            return Refusal{s("El monto mínimo permitido para los documentos del banco seleccionado es ") +
                               messageAmount(b.nmontomini),
                           Dialogs::Icon::Information, Focus::Received};
        // With received 100, applied 80 and a maximum change of 15, the change of 20 is refused
        // unless it goes to a product.
        if (e.received - e.applied > b.nvueltomax && !e.changeToProduct)
            return Refusal{s("El vuelto máximo permitido para los documentos del banco seleccionado es ") +
                               messageAmount(b.nvueltomax),
                           Dialogs::Icon::Information, Focus::Received};
        return std::nullopt;
    }
    // Only cash gets this far; a second cash line is refused, while the other forms may repeat on
    // a receipt.
    for (const PaymentLine& p : payments)
        if (isCash(p.ccodformpa)) return Refusal{s("Solo se puede incluir un pago en efectivo."), Dialogs::Icon::Exclamation};
    return std::nullopt;
}

EntryPreset presetEntry(const Installation& in, const QDate& lineDate, const QDate& today, bool earlierDatesAllowed) {
    EntryPreset p;
    // A line without a valid date counts as today's.
    const bool sameDay = !lineDate.isValid() || lineDate == today;
    if (in.isClient({"0004"})) {
        p.form = s("08");
        p.firstBank = true;
    } else {
        p.form = sameDay ? s("01") : s("08");
    }
    // For a line of another day the preset is 08, and the list stays locked on it unless earlier
    // dates are allowed.
    p.formListEnabled = earlierDatesAllowed || sameDay;
    return p;
}

Refusal noBanksMessage() {
    return {QStringLiteral("No hay entidades bancarias activas para este documento. Regístrelas en la opción "
                           "\"Entidades Emisoras\" de las cajas; la caja las ofrece desde la siguiente forma de pago.")};
}

EntryControls entryControls(const QString& form, const Installation& in, TransactionKind kind) {
    EntryControls c;
    const bool cash = isCash(form);
    // Bank and document open and close together: for the forms other than cash, and for cash only
    // where it takes a bank.
    c.bank = c.document = !cash || cashTakesBank(in);
    c.card = form.trimmed() == u"03" || form.trimmed() == u"04";
    c.changeToProductEnabled = !cash && kind == TransactionKind::ProductsAndCredits;
    return c;
}

QString wrongAmountMessage() { return s("Monto incorrecto"); }

AmountAnswer leaveReceived(const Decimal& received, const Decimal& pending) {
    AmountAnswer a;
    if (received <= Decimal()) {
        a.refusal = Refusal{wrongAmountMessage(), Dialogs::Icon::Information, Focus::Received};
        return a;
    }
    // Applies the smaller of the two: received 500 with 300 pending applies 300, received 200
    // applies 200.
    a.applied = received >= pending ? pending : received;
    return a;
}

AmountAnswer leaveApplied(const Decimal& applied, const Decimal& received, const Decimal& pending) {
    AmountAnswer a;
    if (applied <= Decimal()) {
        a.refusal = Refusal{wrongAmountMessage(), Dialogs::Icon::Information, Focus::Applied};
    } else if (applied > pending) {
        a.refusal = Refusal{s("Monto incorrecto, debe ser menor al monto pendiente"), Dialogs::Icon::Information,
                            Focus::Applied};
    } else if (applied > received) {
        a.refusal = Refusal{s("Monto incorrecto, debe ser menor al monto recibido"), Dialogs::Icon::Information,
                            Focus::Applied};
        // Unlike the other refusals, this one corrects the amount and lets the focus go: applied
        // 250 with 200 received and 300 pending comes back as 200.
        a.keepsFocus = false;
        a.applied = received;
    }
    return a;
}

Decimal calcular_monto_trans(const std::vector<TransactionLine>& lines) {
    Decimal total;
    // Lines with ccodtipabo 0012 count by amortizaci, the others by nmontotran.
    for (const TransactionLine& l : lines) total += l.ccodtipabo.trimmed() == u"0012" ? l.amortizaci : l.nmontotran;
    return total;
}

PaymentTotals calcular_monto_pagos(const ReceiptCapture& capture) {
    PaymentTotals t;
    t.receiptTotal = calcular_monto_trans(capture.cur_catransacc);
    t.pending = t.receiptTotal;
    // Without this return the change would come out as minus the total; here it stays at zero with
    // the whole total pending.
    if (capture.cur_formapago.empty()) return t;
    for (const PaymentLine& p : capture.cur_formapago) {
        t.received += p.nmontoreci;
        t.paid += p.nmontoapli;
    }
    // Change follows what was received, pending what was applied. For a total of 100 paid by 60
    // received and applied, then 50 received with 40 applied, change is 10 and pending is 0.
    t.change = t.received - t.receiptTotal;
    t.pending = t.receiptTotal - t.paid;
    return t;
}

bool canApply(const ReceiptCapture& capture) {
    const PaymentTotals t = calcular_monto_pagos(capture);
    const Decimal zero;
    const bool lines = !capture.cur_catransacc.empty();
    // A withdrawal carries no payment lines, so it is judged by its transactions alone.
    if (capture.movement == window::MovementKind::Withdrawal) return lines && t.receiptTotal > zero;
    // A change of zero or more means the amounts received cover the total, so a receipt paid in
    // part cannot be applied.
    return lines && !capture.cur_formapago.empty() && t.change >= zero && t.receiptTotal > zero && t.received > zero;
}

void salvar_formapago(ReceiptCapture& capture, const PaymentEntry& e, bool cashWithBank) {
    PaymentLine p;
    p.ccodformpa = e.form.trimmed();
    p.ccodmoneda = e.currency;
    p.cdocumento = e.document.trimmed();
    p.cdescripci = e.description.trimmed();
    p.nmontoreci = e.received;
    p.nmontoapli = e.applied;
    // A bank that comes with a cash entry is dropped unless the caller says cash takes one.
    if (e.bank && (!isCash(p.ccodformpa) || cashWithBank)) {
        p.ccodibanca = e.bank->ccodibanca;
        p.cnombbanca = e.bank->cnombbanca;
    }
    p.cdesformpa = e.formName;
    p.dfechadocu = e.documentDate;
    // The card is kept for the two card forms only, the same two that validar_linea_pago requires
    // it for.
    if (p.ccodformpa == u"03" || p.ccodformpa == u"04") p.ccodtarjet = e.card.trimmed();
    capture.cur_formapago.push_back(p);
}

bool borrar_formapago(ReceiptCapture& capture, int row) {
    // The row counts from zero; one outside the list, such as -1 for no selection, changes nothing
    // and answers false.
    if (row < 0 || row >= int(capture.cur_formapago.size())) return false;
    capture.cur_formapago.erase(capture.cur_formapago.begin() + row);
    return true;
}

QString closedDeskMessage() { return s("La caja está cerrada por lo que no puede realizar este proceso"); }

std::optional<Refusal> newPaymentRefusal(bool closed, const ReceiptCapture& capture) {
    if (closed) return Refusal{closedDeskMessage(), Dialogs::Icon::Exclamation};
    if (!capture.cur_formapago.empty()) {
        const PaymentTotals t = calcular_monto_pagos(capture);
        // Tested before the missing transactions: if the lines are gone but a payment remains, the
        // total is 0 and the answer is that the receipt is already paid.
        if (t.paid >= t.receiptTotal)
            return Refusal{s("El monto del recibo ya fue pagado, debe incluir nuevas transacciones"),
                           Dialogs::Icon::Exclamation};
    }
    if (capture.cur_catransacc.empty()) return Refusal{s("No hay transacciones que pagar"), Dialogs::Icon::Information};
    return std::nullopt;
}

std::optional<Refusal> deletePaymentRefusal(bool closed, const ReceiptCapture& capture) {
    if (closed) return Refusal{closedDeskMessage(), Dialogs::Icon::Exclamation};
    if (capture.cur_formapago.empty())
        return Refusal{s("No hay formas de pago que eliminar"), Dialogs::Icon::Information};
    return std::nullopt;
}

}  // namespace cashdesk::payments
