#include "TemporaryCopy.h"

#include "Connection.h"

namespace {

// The temporary schema of each engine, so that the drop cannot reach a permanent table.
QString qualified(const Connection& c, const QString& name) {
    return (c.isPostgres() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.")) + name;
}

}  // namespace

void dropTemporaryCopy(Connection& c, const QString& name) {
    c.execTolerant(QStringLiteral("DROP TABLE IF EXISTS ") + qualified(c, name));
}

bool makeTemporaryCopy(Connection& c, const QString& name, const QString& select, const Params& params,
                       QString* error) {
    dropTemporaryCopy(c, name);
    if (c.exec(QStringLiteral("CREATE TEMPORARY TABLE ") + name + QStringLiteral(" AS ") + select, params)) return true;
    if (error) *error = c.lastError();
    return false;
}
