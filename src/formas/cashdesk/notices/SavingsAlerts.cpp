/*
 * Decides whether a savings movement deserves an alert and later has the server send it.
 * decideAlert gathers address, product and threshold and fills a PreparedAlert; sendAlert passes
 * that to the procedure and records the outcome. The two are separate so that the decision can
 * refuse a receipt while the sending cannot.
 */
#include "SavingsAlerts.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

namespace cashdesk::notices {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The database error goes to the log and the caller gets a fixed text. Answering false lets each
// failed query leave decideAlert in one statement.
bool failed(Connection& c, const char* text, QString* why) {
    errorlog::recordLast(s("cafpcajero.met_emailalertusp"), c);
    *why = s(text);
    return false;
}

}  // namespace

QString alertFailedMessage() { return s("Se presentó una inconsistencia al enviar el correo electrónico al asociado"); }

bool decideAlert(Connection& c, const Installation& in, const apply::MovementAlert& movement, const QString& company,
                 const QString& conceptText, std::optional<PreparedAlert>* alert, QString* why) {
    alert->reset();
    const char* const noAddress = "Se presentó una inconsistencia al momento de obtener el email del asociado";
    // 1-2. The member's address; an installation whose members carry none sends nothing.
    if (!in.hasColumn(s("asmaestras"), s("cemailasoc"))) return true;
    Cursor member;
    if (!c.exec(s("SELECT cemailasoc FROM asmaestras m WHERE m.cidasociad = ?"
                  " AND NOT EXISTS (SELECT 1 FROM asnocorreo n WHERE n.cidasociad = m.cidasociad)"),
                {movement.member.trimmed()}, &member))
        return failed(c, noAddress, why);
    // A member listed in asnocorreo gives no row, and so is treated like one without an address:
    // no alert and no failure.
    const QString email = member.isEmpty() ? QString() : member.value(0, 0).toString().trimmed();
    if (email.isEmpty()) return true;
    // 3. The product's name and its currency's sign.
    Cursor product;
    if (!c.exec(s("SELECT d.cdesdeducc, m.csigmoneda FROM decdeducci d LEFT JOIN comoneda m ON m.ccodmoneda = d.ccodmoneda"
                  " WHERE d.ccoddeducc = ?"),
                {movement.product.trimmed()}, &product))
        return failed(c, noAddress, why);
    // The left join keeps a product that has no currency row; its sign is then blank in the text.
    const QString name = product.isEmpty() ? QString() : product.value(0, 0).toString().trimmed();
    const QString sign = product.isEmpty() ? QString() : product.value(0, 1).toString().trimmed();
    // 4. The texts.
    const QString amount = movement.amount.rounded(2).toGroupedString(2).trimmed();
    // The amount in the text is rounded to two decimals, while the threshold below compares the
    // amount as it came.
    const QString detail = (movement.deposit ? s("le informa que se ha efectuado un depósito de su ")
                                             : s("le informa que se ha efectuado un retiro de su "))
                           + name + s(" por un monto de ") + sign + amount;
    // 5-6. Only above the threshold.
    Cursor threshold;
    if (!c.exec(s("SELECT nmontalert FROM crparametr"), {}, &threshold))
        return failed(c, "Se presentó una inconsistencia al momento de obtener el monto mínimo", why);
    const Decimal minimum = threshold.isEmpty() ? Decimal(0) : threshold.value(0, 0).toDecimal();
    // The limit itself does not alert: with a minimum of 500, a movement of 500 sends nothing and
    // 500.01 does. Without a parameter row the minimum is 0, so any positive amount passes.
    if (movement.amount <= minimum) return true;
    *alert = PreparedAlert{company, s("Movimiento de Ahorro"), movement.member.trimmed(), detail, conceptText.trimmed(), email};
    return true;
}

QString sendAlert(Connection& c, const PreparedAlert& a, const SentAfter& after) {
    Cursor cur_envio;
    QString why;
    Outcome o{s(kSavingsAlert), a.member, a.email};
    // A call that succeeds is not yet a sending: only "S" in the first row's resultado counts. An
    // empty answer or a missing column is recorded as a failure.
    if (!ServerCatalog::instance().call(c, s(kAlertProcedure), {a.company, a.subject, a.member, a.detail, a.conceptText},
                                        &cur_envio, &why)) {
        o.reason = why.isEmpty() ? c.lastError() : why;
    } else if (cur_envio.isEmpty() || !cur_envio.hasColumn(s("resultado"))
               || cur_envio.value(0, s("resultado")).toString().trimmed() != u"S") {
        o.reason = s("El servidor no confirmó el envío.");
    } else {
        o.sent = true;
    }
    recordOutcome(c, after, o);
    return o.sent ? QString() : alertFailedMessage() + u'\n' + o.reason;
}

}  // namespace cashdesk::notices
