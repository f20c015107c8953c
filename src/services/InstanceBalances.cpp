/*
 * Changes the stored principal and interest of product instances by relative UPDATEs and reports
 * the balances that the same statement returns. Single changes go through change(), where the sign
 * selects adding or guarded taking; lists go through changeMany(), which stages them in a
 * temporary table and applies them in rounds. Both refuse negative amounts and, when there is
 * something to change, a connection without an open transaction. Neither rolls back by itself:
 * after a failure the caller must decide about the transaction.
 */
#include "InstanceBalances.h"

#include "db/Connection.h"

#include <QHash>

QString InstanceBalances::outsideTransactionMessage() {
    return QStringLiteral("Los saldos de los productos solo se pueden cambiar dentro de una transacción.");
}

QString InstanceBalances::missingMessage(const InstanceKey& key) {
    return QStringLiteral("No existe el producto %1 del asociado %2").arg(key.shown(), key.cidasociad.trimmed());
}

QString InstanceBalances::negativeMessage() {
    return QStringLiteral("Los montos de un movimiento de productos no pueden ser negativos.");
}

// With 10.006 held, moving 10.006 would round to 10.01, more than there is, so 10.00 moves and
// 0.006 stays. With 50 held the same amount moves as 10.01.
Decimal InstanceBalances::movedAtTheCent(const Decimal& amount, const Decimal& held) {
    const Decimal rounded = amount.rounded(kMovementDecimals);
    return rounded > held ? amount.truncated(kMovementDecimals) : rounded;
}

InstanceBalances::After InstanceBalances::add(const InstanceKey& key, const Decimal& principal, const Decimal& interest,
                                              const AlsoSet& also) {
    // The empty refusal makes a change that matches no row report the missing instance.
    return change(key, principal, interest, +1, {}, also);
}

InstanceBalances::After InstanceBalances::take(const InstanceKey& key, const Decimal& principal, const Decimal& interest,
                                               const QString& refusal, const AlsoSet& also) {
    return change(key, principal, interest, -1, refusal, also);
}

InstanceBalances::After InstanceBalances::change(const InstanceKey& rawKey, const Decimal& principal,
                                                 const Decimal& interest, int sign, const QString& refusal,
                                                 const AlsoSet& also) {
    After a;
    if (!m_c.inTransaction()) {
        a.message = outsideTransactionMessage();
        return a;
    }
    // Tested before rounding, so even -0.001 is refused although it would round to 0. A negative
    // amount would turn an addition into a withdrawal that no balance condition guards.
    if (principal.isNegative() || interest.isNegative()) {
        a.message = negativeMessage();
        return a;
    }
    const InstanceKey key = rawKey.trimmed();
    // Rounded once, and the same values are then subtracted and compared in the guard, so the test
    // is on exactly what is taken.
    const Decimal p = principal.rounded(kPrincipalDecimals);
    const Decimal i = interest.rounded(kInterestDecimals);
    // Goes into the statement text as it is, right after the two amounts; its own ? marks must
    // match also.values in number and order, or every later value shifts.
    const QString extra = also.assignments.isEmpty() ? QString() : QStringLiteral(", ") + also.assignments;
    // The amounts, the other columns' values, then the condition's.
    const auto with = [&](const Params& condition) {
        Params all{p, i};
        all.insert(all.end(), also.values.begin(), also.values.end());
        all.insert(all.end(), condition.begin(), condition.end());
        return all;
    };
    // RETURNING fills this with the balances after the change, so no second read is needed.
    Cursor r;
    bool ran;
    if (sign > 0) {
        ran = m_c.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci + ?, nmtointere = nmtointere + ?%1"
                                      " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"
                                      " RETURNING nmtoprinci, nmtointere").arg(extra),
                       with({key.cidasociad, key.ccoddeducc, key.cnumdeducc}), &r);
    } else {
        // The balances guard the withdrawal: a balance below its amount matches no row.
        ran = m_c.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci - ?, nmtointere = nmtointere - ?%1"
                                      " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"
                                      " AND nmtoprinci >= ? AND nmtointere >= ?"
                                      " RETURNING nmtoprinci, nmtointere").arg(extra),
                       with({key.cidasociad, key.ccoddeducc, key.cnumdeducc, p, i}), &r);
    }
    if (!ran) {
        a.message = m_c.lastError();
        return a;
    }
    // Not an engine error: the statement ran but matched nothing. For a withdrawal that means
    // either a missing instance or a balance too low; the two are not told apart, and a refusal,
    // when given, is shown for both.
    if (r.rowCount() != 1) {
        a.message = sign > 0 || refusal.isEmpty() ? missingMessage(key) : refusal;
        return a;
    }
    a.ok = true;
    // Rounded again because SQLite's floating-point arithmetic can leave a tail beyond the
    // column's decimals.
    a.principal = r.value(0, 0).toDecimal().rounded(kPrincipalDecimals);
    a.interest = r.value(0, 1).toDecimal().rounded(kInterestDecimals);
    return a;
}

