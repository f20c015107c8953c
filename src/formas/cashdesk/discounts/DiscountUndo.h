#pragma once
// met_borrarpagofactura: closing the cashier window with an invoice-discount payment the
// discount screens prepared but no receipt applied (clients 0044 and 0362) takes back
// what they wrote. While cur_numeasiento is open the payment counts as prepared; its
// row names the provisional entry (cnumerasiento2), the payment order (nnumedocument2,
// on the bank account of cur_cuentabanco) and the retention liquidation the screens
// numbered for the payment (cnumliqret; empty when they made none).
//
// In one transaction, stopping at the first failure: the entry annulled under "FAC"
// (client 0362) or "FAT", the order marked "U", each invoice's balance set back, each
// session's retention raised by its invoices' retentions, and that liquidation deleted
// with its lines (no other: the newest liquidation may be another desk's). The counter
// of liquidations (separametr.nconliqret, the last number drawn) goes back by one only
// while it still stands at that number, so a liquidation numbered since keeps its number
// unused by the next. A failure rolls everything back and is told and recorded; the work
// sets stay as they were. Once undone the work sets are closed.
//
// A receipt whose commit was sent but whose answer was lost may hold the payment after
// all: when a receipt carries the capture's apply key the payment was applied, and the
// work sets are let go with nothing taken back.
#include <QString>

class Connection;
class DataSession;
class EntryAnnulment;
struct Installation;

namespace cashdesk::discounts {

struct DiscountUndo {
    bool prepared = false;   // a prepared payment was found
    bool applied = false;    // a receipt holds the capture's key: nothing was taken back
    bool ok = true;          // undone, or nothing to undo
    QString message;         // the failing step's message
};
// `applyKey`: the key of the capture the payment belongs to (ReceiptCapture::applyKey).
DiscountUndo undoPreparedPayment(Connection& c, DataSession& cursors, const Installation& in, EntryAnnulment& annulment,
                                 const QString& applyKey = {});

// The window's closing hook: the undo, and its failure told (undoFailedMessage, then the
// step's message).
void met_borrarpagofactura(Connection& c, DataSession& cursors, const Installation& in, EntryAnnulment& annulment,
                           const QString& applyKey = {});
QString undoFailedMessage();

}  // namespace cashdesk::discounts
