/*
 * Takes row locks for a writer and builds the SQL clauses that lock or sort rows in one agreed
 * order. beginClaimed opens the transaction itself, while holdAgainstClaims and claimInKeyOrder
 * demand an open one and leave its end to the caller. Names are checked before they are put into
 * the SQL text, and key values travel as bound parameters. On SQLite the functions return before
 * any locking clause is built, because its grammar has none.
 */
#include "RowClaim.h"

#include "SqliteConnection.h"
#include "TextOrder.h"

#include <sqlite3.h>

#include <algorithm>

namespace rowclaim {

namespace {

constexpr int kBusyTimeoutMs = 10000;  // the connection's usual wait (SqliteConnection::open)

// An empty column list fails as well, since it would leave a SELECT or a key comparison with
// nothing between its keywords.
bool safeNames(const QString& table, const QString& keyColumn, const QStringList& columns) {
    if (!Connection::isSafeIdentifier(table) || !Connection::isSafeIdentifier(keyColumn)) return false;
    for (const QString& col : columns)
        if (!Connection::isSafeIdentifier(col)) return false;
    return !columns.isEmpty();
}

// BEGIN IMMEDIATE asked once, without the busy wait.
Result beginSqliteNoWait(Connection& c) {
    auto* lite = dynamic_cast<SqliteConnection*>(&c);
    // A connection that only wraps one (tests) begins with the usual wait.
    if (!lite) return c.begin() ? Result{Outcome::Claimed, {}} : Result{Outcome::Failed, c.lastError()};
    sqlite3_busy_timeout(lite->handle(), 0);
    const bool begun = c.begin();
    // Extended codes carry the primary one in the low byte: SQLITE_BUSY_SNAPSHOT, 517, masks to 5,
    // SQLITE_BUSY, and so still counts as Held.
    const int code = sqlite3_errcode(lite->handle()) & 0xff;
    // Put back on success and failure alike, or later statements on this connection would give up
    // at the first lock they meet.
    sqlite3_busy_timeout(lite->handle(), kBusyTimeoutMs);
    if (begun) return {Outcome::Claimed, {}};
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return {Outcome::Held, c.lastError()};
    return {Outcome::Failed, c.lastError()};
}

}  // namespace

Result beginClaimed(Connection& c, const QString& table, const QString& keyColumn, const Value& key,
                    const QStringList& columns, Cursor* row) {
    // Refused up front: the rollbacks below would otherwise undo writes the caller made earlier.
    if (c.inTransaction()) return {Outcome::Failed, QStringLiteral("ya existe una transacción abierta")};
    if (!safeNames(table, keyColumn, columns)) return {Outcome::Failed, QStringLiteral("nombre de columna no válido")};
    const QString select =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(QStringLiteral(", ")), table, keyColumn);
    Cursor local;
    // The row count decides the outcome, so a cursor is needed even when the caller passes null.
    Cursor* out = row ? row : &local;
    if (c.isSqlite()) {
        Result begun = beginSqliteNoWait(c);
        if (begun.outcome != Outcome::Claimed) return begun;
        if (!c.exec(select, {key}, out)) {
            // The text is copied before the rollback, which could replace it if it failed too.
            Result r{Outcome::Failed, c.lastError()};
            c.rollback();
            return r;
        }
        if (out->rowCount() == 0) {
            c.rollback();
            return {Outcome::Missing, {}};
        }
        return {Outcome::Claimed, {}};
    }
    if (!c.begin()) return {Outcome::Failed, c.lastError()};
    if (!c.exec(select + QStringLiteral(" FOR UPDATE SKIP LOCKED"), {key}, out)) {
        Result r{Outcome::Failed, c.lastError()};
        c.rollback();
        return r;
    }
    if (out->rowCount() > 0) return {Outcome::Claimed, {}};
    // No row: held by another transaction, or not there at all.
    Cursor plain;
    // A plain read does not wait for row locks. If key 7 is locked elsewhere, the first query
    // finds 0 rows and this one 1, so Held; if key 8 does not exist, both find 0, so Missing.
    const bool read = c.exec(select, {key}, &plain);
    Result r{read ? (plain.rowCount() > 0 ? Outcome::Held : Outcome::Missing) : Outcome::Failed,
             read ? QString() : c.lastError()};
    c.rollback();
    return r;
}

