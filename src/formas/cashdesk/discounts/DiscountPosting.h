#pragma once
// An invoice-discount payment posted with the receipt (met_aplicadescuento). The discount
// screens leave the payment in the window's cursors: the paid invoices
// (cur_facdescuento: ccodsesion, ccodprovee, cnumfactur, nmontomora, nmontocomi,
// nmontoapli, nmontofact, nmontorete), its prepared journal lines (cur_detcontdesc:
// ccuentacon, ctipomovim, nmontomovi, cdetalleli, ntipocambi and bandera "C" on a refund
// of commission), the discount client (cur_datcandes: ccodclient, dultcalint), the
// payables for commission refunds (_curcxps, optional) and what they wrote beforehand
// (cur_numeasiento, see DiscountUndo.h). Inside the apply's transaction the step lowers
// the sessions' retention by the late interest and commission (when separametr.caplintret
// is "S"), adds the interest and commission lines, the prepared lines and the exchange
// difference to the receipt's entry, checks the refund-expense account, has the invoices
// settled (InvoiceSettlement), writes the payables (seregiscxp) and, for client 0044,
// stamps the receipt on the discount documents and refund notes.
//
// The cursors are only read inside the transaction: a failed apply leaves them as they
// were for the next try, and consumeAfterCommit lets them go once the receipt committed
// (for clients 0044 and 0362 cur_numeasiento with them: the payment is no longer one to
// undo on closing).
#include "InvoiceSettlement.h"

#include "formas/accounting/entries/JournalEntry.h"
#include "formas/cashdesk/apply/ApplyTypes.h"
#include "formas/cashdesk/apply/ReceiptRecords.h"

#include <QString>
#include <vector>

class Connection;
class Cursor;
class DataSession;

namespace cashdesk::window {
class ReceiptCapture;
struct OpenDesk;
struct TransactionLine;
}  // namespace cashdesk::window

namespace cashdesk::discounts {

// What the window hands the apply for its discount lines.
struct DiscountSource {
    DataSession* cursors = nullptr;   // the window's cursors the discount screens filled
    QString monedalocal;              // the local currency
    // The foreign-currency settings of cur_paramdescu, read when the window opened.
    QString cmonedextr, cctareten1, cctacomis1, cctagasde1;
    SettlementFactory settlements = refusingSettlements();
    // The window's prp_modificadescuento, set to false once the payment committed.
    bool* prp_modificadescuento = nullptr;
};

// The window's source: its cursors, its local currency and cur_paramdescu.
DiscountSource windowSource(DataSession& cursors, const window::OpenDesk& desk, bool* prp_modificadescuento);

// Before the transaction, for the receipt's discount line `ordinal` (1 for the first):
// empty when it may be applied, else the refusal. A receipt carries one discount payment,
// and only one the discount screens prepared.
QString refusalBeforeApply(const DiscountSource& source, const QString& conceptCode, int ordinal);

// A step's outcome: ok, or the message the apply shows after its rollback, under its own
// title and icon ("CXP" and "Devolver Comisión" for the boxes of those failures).
struct DiscountStep {
    bool ok = true;
    QString message;
    QString title = QStringLiteral("Mensaje del sistema");
    int icon = 48;
};

class DiscountPosting {
public:
    DiscountPosting(Connection& c, const apply::ApplyDesk& desk, const DiscountSource& source);
    // Steps 1 to 11 into the receipt's entry (`lines`, written by the apply): the entry's
    // type and number and the receipt number come in `keys`; client 0044's documents and
    // notes to stamp in the capture.
    DiscountStep met_aplicadescuento(const apply::ReceiptKeys& keys, const window::ReceiptCapture& capture,
                                     const window::TransactionLine& line, std::vector<EntryLine>* lines);

    // The texts of the steps' failures.
    static QString parametersMessage();
    static QString retentionMessage();
    static QString retentionAccountMessage();
    static QString entryLinesMessage();
    static QString exchangeDifferenceMessage();
    static QString refundAccountReadMessage();
    static QString refundAccountMissingMessage();
    static QString settlementMessage();
    static QString payableMessage();

private:
    const Cursor* cursor(const QString& name) const;
    DiscountStep failed(const QString& message, const QString& title = {}, int icon = 48) const;
    DiscountStep engineFailed(const QString& message, const QString& title = {}, int icon = 48) const;
    bool foreignAccounts() const;

    Connection& m_c;
    apply::ApplyDesk m_desk;
    DiscountSource m_source;
};

// After the receipt committed: the prepared lines, invoices, client and payables let go,
// prp_modificadescuento false, for clients 0044 and 0362 the payment's work sets
// (cur_numeasiento included) closed, and for client 0044 the stamped documents and notes
// emptied.
void consumeAfterCommit(DiscountSource& source, const Installation& in, window::ReceiptCapture& capture);

}  // namespace cashdesk::discounts
