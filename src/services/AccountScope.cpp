/*
 * Decides from the table bactasusua which bank accounts a user may work with. load() reads it in
 * two steps, first for a row of any user and then for this user's rows, and keeps the answer in
 * memory. includes() and allows() answer from that copy, while filter() yields a subquery that
 * reads the table again when the statement runs, so a later change shows there first.
 */
#include "AccountScope.h"

#include <algorithm>

namespace {

bool isYes(const Value& v) { return v.toString().trimmed() == QLatin1String("S"); }

// A column name as code writes it: an identifier, optionally qualified by its table.
bool isSafeColumn(const QString& column) {
    // At most one dot passes: "bactasbanc.cctabancar" gives two parts, each checked alone, while
    // "a.b.c" gives three and is refused.
    const QStringList parts = column.split(u'.');
    if (parts.size() > 2) return false;
    return std::all_of(parts.begin(), parts.end(), [](const QString& p) { return Connection::isSafeIdentifier(p); });
}

}  // namespace

std::optional<AccountScope> AccountScope::load(Connection& c, const QString& user) {
    AccountScope scope;
    scope.m_user = user.trimmed();
    Cursor any;
    if (!c.exec(QStringLiteral("SELECT cctabancar FROM bactasusua LIMIT 1"), {}, &any)) return std::nullopt;
    scope.m_on = !any.isEmpty();
    // Past this point the restriction is on even if the next read finds nothing: a user without
    // rows keeps an empty hash and is refused every account.
    if (!scope.m_on) return scope;
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT cctabancar, cpermitcks, cpermitdep, cpermitncr, cpermitndb FROM bactasusua"
                               " WHERE ccodigousu = ?"),
                {scope.m_user}, &rows))
        return std::nullopt;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Permissions p;
        p.cheques = isYes(rows.value(r, 1));
        p.deposits = isYes(rows.value(r, 2));
        p.creditNotes = isYes(rows.value(r, 3));
        p.debitNotes = isYes(rows.value(r, 4));
        // The key is trimmed because includes() and allows() look up trimmed text. insert()
        // replaces, so for a repeated account the last row read decides.
        scope.m_accounts.insert(rows.value(r, 0).toString().trimmed(), p);
    }
    return scope;
}

QStringList AccountScope::accounts() const {
    QStringList out = m_accounts.keys();
    out.sort();
    return out;
}

bool AccountScope::includes(const QString& account) const { return !m_on || m_accounts.contains(account.trimmed()); }

bool AccountScope::allows(const QString& account, const QString& type) const {
    if (!m_on) return true;
    const auto it = m_accounts.constFind(account.trimmed());
    if (it == m_accounts.constEnd()) return false;
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("CKS")) return it->cheques;
    if (t == QLatin1String("DEP")) return it->deposits;
    if (t == QLatin1String("NCR")) return it->creditNotes;
    if (t == QLatin1String("NDB")) return it->debitNotes;
    return false;
}

SqlFilter AccountScope::filter(const QString& column) const {
    if (!m_on) return {};
    // A column that is not a plain name matches nothing rather than reach the SQL text.
    if (!isSafeColumn(column.trimmed())) return {QStringLiteral("1 = 0"), {}};
    return {column.trimmed() + QStringLiteral(" IN (SELECT cctabancar FROM bactasusua WHERE ccodigousu = ?)"), {m_user}};
}

SqlFilter andFilters(const SqlFilter& a, const SqlFilter& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    // The parentheses keep an OR inside either condition from regrouping. The parameters follow
    // the order of the placeholders, a's before b's.
    SqlFilter f{u'(' + a.sql + QStringLiteral(") AND (") + b.sql + u')', a.params};
    f.params.insert(f.params.end(), b.params.begin(), b.params.end());
    // Either list of first-key values still lists every value of the rows both admit.
    const SqlFilter& listed = a.hasFirstKeyValues() ? a : b;
    f.firstKeyValues = listed.firstKeyValues;
    f.firstKeyParams = listed.firstKeyParams;
    return f;
}
