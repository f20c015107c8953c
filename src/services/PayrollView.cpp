/*
 * Turns an employer's schema and view names into a quoted name that can be placed in a statement.
 * The typed names are checked as identifiers first, then searched in the engine's catalogue
 * without regard to case, and the result is built from the row found.
 */
#include "PayrollView.h"

#include "SqlErrors.h"

#include "db/Connection.h"

namespace {

// Doubling the inner quotes keeps a name in one piece: a"b becomes "a""b".
QString quoted(const QString& name) {
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

}  // namespace

std::optional<QString> payrollViewName(Connection& c, const QString& schemaName, const QString& viewName, QString* why) {
    QString ignored;
    // Pointing at a local string lets each failure below write its reason without testing for
    // null.
    if (!why) why = &ignored;
    const QString schema = schemaName.trimmed(), view = viewName.trimmed();
    if (!Connection::isSafeIdentifier(view) || (!schema.isEmpty() && !Connection::isSafeIdentifier(schema))) {
        *why = QStringLiteral("El esquema o la vista de la institución no es un nombre válido.");
        return std::nullopt;
    }
    // The one place where the engines differ: where each keeps its views.
    Cursor found;
    bool ok;
    if (c.isPostgres()) {
        // NULLIF turns an empty schema into NULL, so COALESCE falls back to the connection's
        // current schema.
        ok = c.execTolerant(QStringLiteral("SELECT table_schema, table_name FROM information_schema.views"
                                           " WHERE lower(table_schema) = lower(COALESCE(NULLIF(?, ''), current_schema()))"
                                           " AND lower(table_name) = lower(?)"),
                            {schema, view}, &found);
    } else {
        // The schema part of a SQLite name is an attached database; it is a checked
        // identifier, and quoted.
        const QString database = schema.isEmpty() ? QStringLiteral("main") : schema;
        // The database name is used twice: quoted inside the statement, where no parameter is
        // allowed, and bound as the first result column, so both engines return schema and view in
        // the same order.
        ok = c.execTolerant(QStringLiteral("SELECT ?, name FROM %1.sqlite_master WHERE type = 'view' AND lower(name) = lower(?)")
                                .arg(quoted(database)),
                            {database, view}, &found);
    }
    if (!ok) {
        *why = QStringLiteral("No se pudo consultar la vista de la institución.\n") + sqlErrorMessage(c.lastError());
        return std::nullopt;
    }
    if (found.isEmpty()) {
        *why = QStringLiteral("La vista %1 de la institución no existe.").arg(view);
        return std::nullopt;
    }
    return quoted(found.value(0, 0).toString()) + u'.' + quoted(found.value(0, 1).toString());
}
