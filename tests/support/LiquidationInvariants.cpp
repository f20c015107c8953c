/*
 * Checks that the settlement records of a database agree with the members, bank documents,
 * deductions, loans and counters they touch. problems() runs the rules one after another into a
 * single list of texts, going on after a rule that found something. Most rules are queries that
 * select just the offending rows and go through collect(). Where the latest of several rows
 * matters, newestDiffers() compares it with the owner's value, and numberProblems() compares the
 * numbers used with the stored counter.
 */
#include "LiquidationInvariants.h"

#include "CashInvariants.h"

#include "db/Connection.h"

#include <QStringList>

#include <map>

namespace liquidationinvariants {

namespace {

using cashinvariants::collect;

// The newest of rows read in order, per key: its value differs from the owner's value.
void newestDiffers(Connection& c, const QString& rule, const QString& sql, QStringList* out) {
    Cursor r;
    if (!c.exec(sql, {}, &r)) {
        *out << rule + QStringLiteral(": ") + c.lastError();
        return;
    }
    // Columns: key, owner's value, row's value; rows oldest first.
    std::map<QString, std::pair<Decimal, Decimal>> newest;
    // A later row overwrites an earlier one with the same key, so the query must order its rows
    // oldest first. With rows 100.00 then 80.00, an owner at 80.00 passes and one at 100.00 is
    // reported as key/100.00/80.00.
    for (int i = 0; i < r.rowCount(); ++i)
        newest[r.value(i, 0).toString().trimmed()] = {r.value(i, 1).toDecimal(), r.value(i, 2).toDecimal()};
    // Both sides are rounded to cents, so 80.004 against 80.00 is no difference.
    for (const auto& [key, values] : newest)
        if (values.first.rounded(2) != values.second.rounded(2))
            *out << rule + QStringLiteral(": %1/%2/%3").arg(key, values.first.toString(2), values.second.toString(2));
}

void numberProblems(Connection& c, QStringList* out) {
    Cursor used, stored;
    // The second query is not run when the first fails, so lastError() belongs to the one that
    // failed.
    if (!c.exec(QStringLiteral("SELECT cconsectut FROM ascopaliqu"), {}, &used) ||
        !c.exec(QStringLiteral("SELECT cconsliqui FROM asparamete"), {}, &stored)) {
        *out << QStringLiteral("consecutivo de liquidaciones: ") + c.lastError();
        return;
    }
    // The maximum is taken over converted integers, because as text "99" would rank above "100".
    // Text that is not a number counts as 0.
    qint64 highest = 0;
    for (int i = 0; i < used.rowCount(); ++i) highest = std::max(highest, used.value(i, 0).toString().trimmed().toLongLong());
    // A missing parameter row counts as 0, which is reported as soon as a positive number has been
    // used.
    const qint64 next = stored.isEmpty() ? 0 : stored.value(0, 0).toString().trimmed().toLongLong();
    // The stored value must be strictly above the highest used: with 41 used, 41 is reported and
    // 42 passes. With nothing used there is nothing to compare.
    if (highest > 0 && next <= highest)
        *out << QStringLiteral("consecutivo de liquidaciones: %1 no supera %2").arg(next).arg(highest);
}

}  // namespace

QStringList problems(Connection& c) {
    QStringList out;
    // Exactly one unreversed LF row is required for a member in state L, so none and two are both
    // reported, with the count in the row.
    collect(c, QStringLiteral("liquidado sin un registro LF"),
            QStringLiteral("SELECT m.cidasociad, (SELECT COUNT(*) FROM ascopaliqu l WHERE l.cidasociad = m.cidasociad"
                           " AND l.cstaliquid = 'LF' AND l.creversada = 'N') FROM asmaestras m WHERE m.cestasocio = 'L'"
                           " AND (SELECT COUNT(*) FROM ascopaliqu l WHERE l.cidasociad = m.cidasociad AND l.cstaliquid = 'LF'"
                           " AND l.creversada = 'N') <> 1"),
            &out);
    // The LEFT JOIN leaves the document's columns null when it does not exist, so a missing
    // document is caught along with a differing amount.
    collect(c, QStringLiteral("LF distinto de su solicitud"),
            QStringLiteral("SELECT l.cidasociad, l.cconsectut, l.nmontoliq, d.nmontomovi FROM ascopaliqu l"
                           " LEFT JOIN baencadocu d ON d.cctabancar = l.cctabancar AND d.ctipodocum = l.ctipodocum"
                           " AND d.nnumdocume = l.nnumdocume WHERE l.cstaliquid = 'LF' AND l.ctipodocum = 'ORD'"
                           " AND (d.nnumdocume IS NULL OR ROUND(d.nmontomovi - l.nmontoliq, 2) <> 0)"),
            &out);
    // Debits add and credits subtract, so a balanced document sums to zero: DB 500.00 against CR
    // 300.00 and 199.99 leaves 0.01 and is reported.
    collect(c, QStringLiteral("solicitud descuadrada"),
            QStringLiteral("SELECT h.cctabancar, h.nnumdocume FROM baencadocu h JOIN badetadocu l ON l.cctabancar = h.cctabancar"
                           " AND l.ctipodocum = h.ctipodocum AND l.nnumdocume = h.nnumdocume WHERE h.ctipodocum = 'ORD'"
                           " GROUP BY h.cctabancar, h.nnumdocume"
                           " HAVING ROUND(SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE -l.nmontomovi END), 2) <> 0"),
            &out);
    // Only history rows of origin 03 are compared. The three key columns are joined into one text
    // because newestDiffers() takes a single key, and nnumconsec decides between rows of the same
    // date.
    newestDiffers(c, QStringLiteral("instancia distinta de su último movimiento de liquidación"),
                  QStringLiteral("SELECT h.cidasociad || '-' || h.ccoddeducc || '-' || h.cnumdeducc, i.nmtoprinci, h.nsaldprinc"
                                 " FROM dehistosoc h JOIN dededucaso i ON i.cidasociad = h.cidasociad"
                                 " AND i.ccoddeducc = h.ccoddeducc AND i.cnumdeducc = h.cnumdeducc WHERE h.corigmovim = '03'"
                                 " ORDER BY h.dfechamovi, h.nnumconsec"),
                  &out);
    // A loan with no balance left, held by a member in state L, must have no payroll row still in
    // state P or T.
    collect(c, QStringLiteral("planilla pendiente de un crédito cancelado"),
            QStringLiteral("SELECT p.cidasociad, p.cnumoperac, p.cstatuspla FROM plenvitran p JOIN crprestamo r"
                           " ON r.cnumoperac = p.cnumoperac JOIN asmaestras m ON m.cidasociad = p.cidasociad"
                           " WHERE m.cestasocio = 'L' AND r.nsaldocred = 0 AND p.cstatuspla IN ('P', 'T')"),
            &out);
    // The subquery picks loans with at least one row of origin 04, but the row compared is their
    // newest one of whatever origin, annulled rows excepted.
    newestDiffers(c, QStringLiteral("crédito distinto de su último registro"),
                  QStringLiteral("SELECT t.cnumoperac, r.nsaldocred, t.nsaldoactu FROM crregitran t JOIN crprestamo r"
                                 " ON r.cnumoperac = t.cnumoperac WHERE t.cmovianula = 'N' AND r.cnumoperac IN"
                                 " (SELECT cnumoperac FROM crregitran WHERE corigmovim = '04') ORDER BY t.dfetransac, t.nnumconsec"),
                  &out);
    numberProblems(c, &out);
    // The account's order counter must be above its highest ORD number: with 120 as the highest,
    // 120 is reported and 121 passes.
    collect(c, QStringLiteral("contador de órdenes"),
            QStringLiteral("SELECT a.cctabancar, a.nconseorde, MAX(d.nnumdocume) FROM bactasbanc a JOIN baencadocu d"
                           " ON d.cctabancar = a.cctabancar AND d.ctipodocum = 'ORD' GROUP BY a.cctabancar, a.nconseorde"
                           " HAVING a.nconseorde <= MAX(d.nnumdocume)"),
            &out);
    // Two tables are checked in one query, the first column naming the source. Numbers are cast to
    // text and trimmed so that padding or a different column type does not hide a match. A
    // reversed LF row still counts here, unlike in the first rule.
    collect(c, QStringLiteral("número de liquidación sin registro LF"),
            QStringLiteral("SELECT 'astipliqui', k.cidasociad, k.cconsectut FROM astipliqui k WHERE NOT EXISTS (SELECT 1 FROM"
                           " ascopaliqu l WHERE l.cidasociad = k.cidasociad AND TRIM(CAST(l.cconsectut AS VARCHAR(20))) = TRIM(CAST(k.cconsectut AS VARCHAR(20)))"
                           " AND l.cstaliquid = 'LF') UNION ALL SELECT 'asbanctran', b.cidasociad, b.cconsecliq FROM asbanctran b"
                           " WHERE NOT EXISTS (SELECT 1 FROM ascopaliqu l WHERE l.cidasociad = b.cidasociad"
                           " AND TRIM(CAST(l.cconsectut AS VARCHAR(20))) = TRIM(CAST(b.cconsecliq AS VARCHAR(20))) AND l.cstaliquid = 'LF')"),
            &out);
    return out;
}

}  // namespace liquidationinvariants
