/*
 * Lists an account's applied cheques and records or takes back their delivery, keeping the
 * account's transit balance in step. window() supplies the reversal days to both list() and run().
 * In run() one transaction covers the claim on the account's row, the update of the marked cheques
 * and a single balance change made of the sum of their moves. The result's ok is set after the
 * commit, so when it is false the numbers already in changed do not stand for committed work.
 */
#include "ChequeDelivery.h"

#include "db/Connection.h"
#include "services/BankBalance.h"
#include "services/SqlErrors.h"

#include <QStringList>

namespace delivery {

namespace {
const QString kCheque = QStringLiteral("CKS");
const QString kWindowFailed = QStringLiteral("Error al seleccionar parámetros de bancos");
}  // namespace

QString DeliveryResult::outsideWindowNotice() {
    return QStringLiteral("Alguno o algunos de los cheques marcados no fueron reversados(su entrega), ver seguridad de Bancos  ");
}

// Empty when nothing was skipped, so a caller can tell whether there is anything to show. Skipped
// 12 and 15 appear in the text as "12, 15".
QString DeliveryResult::skippedNotice() const {
    if (skipped.empty()) return {};
    QStringList numbers;
    for (qint64 n : skipped) numbers << QString::number(n);
    return QStringLiteral("Los cheques %1 cambiaron en otra estación mientras se procesaba la lista y no se modificaron.")
        .arg(numbers.join(QStringLiteral(", ")));
}

// On failure *days is left alone and *error is written, so error must not be null. With 0 days, a
// delivery dated on the working date can still be reversed, but not one from the day before.
bool ChequeDelivery::window(int* days, QString* error) {
    Cursor s;
    if (!m_c.exec(QStringLiteral("SELECT nnumdiaent FROM gesegurban"), {}, &s)) {
        *error = kWindowFailed + u'\n' + sqlErrorMessage(m_c);
        return false;
    }
    *days = s.isEmpty() ? 0 : s.value(0, 0).toInt();
    return true;
}

bool ChequeDelivery::list(const DeliveryFilter& f, Cursor* out, QString* error) {
    QString sql = QStringLiteral("SELECT nnumdocume, dfechacrea, cbenefbanc, nmontomovi, dfechaentr FROM baencadocu"
                                 " WHERE cctabancar = ? AND ctipodocum = ? AND cstatusmov = ? AND ctransitom = ?");
    // The values stand in the order of the question marks; the date condition added below comes
    // last in both.
    Params p{f.account.trimmed(), kCheque, QStringLiteral("A"),
             f.list == DeliveryList::Delivered ? QStringLiteral("S") : QStringLiteral("N")};
    if (f.list == DeliveryList::Delivered) {
        int days = 0;
        if (!window(&days, error)) return false;
        sql += QStringLiteral(" AND dfechaentr >= ?");
        // With 3 days and a working date of 10 March, the list starts at 7 March, 00:00. The test
        // in run() agrees: 7 March is 3 days back and passes, 6 March is 4 and does not.
        p.push_back(QDateTime(f.workingDate.addDays(-days), QTime(0, 0)));
    }
    const QString direction = f.descending ? QStringLiteral(" DESC") : QString();
    // The number is the second key, so that cheques of one beneficiary keep a fixed order. The
    // text joined here is fixed; the filter's account travels as a parameter.
    sql += f.byBeneficiary ? QStringLiteral(" ORDER BY cbenefbanc") + direction + QStringLiteral(", nnumdocume") + direction
                           : QStringLiteral(" ORDER BY nnumdocume") + direction;
    if (m_c.exec(sql, p, out)) return true;
    *error = QStringLiteral("Error al seleccionar los cheques\n") + sqlErrorMessage(m_c);
    return false;
}

DeliveryResult ChequeDelivery::run(const QString& account, DeliveryList list, const std::vector<MarkedCheque>& marked,
                                   const QDate& workingDate, const Progress& progress) {
    DeliveryResult r;
    Transaction t(m_c);
    if (!t.ok()) return r;
    const bool delivering = list == DeliveryList::NotDelivered;
    int days = 0;
    // A delivery has no window, so days stays 0 and is not looked at.
    if (!delivering && !window(&days, &r.message)) return r;
    // Both statements take the same four parameters in the same order (date, account, type,
    // number), which lets one exec in the loop serve both.
    const QString sql = delivering
                            ? QStringLiteral("UPDATE baencadocu SET ctransitom = 'S', dfechaentr = ? WHERE cctabancar = ? AND ctipodocum = ?"
                                             " AND nnumdocume = ? AND cstatusmov = 'A' AND ctransitom = 'N'")
                            : QStringLiteral("UPDATE baencadocu SET ctransitom = 'N', dfechaentr = ? WHERE cctabancar = ? AND ctipodocum = ?"
                                             " AND nnumdocume = ? AND cstatusmov = 'A' AND ctransitom = 'S'");
    const QString failed = delivering ? QStringLiteral("Error al Registrando la entrega del Cheque")
                                      : QStringLiteral("Error al reversar la entrega del cheque");
    // The same for every cheque: the delivery's date (none for a reversal) and the account.
    const Value date = delivering ? Value(QDateTime(workingDate, QTime(0, 0))) : Value();
    const QString bankAccount = account.trimmed();
    // The account's row before its cheques: the order every writer of the account takes.
    if (!bankbalance::claim(m_c, bankAccount)) {
        // A false claim with no database error means that the account has no row, hence the two
        // texts.
        r.message = QStringLiteral("Error al actualizar el saldo en tránsito de la cuenta bancaria\n") +
                    (m_c.lastError().isEmpty() ? QStringLiteral("La cuenta bancaria %1 no existe.").arg(bankAccount) : sqlErrorMessage(m_c));
        return r;
    }
    bankbalance::Moves transit;
    for (size_t i = 0; i < marked.size(); ++i) {
        // The callback is optional. It runs before its cheque is handled: four cheques give 25,
        // 50, 75 and 100, and 100 arrives before the last update and the commit. The casts keep
        // the division from being cut to 0.
        if (progress) progress(double(i + 1) / double(marked.size()) * 100.0);
        const MarkedCheque& m = marked[i];
        // The window is tested again because the date comes from the caller's list. A row outside
        // it is noted and the others go on.
        if (!delivering && m.delivered.daysTo(workingDate) > days) {
            r.outsideWindow.push_back(m.number);
            continue;
        }
        if (!m_c.exec(sql, {date, bankAccount, kCheque, m.number})) {
            r.message = failed + u'\n' + sqlErrorMessage(m_c);
            return r;
        }
        // No match is not an error here; leaving before the sum keeps this cheque's amount out of
        // the balance.
        if (m_c.rowsAffected() != 1) {
            r.skipped.push_back(m.number);
            continue;
        }
        const bankbalance::Moves move =
            bankbalance::movesFor(kCheque, delivering ? bankbalance::Event::Deliver : bankbalance::Event::Undeliver, {}, m.amount.rounded(2));
        // Moves are summed and written once after the loop: deliveries of 100.00 and 50.00 lower
        // the transit balance by 150.00 in one step.
        transit.transit += move.transit;
        r.changed.push_back(m.number);
    }
    QString why;
    // A failure here returns before the commit, like the earlier ones, so the cheques' new marks
    // are not committed without their balance.
    if (!bankbalance::apply(m_c, bankAccount, transit, &why)) {
        r.message = QStringLiteral("Error al actualizar el saldo en tránsito de la cuenta bancaria\n") + why;
        return r;
    }
    if (!t.commit()) {
        r.message = sqlErrorMessage(m_c);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace delivery