Result holdAgainstClaims(Connection& c, const QString& table, const QString& keyColumn, const QString& keys,
                         const Params& params) {
    if (!c.inTransaction()) return {Outcome::Failed, QStringLiteral("no hay una transacción abierta")};
    if (!Connection::isSafeIdentifier(table) || !Connection::isSafeIdentifier(keyColumn))
        return {Outcome::Failed, QStringLiteral("nombre de columna no válido")};
    if (c.isSqlite()) return {Outcome::Claimed, {}};
    // One statement: the rows held, and the rows there are.
    const QString named = QStringLiteral("%1 WHERE %2 IN (%3)").arg(table, keyColumn, keys);
    // The subquery's text appears twice in the statement, so its values must too: 2 parameters are
    // sent as 4, the same pair repeated.
    Params both = params;
    both.insert(both.end(), params.begin(), params.end());
    Cursor counts;
    if (!c.exec(QStringLiteral("WITH held AS (SELECT %1 FROM %2 FOR KEY SHARE SKIP LOCKED)"
                               " SELECT (SELECT COUNT(*) FROM held), (SELECT COUNT(*) FROM %2)")
                    .arg(keyColumn, named),
                both, &counts) ||
        counts.isEmpty())
        return {Outcome::Failed, c.lastError()};
    // With 3 rows of which one is claimed elsewhere, the counts are 2 and 3, so Held; the 2 locks
    // obtained stay until the transaction ends.
    return {counts.value(0, 0).toInt() == counts.value(0, 1).toInt() ? Outcome::Claimed : Outcome::Held, {}};
}

QString forUpdateOf(const Connection& c, const QString& alias) {
    // A refused alias gives the same empty text as SQLite does.
    if (c.isSqlite() || !Connection::isSafeIdentifier(alias)) return {};
    return QStringLiteral(" FOR UPDATE OF ") + alias;
}

QString inKeyOrder(const Connection& c, const QStringList& columns) {
    QStringList ordered;
    for (const QString& column : columns) {
        // "alias.column" or "column", each part a plain identifier.
        const QStringList parts = column.split(u'.');
        // One refused name drops the whole clause, not just that column; "a.b.c" is refused for
        // its three parts.
        if (parts.size() > 2 || !std::all_of(parts.begin(), parts.end(), Connection::isSafeIdentifier)) return {};
        ordered << textorder::codePoints(c, column);
    }
    return ordered.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordered.join(QStringLiteral(", "));
}

bool claimInKeyOrder(Connection& c, const QString& table, const QStringList& keyColumns, std::vector<QStringList> keys,
                     QString* error) {
    auto failed = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!c.inTransaction()) return failed(QStringLiteral("no hay una transacción abierta"));
    if (!safeNames(table, keyColumns.value(0), keyColumns)) return failed(QStringLiteral("nombre de columna no válido"));
    // Placeholders are counted from the columns and values from the keys, so a key of another
    // length would shift every value after it.
    for (const QStringList& key : keys)
        if (key.size() != keyColumns.size()) return failed(QStringLiteral("llave incompleta"));
    if (c.isSqlite() || keys.empty()) return true;
    // Code-point order, as inKeyOrder sorts on the server: the parts follow one another
    // in that order too, so the rows are taken in one order from the first to the last.
    std::sort(keys.begin(), keys.end());
    // unique drops only neighbouring duplicates, so it relies on the sort above.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // Keeps a statement within PostgreSQL's 65535 parameters: two key columns make 2000 at most.
    constexpr size_t kKeysPerStatement = 1000;
    const QString one = QStringLiteral("(") + QStringList(keyColumns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                        u')';
    // 2500 keys go as 0-999, 1000-1999 and 2000-2499; the slices follow the sorted list, so the
    // order holds across statements.
    for (size_t from = 0; from < keys.size(); from += kKeysPerStatement) {
        const size_t to = std::min(keys.size(), from + kKeysPerStatement);
        QStringList values;
        Params params;
        params.reserve((to - from) * size_t(keyColumns.size()));
        for (size_t k = from; k < to; ++k) {
            values << one;
            for (const QString& part : keys[k]) params.emplace_back(part);
        }
        // The order of the VALUES list does not decide which row is locked first; the ORDER BY
        // does.
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE (%2) IN (VALUES %3)")
                                .arg(table, keyColumns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))) +
                            inKeyOrder(c, keyColumns) + QStringLiteral(" FOR UPDATE");
        if (!c.exec(sql, params)) return failed(c.lastError());
    }
    return true;
}

}  // namespace rowclaim
