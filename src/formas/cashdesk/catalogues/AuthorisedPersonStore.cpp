/*
 * Keeps a member's authorised persons in caretiross, where member and person id together form the
 * key of each lookup and change. Lookups answer with a separate Failed value, so a query that
 * broke is not mistaken for a missing row, and fail() keeps the error text. save and remove commit
 * only after the row and, when a screen is named, its audit entry have been written. remove does
 * not look for receipts or authorisations itself; canDelete answers that and has to be asked
 * beforehand.
 */
#include "AuthorisedPersonStore.h"

#include "db/Connection.h"
#include "services/Audit.h"

namespace cashdesk {

// Trimming comes first, so leading blanks do not use up the allowed length.
QString storedSignaturePath(const QString& path) { return path.trimmed().left(kSignaturePathLength); }

// Call it before another statement runs on the connection, which could replace the error. It
// returns false so that callers can return its result directly.
bool AuthorisedPersonStore::fail() {
    m_error = m_c.lastError();
    return false;
}

AuthorisedPersonStore::Found AuthorisedPersonStore::member(const QString& id, QString* name) {
    Cursor r;
    // The join makes a member whose ctipoplani has no row in astipoplan answer No.
    if (!m_c.exec(QStringLiteral("SELECT a.cnombrecom FROM asmaestras a JOIN astipoplan t ON t.ctipoplani = a.ctipoplani"
                                 " WHERE a.cidasociad = ?"),
                  {id.trimmed()}, &r)) {
        fail();
        return Found::Failed;
    }
    if (r.isEmpty()) return Found::No;
    if (name) {
        // Only trailing blanks are cut; leading ones stay part of the name.
        QString n = r.value(0, 0).toString();
        while (n.endsWith(QLatin1Char(' '))) n.chop(1);
        *name = n;
    }
    return Found::Yes;
}

bool AuthorisedPersonStore::list(const QString& member, Cursor* out) {
    // The join lists only persons whose ccodparent exists in asparentes, whereas person() reads
    // caretiross alone.
    if (!m_c.exec(QStringLiteral("SELECT r.ccedulaaut, r.cnombreaut, r.dfechacrea, r.cdireccion, r.cobservaci, r.crutafirma,"
                                 " p.cdescparen, r.cidasociad FROM caretiross r JOIN asparentes p ON p.ccodparent = r.ccodparent"
                                 " WHERE r.cidasociad = ? ORDER BY r.ccedulaaut"),
                  {member.trimmed()}, out))
        return fail();
    return true;
}

AuthorisedPersonStore::Found AuthorisedPersonStore::person(const QString& member, const QString& id, AuthorisedPerson* out) {
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT cidasociad, ccedulaaut, cnombreaut, dfechacrea, ccodparent, cdireccion, cobservaci,"
                                 " crutafirma FROM caretiross WHERE cidasociad = ? AND ccedulaaut = ?"),
                  {member.trimmed(), id.trimmed()}, &r)) {
        fail();
        return Found::Failed;
    }
    if (r.isEmpty()) return Found::No;
    // Columns are read by position, so the SELECT's order and these indexes must change together.
    // A null out merely asks whether the row exists.
    if (out) {
        out->member = r.value(0, 0).toString();
        out->id = r.value(0, 1).toString();
        out->name = r.value(0, 2).toString();
        out->created = r.value(0, 3).toDate();
        out->relationship = r.value(0, 4).toString();
        out->address = r.value(0, 5).toString();
        out->remarks = r.value(0, 6).toString();
        out->signature = r.value(0, 7).toString();
    }
    return Found::Yes;
}

bool AuthorisedPersonStore::save(const AuthorisedPerson& p, bool adding, const QString& auditScreen) {
    Transaction t(m_c);
    if (!t.ok()) return fail();
    // The date is stored with midnight as its time.
    const Value created = QDateTime(p.created, QTime(0, 0));
    const QString path = storedSignaturePath(p.signature);
    bool ok;
    // An update uses member and id only to find the row, so save cannot change either of them.
    if (adding)
        ok = m_c.exec(QStringLiteral("INSERT INTO caretiross (cidasociad, ccedulaaut, cnombreaut, dfechacrea, ccodparent,"
                                     " cdireccion, cobservaci, crutafirma) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {p.member.trimmed(), p.id.trimmed(), p.name.trimmed(), created, p.relationship.trimmed(),
                       p.address.trimmed(), p.remarks.trimmed(), path});
    else
        ok = m_c.exec(QStringLiteral("UPDATE caretiross SET cnombreaut = ?, dfechacrea = ?, ccodparent = ?, cdireccion = ?,"
                                     " cobservaci = ?, crutafirma = ? WHERE cidasociad = ? AND ccedulaaut = ?"),
                      {p.name.trimmed(), created, p.relationship.trimmed(), p.address.trimmed(), p.remarks.trimmed(), path,
                       p.member.trimmed(), p.id.trimmed()});
    // An empty auditScreen skips the audit entry. Otherwise its outcome replaces ok, so a failed
    // entry prevents the commit.
    if (ok && !auditScreen.isEmpty())
        ok = pro_bitacora(QString(), p.id.trimmed() + QLatin1Char(' ') + p.name.trimmed(),
                          adding ? audit::kInsert : audit::kUpdate, auditScreen, p.member.trimmed());
    // The commit is tried only when ok holds; either failure ends in fail(), which records the
    // error while the transaction object still exists.
    return (ok && t.commit()) || fail();
}

// The first table with a match decides, so a person with both receipts and authorisations answers
// HasReceipts.
AuthorisedPersonStore::DeleteCheck AuthorisedPersonStore::canDelete(const QString& member, const QString& id) {
    const Params key = {member.trimmed(), id.trimmed()};
    for (const char* table : {"caenctrans", "cahenctran"}) {
        Cursor r;
        // A table name cannot be a bound parameter, so it is put into the text, taken from the
        // fixed list above.
        if (!m_c.exec(QStringLiteral("SELECT 1 FROM %1 WHERE cidasociad = ? AND ccedulaaut = ? LIMIT 1").arg(QLatin1String(table)),
                      key, &r)) {
            fail();
            return DeleteCheck::Failed;
        }
        if (!r.isEmpty()) return DeleteCheck::HasReceipts;
    }
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT 1 FROM caautoreti WHERE cidasociad = ? AND ccedulaaut = ? LIMIT 1"), key, &r)) {
        fail();
        return DeleteCheck::Failed;
    }
    return r.isEmpty() ? DeleteCheck::Free : DeleteCheck::HasAuthorisations;
}

bool AuthorisedPersonStore::remove(const QString& member, const QString& id, const QString& auditScreen) {
    Transaction t(m_c);
    // Each step runs only if the one before it succeeded, with the commit last. The audit call
    // passes the id as its first text and leaves the second empty, the reverse of save.
    const bool ok = t.ok()
                    && m_c.exec(QStringLiteral("DELETE FROM caretiross WHERE cidasociad = ? AND ccedulaaut = ?"),
                                {member.trimmed(), id.trimmed()})
                    && (auditScreen.isEmpty()
                        || pro_bitacora(id.trimmed(), QString(), audit::kDelete, auditScreen, member.trimmed()))
                    && t.commit();
    return ok || fail();
}

}  // namespace cashdesk
