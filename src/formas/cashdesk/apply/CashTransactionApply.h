#pragma once
// Applying a cash receipt: the checks that need the cashier's answers (prepare, before
// any transaction opens), the one database transaction that draws the numbers and writes
// the journal entry, the receipt's header, lines and forms of payment, the extraordinary
// concepts' postings, the payables, the pending charges paid and the desk balance (run),
// and what follows a commit (afterCommit). A plain class with no widget: the cashier
// window hands it the capture and shows nothing of its own.
//
// Once only: the capture's key (ReceiptCapture::applyKey) is stored with the receipt in a
// unique column, and a capture whose key a receipt holds is refused before anything is
// written; the capture is cleared right after the commit. A failed commit keeps the
// capture, so that a retry after a lost connection is refused if the commit did land.
//
// Product and certificate lines post through apply/products/, a concept settled by
// invoice discount through discounts/ (the payment the discount screens prepared, handed
// over with useDiscounts). Loan lines are refused until their postings exist, and so are
// exchanges.
#include "ApplyTypes.h"
#include "ReceiptPostings.h"

#include "formas/cashdesk/discounts/DiscountPosting.h"
#include "formas/cashdesk/window/ReceiptCapture.h"

class Connection;

namespace cashdesk::apply {

class CashTransactionApply {
public:
    CashTransactionApply(Connection& c, ApplyDesk desk, ApplyQuestions questions = {});

    // The checks before the transaction, questions included; a refusal is shown and
    // answers false, and nothing was written.
    bool prepare(const window::ReceiptCapture& capture, const ReceiptHeader& header);
    // The transaction. On failure everything is rolled back and the message is shown
    // once; on success the capture is cleared.
    ApplyResult run(window::ReceiptCapture& capture, const ReceiptHeader& header);
    // After a commit: prints the receipt, runs the outbox (a failure only warns), shows
    // "Transacción aplicada correctamente" and answers the receipt-number field's next
    // value, right-aligned in 11 characters.
    QString afterCommit(ApplyResult& result);
    // The invoice-discount payment prepared in the window's cursors, for a line whose
    // concept is a discount payment (cfactoreos "D"); without it such a line is refused.
    void useDiscounts(discounts::DiscountSource source) { m_discounts = std::move(source); }

    // The texts of this system's own refusals.
    static QString alreadyAppliedMessage(const QString& receipt);
    static QString lineKindNotYetMessage(const QString& kind);
    static QString exchangeNotYetMessage();
    static QString noConsecutiveMessage(const QString& conceptCode);
    static QString commitFailedMessage();
    static QString invalidAddressMessage();
    // An address of the usual form (name@domain.tld), with no blanks, quotes or separators
    // that a mail header could be split on.
    static bool validAddress(const QString& address);

private:
    ApplyResult fail(ApplyResult r, const QString& message, int icon = 48);
    ApplyResult finishFailure(ApplyResult r, const QString& receiptTyped);
    void show(const ApplyResult& r);
    bool writePendingCharges(const QString& member, const QHash<QString, Decimal>& paid, QString* error);
    // Client 0031: whether and where the receipt is e-mailed; false ends the click.
    bool chooseReceiptMail(const QString& member);
    bool cancelInvoices(const window::ReceiptCapture& capture, const window::TransactionLine& line,
                        const ReceiptKeys& keys, QString* error);

    Connection& m_c;
    ApplyDesk m_desk;
    ApplyQuestions m_questions;
    bool m_mailReceipt = false;
    QString m_mailAddress;
    discounts::DiscountSource m_discounts;
};

}  // namespace cashdesk::apply
