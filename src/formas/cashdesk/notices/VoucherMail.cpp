/*
 * Decides whether a receipt's voucher is to be mailed and to which address, then has the server's
 * procedure register it. askVoucherAddress comes before the transaction and relies on
 * paysListedLoan to skip receipts that need no voucher. met_enviar_comprobante works inside the
 * transaction and shows nothing itself: it logs a failed call and returns its answer, so the
 * caller can roll back before showing the text. voucherAfterCommit takes that same answer once the
 * commit is done.
 */
#include "VoucherMail.h"

#include "formas/cashdesk/apply/CashTransactionApply.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "office/MailAddress.h"

namespace cashdesk::notices {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

}  // namespace

QString voucherFailedMessage() { return s("Se produjo una inconsistencia al enviar el comprobante de pago al asociado."); }
QString notAppliedSuffix() { return s("\nNo se aplicó la transacción."); }

QString noAddressQuestion() {
    return s("Estimado usuario: \n\nEl asociado no tiene configurado un correo electrónico por lo que el comprobante de pago"
             " no podrá ser enviado.\n\n¿Desea ingresar un correo válido?");
}
QString sendToQuestion(const QString& address) {
    return s("Estimado usuario: \n\nEl comprobante de pago será enviado al correo electrónico:\n\n") + address
           + s("\n\n¿Desea enviar el comprobante de pago al correo anterior?");
}

bool askVoucherAddress(Connection& c, const Installation& in, const std::vector<window::TransactionLine>& lines,
                       const QString& member, const std::function<bool(const QString&)>& confirm, QString* address) {
    bool failed = false;
    // False alone is ambiguous: with failed set the click ends after a message, otherwise no
    // listed loan is paid and the click goes on without a question.
    if (!paysListedLoan(c, lines, &failed)) {
        if (failed) Dialogs::current().message(voucherFailedMessage(), s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return !failed;
    }
    QString chosen = address->trimmed();
    if (chosen.isEmpty() && in.hasColumn(s("asmaestras"), s("cemailasoc")))
        chosen = c.scalar(s("SELECT cemailasoc FROM asmaestras WHERE cidasociad = ?"), {member.trimmed()}).toString().trimmed();
    // The check comes after the fallback, so an invalid address already chosen counts as none and
    // the member's is not read in its place.
    if (!office::validMailAddress(chosen)) chosen.clear();
    // The answer is inverted: Yes means the user wants to enter an address first, so the click
    // ends; No lets it go on without one.
    if (chosen.isEmpty()) return !confirm(noAddressQuestion());
    if (!confirm(sendToQuestion(chosen))) return false;
    *address = chosen;
    return true;
}

bool paysListedLoan(Connection& c, const std::vector<window::TransactionLine>& lines, bool* failed) {
    *failed = false;
    for (const window::TransactionLine& l : lines) {
        // Only credit lines with a document can match, as cdocumento is compared with the loan's
        // operation number.
        if (l.ctipotrans.trimmed() != u"Créditos" || l.cdocumento.trimmed().isEmpty()) continue;
        Cursor r;
        if (!c.exec(s("SELECT 1 FROM crprestamo p JOIN caparlinot n ON n.ccodigolin = p.ccodigolin WHERE p.cnumoperac = ?"
                      " LIMIT 1"),
                    {l.cdocumento.trimmed()}, &r)) {
            errorlog::recordLast(s("cafpcajero.aplicar_transaccion"), c);
            *failed = true;
            return false;
        }
        // One match settles it, so the remaining lines are not queried.
        if (!r.isEmpty()) return true;
    }
    return false;
}

VoucherAnswer met_enviar_comprobante(Connection& c, const VoucherInput& in) {
    VoucherAnswer a;
    // Without a receipt number the procedure is not called and the answer is an acceptance with no
    // remark.
    if (in.numerorecibo.trimmed().isEmpty()) {
        a.ok = true;
        return a;
    }
    Cursor cur_envCompro;
    QString why;
    // The arguments go by position, so their order matters. Amounts travel as text with two
    // decimals, 1500 as 1500.00.
    if (!ServerCatalog::instance().call(c, s(kVoucherProcedure),
                                        {in.numerorecibo, QString(), in.member.trimmed(), in.user, in.email,
                                         in.totalPaid.rounded(2).toString(2), in.asiento, in.tipo_asiento, s("9001"),
                                         in.payerText, in.codcaja, in.totalReceived.rounded(2).toString(2),
                                         in.totalChange.rounded(2).toString(2)},
                                        &cur_envCompro, &why)) {
        errorlog::record(s("cafpcajero.met_enviar_comprobante"), s(kVoucherProcedure), why.isEmpty() ? c.lastError() : why);
        a.message = voucherFailedMessage() + notAppliedSuffix();
        return a;
    }
    const QString message = cur_envCompro.isEmpty() || !cur_envCompro.hasColumn(s("cmensajeus"))
                                ? QString()
                                : cur_envCompro.value(0, s("cmensajeus")).toString().trimmed();
    const QString stop = cur_envCompro.isEmpty() || !cur_envCompro.hasColumn(s("cprodujoin"))
                             ? s("N")
                             : cur_envCompro.value(0, s("cprodujoin")).toString().trimmed();
    // A refusal needs both a text and S; a text with another value, or with no cprodujoin column,
    // becomes the remark.
    if (!message.isEmpty() && stop == u"S") {
        a.message = message + notAppliedSuffix();
        return a;
    }
    a.ok = true;
    a.remark = message;
    return a;
}

void voucherAfterCommit(Connection& c, const VoucherInput& in, const VoucherAnswer& answer, const SentAfter& after) {
    if (!answer.remark.isEmpty())
        Dialogs::current().message(answer.remark, s("Mensaje del sistema"), Dialogs::Icon::Information);
    recordOutcome(c, after, {s(kVoucher), in.member, in.email, true, QString()});
}

}  // namespace cashdesk::notices
