/*
 * Reads a member's guaranteed loans into the context, and describes, without running it, the
 * search that finds resigned members.
 */
#include "GuaranteedLoans.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

bool met_traecreditofiados(Connection& c, LiquidationContext& ctx) {
    // Cleared before the read, so a failure cannot leave the previous member's loans on the list.
    ctx.curcrfiador01.clear();
    Cursor read;
    // The member filtered on is the guarantor, while the code and name returned are the
    // borrower's. The inner joins drop a loan whose borrower or credit line has no row, and the
    // count takes in all the operation's guarantors.
    const bool ok = c.exec(QStringLiteral("SELECT m.cidasociad, RTRIM(m.cnombrecom) AS cnombreaso, p.cnumoperac, l.cdetalleli,"
                                          " (SELECT COUNT(*) FROM crgarafidu n WHERE n.cnumoperac = g.cnumoperac) AS nnumfiador,"
                                          " p.nsaldocred"
                                          " FROM crgarafidu g JOIN crprestamo p ON p.cnumoperac = g.cnumoperac"
                                          " JOIN asmaestras m ON m.cidasociad = p.cidasociad"
                                          " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                          " WHERE g.cidasociad = ? ORDER BY p.cnumoperac"),
                           {ctx.values.vpbc_cidasociad.trimmed()}, &read);
    if (!ok) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
        return false;
    }
    ctx.curcrfiador01.load(read);
    return true;
}

BusquedaSpec memberSearch(const QString& memberWord) {
    BusquedaSpec s;
    s.prp_nombtabla = QStringLiteral("asmaestras");
    s.prp_tiposbusq = QStringLiteral("cidasociad,RTRIM(cnombrecom) AS cnombreaso");
    // The word is joined straight on, so it must bring its own leading blank; headings, widths and
    // columns must stay two each, in the same order.
    s.prp_encabezados = QStringLiteral("Código,Nombre del") + memberWord;
    s.prp_anchos = QStringLiteral("100,470");
    s.prp_columnas = 2;
    s.prp_campollave = QStringLiteral("cIdAsociad");
    s.prp_titbusqueda = memberWord;
    s.prp_filtrardatos = QStringLiteral("cestasocio = ?");
    s.prp_filtrarparams = {QStringLiteral("R")};
    return s;
}

}  // namespace members::liquidation
