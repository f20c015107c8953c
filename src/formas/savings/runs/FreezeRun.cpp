/*
 * Freezes or releases the marked instances inside one transaction and reports the outcome as a
 * message and a row count. run() calls freeze() or release() for each instance in list order and
 * stops at the first failure, which undoes the rows written before it. The audit line comes after
 * the commit, so a failed run leaves none.
 */
#include "FreezeRun.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/GlobalState.h"

namespace savings::freezing {

// Position 1 of 8 gives 12.50%. A count of zero gives 0.00% and avoids a division by zero.
QString FreezeRun::progressText(int position, int count) {
    const Decimal percent = count > 0 ? Decimal(position) * Decimal(100) / Decimal(count) : Decimal(0);
    return QStringLiteral("Progreso de la Congelación de Productos ") + percent.rounded(2).toString(2) + QStringLiteral("%");
}
QString FreezeRun::successMessage() { return QStringLiteral("Proceso realizado satisfactoriamente"); }
QString FreezeRun::failureMessage() { return QStringLiteral("Proceso no realizado"); }
QString FreezeRun::limitDateMessage() {
    return QStringLiteral("Debe indicar la fecha hasta la que se bloquean los productos.");
}

bool FreezeRun::freeze(const InstanceKey& key, const Input& in, QString* error) {
    // The frozen amount is the instance's principal as it stands inside the run.
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"),
                  {key.cidasociad, key.ccoddeducc, key.cnumdeducc}, &row)) {
        *error = m_c.lastError();
        return false;
    }
    // A marked instance that is not in the table is a failure, so run() also takes back the
    // freezes of the instances before it.
    if (row.isEmpty()) {
        *error = QStringLiteral("No existe el producto %1-%2 del asociado %3")
                     .arg(key.ccoddeducc, key.cnumdeducc, key.cidasociad);
        return false;
    }
    const bool until = in.untilDate;
    if (!m_c.exec(QStringLiteral("INSERT INTO deprodcong (cidasociad, ccoddeducc, cnumdeducc, ctipconged, cproconged,"
                                 " dfecconged, dfeclimitd, ccodigousu, nmontocong) VALUES (?, ?, ?, ?, 'S', ?, ?, ?, ?)"),
                  {key.cidasociad, key.ccoddeducc, key.cnumdeducc, until ? QStringLiteral("T") : QStringLiteral("N"),
                   QDateTime(in.workingDate, QTime(0, 0)),
                   until ? Value(QDateTime(in.limitDate, QTime(0, 0))) : Value(), in.user,
                   row.value(QStringLiteral("nmtoprinci")).toDecimal()})) {
        *error = m_c.lastError();
        return false;
    }
    return true;
}

// Returns the number of rows released, or -1 when the statement failed. Zero is no failure: an
// instance without an active row passes. The condition on 'S' keeps the release dates of rows
// released earlier.
int FreezeRun::release(const InstanceKey& key, const Input& in, QString* error) {
    if (!m_c.exec(QStringLiteral("UPDATE deprodcong SET cproconged = 'N', dfecdescod = ?"
                                 " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ? AND cproconged = 'S'"),
                  {QDateTime(in.workingDate, QTime(0, 0)), key.cidasociad, key.ccoddeducc, key.cnumdeducc})) {
        *error = m_c.lastError();
        return -1;
    }
    return m_c.rowsAffected();
}

FreezeRun::Result FreezeRun::run(const Input& in, const Progress& progress) {
    Result r;
    // Tested before the transaction opens, so a refused run changes no row.
    if (in.mode == Mode::Freeze && in.untilDate && !in.limitDate.isValid()) {
        r.message = limitDateMessage();
        return r;
    }
    QString error;
    {
        Transaction tx(m_c);
        bool ok = tx.ok();
        if (!ok) error = m_c.lastError();
        const int count = int(in.marked.size());
        for (int i = 0; ok && i < count; ++i) {
            if (progress) progress(i + 1, count);
            const InstanceKey& key = in.marked[size_t(i)];
            if (in.mode == Mode::Freeze) {
                ok = freeze(key, in, &error);
                if (ok) ++r.rowsWritten;
            } else {
                const int n = release(key, in, &error);
                ok = n >= 0;
                if (ok) r.rowsWritten += n;
            }
        }
        if (ok && !tx.commit()) {
            ok = false;
            error = m_c.lastError();
        }
        // No row remains after the rollback, so the count goes back to zero.
        if (!ok) {
            tx.rollback();
            r.rowsWritten = 0;
            r.message = failureMessage();
            r.detail = error;
            return r;
        }
    }
    // An empty list of marked instances gets here too: the run then writes no freeze row but still
    // leaves its audit line and succeeds.
    const auto& g = globals();
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kClosingRun, in.screen);
    r.ok = true;
    r.message = successMessage();
    return r;
}

}  // namespace savings::freezing
