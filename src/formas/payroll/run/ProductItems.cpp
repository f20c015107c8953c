/*
 * Turns the product instances of one member into payroll items and charge rows. calculeproductos
 * runs visitProducts inside a batch, and the first call that finds nothing read loads the
 * instances of the group of members held in state.memberReads, so later members find their rows
 * there. Each row passes the kept-instance, eligibility and quota tests before its fee, charges
 * and sending mark are worked out. An item written also leaves a row in state.curupdprod, which
 * actualizaprod later adds to the amounts in transit. Charges go into the batch before their item,
 * because the item's total includes them.
 */
#include "ProductItems.h"

#include "EarlierPayrolls.h"
#include "ItemBatch.h"
#include "ItemRows.h"
#include "MemberReads.h"
#include "RunPhases.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace payroll::run {

namespace {

const QString kScreen = QStringLiteral("plcalcinte");

using namespace cells;
bool no(const Cursor& c, int r, const char* col) { return holds(c, r, col, QLatin1StringView("N")); }

// Records the last statement with the error and returns false, so that a caller can leave with it
// in one step. Call it before running another statement, or the log would show the wrong one.
bool failed(Connection& c, PayrollRunState& s, const QString& error) {
    errorlog::record(kScreen, c.lastStatement(), error);
    s.fail(sqlErrorMessage(error));
    return false;
}

// Tests a-f of an instance: true when it gets no item (the quota test comes after).
bool skipped(const PayrollRunState& s, const Cursor& i, int r, const QString& memberCondition) {
    const QDate paid = date(i, r, "dfepagreal");
    // An advance is measured against the cut-off, another run against vlcd_fechainicio.
    const QDate reference = s.advance ? s.vlodfecha_corte : s.vlcd_fechainicio;
    // The test applies only when ncuotamini is above zero and both dates are valid. With a
    // reference of 30/06, a dfepagreal of 01/07 skips the instance and one of 30/06 does not.
    if (amount(i, r, "ncuotamini") > Decimal(0) && paid.isValid() && reference.isValid() && paid > reference) return true;
    const bool frozen = yes(i, r, "cprodconge");
    // A frozen product whose cgeneconge is not N goes on and still gets an item, which
    // visitProducts marks as neither applied nor, as a rule, sent.
    if (frozen && no(i, r, "cgeneconge")) return true;
    const QDate start = date(i, r, "dfechainic");
    // An instance without a valid start date counts as not started. The comparison is with today,
    // not with the cut-off.
    if (!start.isValid() || s.today < start) return true;
    if (!no(i, r, "cmanestatu") && text(i, r, "cstatusaso") != memberCondition) return true;
    if (!no(i, r, "cutilplazo")) {
        const QDate end = date(i, r, "dfechafina");
        const int term = int(amount(i, r, "nplazodedu").toLongLong());
        bool ok = false;
        const int made = text(i, r, "cnumepagos").toInt(&ok);
        // Either limit is enough to be in term: payments left or an end date not yet passed, the
        // end day included. With a term of 12, 11 payments made pass and 12 do not, unless the end
        // date still holds. A payment count that is not a number is taken as 0.
        const bool inTerm = (term > 0 && (ok ? made : 0) < term) || (end.isValid() && s.today >= start && s.today <= end);
        // A cutilplazo that is neither N nor S also skips the instance, even when it is in term.
        if (!(yes(i, r, "cutilplazo") && inTerm)) return true;
    }
    if (no(i, r, "cutilcuota") && no(i, r, "cutilporce")) return true;
    return false;
}

}  // namespace

Decimal productChargeAmount(const ProductCharge& ch, const Decimal& principal, const Decimal& interest,
                            const Decimal& quota) {
    if (ch.percentage) {
        const Decimal base = ch.base == QLatin1String("P") ? principal : ch.base == QLatin1String("I") ? interest : quota;
        return base * ch.percent / Decimal(100);
    }
    return ch.fixed ? ch.amount : Decimal(0);
}

