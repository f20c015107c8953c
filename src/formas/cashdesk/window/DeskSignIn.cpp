/*
 * Lists the free desks a user may enter and checks that user's cash-desk password. check() reads
 * the user's row and the server's clock, works out the failures that still count, verifies the
 * typed text once, then either counts the failure or resets the count, and audits the attempt
 * through audit(). The result starts as Failed, so each early return after a failed statement
 * reports just that.
 */
#include "DeskSignIn.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Passwords.h"

#include <QSysInfo>

namespace cashdesk::window {

bool offeredDesks(Connection& c, const QString& user, std::vector<OfferedDesk>* out) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT d.cdetalleca, d.ccodigocaj FROM cadefcajas d"
                               " JOIN causrxcaja u ON u.ccodigocaj = d.ccodigocaj"
                               " WHERE u.ccodusuaca = ? AND d.cocupacion = 'D' ORDER BY d.ccodigocaj"),
                {user.trimmed()}, &r))
        return false;
    // The list is emptied only after the read succeeded, so on failure the caller's earlier desks
    // stay as they were.
    out->clear();
    for (int i = 0; i < r.rowCount(); ++i)
        out->push_back({r.value(i, "cdetalleca").toString().trimmed(), r.value(i, "ccodigocaj").toString().trimmed()});
    return true;
}

DeskSignIn::DeskSignIn(Connection& c, Verifier verify) : m_conn(c), m_verify(std::move(verify)) {
    if (!m_verify) m_verify = [](const QString& typed, const QString& encoded) { return passwords::verify(typed, encoded); };
}

QString DeskSignIn::wrongPasswordMessage() { return QStringLiteral("Clave incorrecta"); }
QString DeskSignIn::lockedOutMessage() { return QStringLiteral("Ha fallado tres intentos, intente luego"); }
QString DeskSignIn::notCashierMessage() { return QStringLiteral("El usuario no esta definido como cajero"); }

void DeskSignIn::audit(const QString& desk, bool accepted) {
    // The host name is appended after arg() has run, so a "%1" inside it could not be taken for
    // the desk's place.
    QString host = QSysInfo::machineHostName().trimmed();
    if (host.isEmpty()) host = QStringLiteral("(sin nombre)");
    const QString detail = (accepted ? QStringLiteral("Ingreso a la caja %1 aceptado. Estación: ")
                                     : QStringLiteral("Ingreso a la caja %1 rechazado. Estación: "))
                               .arg(desk.trimmed()) +
                           host;
    pro_bitacora(QString(), detail, accepted ? QStringLiteral("30") : QStringLiteral("31"), QStringLiteral("cafpentrar"));
}

DeskSignIn::Result DeskSignIn::check(const QString& user, const QString& typed, const QString& desk) {
    Result out;
    const QString code = user.trimmed();
    Cursor row;
    if (!m_conn.exec(QStringLiteral("SELECT cclaveusua, ctipousuar, nintentos, dultintent FROM causuarios"
                                    " WHERE ccodusuaca = ?"),
                     {code}, &row))
        return out;
    // The lock is measured on the server's clock, so a workstation with a wrong time neither
    // shortens nor lengthens it.
    const QDateTime now = m_conn.serverNow();
    if (!now.isValid()) return out;
    // With the third failure at 10:00:00, a try at 10:04:00 gives lockStart 09:59:00 and is still
    // locked; a try at 10:05:01 gives 10:00:01, the failure is older, and the count is taken as 0.
    const QDateTime lockStart = now.addSecs(-60 * kLockMinutes);
    const bool known = row.rowCount() == 1;
    const QString encoded = known ? row.value(0, "cclaveusua").toString().trimmed() : QString();
    int failures = known ? int(row.value(0, "nintentos").toInt()) : m_unknownFailures;
    const QDateTime last = known ? row.value(0, "dultintent").toDateTime() : QDateTime();
    if (known && (!last.isValid() || last < lockStart)) failures = 0;   // an old count starts again

    // One verification on every path: the stored hash, or the decoy for a user without
    // one and for a locked-out user, so no refusal takes a different time.
    const bool locked = failures >= kMaxFailures;
    // m_verify must stay the first operand: && stops at the first false, so with the other tests
    // in front the verification would be skipped for a locked-out user or one without a hash.
    const bool matches = m_verify(typed, locked || encoded.isEmpty() ? passwords::decoy() : encoded) && !locked &&
                         !encoded.isEmpty();
    // A locked try leaves nintentos and dultintent untouched, so trying again does not prolong the
    // lock.
    if (locked) {
        audit(desk, false);
        out.outcome = Outcome::LockedOut;
        out.failures = failures;
        return out;
    }
    if (!matches) {
        if (known) {
            Cursor counted;
            // The new count is worked out inside the statement and read back with RETURNING, so
            // failures from two windows at once are both counted. The CASE repeats the restart
            // rule used for reading: an expired 3 becomes 1, not 4.
            if (!m_conn.exec(QStringLiteral("UPDATE causuarios SET nintentos = CASE WHEN dultintent IS NULL OR dultintent < ?"
                                            " THEN 1 ELSE nintentos + 1 END, dultintent = ? WHERE ccodusuaca = ?"
                                            " RETURNING nintentos"),
                             {lockStart, now, code}, &counted) ||
                counted.rowCount() != 1)
                return out;
            failures = int(counted.value(0, "nintentos").toInt());
        } else {
            failures = ++m_unknownFailures;
        }
        audit(desk, false);
        out.failures = failures;
        out.outcome = failures >= kMaxFailures ? Outcome::LockedOut : Outcome::Refused;
        return out;
    }
    if (!m_conn.exec(QStringLiteral("UPDATE causuarios SET nintentos = 0, dultintent = NULL WHERE ccodusuaca = ?"), {code}))
        return out;
    // A hash of an older cost is replaced now that the password is known, unless the row
    // changed meanwhile; the old one still serves when that fails.
    if (passwords::needsRehash(encoded)) {
        const QString fresh = passwords::hash(typed);
        if (!fresh.isEmpty())
            m_conn.execTolerant(QStringLiteral("UPDATE causuarios SET cclaveusua = ? WHERE ccodusuaca = ? AND cclaveusua = ?"),
                                {fresh, code, encoded});
    }
    audit(desk, true);
    out.userType = row.value(0, "ctipousuar").toString().trimmed();
    // A matched user of another type has already had the count reset and the attempt audited as
    // accepted; only the outcome tells the caller to keep them out.
    out.outcome = out.userType == u"C" || out.userType == u"A" ? Outcome::Accepted : Outcome::NotCashier;
    return out;
}

}  // namespace cashdesk::window
