#pragma once
// The receipt as the capture hands it to the applying of a cash transaction: one value
// with everything the application takes as its whole input. ReceiptCapture::handOver
// makes it, and only while the apply rule holds.
#include "formas/cashdesk/header/HeaderState.h"
#include "formas/cashdesk/capture/CaptureRecords.h"
#include "formas/cashdesk/desk/DeskOpening.h"

#include "core/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace cashdesk::payments {

struct ReceiptTotals {
    Decimal receiptTotal;   // txtnmonto_total
    Decimal received;       // txtTotalRecibido
    Decimal applied;        // txtnTotalPagado
    Decimal change;         // txtTotalVuelto
    Decimal pending;        // txtnPendiente
    Decimal cashShown;      // txtnsaldoefec: the desk's cash balance shown
};

struct CapturedReceipt {
    window::OpenDesk desk;              // desk, cashier and the opening's switches
    QString memberId;                   // empty for a payer without member
    QString payerName;                  // txtcnombre
    QString authorisedId;               // the person who withdraws for the member
    int movement = 1;                   // 1 deposit, 2 withdrawal, 3 exchange
    TransactionKind kind = TransactionKind::ProductsAndCredits;
    QString currency;
    std::optional<QString> typedNumber; // the receipt number typed at a desk numbering by hand
    QString observations;               // txtDescripcion
    std::vector<window::TransactionLine> lines;   // in capture order
    std::vector<window::NewInstalment> newInstalments;
    std::vector<window::PaymentLine> payments;    // none for a withdrawal
    ReceiptTotals totals;
    std::vector<window::ChosenInvoice> invoices;
    std::vector<window::ChosenDiscount> discounts;
    std::vector<window::ChosenNote> notes;
    std::vector<qint64> drafts;         // the drafts in transit the receipt uses, once each
    // The drafts the cashier marked on the member's page and on all members' page, in
    // that order, once each (a marked draft is passed into a line by its page's button).
    std::vector<qint64> markedDrafts;
    QString captureKey;                 // made with the first kept line; stored by the apply
};

}  // namespace cashdesk::payments
