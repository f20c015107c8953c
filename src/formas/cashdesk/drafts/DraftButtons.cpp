/*
 * Runs the checks behind the two pass buttons and stops at the first that refuses. Both pages test
 * the desk, then the header's line buttons, then pass the drafts and show the payments. The
 * all-members page first narrows the marked rows to one member and one kind, and sets the movement
 * and the member before passing. The capture is shared with the window, whose callbacks change it
 * between steps.
 */
#include "DraftButtons.h"

#include "db/Connection.h"
#include "formas/cashdesk/header/HeaderRules.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

#include <set>

namespace cashdesk::drafts {

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
void warn(const QString& message) { Dialogs::current().message(message, kSystem, Dialogs::Icon::Exclamation); }
}  // namespace

QString DraftButtons::closedMessage() {
    return QStringLiteral("La caja está cerrada por lo que no se pueden realizar transacciones");
}

bool DraftButtons::deskTakesDrafts() {
    // The closed callback may be left unset, which counts as open; the other callbacks are called
    // without a test and must be set.
    if (m_window.closed && m_window.closed()) {
        warn(closedMessage());
        return false;
    }
    Cursor c;
    if (!m_c.exec(QStringLiteral("SELECT cmanegiros FROM cadefcajas WHERE ccodigocaj = ?"), {m_codcaja.trimmed()}, &c)) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), m_c);
        return false;
    }
    // A desk without a row in cadefcajas is refused like one whose cmanegiros is not "S".
    if (c.isEmpty() || c.value(0, "cmanegiros").toString().trimmed() != QLatin1String("S")) {
        warn(QStringLiteral("La caja no admite aplicar movimientos por giros en tránsito."));
        return false;
    }
    return true;
}

bool DraftButtons::passIfRoom(bool allMembers) {
    // A receipt with no room is no refusal: nothing is passed, yet true lets the caller go on to
    // the payments.
    if (!m_window.permite_nueva_transaccion()) return true;
    DraftPassing passing(m_c, m_capture, m_window.context());
    const bool ok = allMembers ? passing.pasar_giros() : passing.pasar_girotransito();
    if (ok) m_window.passed(passing);
    return ok;
}

void DraftButtons::memberPage() {
    if (!deskTakesDrafts()) return;
    // The member's validation hid the line buttons: a member in arrears this cashier may
    // not serve.
    if (!m_capture.header.lineButtonsShown) {
        Dialogs::current().message(HeaderRules::arrearsMessage(), kSystem, Dialogs::Icon::Information);
        return;
    }
    if (!passIfRoom(false)) return;
    m_window.showPayments(false);
}

void DraftButtons::allMembersPage() {
    if (!deskTakesDrafts()) return;
    std::set<QString> members, kinds;
    // Sets collapse repeats, so three marked deposits of one member leave one entry in each.
    // Member codes are trimmed first, so padding does not make two members of one.
    for (const DraftRow& r : m_capture.cur_todosgirotran)
        if (r.marcado) {
            members.insert(r.cidasociad.trimmed());
            kinds.insert(r.tipo);
        }
    if (members.empty()) {
        warn(QStringLiteral("Debe seleccionar los giros a procesar"));
        return;
    }
    if (members.size() > 1) {
        warn(QStringLiteral("Debe seleccionar los giros de un solo asociado"));
        return;
    }
    if (kinds.size() > 1) {
        warn(QStringLiteral("Debe seleccionar giros de un solo tipo de transacción, depósito o retiro"));
        return;
    }
    // Both sets are filled from the same rows, so after the checks above kinds holds exactly one
    // entry.
    const bool withdrawal = *kinds.begin() == withdrawalWord();
    m_window.setMovement(withdrawal ? window::MovementKind::Withdrawal : window::MovementKind::Deposit);
    // The member is validated with the arrears test on: the header then tells a cashier
    // without the arrears right about a member in arrears and hides the line buttons, and
    // nothing is passed.
    const QString member = *members.begin();
    m_window.takeMember(member);
    // takeMember returns nothing, so its outcome is read from the header: another member there, or
    // hidden line buttons, means the validation did not accept this one.
    if (m_capture.header.memberId != member || !m_capture.header.lineButtonsShown) return;
    if (!passIfRoom(true)) return;
    m_window.showPayments(true);
}

}  // namespace cashdesk::drafts
