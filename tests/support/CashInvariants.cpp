#include "CashInvariants.h"

#include "db/Connection.h"

namespace cashinvariants {

namespace {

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

// The loans paid at the desks: each loan's balance is what its newest desk transaction
// left, each transaction leaves the one before it less its principal (plus its amount
// for a draft that adds to the balance), and every instalment a receipt settled is
// consistent and backed up under that receipt.
void loanProblems(Connection& c, QStringList* out) {
    const QString desk = QStringLiteral("t.cmovianula = 'N' AND t.corigmovim = '01'");
    collect(c, QStringLiteral("saldo del préstamo distinto de su última transacción"),
            QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, t.nsaldoactu FROM crprestamo p JOIN crregitran t"
                           " ON t.cnumoperac = p.cnumoperac WHERE %1 AND NOT EXISTS (SELECT 1 FROM crregitran n"
                           " WHERE n.cnumoperac = t.cnumoperac AND n.cmovianula = 'N' AND n.corigmovim = '01'"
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
                           " (SELECT MAX(t.nnumconsec) FROM crregitran t WHERE t.corigmovim = '01'"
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
                           " WHERE r.ctipasient = a.ctipasient AND r.cnumasient = a.cnumasient)"),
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
    // withdrawal takes its total; documents: what deposits received in documents.
    collect(c, QStringLiteral("saldo de caja distinto de sus recibos"),
            QStringLiteral(
                "SELECT s.ccodigocaj, s.ccodmoneda, s.nsaldoefec, s.nsaldodocu FROM casaldocaj s WHERE"
                " ROUND(s.nsaldoefec - s.nsaldoinic, 2) <> ROUND(COALESCE((SELECT SUM(CASE WHEN r.cegreingre = 'R' THEN -r.nmontotota"
                " ELSE 0 END) FROM caenctrans r WHERE r.ccodigocaj = s.ccodigocaj AND r.ccodmoneda = s.ccodmoneda), 0)"
                " + COALESCE((SELECT SUM(CASE WHEN p.ccodformpa = '01' THEN p.nmontoapli ELSE p.nmontoapli - p.nmontoreci"
                " END) FROM capagotran p JOIN caenctrans r ON r.cnumrecibo = p.cnumrecibo AND r.ccodigocaj = p.ccodigocaj"
                " WHERE r.cegreingre = 'D' AND r.ccodigocaj = s.ccodigocaj AND r.ccodmoneda = s.ccodmoneda), 0), 2)"
                " OR ROUND(s.nsaldodocu, 2) <> ROUND(COALESCE((SELECT SUM(p.nmontoreci) FROM capagotran p JOIN caenctrans r"
                " ON r.cnumrecibo = p.cnumrecibo AND r.ccodigocaj = p.ccodigocaj WHERE r.cegreingre = 'D'"
                " AND p.ccodformpa <> '01' AND r.ccodigocaj = s.ccodigocaj AND r.ccodmoneda = s.ccodmoneda), 0), 2)"),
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
    // Products: an accumulating instance holds the balances its newest desk movement
    // recorded (one of the movements of the latest receipt that moved it).
    collect(c, QStringLiteral("producto con saldo distinto de su último movimiento"),
            QStringLiteral("SELECT i.cidasociad, i.ccoddeducc, i.cnumdeducc, i.nmtoprinci, i.nmtointere FROM dededucaso i"
                           " JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc AND d.cacumcuota = 'S'"
                           " WHERE EXISTS (SELECT 1 FROM dehistosoc h WHERE h.cidasociad = i.cidasociad"
                           " AND h.ccoddeducc = i.ccoddeducc AND h.cnumdeducc = i.cnumdeducc AND h.corigmovim = '16')"
                           " AND NOT EXISTS (SELECT 1 FROM dehistosoc h WHERE h.cidasociad = i.cidasociad"
                           " AND h.ccoddeducc = i.ccoddeducc AND h.cnumdeducc = i.cnumdeducc AND h.corigmovim = '16'"
                           " AND h.cnumrecibo = (SELECT MAX(x.cnumrecibo) FROM dehistosoc x WHERE x.cidasociad = i.cidasociad"
                           " AND x.ccoddeducc = i.ccoddeducc AND x.cnumdeducc = i.cnumdeducc AND x.corigmovim = '16')"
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
