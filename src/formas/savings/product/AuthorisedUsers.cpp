/*
 * Reads the users authorised for a product, lets the list be edited in memory and writes back only
 * the differences. load() keeps two copies, the working cursor and the codes as stored; add() and
 * remove() touch the first, and save() compares both to decide what to delete and insert. Codes
 * are trimmed on entry, so plain text comparison is enough throughout.
 */
#include "AuthorisedUsers.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

namespace authorised_users {

bool cargar_usuarios(const QString& code, Cursor& list) {
    list = Cursor();
    Cursor codes;
    if (sqlqry(QStringLiteral("SELECT ccodigousu FROM dcfpusauto WHERE ccoddeducc = ?"), {code.trimmed()}, &codes) == 0)
        return false;
    Cursor out(QStringList{"codigo", "nombre"});
    for (int r = 0; r < codes.rowCount(); ++r) {
        const QString user = codes.value(r, 0).toString().trimmed();
        // The name is looked up separately for each code, so a user missing from geadminusu still
        // gets a row and can be removed.
        const Value name = fun_traevalor(QStringLiteral("geadminusu"), QStringLiteral("ccodigousu = ?"),
                                         QStringLiteral("cnomusuari"), {user});
        out.append({user, name.isText() ? name.toString().trimmed() : QString()});
    }
    out.first();
    // The caller's list is replaced only once all rows are built, with the cursor on the first.
    list = out;
    return true;
}

}  // namespace authorised_users

namespace {
const QString kScreen = QStringLiteral("dcfpautous");
}

bool AuthorisedUsersEdit::load() {
    m_stored.clear();
    if (!authorised_users::cargar_usuarios(m_product, m_users)) {
        // The columns are restored after a failed read, so the grid and add() still find a list of
        // the expected shape.
        m_users = Cursor(QStringList{"codigo", "nombre"});
        return false;
    }
    m_stored = codes();
    return true;
}

QStringList AuthorisedUsersEdit::codes() const {
    QStringList out;
    for (int r = 0; r < m_users.rowCount(); ++r) out << m_users.value(r, 0).toString();
    return out;
}

Cursor AuthorisedUsersEdit::candidates() const {
    Cursor all;
    if (sqlqry(QStringLiteral("SELECT ccodigousu, cnomusuari FROM geadminusu ORDER BY cnomusuari"), {}, &all) == 0)
        return Cursor(QStringList{"ccodigousu", "cnomusuari"});
    const QStringList listed = codes();
    // Trimmed before comparing, because the listed codes are already trimmed and padding would
    // make a listed user reappear as a candidate.
    return all.filtered([&](const Cursor& c, int r) { return !listed.contains(c.value(r, 0).toString().trimmed()); });
}

bool AuthorisedUsersEdit::add(const QString& user, const QString& name) {
    const QString code = user.trimmed();
    if (code.isEmpty() || codes().contains(code)) return false;
    m_users.append({code, name.trimmed()});
    return true;
}

bool AuthorisedUsersEdit::remove(const QString& user) {
    const int r = int(codes().indexOf(user.trimmed()));
    if (r < 0) return false;
    m_users.remove(r);
    return true;
}

bool AuthorisedUsersEdit::changed() const {
    // Both lists are sorted copies, so order does not count: removing a user and adding it again
    // is no change.
    QStringList now = codes(), before = m_stored;
    now.sort();
    before.sort();
    return now != before;
}

QString AuthorisedUsersEdit::refusalText() {
    return QStringLiteral("No posee derechos de Modificar Usuarios autorizados del producto");
}

AuthorisedUsersEdit::Saved AuthorisedUsersEdit::save(QString* why) {
    const QString user = globals().vpbc_codusuario.trimmed();
    const RightCheck right = checkRight(user, m_option, rights::kModify);
    // A failed read of the right is kept apart from a refusal: it returns Failed with its reason
    // and leaves no denial in the audit.
    if (right.readFailed()) {
        if (why) *why = right.failure;
        return Saved::Failed;
    }
    if (!right.held) {
        logRightDenied(kScreen, QStringLiteral("dcfpusauto ") + m_product);
        return Saved::NoRight;
    }
    Connection* c = dbOrNull();
    if (!c) return Saved::Failed;
    const QStringList now = codes();
    Transaction t(*c);
    if (!t.ok()) return Saved::Failed;
    auto failed = [&] {
        if (why) *why = c->lastError();
        return Saved::Failed;
    };
    // Revocations are the stored codes no longer listed. With A, B stored and B, C listed, this
    // loop deletes A and the next inserts C, while B is untouched. A failed audit line stops the
    // save like a failed statement.
    for (const QString& gone : m_stored) {
        if (now.contains(gone)) continue;
        if (!c->exec(QStringLiteral("DELETE FROM dcfpusauto WHERE ccoddeducc = ? AND ccodigousu = ?"), {m_product, gone}))
            return failed();
        if (!pro_bitacora(QStringLiteral("Producto %1, usuario %2").arg(m_product, gone),
                          QStringLiteral("Revoca la autorización de disminuir la cuota"), audit::kDelete, kScreen))
            return failed();
    }
    for (const QString& added : now) {
        if (m_stored.contains(added)) continue;
        if (!c->exec(QStringLiteral("INSERT INTO dcfpusauto (ccoddeducc, ccodigousu) VALUES (?, ?)"), {m_product, added}))
            return failed();
        if (!pro_bitacora(QString(), QStringLiteral("Producto %1, usuario %2: autoriza disminuir la cuota").arg(m_product, added),
                          audit::kInsert, kScreen))
            return failed();
    }
    if (!t.commit()) return failed();
    // The baseline moves only after the commit, so after a failure the same differences are still
    // pending for another attempt.
    m_stored = now;
    return Saved::Done;
}
