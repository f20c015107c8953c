/*
 * Changes the column types of existing tables and puts range checks on their NUMERIC and DECIMAL
 * columns. PostgreSQL alters a column in place; for SQLite the table's stored CREATE text is
 * edited and the table rebuilt from it: a scratch table is filled, the old one dropped, the
 * scratch renamed, then indexes and views made again. changeColumnTypes and ensureAmountChecks
 * share that rebuild and differ only in the edit they pass. No transaction is opened here, so
 * undoing a half-done change rests with the caller.
 */
#include "ColumnUpgrade.h"

#include "db/ValueChecks.h"

#include <QRegularExpression>

namespace schema {

namespace {

// Always returns false, so a caller can report and leave in one statement. It reads the
// connection's last error, so call it before running anything else there.
bool failed(Connection& c, QString* error, const QString& what) {
    if (error) *error = what + QStringLiteral(": ") + c.lastError();
    return false;
}

// The views that read `table`, directly or through another such view, in the order they
// were created (their CREATE texts). A view names a table as a whole word of its text;
// a view that merely mentions the name elsewhere is taken too, which costs nothing.
bool viewsOver(Connection& c, const QString& table, QStringList* views, QStringList* creates) {
    Cursor all;
    if (!c.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' AND sql IS NOT NULL ORDER BY rowid"),
                {}, &all))
        return false;
    // Grows from the table to the views that name it, then to the views that name those, until a
    // pass adds nothing. Repeating matters when a view sits before the one it reads in rowid
    // order: the first pass misses it and the next one finds it.
    QStringList names{table};
    std::vector<bool> taken(size_t(all.rowCount()), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (int r = 0; r < all.rowCount(); ++r) {
            if (taken[size_t(r)]) continue;
            const QString sql = all.value(r, 1).toString();
            for (const QString& n : names) {
                // An underscore counts as part of a word, so cocatalogo is found in "JOIN
                // cocatalogo c" but not in cocatalogo_rango.
                const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(n)),
                                              QRegularExpression::CaseInsensitiveOption);
                if (!word.match(sql).hasMatch()) continue;
                taken[size_t(r)] = grew = true;
                // Appending to the list being looped over is sound only because the loop is left
                // right after.
                names << all.value(r, 0).toString();
                break;
            }
        }
    }
    // A separate pass, so the views come out in rowid order and not in the order they were found.
    for (int r = 0; r < all.rowCount(); ++r)
        if (taken[size_t(r)]) {
            *views << all.value(r, 0).toString();
            *creates << all.value(r, 1).toString();
        }
    return true;
}

// Rebuilds a SQLite table from its CREATE text changed by `change`, which must keep the
// columns and their order. Nothing happens when the text does not change.
bool rebuildSqliteTable(Connection& c, const QString& table, const std::function<QString(const QString&)>& change,
                        QString* error) {
    const QString what = QStringLiteral("No se pudo reconstruir la tabla %1").arg(table);
    // The table name is spliced into the statements below, where it can't be bound as a parameter.
    if (!Connection::isSafeIdentifier(table)) {
        if (error) *error = what;
        return false;
    }
    Cursor found;
    if (!c.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"),
                {table.toLower()}, &found))
        return failed(c, error, what);
    // A table that does not exist counts as done.
    if (found.isEmpty()) return true;
    const QString create = found.value(0, 0).toString();
    const QString changed = change(create);
    if (changed == create) return true;
    // A table other tables name in their foreign keys would lose those rows' parent.
    Cursor parents;
    if (!c.exec(QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f"
                               " WHERE m.type = 'table' AND lower(f.\"table\") = ?"),
                {table.toLower()}, &parents))
        return failed(c, error, what);
    // A table whose foreign key points to itself is refused too, since the query looks at every
    // table.
    if (!parents.isEmpty()) {
        if (error) *error = what + QStringLiteral(": otras tablas la referencian");
        return false;
    }
    // Read now because dropping the table removes its indexes from sqlite_master. Those without
    // SQL text belong to PRIMARY KEY and UNIQUE constraints, and the new CREATE TABLE makes them
    // again.
    Cursor indexes;
    if (!c.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = ? AND sql IS NOT NULL"),
                {table.toLower()}, &indexes))
        return failed(c, error, what);
    // SQLite checks every view when a table is renamed: a view over the dropped table would
    // fail the rename, so the views over it go first and come back after it.
    QStringList views, viewCreates;
    if (!viewsOver(c, table, &views, &viewCreates)) return failed(c, error, what);
    const QString columns = c.tableColumns(table).join(QStringLiteral(", "));
    const QString scratch = table + QStringLiteral("_rebuild");
    // Finds the table's name, quoted or bare, so that only it is replaced by the scratch name. The
    // quoted form matters because SQLite stores the name in quotes after a rename, as at the end
    // of an earlier rebuild.
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"[^\"]+\"|\\S+?)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    QString createScratch = changed;
    const auto m = head.match(createScratch);
    if (!m.hasMatch()) {
        if (error) *error = what;
        return false;
    }
    createScratch.replace(m.capturedStart(1), m.capturedLength(1), scratch);
    if (!c.exec(createScratch)) return failed(c, error, what);
    // Rows that break a new check fail here, before the old table or a view has been dropped.
    if (!c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(scratch, columns, table)))
        return failed(c, error, what);
    for (qsizetype v = views.size() - 1; v >= 0; --v)
        if (!c.exec(QStringLiteral("DROP VIEW \"%1\"").arg(QString(views[v]).replace(u'"', QStringLiteral("\"\"")))))
            return failed(c, error, what);
    if (!c.exec(QStringLiteral("DROP TABLE %1").arg(table))) return failed(c, error, what);
    if (!c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(scratch, table))) return failed(c, error, what);
    // The saved index texts name the original table, so they can run only once the rename has
    // given that name back.
    for (int r = 0; r < indexes.rowCount(); ++r)
        if (!c.exec(indexes.value(r, 0).toString())) return failed(c, error, what);
    for (const QString& create : viewCreates)
        if (!c.exec(create)) return failed(c, error, what);
    return true;
}

}  // namespace

