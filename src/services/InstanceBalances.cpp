#include "InstanceBalances.h"

#include "db/Connection.h"

QString InstanceBalances::outsideTransactionMessage() {
    return QStringLiteral("Los saldos de los productos solo se pueden cambiar dentro de una transacción.");
}

QString InstanceBalances::missingMessage(const InstanceKey& key) {
    return QStringLiteral("No existe el producto %1 del asociado %2").arg(key.shown(), key.cidasociad.trimmed());
}

QString InstanceBalances::negativeMessage() {
    return QStringLiteral("Los montos de un movimiento de productos no pueden ser negativos.");
}

InstanceBalances::After InstanceBalances::add(const InstanceKey& key, const Decimal& principal, const Decimal& interest) {
    return change(key, principal, interest, +1, {});
}

InstanceBalances::After InstanceBalances::take(const InstanceKey& key, const Decimal& principal, const Decimal& interest,
                                               const QString& refusal) {
    return change(key, principal, interest, -1, refusal);
}

InstanceBalances::After InstanceBalances::change(const InstanceKey& rawKey, const Decimal& principal,
                                                 const Decimal& interest, int sign, const QString& refusal) {
    After a;
    if (!m_c.inTransaction()) {
        a.message = outsideTransactionMessage();
        return a;
    }
    if (principal.isNegative() || interest.isNegative()) {
        a.message = negativeMessage();
        return a;
    }
    const InstanceKey key = rawKey.trimmed();
    const Decimal p = principal.rounded(kPrincipalDecimals);
    const Decimal i = interest.rounded(kInterestDecimals);
    Cursor r;
    bool ran;
    if (sign > 0) {
        ran = m_c.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci + ?, nmtointere = nmtointere + ?"
                                      " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"
                                      " RETURNING nmtoprinci, nmtointere"),
                       {p, i, key.cidasociad, key.ccoddeducc, key.cnumdeducc}, &r);
    } else {
        // The balances guard the withdrawal: a balance below its amount matches no row.
        ran = m_c.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci - ?, nmtointere = nmtointere - ?"
                                      " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"
                                      " AND nmtoprinci >= ? AND nmtointere >= ?"
                                      " RETURNING nmtoprinci, nmtointere"),
                       {p, i, key.cidasociad, key.ccoddeducc, key.cnumdeducc, p, i}, &r);
    }
    if (!ran) {
        a.message = m_c.lastError();
        return a;
    }
    if (r.rowCount() != 1) {
        a.message = sign > 0 || refusal.isEmpty() ? missingMessage(key) : refusal;
        return a;
    }
    a.ok = true;
    a.principal = r.value(0, 0).toDecimal().rounded(kPrincipalDecimals);
    a.interest = r.value(0, 1).toDecimal().rounded(kInterestDecimals);
    return a;
}

bool InstanceBalances::clearInterestResidue(const InstanceKey& rawKey, QString* message) {
    if (!m_c.inTransaction()) {
        if (message) *message = outsideTransactionMessage();
        return false;
    }
    const InstanceKey key = rawKey.trimmed();
    if (m_c.exec(QStringLiteral("UPDATE dededucaso SET nmtointere = 0"
                                " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"
                                " AND nmtointere > 0 AND nmtointere < ?"),
                 {key.cidasociad, key.ccoddeducc, key.cnumdeducc, Decimal::fromString(QStringLiteral("0.01"))}))
        return true;
    if (message) *message = m_c.lastError();
    return false;
}
