#include "Runners.h"

#include "SqlErrors.h"

#include "Dialogs.h"
#include "GlobalState.h"

#include <QStringList>

namespace {

const QString kNoConnection = QStringLiteral("No hay conexión con la base de datos.");

// A table or view name as code passes it: an identifier, optionally qualified by one
// schema name ("historia.gebitacora").
bool isSafeTableName(const QString& name) {
    const QStringList parts = name.split(u'.');
    if (parts.size() > 2) return false;
    for (const QString& p : parts)
        if (!Connection::isSafeIdentifier(p)) return false;
    return true;
}

// A column or expression as code passes it. It is never user text; refusing statement
// separators and comments keeps a slip from turning into a second statement.
bool isPlausibleExpression(const QString& expr) {
    return !expr.trimmed().isEmpty() && !expr.contains(u';') && !expr.contains(QLatin1String("--"))
        && !expr.contains(QLatin1String("/*"));
}

}  // namespace

int sqlejec(Connection* conn, const QString& sql, const Params& params, Cursor* out) {
    Connection* c = conn ? conn : dbOrNull();
    if (!c) return -1;
    if (c->exec(sql, params, out)) return 1;
    if (out) out->clear();
    return -1;
}

int sqlqry(const QString& sql, const Params& params, Cursor* out) {
    Connection* c = dbOrNull();
    if (!c) return 0;
    // A fresh cursor tells a statement without a result set (no columns) from a query
    // that returned no rows.
    Cursor result;
    if (!c->exec(sql, params, &result)) {
        if (out) out->clear();
        return 0;
    }
    if (result.columnCount() == 0) return 1;
    const bool hasRows = !result.isEmpty();
    if (out) *out = std::move(result);
    return hasRows ? 1 : 2;
}

int fun_exitosql(int result, const Cursor& cursor) {
    return (result == 1 && !cursor.isEmpty()) ? 1 : 0;
}

QString lastSqlError() {
    Connection* c = dbOrNull();
    return c ? c->lastError() : kNoConnection;
}

void prc_menerrorsql() {
    Connection* c = dbOrNull();
    Dialogs::current().show({c ? sqlErrorMessage(*c) : sqlErrorMessage(lastSqlError()), QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop,
                             Dialogs::Ok, Dialogs::Ok});
}

Value fun_traevalor(const QString& table, const QString& condition, const QString& column, const Params& params) {
    Connection* c = dbOrNull();
    if (!c) return Value();
    const QString t = table.trimmed();
    if (!isSafeTableName(t) || !isPlausibleExpression(column)) {
        c->setLastError(QStringLiteral("fun_traevalor: nombre de tabla o columna no válido"));
        return Value();
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(column.trimmed(), t);
    if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    sql += QStringLiteral(" LIMIT 1");
    // A failed read answers "no value"; under a savepoint so that an open transaction
    // survives it on PostgreSQL as it does on SQLite.
    Cursor r;
    if (!c->execTolerant(sql, params, &r) || r.isEmpty() || r.columnCount() == 0) return Value();
    return r.value(0, 0);
}
