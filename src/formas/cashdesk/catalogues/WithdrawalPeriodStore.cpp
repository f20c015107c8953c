/*
 * Reads and writes the periods of a product in caperireti, with the product code trimmed on each
 * call. A save deletes the product's rows and inserts the new list, so the numbering always starts
 * again from "01"; a removal deletes by the two days instead. The audit line goes inside the same
 * transaction as the change it describes, and a failure leaves its text in m_error.
 */
#include "WithdrawalPeriodStore.h"

#include "db/Connection.h"
#include "services/Audit.h"

#include <QStringList>

namespace cashdesk {

// `out` is emptied before the query, so after a failed read the caller holds no periods from an
// earlier product.
bool WithdrawalPeriodStore::load(const QString& product, std::vector<WithdrawalPeriod>* out) {
    out->clear();
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT dfechainic, dfechafina FROM caperireti WHERE ccoddeducc = ?"
                                 " ORDER BY dfechainic, dfechafina"),
                  {product.trimmed()}, &r)) {
        m_error = m_c.lastError();
        return false;
    }
    for (int i = 0; i < r.rowCount(); ++i) out->push_back({r.value(i, 0).toDate(), r.value(i, 1).toDate()});
    return true;
}

namespace {
// The audit text, built from the trimmed code and each period as first-last, joined by commas. An
// empty list leaves just the product and the colon.
QString describe(const QString& product, const std::vector<WithdrawalPeriod>& rows) {
    QStringList periods;
    for (const WithdrawalPeriod& p : rows)
        periods << p.first.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('-') + p.last.toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("Producto ") + product + QStringLiteral(": ") + periods.join(QStringLiteral(", "));
}
}  // namespace

// An empty `rows` passes the checks and removes all periods of the product, after which
// withdrawalAllowedOn accepts any day.
bool WithdrawalPeriodStore::save(const QString& product, const std::vector<WithdrawalPeriod>& rows,
                                 const QString& auditAction, const QString& screen) {
    const PeriodRefusal refused = checkPeriodsSave(rows);
    if (!refused.ok()) {
        m_error = refused.message;
        return false;
    }
    const QString code = product.trimmed();
    Transaction t(m_c);
    bool ok = t.ok() && m_c.exec(QStringLiteral("DELETE FROM caperireti WHERE ccoddeducc = ?"), {code});
    // `ok` carries the first failure through the inserts, the audit line and the commit: once it
    // is false, no later step runs. The days are stored with midnight as their time.
    for (int i = 0; ok && i < int(rows.size()); ++i)
        ok = m_c.exec(QStringLiteral("INSERT INTO caperireti (ccoddeducc, dfechainic, dfechafina, cconsecuti) VALUES (?, ?, ?, ?)"),
                      {code, QDateTime(rows[i].first, QTime(0, 0)), QDateTime(rows[i].last, QTime(0, 0)),
                       periodConsecutive(i)});
    // The list goes in the second text of the audit call and the first stays empty; remove() does
    // the reverse, giving the deleted period first.
    if (ok && !auditAction.isEmpty()) ok = pro_bitacora(QString(), describe(code, rows), auditAction, screen);
    if (ok) ok = t.commit();
    if (!ok) m_error = m_c.lastError();
    return ok;
}

// Each day is matched as a half-open range, from the day up to but not including the next one. A
// row stamped 14:30 on the first day is therefore still found, where an equality with the plain
// date would miss it.
bool WithdrawalPeriodStore::remove(const QString& product, const WithdrawalPeriod& period, const QString& auditAction,
                                   const QString& screen) {
    Transaction t(m_c);
    // The days are compared as days, whatever time a row carries.
    if (!t.ok() || !m_c.exec(QStringLiteral("DELETE FROM caperireti WHERE ccoddeducc = ? AND dfechainic >= ? AND dfechainic < ?"
                                 " AND dfechafina >= ? AND dfechafina < ?"),
                  {product.trimmed(), period.first, period.first.addDays(1), period.last, period.last.addDays(1)})
        || (!auditAction.isEmpty() && !pro_bitacora(describe(product.trimmed(), {period}), QString(), auditAction, screen))
        || !t.commit()) {
        m_error = m_c.lastError();
        return false;
    }
    return true;
}

}  // namespace cashdesk
