/*
 * Replaces member keys stored as plain text with their hashes, and sets the parameter flag and
 * writes the audit entry in the same transaction. run() settles the direction and protect() does
 * the work: it reads the keys, picks those not yet hashed, updates them one by one and commits
 * last. An early return leaves the transaction uncommitted, which is what undoes the updates made
 * so far.
 */
#include "MemberKeys.h"

#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/Passwords.h"
#include "services/SqlErrors.h"

#include <vector>

namespace {

const QString kDone = QStringLiteral("Proceso realizado satisfactoriamente.");

// The count is 0 even if some rows had been updated, since those updates are not kept.
MemberKeyResult failed(const QString& why) { return {false, 0, why}; }

}  // namespace

// Only Reveal is refused; any other number, not just 0, protects the keys.
MemberKeyResult MemberKeyProcess::run(int direction, const QString& screen) {
    if (direction == Reveal)
        return failed(QStringLiteral("Las claves de los asociados se guardan protegidas de forma irreversible y no pueden "
                                     "volver a su forma original.\nEl parámetro de encriptación de claves se mantiene "
                                     "marcado."));
    return protect(screen);
}

MemberKeyResult MemberKeyProcess::protect(const QString& screen) {
    Transaction t(m_conn);
    if (!t.ok()) return failed(QStringLiteral("No se pudo iniciar el proceso de encriptación de claves.\n") + sqlErrorMessage(m_conn));

    Cursor keys;
    // In SQL, NULL <> '' is not true, so members with a NULL key are left out along with those
    // with an empty one.
    if (!m_conn.exec(QStringLiteral("SELECT cidasociad, cclaveloca FROM asmaestras WHERE cclaveloca <> '' ORDER BY cidasociad"),
                     {}, &keys))
        return failed(QStringLiteral("No se pudieron leer las claves de los asociados.\n") + sqlErrorMessage(m_conn));

    // Only the keys still in the clear.
    std::vector<int> pending;
    // Collecting the rows first gives the total that the progress percentage needs.
    for (int r = 0; r < keys.rowCount(); ++r)
        if (!passwords::isHashedKey(keys.value(r, 1).toString())) pending.push_back(r);

    int done = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
        const int r = pending[i];
        const QString id = keys.value(r, 0).toString();
        const QString clear = keys.value(r, 1).toString();
        const QString hashed = m_hasher ? m_hasher(clear) : passwords::hashMemberKey(clear);
        if (hashed.isEmpty())
            return failed(QStringLiteral("No se pudo encriptar la clave del asociado %1; no se cambió ninguna clave.").arg(id));
        // The row as read: a key another writer replaced meanwhile (always by a hash) stays.
        if (!m_conn.exec(QStringLiteral("UPDATE asmaestras SET cclaveloca = ? WHERE cidasociad = ? AND cclaveloca = ?"),
                         {hashed, id, clear}))
            return failed(QStringLiteral("No se pudo guardar la clave encriptada del asociado %1.\n").arg(id)
                          + sqlErrorMessage(m_conn));
        // A key replaced in the meantime matches no row and adds 0, so with three pending and one
        // replaced the count is 2. Progress still moves 33, 66, 100.
        done += m_conn.rowsAffected();
        if (m_progress) m_progress(int((i + 1) * 100 / pending.size()));
    }

    if (!m_conn.exec(QStringLiteral("UPDATE asparamete SET cencripcla = 'S'")))
        return failed(QStringLiteral("No se pudo marcar la encriptación de claves en los parámetros.\n") + sqlErrorMessage(m_conn));
    // The flag is set even when no key was pending, but it needs an existing parameter row.
    if (m_conn.rowsAffected() < 1)
        return failed(QStringLiteral("No existe el registro de Parámetros Especiales de Asociados."));
    if (!pro_bitacora(globals().vpbcvaloan, QStringLiteral("Claves de asociados encriptadas: %1").arg(done), audit::kProcessRun,
                      screen))
        return failed(QStringLiteral("No se pudo registrar el proceso en la bitácora.\n") + sqlErrorMessage(m_conn));
    if (!t.commit()) return failed(QStringLiteral("No se pudo confirmar el proceso de encriptación.\n") + sqlErrorMessage(m_conn));
    if (m_progress) m_progress(0);
    return {true, done, kDone};
}