namespace {

// The instances of the members read, ordered by member and the products' priority.
bool readInstances(Connection& c, const PayrollRunState& s, MemberReads& reads) {
    // The flag is set only after a successful read, so a failed one is never taken for a group of
    // members without instances.
    if (reads.productsRead) return true;
    // The cctasobran value goes first because its placeholder comes before those of the member
    // condition.
    Params p{s.parameter(QStringLiteral("cctasobran"))};
    p.insert(p.end(), reads.memberParams().begin(), reads.memberParams().end());
    // A product that validates the balance leaves out the instances whose principal has reached
    // nmntmaxsal. The order must begin with the member: visitProducts walks one unbroken range of
    // rows per member, and inside it the priority decides which item is written first.
    if (!c.exec(QStringLiteral(
                    "SELECT i.cidasociad, i.ccoddeducc, i.cnumdeducc, i.nmtocuotas, i.nmtoporcen, i.nmtoprinci, i.nmtointere,"
                    " i.cpagocuota, i.dfechainic, i.dfechafina, i.nplazodedu, i.cnumepagos, i.cprodconge, i.dfepagreal,"
                    " i.ccodigoges, d.ncuotamini, d.cgeneconge, d.cmanestatu, d.cstatusaso, d.cutilplazo, d.cmancutadm,"
                    " d.nmtocuoadm, d.cutilcuota, d.cutilporce, d.cdeducplan, d.cutilrecar"
                    " FROM dededucaso i JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc"
                    " WHERE d.cactivoaso = 'S' AND d.cgenerplan = 'S' AND (d.cvalidsald = 'N' OR"
                    " (d.cvalidsald = 'S' AND i.nmtoprinci < d.nmntmaxsal)) AND i.ccoddeducc <> ? AND ") +
                    reads.members(QStringLiteral("i.cidasociad")) +
                    QStringLiteral(" ORDER BY i.cidasociad, d.cprioridad, i.ccoddeducc, i.cnumdeducc"),
                p, &reads.instances))
        return false;
    reads.instanceRows = MemberReads::rowsByMember(reads.instances, QStringLiteral("cidasociad"));
    reads.productsRead = true;
    return true;
}

// The charges on the quota of every product and the members' own amounts of them.
bool readCharges(Connection& c, MemberReads& reads) {
    if (reads.chargesRead) return true;
    Cursor all;
    // Charges are read for the products in general, not just for those of these members. The order
    // by charge code settles the order in which their rows are written.
    if (!c.exec(QStringLiteral("SELECT r.ccoddeducc, c.ccodcargos, c.cutilporce, c.nmtoporcen, c.cutilmonto, c.nmontomtos,"
                               " c.caplisaldo, c.capliinter FROM dederecarg r JOIN decargosdec c ON c.ccodcargos ="
                               " r.ccodcargos WHERE c.caplicuota = 'S' ORDER BY r.ccoddeducc, r.ccodcargos"),
                {}, &all))
        return false;
    for (int r = 0; r < all.rowCount(); ++r) {
        const QString product = all.value(r, 0).toString().trimmed();
        auto it = reads.productCharges.find(product);
        // The first charge of a product creates its cursor with the same columns as the full read,
        // so that visitProducts can look values up by column name.
        if (it == reads.productCharges.end()) {
            it = reads.productCharges.insert(product, Cursor());
            it->reset(all.columns());
        }
        Cursor::Row row;
        for (int k = 0; k < all.columnCount(); ++k) row.push_back(all.value(r, k));
        it->append(std::move(row));
    }
    Cursor own;
    // These are the amounts that replace a charge for one member, keyed as member|product|charge.
    // The lookup in visitProducts builds the same trimmed key, so the two must change together.
    if (!c.exec(QStringLiteral("SELECT x.cidasociad, x.ccoddeducc, x.ccodcargos, x.nmontocarg FROM deexceppro x WHERE ") +
                    reads.members(QStringLiteral("x.cidasociad")),
                reads.memberParams(), &own))
        return false;
    for (int r = 0; r < own.rowCount(); ++r)
        reads.exceptions.insert(own.value(r, 0).toString().trimmed() + u'|' + own.value(r, 1).toString().trimmed() + u'|' +
                                    own.value(r, 2).toString().trimmed(),
                                own.value(r, 3));
    reads.chargesRead = true;
    return true;
}

bool visitProducts(Connection& c, PayrollRunState& s, const Cursor& members) {
    MemberReads& reads = *s.memberReads;
    ItemBatch& batch = *s.itemBatch;
    const QString member = members.value(QStringLiteral("cidasociad")).toString().trimmed();
    const QString labour = members.value(QStringLiteral("ccondlabor")).toString().trimmed();
    const QString condition = members.value(QStringLiteral("ccondasoci")).toString().trimmed();
    // The lap calls bracket the read, so that its time is kept apart from the time spent on the
    // quotas.
    if (!reads.productsRead) {
        s.lap(QStringLiteral("cuotas de productos"));
        if (!readInstances(c, s, reads)) return failed(c, s, c.lastError());
        s.lap(QStringLiteral("lecturas de productos"));
    }
    const Cursor& inst = reads.instances;
    const MemberReads::Rows rows = MemberReads::rowsOf(reads.instanceRows, member);
    // For this client an instance with a zero quota still gets an item.
    const bool zeroQuotas = s.clientCode.trimmed() == QLatin1String("0051");
    // For this client verificaexiste can leave the earlier items of the cut-off in place, so each
    // instance has to be checked against them below or it would be sent twice.
    const bool keptItems = s.isClient(QStringLiteral("0011")) && s.prp_vlolskip;
    // The run's parameters the decisions compare with, read once per member.
    const bool byLabour = s.parameter(QStringLiteral("cutilconla")) == QLatin1String("S") &&
                          labour == s.parameter(QStringLiteral("ccondlabor"));
    const bool byCondition = s.parameter(QStringLiteral("cutilstatu")) == QLatin1String("S") &&
                             condition == s.parameter(QStringLiteral("ccondasoci"));
    const bool client0108 = s.isClient(QStringLiteral("0108"));
    for (int r = rows.first; r < rows.second; ++r) {
        const QString product = text(inst, r, "ccoddeducc");
        const QString number = text(inst, r, "cnumdeducc");
        // verificaexiste fills this set with the instances that have an item already touched,
        // under the same product-number key. A second item for them would charge the same quota
        // again.
        if (!s.keptInstances.isEmpty() && s.keptInstances.contains(product + u'-' + number)) continue;
        if (skipped(s, inst, r, condition)) continue;
        const bool byAmount = yes(inst, r, "cutilcuota");
        // The amount wins when both flags are S. For a percentage instance the quota is the figure
        // of nmtoporcen itself: 5 percent gives a quota of 5.
        const Decimal quota = byAmount ? amount(inst, r, "nmtocuotas")
                                       : yes(inst, r, "cutilporce") ? amount(inst, r, "nmtoporcen") : Decimal(0);
        // This comes before the fee and the charges, so an instance without a quota does not bring
        // in a fee or charges on their own.
        if (quota.isZero() && !zeroQuotas) continue;
        if (keptItems) {
            Cursor kept;
            const Params day = dayOf(s.vlodfecha_corte);
            if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND corigdeduc = 'PR' AND"
                                       " ccoddeducc = ? AND cnumdeducc = ? AND dfechacort >= ? AND dfechacort < ?"),
                        {member, product, number, day[0], day[1]}, &kept)) {
                errorlog::record(kScreen, c.lastStatement(), c.lastError());
                s.fail(QStringLiteral("Hubo problemas para validar planillas"));
                return false;
            }
            if (kept.value(0, 0).toInt() > 0) continue;
        }
        const Decimal fee = yes(inst, r, "cmancutadm") && !yes(inst, r, "cpagocuota") ? amount(inst, r, "nmtocuoadm")
                                                                                        : Decimal(0);
        const bool frozen = yes(inst, r, "cprodconge");
        // Pending items of this product from before are held back too, whatever their instance
        // number or cut-off.
        if (frozen && !c.exec(QStringLiteral("UPDATE plenvitran SET cenviaplan = 'N' WHERE cidasociad = ? AND ccoddeducc = ?"
                                             " AND cstatuspla = 'P'"),
                              {member, product}))
            return failed(c, s, c.lastError());
        bool sent;
        // This product of this client is sent even when it is frozen or the member is excluded.
        // The fortnight mark further down can still replace the value.
        if (client0108 && product == QLatin1String("0009"))
            sent = true;
        else
            sent = !(no(inst, r, "cdeducplan") || frozen || byLabour || byCondition);
        // The product's charges on the quota, each with the member's own amount where one
        // is kept, written as rows (of 0 too) and summed unrounded.
        const QString generic = product + u'-' + number;
        Decimal charges;
        if (yes(inst, r, "cutilrecar")) {
            if (!reads.chargesRead) {
                s.lap(QStringLiteral("cuotas de productos"));
                if (!readCharges(c, reads)) return failed(c, s, c.lastError());
                s.lap(QStringLiteral("lecturas de productos"));
            }
            // An empty cursor for products without charges, so that the loop below needs no
            // separate case.
            static const Cursor none;
            const auto found = reads.productCharges.constFind(product);
            const Cursor& list = found == reads.productCharges.constEnd() ? none : *found;
            for (int k = 0; k < list.rowCount(); ++k) {
                ProductCharge ch;
                // The principal comes first when both flags are S, then the interest, and the
                // quota is what remains.
                ch.base = yes(list, k, "caplisaldo") ? QStringLiteral("P")
                          : yes(list, k, "capliinter") ? QStringLiteral("I")
                                                      : QStringLiteral("C");
                ch.percentage = yes(list, k, "cutilporce");
                ch.fixed = yes(list, k, "cutilmonto");
                ch.percent = amount(list, k, "nmtoporcen");
                ch.amount = amount(list, k, "nmontomtos");
                Decimal a = productChargeAmount(ch, amount(inst, r, "nmtoprinci"), amount(inst, r, "nmtointere"),
                                                amount(inst, r, "nmtocuotas"));
                if (!reads.exceptions.isEmpty()) {
                    const auto own = reads.exceptions.constFind(member + u'|' + product + u'|' + text(list, k, "ccodcargos"));
                    // The member's own amount replaces the calculated one whole, also when it is
                    // 0.
                    if (own != reads.exceptions.constEnd()) a = own->toDecimal();
                }
                QString error;
                if (!batch.addCharge(s, member, QStringLiteral("PR"), generic, QString(), text(list, k, "ccodcargos"), a,
                                     &error))
                    return failed(c, s, error);
                // Rounding each charge would lose cents: two charges of 0.124 add up to 0.248,
                // which goes into transit as 0.25, while rounded one by one they would give 0.24.
                charges += a;
            }
        }
        NewItem item;
        item.member = item.debtor = member;
        item.kind = QStringLiteral("PR");
        item.product = product;
        item.instance = number;
        item.generic = product;
        item.amortisation = quota;
        item.policy = fee;
        item.charges = charges;
        // A quota of 150, an unpaid fee of 10 and charges of 3 give a total of 163.
        item.total = quota + fee + charges;
        item.applies = frozen ? QStringLiteral("N") : QStringLiteral("S");
        item.sent = sent ? QStringLiteral("S") : QStringLiteral("N");
        item.action = text(inst, r, "ccodigoges");
        item.movement = s.prp_ccodmovimi;
        item.arrangement = QStringLiteral("N");
        // Under the employer's control of the sending, an amount-based instance's items
        // (this one too) take the fortnight's mark.
        if (s.cenviddcon == QLatin1String("S") && text(inst, r, "cutilporce") != QLatin1String("S"))
            item.sent = fortnightMark(s.vlodfecha_corte);
        QString error;
        if (!batch.addItem(s, item, &error)) return failed(c, s, error);
        // Added only once the batch has taken the item, so that no amount goes into transit for an
        // item it refused. Here the total is rounded to two decimals.
        s.curupdprod.appendNamed({{QStringLiteral("cidasociad"), member},
                                  {QStringLiteral("ccoddeducc"), product},
                                  {QStringLiteral("cnumdeducc"), number},
                                  {QStringLiteral("dfecultenv"), s.today},
                                  {QStringLiteral("nmtotransi"), item.total.rounded(2)}});
        if (!met_actualizarfrecuenciaenvio2(c, s, member, QString(), product, number, text(inst, r, "cutilporce")))
            return failed(c, s, c.lastError());
    }
    s.lap(QStringLiteral("cuotas de productos"));
    // A stop flagged in the state counts as a failure even when this member's rows went well.
    return s.vlolaplicaok;
}

}  // namespace

bool calculeproductos(Connection& c, PayrollRunState& s, const Cursor& members) {
    QString error;
    const QString member = members.value(QStringLiteral("cidasociad")).toString().trimmed();
    if (visitWithBatch(c, s, member, [&] { return visitProducts(c, s, members); }, &error)) return true;
    // An empty error means that visitProducts has already put its failure in the state. A text
    // here comes from the batch and still has to be recorded.
    return error.isEmpty() ? false : failed(c, s, error);
}

}  // namespace payroll::run
