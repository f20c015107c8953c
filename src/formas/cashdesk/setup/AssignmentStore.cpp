/*
 * Builds the SQL that splits an origin table into items a holder has and lacks, and replaces the
 * holder's pairs in one transaction. Each spec function joins table and column names with a load
 * query of one fixed shape: code, description, then 'S' or 'N', with the holder's code at each
 * placeholder. load and save work from that spec alone, so a new kind of assignment needs just
 * another spec. Both leave the reason of a failure in m_error.
 */
#include "AssignmentStore.h"

#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

namespace cashdesk {

namespace {

// Latin-1 is enough because the SQL texts passed here are plain ASCII.
QString s(const char* text) { return QString::fromLatin1(text); }

// The items of `origin` not assigned to the holder, then the holder's assigned items that
// the origin still offers (an assignment whose item no longer qualifies shows in neither
// list, and the next save ends it).
QString originPairs(const char* origin, const char* code, const char* description, const char* table,
                    const char* holder, const char* condition) {
    // An empty condition adds nothing; the pointer itself must not be null. A condition has to
    // name its columns through the alias o, and the brackets keep an OR inside it from escaping
    // the AND. It is put in both halves of the union.
    const QString where = condition[0] ? QStringLiteral(" AND (%1)").arg(s(condition)) : QString();
    // %2 names the code column in the origin and in the pairs table, so both must call it the
    // same. With origin items 01, 02, 03 and 02 assigned, the result is 01 N, 02 S, 03 N, as ORDER
    // BY 1 sorts the whole union by code.
    return QStringLiteral("SELECT o.%2 AS codigo, o.%3 AS descripcion, 'N' AS existe FROM %1 o WHERE NOT EXISTS"
                          " (SELECT 1 FROM %4 d WHERE d.%5 = ? AND d.%2 = o.%2)%6"
                          " UNION ALL SELECT o.%2, o.%3, 'S' FROM %4 d JOIN %1 o ON o.%2 = d.%2 WHERE d.%5 = ?%6"
                          " ORDER BY 1")
        .arg(s(origin), s(code), s(description), s(table), s(holder), where);
}

}  // namespace

// Written by hand because the code and the name come from two tables, which originPairs cannot
// join. The assigned half starts at the desk's row in cadefcajas, so a code without such a row
// gives no assigned cashiers.
AssignmentSpec deskCashiers() {
    // Cash-desk users of type "C" or "A" whose application user is active.
    const QString available = s(
        "SELECT c.ccodusuaca AS codigo, u.cnomusuari AS descripcion, 'N' AS existe FROM causuarios c"
        " JOIN geadminusu u ON u.ccodigousu = c.ccodusuaca"
        " WHERE c.ctipousuar IN ('C', 'A') AND u.cstatususu = 'A'"
        " AND NOT EXISTS (SELECT 1 FROM causrxcaja x WHERE x.ccodigocaj = ? AND x.ccodusuaca = c.ccodusuaca)"
        " UNION ALL SELECT c.ccodusuaca, u.cnomusuari, 'S' FROM cadefcajas k"
        " JOIN causrxcaja x ON x.ccodigocaj = k.ccodigocaj JOIN causuarios c ON c.ccodusuaca = x.ccodusuaca"
        " JOIN geadminusu u ON u.ccodigousu = c.ccodusuaca"
        " WHERE k.ccodigocaj = ? AND c.ctipousuar IN ('C', 'A') AND u.cstatususu = 'A' ORDER BY 1");
    return {s("causrxcaja"), s("ccodigocaj"), s("ccodusuaca"), available};
}

AssignmentSpec deskProducts() {
    return {s("caprodxcaj"), s("ccodigocaj"), s("ccoddeducc"),
            originPairs("decdeducci", "ccoddeducc", "cdesdeducc", "caprodxcaj", "ccodigocaj", "")};
}

AssignmentSpec deskLines() {
    return {s("calinxcaja"), s("ccodigocaj"), s("ccodigolin"),
            originPairs("crcodlinea", "ccodigolin", "cdetalleli", "calinxcaja", "ccodigocaj", "")};
}

// The condition limits the offer to types with cquienutil 'C'. An assigned type that has another
// value now is not loaded.
AssignmentSpec cashierPaymentTypes() {
    return {s("cadeusuabo"), s("ccodusuaca"), s("ccodtipabo"),
            originPairs("catipoabon", "ccodtipabo", "cdetatipab", "cadeusuabo", "ccodusuaca", "o.cquienutil = 'C'")};
}

AssignmentSpec cashierCreditConcepts() {
    return {s("caderconce"), s("ccodusuaca"), s("ccodconcep"),
            originPairs("crconcepto", "ccodconcep", "cdetaconce", "caderconce", "ccodusuaca", "")};
}

AssignmentSpec cashierExtraordinaryConcepts() {
    return {s("caderconex"), s("ccodusuaca"), s("ccodconcep"),
            originPairs("caconcextr", "ccodconcep", "cdetaconce", "caderconex", "ccodusuaca", "")};
}

AssignmentSpec cashierMovementTypes() {
    return {s("cadertipmo"), s("ccodusuaca"), s("ccodmovimi"),
            originPairs("detipmovim", "ccodmovimi", "cdescripci", "cadertipmo", "ccodusuaca", "")};
}

AssignmentSpec cashierEmployers() {
    return {s("cainstxcaj"), s("ccodusuaca"), s("cinstasoc"),
            originPairs("asinttrab", "cinstasoc", "cnombinsti", "cainstxcaj", "ccodusuaca", "")};
}

// Reads the connection's error, so it has to be called before another statement runs there. It
// returns false to let callers write "return fail()".
bool AssignmentStore::fail() {
    m_error = sqlErrorMessage(m_c);
    return false;
}

bool AssignmentStore::load(const AssignmentSpec& spec, const QString& holder, QList<AssignmentItem>* available,
                           QList<AssignmentItem>* assigned) {
    m_error.clear();
    available->clear();
    assigned->clear();
    Params params;
    // One copy of the holder's code per question mark, two for the queries above. A question mark
    // inside a literal would be counted too, so loadSql must not contain one.
    for (int i = spec.loadSql.count(u'?'); i > 0; --i) params.push_back(holder);
    Cursor rows;
    if (!m_c.exec(spec.loadSql, params, &rows)) return fail();
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Columns are read by position, so a spec's query must keep their order. A third column
        // other than "S", in either case, puts the item among the available ones.
        const AssignmentItem item{rows.value(r, 0).toString().trimmed(), rows.value(r, 1).toString().trimmed()};
        (rows.value(r, 2).toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? assigned : available)
            ->append(item);
    }
    return true;
}

bool AssignmentStore::save(const AssignmentSpec& spec, const QString& holder, const QStringList& codes,
                           const QString& screen, const std::function<QString(Connection&)>& recheck) {
    m_error.clear();
    Transaction t(m_c);
    if (!t.ok()) return fail();
    if (recheck) {
        // The check runs before the first write, and its text is passed on as it is, not through
        // sqlErrorMessage.
        m_error = recheck(m_c);
        if (!m_error.isEmpty()) return false;
    }
    // Deleting first makes the new list the whole truth: stored 01, 02 saved as 01, 03 ends as 01,
    // 03, and an empty list leaves the holder with nothing. Names are spliced in because SQL
    // cannot bind them; the codes are bound.
    if (!m_c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(spec.table, spec.holderColumn), {holder})) return fail();
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(spec.table, spec.itemColumn, spec.holderColumn);
    for (const QString& code : codes)
        if (!m_c.exec(insert, {code, holder})) return fail();
    // Written before the commit, so a failed audit line returns with the new pairs uncommitted.
    if (!pro_bitacora(globals().vpbcvaloan, QStringLiteral("Actualiza datos"), audit::kUpdate, screen)) return fail();
    if (!t.commit()) return fail();
    return true;
}

}  // namespace cashdesk
