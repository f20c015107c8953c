/*
 * Reduces a loan's rows in crregitran to a count and a newest stamp, so that two reads can be
 * compared cheaply. The mark comes from its own query or from columns added to a wider loan read;
 * both use the same aliases, which markOf relies on.
 */
#include "LoanMark.h"

#include "db/Connection.h"

namespace cashdesk::apply::loans {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// A loan without stamped transactions gives an invalid date-time, and two of those compare equal.
QDateTime stampOf(const Value& v) { return v.isNull() ? QDateTime() : v.toDateTime(); }

}  // namespace

QString loanMarkColumns() {
    return s(" (SELECT COUNT(*) FROM crregitran m WHERE m.cnumoperac = p.cnumoperac) AS mark_count,"
             " (SELECT MAX(m.dfetransac) FROM crregitran m WHERE m.cnumoperac = p.cnumoperac) AS mark_newest,"
             " (SELECT m.ccodigousu FROM crregitran m WHERE m.cnumoperac = p.cnumoperac AND m.dfetransac IS NOT NULL"
             " ORDER BY m.dfetransac DESC LIMIT 1) AS mark_user");
}

std::optional<window::LoanMark> readLoanMark(Connection& c, const QString& operation, QString* error) {
    Cursor r;
    if (!c.exec(s("SELECT COUNT(*) AS mark_count, MAX(dfetransac) AS mark_newest FROM crregitran WHERE cnumoperac = ?"),
                {operation.trimmed()}, &r)
        || r.isEmpty()) {
        if (error) *error = c.lastError();
        return std::nullopt;
    }
    return markOf(r);
}

window::LoanMark markOf(const Cursor& row) {
    window::LoanMark m;
    m.transactions = row.value(0, s("mark_count")).toInt();
    m.newest = stampOf(row.value(0, s("mark_newest")));
    return m;
}

// Both parts must match: 3 transactions against 4 differ even when the newest stamp is identical.
bool sameMark(const window::LoanMark& a, const window::LoanMark& b) {
    return a.transactions == b.transactions && a.newest == b.newest;
}

}  // namespace cashdesk::apply::loans
