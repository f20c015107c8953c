#include "LoanDetailRoutines.h"

#include "schema/ServerCatalog.h"

namespace schema::credit {

namespace {

QString arg(const ServerCall& call, int i) { return call.args.size() > i ? call.args[i].toString().trimmed() : QString(); }

bool fail(const ServerCall& call) {
    if (call.message) *call.message = call.conn.lastError();
    return false;
}

// One row: the loan's columns that the header shows, its line's name, rule for a new
// credit and rising-instalment switch, the economic activity's name, and the counts of
// the loan's payroll items in transit ("T") and pending ("P"). The optional columns
// (the formalisation term, the line's future-income switch) come only where the
// database has them.
bool loanRow(const ServerCall& call) {
    const QString operation = arg(call, 0), member = arg(call, 1);
    QString optional;
    if (call.conn.columnExists(QStringLiteral("crprestamo"), QStringLiteral("nplazforma")))
        optional += QStringLiteral(", p.nplazforma");
    if (call.conn.columnExists(QStringLiteral("crcodlinea"), QStringLiteral("ccreinfutu")))
        optional += QStringLiteral(", l.ccreinfutu");
    const QString sql = QStringLiteral(
        "SELECT p.cnumoperac, p.cidasociad, p.cnumdocume, p.ctipotrans, p.ccomentari, p.cnumsesion, p.nmontoapro,"
        " p.nprincapro, p.nsaldocred, p.ncuotapres, p.ntasainter, p.ninteremor, p.npagosefec, p.nnumcuotas,"
        " p.nfrecupago, p.npergracia, p.dfechaform, p.dfeprimabo, p.dfeproxabo, p.dfepagreal, p.dfeculabon,"
        " p.dfecalcint, p.cformapago, p.ctipasient, p.cnumasient, p.ccodigocat, p.ccodigousu, p.ccodigousu2,"
        " p.cnumsolici, p.cibloquear, p.nporcdescu, p.dfecultinc, p.ccodigolin,"
        " COALESCE(l.cdetalleli, '') AS cdetalleli, COALESCE(l.cbascancre, '') AS cbascancre,"
        " COALESCE(l.naplcancre, 0) AS naplcancre, COALESCE(l.ccuotacrec, 'N') AS ccuotacrec,"
        " a.cdetactivi,"
        " (SELECT COUNT(*) FROM plenvitran t WHERE t.cnumoperac = p.cnumoperac AND t.cstatuspla = 'T') AS transito,"
        " (SELECT COUNT(*) FROM plenvitran t WHERE t.cnumoperac = p.cnumoperac AND t.cstatuspla = 'P') AS pendientes")
        + optional + QStringLiteral(
        " FROM crprestamo p LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
        " LEFT JOIN crcodactec a ON a.ccodactivi = p.ccodactivi"
        " WHERE p.cnumoperac = ? AND p.cidasociad = ?");
    Cursor rows;
    if (!call.conn.exec(sql, {operation, member}, &rows)) return fail(call);
    if (call.out) *call.out = rows;
    return true;
}

// The payroll items of a loan, one row per item, in the columns of the credit detail's
// payroll view: "T" in transit, "P" pending, "A" applied, "F" every item charged to
// somebody other than the borrower (its guarantors). The status text names the item's
// own status; the accrued interest comes with the accrual switch "S"; the special
// charges are the item's charges whose code is listed in crcocargos.
bool payrollItems(const ServerCall& call) {
    const QString operation = arg(call, 0), status = arg(call, 1).toUpper(), accrual = arg(call, 2).toUpper();
    QString where;
    Params params{operation};
    if (status == QLatin1String("F")) {
        where = QStringLiteral(" AND t.ciddeudorf <> '' AND t.ciddeudorf <> COALESCE((SELECT p.cidasociad FROM crprestamo p"
                               " WHERE p.cnumoperac = t.cnumoperac), '')");
    } else {
        where = QStringLiteral(" AND t.cstatuspla = ?");
        params.push_back(status);
    }
    const QString sql =
        QStringLiteral(
            "SELECT t.dfecinicor, t.dfechacort,"
            " CASE t.cstatuspla WHEN 'T' THEN 'En tránsito' WHEN 'P' THEN 'Pendiente' WHEN 'A' THEN 'Aplicada'"
            " ELSE t.cstatuspla END AS cestatus,"
            " t.nmtointere + t.nmtoamorti + t.nmtocargos + t.nmtomorato + t.nmtopoliza AS ncuota,"
            " t.nmtointere, t.nmtoamorti, t.nmtocargos, t.nmtomorato, t.ncuotareal, t.ncuotapaga, t.nsaldoactu,")
        + (accrual == QLatin1String("S") ? QStringLiteral(" t.nintdeveng,") : QString())
        + QStringLiteral(
            " COALESCE((SELECT SUM(c.nmtocargos) FROM plcargospc c WHERE c.cnumoperac = t.cnumoperac"
            " AND c.cidasociad = t.cidasociad AND c.dfechacort = t.dfechacort AND c.corigdeduc = 'CR'"
            " AND c.ccodigocar IN (SELECT k.ccodigocar FROM crcocargos k)), 0) AS nmtocarges"
            " FROM plenvitran t WHERE t.cnumoperac = ? AND t.corigdeduc = 'CR'")
        + where + QStringLiteral(" ORDER BY t.dfechacort, t.cidasociad");
    Cursor rows;
    if (!call.conn.exec(sql, params, &rows)) return fail(call);
    if (call.out) *call.out = rows;
    return true;
}

}  // namespace

void registerLoanDetailRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("USP_Sel_Cobros_ConsUsuCredAsoc_Filter"), loanRow);
    catalog.addProcedure(QStringLiteral("USP_Sel_Cobros_ConsUsuPlanCred_Filter"), payrollItems);
}

}  // namespace schema::credit
