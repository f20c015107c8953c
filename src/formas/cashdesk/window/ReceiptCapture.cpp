/*
 * Holds the receipt being captured and derives from it which controls of the cashier window may be
 * used. Lines and forms of payment sit in two lists whose totals are summed afresh on each call,
 * so no stored total can fall behind them. controlStates() is a pure function of the desk's facts
 * and the capture: it changes neither, and the window calls it again after each change and paints
 * the result.
 */
#include "ReceiptCapture.h"

#include <QUuid>

namespace cashdesk::window {

TransactionLine ReceiptCapture::deskLine(const QDateTime& capturedAt) {
    TransactionLine line;
    line.corigenmov = QStringLiteral("A");
    line.origen = QStringLiteral("CA");
    line.nconstrans = 0;
    line.dfetransac = capturedAt;
    return line;
}

// A draft's line carries the draft's number in nconstrans, where a line typed at the desk carries
// 0; origen keeps its initial value here.
TransactionLine ReceiptCapture::draftLine(qint64 draft, bool payrollInTransit, const QDateTime& createdAt) {
    TransactionLine line;
    line.corigenmov = QStringLiteral("A");
    line.nconstrans = draft;
    line.cplanitran = payrollInTransit;
    line.dfetransac = createdAt;
    return line;
}

Decimal ReceiptCapture::lineTotal() const {
    Decimal total;
    for (const TransactionLine& l : cur_catransacc) total = total + l.nmontotran;
    return total;
}

Decimal ReceiptCapture::receivedTotal() const {
    Decimal total;
    for (const PaymentLine& p : cur_formapago) total = total + p.nmontoreci;
    return total;
}

// Without any form of payment the change is zero, not the negative of the lines' total. With lines
// of 100, payments of 120 give 20 to hand back and payments of 80 give -20, a shortfall.
Decimal ReceiptCapture::change() const { return cur_formapago.empty() ? Decimal() : receivedTotal() - lineTotal(); }

void ReceiptCapture::clear() {
    cur_catransacc.clear();
    cur_formapago.clear();
    cur_fcfactura.clear();
    applyKey.clear();
}

void ReceiptCapture::keepApplyKey() {
    // The first key stays until clear(), so repeated calls for one receipt keep naming the same
    // attempt.
    if (applyKey.isEmpty()) applyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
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
    const Decimal zero;
    // The payments test is needed beside the change test, because change() is zero when nothing
    // was paid and would pass as covered.
    const bool ready = capture.movement == MovementKind::Withdrawal
                           ? capture.lineTotal() > zero && lines
                           : capture.change() >= zero && capture.lineTotal() > zero && capture.receivedTotal() > zero &&
                                 lines && payments;
    s.apply = s.applyVisible && !desk.closed && ready && !capturingLine && !capturingPayment;

    s.newLineVisible = desk.state != DeskState::ClosedToday;
    // The limit compares the lines already captured: with a limit of 8, the button is on at 7
    // lines and off at 8.
    s.newLine = s.newLineVisible && !desk.closed && !capturingLine && !capturingPayment && !capture.cargando_giros &&
                qint64(capture.cur_catransacc.size()) < desk.linesPerReceipt;
    s.newPaymentVisible = desk.state != DeskState::ClosedToday;
    s.newPayment = s.newPaymentVisible && !desk.closed && !capturingLine && !capturingPayment;
    // The header's rules: no line buttons for a member in arrears served without the
    // right, no forms of payment for a withdrawal, the pending drafts page once a member
    // is validated.
    s.newLineVisible = s.newLineVisible && capture.header.lineButtonsShown;
    // Visibility may have been taken away by the header's rule just above, after newLine was
    // computed, so the two are joined again here.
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

    // The header opens only for an empty receipt, which keeps the member, currency and movement
    // from changing under lines or payments already captured.
    s.header = !capturingLine && !capturingPayment && !capture.cargando_giros && !lines && !payments;
    s.remarks = !capturingLine && !capturingPayment;
    s.exit = !capturingLine && !capturingPayment;

    s.paymentsFrame = !capturingPayment;
    s.paymentCapture = capturingPayment;
    // Pages 0 and 4 are not set here and keep the initial value of ControlStates.
    s.pages[1] = !restricted && desk.memberChosen;   // the member's drafts: once a member is chosen
    s.pages[2] = !restricted;
    s.pages[3] = !restricted && capture.header.pendingDraftsPage;
    return s;
}

}  // namespace cashdesk::window
