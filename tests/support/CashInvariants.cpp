#include "CashInvariants.h"

#include "db/Connection.h"

#include <functional>

namespace cashinvariants {

// Each row of the query is one broken rule, its columns joined.
void collect(Connection& c, const QString& rule, const QString& sql, QStringList* out) {
    Cursor r;
    if (!c.exec(sql, {}, &r)) {
        *out << rule + QStringLiteral(": ") + c.lastError();
        return;
    }
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList values;
        for (int k = 0; k < r.columnCount(); ++k) values << r.value(i, k).toString();
        *out << rule + QStringLiteral(": ") + values.join(u'/');
    }
}

namespace {

// The loans paid at the desks or by a member's liquidation: each loan's balance is what
// its newest desk transaction or liquidation record (origin "04") left, each of them
// leaves the one before it less its principal (plus its amount for a draft that adds to
// the balance), and every instalment a receipt settled is consistent and backed up under
// that receipt.
void loanProblems(Connection& c, QStringList* out) {
    const QString desk = QStringLiteral("t.cmovianula = 'N' AND t.corigmovim IN ('01', '04')");
    collect(c, QStringLiteral("saldo del préstamo distinto de su última transacción"),
            QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, t.nsaldoactu FROM crprestamo p JOIN crregitran t"
                           " ON t.cnumoperac = p.cnumoperac WHERE %1 AND NOT EXISTS (SELECT 1 FROM crregitran n"
                           " WHERE n.cnumoperac = t.cnumoperac AND n.cmovianula = 'N' AND n.corigmovim IN ('01', '04')"
                           " AND (n.dfetransac > t.dfetransac OR (n.dfetransac = t.dfetransac AND n.nnumconsec > t.nnumconsec)))"
                           " AND ROUND(p.nsaldocred - t.nsaldoactu, 2) <> 0")
                .arg(desk),
            out);
    collect(c, QStringLiteral("transacción que no deja el saldo de la anterior"),
            QStringLiteral("SELECT cnumoperac, cnumrecibo, nsaldoactu, anterior FROM (SELECT t.cnumoperac, t.cnumrecibo,"
                           " t.ccodtipabo, t.namorprinc, t.nmontotran, t.nsaldoactu, LAG(t.nsaldoactu) OVER (PARTITION BY"
                           " t.cnumoperac ORDER BY t.dfetransac, t.nnumconsec) AS anterior FROM crregitran t WHERE %1) x"
                           " WHERE anterior IS NOT NULL AND ROUND(nsaldoactu - CASE WHEN ccodtipabo = '0012'"
                           " THEN anterior + nmontotran ELSE anterior - namorprinc END, 2) <> 0")
                .arg(desk),
            out);
    // A receipt's loan line carries the consecutive of the loan transaction it wrote
    // under the receipt's entry.
    collect(c, QStringLiteral("línea de crédito sin su transacción"),
            QStringLiteral("SELECT l.ccodigocaj, l.cnumrecibo, l.cnumoperac, l.nnumconsec FROM catransacc l"
                           " WHERE l.ctipotrans = 'CR' AND NOT EXISTS (SELECT 1 FROM crregitran t"
                           " WHERE t.cnumoperac = l.cnumoperac AND t.cnumrecibo = l.cnumrecibo AND t.nnumconsec = l.nnumconsec"
                           " AND t.cnumasient = l.cnumasient AND t.ctipasient = l.ctipasient AND t.corigmovim = '01')"),
            out);
    collect(c, QStringLiteral("contador de concepto de crédito usado"),
            QStringLiteral("SELECT x.ccodconcep, x.nconsecnom FROM crconcepto x WHERE x.cnormaglob = 'S' AND x.nconsecnom <="
                           " (SELECT MAX(t.nnumconsec) FROM crregitran t WHERE t.corigmovim IN ('01', '04')"
                           " AND t.ccodconcep = x.ccodconcep)"),
            out);
    if (!c.tableExists(QStringLiteral("casaldopla"))) return;
    collect(c, QStringLiteral("respaldo de cuota distinto de su cuota"),
            QStringLiteral("SELECT b.cllavereci, b.cnumoperac, b.dfechacort FROM casaldopla b LEFT JOIN plenvitran i"
                           " ON i.cnumoperac = b.cnumoperac AND i.cidasociad = b.cidasociad AND i.dfechacort = b.dfechacort"
                           " AND i.cinstuasoc = b.cinstuasoc AND i.ctipoplani = b.ctipoplani AND i.corigdeduc = b.corigdeduc"
                           " WHERE b.corigdeduc = 'CR' AND (i.cnumoperac IS NULL OR i.nsaldoactu > b.nsaldoactu"
                           " OR i.npagosacum < b.npagosacum)"),
            out);
    // An instalment a receipt's loan line settled is backed up under that receipt; one the
    // receipt created (it carries the receipt's entry) had nothing to back up.
    collect(c, QStringLiteral("cuota pagada sin respaldo"),
            QStringLiteral("SELECT i.cnumoperac, i.dfechacort, i.cnumrecibo FROM plenvitran i WHERE i.corigdeduc = 'CR'"
                           " AND EXISTS (SELECT 1 FROM catransacc l WHERE l.ctipotrans = 'CR' AND l.cnumrecibo = i.cnumrecibo"
                           " AND l.cnumoperac = i.cnumoperac) AND NOT EXISTS (SELECT 1 FROM caenctrans r"
                           " WHERE r.cnumrecibo = i.cnumrecibo AND r.cnumasient = i.casientoco AND r.ctipasient = i.ctipasient)"
                           " AND NOT EXISTS (SELECT 1 FROM casaldopla b"
                           " WHERE b.cllavereci = i.cnumrecibo AND b.cnumoperac = i.cnumoperac AND b.cidasociad = i.cidasociad"
                           " AND b.dfechacort = i.dfechacort AND b.corigdeduc = 'CR')"),
            out);
}

}  // namespace

