/*
 * Compares two SQLite change counts, taken when a member's load begins and again inside the firm
 * run's write transaction, to tell whether the rows read are still current. markAtLoad makes the
 * first pair, sinceLoad checks it and records a write mark for three tables, and tableAsRead later
 * compares those marks with the present ones. The results pass through LiquidationContext, whose
 * fields the caller fills: loadMark before sinceLoad, unchangedSinceLoad before tableAsRead.
 */
#include "UnchangedSinceLoad.h"

namespace members::liquidation::unchanged {

namespace {

const QString kItems = QStringLiteral("plenvitran");
const QString kCharges = QStringLiteral("plcargospc");
const QString kLoans = QStringLiteral("crprestamo");

// This connection's rows written since it opened and its count of other connections' commits.
std::optional<std::pair<qint64, qint64>> marks(Connection& c) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version"), {}, &r) || r.isEmpty())
        return std::nullopt;
    return std::pair{r.value(0, 0).toInt(), r.value(0, 1).toInt()};
}

}  // namespace

std::optional<LiquidationContext::LoadMark> markAtLoad(Connection& c, const QString& member) {
    if (!c.isSqlite() || c.inTransaction() || member.trimmed().isEmpty()) return std::nullopt;
    const auto now = marks(c);
    if (!now) return std::nullopt;
    return LiquidationContext::LoadMark{&c, member.trimmed(), now->first, now->second};
}

std::optional<LiquidationContext::UnchangedSinceLoad> sinceLoad(Connection& c, const LiquidationContext& ctx,
                                                                 const QString& member) {
    const auto& mark = ctx.loadMark;
    // The counts mean something only on the connection that gave them, so a mark from another
    // connection is refused, as is one taken for another member.
    if (!mark || mark->connection != &c || mark->member != member.trimmed() || !c.isSqlite()) return std::nullopt;
    LiquidationContext::UnchangedSinceLoad out{member.trimmed(), c.writeMark(kItems), c.writeMark(kCharges), c.writeMark(kLoans)};
    // Only a write transaction keeps every other connection's writes out until the commit.
    if (!out.items || !out.charges || !out.loans) return std::nullopt;
    const auto now = marks(c);
    // One differing count is enough: with 40 own changes at load and 41 now, the answer is none
    // even if no other connection committed.
    if (!now || now->first != mark->ownChanges || now->second != mark->othersCommits) return std::nullopt;
    return out;
}

bool tableAsRead(const Connection& c, const LiquidationContext& ctx, const QString& member, const QString& table) {
    const auto& seen = ctx.unchangedSinceLoad;
    if (!seen || seen->member != member.trimmed()) return false;
    const std::optional<Connection::WriteMark>* then = table == kItems     ? &seen->items
                                                       : table == kCharges ? &seen->charges
                                                       : table == kLoans   ? &seen->loans
                                                                           : nullptr;
    const std::optional<Connection::WriteMark> now = c.writeMark(table);
    // A table outside the three leaves `then` null and answers false. Both marks must exist, so
    // two absent marks don't pass as equal.
    return then && *then && now && **then == *now;
}

}  // namespace members::liquidation::unchanged
