#pragma once
// The server's statistics as a new installation has them when its first month is loaded:
// taken while the tables were empty, with the automatic analysis off for them, so that the
// planner plans the loaded rows on the empty tables' figures. With a statement timeout: a
// plan that reads a table by a non-selective key under every row of another then fails
// its statement (and the test) within seconds instead of running for minutes. Nothing on
// SQLite, whose planner has no statistics but those an ANALYZE wrote.
#include "db/Connection.h"

#include <QStringList>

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

}  // namespace freshstats
