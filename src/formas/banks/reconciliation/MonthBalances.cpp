/*
 * Computes a month's balances and totals by summing amounts per document type in SQL and combining
 * the sums here. Books and bank differ only in the query: both go through sumsOf(), then
 * movedBalance() or totalsOf(). A failed read travels up as nullopt at each step, so it never
 * looks like a balance without movement.
 */
#include "MonthBalances.h"

#include "db/Connection.h"

namespace reconciliation {

namespace {

// Adds instead of assigning because the type is trimmed after grouping: should two groups differ
// only in padding, they end under one key.
std::optional<TypeSums> sumsOf(Connection& c, const QString& sql, const Params& params) {
    Cursor rows;
    if (!c.exec(sql, params, &rows)) return std::nullopt;
    TypeSums sums;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString type = rows.value(r, 0).toString().trimmed();
        sums.amounts[type] += rows.value(r, 1).toDecimal();
        sums.counts[type] += int(rows.value(r, 2).toInt());
    }
    return sums;
}

}  // namespace

// With an opening of 1000, CKS 200, NDB 50, DEP 300 and NCR 10 the result is 1060. A type without
// rows counts as a default Decimal.
Decimal movedBalance(const Decimal& opening, const TypeSums& s) {
    return opening - s.amount(QStringLiteral("CKS")) - s.amount(QStringLiteral("NDB")) + s.amount(QStringLiteral("DEP")) +
           s.amount(QStringLiteral("NCR"));
}

Totals totalsOf(const TypeSums& s) {
    Totals t;
    for (const QString& type : types()) {
        if (raisesBalance(type)) {
            t.debits += s.amount(type);
            t.debitCount += s.count(type);
        } else {
            t.credits += s.amount(type);
            t.creditCount += s.count(type);
        }
    }
    return t;
}

std::optional<TypeSums> MonthBalances::bookSums(const QString& account, const Month& m) {
    // A month not set up gives empty sums without a query, so bookBalance() returns the opening
    // unchanged.
    if (!m.isSetUp()) return TypeSums();
    // Created within the month: from its first instant up to before the next month's (a
    // time stamp with a fraction of the last second still counts). An annulled document
    // counts when its annulment was created after the month: the annulment's own date is
    // compared, so a December document annulled in January counts in December.
    const QDateTime from = firstInstant(m), after = firstInstant(next(m));
    const QString sql = QStringLiteral(
        "SELECT d.ctipodocum, SUM(d.nmontomovi), COUNT(*) FROM baencadocu d"
        " WHERE d.cctabancar = ? AND d.ctipodocum IN (?, ?, ?, ?) AND d.dfechacrea >= ? AND d.dfechacrea < ?"
        " AND (d.cstatusmov = ? OR (d.cstatusmov = ? AND EXISTS (SELECT 1 FROM baencadocu n"
        " WHERE n.cctabancar = d.cctabancar AND n.nnumdocume = d.nnumdocanu AND n.dfechacrea >= ?"
        " AND n.ctipodocum = CASE d.ctipodocum WHEN ? THEN ? WHEN ? THEN ? WHEN ? THEN ? WHEN ? THEN ? END)))"
        " GROUP BY d.ctipodocum");
    // Parameters are positional: the account, the four types, the five values of the date and
    // status tests, then four pairs of type and annulment type, 18 in all. The text has a fixed
    // number of marks, so types() must keep exactly four entries or both queries need rewriting.
    Params p{account.trimmed()};
    for (const QString& t : types()) p.push_back(t);
    p.insert(p.end(), {from, after, QStringLiteral("A"), QStringLiteral("U"), after});
    for (const QString& t : types()) {
        p.push_back(t);
        p.push_back(annulmentType(t));
    }
    return sumsOf(m_c, sql, p);
}

// Selects by the month and year stored on the line, not by a date range as bookSums() does.
std::optional<TypeSums> MonthBalances::bankSums(const QString& account, const Month& m) {
    Params p{account.trimmed(), QStringLiteral("N"), m.month, m.year};
    for (const QString& t : types()) p.push_back(t);
    return sumsOf(m_c,
                  QStringLiteral("SELECT ctipodocum, SUM(nmontomovi), COUNT(*) FROM baestabanc WHERE cctabancar = ? AND cstatusmov = ?"
                                 " AND nmesconcil = ? AND nanoconcil = ? AND ctipodocum IN (?, ?, ?, ?) GROUP BY ctipodocum"),
                  p);
}

std::optional<Decimal> MonthBalances::bookBalance(const QString& account, const Month& m, const Decimal& opening) {
    const auto sums = bookSums(account, m);
    if (!sums) return std::nullopt;
    return movedBalance(opening, *sums);
}

std::optional<Decimal> MonthBalances::bankBalance(const QString& account, const Month& m, const Decimal& opening) {
    const auto sums = bankSums(account, m);
    if (!sums) return std::nullopt;
    return movedBalance(opening, *sums);
}

std::optional<Totals> MonthBalances::totals(const QString& account, const Month& m) {
    const auto sums = bankSums(account, m);
    if (!sums) return std::nullopt;
    return totalsOf(*sums);
}

}  // namespace reconciliation
