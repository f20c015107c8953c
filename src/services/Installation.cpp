/*
 * Answers what an installation has by a client code and two replaceable probe functions, so the
 * code that asks does not know where the answers come from. current() wires the probes to the live
 * lookups, fixed() to sets given by the caller, and fromCatalogue() keeps the live procedure probe
 * but answers columns from a set read once. The sets are copied into the lambdas, so an
 * Installation can be copied and outlive the call that built it.
 */
#include "Installation.h"

#include "GlobalState.h"
#include "Probes.h"

#include "db/BoundList.h"
#include "db/Connection.h"

bool Installation::isClient(const QStringList& codes) const {
    // Views: asked per line and instalment, the trims make no copies.
    const QStringView installation = QStringView(clientCode).trimmed();
    if (installation.isEmpty()) return false;
    for (const QString& code : codes) {
        const QStringView c = QStringView(code).trimmed();
        // A prefix test: "0389" matches "038901". A blank code is skipped because every string
        // starts with the empty one, and it would match every installation.
        if (!c.isEmpty() && installation.startsWith(c)) return true;
    }
    return false;
}

// As the list above, without building one (asked per line and instalment).
bool Installation::isClient(std::initializer_list<const char*> codes) const {
    const QStringView installation = QStringView(clientCode).trimmed();
    if (installation.isEmpty()) return false;
    for (const char* code : codes) {
        const QLatin1String c = QLatin1String(code).trimmed();
        if (!c.isEmpty() && installation.startsWith(c)) return true;
    }
    return false;
}

bool Installation::hasColumn(const QString& table, const QString& column) const {
    return columnProbe && columnProbe(table, column);
}

// Stops at the first missing column; an empty list answers true.
bool Installation::hasColumns(const QString& table, const QStringList& columns) const {
    for (const QString& c : columns)
        if (!hasColumn(table, c)) return false;
    return true;
}

bool Installation::hasProcedure(const QString& name) const { return procedureProbe && procedureProbe(name); }

Installation Installation::current() {
    const auto& g = globals();
    Installation in;
    in.clientCode = g.velnor.pcodigocliente.trimmed();
    // The second global counts only when the first is blank after trimming.
    if (in.clientCode.isEmpty()) in.clientCode = g.vpbc_codiclient.trimmed();
    in.columnProbe = [](const QString& table, const QString& column) {
        return fnc_existecampotabla(table, column) == QLatin1String("S");
    };
    // Either kind of routine will do; the function lookup runs only when the procedure lookup did
    // not answer "S".
    in.procedureProbe = [](const QString& name) {
        return fnc_existeusp(name) == QLatin1String("S") || fnc_existefnc(name) == QLatin1String("S");
    };
    return in;
}

Installation Installation::fixed(const QString& clientCode, const QStringList& columns, const QStringList& procedures) {
    Installation in;
    in.clientCode = clientCode;
    QSet<QString> cols;
    // Lower-cased here and again in the probe, so both sides of the lookup agree whatever case the
    // caller writes.
    for (const QString& c : columns) cols.insert(c.toLower());
    QSet<QString> procs;
    for (const QString& p : procedures) procs.insert(p.toLower());
    in.columnProbe = [cols](const QString& table, const QString& column) {
        return cols.contains((table + u'.' + column).toLower());
    };
    in.procedureProbe = [procs](const QString& name) { return procs.contains(name.toLower()); };
    return in;
}

Installation Installation::fromCatalogue(Connection& c, const QStringList& tables) {
    // Client code and procedure probe come from here; only the column probe is replaced below.
    Installation in = current();
    QStringList names;
    for (const QString& t : tables) names << t.trimmed().toLower();
    // Every column of the tables asked for, in one statement of the engine's catalogue.
    const SqlFilter among = boundlist::inTexts(c, c.isPostgres() ? QStringLiteral("c.relname::text") : QStringLiteral("lower(m.name)"), names);
    const QString sql = c.isPostgres()
        ? QStringLiteral("SELECT c.relname::text, a.attname::text FROM pg_class c"
                         " JOIN pg_namespace n ON n.oid = c.relnamespace"
                         " JOIN pg_attribute a ON a.attrelid = c.oid"
                         " WHERE n.nspname = ANY (current_schemas(false)) AND c.relkind IN ('r', 'v', 'p')"
                         " AND a.attnum > 0 AND NOT a.attisdropped AND ") + among.sql
        : QStringLiteral("SELECT lower(m.name), lower(p.name) FROM sqlite_master m JOIN pragma_table_info(m.name) p"
                         " WHERE m.type IN ('table', 'view') AND ") + among.sql;
    QSet<QString> cols;
    // With no tables named, nothing is sent and the set stays empty, as it does after a failed
    // read.
    Cursor rows;
    if (!names.isEmpty() && c.execTolerant(sql, among.params, &rows))
        for (int r = 0; r < rows.rowCount(); ++r)
            cols.insert(rows.value(r, 0).toString().toLower() + u'.' + rows.value(r, 1).toString().toLower());
    // Knows just the tables that were read: a column of any other table answers false even if it
    // exists, so `tables` must name every table the caller will ask about.
    in.columnProbe = [cols](const QString& table, const QString& column) {
        return cols.contains((table.trimmed() + u'.' + column.trimmed()).toLower());
    };
    return in;
}
