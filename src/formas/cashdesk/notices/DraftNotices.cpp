/*
 * Works out which loan drafts get an electronic receipt, records the cashier's choice and delivers
 * the e-mail and SMS. Each draft travels as a DraftNotice: prepare builds it from the capture and
 * two server calls, recordingStep finds it by the line's draft number and records it inside the
 * posting, and sendDraftNotice, or draftMail followed by finishDraftNotice, delivers it. The state
 * letter steers the path: delivery needs "C" and notice data, and a failure rewrites the record as
 * "F". Preparation must come before the posting, because the step looks for notices solely in the
 * shared DraftNotices.
 */
#include "DraftNotices.h"

#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "office/MailAddress.h"

namespace cashdesk::notices {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
const QString kSystem = s("Mensaje del sistema");
const QString kScreen = s("cafpcajero");

// A call of one of the notice procedures; a failure is logged and its text answered.
bool callNotice(Connection& c, const char* procedure, const Params& args, Cursor* out, QString* why) {
    // The catalogue may fail without giving a reason. The log then takes the connection's last
    // error, while the caller gets the text of sqlErrorMessage.
    QString reason;
    if (ServerCatalog::instance().call(c, s(procedure), args, out, &reason)) return true;
    errorlog::record(kScreen + u'.' + s(procedure), s(procedure), reason.isEmpty() ? c.lastError() : reason);
    if (why) *why = reason.isEmpty() ? sqlErrorMessage(c) : reason;
    return false;
}

// Reads the first row, so callers check for an empty cursor first. A column the procedure does not
// answer reads as empty text instead of failing.
QString text(const Cursor& r, const char* column) {
    return r.hasColumn(s(column)) ? r.value(0, s(column)).toString() : QString();
}

// The draft a line notifies (17.120's rule): the first marked draft of the member's list
// for the line's loan (not for a disbursement), else the first marked one of the member's
// list, else of the desk's list.
const drafts::DraftRow* draftToNotify(const window::ReceiptCapture& capture, const window::TransactionLine& l) {
    // A line of type 0010 skips the match by loan. For the others, a marked draft whose operation
    // equals the line's document wins even when another marked draft stands earlier in the list.
    if (l.ccodtipabo.trimmed() != u"0010")
        for (const drafts::DraftRow& d : capture.cur_girotran)
            if (d.marcado && d.cnumoperac.trimmed() == l.cdocumento.trimmed()) return &d;
    // Order matters here: the member's own list is exhausted before the desk's list is tried. The
    // pointer answered refers into the capture, so it is valid only while those lists stay
    // unchanged.
    for (const drafts::DraftRows* list : {&capture.cur_girotran, &capture.cur_todosgirotran})
        for (const drafts::DraftRow& d : *list)
            if (d.marcado) return &d;
    return nullptr;
}

void warn(const QString& text) { Dialogs::current().message(text, kSystem, Dialogs::Icon::Exclamation); }

}  // namespace

QString mailFailedMessage() { return s("Se produjo una inconsistencia al ejecutar el envio del comprobante por correo."); }
QString smsFailedMessage() { return s("No se pudo enviar el mensaje SMS al asociado."); }

Mailer settingsMailer() {
    // The settings are loaded at each sending, not when the mailer is made, so a changed file
    // counts from the next e-mail. A failed load becomes the result's answer, which the caller
    // reports like any other reason.
    return [](const office::MailMessage& m) {
        QString why;
        const auto settings = office::MailSettings::load(office::MailSettings::defaultFile(), &why);
        if (!settings) {
            office::MailResult r;
            r.answer = why;
            return r;
        }
        return office::MailSender(*settings).send(m);
    };
}

