/*
 * Reads what the resignation screen shows and hands it over as cursors or as a ResignationMember.
 * Each read returns false when its query fails, leaving the report to the caller. memberFrom and
 * hasLeft work on the first row that readMember fetched, so an empty cursor must be ruled out
 * before them. met_traerenuncias turns the past resignations into display text under the columns
 * of historyColumns.
 */
#include "ResignationReads.h"

#include "db/Connection.h"

namespace members::resignation {

namespace {
// A date as the history grid shows it; an empty one as "  /  /  ".
QString dayOrBlank(const Value& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /  ");
}
}  // namespace

bool readMemberParameters(Connection& c, Cursor* out) { return c.exec(QStringLiteral("SELECT * FROM asparamete"), {}, out); }

// The left join keeps a labour condition whose member condition is missing, with an empty name.
// The second sort key fixes the order of conditions that share a name.
bool readLeavingConditions(Connection& c, Cursor* out) {
    return c.exec(QStringLiteral("SELECT l.cnombcondl, l.ccondlabor, l.ccondasoci, l.cformapago,"
                                 " COALESCE(a.cnombconda, '') AS cnombconda FROM ascondlabo l"
                                 " LEFT JOIN ascondasoc a ON a.ccondasoci = l.ccondasoci"
                                 " WHERE l.centrasale = 'S' ORDER BY l.cnombcondl, l.ccondlabor"),
                  {}, out);
}

bool readReasons(Connection& c, Cursor* out) {
    return c.exec(QStringLiteral("SELECT cdescripli, ccodigomot, cperobserv FROM asmotivliq ORDER BY ccodigomot"), {}, out);
}

// The employer and the work place are inner joins: a member whose codes are not in those tables
// gives no row, just like an unknown id. The two condition names are optional and come back empty.
bool readMember(Connection& c, const QString& id, Cursor* out) {
    return c.exec(QStringLiteral("SELECT m.cidasociad, m.cnombreaso, m.ccondlabor, m.dfechainga, m.dfechaingc, m.dfechasali,"
                                 " m.dfecharenu, m.ccondasoci, m.cformapago, m.cinstuasoc, m.cestasocio, i.cnombinsti,"
                                 " d.cnombdivis, COALESCE(l.cnombcondl, '') AS cnombcondl,"
                                 " COALESCE(a.cnombconda, '') AS cnombconda FROM asmaestras m"
                                 " JOIN asinttrab i ON i.cinstasoc = m.cinstuasoc"
                                 " JOIN asdivision d ON d.cidivision = m.cidivision"
                                 " LEFT JOIN ascondlabo l ON l.ccondlabor = m.ccondlabor"
                                 " LEFT JOIN ascondasoc a ON a.ccondasoci = m.ccondasoci"
                                 " WHERE m.cidasociad = ?"),
                  {id}, out);
}

ResignationMember memberFrom(const Cursor& m) {
    // Only for columns that can lose their surrounding blanks.
    auto text = [&](const char* column) { return m.value(0, QString::fromLatin1(column)).toString().trimmed(); };
    ResignationMember r;
    r.cidasociad = text("cidasociad");
    // Left untrimmed because the parts of the name sit at fixed positions; removing leading blanks
    // would shift them.
    r.cnombreaso = m.value(0, QStringLiteral("cnombreaso")).toString();
    r.ccondlabor = text("ccondlabor");
    r.cinstuasoc = text("cinstuasoc");
    // A date that is missing here and stays invalid is written as NULL when the resignation is
    // recorded.
    r.dfechainga = m.value(0, QStringLiteral("dfechainga")).toDate();
    r.dfechaingc = m.value(0, QStringLiteral("dfechaingc")).toDate();
    r.dfechasali = m.value(0, QStringLiteral("dfechasali")).toDate();
    r.labourConditionName = text("cnombcondl");
    r.memberConditionName = text("cnombconda");
    r.employerName = text("cnombinsti");
    r.workPlaceName = text("cnombdivis");
    return r;
}

// An early answer based on the row as it was read. The member may still leave afterwards, so the
// update in ResignationProcess tests the same two statuses again.
bool hasLeft(const Cursor& m) {
    const QString status = m.value(0, QStringLiteral("cestasocio")).toString().trimmed();
    return status == QLatin1String("R") || status == QLatin1String("L");
}

// These names must match the aliases in the query of met_traerenuncias, which fetches each cell by
// name.
QStringList historyColumns() {
    return {QStringLiteral("cconsectut"), QStringLiteral("dfechacrea"), QStringLiteral("cdescripli"),
            QStringLiteral("condicion1"), QStringLiteral("estado1"),    QStringLiteral("condicion2"),
            QStringLiteral("estado2"),    QStringLiteral("creversada"), QStringLiteral("dfechareve"),
            QStringLiteral("dfechaingc"), QStringLiteral("dfechainga"), QStringLiteral("dfechasali"),
            QStringLiteral("dfecharenu")};
}

// Pairs with historyColumns by position, thirteen in each: the fourth caption, for example, heads
// condicion1. Adding or moving a column means changing both lists.
QStringList historyCaptions() {
    return {QStringLiteral("Número"),
            QStringLiteral("Fecha"),
            QStringLiteral("Motivo"),
            QStringLiteral("Cond. Lab. Anterior  "),
            QStringLiteral("Estado Anterior"),
            QStringLiteral("Cond. Lab. Después de Liquidar"),
            QStringLiteral("Estado Después de Liquidar"),
            QStringLiteral("Reversado"),
            QStringLiteral("Fecha Reversión"),
            QStringLiteral("Ingreso Inst."),
            QStringLiteral("Ingreso Entidad"),
            QStringLiteral("Salida Inst."),
            QStringLiteral("Fecha Renuncia")};
}

bool met_traerenuncias(Connection& c, const QString& id, Cursor* out) {
    Cursor rows;
    // Inner joins to both conditions and their member conditions: a row whose conditions
    // left those catalogues is not shown; the reason may be missing.
    if (!c.exec(QStringLiteral("SELECT a.cconsectut, a.dfechacrea, COALESCE(mo.cdescripli, '') AS cdescripli,"
                               " l1.cnombcondl AS condicion1, c1.cnombconda AS estado1, l2.cnombcondl AS condicion2,"
                               " c2.cnombconda AS estado2, a.creversada, a.dfechareve, a.dfechaingc, a.dfechainga,"
                               " a.dfechasali, a.dfecharenu FROM ascopaliqu a"
                               " JOIN ascondlabo l1 ON l1.ccondlabor = a.ccodcon1 JOIN ascondasoc c1 ON c1.ccondasoci = l1.ccondasoci"
                               " JOIN ascondlabo l2 ON l2.ccondlabor = a.ccodcon2 JOIN ascondasoc c2 ON c2.ccondasoci = l2.ccondasoci"
                               " LEFT JOIN asmotivliq mo ON mo.ccodigomot = a.ccodigomot"
                               " WHERE a.cidasociad = ? AND a.cstaliquid = 'RE' ORDER BY a.dfechacrea DESC, a.cconsectut DESC"),
                {id}, &rows))
        return false;
    const QStringList columns = historyColumns();
    // Reached only after a successful read, so a failure leaves the caller's rows as they were.
    out->reset(columns);
    // Decides which columns go through dayOrBlank; a new date column has to be named here as well,
    // or it is shown as plain trimmed text.
    static const QStringList dates{QStringLiteral("dfechacrea"), QStringLiteral("dfechareve"), QStringLiteral("dfechaingc"),
                                   QStringLiteral("dfechainga"), QStringLiteral("dfechasali"), QStringLiteral("dfecharenu")};
    for (int r = 0; r < rows.rowCount(); ++r) {
        Cursor::Row row;
        // Every cell ends up as text, a date of 7 December 2026 as 07/12/2026. Such text does not
        // sort by time, so the order, newest first, has to come from the query.
        for (const QString& col : columns) {
            const Value v = rows.value(r, col);
            row.push_back(dates.contains(col) ? Value(dayOrBlank(v)) : Value(v.toString().trimmed()));
        }
        out->append(std::move(row));
    }
    out->first();
    return true;
}

// SUBSTR counts from 1, so the starts 1, 13 and 25 are the same cuts that
// ResignationLetters::fixedName makes at 0, 12 and 24. A name searched for needs single blanks
// between its parts, not the stored padding.
QString searchNameExpression() {
    return QStringLiteral("TRIM(SUBSTR(cnombreaso, 1, 12)) || ' ' || TRIM(SUBSTR(cnombreaso, 13, 12)) || ' ' ||"
                          " TRIM(SUBSTR(cnombreaso, 25, 18))");
}

// The counterpart of hasLeft for a WHERE clause. In SQL a NULL status does not satisfy NOT IN, so
// such a member is not found either.
QString searchCondition() { return QStringLiteral("cestasocio NOT IN ('L', 'R')"); }

}  // namespace members::resignation
