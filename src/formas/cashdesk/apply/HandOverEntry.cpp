/*
 * Copies a captured receipt into the applying's two inputs, field by field and without checks: one
 * function fills the desk and session, the other the header.
 */
#include "HandOverEntry.h"

namespace cashdesk::apply {

ApplyDesk deskOf(const payments::CapturedReceipt& r, const QString& user, const QDate& today, const QString& memberWord,
                 const Installation& in) {
    ApplyDesk d;
    d.codcaja = r.desk.codcaja;
    d.caja = r.desk.caja;
    d.codcajero = r.desk.codcajero;
    d.user = user;
    d.currency = r.currency;
    d.today = today;
    d.memberWord = memberWord;
    // True whenever a number was handed over, even an empty one; headerOf turns a missing number
    // into an empty string, so this flag alone tells the two apart.
    d.manualNumbers = r.typedNumber.has_value();
    d.switches = r.desk.switches;
    d.installation = in;
    return d;
}

ReceiptHeader headerOf(const payments::CapturedReceipt& r, const std::optional<QDate>& transactionDate) {
    ReceiptHeader h;
    h.cidasociad = r.memberId;
    h.cnombre = r.payerName;
    h.observaciones = r.observations;
    h.ccedulaaut = r.authorisedId;
    h.typedNumber = r.typedNumber.value_or(QString());
    h.transactionDate = transactionDate;
    h.cashShown = r.totals.cashShown;
    return h;
}

}  // namespace cashdesk::apply
