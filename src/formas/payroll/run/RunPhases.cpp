/*
 * Holds the database phases around the writing of items: clearing what an earlier run left,
 * walking the members, raising the instances' amounts in transit and adding the header row.
 * verificaexiste has to come first, because it fills the kept operations and instances that the
 * item steps avoid and deletes the header that controlfases inserts. actualizaprod needs the rows
 * that the product step leaves in state.curupdprod, so it follows envioplanilla. A phase that
 * fails puts its text in the state and returns false.
 */
#include "RunPhases.h"

#include "ItemRows.h"
#include "PayrollItemSteps.h"
#include "PayrollRunQuestions.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QHash>
#include <map>

namespace payroll::run {

namespace {

const QString kScreen = QStringLiteral("plcalcinte");

bool failed(Connection& c, PayrollRunState& s) {
    errorlog::record(kScreen, c.lastStatement(), c.lastError());
    s.fail(sqlErrorMessage(c));
    return false;
}

// The items of the run's employer, type and cut-off written by a payroll run.
const QString kConcerned = QStringLiteral(
    "i.cinstuasoc = ? AND i.ctipoplani = ? AND i.dfechacort >= ? AND i.dfechacort < ? AND i.corigaplic = 'T'");
// Of those, the untouched ones that the clearing deletes (with the narrowing to loans
// paid through the payroll as its last parameter-free part when asked).
QString deletable(const PayrollRunState& s) {
    // An item with a real quota of 100 and a balance of 100 can go. One with a balance of 60 has
    // been partly applied and stays.
    QString w = kConcerned + QStringLiteral(" AND i.cstatuspla = 'T' AND i.ncuotareal = i.nsaldoactu");
    // Items without an operation number, such as those of products, still qualify under this
    // narrowing. Of the loans, only those with cformapago P do.
    if (s.payrollPaidOnly())
        w += QStringLiteral(" AND (i.cnumoperac = '' OR i.cnumoperac IS NULL OR EXISTS (SELECT 1 FROM crprestamo p"
                            " WHERE p.cnumoperac = i.cnumoperac AND p.cformapago = 'P'))");
    return w;
}

// Gives the four values in the order of the placeholders of kConcerned. deletable adds no
// placeholder, so the same list serves for both.
Params concernedParams(const PayrollRunState& s) {
    Params p{s.vlocinsti, s.vloccodplanilla};
    for (const Value& v : dayOf(s.vlodfecha_corte)) p.push_back(v);
    return p;
}

// visitProducts and the SQL that deletes charges build the same text by hand, so a change of form
// has to reach all three.
QString instanceKey(const QString& product, const QString& number) { return product + u'-' + number; }

bool clearSummaryAndHeader(Connection& c, PayrollRunState& s, const Params& p) {
    for (const char* table : {"plenviados", "PLPlaniApl"})
        if (!c.exec(QStringLiteral("DELETE FROM %1 WHERE cinstuasoc = ? AND ctipoplani = ? AND dfechacort >= ? AND"
                                   " dfechacort < ?")
                        .arg(QLatin1String(table)),
                    p))
            return failed(c, s);
    return true;
}

}  // namespace

// The range runs from midnight up to, but not including, the next midnight: 30/06/2024 gives 30/06
// 00:00 and 01/07 00:00. A row stored with a time of day is therefore found too.
Params dayOf(const QDate& d) { return {midnight(d), midnight(d.addDays(1))}; }

bool verificaexiste(Connection& c, PayrollRunState& s, bool vlolskip, PayrollRunQuestions& q,
                    const std::function<void(const QString&)>& notice) {
    (void)q;
    const Params p = concernedParams(s);
    // Here the earlier items stay and only the summary and header are cleared. The product step
    // then looks for an existing item before it writes one.
    if (s.isClient(QStringLiteral("0011")) && vlolskip) return clearSummaryAndHeader(c, s, p);
    Cursor items;
    if (!c.exec(QStringLiteral("SELECT i.cidasociad, i.cnumoperac, i.ccoddeducc, i.cnumdeducc, i.cstatuspla, i.ncuotareal,"
                               " i.nsaldoactu FROM plenvitran i WHERE ") +
                    kConcerned,
                p, &items))
        return failed(c, s);
    // The summary and the header of the cut-off are written again by this run, also when
    // the earlier one left no item.
    if (items.isEmpty()) return clearSummaryAndHeader(c, s, p);
    if (notice) notice(QStringLiteral("Se encontraron movimientos generados previamente, se procedera a eliminarlos..."));
    // What stays: the operations and instances with an item already touched.
    for (int r = 0; r < items.rowCount(); ++r) {
        // The same test as in deletable, made here on the rows read. What fails it must not be
        // generated again.
        const bool untouched = items.value(r, QStringLiteral("cstatuspla")).toString().trimmed() == QLatin1String("T") &&
                               items.value(r, QStringLiteral("ncuotareal")).toDecimal() ==
                                   items.value(r, QStringLiteral("nsaldoactu")).toDecimal();
        if (untouched) continue;
        const QString op = items.value(r, QStringLiteral("cnumoperac")).toString().trimmed();
        // An operation number means a loan. Without one, the item is known by its product and
        // number.
        if (!op.isEmpty())
            s.keptOperations.insert(op);
        else
            s.keptInstances.insert(instanceKey(items.value(r, QStringLiteral("ccoddeducc")).toString().trimmed(),
                                               items.value(r, QStringLiteral("cnumdeducc")).toString().trimmed()));
    }
    // The order of the next statements matters: the charges and the amounts in transit are both
    // found through the items, so the items have to be deleted last.
    const QString del = deletable(s);
    // The charges of the items deleted, and of no item that stays.
    Params chargeParams{s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte};
    // The list ends up with eleven values: three for the charge row itself, four for the items to
    // delete and four for the items that stay.
    for (const Value& v : p) chargeParams.push_back(v);
    for (const Value& v : p) chargeParams.push_back(v);
    // A charge names either the loan's operation or product-number. The last bracket closes the
    // EXISTS that the text is appended to, so it has to stay at the end of each subquery.
    const QString sameItem = QStringLiteral(
        " AND i.cidasociad = plcargospc.cidasociad AND (plcargospc.ccodigener = i.cnumoperac OR"
        " plcargospc.ccodigener = i.ccoddeducc || '-' || i.cnumdeducc))");
    // A charge row shared by an item that goes and one that stays is kept, because the second
    // condition finds the item that stays.
    if (!c.exec(QStringLiteral("DELETE FROM plcargospc WHERE cinstuasoc = ? AND ctipoplani = ? AND dfechacort = ? AND"
                               " EXISTS (SELECT 1 FROM plenvitran i WHERE ") +
                    del + sameItem + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM plenvitran i WHERE ") + kConcerned +
                    QStringLiteral(" AND NOT (i.cstatuspla = 'T' AND i.ncuotareal = i.nsaldoactu)") + sameItem,
                chargeParams))
        return failed(c, s);
    // The instances lose the amounts in transit of their items deleted.
    Params lowerParams = p;
    // The selection of items appears twice in the statement, in the sum and in the EXISTS, so its
    // values are given twice.
    for (const Value& v : p) lowerParams.push_back(v);
    const QString ofInstance = QStringLiteral(
        " AND i.corigdeduc = 'PR' AND i.cidasociad = dededucaso.cidasociad AND i.ccoddeducc = dededucaso.ccoddeducc"
        " AND i.cnumdeducc = dededucaso.cnumdeducc");
    // An instance with 300 in transit whose deleted items were 100 and 50 is left with 150. The
    // EXISTS limits the update to instances that lose an item, so that the others are not
    // rewritten with the same value.
    if (!c.exec(QStringLiteral("UPDATE dededucaso SET nmtotransi = nmtotransi - (SELECT COALESCE(SUM(i.ncuotareal), 0)"
                               " FROM plenvitran i WHERE ") +
                    del + ofInstance + QStringLiteral(") WHERE EXISTS (SELECT 1 FROM plenvitran i WHERE ") + del +
                    ofInstance + u')',
                lowerParams))
        return failed(c, s);
    if (!c.exec(QStringLiteral("DELETE FROM plenvitran AS i WHERE ") + del, p)) return failed(c, s);
    return clearSummaryAndHeader(c, s, p);
}

bool envioplanilla(Connection& c, PayrollRunState& s, PayrollItemSteps& steps, PayrollRunQuestions& q,
                   const std::function<bool(int, int)>& progress) {
    Cursor members;
    if (!c.exec(QStringLiteral("SELECT ccondlabor, ccondasoci, cidasociad FROM asmaestras WHERE cinstuasoc = ? AND"
                               " ctipoplani = ? ORDER BY cidasociad"),
                {s.vlocinsti, s.vloccodplanilla}, &members))
        return failed(c, s);
    // Without members there is nothing to generate, so the user is told and the employer fails
    // with the same text.
    if (members.isEmpty()) {
        q.tell(QStringLiteral("ESTA INSTITUCION NO POSEE EMPLEADOS QUE PROCESAR"),
               QStringLiteral("Envío de Proyección de Movimientos"));
        s.fail(QStringLiteral("ESTA INSTITUCION NO POSEE EMPLEADOS QUE PROCESAR"));
        return false;
    }
    const QString byLabour = s.parameter(QStringLiteral("cutilconla"));
    const QString byStatus = s.parameter(QStringLiteral("cutilstatu"));
    const QString labour = s.parameter(QStringLiteral("ccondlabor"));
    const QString status = s.parameter(QStringLiteral("ccondasoci"));
    // The excluded members' items in transit or pending are not sent, whatever their
    // employer and cut-off; marked before any new item of theirs is written.
    if (byLabour == QLatin1String("S") || byStatus == QLatin1String("S")) {
        // Each criterion carries its own switch as a parameter, so one statement serves for either
        // or both, and a criterion that is not S matches nobody.
        if (!c.exec(QStringLiteral("UPDATE plenvitran SET cenviaplan = 'N' WHERE cstatuspla IN ('T', 'P') AND cidasociad IN"
                                   " (SELECT cidasociad FROM asmaestras WHERE cinstuasoc = ? AND ctipoplani = ? AND"
                                   " ((? = 'S' AND ccondlabor = ?) OR (? = 'S' AND ccondasoci = ?)))"),
                    {s.vlocinsti, s.vloccodplanilla, byLabour, labour, byStatus, status}))
            return failed(c, s);
    }
    // Gets the whole list before the first member is visited. Its counterpart finishMembers runs
    // only after the last member has gone through.
    if (!steps.beginMembers(c, s, members)) return false;
    const int total = members.rowCount();
    for (int r = 0; r < total; ++r) {
        // The item steps read the member from the current row, so the cursor has to be moved
        // before they are called.
        members.goTo(r);
        // Asked before the member is processed, counting from 1. A refusal is marked as cancelled
        // and fails without a text, which tells it apart from an error.
        if (progress && !progress(r + 1, total)) {
            s.cancelled = true;
            s.fail();
            return false;
        }
        // Products go before loans for each member. The flag is tested besides the result, so a
        // stop noted only in the state also ends the loop.
        if (!steps.calculeproductos(c, s, members) || !s.vlolaplicaok) return false;
        if (!steps.calculecreditos(c, s, members) || !s.vlolaplicaok) return false;
    }
    if (!steps.finishMembers(c, s)) return false;
    return s.vlolaplicaok;
}

bool actualizaprod(Connection& c, PayrollRunState& s) {
    // No product item was written, so there is no instance to change.
    if (s.curupdprod.isEmpty()) return s.vlolaplicaok;
    // One change per instance: the sum of its items and the date of the last one.
    struct Change {
        QString member, product, number;
        QDate date;
        Decimal amount;
    };
    std::map<QString, Change> byInstance;
    // The map sorts by key, so this list keeps the order in which the instances first appeared.
    std::vector<QString> order;
    for (int r = 0; r < s.curupdprod.rowCount(); ++r) {
        const QString m = s.curupdprod.value(r, QStringLiteral("cidasociad")).toString().trimmed();
        const QString p = s.curupdprod.value(r, QStringLiteral("ccoddeducc")).toString().trimmed();
        const QString n = s.curupdprod.value(r, QStringLiteral("cnumdeducc")).toString().trimmed();
        // The separator keeps the parts from running together: without it, 1 and 23 would give the
        // same key as 12 and 3.
        const QString key = m + u'\x1f' + p + u'\x1f' + n;
        auto [it, added] = byInstance.try_emplace(key, Change{m, p, n, {}, Decimal(0)});
        if (added) order.push_back(key);
        it->second.date = s.curupdprod.value(r, QStringLiteral("dfecultenv")).toDate();
        // Two items of 100.25 and 50.00 for one instance become a single change of 150.25.
        it->second.amount = it->second.amount + s.curupdprod.value(r, QStringLiteral("nmtotransi")).toDecimal().rounded(2);
    }
    std::vector<Params> staged;
    for (const QString& k : order) {
        const Change& ch = byInstance.at(k);
        staged.push_back({ch.member, ch.product, ch.number, QDateTime(ch.date, QTime(0, 0)), ch.amount});
    }
    // The temporary table outlives this call on the same connection, so it is emptied before use.
    // Otherwise the amounts of an earlier call would be added again.
    if (!c.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmp_instance_transit (s_member VARCHAR(20), s_product"
                               " VARCHAR(4), s_number VARCHAR(3), s_date TIMESTAMP, s_amount NUMERIC(18, 2))")) ||
        !c.exec(QStringLiteral("DELETE FROM tmp_instance_transit")))
        return failed(c, s);
    QString error;
    if (!c.insertRows(QStringLiteral("tmp_instance_transit"),
                      {QStringLiteral("s_member"), QStringLiteral("s_product"), QStringLiteral("s_number"),
                       QStringLiteral("s_date"), QStringLiteral("s_amount")},
                      staged, &error)) {
        s.fail(sqlErrorMessage(error));
        return false;
    }
    // An instance must have one staged row: an UPDATE with FROM changes a target row once, so a
    // second row for it would not be added. This is why the items are summed above.
    if (!c.exec(QStringLiteral("UPDATE dededucaso SET dfecultenv = s_date, nmtotransi = nmtotransi + s_amount FROM"
                               " tmp_instance_transit WHERE cidasociad = s_member AND ccoddeducc = s_product AND"
                               " cnumdeducc = s_number")))
        return failed(c, s);
    // Fewer rows changed than staged means that an instance was not found. The phase then fails,
    // since its items would have no matching amount in transit.
    if (c.rowsAffected() != int(staged.size())) {
        s.fail(QStringLiteral("No se encontraron todos los productos de los movimientos generados (%1 de %2).")
                   .arg(c.rowsAffected())
                   .arg(staged.size()));
        return false;
    }
    return s.vlolaplicaok;
}

