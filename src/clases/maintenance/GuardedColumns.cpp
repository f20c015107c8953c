/*
 * Finds out whether guarded columns were changed in the database between the start of an edit and
 * its save. remember keeps two values per column: the one stored in the row and the one the screen
 * shows. changed compares the screen with the shown values, while the stillAsShown checks compare
 * the table with the stored ones, for just the columns about to be written. setColumns forgets
 * both sets, so remember must follow it.
 */
#include "GuardedColumns.h"

GuardedColumns::GuardedColumns(const QStringList& columns) { setColumns(columns); }

void GuardedColumns::setColumns(const QStringList& columns) {
    m_columns.clear();
    for (const QString& c : columns) m_columns << c.trimmed().toLower();
    m_stored.clear();
    m_shown.clear();
}

bool GuardedColumns::isGuarded(const QString& column) const { return m_columns.contains(column.trimmed().toLower()); }

void GuardedColumns::remember(const Cursor& row, const Reader& shown) {
    m_stored.clear();
    m_shown.clear();
    for (const QString& c : m_columns) {
        // A missing row or column is remembered as a null value. The shown value is kept apart
        // because a screen may present a value differently from how it is stored, which would
        // otherwise look like an edit.
        m_stored.insert(c, row.eof() || !row.hasColumn(c) ? Value() : row.value(c));
        m_shown.insert(c, shown(c));
    }
}

ColumnValues GuardedColumns::changed(const Reader& current) const {
    ColumnValues out;
    for (const QString& c : m_columns) {
        const Value now = current(c);
        if (!same(now, m_shown.value(c))) out.emplace_back(c, now);
    }
    return out;
}

bool GuardedColumns::same(const Value& a, const Value& b) {
    // One numeric side is enough to compare as numbers, so 5 and 5.00 match although their texts
    // differ.
    if (a.isNumeric() || b.isNumeric()) return a.toDecimal() == b.toDecimal();
    return a.toString() == b.toString();
}

bool GuardedColumns::stillAsShown(Connection& c, const QString& table, const ColumnValues& condition,
                                  const ColumnValues& changed, QStringList* moved) const {
    // Cleared first so the caller can read a false result: names in moved mean a conflict, an
    // empty list means the check could not be completed.
    moved->clear();
    if (changed.empty()) return true;
    const QString t = table.trimmed();
    QStringList where;
    Params params;
    for (const auto& [column, value] : condition) {
        if (!Connection::isSafeIdentifier(column)) {
            c.setLastError(QStringLiteral("Columna no válida: %1").arg(column));
            return false;
        }
        where << column + QStringLiteral(" = ?");
        params.push_back(value);
    }
    // An empty condition is refused here because compare would take it as the whole table.
    if (!Connection::isSafeIdentifier(t) || where.isEmpty()) {
        c.setLastError(QStringLiteral("No se indicó el registro que se desea modificar en la tabla %1.").arg(t));
        return false;
    }
    return compare(c, t, where.join(QStringLiteral(" AND ")), params, changed, moved);
}

bool GuardedColumns::stillAsShownInOnlyRow(Connection& c, const QString& table, const ColumnValues& changed,
                                           QStringList* moved) const {
    moved->clear();
    if (changed.empty()) return true;
    const QString t = table.trimmed();
    if (!Connection::isSafeIdentifier(t)) {
        c.setLastError(QStringLiteral("Tabla no válida: %1").arg(t));
        return false;
    }
    return compare(c, t, {}, {}, changed, moved);
}

// Claims the rows under `where` (the whole table when empty) with an update that changes
// nothing, then compares the changed columns with the values read when the edit began.
bool GuardedColumns::compare(Connection& c, const QString& t, const QString& where, const Params& params,
                             const ColumnValues& changed, QStringList* moved) const {
    QStringList read;
    for (const auto& [column, value] : changed) {
        if (!Connection::isSafeIdentifier(column)) {
            c.setLastError(QStringLiteral("Columna no válida: %1").arg(column));
            return false;
        }
        read << column;
    }
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    const QString first = read.front();
    // For column a and condition "id = ?" this runs "UPDATE t SET a = a WHERE id = ?". It comes
    // before the read so that, on a database that locks updated rows, the values compared cannot
    // change until the surrounding transaction ends.
    if (!c.exec(QStringLiteral("UPDATE %1 SET %2 = %2%3").arg(t, first, cond), params)) return false;
    if (c.rowsAffected() < 1) {
        c.setLastError(QStringLiteral("El registro que se desea modificar ya no existe en la tabla %1.").arg(t));
        return false;
    }
    Cursor now;
    if (!c.exec(QStringLiteral("SELECT %1 FROM %2%3 LIMIT 1").arg(read.join(QStringLiteral(", ")), t, cond), params, &now)
        || now.isEmpty())
        return false;
    for (const QString& column : read) {
        // m_stored is keyed in lower case, whatever case the statement uses.
        const QString key = column.toLower();
        if (!same(now.value(key), m_stored.value(key))) *moved << key;
    }
    return moved->isEmpty();
}

bool GuardedColumns::stillAsShown(Connection& c, const QString& table, const SaveStatement& s, QStringList* moved) const {
    // Assignments to unguarded columns are left out; if none remains, the check succeeds without
    // touching the database.
    ColumnValues changed;
    for (const auto& assignment : s.vpbc_updattabla)
        if (isGuarded(assignment.first)) changed.push_back(assignment);
    return stillAsShown(c, table, s.vpbc_conditabla, changed, moved);
}
