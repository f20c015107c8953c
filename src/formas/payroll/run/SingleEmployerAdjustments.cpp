/*
 * Corrects payroll items that the run has already written for one employer, by SQL on the tables,
 * taking the employer, payroll type and cut-off from the shared PayrollRunState. The even
 * instalments come first and keep curupdprod in step with the table; the later step works on the
 * items as they then stand and may give them another cut-off date. A failed statement is logged,
 * its message goes into the state through fail, and the method returns false at once, leaving the
 * undoing to the employer's transaction.
 */
#include "SingleEmployerAdjustments.h"

#include "RunPhases.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QSet>

namespace payroll::run {

namespace {

const QString kScreen = QStringLiteral("plcalcinte");

// Returns false so that a caller can log, fail the state and leave in one return. It reads the
// connection's last statement and error, so no other statement may run between the failure and
// this call.
bool failed(Connection& c, PayrollRunState& s, const QString& ours) {
    errorlog::record(kScreen, c.lastStatement(), c.lastError());
    s.fail(sqlErrorMessage(c) + u'\n' + ours);
    return false;
}

// The unit separator keeps the two parts apart: without it, member "1" with operation "23" and
// member "12" with operation "3" would give the same key.
QString key(const QString& member, const QString& op) { return member + u'\x1f' + op; }

}  // namespace

// Days 1 to 28 pass unchanged, so a valid cut-off and a day from 1 to 31 always give a valid date.
// Cut-off 15 June with day 31 gives 30 June; cut-off 10 February with day 30 gives 28 February.
QDate formalisationDayCutOff(const QDate& cutOff, int day) {
    const int m = cutOff.month();
    if (m == 2 && day >= 29) day = 28;
    if (day == 31 && (m == 4 || m == 6 || m == 9 || m == 11)) day = 30;
    return QDate(cutOff.year(), m, day);
}

bool evenInstalments(Connection& c, PayrollRunState& s) {
    // The fraction is dropped before the parity test: 7.50 counts as 7, is odd and becomes 8.50,
    // while 8.75 counts as 8 and stays.
    const QString whole = c.isPostgres() ? QStringLiteral("TRUNC(i.ncuotareal)") : QStringLiteral("CAST(i.ncuotareal AS INTEGER)");
    // The values follow the order of the placeholders in ofRun. The conditions appended to it
    // later bring no placeholder of their own, so the same list serves all three statements.
    Params p{s.vlocinsti, s.vloccodplanilla};
    for (const Value& v : dayOf(s.vlodfecha_corte)) p.push_back(v);
    const QString ofRun = QStringLiteral("i.cinstuasoc = ? AND i.ctipoplani = ? AND i.dfechacort >= ? AND i.dfechacort < ? AND"
                                         " i.cstatuspla = 'T' AND (%1) % 2 = 1")
                              .arg(whole);
    const QString fixedQuota = QStringLiteral(
        " AND i.corigdeduc = 'PR' AND EXISTS (SELECT 1 FROM decdeducci d WHERE d.ccoddeducc = i.ccoddeducc AND"
        " d.cutilcuota = 'S' AND d.cutilporce = 'N')");
    // The product items must be read before they are raised: afterwards their amounts are even and
    // the same condition would no longer find them.
    Cursor raised;
    if (!c.exec(QStringLiteral("SELECT i.cidasociad, i.ccoddeducc, i.cnumdeducc FROM plenvitran i WHERE ") + ofRun + fixedQuota,
                p, &raised))
        return failed(c, s, QStringLiteral("Hubo problemas para poner las cuotas de los ahorros en números pares."));
    const QString raise = QStringLiteral("UPDATE plenvitran AS i SET ncuotareal = ncuotareal + 1, nsaldoactu = nsaldoactu + 1,"
                                         " nmtoamorti = nmtoamorti + 1 WHERE ");
    if (!c.exec(raise + ofRun + fixedQuota, p))
        return failed(c, s, QStringLiteral("Hubo problemas para poner las cuotas de los ahorros en números pares."));
    // Loan items are raised without being noted in `raised`, because only product instances have
    // rows in curupdprod. Items with a blank operation number are left alone.
    if (!c.exec(raise + ofRun + QStringLiteral(" AND i.corigdeduc = 'CR' AND i.cnumoperac <> ' ' AND i.cnumoperac <> ''"), p))
        return failed(c, s, QStringLiteral("Hubo problemas para poner las cuotas de los créditos en números pares."));
    // The instances' amounts in transit follow their items.
    QSet<QString> instances;
    for (int r = 0; r < raised.rowCount(); ++r)
        instances.insert(raised.value(r, 0).toString().trimmed() + u'\x1f' + raised.value(r, 1).toString().trimmed() +
                         u'\x1f' + raised.value(r, 2).toString().trimmed());
    // The same 1 is added here as in the table, since actualizaprod later takes the instances'
    // amounts from these rows. Both sides are trimmed before comparing, so padding of the codes
    // cannot hide a match.
    for (int r = 0; r < s.curupdprod.rowCount(); ++r) {
        const QString k = s.curupdprod.value(r, QStringLiteral("cidasociad")).toString().trimmed() + u'\x1f' +
                          s.curupdprod.value(r, QStringLiteral("ccoddeducc")).toString().trimmed() + u'\x1f' +
                          s.curupdprod.value(r, QStringLiteral("cnumdeducc")).toString().trimmed();
        if (instances.contains(k))
            s.curupdprod.replace(r, QStringLiteral("nmtotransi"),
                                 s.curupdprod.value(r, QStringLiteral("nmtotransi")).toDecimal() + Decimal(1));
    }
    return true;
}

bool adjustSingleEmployer(Connection& c, PayrollRunState& s) {
    const Params day = dayOf(s.vlodfecha_corte);
    // Loan items of lines with rising instalments, offered for adjustment after the commit.
    Cursor rising;
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM plenvitran i JOIN crcodlinea l ON l.ccodigolin = i.ccodigolin WHERE"
                               " i.cinstuasoc = ? AND i.ctipoplani = ? AND i.dfechacort >= ? AND i.dfechacort < ? AND"
                               " i.corigdeduc = 'CR' AND l.ccuotacrec = 'S'"),
                {s.vlocinsti, s.vloccodplanilla, day[0], day[1]}, &rising)) {
        // Logged by hand rather than through failed(), because here the user gets only the step's
        // own message, without the engine's text.
        errorlog::record(kScreen, c.lastStatement(), c.lastError());
        s.fail(QStringLiteral("No fue posible consultar las Líneas de Crédito con Concepto de Cuota Creciente."));
        return false;
    }
    s.risingInstalments = !rising.isEmpty() && rising.value(0, 0).toInt() > 0;
    // The procedures of clients 0030 and 0021 are not part of this system: skipped.

    // Items moved to the loan's formalisation day.
    Cursor lines;
    if (!c.exec(QStringLiteral("SELECT ccodigolin FROM crcodlinea WHERE cusafeform = 'S' ORDER BY ccodigolin"), {}, &lines))
        return failed(c, s, QStringLiteral("Se produjo una inconsistencia consultando líneas de crédito."));
    if (lines.isEmpty()) return true;
    Cursor type;
    if (!c.exec(QStringLiteral("SELECT nnumerdias FROM astipoplan WHERE ctipoplani = ?"), {s.vloccodplanilla}, &type))
        return failed(c, s, QStringLiteral("Se produjo una inconsistencia consultando los datos de la frecuencia de pago."));
    // Reached only when some credit line uses the formalisation day. One day of the month can
    // stand for a cut-off only if there is one cut-off a month, so any other frequency, or a
    // payroll type that is not found, fails the employer.
    if (type.isEmpty() || type.value(0, 0).toInt() != 30) {
        s.fail(QStringLiteral("Para utilizar el cálculo de la fecha de corte basada en la fecha de formalización, es necesario"
                              " que la frecuencia de pago sea mensual. Favor verificar los parámetros de la línea de"
                              " crédito"));
        return false;
    }
    // The members and operations that have, in the cut-off's month, an item touched or of
    // another origin stay where they are.
    const QDate monthStart(s.vlodfecha_corte.year(), s.vlodfecha_corte.month(), 1);
    Cursor touched;
    // An amount that differs from its balance counts as touched, even in an item still in transit.
    // The query has no condition on employer or payroll type, so an item under another employer
    // also keeps the pair in place.
    if (!c.exec(QStringLiteral("SELECT DISTINCT cidasociad, cnumoperac FROM plenvitran WHERE dfechacort >= ? AND dfechacort < ?"
                               " AND (corigaplic <> 'T' OR cstatuspla <> 'T' OR ncuotareal <> nsaldoactu)"),
                {QDateTime(monthStart, QTime(0, 0)), QDateTime(monthStart.addMonths(1), QTime(0, 0))}, &touched))
        return failed(c, s, QStringLiteral("Se produjo una inconsistencia actualizando fecha de corte con fecha de formalización."));
    QSet<QString> excluded;
    for (int r = 0; r < touched.rowCount(); ++r)
        excluded.insert(key(touched.value(r, 0).toString().trimmed(), touched.value(r, 1).toString().trimmed()));
    // Candidates are looked up line by line, but the moves are made per member and operation,
    // matching the pairs in `excluded`. Loans without a balance are not candidates.
    for (int l = 0; l < lines.rowCount(); ++l) {
        Cursor candidates;
        if (!c.exec(QStringLiteral("SELECT DISTINCT i.cidasociad, i.cnumoperac, p.dfechaform FROM plenvitran i JOIN crprestamo p"
                                   " ON p.cnumoperac = i.cnumoperac WHERE i.cinstuasoc = ? AND i.ctipoplani = ? AND"
                                   " i.dfechacort >= ? AND i.dfechacort < ? AND i.cstatuspla IN ('P', 'T') AND"
                                   " p.ccodigolin = ? AND p.nsaldocred > 0"),
                    {s.vlocinsti, s.vloccodplanilla, day[0], day[1], lines.value(l, 0)}, &candidates))
            return failed(c, s,
                          QStringLiteral("Se produjo una inconsistencia actualizando fecha de corte con fecha de formalización."));
        for (int r = 0; r < candidates.rowCount(); ++r) {
            const QString member = candidates.value(r, 0).toString().trimmed();
            const QString op = candidates.value(r, 1).toString().trimmed();
            const QDate formalised = candidates.value(r, 2).toDate();
            // A loan without a formalisation date gives no day to move to.
            if (!formalised.isValid() || excluded.contains(key(member, op))) continue;
            const QDate moved = formalisationDayCutOff(s.vlodfecha_corte, formalised.day());
            // Already on the right day, so neither the items nor their charges need an update.
            if (moved == s.vlodfecha_corte) continue;
            // Items are matched by a range because their cut-off is a timestamp, and the new value
            // is written as midnight of the new day. The charges are then matched by the plain old
            // date and must move too, or they would no longer share their item's cut-off.
            if (!c.exec(QStringLiteral("UPDATE plenvitran SET dfechacort = ? WHERE cinstuasoc = ? AND ctipoplani = ? AND"
                                       " dfechacort >= ? AND dfechacort < ? AND cstatuspla IN ('P', 'T') AND cidasociad = ?"
                                       " AND cnumoperac = ?"),
                        {QDateTime(moved, QTime(0, 0)), s.vlocinsti, s.vloccodplanilla, day[0], day[1], member, op}))
                return failed(
                    c, s, QStringLiteral("Se produjo una inconsistencia actualizando fecha de corte con fecha de formalización."));
            // Only the charges of the items moved.
            if (!c.exec(QStringLiteral("UPDATE plcargospc SET dfechacort = ? WHERE cinstuasoc = ? AND ctipoplani = ? AND"
                                       " dfechacort = ? AND cidasociad = ? AND cnumoperac = ?"),
                        {moved, s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte, member, op}))
                return failed(c, s,
                              QStringLiteral("Se produjo una inconsistencia actualizando fecha de corte con fecha de"
                                             " formalización en cargos."));
        }
    }
    // The interest dates of loans paid by an advanced instalment.
    for (int r = 0; r < s.cur_cuotxadel.rowCount(); ++r) {
        // Both dates come from the row gathered earlier in the run. Only items still in transit
        // receive them, so those with another status keep the interest dates they had.
        const QDate paid = s.cur_cuotxadel.value(r, QStringLiteral("dfepagreal")).toDate();
        const QDate next = s.cur_cuotxadel.value(r, QStringLiteral("dfeproxabo")).toDate();
        if (!c.exec(QStringLiteral("UPDATE plenvitran SET dfecinicor = ?, dfecultcal = ? WHERE cnumoperac = ? AND"
                                   " cstatuspla = 'T'"),
                    {paid, next, s.cur_cuotxadel.value(r, QStringLiteral("cnumoperac"))}))
            return failed(c, s,
                          QStringLiteral("Se produjo una inconsistencia actualizando las fechas con cuota adelantada en"
                                         " planilla en tránsito"));
    }
    return true;
}

}  // namespace payroll::run
