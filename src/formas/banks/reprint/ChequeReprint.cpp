/*
 * list offers the cheques that may be printed again, and run takes the marked ones back in a
 * single transaction. The status read by list travels in each ListedCheque and returns as a
 * condition of the UPDATE, which is how a change made at another station in between is noticed.
 * Changes to the transit balance are summed over the loop and applied once, before the commit, so
 * documents and balance change together or not at all.
 */
#include "ChequeReprint.h"

#include "db/Connection.h"
#include "services/BankBalance.h"
#include "services/SqlErrors.h"

#include <QStringList>

namespace reprint {

namespace {
const QString kCheque = QStringLiteral("CKS");
}  // namespace

QString ReprintResult::skippedNotice() const {
    if (skipped.empty()) return {};
    QStringList numbers;
    for (qint64 n : skipped) numbers << QString::number(n);
    return QStringLiteral("Los cheques %1 cambiaron en otra estación mientras se procesaba la lista (anulados, conciliados o"
                          " renumerados) y no se enviaron a reimpresión.")
        .arg(numbers.join(QStringLiteral(", ")));
}

bool ChequeReprint::list(const QString& account, const QDate& workingDate, Cursor* out, QString* error) {
    Cursor s;
    if (!m_c.exec(QStringLiteral("SELECT nnumdiarei FROM gesegurban"), {}, &s)) {
        *error = QStringLiteral("Error al seleccionar los parámetros de seguridad de bancos\n") + sqlErrorMessage(m_c);
        return false;
    }
    // With a working date of 15 May and 3 days, the range runs from 12 May 00:00:00 to 15 May
    // 23:59:59. No row, or a null value, gives 0 days.
    const int days = s.isEmpty() ? 0 : s.value(0, 0).toInt();
    if (m_c.exec(QStringLiteral("SELECT nnumdocume, dfechacrea, cbenefbanc, nmontomovi, cstatusmov FROM baencadocu WHERE cctabancar = ?"
                                " AND ctipodocum = ? AND cstatusmov IN ('I', 'A') AND dfechacrea >= ? AND dfechacrea <= ?"
                                " ORDER BY nnumdocume DESC"),
                 {account.trimmed(), kCheque, QDateTime(workingDate.addDays(-days), QTime(0, 0)), QDateTime(workingDate, QTime(23, 59, 59))},
                 out))
        return true;
    *error = QStringLiteral("Error al seleccionar los movimientos bancarios\n") + sqlErrorMessage(m_c);
    return false;
}

// On failure changed and skipped may already hold numbers although nothing was committed, so a
// caller must look at ok before using them.
ReprintResult ChequeReprint::run(const QString& account, const std::vector<ListedCheque>& marked, const Progress& progress) {
    ReprintResult r;
    const QString failed = QStringLiteral("Proceso no se realizó satisfactoriamente");
    Transaction t(m_c);
    if (!t.ok()) return r;
    // The account's row before its cheques: the order every writer of the account takes.
    if (!bankbalance::claim(m_c, account)) {
        // A failed claim has two causes: with no database error pending, the account does not
        // exist; otherwise the error itself is shown.
        r.message = failed + u'\n' +
                    (m_c.lastError().isEmpty() ? QStringLiteral("La cuenta bancaria %1 no existe.").arg(account.trimmed()) : sqlErrorMessage(m_c));
        return r;
    }
    Cursor a;
    if (!m_c.exec(QStringLiteral("SELECT cformconti FROM bactasbanc WHERE cctabancar = ?"), {account.trimmed()}, &a)) {
        r.message = failed + u'\n' + sqlErrorMessage(m_c);
        return r;
    }
    const bool continuous = !a.isEmpty() && a.value(0, 0).toString().trimmed() == u"S";
    const QString bankAccount = account.trimmed();
    const QString sql = QStringLiteral("UPDATE baencadocu SET cstatusmov = 'N', creimprime = 'R' WHERE cctabancar = ? AND ctipodocum = ?"
                                       " AND nnumdocume = ? AND cstatusmov = ?");
    bankbalance::Moves transit;
    for (size_t i = 0; i < marked.size(); ++i) {
        // Reported before the cheque is handled: four marked cheques give 25, 50, 75 and 100.
        if (progress) progress(double(i + 1) / double(marked.size()) * 100.0);
        const ListedCheque& m = marked[i];
        const QString status = m.status.trimmed();
        if (!m_c.exec(sql, {bankAccount, kCheque, m.number, status})) {
            r.message = failed + u'\n' + sqlErrorMessage(m_c);
            return r;
        }
        // A number marked twice also ends here the second time, since the first UPDATE has already
        // moved it to "N".
        if (m_c.rowsAffected() != 1) {
            r.skipped.push_back(m.number);
            continue;
        }
        // Added only after the row was really changed, so a skipped cheque never moves the
        // balance.
        transit.transit += bankbalance::movesFor(kCheque, bankbalance::Event::Reprint, {continuous, false, status == u"A"}, m.amount.rounded(2))
                               .transit;
        r.changed.push_back(m.number);
    }
    QString why;
    if (!bankbalance::apply(m_c, bankAccount, transit, &why)) {
        r.message = failed + u'\n' + why;
        return r;
    }
    if (!t.commit()) {
        r.message = failed + u'\n' + sqlErrorMessage(m_c);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace reprint
