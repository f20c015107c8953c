/*
 * Reads a member's credit applications, resignations, liquidations and re-entries from the
 * database into cursors the caller supplies, and merges the last three into one report list. Each
 * list comes from one query, and its rows are copied with text trimmed and dates cut to the day.
 * Resignations and liquidations share one reader and differ by kind and by one column. The merge
 * runs no query: it takes lists already read and finds some of their columns by position, so the
 * column order set by the readers must hold.
 */
#include "MemberHistory.h"

#include "db/Connection.h"

#include <QDate>
#include <QSet>

namespace history {

namespace {

QString text(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toString().trimmed(); }
// Drops the time of day; a null stays null instead of turning into an invalid date.
Value dateOf(const Value& v) { return v.isNull() ? Value() : Value(v.toDate()); }
QString dmy(const Value& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString statusText(qint64 code) {
    static const char* const kTexts[] = {"En estudio", "Apro. Desembol.", "Denegada", "Pospuesta", "Anulada", "Apro. no Desembol.",
                                         "Anulada/Aprobada"};
    // Codes start at 1 and the table at 0, so code 3 reads entry 2, "Denegada".
    return code >= 1 && code <= 7 ? QString::fromUtf8(kTexts[code - 1]) : QString();
}

MemberHistory::MemberHistory(Connection& c, Installation in) : m_conn(c), m_in(std::move(in)) {}

bool MemberHistory::met_traesoliestudio(const QString& memberId, Cursor& out) {
    // The columns are set before the read, so a failed read leaves an empty list that still has
    // them.
    out.reset({"cnumsolici", "cdetalleli", "dfesolicre02", "dfechaform02", "ndiaspasad", "nmontoapro", "nprincsoli", "nmontrefun",
               "nstatusoli", "ccodigousu"});
    Cursor rows;
    if (!m_conn.exec(QStringLiteral("SELECT s.cnumsolici, COALESCE(l.cdetalleli, '') AS cdetalleli, s.dfesolicre, s.dfechaform,"
                                    " s.nmontoapro, s.nprincsoli, s.nmontrefun, s.nstatusoli, s.ccodigousu FROM crsolicred s"
                                    " LEFT JOIN crcodlinea l ON l.ccodigolin = s.ccodigolin WHERE s.cidasociad = ?"
                                    " ORDER BY s.dfesolicre DESC, s.cnumsolici DESC"),
                     {memberId}, &rows))
        return false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Both dates lose their time first, so calendar days are counted: 1 March at 23:00 to 15
        // March at 08:00 gives 14. A formalisation dated before the application gives a negative
        // number.
        const Value made = dateOf(rows.value(r, QStringLiteral("dfesolicre")));
        const Value formalised = dateOf(rows.value(r, QStringLiteral("dfechaform")));
        // The days from the application to its formalisation.
        const qint64 days = made.isNull() || formalised.isNull() ? 0 : made.toDate().daysTo(formalised.toDate());
        out.append({text(rows, r, "cnumsolici"), text(rows, r, "cdetalleli").left(30), made, formalised, days,
                    rows.value(r, QStringLiteral("nmontoapro")).toDecimal(), rows.value(r, QStringLiteral("nprincsoli")).toDecimal(),
                    rows.value(r, QStringLiteral("nmontrefun")).toDecimal(), statusText(rows.value(r, QStringLiteral("nstatusoli")).toInt()),
                    text(rows, r, "ccodigousu")});
    }
    out.first();
    return true;
}

// Serves both kinds from ascopaliqu: "RE" has the motive's text as its third column, "LF" the
// amount nmontoliq. The other twelve columns are the same for both.
bool MemberHistory::records(const QString& memberId, const QString& kind, Cursor& out) {
    const bool resignation = kind == QLatin1String("RE");
    const QString third = resignation ? QStringLiteral("COALESCE(mo.cdescripli, '') AS cdescripli") : QStringLiteral("a.nmontoliq");
    const QString order = m_in.isClient({"0336"}) ? QStringLiteral("a.dfechacrea, a.cconsectut") : QStringLiteral("a.dfechacrea DESC, a.cconsectut DESC");
    // Conditions missing from the catalogues keep the record, with empty names.
    Cursor rows;
    // The markers are filled by number and not by place: %3, the join to the motives, stands
    // before %2, the order. Fixed texts go in this way, while the member id and the kind are bound
    // as parameters.
    if (!m_conn.exec(QStringLiteral("SELECT a.cconsectut, a.dfechacrea, %1, COALESCE(l1.cnombcondl, '') AS condicion1,"
                                    " COALESCE(c1.cnombconda, '') AS estado1, COALESCE(l2.cnombcondl, '') AS condicion2,"
                                    " COALESCE(c2.cnombconda, '') AS estado2, a.creversada, a.dfechareve, a.dfechaingc, a.dfechainga,"
                                    " a.dfechasali, a.dfecharenu FROM ascopaliqu a"
                                    " LEFT JOIN ascondlabo l1 ON l1.ccondlabor = a.ccodcon1 LEFT JOIN ascondasoc c1 ON c1.ccondasoci = l1.ccondasoci"
                                    " LEFT JOIN ascondlabo l2 ON l2.ccondlabor = a.ccodcon2 LEFT JOIN ascondasoc c2 ON c2.ccondasoci = l2.ccondasoci"
                                    "%3 WHERE a.cidasociad = ? AND a.cstaliquid = ? ORDER BY %2")
                         .arg(third, order,
                              resignation ? QStringLiteral(" LEFT JOIN asmotivliq mo ON mo.ccodigomot = a.ccodigomot") : QString()),
                     {memberId, kind}, &rows)) {
        // Here a failed read leaves the list without columns too, so nothing of an earlier member
        // stays in it.
        out.reset({});
        return false;
    }
    // These names must follow the order of the SELECT, because the loop below copies the values by
    // position.
    out.reset({"Cconsectut", "dfechacrea", resignation ? "cdescripli" : "nmontoliq", "Condicion1", "estado1", "Condicion2", "Estado2",
               "creversada", "dfechareve", "dfechaingc", "dfechainga", "dfechasali", "dfecharenu"});
    for (int r = 0; r < rows.rowCount(); ++r) {
        Cursor::Row row;
        for (int k = 0; k < rows.columnCount(); ++k) {
            const Value v = rows.value(r, k);
            row.push_back(v.isDate() ? dateOf(v) : (v.isText() ? Value(v.toString().trimmed()) : v));
        }
        out.append(std::move(row));
    }
    out.first();
    return true;
}

bool MemberHistory::resignations(const QString& memberId, Cursor& out) { return records(memberId, QStringLiteral("RE"), out); }
bool MemberHistory::liquidations(const QString& memberId, Cursor& out) { return records(memberId, QStringLiteral("LF"), out); }

bool MemberHistory::reentries(const QString& memberId, Cursor& out) {
    const bool oldestFirst = m_in.isClient({"0336"});
    Cursor rows;
    // The conditions come through asmaestras, the member's own row, and not from ccodcon1 and
    // ccodcon2 of the record; a member without a row there gets no re-entries. Only for client
    // 0336 does the query fix an order.
    if (!m_conn.exec(QStringLiteral("SELECT DISTINCT a.dfechareve, COALESCE(l.cnombcondl, '') AS cnombcondl,"
                                    " COALESCE(c.cnombconda, '') AS cnombconda, a.dfecharenu FROM ascopaliqu a"
                                    " JOIN asmaestras m ON m.cidasociad = a.cidasociad"
                                    " LEFT JOIN ascondlabo l ON l.ccondlabor = m.ccondlabor LEFT JOIN ascondasoc c ON c.ccondasoci = l.ccondasoci"
                                    " WHERE a.cidasociad = ? AND a.cstaliquid = 'LF' AND a.creversada = 'S'") +
                         (oldestFirst ? QStringLiteral(" ORDER BY a.dfechareve") : QString()),
                     {memberId}, &rows)) {
        out.reset({});
        return false;
    }
    out.reset({"dfechareve", "cnombcondl", "cnombconda", "dfecharenu"});
    for (int r = 0; r < rows.rowCount(); ++r)
        out.append({dateOf(rows.value(r, 0)), text(rows, r, "cnombcondl"), text(rows, r, "cnombconda"), dateOf(rows.value(r, 3))});
    out.first();
    return true;
}

void MemberHistory::reportRows(const Cursor* resignations, const Cursor* liquidations, const Cursor* reentries, Cursor& out) {
    out.reset({"FECHA", "CONDICION1", "ESTADO1", "CONDICION2", "ESTADO2", "MTO_MTVO_FECHA", "TIPO"});
    QSet<QString> seen;
    auto add = [&](Cursor::Row row) {
        // The joined cells are the key, with a separator so that "AB", "C" and "A", "BC" stay
        // different. The kind is one of the cells, so a liquidation and a resignation never merge,
        // while two liquidations equal in date, conditions and amount give one row.
        QStringList key;
        for (const Value& v : row) key << v.toString();
        if (seen.contains(key.join(QChar(0x1f)))) return;
        seen.insert(key.join(QChar(0x1f)));
        out.append(std::move(row));
    };
    auto records = [&](const Cursor* list, const char* kind, bool amount) {
        if (!list) return;
        // Column 1 is dfechacrea and column 2 the amount or the motive. An amount is written with
        // two decimals, 1500 as "1500.00".
        for (int r = 0; r < list->rowCount(); ++r)
            add({dmy(list->value(r, 1)), text(*list, r, "Condicion1"), text(*list, r, "estado1"), text(*list, r, "Condicion2"),
                 text(*list, r, "Estado2"), amount ? list->value(r, 2).toDecimal().toString(2) : text(*list, r, "cdescripli"),
                 QString::fromLatin1(kind)});
    };
    records(liquidations, "LI", true);
    records(resignations, "RE", false);
    // A re-entry has a single pair of conditions, so the second pair stays empty, and the date
    // dfecharenu takes the cell that holds the amount or the motive in the other kinds.
    if (reentries)
        for (int r = 0; r < reentries->rowCount(); ++r)
            add({dmy(reentries->value(r, 0)), text(*reentries, r, "cnombcondl"), text(*reentries, r, "cnombconda"), QString(), QString(),
                 dmy(reentries->value(r, 3)), QStringLiteral("RI")});
    out.first();
}

}  // namespace history
