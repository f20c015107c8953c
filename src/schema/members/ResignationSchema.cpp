/*
 * Builds the ordered migration steps that give a database the tables and columns behind a member's
 * exit. The resignation record is rebuilt under its new key first, then the member master gains
 * its exit columns, and the history copy follows so that it picks those columns up. The copy works
 * from the columns the engine reports when its step runs, not from a list in code, so its place in
 * the sequence decides what it sees. The first reason of leaving is a separate list of steps, and
 * its insert needs a column that the main list adds.
 */
#include "ResignationSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

namespace {

// Decodes one character per byte, so the texts given here must stay plain ASCII: an accented
// letter in a UTF-8 source would turn into two wrong characters.
QString s(const char* text) { return QString::fromLatin1(text); }

// This one list feeds the growth of the old table, the DDL of the new one and the column names of
// the row copy, so a column added here reaches all three.
std::vector<ColumnDef> resignationRecord() {
    return {text(s("cidasociad"), 20),
            whole(s("cconsectut")),
            nullable(timestamp(s("dfechacrea"))),
            text(s("cstaliquid"), 2),
            text(s("canocierp"), 4),
            amount(s("nmontoliq")),
            text(s("ccodcon1"), 2),
            text(s("ccodcon2"), 2),
            flag(s("creversada")),
            nullable(timestamp(s("dfechareve"))),
            text(s("ccodigomot"), 4),
            nullable(timestamp(s("dfechainga"))),
            nullable(timestamp(s("dfechaingc"))),
            nullable(timestamp(s("dfechasali"))),
            nullable(timestamp(s("dfecharenu"))),
            text(s("ccodigousu"), 20),
            text(s("cobservaci"), 250),
            text(s("cctabancar"), 30),
            text(s("ctipodocum"), 3),
            nullable(whole(s("nnumdocume")))};
}

// The record grows to its whole set of columns, then is laid down again under its new
// key with its rows.
std::vector<Step> rekeyedResignationRecord() {
    // arg() replaces both occurrences of %1, so the INSERT and its SELECT name the same columns in
    // the same order, whatever order the old table holds them in.
    const auto columns = resignationRecord();
    const QString names = columnNames(columns).join(QStringLiteral(", "));
    // The old table must have every listed column before the SELECT names them, and it is dropped
    // only after its rows are copied. Rows unique by member and consecutive stay unique once the
    // kind joins the key, and a member can then hold both "RE" 1 and "LF" 1. A column of the old
    // table that is not in the list is not carried over.
    return {
        ensureTable(s("ascopaliqu"), columns, {s("cidasociad"), s("cconsectut")}),
        Step(createTableDdl(s("ascopaliqu_rekeyed"), columns, {s("cidasociad"), s("cstaliquid"), s("cconsectut")})),
        Step(QStringLiteral("INSERT INTO ascopaliqu_rekeyed (%1) SELECT %1 FROM ascopaliqu").arg(names)),
        Step(s("DROP TABLE ascopaliqu")),
        Step(s("ALTER TABLE ascopaliqu_rekeyed RENAME TO ascopaliqu")),
    };
}

// Type and default are kept as the engine's own SQL text, ready to go back into DDL. An empty
// defaultSql means no default; a default of empty text arrives as two quote marks and so is not
// empty.
struct ColumnDecl {
    QString name, type, defaultSql;
    bool notNull = false;
};

// The master's columns as the engine declares them, in order.
bool masterColumns(Connection& c, std::vector<ColumnDecl>* out, QString* error) {
    Cursor r;
    // Both queries return name, type, not-null mark and default in that order, since the loop
    // below reads them by position. PostgreSQL keeps system and dropped columns in pg_attribute,
    // hence the two extra conditions.
    const bool ok =
        c.isSqlite()
            ? c.exec(s("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('asmaestras') ORDER BY cid"), {}, &r)
            : c.exec(s("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull,"
                       " pg_get_expr(d.adbin, d.adrelid) FROM pg_attribute a"
                       " LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
                       " WHERE a.attrelid = 'asmaestras'::regclass AND a.attnum > 0 AND NOT a.attisdropped"
                       " ORDER BY a.attnum"),
                     {}, &r);
    // SQLite answers with no rows for a table that does not exist, whereas the regclass cast of
    // PostgreSQL fails; the first case needs a message of its own.
    if (!ok || r.isEmpty()) {
        if (error) *error = ok ? s("La tabla asmaestras no existe") : c.lastError();
        return false;
    }
    for (int i = 0; i < r.rowCount(); ++i) {
        const Value notNull = r.value(i, 2);
        // The not-null mark is 1 in SQLite and a boolean in PostgreSQL, so both spellings count as
        // true.
        out->push_back({r.value(i, 0).toString().toLower(), r.value(i, 1).toString(),
                        r.value(i, 3).isNull() ? QString() : r.value(i, 3).toString(),
                        notNull.toString() == QLatin1String("1") || notNull.toString().toLower() == QLatin1String("true")});
    }
    return true;
}

// A not-null column czona of type TEXT with default '' gives: czona TEXT NOT NULL DEFAULT ''. Keys
// and other constraints of the master are not part of it.
QString declaration(const ColumnDecl& d) {
    QString sql = d.name + QLatin1Char(' ') + d.type;
    if (d.notNull) sql += s(" NOT NULL");
    if (!d.defaultSql.isEmpty()) sql += s(" DEFAULT ") + d.defaultSql;
    return sql;
}

// On failure the message holds the engine's error and, on the next line, the statement as it was
// before ddl() handled it.
bool runDdl(Connection& c, const QString& sql, QString* error) {
    if (c.exec(ddl(c, sql))) return true;
    if (error) *error = c.lastError() + QStringLiteral("\n") + sql;
    return false;
}

}  // namespace

