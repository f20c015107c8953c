/*
 * Checks a payment request and writes it in one transaction, answering with messages and the step
 * that failed. save wraps saveOnce in a retry; saveOnce runs check first, outside the transaction,
 * and then builds a RequestDocument for BankDocumentSave, which works on the same connection. The
 * caller's hook comes last before the commit, so its writes on that connection stand or fall with
 * the request. The input is never changed, which lets a second attempt start from the same values.
 */
#include "PaymentRequestSave.h"

#include "RequestReads.h"

#include "db/Connection.h"
#include "services/BusyRetry.h"
#include "services/SqlErrors.h"

namespace requests {

namespace {

using Step = bankdocs::SaveResult::Step;

const QString kInconsistency = QStringLiteral("Mensaje de inconsistencia");
const QString kValidation = QStringLiteral("Mensaje de Validación");
const QString kSystem = QStringLiteral("Mensaje del sistema");

bankdocs::Message stop(const QString& text, const QString& title) { return {text, title, Dialogs::Icon::Stop}; }

}  // namespace

// An early return with one message is a check that stops; told.push_back without a return lets the
// later checks add theirs. The order of the vector is the order of display, so moving a check
// changes what the user sees first.
std::vector<bankdocs::Message> PaymentRequestSave::check(const PaymentRequestInput& in) {
    std::vector<bankdocs::Message> told;
    const PaymentRequest& h = in.header;
    // 1-3 stop at once.
    if (h.description.trimmed().isEmpty()) return {stop(QStringLiteral("Debe ingresar la Descripción del Movimiento"), kInconsistency)};
    // Rounded before the test: 0.004 becomes 0.00 and is refused, although it is above zero as
    // typed.
    if (h.nmontomovi.rounded(2) <= Decimal())
        return {stop(QStringLiteral("El monto del movimiento bancario debe ser mayor a cero"), kInconsistency)};
    if (h.cbenefbanc.trimmed().isEmpty())
        return {stop(QStringLiteral("Debe ingresar el nombre del beneficiario"), QStringLiteral("Mensaje de Error"))};

    // 4-5. A new request's number is taken and checked only inside the save's transaction,
    // under the account's row (BankDocumentSave::saveRequest, RefuseUsed): a look-up here
    // would see the counter before another workstation's save commits and refuse a number
    // that the save itself would never take. A modification's own number is looked up.
    if (in.modification) {
        const Value found = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ?"
                                                      " AND nnumdocume = ?"),
                                       {h.cctabancar.trimmed(), QStringLiteral("ORD"), h.nnumdocume});
        // COUNT(*) answers 0 when no row matches, so a null means the query gave no result at all.
        // The count itself is not judged.
        if (found.isNull())
            told.push_back(stop(QStringLiteral("Se produjo una inconsistencia al seleleccionar el movimiento bancario al validar si"
                                               " ya está ingresado"),
                                QStringLiteral("Mensaje")));
    }

    // 6. The totals as entered, before any distribution is expanded: stops.
    Decimal debit, credit;
    // Each amount is rounded before it is added, so the totals compare cents: two debits of 10.004
    // count as 20.00 and do not match a credit of 20.01. With no lines both totals are 0 and this
    // check passes.
    for (const bankdocs::DocumentLine& l : in.lines) {
        debit += l.nmontodebe.rounded(2);
        credit += l.nmontohabe.rounded(2);
    }
    if (debit != credit) {
        told.push_back(stop(QStringLiteral("Diferencia en saldos de los movimientos"), kValidation));
        return told;
    }
    // 7. Every line on a posting account with an amount: refuses.
    const QString mask = m_c.scalar(QStringLiteral("SELECT cmascaraco FROM coparametr")).toString().trimmed();
    bankdocs::Message refusal;
    RequestReads reads(m_c, AccountScope::unrestricted());
    // Adds one refusal at most and goes on, so a date message can follow it.
    if (!reads.checkLines(in.lines, mask, &refusal)) told.push_back(refusal);
    // 8-9. No date after the working date, where the switch says so: stop.
    if (in.noFutureDates && in.movementDate > in.workingDate) {
        told.push_back(stop(QStringLiteral("La fecha del movimiento no puede ser mayor a la fecha del sistema."), kSystem));
        return told;
    }
    if (in.noFutureDates && in.liquidationDate > in.workingDate)
        told.push_back(stop(QStringLiteral("La fecha de liquidación no puede ser mayor a la fecha del sistema."), kSystem));
    return told;
}

PaymentRequestResult PaymentRequestSave::save(const PaymentRequestInput& in, const BeforeCommit& beforeCommit) {
    // The second function hands the retry the text of the last message, where saveOnce has put the
    // database's error; nullptr means there is no failure text to look at. The pointer leads into
    // the result, so it is valid only while that result lives.
    return busyretry::onceMoreWhenBusy(m_c, [&] { return saveOnce(in, beforeCommit); }, [](PaymentRequestResult& r) {
        return r.ok || r.messages.empty() ? nullptr : &r.messages.back().text;
    });
}

// May run twice for one save, checks included. beforeCommit can then be called twice as well, so
// it should do nothing that outlives an uncommitted transaction.
PaymentRequestResult PaymentRequestSave::saveOnce(const PaymentRequestInput& in, const BeforeCommit& beforeCommit) {
    PaymentRequestResult result;
    result.messages = check(in);
    if (!result.messages.empty()) {
        result.step = Step::Check;
        return result;
    }
    // Replaces the whole message list, so a failure after the checks comes back with exactly one
    // message, the one that save examines.
    auto failed = [&](Step step, const bankdocs::Message& m) {
        result.step = step;
        result.messages = {m};
        return result;
    };

    bankdocs::RequestDocument d;
    d.modification = in.modification;
    d.header = in.header;
    // Changes the copy in d.header, never the caller's input.
    applyMasterLink(&d.header, in.masterLinkActive, in.masterKind, in.masterCode);
    d.switches = in.switches;
    d.numbering = bankdocs::RequestDocument::Numbering::RefuseUsed;
    d.movementDate = in.movementDate;
    d.liquidationDate = in.liquidationDate;
    d.workingDate = in.workingDate;
    d.lines = in.lines;
    d.captions = in.captions;

    // From here on, a return before commit() leaves the request unconfirmed, together with
    // whatever the hook wrote in this transaction.
    Transaction t(m_c);
    if (!t.ok())
        return failed(Step::Begin, stop(QStringLiteral("No se pudo iniciar la transacción de la solicitud de pago.\n") + sqlErrorMessage(m_c),
                                        kSystem));
    const bankdocs::SaveResult saved = bankdocs::BankDocumentSave(m_c, m_in).saveRequest(d);
    if (!saved.ok) return failed(saved.step, saved.message);
    if (beforeCommit) {
        QString error;
        if (!beforeCommit(saved.nnumdocume, &error)) return failed(Step::Commit, stop(error, kSystem));
    }
    if (!t.commit())
        return failed(Step::Commit, stop(QStringLiteral("No fue posible confirmar la solicitud de pago.\n") + sqlErrorMessage(m_c), kSystem));
    // ok, the number and the funding class are filled only after the commit, so a failed result
    // never carries a number that was not stored.
    result.ok = true;
    result.nnumdocume = saved.nnumdocume;
    result.ctiposaldo = saved.ctiposaldo;
    return result;
}

}  // namespace requests