bool met_carga_cabitanoti(Connection& c, const QString& member, const QString& operation, const QString& line,
                          qint64 draft) {
    if (member.trimmed().isEmpty()) return false;
    Cursor curNotGiro;
    QString why;
    if (!callNotice(c, kNoticeDue, {member.trimmed(), operation, line, draft, s("9001")}, &curNotGiro, &why)) {
        Dialogs::current().message(why, kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    // The presence of a row is the whole answer; its columns are not read. A failed call also ends
    // as "not due", after its message is shown.
    return !curNotGiro.isEmpty();
}

bool met_carga_datasoc(Connection& c, const QDateTime& stamp, const QString& member, const QString& operation,
                       const QString& user, std::optional<MemberNoticeData>* data) {
    // Emptied first, so that an early return cannot leave the data of a previous member with the
    // caller.
    data->reset();
    if (member.trimmed().isEmpty()) return false;
    Cursor curDatSoc;
    QString why;
    if (!callNotice(c, kNoticeData, {stamp, member.trimmed(), operation, user}, &curDatSoc, &why)) {
        Dialogs::current().message(why, kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    // True with no data means the call worked and found nothing. Callers must test both the result
    // and the optional, as prepare does.
    if (curDatSoc.isEmpty()) return true;
    MemberNoticeData d;
    d.cemailasoc = text(curDatSoc, "cemailasoc").trimmed();
    d.ctelecelul = text(curDatSoc, "ctelecelul").trimmed();
    d.cnombrecom = text(curDatSoc, "cnombrecom").trimmed();
    // Addresses, name and file are trimmed, but the message texts keep their spacing as the server
    // gave it.
    d.csubjcorre = text(curDatSoc, "csubjcorre");
    d.cmensacorr = text(curDatSoc, "cmensacorr");
    d.cmensafina = text(curDatSoc, "cmensafina");
    d.curlfileco = text(curDatSoc, "curlfileco").trimmed();
    d.cmensajsms = text(curDatSoc, "cmensajsms");
    d.ctitulosms = text(curDatSoc, "ctitulosms");
    d.crespautom = text(curDatSoc, "crespautom");
    *data = d;
    return true;
}

bool met_actualizar_cabitanoti(Connection& c, const DraftNotice& n, const QDateTime& stamp, const QString& user,
                               const QString& state, QString* why) {
    if (n.member.trimmed().isEmpty()) {
        *why = s("No se indicó el asociado de la notificación.");
        return false;
    }
    Cursor curNotif;
    // The arguments are positional: the stamp fills three places and the user two. The state comes
    // from the parameter and not from the notice, which lets finishDraftNotice write "F" over a
    // notice that still holds "C".
    return callNotice(c, kNoticeRecord,
                      {n.member.trimmed(), n.operation, n.creditLine, n.draft, n.amount.rounded(4), n.email, n.mobile, stamp,
                       stamp, stamp, user, user, s("9001"), state},
                      &curNotif, why);
}

void DraftNotices::prepare(Connection& c, const window::ReceiptCapture& capture, const QString& member,
                           const QDateTime& stamp, const QString& user) {
    m_notices.clear();
    for (const window::TransactionLine& l : capture.cur_catransacc) {
        // A draft number of zero or less means the line has no draft to notify.
        if (l.ctipotrans.trimmed() != u"Créditos" || l.nconstrans <= 0) continue;
        const drafts::DraftRow* d = draftToNotify(capture, l);
        if (!d) continue;
        // The guarantor pays for the member unless the line is a disbursement.
        const QString guarantor = l.cidfiadore.value_or(QString()).trimmed();
        DraftNotice n;
        // Two draft numbers are kept because they can differ: this one identifies the receipt line
        // for forLine, the other is the draft picked by draftToNotify.
        n.lineDraft = l.nconstrans;
        // The two tests joined by || form one condition. Type 0010 with a guarantor notifies the
        // member, another type with the same guarantor notifies the guarantor, and a blank
        // guarantor falls back to the member.
        n.member = l.ccodtipabo.trimmed() == u"0010" || guarantor.isEmpty() ? member.trimmed() : guarantor;
        n.operation = d->cnumoperac.trimmed();
        n.creditLine = d->ccodigolin.trimmed();
        n.draft = d->nconstrans;
        n.amount = d->nmontotran;
        // Asked before the question, so the cashier is not bothered for a notice that is not due.
        if (!met_carga_cabitanoti(c, n.member, n.operation, n.creditLine, n.draft)) continue;
        // A failed load or a missing row does not drop the notice. It stays in the list without
        // data, so the choice is still recorded but delivery is skipped.
        if (met_carga_datasoc(c, stamp, n.member, n.operation, user, &n.data) && n.data) {
            n.email = n.data->cemailasoc;
            n.mobile = n.data->ctelecelul;
        }
        const bool send = Dialogs::current().question(s("¿Desea hacer envío del comprobante vía correo y por medio de SMS? "),
                                                      s("Mensaje del Sistema"), Dialogs::YesNo, Dialogs::Yes,
                                                      Dialogs::Icon::Information);
        n.state = send ? s("C") : s("U");
        // At most one warning appears, the e-mail first. Neither changes the state, so a member
        // with a mobile and no e-mail can still get the SMS.
        if (send && n.email.isEmpty())
            warn(s("El asociado no tiene configurado el correo. No se puede enviar el comprobante electrónico."));
        else if (send && n.mobile.isEmpty())
            warn(s("El asociado no tiene configurado el número celular. No se puede enviar el mensaje SMS."));
        m_notices.push_back(std::move(n));
    }
}

const DraftNotice* DraftNotices::forLine(qint64 lineDraft) const {
    // The first match wins if two notices share a draft number. The pointer is good until the list
    // is next prepared or cleared.
    for (const DraftNotice& n : m_notices)
        if (n.lineDraft == lineDraft) return &n;
    return nullptr;
}

apply::loans::LoanStep recordingStep(std::shared_ptr<const DraftNotices> notices) {
    if (!notices) return apply::loans::LoanPostingSteps().memberNotices;
    // The lambda shares ownership of the notices and reads them when the step runs, so it may be
    // built before prepare fills them.
    return [notices](apply::loans::LoanPostingContext& ctx) {
        const DraftNotice* n = notices->forLine(ctx.line.nconstrans);
        if (!n) return true;
        QString why;
        return met_actualizar_cabitanoti(ctx.c, *n, ctx.keys.fecha_hora, ctx.desk.user, n->state, &why) || ctx.fail(why);
    };
}

std::optional<office::MailMessage> draftMail(const DraftNotice& n, QString* refused) {
    refused->clear();
    // No message with `refused` empty means there is nothing to mail; a filled `refused` means the
    // address itself was rejected.
    if (n.state != u"C" || !n.data || n.email.isEmpty()) return std::nullopt;
    if (!office::validMailAddress(n.email)) {
        *refused = apply::CashTransactionApply::invalidAddressMessage();
        return std::nullopt;
    }
    const MemberNoticeData& d = *n.data;
    office::MailMessage m;
    m.to = QStringList{n.email};
    m.subject = d.csubjcorre;
    m.body = d.cmensacorr + u'\n' + d.cmensafina;
    if (!d.curlfileco.isEmpty()) m.attachments = QStringList{d.curlfileco};
    return m;
}

QStringList finishDraftNotice(Connection& c, const DraftNotice& n, const QDateTime& stamp, const SentAfter& after,
                              const std::optional<office::MailResult>& mailed) {
    QStringList warnings;
    if (n.state != u"C" || !n.data) return warnings;
    const MemberNoticeData& d = *n.data;
    QStringList failures;
    // An e-mail address without a sending result can only be a refused address here, since
    // draftMail's other reasons for giving no message are excluded by the checks above.
    if (!n.email.isEmpty()) {
        Outcome o{s(kReceiptMail), n.member, n.email};
        if (mailed) {
            o.sent = mailed->sent;
            o.reason = mailed->answer;
        } else {
            o.reason = apply::CashTransactionApply::invalidAddressMessage();
        }
        recordOutcome(c, after, o);
        if (!o.sent) {
            warnings << mailFailedMessage() + u'\n' + o.reason;
            failures << o.reason;
        }
    }
    // The SMS does not depend on the e-mail: it is tried even when the mail failed, and it gets
    // its own outcome row.
    if (!n.mobile.isEmpty()) {
        Outcome o{s(kReceiptSms), n.member, n.mobile};
        Cursor curEnvSMS;
        o.sent = callNotice(c, kSendSms, {n.mobile.trimmed(), d.cmensajsms, n.member, d.ctitulosms, d.crespautom}, &curEnvSMS,
                            &o.reason);
        recordOutcome(c, after, o);
        if (!o.sent) {
            warnings << smsFailedMessage() + u'\n' + o.reason;
            failures << o.reason;
        }
    }
    // The notice log must not say "C" for a notice that did not go out.
    QString why;
    // One failure is enough. With the e-mail sent and the SMS refused, the outcomes are "E" and
    // "F" while the notice record becomes "F".
    if (!failures.isEmpty() && !met_actualizar_cabitanoti(c, n, stamp, after.user, s("F"), &why))
        warnings << why;
    return warnings;
}

QStringList sendDraftNotice(Connection& c, const DraftNotice& n, const QDateTime& stamp, const SentAfter& after,
                            const Mailer& mailer) {
    QString refused;
    const std::optional<office::MailMessage> mail = draftMail(n, &refused);
    std::optional<office::MailResult> mailed;
    // Blocks until the mailer answers; ReceiptNotices::queue uses the two separate parts when the
    // mail goes through its queue.
    if (mail) mailed = mailer(*mail);
    return finishDraftNotice(c, n, stamp, after, mailed);
}

}  // namespace cashdesk::notices