bool controlfases(Connection& c, PayrollRunState& s, PayrollRunQuestions& q) {
    const QString title = QStringLiteral("Control de Fases");
    Cursor type;
    // A failed read and a payroll type without a row end the same way, as the header cannot be
    // written without the number of days.
    if (!c.exec(QStringLiteral("SELECT nNumerDias FROM astipoplan WHERE ctipoplani = ?"), {s.vloccodplanilla}, &type) ||
        type.isEmpty()) {
        // The engine's text is copied before the message is shown, so that it does not depend on
        // what happens on the connection meanwhile.
        const QString engine = c.lastError();
        q.tell(QStringLiteral("No pudo recuperarse los Días del Tipo de Proyección seleccionada\n"
                              "Por favor revise la definición de las Frecuencia de Pago en el Núcleo de Clientes/Asociados\n"
                              "Si persiste el problema contacte con su Proveedor"),
               title);
        s.fail(sqlErrorMessage(engine));
        return false;
    }
    const QDateTime cut(s.vlodfecha_corte, QTime(0, 0));
    // The cut-off is written twice, as the date of the header and as its original date. The delete
    // in verificaexiste has already removed a header of the same employer, type and day, so a
    // repeated run does not leave two.
    if (!c.exec(QStringLiteral("INSERT INTO PLPlaniApl (cinstuasoc, ctipoplani, dfechacort, cEstadoPla, dFeCorOrig,"
                               " nDiasPlani, cPendiente) VALUES (?, ?, ?, 'TR', ?, ?, ?)"),
                {s.vlocinsti, s.vloccodplanilla, cut, cut, type.value(0, 0).toInt(),
                 s.chkEnviaP ? QStringLiteral("S") : QStringLiteral("N")})) {
        const QString engine = c.lastError();
        q.tell(QStringLiteral("No pudo agregarse los Datos Generales de la Proyección de Movimientos en la Tabla PLPlaniApl\n"
                              "Posiblemente falte algún(os) dato(s) o columna(s) en la Tabla\n"
                              "Por favor contacte con su Proveedor"),
               title);
        s.fail(sqlErrorMessage(engine));
        return false;
    }
    return true;
}

}  // namespace payroll::run
