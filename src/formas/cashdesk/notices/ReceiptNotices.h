#pragma once
// The notices of one receipt, as the apply calls them at its three moments: before the
// transaction (the notice switch of client 0186 and the cashier's answers for the draft
// notices), inside it as its last step (the savings alerts of client 0272 decided, the
// e-mailed voucher registered; a failure rolls the receipt back), and after the commit
// (every sending queued on the result's outbox, in order: the draft notices, the
// voucher's remark, the savings alerts, the loan-cancellation notices of client 0090;
// with the window's mail queue the draft notices' e-mails go off the window's thread).
// Nothing queued can undo or repeat the receipt; each item shows and records its outcome.
#include "CancellationNotices.h"
#include "DraftNotices.h"
#include "SavingsAlerts.h"
#include "VoucherMail.h"

#include "formas/cashdesk/apply/ApplyTypes.h"
#include "formas/cashdesk/apply/ReceiptRecords.h"

#include "office/MailQueue.h"

#include <memory>

class Connection;

namespace cashdesk::window {
class ReceiptCapture;
}

namespace cashdesk::notices {

// Why the receipt must roll back: the text and its icon.
struct NoticeRefusal {
    QString message;
    int icon = 48;
};

class ReceiptNotices {
public:
    ReceiptNotices();

    // Before the transaction: sets the desk's prp_cusanotica for this apply and asks the
    // draft notices' question.
    void prepare(Connection& c, apply::ApplyDesk& desk, const window::ReceiptCapture& capture, const QString& member,
                 const QDateTime& stamp);
    // Inside the transaction, after the desk balance and the lines: false with the
    // refusal when the receipt must roll back.
    bool beforeCommit(Connection& c, const apply::ApplyDesk& desk, const window::ReceiptCapture& capture,
                      const apply::ReceiptHeader& header, const apply::ReceiptKeys& keys,
                      const std::vector<apply::MovementAlert>& alerts, NoticeRefusal* refusal);
    // After the commit: the sendings queued on the outbox.
    void queue(Connection& c, const apply::ApplyDesk& desk, const apply::ReceiptKeys& keys, apply::ApplyResult& result);

    // The draft notices prepared, for the loan posting's memberNotices step: the same
    // object for the notices' whole life, emptied at each prepare and after each queue.
    std::shared_ptr<const DraftNotices> draftNotices() const { return m_drafts; }

    // What the window gives: the voucher's address (prp_cemailasoc) and payer text, the
    // e-mail sender (tests give their own).
    void setVoucherAddress(const QString& address) { m_voucherAddress = address; }
    void setPayerText(const QString& text) { m_payerText = text; }
    void setMailer(Mailer mailer) { m_mailer = std::move(mailer); }
    // The window's mail queue: with it the draft notices' e-mails are sent off the
    // window's thread and their outcomes recorded when they end; without it, in turn.
    void setMailQueue(office::MailQueue* queue) { m_mailQueue = queue; }

private:
    QString voucherAddress(Connection& c, const apply::ApplyDesk& desk, const QString& member) const;

    std::shared_ptr<DraftNotices> m_drafts;
    Mailer m_mailer;
    office::MailQueue* m_mailQueue = nullptr;
    QString m_voucherAddress, m_payerText;
    // Decided inside the transaction, sent after it.
    std::optional<std::pair<VoucherInput, VoucherAnswer>> m_voucher;
    std::vector<PreparedAlert> m_alerts;
    std::vector<OperationToNotify> m_cancellations;
};

}  // namespace cashdesk::notices
