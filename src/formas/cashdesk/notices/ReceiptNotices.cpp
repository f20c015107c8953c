/*
 * Carries one receipt's notices across its transaction. Calls must run in the order prepare,
 * beforeCommit, queue: the first collects the cashier's choices, the second decides alerts,
 * voucher and cancellations into members, and the last copies them into outbox items and empties
 * the members. Draft notices sit in a shared object that the loan posting reads between the first
 * two moments. A refusal from beforeCommit tells the caller to roll back, so queue belongs only
 * after a successful commit.
 */
#include "ReceiptNotices.h"

#include "NoticeSwitch.h"

#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "office/MailAddress.h"

namespace cashdesk::notices {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

}  // namespace

ReceiptNotices::ReceiptNotices() : m_drafts(std::make_shared<DraftNotices>()), m_mailer(settingsMailer()) {}

void ReceiptNotices::prepare(Connection& c, apply::ApplyDesk& desk, const window::ReceiptCapture& capture,
                             const QString& member, const QDateTime& stamp) {
    // Cleared before the switch is asked, so an apply with the switch off cannot record notices
    // left by an earlier receipt that never reached queue.
    m_drafts->clear();
    desk.switches.prp_cusanotica = noticeSwitchOfApply(c, desk.installation);
    if (desk.switches.prp_cusanotica == u"S") m_drafts->prepare(c, capture, member, stamp, desk.user);
}

QString ReceiptNotices::voucherAddress(Connection& c, const apply::ApplyDesk& desk, const QString& member) const {
    QString address = m_voucherAddress.trimmed();
    // The stored address is read only when the window gave none. A mistyped window address
    // therefore ends as no address, not as the member's stored one.
    if (address.isEmpty() && !member.isEmpty() && desk.installation.hasColumn(s("asmaestras"), s("cemailasoc")))
        address = c.scalar(s("SELECT cemailasoc FROM asmaestras WHERE cidasociad = ?"), {member}).toString().trimmed();
    // Only an address of the usual form reaches the server.
    return office::validMailAddress(address) ? address : QString();
}

bool ReceiptNotices::beforeCommit(Connection& c, const apply::ApplyDesk& desk, const window::ReceiptCapture& capture,
                                  const apply::ReceiptHeader& header, const apply::ReceiptKeys& keys,
                                  const std::vector<apply::MovementAlert>& alerts, NoticeRefusal* refusal) {
    // Results of an earlier attempt that was refused or rolled back must not be queued with this
    // receipt.
    m_voucher.reset();
    m_alerts.clear();
    const QString member = header.cidasociad.trimmed();
    m_cancellations = desk.installation.isClient({"0090"})
                          ? operationsToNotify(desk.switches.prp_notificacionhabilitada, member, capture.cur_catransacc)
                          : std::vector<OperationToNotify>{};
    // The savings alerts of the product lines.
    for (const apply::MovementAlert& a : alerts) {
        std::optional<PreparedAlert> alert;
        QString why;
        // Success without an alert means none is due. False is reserved for a failed lookup, which
        // stops the receipt before the voucher step.
        if (!decideAlert(c, desk.installation, a, globals().vpbc_nomempresa, header.observaciones, &alert, &why)) {
            *refusal = {why, 48};
            return false;
        }
        if (alert) m_alerts.push_back(*alert);
    }
    // The e-mailed voucher, the last step before the commit.
    if (desk.switches.prp_cenvcorreo == u"S") {
        // The flag separates "no listed loan" from "could not find out": the first skips the
        // voucher, the second refuses the receipt.
        bool failed = false;
        const bool listed = paysListedLoan(c, capture.cur_catransacc, &failed);
        if (failed) {
            *refusal = {voucherFailedMessage() + notAppliedSuffix(), 16};
            return false;
        }
        if (listed) {
            VoucherInput in;
            in.numerorecibo = keys.numerorecibo;
            in.member = member;
            in.user = desk.user;
            in.email = voucherAddress(c, desk, member);
            in.totalPaid = capture.lineTotal();
            in.asiento = keys.asiento;
            in.tipo_asiento = keys.tipo_asiento;
            in.payerText = m_payerText;
            in.codcaja = desk.codcaja;
            in.totalReceived = capture.receivedTotal();
            in.totalChange = capture.change();
            const VoucherAnswer answer = met_enviar_comprobante(c, in);
            if (!answer.ok) {
                *refusal = {answer.message, 16};
                return false;
            }
            // Input and answer are kept together because voucherAfterCommit needs both once the
            // transaction is over.
            m_voucher = std::make_pair(in, answer);
        }
    }
    return true;
}

void ReceiptNotices::queue(Connection& c, const apply::ApplyDesk& desk, const apply::ReceiptKeys& keys,
                           apply::ApplyResult& result) {
    // The lambdas below hold copies of the notices and of this data, so they outlive the clearing
    // at the end. The connection is held by reference and must still exist when the outbox runs.
    const SentAfter after{keys.numerorecibo, desk.codcaja, desk.user};
    const QDateTime stamp = keys.fecha_hora;
    for (const DraftNotice& n : m_drafts->notices()) {
        if (n.state != u"C" || !n.data) continue;
        QString refused;
        std::optional<office::MailMessage> mail = draftMail(n, &refused);
        if (!m_mailQueue || !mail) {
            // Also taken with a mail queue when there is no message to post. sendDraftNotice then
            // skips the mailer, records a refused address if there was one, and still sends the
            // SMS.
            result.outbox.push_back([&c, n, stamp, after, mailer = m_mailer] {
                return sendDraftNotice(c, n, stamp, after, mailer).join(u'\n');
            });
            continue;
        }
        // The e-mail goes off the window's thread; its outcome, the SMS and the notice
        // log follow on the window's thread when the sending ends.
        result.outbox.push_back([&c, n, stamp, after, mailer = m_mailer, queue = m_mailQueue, message = std::move(*mail)] {
            queue->post(message, mailer, [&c, n, stamp, after, queue](const office::MailResult& sent) {
                const QStringList warnings = finishDraftNotice(c, n, stamp, after, sent);
                // A window that is closing records the outcome and shows nothing.
                if (!warnings.isEmpty() && !queue->closing())
                    Dialogs::current().message(warnings.join(u'\n'), s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
            });
            // The sending has not ended yet, so the item has no warning to give; the callback
            // shows its own.
            return QString();
        });
    }
    if (m_voucher)
        result.outbox.push_back([&c, voucher = *m_voucher, after] {
            voucherAfterCommit(c, voucher.first, voucher.second, after);
            return QString();
        });
    // One item per alert, so each failure brings back its own text.
    for (const PreparedAlert& a : m_alerts)
        result.outbox.push_back([&c, a, after] { return sendAlert(c, a, after); });
    if (!m_cancellations.empty())
        result.outbox.push_back([&c, in = desk.installation, rows = m_cancellations, after] {
            met_enviar_notificacion(c, in, rows, after);
            return QString();
        });
    // Emptied in place, not replaced, because the posting step may hold the same shared object.
    m_drafts->clear();
    m_voucher.reset();
    m_alerts.clear();
    m_cancellations.clear();
}

}  // namespace cashdesk::notices