QStringList problems(Connection& c) {
    QStringList out;
    collect(c, QStringLiteral("asiento descuadrado"),
            QStringLiteral("SELECT ctipasient, cnumasient, SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE 0 END),"
                           " SUM(CASE WHEN ctipomovim = 'CR' THEN nmontomovi ELSE 0 END) FROM codesgnoapli"
                           " GROUP BY ctipasient, cnumasient"
                           " HAVING ROUND(SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE -nmontomovi END), 2) <> 0"),
            &out);
    collect(c, QStringLiteral("recibo sin asiento"),
            QStringLiteral("SELECT r.ccodigocaj, r.cnumrecibo FROM caenctrans r LEFT JOIN coasientos a"
                           " ON a.ctipasient = r.ctipasient AND a.cnumasient = r.cnumasient WHERE a.cnumasient IS NULL"),
            &out);
    collect(c, QStringLiteral("asiento de caja sin recibo"),
            QStringLiteral("SELECT a.ctipasient, a.cnumasient FROM coasientos a WHERE a.ctipasient IN"
                           " (SELECT ctipasient FROM cadefcajas) AND NOT EXISTS (SELECT 1 FROM caenctrans r"
                           " WHERE r.ctipasient = a.ctipasient AND r.cnumasient = a.cnumasient)"
                           " AND NOT EXISTS (SELECT 1 FROM catraslado m"
                           " WHERE m.ctipasient = a.ctipasient AND m.cnumasient = a.cnumasient)"),
            &out);
    collect(c, QStringLiteral("línea con otro asiento"),
            QStringLiteral("SELECT l.ccodigocaj, l.cnumrecibo, l.cnumasient FROM catransacc l JOIN caenctrans r"
                           " ON r.cnumrecibo = l.cnumrecibo AND r.ccodigocaj = l.ccodigocaj"
                           " WHERE l.cnumasient <> r.cnumasient OR l.ctipasient <> r.ctipasient"),
            &out);
    collect(c, QStringLiteral("recibo sin líneas"),
            QStringLiteral("SELECT r.ccodigocaj, r.cnumrecibo FROM caenctrans r WHERE NOT EXISTS (SELECT 1 FROM catransacc l"
                           " WHERE l.cnumrecibo = r.cnumrecibo AND l.ccodigocaj = r.ccodigocaj)"),
            &out);
    // Cash: a deposit adds its applied cash less the change paid on documents, a
    // withdrawal takes its total, over the receipts of the balance's period (from its
    // start, dfechainic, on); documents: what deposits received in documents. A move takes
    // its cash and documents from the sending desk when sent (an annulment gives them
    // back), and gives them to the dry desk when confirmed.
    using Period = std::function<QString(const QString& stamp)>;
    const auto cashIn = [](const QString& b, const Period& period) {
        const QString same = QStringLiteral(" AND r.ccodigocaj = %1.ccodigocaj AND r.ccodmoneda = %1.ccodmoneda").arg(b) +
                             period(QStringLiteral("r.dfechacrea"));
        return QStringLiteral("COALESCE((SELECT SUM(CASE WHEN r.cegreingre = 'R' THEN -r.nmontotota ELSE 0 END)"
                              " FROM caenctrans r WHERE 1 = 1") + same +
               QStringLiteral("), 0) + COALESCE((SELECT SUM(CASE WHEN p.ccodformpa = '01' THEN p.nmontoapli"
                              " ELSE p.nmontoapli - p.nmontoreci END) FROM capagotran p JOIN caenctrans r"
                              " ON r.cnumrecibo = p.cnumrecibo AND r.ccodigocaj = p.ccodigocaj WHERE r.cegreingre = 'D'") +
               same + QStringLiteral("), 0)");
    };
    const auto documentsIn = [](const QString& b) {
        return QStringLiteral("COALESCE((SELECT SUM(p.nmontoreci) FROM capagotran p JOIN caenctrans r"
                              " ON r.cnumrecibo = p.cnumrecibo AND r.ccodigocaj = p.ccodigocaj WHERE r.cegreingre = 'D'"
                              " AND p.ccodformpa <> '01' AND r.ccodigocaj = %1.ccodigocaj AND r.ccodmoneda = %1.ccodmoneda), 0)")
            .arg(b);
    };
    const auto movedBy = [](const QString& column, const QString& b, const Period& period) {
        const QString same = QStringLiteral(" AND m.ccodmoneda = %1.ccodmoneda").arg(b);
        return QStringLiteral("COALESCE((SELECT SUM(-m.%1) FROM catraslado m WHERE m.ccodigocaj = %2.ccodigocaj").arg(column, b) +
               same + period(QStringLiteral("m.dfechacrea")) +
               QStringLiteral("), 0) + COALESCE((SELECT SUM(m.%1) FROM catraslado m WHERE m.cstatustra = 'A'"
                              " AND m.ccodigocaj = %2.ccodigocaj").arg(column, b) +
               same + period(QStringLiteral("m.dfechaanu")) +
               QStringLiteral("), 0) + COALESCE((SELECT SUM(m.%1) FROM catraslado m WHERE m.ctipotras = 'S'"
                              " AND m.cstatustra = 'C' AND m.ccajadesti = %2.ccodigocaj").arg(column, b) +
               same + period(QStringLiteral("m.dfechacon")) + QStringLiteral("), 0)");
    };
    const Period always = [](const QString&) { return QString(); };
    const Period open = [](const QString& stamp) {
        return QStringLiteral(" AND (s.dfechainic IS NULL OR %1 >= s.dfechainic)").arg(stamp);
    };
    collect(c, QStringLiteral("saldo de caja distinto de sus recibos"),
            QStringLiteral("SELECT s.ccodigocaj, s.ccodmoneda, s.nsaldoefec, s.nsaldodocu FROM casaldocaj s WHERE"
                           " ROUND(s.nsaldoefec - s.nsaldoinic, 2) <> ROUND(") +
                cashIn(QStringLiteral("s"), open) + QStringLiteral(" + ") + movedBy(QStringLiteral("nmontoefec"), QStringLiteral("s"), open) +
                QStringLiteral(", 2) OR ROUND(s.nsaldodocu, 2) <> ROUND(") + documentsIn(QStringLiteral("s")) + QStringLiteral(" + ") +
                movedBy(QStringLiteral("nmontodocu"), QStringLiteral("s"), always) + QStringLiteral(", 2)"),
            &out);
    // A closing kept in the balance history (one with its period's start) holds what its
    // period's receipts and moves left: those from its start to the start of the next period.
    const QString nextStart = QStringLiteral(
        "COALESCE((SELECT MIN(n.dfechainic) FROM cahsaldoca n WHERE n.ccodigocaj = h.ccodigocaj"
        " AND n.ccodmoneda = h.ccodmoneda AND n.dfechainic > h.dfechainic), (SELECT o.dfechainic FROM casaldocaj o"
        " WHERE o.ccodigocaj = h.ccodigocaj AND o.ccodmoneda = h.ccodmoneda AND o.dfechainic > h.dfechainic))");
    const Period closed = [nextStart](const QString& stamp) {
        return QStringLiteral(" AND %1 >= h.dfechainic AND (%2 IS NULL OR %1 < %2)").arg(stamp, nextStart);
    };
    collect(c, QStringLiteral("cierre de caja distinto de sus recibos"),
            QStringLiteral("SELECT h.ccodigocaj, h.ccodmoneda, h.dfeccierre, h.nsaldoefec FROM cahsaldoca h"
                           " WHERE h.dfechainic IS NOT NULL AND ROUND(h.nsaldoefec - h.nsaldoinic, 2) <> ROUND(") +
                cashIn(QStringLiteral("h"), closed) + QStringLiteral(" + ") +
                movedBy(QStringLiteral("nmontoefec"), QStringLiteral("h"), closed) + QStringLiteral(", 2)"),
            &out);
    // Moves: each carries documents worth its documents amount; a move to transit has
    // its entry; a document some live move carries has left its desk ("E" or "T"), and
    // one that left is carried by a live move.
    collect(c, QStringLiteral("traslado con otros documentos"),
            QStringLiteral("SELECT m.nidtrasla, m.nmontodocu FROM catraslado m WHERE ROUND(m.nmontodocu, 2) <> ROUND(COALESCE("
                           "(SELECT SUM(l.nmontoreci) FROM catrasdocu l WHERE l.nidtrasla = m.nidtrasla), 0), 2)"),
            &out);
    collect(c, QStringLiteral("traslado a tránsito sin asiento"),
            QStringLiteral("SELECT m.nidtrasla FROM catraslado m WHERE m.ctipotras = 'T' AND NOT EXISTS (SELECT 1"
                           " FROM coasientos a WHERE a.ctipasient = m.ctipasient AND a.cnumasient = m.cnumasient)"),
            &out);
    collect(c, QStringLiteral("documento trasladado sin salir de la caja"),
            QStringLiteral("SELECT l.nidtrasla, l.cnumrecibo, l.cdocumento FROM catrasdocu l JOIN catraslado m"
                           " ON m.nidtrasla = l.nidtrasla JOIN capagotran p ON p.ccodigocaj = l.ccodigocaj"
                           " AND p.cnumrecibo = l.cnumrecibo AND p.ccodformpa = l.ccodformpa AND p.ccodibanca = l.ccodibanca"
                           " AND p.cdocumento = l.cdocumento WHERE m.cstatustra <> 'A' AND p.cstatusdoc NOT IN ('E', 'T')"),
            &out);
    collect(c, QStringLiteral("documento fuera de la caja sin traslado"),
            QStringLiteral("SELECT p.ccodigocaj, p.cnumrecibo, p.cdocumento FROM capagotran p WHERE p.cstatusdoc IN ('E', 'T')"
                           " AND NOT EXISTS (SELECT 1 FROM catrasdocu l JOIN catraslado m ON m.nidtrasla = l.nidtrasla"
                           " WHERE m.cstatustra <> 'A' AND l.ccodigocaj = p.ccodigocaj AND l.cnumrecibo = p.cnumrecibo"
                           " AND l.ccodformpa = p.ccodformpa AND l.ccodibanca = p.ccodibanca AND l.cdocumento = p.cdocumento)"),
            &out);
    collect(c, QStringLiteral("contador de asientos usado"),
            QStringLiteral("SELECT t.ctipasient, t.nconsecuti FROM cotipasien t WHERE t.nconsecuti <="
                           " (SELECT MAX(CAST(a.cnumasient AS BIGINT)) FROM coasientos a WHERE a.ctipasient = t.ctipasient)"),
            &out);
    collect(c, QStringLiteral("contador de recibos de la caja usado"),
            QStringLiteral("SELECT d.ccodigocaj, d.nnumrecibo FROM cadefcajas d WHERE d.cconsecman <> 'S' AND d.cutilgloba <> 'S'"
                           " AND d.nnumrecibo <= (SELECT MAX(CAST(r.cnumrecibo AS BIGINT)) FROM caenctrans r"
                           " WHERE r.ccodigocaj = d.ccodigocaj)"),
            &out);
    collect(c, QStringLiteral("contador global de recibos usado"),
            QStringLiteral("SELECT p.nnumrecibo FROM caparametr p WHERE p.nnumrecibo <= (SELECT MAX(CAST(r.cnumrecibo AS BIGINT))"
                           " FROM caenctrans r JOIN cadefcajas d ON d.ccodigocaj = r.ccodigocaj"
                           " WHERE d.cconsecman <> 'S' AND d.cutilgloba = 'S')"),
            &out);
    collect(c, QStringLiteral("contador de concepto usado"),
            QStringLiteral("SELECT x.ccodconcep, x.nconsecnom FROM caconcextr x WHERE x.cnormaglob = 'S' AND x.nconsecnom <="
                           " (SELECT MAX(l.nnumconsec) FROM catransacc l WHERE l.ctipotrans = 'EX' AND l.ccodconcep = x.ccodconcep)"),
            &out);
    // A loan's unpaid instalment owes exactly its parts: what a receipt settles comes off
    // both alike (client 0362's cent of tolerance aside).
    collect(c, QStringLiteral("cuota con saldo distinto de sus partes"),
            QStringLiteral("SELECT cnumoperac, dfechacort, nsaldoactu FROM plenvitran WHERE corigdeduc = 'CR'"
                           " AND cstatuspla IN ('P', 'T') AND ROUND(COALESCE(nsaldoactu, 0) - COALESCE(nmtocargos, 0)"
                           " - COALESCE(nmtointere, 0) - COALESCE(nmtoamorti, 0) - COALESCE(nmtomorato, 0), 2) <> 0"),
            &out);
    // Products: an accumulating instance holds the balances its newest desk movement or
    // liquidation movement (origin "03") recorded. The newest is judged by the movement's own time and consecutive, not by
    // its receipt's number: desks with counters of their own number their receipts apart,
    // so a higher number need not be a later movement. Within one second the highest
    // consecutive of a movement type is that type's latest (its counter row is held to
    // the commit, as the instance's row is); of two types in one second either may be.
    collect(c, QStringLiteral("producto con saldo distinto de su último movimiento"),
            QStringLiteral("SELECT i.cidasociad, i.ccoddeducc, i.cnumdeducc, i.nmtoprinci, i.nmtointere FROM dededucaso i"
                           " JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc AND d.cacumcuota = 'S'"
                           " WHERE EXISTS (SELECT 1 FROM dehistosoc h WHERE h.cidasociad = i.cidasociad"
                           " AND h.ccoddeducc = i.ccoddeducc AND h.cnumdeducc = i.cnumdeducc AND h.corigmovim IN ('16', '03'))"
                           " AND NOT EXISTS (SELECT 1 FROM dehistosoc h WHERE h.cidasociad = i.cidasociad"
                           " AND h.ccoddeducc = i.ccoddeducc AND h.cnumdeducc = i.cnumdeducc AND h.corigmovim IN ('16', '03')"
                           " AND h.dfechamovi = (SELECT MAX(x.dfechamovi) FROM dehistosoc x WHERE x.cidasociad = i.cidasociad"
                           " AND x.ccoddeducc = i.ccoddeducc AND x.cnumdeducc = i.cnumdeducc AND x.corigmovim IN ('16', '03'))"
                           " AND NOT EXISTS (SELECT 1 FROM dehistosoc y WHERE y.cidasociad = h.cidasociad"
                           " AND y.ccoddeducc = h.ccoddeducc AND y.cnumdeducc = h.cnumdeducc AND y.corigmovim IN ('16', '03')"
                           " AND y.dfechamovi = h.dfechamovi AND y.ctipomovim = h.ctipomovim AND y.nnumconsec > h.nnumconsec)"
                           " AND ROUND(h.nsaldprinc, 2) = ROUND(i.nmtoprinci, 2) AND ROUND(h.nsaldinter, 2) = ROUND(i.nmtointere, 2))"),
            &out);
    // Payroll items: no negative amount; a settled one owes no principal; one a receipt
    // paid has its backup under that receipt.
    collect(c, QStringLiteral("planilla inconsistente"),
            QStringLiteral("SELECT p.cidasociad, p.ccoddeducc, p.cnumdeducc, p.dfechacort FROM plenvitran p"
                           " WHERE p.nmtocargos < 0 OR p.nmtoamorti < 0 OR p.nsaldoactu < 0"
                           " OR (p.cstatuspla = 'A' AND p.corigdeduc = 'PR' AND p.nmtoamorti <> 0)"
                           " OR (p.cnumrecibo IS NOT NULL AND p.cnumrecibo <> '' AND p.corigdeduc = 'PR' AND NOT EXISTS"
                           " (SELECT 1 FROM casaldopla b WHERE b.cllavereci = p.cnumrecibo AND b.cidasociad = p.cidasociad"
                           " AND b.ccoddeducc = p.ccoddeducc AND b.cnumdeducc = p.cnumdeducc AND b.dfechacort = p.dfechacort))"),
            &out);
    // Drafts: every draft a receipt line applied is in history and nowhere live.
    collect(c, QStringLiteral("giro aplicado sin historia o todavía vivo"),
            QStringLiteral("SELECT l.cnumrecibo, l.nconstrans FROM catransacc l WHERE l.nconstrans > 0 AND (NOT EXISTS"
                           " (SELECT 1 FROM cahgirotra h WHERE h.nconstrans = l.nconstrans AND h.cstatustra = 'A')"
                           " OR EXISTS (SELECT 1 FROM cagirotran g WHERE g.nconstrans = l.nconstrans)"
                           " OR EXISTS (SELECT 1 FROM cagirocarg g WHERE g.nconstrans = l.nconstrans)"
                           " OR EXISTS (SELECT 1 FROM caasientos g WHERE g.nconstrans = l.nconstrans))"),
            &out);
    loanProblems(c, &out);
    return out;
}

}  // namespace cashinvariants
