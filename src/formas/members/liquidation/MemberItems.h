#pragma once
// The member's pending and in-transit payroll items ("P" and "T", of every origin) with
// their loan's line default rate (n_rate): the rows the loans' settlement settles his
// loans' items from (PayrollItemsSettlement) and the rows whose arrears the firm run's
// credits' reload brings up to date. Inside the firm run's write transaction the reload
// reads them once and keeps them here; the settlement takes them while no row of the
// tables they come from has been written since (Connection::writeMark), and reads them
// again otherwise.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QString>

#include <array>
#include <optional>

namespace members::liquidation {

// The read, ordered by cut-off, employer, payroll type and generator, in `c`'s engine's
// form; bound values: the member, and the loan when `oneLoan`.
QString memberItemsSql(const Connection& c, bool oneLoan);
// The member's item charges with a balance (plcargospc with the charge's account), in the
// order the loans' settlement takes them; bound values: the member, and the loan twice
// (as the loan or as the charge's generator) when `oneLoan`.
QString memberChargesSql(bool oneLoan);
// The rate-increment rules (crinctliqf) in force on a day, every origin line's in the
// order a read of one line takes them; bound values: the day twice.
QString lineRulesInForceSql();

class HeldMemberItems {
public:
    // Keeps the member's rows, read in the open transaction: the marks are taken now, so
    // a write of the reader's own between its read and this call must leave the rows as
    // read.
    void keep(Connection& c, const QString& member, Cursor rows);
    // The rows kept for `member` when no row of their tables was written since they were
    // kept; null otherwise.
    const Cursor* current(const Connection& c, const QString& member) const;
    // The rows kept (see current) moved into `out`; false otherwise. Nothing is kept after.
    bool take(const Connection& c, const QString& member, Cursor* out);
    void clear();

private:
    // The tables the rows come from: the items, the loans (their line) and the lines (the rate).
    static constexpr std::array<const char*, 3> kTables{"plenvitran", "crprestamo", "crcodlinea"};
    using Marks = std::array<std::optional<Connection::WriteMark>, kTables.size()>;
    static Marks marksOf(const Connection& c);

    bool m_kept = false;
    QString m_member;
    Cursor m_rows;
    Marks m_marks;
};

}  // namespace members::liquidation