// An interest of 0.00400 becomes 0, while 0.01000 and anything above it stay.
bool InstanceBalances::clearInterestResidue(const InstanceKey& rawKey, QString* message) {
    if (!m_c.inTransaction()) {
        if (message) *message = outsideTransactionMessage();
        return false;
    }
    const InstanceKey key = rawKey.trimmed();
    // Compared at the column's five decimals: SQLite subtracts in binary floating point,
    // so 5.01 - 5 would otherwise fall a hair below the cent and be cleared.
    if (m_c.exec(QStringLiteral("UPDATE dededucaso SET nmtointere = 0"
                                " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"
                                " AND ROUND(nmtointere, 5) > 0 AND ROUND(nmtointere, 5) < ?"),
                 {key.cidasociad, key.ccoddeducc, key.cnumdeducc, Decimal::fromString(QStringLiteral("0.01"))}))
        return true;
    if (message) *message = m_c.lastError();
    return false;
}

bool InstanceBalances::addMany(const std::vector<Change>& changes, std::vector<After>* after, QString* message,
                               size_t* failed) {
    return changeMany(changes, +1, {}, after, message, failed);
}

bool InstanceBalances::takeMany(const std::vector<Change>& changes, const QString& refusal, std::vector<After>* after,
                                QString* message, size_t* failed) {
    return changeMany(changes, -1, refusal, after, message, failed);
}

