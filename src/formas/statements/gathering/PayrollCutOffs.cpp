/*
 * Gets the cut-offs through one grouped query, which the single-member lookup reuses with a list
 * of one, and applies them as a statement date and as the lower bound for paid-off credits.
 */
#include "PayrollCutOffs.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "db/Cursor.h"

namespace statements {

bool PaidOffCreditRule::keeps(const Decimal& balance, const QDate& lastPayment, const std::optional<QDate>& cutOff) const {
    if (balance > Decimal()) return true;
    // A negative balance is dropped; a zero one needs both dates. With cut-off 15 March and
    // working date 31 March, a last payment on 15 March keeps the credit, one on 14 March does
    // not.
    if (!balance.isZero() || !cutOff || !lastPayment.isValid()) return false;
    return lastPayment >= *cutOff && lastPayment <= workingDate;
}

bool memberCutOffs(Connection& c, const QStringList& ids, std::map<QString, QDate>& out, QString* error) {
    out.clear();
    if (ids.isEmpty()) return true;
    const SqlFilter in = boundlist::inTexts(c, QStringLiteral("cidasociad"), ids);
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT cidasociad, MAX(dfechacort) FROM plenvitran WHERE cstatuspla = 'A'"
                               " AND dfechacort IS NOT NULL AND ") +
                    in.sql + QStringLiteral(" GROUP BY cidasociad"),
                in.params, &rows)) {
        if (error) *error = c.lastError();
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate cut = rows.value(r, 1).toDate();
        // Keys are trimmed, so look members up by trimmed id.
        if (cut.isValid()) out[rows.value(r, 0).toString().trimmed()] = cut;
    }
    return true;
}

MemberCutOff memberCutOff(Connection& c, const QString& memberId) {
    std::map<QString, QDate> cuts;
    MemberCutOff r;
    r.ok = memberCutOffs(c, {memberId.trimmed()}, cuts);
    // A failed read leaves the map empty, so only ok tells it from a member without a cut-off.
    if (const auto it = cuts.find(memberId.trimmed()); it != cuts.end()) r.date = it->second;
    return r;
}

QDate statementDateFor(const IssueValues& v, const std::optional<QDate>& cutOff) {
    return v.lastPayrollDate && cutOff ? *cutOff : v.statementDate;
}

}  // namespace statements
