/*
 * Ties account columns to slot numbers, checks a ledger account, and lists the items attached to a
 * line. For the items, rightsKinds() holds one descriptor per kind; rightsStatement() checks the
 * descriptor against the schema and composes the query, and readRights() binds the line code and
 * runs it. The headings come from the same descriptor, so the first heading belongs to result
 * column c1, the second to c2.
 */
#include "LineLookups.h"

#include "LineRecord.h"

namespace line {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
// Builds a plain column of the attached table, whose expression is also the one column it reads;
// b() does the same for the catalogue.
RightsColumn a(const char* heading, const char* col) {
    return {s(heading), s("a.") + s(col), {s("a.") + s(col)}};
}
RightsColumn b(const char* heading, const char* col) {
    return {s(heading), s("b.") + s(col), {s("b.") + s(col)}};
}
}  // namespace

QString accountColumn(int slot) {
    // The empty texts at 0 and 6 keep each index equal to its slot, so slot 7 is cinterxcob.
    static const char* const columns[] = {"",           "ccuentinte", "ccuentmora", "ccuentacxc", "ccuentadxc", "ccuentacxp",
                                          "",           "cinterxcob", "ccuentaicp", "ccuentaaig", "ccuentadcc", "ccuentcadm",
                                          "cctaaprcxp", "cctasobran", "ccuentpoli", "ccuentprov", "ccuentapor", "cctaconcob"};
    return slot >= 1 && slot <= 17 ? s(columns[slot]) : QString();
}

const std::vector<int>& shownAccountSlots() {
    // Slot 6 has no column, and slot 16 (ccuentapor) is not part of this sequence.
    static const std::vector<int> order = {17, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return order;
}

// A failed query and an unknown account look the same to the caller: ok is false and both texts
// are empty. A header account also has ok false, but carries its description and a message.
AccountLookup lookupAccount(Connection& c, const QString& code, const QString& currency) {
    AccountLookup r;
    Cursor row;
    if (!c.exec(QStringLiteral("SELECT cdescripci, cauxiliarc FROM cocatalogo WHERE ccuentacon = ? AND ccodmoneda = ?"),
                {code.trimmed(), currency.trimmed()}, &row)
        || row.isEmpty())
        return r;
    r.description = row.value(0, 0).toString().trimmed();
    if (row.value(0, 1).toString().trimmed() == u"N") {
        r.message = kOnlyPostingAccounts;
        return r;
    }
    r.ok = true;
    return r;
}

// Two kinds have no catalogue and read the attached table alone. Referencias uses crcodlinea as
// its catalogue, so the text shown is that of the line referred to.
const std::vector<RightsKind>& rightsKinds() {
    static const std::vector<RightsKind> k = {
        {s("Cargos"), s("crcarapxli"), s("crcodcargo"), s("ccodigocar"), s("ccodigocar"),
         {a("Código", "ccodigocar"), b("Descripción", "cdetacargo")}},
        {s("Conceptos"), s("crconcxlin"), s("crconcepto"), s("ccodconcep"), s("ccodconcep"),
         {a("Código", "ccodconcep"), b("Descripción", "cdetaconce")}},
        {s("Disponibilidad"), s("crdispxlin"), s("decdeducci"), s("cproductos"), s("ccoddeducc"),
         {a("Código", "cproductos"), b("Descripción", "cdesdeducc"), a("% Aplicable", "npordispon")}},
        {s("Garantías"), s("crgaraxlin"), s("crcodgaran"), s("ccodigogar"), s("ccodigogar"),
         {a("Código", "ccodigogar"), b("Descripción", "cdetagaran")}},
        {s("Gestiones de Cobro"), s("crgestxlin"), s("crcodgesti"), s("ccodigoges"), s("ccodigoges"),
         {a("Código", "ccodigoges"), b("Descripción", "cdetagesti")}},
        {s("Incremento x Tiempos"), s("crtiemincr"), {}, s("cconsecuti"), {},
         {a("Código", "cconsecuti"), a("Rango Inicial", "nperiomini"), a("Rango Final", "nperiomaxi"),
          a("% Increm.", "nporcincre")}},
        {s("Requisitos"), s("crrequxlin"), s("crcodrequi"), s("ccodigoreq"), s("ccodigoreq"),
         {a("Código", "ccodigoreq"), b("Descripción", "cdetarequi"), b("Prioridad", "nprioridad")}},
        {s("Referencias"), s("crrefexlin"), s("crcodlinea"), s("ccodlinref"), s("ccodigolin"),
         {a("Línea", "ccodlinref"), b("Descripción", "cdetalleli")}},
        {s("Tipos de Tasa"), s("crtipotasa"), {}, s("ccoditaint"), {},
         {a("Código", "ccoditaint"), a("Rango Inic.", "nrangoinic"), a("Rango Final", "nrangofina"),
          {s("Tasa"), s("a.ntasarefer + a.ntasamargi"), {s("a.ntasarefer"), s("a.ntasamargi")}}}},
        {s("Fuente de Recursos"), s("crrecuxlin"), s("crfuenrecu"), s("ccodifuent"), s("ccodifuent"),
         {a("Código", "ccodifuent"), b("Descripción", "cdetafuent")}},
    };
    return k;
}

QString rightsStatement(Connection& c, const RightsKind& k) {
    // The prefix picks the table and mid(2) cuts it off: b.cdetagaran is looked for as cdetagaran
    // in crcodgaran.
    auto has = [&c, &k](const QString& qualified) {
        const QString table = qualified.startsWith(u"b.") ? k.catalogue : k.table;
        return c.columnExists(table, qualified.mid(2));
    };
    QStringList needed = {s("a.ccodigolin"), s("a.") + k.itemColumn};
    if (!k.catalogue.isEmpty()) needed << s("b.") + k.catalogueKey;
    for (const RightsColumn& col : k.columns) needed += col.uses;
    for (const QString& n : needed)
        if (!has(n)) return {};
    QStringList select;
    for (int i = 0; i < int(k.columns.size()); ++i) select << QStringLiteral("%1 AS c%2").arg(k.columns[size_t(i)].expression).arg(i + 1);
    QString sql = QStringLiteral("SELECT %1 FROM %2 a").arg(select.join(QStringLiteral(", ")), k.table);
    // An inner join: an attached item whose code is not in the catalogue does not appear.
    if (!k.catalogue.isEmpty())
        sql += QStringLiteral(" JOIN %1 b ON b.%2 = a.%3").arg(k.catalogue, k.catalogueKey, k.itemColumn);
    sql += QStringLiteral(" WHERE a.ccodigolin = ? ORDER BY a.%1").arg(k.itemColumn);
    return sql;
}

QStringList rightsHeadings(const RightsKind& k) {
    QStringList headings;
    for (const RightsColumn& col : k.columns) headings << col.heading;
    return headings;
}

bool readRights(Connection& c, const RightsKind& k, const QString& lineCode, Cursor* out) {
    const QString sql = rightsStatement(c, k);
    // False covers both a schema that lacks a needed column and a query that failed.
    if (sql.isEmpty()) return false;
    return c.exec(sql, {padCode(lineCode)}, out);
}

// Skipping the empty slot matters: an empty column name would otherwise match slot 6 instead of
// giving 0.
int accountKindOf(const QString& column) {
    for (int slot = 1; slot <= 17; ++slot)
        if (const QString c = accountColumn(slot); !c.isEmpty() && c.compare(column, Qt::CaseInsensitive) == 0) return slot;
    return 0;
}

}  // namespace line