QString withAmountChecks(const QString& statement) {
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE\\s+TABLE|ALTER\\s+TABLE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Other statements pass unchanged, so a cast to NUMERIC in a view or query gains no check.
    if (!ddl.match(statement).hasMatch()) return statement;
    // A column definition "name NUMERIC(p,s)", and the range check that follows it when it
    // has one (a check made before the range followed the column's scale is replaced).
    static const QRegularExpression column(
        QStringLiteral("(\\b[A-Za-z_][A-Za-z0-9_]*|\"[A-Za-z_][A-Za-z0-9_]*\")\\s+(NUMERIC|DECIMAL)\\s*\\(\\s*\\d+\\s*(,\\s*(\\d+)\\s*)?\\)"
                       "(\\s*CHECK\\s*\\(\\s*abs\\([^()]*\\)\\s*<\\s*\\d+\\s*\\))?"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    auto it = column.globalMatch(statement);
    while (it.hasNext()) {
        const auto m = it.next();
        QString name = m.captured(1);
        // "CAST(x AS NUMERIC(18,2))" inside the DDL also fits the pattern, with AS as the name.
        // Skipping leaves "from" where it is, so the text is copied with the next piece.
        if (name.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) continue;
        if (name.startsWith(u'"')) name = name.mid(1, name.size() - 2);
        // Without a scale, as in NUMERIC(10), the capture is empty and counts as 0.
        const QString check = valuechecks::sqliteAmountCheck(name, m.captured(4).toInt());
        // A matching check is left alone, so a second run changes nothing. This relies on
        // sqliteAmountCheck returning text that fits the CHECK part of the pattern; otherwise each
        // run would add another.
        if (m.capturedLength(5) > 0 && m.captured(5).trimmed() == check) continue;
        // The text is copied up to the end of the type and the check added there; "from" then
        // jumps past any old check, which drops it. In "nporcaplic NUMERIC(5,2) NOT NULL" the
        // check lands between the bracket and NOT NULL.
        const qsizetype typeEnd = m.capturedLength(5) > 0 ? m.capturedStart(5) : m.capturedEnd(0);
        out += QStringView(statement).mid(from, typeEnd - from);
        out += u' ' + check;
        from = m.capturedEnd(0);
    }
    out += QStringView(statement).mid(from);
    return out;
}

bool changeColumnTypes(Connection& c, const QString& table, const QStringList& columns, const QString& type,
                       QString* error) {
    // Capitals only and no blanks: NUMERIC(18,2) passes, while numeric(18,2) and NUMERIC(18, 2)
    // are refused. Names and type are all tested before the first statement runs.
    static const QRegularExpression typeText(QStringLiteral("^[A-Z]+(\\(\\d+(,\\d+)?\\))?$"));
    bool safe = Connection::isSafeIdentifier(table) && typeText.match(type).hasMatch();
    for (const QString& col : columns) safe = safe && Connection::isSafeIdentifier(col);
    if (!safe) {
        if (error) *error = QStringLiteral("No se pudo cambiar el tipo de las columnas de %1").arg(table);
        return false;
    }
    if (c.isPostgres()) {
        for (const QString& col : columns)
            if (!c.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(table, col, type)))
                return failed(c, error, QStringLiteral("No se pudo cambiar el tipo de %1.%2").arg(table, col));
        return true;
    }
    return rebuildSqliteTable(c, table, [&](const QString& create) {
        QString s = create;
        for (const QString& col : columns) {
            // "col TYPE(...)" up to the next blank, comma or closing bracket of the definition.
            const QRegularExpression def(QStringLiteral("(\\b%1\\s+)([A-Za-z]+(\\s*\\([^)]*\\))?)")
                                             .arg(QRegularExpression::escape(col)),
                                         QRegularExpression::CaseInsensitiveOption);
            // \1 puts back the name and its spacing. The type starts with a letter, so no digit
            // can run into the group number.
            s.replace(def, QStringLiteral("\\1") + type);
        }
        // A new scale needs a new check: going from NUMERIC(18,2) to NUMERIC(18,4), the check for
        // 2 decimals is replaced by the one for 4.
        return withAmountChecks(s);
    }, error);
}

std::function<bool(Connection&, QString*)> columnTypesStep(const QString& table, const QStringList& columns,
                                                           const QString& type) {
    // Captured by copy, because the step may run after the caller's arguments are gone.
    return [=](Connection& c, QString* error) { return changeColumnTypes(c, table, columns, type, error); };
}

bool ensureAmountChecks(Connection& c, QString* error) {
    // PostgreSQL enforces the precision of NUMERIC(p,s) itself; SQLite accepts larger values,
    // hence the checks.
    if (!c.isSqlite()) return true;
    Cursor tables;
    if (!c.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"), {},
                &tables))
        return failed(c, error, QStringLiteral("No se pudieron leer las tablas"));
    for (int r = 0; r < tables.rowCount(); ++r) {
        const QString sql = tables.value(r, 1).toString();
        // Tables that already carry their checks are skipped, so after a failure a later run goes
        // on with those still lacking them.
        if (withAmountChecks(sql) == sql) continue;
        if (!rebuildSqliteTable(c, tables.value(r, 0).toString(), withAmountChecks, error)) return false;
    }
    return true;
}

}  // namespace schema
