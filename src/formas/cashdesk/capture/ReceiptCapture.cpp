/*
 * Builds transaction lines, adds up the receipt, packs the capture for applying and works out
 * which controls are enabled. Desk and draft lines differ by nconstrans, which handOver later
 * reads to list the drafts used. handOver and controlStates both ask payments::canApply, so the
 * apply button and the hand-over follow one rule. Both only read the capture; clear empties its
 * lines, payments and key before the next receipt.
 */
#include "ReceiptCapture.h"

#include "formas/cashdesk/payments/PaymentRules.h"

#include <QUuid>
#include <algorithm>

namespace cashdesk::window {

// Zero in nconstrans marks the line as having no draft, and handOver skips it when gathering
// drafts.
TransactionLine ReceiptCapture::deskLine(const QDateTime& capturedAt) {
    TransactionLine line;
    line.corigenmov = QStringLiteral("A");
    line.origen = QStringLiteral("CA");
    line.nconstrans = 0;
    line.dfetransac = capturedAt;
    return line;
}

TransactionLine ReceiptCapture::draftLine(qint64 draft, bool payrollInTransit, const QDateTime& createdAt) {
    TransactionLine line;
    line.corigenmov = QStringLiteral("A");
    line.nconstrans = draft;
    line.cplanitran = payrollInTransit;
    line.dfetransac = createdAt;
    return line;
}

Decimal ReceiptCapture::lineTotal() const { return payments::calcular_monto_trans(cur_catransacc); }

Decimal ReceiptCapture::receivedTotal() const {
    Decimal total;
    for (const PaymentLine& p : cur_formapago) total = total + p.nmontoreci;
    return total;
}

Decimal ReceiptCapture::cashReceived() const {
    Decimal total;
    // The code is trimmed before comparing, so a blank-padded "01 " still counts as cash.
    for (const PaymentLine& p : cur_formapago)
        if (p.ccodformpa.trimmed() == u"01") total = total + p.nmontoreci;
    return total;
}

// Negative while payment falls short: lines of 100 with 80 received give -20, and 120 received
// gives 20.
Decimal ReceiptCapture::change() const { return cur_formapago.empty() ? Decimal() : receivedTotal() - lineTotal(); }

void ReceiptCapture::clear() {
    cur_catransacc.clear();
    cur_formapago.clear();
    cur_fcfactura.clear();
    cur_plenvitran_nuevo.clear();
    // Emptying the key lets keepApplyKey make a new one; a key left here would be shared by two
    // receipts.
    applyKey.clear();
}

void ReceiptCapture::keepApplyKey() {
    // An existing key is left alone, so later calls during the same capture keep its identity.
    if (applyKey.isEmpty()) applyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<payments::CapturedReceipt> ReceiptCapture::handOver(const OpenDesk& desk, const QString& observations,
                                                                  const Decimal& cashShown) const {
    if (!payments::canApply(*this)) return std::nullopt;
    payments::CapturedReceipt r;
    r.desk = desk;
    r.memberId = header.memberId.trimmed();
    r.payerName = header.clientName.trimmed();
    r.authorisedId = header.authorisedId.trimmed();
    r.movement = movement == MovementKind::Withdrawal ? 2 : movement == MovementKind::Exchange ? 3 : 1;
    r.kind = header.kind;
    r.currency = header.currency.trimmed();
    // When the desk's number is not editable, typedNumber keeps its default and the header's
    // number is not passed on.
    if (desk.receiptNumberEditable) r.typedNumber = header.receiptNumber.trimmed();
    r.observations = observations.trimmed();
    r.lines = cur_catransacc;
    r.newInstalments = cur_plenvitran_nuevo;
    if (movement != MovementKind::Withdrawal) r.payments = cur_formapago;
    const payments::PaymentTotals t = payments::calcular_monto_pagos(*this);
    // Filled by position, so the order here must match the order of the fields in totals.
    r.totals = {t.receiptTotal, t.received, t.paid, t.change, t.pending, cashShown};
    r.invoices = cur_fcfactura;
    r.discounts = cur_NumerDescuentos;
    r.notes = cur_NumerNotas;
    // Each draft is listed once, in order of first appearance: lines with 0, 7, 7, 9 give 7, 9.
    for (const TransactionLine& l : cur_catransacc)
        if (l.nconstrans != 0 && std::find(r.drafts.begin(), r.drafts.end(), l.nconstrans) == r.drafts.end())
            r.drafts.push_back(l.nconstrans);
    // One draft may be marked in both lists, so the search covers what either page has already
    // added.
    for (const drafts::DraftRows* page : {&cur_girotran, &cur_todosgirotran})
        for (const auto& d : *page)
            if (d.marcado != 0 && std::find(r.markedDrafts.begin(), r.markedDrafts.end(), d.nconstrans) == r.markedDrafts.end())
                r.markedDrafts.push_back(d.nconstrans);
    r.captureKey = applyKey;
    return r;
}

void ReceiptCapture::setDocuments(const Cursor& documents) { cur_documentos = fromCursor(deskDocumentColumns(), documents); }

ControlStates controlStates(const DeskFacts& desk, const ReceiptCapture& capture) {
    ControlStates s;
    const bool lines = !capture.cur_catransacc.empty();
    const bool payments = !capture.cur_formapago.empty();
    const bool capturingLine = capture.editando_transaccion;
    const bool capturingPayment = capture.editando_formapago;
    const bool restricted = desk.state != DeskState::Normal;

    // The apply button: hidden in both restricted states; a deposit or exchange needs
    // lines, payments covering them and no shortfall, a withdrawal only its lines.
    s.applyVisible = !restricted;
    const bool ready = cashdesk::payments::canApply(capture);
    s.apply = s.applyVisible && !desk.closed && ready && !capturingLine && !capturingPayment;

    s.newLineVisible = desk.state != DeskState::ClosedToday;
    // The limit is tested before adding: with 3 lines per receipt, 2 captured lines allow another
    // and 3 do not. The cast keeps the comparison signed.
    s.newLine = s.newLineVisible && !desk.closed && !capturingLine && !capturingPayment && !capture.cargando_giros &&
                qint64(capture.cur_catransacc.size()) < desk.linesPerReceipt;
    s.newPaymentVisible = desk.state != DeskState::ClosedToday;
    s.newPayment = s.newPaymentVisible && !desk.closed && !capturingLine && !capturingPayment;
    // The header's rules: no line buttons for a member in arrears served without the
    // right, no forms of payment for a withdrawal, the pending drafts page once a member
    // is validated.
    s.newLineVisible = s.newLineVisible && capture.header.lineButtonsShown;
    // newLine was worked out before lineButtonsShown narrowed the visibility, so it is combined
    // again; otherwise a hidden button could stay enabled.
    s.newLine = s.newLine && s.newLineVisible;
    s.modifyLineVisible = capture.header.lineButtonsShown;
    s.newPayment = s.newPayment && capture.header.paymentButtonsEnabled;

    s.modifyLine = lines && !capturingLine && !capturingPayment && !capture.cargando_giros;
    s.deleteLine = s.modifyLine;
    s.linesGrid = !capturingLine;
    s.seeCreditsVisible = desk.seesCredits;
    s.seeProductsVisible = desk.seesProducts;
    s.seeCredits = desk.seesCredits && !capturingLine && !capture.cargando_giros;
    s.seeProducts = desk.seesProducts && !capturingLine && !capture.cargando_giros;

    // One captured line or payment is enough to lock the header, so the member and currency cannot
    // change under it.
    s.header = !capturingLine && !capturingPayment && !capture.cargando_giros && !lines && !payments;
    s.remarks = !capturingLine && !capturingPayment;
    s.exit = !capturingLine && !capturingPayment;

    s.paymentsFrame = !capturingPayment;
    s.paymentCapture = capturingPayment;
    // Pages 0 and 4 are not set here and keep their default of true, even in a restricted state.
    s.pages[1] = !restricted && desk.memberChosen;   // the member's drafts: once a member is chosen
    s.pages[2] = !restricted;
    s.pages[3] = !restricted && capture.header.pendingDraftsPage;
    return s;
}

}  // namespace cashdesk::window
