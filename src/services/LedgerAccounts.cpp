/*
 * Answers questions about the chart of accounts with one small query per call, keeping no state
 * between calls. A missing connection, a failed query and an empty result all end in the same
 * cautious answer: no value, false or empty text.
 */
#include "LedgerAccounts.h"

#include "GlobalState.h"

namespace ledgeraccounts {

std::optional<bool> auxiliariesMayChangeAccounts() {
    Connection* c = dbOrNull();
    if (!c) return std::nullopt;
    Cursor r;
    // The isEmpty test must come before value(0, 0), since without a row there is no cell to read.
    if (!c->execTolerant(QStringLiteral("SELECT cmodctacon FROM coparametr LIMIT 1"), {}, &r) || r.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toString().trimmed() == QLatin1String("S");
}

bool accountsEditable() { return auxiliariesMayChangeAccounts().value_or(false); }

bool isPostingAccount(const QString& account, const QString& currency) {
    Connection* c = dbOrNull();
    const QString a = account.trimmed();
    if (!c || a.isEmpty()) return false;
    QString sql = QStringLiteral("SELECT 1 FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = ?");
    Params params{a, QStringLiteral("S")};
    // The condition and its parameter are added together so that placeholders and values stay in
    // step; a blank currency leaves the account matched in any currency.
    if (!currency.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ccodmoneda = ?");
        params.push_back(currency.trimmed());
    }
    Cursor r;
    return c->execTolerant(sql + QStringLiteral(" LIMIT 1"), params, &r) && !r.isEmpty();
}

QString accountDescription(const QString& account) {
    Connection* c = dbOrNull();
    const QString a = account.trimmed();
    if (!c || a.isEmpty()) return QString();
    Cursor r;
    if (!c->execTolerant(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {a}, &r) || r.isEmpty())
        return QString();
    return r.value(0, 0).toString();
}

}  // namespace ledgeraccounts