// `after` must point to a vector, while `message` and `failed` may be null. The work goes in four
// steps: check and number the changes, prepare the staging table, fill it, then run one UPDATE per
// round and match its returned rows to the changes.
bool InstanceBalances::changeMany(const std::vector<Change>& changes, int sign, const QString& refusal,
                                  std::vector<After>* after, QString* message, size_t* failed) {
    // Failures that belong to no single change, such as an engine error, are reported at index 0,
    // so the index alone does not prove that the first change was at fault.
    auto refuse = [&](const QString& text, size_t at) {
        if (message) *message = text;
        if (failed) *failed = at;
        return false;
    };
    // Sized before any check, so `after` has one entry per change even on failure. Entries marked
    // ok before a later refusal stay marked, though the caller's rollback undoes them.
    after->assign(changes.size(), After{});
    // An empty list succeeds even outside a transaction, since it touches nothing.
    if (changes.empty()) return true;
    if (!m_c.inTransaction()) return refuse(outsideTransactionMessage(), 0);
    // The separator keeps the parts apart: without it "1" + "23" and "12" + "3" would give the
    // same key.
    auto id = [](const QString& member, const QString& product, const QString& number) {
        return member + u'\x1f' + product + u'\x1f' + number;
    };
    // The round of each change: how many times its instance was named before it.
    std::vector<InstanceKey> keys;
    std::vector<int> round(changes.size());
    QHash<QString, int> seen;
    int rounds = 0;
    keys.reserve(changes.size());
    for (size_t k = 0; k < changes.size(); ++k) {
        const Change& c = changes[k];
        // The whole list is checked in this loop before the first statement, so a negative amount
        // anywhere stops the run with nothing written.
        if (c.principal.isNegative() || c.interest.isNegative()) return refuse(negativeMessage(), k);
        keys.push_back(c.key.trimmed());
        // Changes to A, B, A get rounds 0, 0, 1, and two rounds in all. The split is needed
        // because UPDATE ... FROM changes a target row once even when several staged rows match
        // it, so a second change to A in the same statement would be lost.
        round[k] = seen[id(keys[k].cidasociad, keys[k].ccoddeducc, keys[k].cnumdeducc)]++;
        rounds = std::max(rounds, round[k] + 1);
    }
    // The temporary table belongs to the connection and may remain from an earlier call, hence IF
    // NOT EXISTS and the DELETE that empties it. The three statements run in this order and stop
    // at the first failure.
    if (!m_c.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmp_instance_changes (s_member VARCHAR(20),"
                                 " s_product VARCHAR(4), s_number VARCHAR(3), s_round INTEGER, s_principal NUMERIC(18, 5),"
                                 " s_interest NUMERIC(18, 5))")) ||
        // By the instances' key: on statistics taken before the instances were loaded,
        // the UPDATE ... FROM below read the staged changes whole under every instance.
        !m_c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS tmp_instance_changes_key ON tmp_instance_changes (s_member,"
                                 " s_product, s_number)")) ||
        !m_c.exec(QStringLiteral("DELETE FROM tmp_instance_changes")))
        return refuse(m_c.lastError(), 0);
    // Staged with the trimmed keys and the same rounding that change() applies, so a list and
    // single calls move equal amounts.
    std::vector<Params> staged;
    staged.reserve(changes.size());
    for (size_t k = 0; k < changes.size(); ++k)
        staged.push_back({keys[k].cidasociad, keys[k].ccoddeducc, keys[k].cnumdeducc, round[k],
                          changes[k].principal.rounded(kPrincipalDecimals), changes[k].interest.rounded(kInterestDecimals)});
    QString why;
    if (!m_c.insertRows(QStringLiteral("tmp_instance_changes"),
                        {QStringLiteral("s_member"), QStringLiteral("s_product"), QStringLiteral("s_number"),
                         QStringLiteral("s_round"), QStringLiteral("s_principal"), QStringLiteral("s_interest")},
                        staged, &why))
        return refuse(why, 0);
    // One text serves all rounds, with the round number as its only bound value. The s_ names
    // differ from the instance's columns, so neither table needs a qualifier.
    const QString sql = sign > 0
        ? QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci + s_principal, nmtointere = nmtointere + s_interest"
                         " FROM tmp_instance_changes WHERE s_round = ? AND cidasociad = s_member AND ccoddeducc = s_product"
                         " AND cnumdeducc = s_number RETURNING cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere")
        // The balances guard the withdrawals: a balance below its amount matches no row.
        : QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci - s_principal, nmtointere = nmtointere - s_interest"
                         " FROM tmp_instance_changes WHERE s_round = ? AND cidasociad = s_member AND ccoddeducc = s_product"
                         " AND cnumdeducc = s_number AND nmtoprinci >= s_principal AND nmtointere >= s_interest"
                         " RETURNING cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere");
    // Rounds run in ascending order, so a later change to an instance works on the balance the
    // earlier one left. With 100 held and two withdrawals of 60, round 0 leaves 40 and round 1
    // matches no row, which refuses the second change.
    for (int r = 0; r < rounds; ++r) {
        Cursor changed;
        if (!m_c.exec(sql, {r}, &changed)) return refuse(m_c.lastError(), 0);
        // RETURNING promises no order, so the rows are indexed by instance instead of being paired
        // with the changes by position. The returned key parts are trimmed to compare equal to the
        // trimmed keys.
        QHash<QString, int> rowOf;
        rowOf.reserve(changed.rowCount());
        for (int i = 0; i < changed.rowCount(); ++i)
            rowOf.insert(id(changed.value(i, 0).toString().trimmed(), changed.value(i, 1).toString().trimmed(),
                            changed.value(i, 2).toString().trimmed()),
                         i);
        for (size_t k = 0; k < changes.size(); ++k) {
            if (round[k] != r) continue;
            // Within a round each instance occurs once, so a returned row answers exactly one
            // change; no row means that its UPDATE did not match.
            const auto it = rowOf.constFind(id(keys[k].cidasociad, keys[k].ccoddeducc, keys[k].cnumdeducc));
            if (it == rowOf.constEnd())
                return refuse(sign > 0 || refusal.isEmpty() ? missingMessage(keys[k]) : refusal, k);
            After& a = (*after)[k];
            a.ok = true;
            // Columns 3 and 4 are the balances, after the three key columns of RETURNING. For an
            // instance named several times, each entry holds the balance as of its own round, not
            // the final one.
            a.principal = changed.value(*it, 3).toDecimal().rounded(kPrincipalDecimals);
            a.interest = changed.value(*it, 4).toDecimal().rounded(kInterestDecimals);
        }
    }
    return true;
}
