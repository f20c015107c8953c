#pragma once
// The server's statistics as a new installation has them when its first month is loaded:
// taken while the tables were empty, with the automatic analysis off for them, so that the
// planner plans the loaded rows on the empty tables' figures. With a statement timeout: a
// plan that reads a table by a non-selective key under every row of another then fails
// its statement (and the test) within seconds instead of running for minutes. Nothing on
// SQLite, whose planner has no statistics but those an ANALYZE wrote.
#include "db/Connection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <functional>

namespace freshstats {

inline bool takeOnEmpty(Connection& c, const QStringList& tables, int timeoutSeconds, QString* error) {
    if (!c.isPostgres()) return true;
    for (const QString& t : tables)
        if (!c.exec(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)").arg(t)) ||
            !c.exec(QStringLiteral("ANALYZE %1").arg(t))) {
            *error = c.lastError();
            return false;
        }
    if (c.exec(QStringLiteral("SET statement_timeout = '%1s'").arg(timeoutSeconds))) return true;
    *error = c.lastError();
    return false;
}

// The rows a statement reads of `table` on PostgreSQL, run under EXPLAIN ANALYZE with its
// values: every scan of the table counted over its loops, the rows its filter turned away
// included. A read that finds its rows by key reads those rows alone, however many other
// rows the table holds. -1 (with the engine's text) when the statement failed.
inline qint64 rowsRead(Connection& c, const QString& sql, const Params& params, const QString& table, QString* error) {
    Cursor plan;
    if (!c.exec(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON) ") + sql, params, &plan) || plan.isEmpty()) {
        *error = c.lastError();
        return -1;
    }
    qint64 rows = 0;
    const std::function<void(const QJsonObject&)> count = [&](const QJsonObject& node) {
        if (node.value(QLatin1String("Relation Name")).toString() == table)
            rows += qint64((node.value(QLatin1String("Actual Rows")).toDouble() +
                            node.value(QLatin1String("Rows Removed by Filter")).toDouble()) *
                           node.value(QLatin1String("Actual Loops")).toDouble());
        for (const QJsonValue& child : node.value(QLatin1String("Plans")).toArray()) count(child.toObject());
    };
    const QJsonArray top = QJsonDocument::fromJson(plan.value(0, 0).toString().toUtf8()).array();
    for (const QJsonValue& query : top) count(query.toObject().value(QLatin1String("Plan")).toObject());
    return rows;
}

// The rows of `table` the statements `work` sends read on PostgreSQL, as the server counts
// them for the table (rows of its sequential scans and rows fetched through its indexes),
// whatever plans the connection runs them on: prepared ones included, which EXPLAIN cannot
// be given. The session's counts are flushed before and after (PostgreSQL 15). -1 (with
// the engine's text) when they cannot be read.
inline qint64 tableRowsRead(Connection& c, const QString& table, const std::function<void()>& work, QString* error) {
    const auto counted = [&]() -> qint64 {
        Cursor r;
        if (!c.exec(QStringLiteral("SELECT pg_stat_force_next_flush()")) ||
            !c.exec(QStringLiteral("SELECT COALESCE(seq_tup_read, 0) + COALESCE(idx_tup_fetch, 0) FROM pg_stat_user_tables"
                                   " WHERE relname = ? AND schemaname = current_schema()"),
                    {table}, &r) ||
            r.isEmpty()) {
            *error = c.lastError();
            return -1;
        }
        return r.value(0, 0).toInt();
    };
    const qint64 before = counted();
    if (before < 0) return -1;
    work();
    const qint64 after = counted();
    return after < 0 ? -1 : after - before;
}

}  // namespace freshstats
