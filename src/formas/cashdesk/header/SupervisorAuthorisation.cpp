/*
 * Checks a typed code and password against the cash-desk users and turns the result into an
 * outcome with its message. One read fetches the hash and the user type together, then the
 * password, the cashier's identity and the type are tested in that order. The audit entry is
 * written last, once the outcome is settled.
 */
#include "SupervisorAuthorisation.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/ErrorLog.h"
#include "services/Passwords.h"

namespace cashdesk {

SupervisorAuthorisation::SupervisorAuthorisation(Connection& c, QString cashier, QString memberId, Verifier verify)
    : m_conn(c), m_cashier(cashier.trimmed()), m_member(memberId.trimmed()), m_verify(std::move(verify)) {
    // Without a verifier from the caller the check falls to passwords::verify; passing one
    // replaces only the hash comparison, not the tests that follow it.
    if (!m_verify) m_verify = [](const QString& typed, const QString& encoded) { return passwords::verify(typed, encoded); };
}

QString SupervisorAuthorisation::wrongPasswordMessage() { return QStringLiteral("Usuario o clave incorrectos"); }
QString SupervisorAuthorisation::notSupervisorMessage() { return QStringLiteral("El usuario no es supervisor de cajas"); }
QString SupervisorAuthorisation::ownReceiptMessage() {
    return QStringLiteral("El cajero no puede autorizar su propio recibo");
}

void SupervisorAuthorisation::audit(bool accepted, const QString& supervisor) {
    const QString detail = QStringLiteral("%1 de supervisor de cajas. Asociado: %2. Cajero: %3. Supervisor: %4")
                               .arg(accepted ? QStringLiteral("Autorización") : QStringLiteral("Autorización rechazada"),
                                    m_member, m_cashier, supervisor);
    pro_bitacora(QString(), detail, accepted ? audit::kProcessRun : audit::kRightDenied, QStringLiteral("cafpsuperv"), m_member);
}

SupervisorAuthorisation::Result SupervisorAuthorisation::authorise(const QString& supervisor, const QString& typed) {
    Result out;
    const QString code = supervisor.trimmed();
    Cursor row;
    if (!m_conn.exec(QStringLiteral("SELECT ccodusuaca, cclaveusua, ctipousuar FROM causuarios WHERE ccodusuaca = ?"), {code},
                     &row)) {
        // The outcome keeps its initial Failed, so a caller can tell this case from a wrong
        // password although the text shown is the same.
        errorlog::recordLast(QStringLiteral("cafpsuperv"), m_conn);
        out.message = wrongPasswordMessage();
        return out;
    }
    const bool known = row.rowCount() == 1;
    const QString encoded = known ? row.value(0, "cclaveusua").toString().trimmed() : QString();
    // One verification on every path.
    const bool matches = m_verify(typed, encoded.isEmpty() ? passwords::decoy() : encoded) && !encoded.isEmpty();
    // A code no cash-desk user has is not written into the log.
    const QString logged = known ? code : QStringLiteral("(desconocido)");
    // The password comes first so that the two more telling refusals reach only someone who typed
    // the right one for that code. The comparison with the cashier ignores case: "caj1" and "CAJ1"
    // are the same person.
    if (!matches) {
        out.outcome = Outcome::WrongPassword;
        out.message = wrongPasswordMessage();
    } else if (code.compare(m_cashier, Qt::CaseInsensitive) == 0) {
        out.outcome = Outcome::OwnReceipt;
        out.message = ownReceiptMessage();
    } else if (row.value(0, "ctipousuar").toString().trimmed() != u"S") {
        // Row 0 exists here, because a match needs a non-empty hash and that is read only when
        // exactly one row came back.
        out.outcome = Outcome::NotSupervisor;
        out.message = notSupervisorMessage();
    } else {
        out.outcome = Outcome::Accepted;
    }
    audit(out.outcome == Outcome::Accepted, logged);
    return out;
}

}  // namespace cashdesk
