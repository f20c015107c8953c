/*
 * Decides whether the buttons of the lines page may go on, from facts the window has gathered
 * beforehand. Each function tests its conditions in a fixed order and stops at the first that
 * fails, so the user sees at most one message per click. The functions change no receipt data; the
 * window acts on the answer, setting the focus, adding the charges or opening a panel or screen.
 */
#include "LinesPageRules.h"

#include "formas/cashdesk/header/HeaderRules.h"
#include "formas/cashdesk/capture/CaptureRecords.h"
#include "services/Dialogs.h"

namespace cashdesk::capture::linespage {

namespace {
const QString kSistema = QStringLiteral("Mensaje del sistema");

void say(const QString& text, Dialogs::Icon icon, const QString& title = kSistema) {
    Dialogs::current().message(text, title, icon);
}
}  // namespace

NewLineAnswer newLineStep(const NewLineFacts& f) {
    if (f.closed) {
        say(QStringLiteral("La caja está cerrada por lo que no se pueden realizar transacciones"), Dialogs::Icon::Exclamation);
        // A default-built answer is already Refused, with no box named.
        return {};
    }
    if (f.arrearsRefused) {
        say(HeaderRules::arrearsMessage(), Dialogs::Icon::Information);
        return {};
    }
    if (f.productsAndCredits && f.memberId.trimmed().isEmpty()) {
        say(QStringLiteral("Debe incluir el código del asociado"), Dialogs::Icon::Exclamation);
        return {NewLine::Refused, QStringLiteral("Txtcidasociad")};
    }
    if (!f.productsAndCredits && f.clientName.trimmed().isEmpty()) {
        say(QStringLiteral("Debe incluir el nombre de quién realiza la transacción"), Dialogs::Icon::Exclamation);
        return {NewLine::Refused, QStringLiteral("txtcnombre")};
    }
    // Comes before the receipt number is checked, so pending charges can become lines while that
    // number is still empty.
    if (f.pendingChargesToAdd) return {NewLine::PendingCharges, {}};
    if (f.receiptNumber.trimmed().isEmpty()) {
        say(QStringLiteral("Debe agregar el número del recibo"), Dialogs::Icon::Stop, QStringLiteral("Mensaje del Sistema"));
        return {NewLine::Refused, QStringLiteral("txtnsigrec")};
    }
    return {NewLine::OpenPanel, {}};
}

// The closed desk is reported first, even when there is no line. The null test must stay ahead of
// the nconstrans test, which reads the line.
bool modifyAllowed(bool closed, const window::TransactionLine* current) {
    if (closed) {
        say(QStringLiteral("La caja está cerrada por lo que no puede realizar este proceso"), Dialogs::Icon::Exclamation);
        return false;
    }
    if (!current) {
        say(QStringLiteral("No existen transacciones para modificar"), Dialogs::Icon::Information);
        return false;
    }
    // Any value other than zero marks the line as a draft in transit, which is locked against
    // changes.
    if (current->nconstrans != 0) {
        say(QStringLiteral("La transacción corresponde a un giro en tránsito y no puede ser modificada"),
            Dialogs::Icon::Information);
        return false;
    }
    return true;
}

// The order is closed desk, forms of payment, then member. Only the member refusal writes to
// focus, and a null focus is accepted.
bool detailScreenAllowed(const DetailFacts& f, bool credits, QString* focus) {
    if (f.closed) {
        say(QStringLiteral("La caja está cerrada por lo que no puede realizar este proceso"), Dialogs::Icon::Exclamation);
        return false;
    }
    if (credits && f.paymentFormsChecked) {
        // Refuses without a message of its own, unlike the empty list below. It is reached only
        // when paymentFormsChecked is set as well.
        if (f.paymentFormsFailed) return false;
        if (f.paymentForms.trimmed().isEmpty()) {
            say(QStringLiteral("Estimado usuario: no están definidas las formas de pago, por favor diríjase al "
                               "mantenimiendo de definición de usuarios por caja."),
                Dialogs::Icon::Exclamation);
            return false;
        }
    }
    if (f.memberId.trimmed().isEmpty()) {
        say(QStringLiteral("Debe seleccionar el ") + f.memberWord, Dialogs::Icon::Information);
        if (focus) *focus = QStringLiteral("Txtcidasociad");
        return false;
    }
    return true;
}

}  // namespace cashdesk::capture::linespage