Step memberHistoryCopyStep() {
    return Step([](Connection& c, QString* error) {
        std::vector<ColumnDecl> master;
        if (!masterColumns(c, &master, error)) return false;
        const QStringList existing = c.tableColumns(s("ashmaestra"));
        if (existing.isEmpty()) {
            // The closing date joins the member in the key, so a member can have one snapshot per
            // closing date.
            QStringList parts{s("dfeccierre TIMESTAMP NOT NULL")};
            for (const ColumnDecl& d : master) parts << declaration(d);
            parts << s("PRIMARY KEY (cidasociad, dfeccierre)");
            return runDdl(c, s("CREATE TABLE ashmaestra (") + parts.join(s(", ")) + s(")"), error);
        }
        // Only missing columns are added, so a run that stopped halfway goes on from where it was,
        // and a repeated run changes nothing.
        for (const ColumnDecl& d : master) {
            if (existing.contains(d.name)) continue;
            // A column added to filled snapshots must accept them: a NOT NULL one needs its default.
            ColumnDecl added = d;
            // Only this copy of the declaration is relaxed; the master keeps its constraint.
            if (added.defaultSql.isEmpty()) added.notNull = false;
            if (!runDdl(c, s("ALTER TABLE ashmaestra ADD COLUMN ") + declaration(added), error)) return false;
        }
        return true;
    });
}

std::vector<Step> resignationSteps() {
    std::vector<Step> steps = rekeyedResignationRecord();
    steps.push_back(addColumns(s("asmaestras"),
                               {nullable(timestamp(s("dfechaingc"))), text(s("ccodigomot"), 4), text(s("czonageogr"), 20),
                                text(s("cdireccaso"), 250), nullable(timestamp(s("dfecpagliq"))),
                                nullable(timestamp(s("dfechultsa")))}));
    // Has to stay after the step above, or the history copy would lack the exit columns just given
    // to the master.
    steps.push_back(memberHistoryCopyStep());
    steps.push_back(addColumns(s("asmotivliq"), {flag(s("cperobserv"))}));
    // The products whose instances count as insurance policies at an exit.
    steps.push_back(ensureTable(s("asprodliq"), {text(s("ccoddeducc"), 4)}, {s("ccoddeducc")}));
    // One row and no key: every writer updates the row, or inserts it when there is none.
    steps.push_back(ensureTable(
        s("aspacartas"),
        {text(s("crenunode"), 120), text(s("crenupuest"), 120), text(s("cnombpara"), 120), text(s("cnombrede"), 120),
         text(s("cnombluga"), 120), text(s("cnomblug2"), 120), text(s("cnombasun"), 250), text(s("cfechacar"), 60),
         text(s("choracar"), 30), text(s("cdepartam"), 120), text(s("ctelefono"), 30), text(s("chechopor"), 120),
         text(s("cpuestopor"), 120), text(s("cnumsesio"), 30)}));
    // A zone code: a root of four characters and three more per level (province, canton,
    // district); the name is the description from its fifth character on.
    steps.push_back(ensureTable(s("geografia"), {text(s("codigo"), 20), text(s("detalle"), 120)}, {s("codigo")}));
    steps.push_back(ensureTable(s("crcongedis"),
                                {text(s("cidasociad"), 20), text(s("ccodigolin"), 10), amount(s("nmtocongel")),
                                 flag(s("ccongetota"))},
                                {s("cidasociad"), s("ccodigolin")}));
    steps.push_back(ensureTable(s("asacciones"),
                                {text(s("cidasociad"), 20), text(s("cnumaccion"), 20), text(s("cestatusac"), 1)},
                                {s("cidasociad"), s("cnumaccion")}));
    steps.push_back(ensureIndex(s("asmaestras_estado"), s("asmaestras"), {s("cestasocio"), s("cidasociad")}));
    return steps;
}

// The test covers the whole table, not the code '0001': a single reason under another code is
// enough to insert nothing. The insert names cperobserv, so it must run after resignationSteps()
// has added that column.
std::vector<Step> firstResignationReasonSteps() {
    return {Step(s("INSERT INTO asmotivliq (ccodigomot, cdescripli, cperobserv)"
                   " SELECT '0001', 'Renuncia voluntaria', 'N' WHERE NOT EXISTS (SELECT 1 FROM asmotivliq)"))};
}

}  // namespace schema
