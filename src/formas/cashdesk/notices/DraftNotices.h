#pragma once
// The electronic receipt of a loan paid through a draft in transit (client 0186, when the
// notice switch answers "S"), in three parts so that nothing is sent for a receipt that
// did not commit:
// - before the transaction (prepare): per credit line with a draft, the draft to notify,
//   whether a notice is due (met_carga_cabitanoti), the member's notice data
//   (met_carga_datasoc) and the cashier's answer to "¿Desea hacer envío del comprobante vía
//   correo y por medio de SMS? ", so the question never waits inside an open transaction;
// - inside it (recordingStep, the loan posting's memberNotices step): the notice record
//   (met_actualizar_cabitanoti), "C" or "U"; its failure fails the line and the receipt
//   rolls back;
// - after the commit (send): the e-mail through the mail sender and the SMS through the
//   server, each outcome shown and recorded; a notice that could not be sent is recorded
//   again with the state "F", so no failed notice stands as "C".
// The server procedures give only their arguments and answers: they stay out of the
// server catalogue (tests register fakes). The mail server, port and sender come from the
// mail settings, never from the member's notice row; the attachment only from the
// configured folder.
#include "NoticeOutcomes.h"

#include "core/Decimal.h"
#include "formas/cashdesk/apply/loans/LoanPostingSteps.h"
#include "office/MailSender.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk::window {
class ReceiptCapture;
}

namespace cashdesk::notices {

inline constexpr const char* kNoticeDue = "USP_Sel_Cajas_CargaDatosNotif_Filter";
inline constexpr const char* kNoticeData = "USP_Sel_Cobros_CargaDatosNotif_Filter";
inline constexpr const char* kSendSms = "Usp_Gen_Cajas_EnvioMensajeSMS_Filter";
inline constexpr const char* kNoticeRecord = "USP_Upd_Cajas_ActuNotificacio_Filter";

// Sends one e-mail; the default loads the workstation's mail settings.
using Mailer = std::function<office::MailResult(const office::MailMessage&)>;
Mailer settingsMailer();

// The member's notice data (a row of curDatSoc). The server's mail address, port and
// sender of the row are not kept: the mail settings give them.
struct MemberNoticeData {
    QString cemailasoc, ctelecelul, cnombrecom;
    QString csubjcorre, cmensacorr, cmensafina, curlfileco;
    QString cmensajsms, ctitulosms, crespautom;
};

// One notice to record and send: the draft notified and what the cashier chose.
struct DraftNotice {
    qint64 lineDraft = 0;             // the receipt line's draft (nconstrans)
    QString member, operation, creditLine;
    qint64 draft = 0;                 // the draft notified
    Decimal amount;                   // the draft's amount
    QString email, mobile;            // prp_cemailasoc, prp_ctelecelul
    QString state;                    // "C" the cashier chose to send, "U" declined
    std::optional<MemberNoticeData> data;   // none: curDatSoc had no row, nothing is sent
};

// The three server steps, as the window calls them.
bool met_carga_cabitanoti(Connection& c, const QString& member, const QString& operation, const QString& line,
                          qint64 draft);
bool met_carga_datasoc(Connection& c, const QDateTime& stamp, const QString& member, const QString& operation,
                       const QString& user, std::optional<MemberNoticeData>* data);
bool met_actualizar_cabitanoti(Connection& c, const DraftNotice& n, const QDateTime& stamp, const QString& user,
                               const QString& state, QString* why);

class DraftNotices {
public:
    // Before the transaction: the notices of the capture's credit lines with a draft,
    // each asked of the cashier. `member` is the member id field.
    void prepare(Connection& c, const window::ReceiptCapture& capture, const QString& member, const QDateTime& stamp,
                 const QString& user);
    void clear() { m_notices.clear(); }
    const DraftNotice* forLine(qint64 lineDraft) const;
    const std::vector<DraftNotice>& notices() const { return m_notices; }

private:
    std::vector<DraftNotice> m_notices;
};

// The loan posting's memberNotices step over prepared notices: records the line's notice
// (none prepared: nothing is due). Without notices (null) the step refuses, as a step not
// joined does.
apply::loans::LoanStep recordingStep(std::shared_ptr<const DraftNotices> notices);

// After the commit: the e-mail and the SMS of a recorded "C" notice. Answers the warnings
// to show, empty when everything went (or nothing was due).
QStringList sendDraftNotice(Connection& c, const DraftNotice& n, const QDateTime& stamp, const SentAfter& after,
                            const Mailer& mailer);
// The same in two parts, for a mail sent off the window's thread: the message to send
// (none when nothing is mailed; `refused` says why when the address is refused), then,
// with what the sending gave (none: not sent), the outcome recorded, the SMS and the
// notice log's "F" when something failed.
std::optional<office::MailMessage> draftMail(const DraftNotice& n, QString* refused);
QStringList finishDraftNotice(Connection& c, const DraftNotice& n, const QDateTime& stamp, const SentAfter& after,
                              const std::optional<office::MailResult>& mailed);

QString mailFailedMessage();
QString smsFailedMessage();

}  // namespace cashdesk::notices
