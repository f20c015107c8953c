/*
 * Works back from the current book balance to an earlier one by adding the signed amounts of the
 * documents created since. dayStartSigns() holds the signs, dayStartMove() turns them into a SQL
 * expression, and balanceAtStart() sums it in a single query.
 */
#include "BankDayStartBalance.h"

#include "db/Connection.h"

namespace bankbalance {

const std::vector<DayStartSign>& dayStartSigns() {
    // A cheque and its annulment have opposite signs, so with equal amounts they cancel when both
    // fall in the period.
    static const std::vector<DayStartSign> signs = {
        {"CKS", +1}, {"NDB", +1}, {"NCA", +1}, {"DPA", +1}, {"NCI", +1},
        {"CKA", -1}, {"DEP", -1}, {"NCR", -1}, {"NDA", -1}, {"NDI", -1},
    };
    return signs;
}

int dayStartSign(const QString& type) {
    const QString t = type.trimmed();
    for (const DayStartSign& s : dayStartSigns())
        if (t == QLatin1String(s.type)) return s.sign;
    return 0;
}

QString dayStartMove(const QString& alias, std::vector<Value>* params) {
    QString sql = QStringLiteral("CASE %1.ctipodocum").arg(alias);
    for (const DayStartSign& s : dayStartSigns()) {
        sql += QStringLiteral(" WHEN ? THEN ?");
        params->push_back(QString::fromLatin1(s.type));
        params->push_back(s.sign);
    }
    return sql + QStringLiteral(" ELSE 0 END * %1.nmontomovi").arg(alias);
}

std::optional<Decimal> balanceAtStart(Connection& c, const QString& account, const QDateTime& from, const QDateTime& until) {
    Params params;
    const QString move = dayStartMove(QStringLiteral("d"), &params);
    params.push_back(from);
    QString bound;
    if (until.isValid()) {
        bound = QStringLiteral(" AND d.dfechacrea < ?");
        params.push_back(until);
    }
    // Parameters follow the placeholders: the CASE pairs, `from`, the optional `until`, then the
    // account.
    params.push_back(account.trimmed());
    Cursor row;
    // A balance of 1000 after a cheque of 200 and a deposit of 50 gives 1150; COALESCE keeps the
    // balance when no document matches.
    if (!c.exec(QStringLiteral("SELECT a.nsaldactu + COALESCE((SELECT SUM(") + move +
                    QStringLiteral(") FROM baencadocu d WHERE d.cctabancar = a.cctabancar AND d.dfechacrea >= ?") + bound +
                    QStringLiteral("), 0) FROM bactasbanc a WHERE a.cctabancar = ?"),
                params, &row) ||
        row.isEmpty())
        return std::nullopt;
    return row.value(0, 0).toDecimal();
}

}  // namespace bankbalance
