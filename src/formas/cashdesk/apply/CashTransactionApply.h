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
// Product and certificate lines post through apply/products/, loan lines through the
// loan posting (apply/loans/, aplicar_creditos with the desk's steps): the loan's
// transaction, instalments, update, arrangement and journal lines, all inside the
// receipt's one transaction. The loan lines' questions (the term question) and the
// server's word on their descending-instalment mode are settled in prepare, before the
// transaction opens. A concept settled by invoice discount posts through discounts/ (the
// payment the discount screens prepared, handed over with useDiscounts). Exchanges are
// refused.
#include "ApplyTypes.h"
#include "LastClaims.h"
#include "ReceiptPostings.h"
#include "loans/LoanLineFacts.h"
#include "loans/LoanPostingSteps.h"

#include "formas/cashdesk/discounts/DiscountPosting.h"
#include "formas/cashdesk/notices/ReceiptNotices.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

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
    // After a commit: prints the receipt, shows "Transacción aplicada correctamente", runs
    // the outbox in order (a failure only warns) and answers the receipt-number field's
    // next value, right-aligned in 11 characters.
    QString afterCommit(ApplyResult& result);
    // The invoice-discount payment prepared in the window's cursors, for a line whose
    // concept is a discount payment (cfactoreos "D"); without it such a line is refused.
    void useDiscounts(discounts::DiscountSource source) { m_discounts = std::move(source); }

    // The notices of the receipt: the window gives the voucher's address and the mail
    // sender; the loan posting's memberNotices step reads the prepared draft notices.
    notices::ReceiptNotices& notices() { return m_notices; }

    // The texts of this system's own refusals.
    static QString alreadyAppliedMessage(const QString& receipt);
    static QString exchangeNotYetMessage();
    // `engineError`: the failure of the draw's statement, told instead of the numbering.
    static QString noConsecutiveMessage(const QString& conceptCode, const QString& engineError = {});
    static QString commitFailedMessage();
    static QString invalidAddressMessage();

private:
    ApplyResult fail(ApplyResult r, const QString& message, int icon = 48);
    ApplyResult finishFailure(ApplyResult r, const QString& receiptTyped);
    void show(const ApplyResult& r);
    bool writePendingCharges(const QString& member, const QHash<QString, Decimal>& paid, QString* error);
    // Client 0031: whether and where the receipt is e-mailed; false ends the click.
    bool chooseReceiptMail(const QString& member);
    bool cancelInvoices(const window::ReceiptCapture& capture, const window::TransactionLine& line,
                        const ReceiptKeys& keys, QString* error);
    // The concept lines' consecutives from their concepts' counters (`rows`: the lines),
    // a run per concept in the order handed out, claimed with the receipt's other last
    // claims; a concept that cannot be drawn refuses with noConsecutiveMessage.
    void claimConceptConsecutives(const std::vector<std::pair<size_t, const window::TransactionLine*>>& rows,
                                  QHash<QString, std::vector<qint64>>* consecutives, LastClaims& claims);
    // Whether the receipt's entry number can be drawn in its last step: false when a line
    // hands the number mid-way to a writer that does not take it later (an exchange
    // difference, a disbursement's loan, new instalments, a client's settlement
    // procedures); the number is then drawn first, as the header is sent.
    bool entryDrawnLast(const window::ReceiptCapture& capture) const;
    // The facts of every loan line of the capture, in capture order (others get none);
    // the term question is put through `ask` when given. False after its message.
    bool settleLoanLines(const window::ReceiptCapture& capture, const QString& member, const loans::TermAsker& ask,
                         QString* message);

    Connection& m_c;
    ApplyDesk m_desk;
    ApplyQuestions m_questions;
    bool m_mailReceipt = false;
    QString m_mailAddress;
    notices::ReceiptNotices m_notices;   // before the loan steps, which record its draft notices
    loans::LoanPostingSteps m_loanSteps;
    std::vector<loans::LoanLineFacts> m_loanFacts;   // per capture line, settled by prepare
    bool m_loanFactsSettled = false;
    discounts::DiscountSource m_discounts;
};

}  // namespace cashdesk::apply
