/*
 * Spreads an amount over a loan's charges, adding each share to the applied amount of a charge in
 * the caller's work set. The shares follow either the work set's own charge amounts or the pending
 * charge detail of the current payroll instalment, which is read from the database or handed in by
 * the caller. Both ways go round the charges in order, each taking at most its balance per pass,
 * until nothing is left. Charges missing from the work set are added on the way. Cursor
 * conversions at both ends load the work set and instalments and hand the result back.
 */
#include "ProjectionCharges.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"

namespace loans {

namespace {

// The two differ in one case only: when the instalment has no pending detail, Client0306 creates
// the missing rows and reads again, while General fails.
enum class Variant { General, Client0306 };

void stop(const QString& text) { Dialogs::current().message(text, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop); }

// A failure of the walk: into the caller's reason when it keeps one, else a message box.
bool fail(const DistributionContext& ctx, const QString& text) {
    // The answer is false either way, so callers can return this call directly.
    if (ctx.failure) *ctx.failure = text;
    else stop(text);
    return false;
}

const QString kNoDetail = QStringLiteral("No existen los cargos de las proyecciones de movimientos");

// The instalment's pending charge detail for the loan; false when the read fails. The
// cut-off is matched as a calendar day.
bool readDetail(Connection& c, const PayrollInstalment& i, const QString& operation, Cursor* out) {
    // The half-open day range also finds a cut-off stored with a time, such as 14:30, which an
    // equality would miss. The loan may be named in either of two columns, and the order by code
    // fixes which charge is served first.
    return c.execTolerant(QStringLiteral("SELECT ccodigocar, nsaldocarg FROM plcargospc"
                                         " WHERE cidasociad = ? AND cinstuasoc = ? AND ctipoplani = ?"
                                         " AND dfechacort >= ? AND dfechacort < ? AND (cnumoperac = ? OR ccodigener = ?)"
                                         " AND nsaldocarg > 0 ORDER BY ccodigocar"),
                          {i.cidasociad.trimmed(), i.cinstuasoc.trimmed(), i.ctipoplani.trimmed(), i.dfechacort,
                           i.dfechacort.addDays(1), operation.trimmed(), operation.trimmed()},
                          out);
}

}  // namespace

// Finds the charge in the work set, else adds it from the known definition, else from the
// catalogue. Null means the catalogue read failed. The pointer leads into the vector, so it holds
// only until the next charge is added. The code must arrive trimmed, as only the stored side is
// trimmed here.
ProjectionCharge* chargeOf(Connection& c, const QString& code, const QString& line, std::vector<ProjectionCharge>& charges,
                           const ProjectionCharge* known) {
    for (ProjectionCharge& ch : charges)
        if (ch.ccodigocar.trimmed() == code) return &ch;
    if (known) {
        ProjectionCharge ch = *known;
        ch.ccodigolin = line.trimmed();
        ch.ccodigocar = code;
        // The definition may carry amounts of its own; they are cleared so that the new charge
        // starts with nothing applied.
        ch.monto_cargo = ch.monto_aplica = ch.monto_dist = Decimal(0);
        charges.push_back(ch);
        return &charges.back();
    }
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT cdetacargo, caplisobre, ctipoperad, caplicable, nvalorporc, ccuentacon,"
                                       " ccapitaliz, nmontocarg, ccuotsobre FROM crcodcargo WHERE ccodigocar = ?"),
                        {code}, &r))
        return nullptr;
    ProjectionCharge ch;
    ch.ccodigolin = line.trimmed();
    ch.ccodigocar = code;
    // A code the catalogue does not know still becomes a charge, with only its line and code
    // filled in, so its share has somewhere to go.
    if (!r.isEmpty()) {
        const auto text = [&](int k) { return r.value(0, k).toString().trimmed(); };
        ch.cdetacargo = text(0);
        ch.caplisobre = text(1);
        ch.ctipoperad = text(2);
        ch.caplicable = text(3);
        ch.nvalorporc = r.value(0, 4).toDecimal();
        ch.ccuentacon = text(5);
        ch.ccapitaliz = text(6);
        ch.nmontocarg = r.value(0, 7).toDecimal();
        ch.ccuotsobre = text(8);
    }
    charges.push_back(ch);
    return &charges.back();
}

namespace {

// The amount over the pending charge rows, in their order and in further passes while
// some is left; a charge the work set lacks is added from the catalogue.
bool walkDetail(Connection& c, const Decimal& amount, const std::vector<ChargeBalance>& detail, const DistributionContext& ctx,
                std::vector<ProjectionCharge>& charges) {
    // Points into the caller's detail, which must stay unchanged during the walk.
    std::vector<const ChargeBalance*> pending;
    for (const ChargeBalance& row : detail)
        if (row.nsaldocarg > Decimal(0)) pending.push_back(&row);
    // Must come before the loop, where an empty list would mean a remainder by zero.
    if (pending.empty()) return fail(ctx, kNoDetail);
    // Every row kept has a pending balance above 0, so each pass assigns something.
    Decimal left = amount;
    // Balances are not reduced between passes, so each pass can give a row its full balance again.
    // With rows of 30 and 20 and an amount of 70, the shares are 30, 20 and 20, leaving 50 on the
    // first charge and 20 on the second.
    for (size_t k = 0; left > Decimal(0); k = (k + 1) % pending.size()) {
        ProjectionCharge* ch = chargeOf(c, pending[k]->ccodigocar.trimmed(), ctx.line, charges, pending[k]->definition);
        // Shares given before the failure stay in the work set, so after false the applied amounts
        // may be partial.
        if (!ch) return ctx.failure ? fail(ctx, sqlErrorMessage(c)) : false;
        const Decimal share = std::min(pending[k]->nsaldocarg, left);
        ch->monto_aplica += share;
        left -= share;
    }
    return true;
}

bool payrollForm(Connection& c, const Decimal& amount, const DistributionContext& ctx, std::vector<ProjectionCharge>& charges,
                 Variant variant) {
    // Covers both a missing list and a position past its end, which an empty list also gives. The
    // box has its own title and icon, so it does not go through fail.
    if (!ctx.instalments || ctx.current >= ctx.instalments->size()) {
        if (ctx.failure) return fail(ctx, QStringLiteral("El asociado no tiene proyecciones"));
        Dialogs::current().message(QStringLiteral("El asociado no tiene proyecciones"), QStringLiteral("Mensaje del Sistema"),
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    const PayrollInstalment& i = (*ctx.instalments)[ctx.current];
    Cursor detail;
    // Kept as a lambda because client 0306 runs the same read a second time after inserting the
    // rows.
    const auto read = [&] {
        if (readDetail(c, i, ctx.operation, &detail)) return true;
        return fail(ctx, sqlErrorMessage(c) + QStringLiteral("\n") + QStringLiteral("No fue posible calcular los cargos"));
    };
    if (!read()) return false;
    // Detail that is still empty after the insert is no special case: walkDetail reports it like
    // any other empty detail.
    if (detail.isEmpty() && variant == Variant::Client0306) {
        if (!insertMissingChargeDetail(c, i.cidasociad, ctx.operation)) {
            return fail(ctx, sqlErrorMessage(c) + QStringLiteral("\n") + QStringLiteral("No fue posible incluir los cargos"));
        }
        if (!read()) return false;
    }
    std::vector<ChargeBalance> balances;
    for (int k = 0; k < detail.rowCount(); ++k)
        balances.push_back({detail.value(k, 0).toString().trimmed(), detail.value(k, 1).toDecimal()});
    return walkDetail(c, amount, balances, ctx, charges);
}

void workSetForm(const Decimal& amount, std::vector<ProjectionCharge>& charges) {
    // A lone charge takes the whole amount, even when its own charge amount is 0 or smaller than
    // the amount.
    if (charges.size() == 1) {
        charges.front().monto_aplica += amount;
        return;
    }
    // Without one charge above 0 the loop below would skip for ever, and with an empty set it
    // would divide by zero. In both cases the amount stays unassigned.
    bool any = false;
    for (const ProjectionCharge& ch : charges) any = any || ch.monto_cargo > Decimal(0);
    if (!any) return;
    Decimal left = amount;
    // Charges of 10, 0 and 5 with an amount of 20 receive 10 and 5, then 5 more on the second
    // pass: 15, 0 and 5.
    for (size_t k = 0; left > Decimal(0); k = (k + 1) % charges.size()) {
        if (charges[k].monto_cargo <= Decimal(0)) continue;
        const Decimal share = std::min(charges[k].monto_cargo, left);
        charges[k].monto_aplica += share;
        left -= share;
    }
}

bool distribute(Connection& c, const Decimal& amount, DistributionForm form, const DistributionContext& ctx,
                std::vector<ProjectionCharge>& charges, Variant variant) {
    // Nothing to spread counts as success, before any read, so a member without instalments causes
    // no message here.
    if (amount <= Decimal(0)) return true;
    if (form == DistributionForm::WorkSet) {
        workSetForm(amount, charges);
        return true;
    }
    return payrollForm(c, amount, ctx, charges, variant);
}

}  // namespace

// Reads columns by name, so their order in the cursor is free. The charge amount comes from
// nmtocargos; the applied and distributed amounts keep their defaults.
std::vector<ProjectionCharge> projectionChargesOf(const Cursor& r) {
    std::vector<ProjectionCharge> out;
    for (int k = 0; k < r.rowCount(); ++k) {
        const auto text = [&](const char* col) { return r.value(k, QString::fromLatin1(col)).toString().trimmed(); };
        ProjectionCharge ch;
        ch.ccodigolin = text("ccodigolin");
        ch.ccodigocar = text("ccodigocar");
        ch.cdetacargo = text("cdetacargo");
        ch.caplisobre = text("caplisobre");
        ch.ctipoperad = text("ctipoperad");
        ch.caplicable = text("caplicable");
        ch.nvalorporc = r.value(k, "nvalorporc").toDecimal();
        ch.ccuentacon = text("ccuentacon");
        ch.ccapitaliz = text("ccapitaliz");
        ch.nmontocarg = r.value(k, "nmontocarg").toDecimal();
        ch.ccuotsobre = text("ccuotsobre");
        ch.monto_cargo = r.value(k, "nmtocargos").toDecimal();
        out.push_back(ch);
    }
    return out;
}

std::vector<PayrollInstalment> instalmentsOf(const Cursor& r) {
    std::vector<PayrollInstalment> out;
    for (int k = 0; k < r.rowCount(); ++k) {
        const auto text = [&](const char* col) { return r.value(k, QString::fromLatin1(col)).toString().trimmed(); };
        // The values are positional and must follow the field order of PayrollInstalment. The
        // status is upper-cased here so that later comparisons need only one form.
        out.push_back({text("cidasociad"), text("cinstuasoc"), text("ctipoplani"), r.value(k, "dfecinicor").toDate(),
                       r.value(k, "dfechacort").toDate(), text("cstatuspla").toUpper(), r.value(k, "nmtocargos").toDecimal(),
                       r.value(k, "nmtomorato").toDecimal(), r.value(k, "nmtointere").toDecimal(),
                       r.value(k, "nmtoamorti").toDecimal()});
    }
    return out;
}

bool met_distribuir_cargos_proy(Connection& c, const Decimal& amount, DistributionForm form, const DistributionContext& ctx,
                                std::vector<ProjectionCharge>& charges) {
    return distribute(c, amount, form, ctx, charges, Variant::General);
}

bool met_distibuir_cargos(Connection& c, const Decimal& amount, DistributionForm form, const DistributionContext& ctx,
                          std::vector<ProjectionCharge>& charges) {
    return distribute(c, amount, form, ctx, charges, Variant::Client0306);
}

// Takes the detail from the caller instead of an instalment, so the context's instalment list is
// not used. Rows without a positive balance are dropped in the walk.
bool distributeOverDetail(Connection& c, const Decimal& amount, const std::vector<ChargeBalance>& detail,
                          const DistributionContext& ctx, std::vector<ProjectionCharge>& charges) {
    if (amount <= Decimal(0)) return true;
    return walkDetail(c, amount, detail, ctx, charges);
}

// Creates one charge row under code 0001 for each cut-off of the loan that has payroll charges but
// no detail, not just for the current instalment. Items sharing a cut-off are summed: 40 and 60
// give a row of 100, all of it pending. A repeated call adds nothing for cut-offs that already
// have a row. Finding nothing to insert is also a success.
bool insertMissingChargeDetail(Connection& c, const QString& memberId, const QString& operation) {
    Transaction t(c);
    if (!t.ok()) return false;
    // The operation goes into both cnumoperac and ccodigener, the two columns readDetail searches.
    if (!c.exec(QStringLiteral("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc,"
                               " nmtocargos, nsaldocarg, nultimpago, cnumoperac, ccodigener)"
                               " SELECT i.cidasociad, i.cinstuasoc, i.ctipoplani, i.dfechacort, '0001', 'CR',"
                               " SUM(i.nmtocargos), SUM(i.nmtocargos), 0, i.cnumoperac, i.cnumoperac"
                               " FROM plenvitran i WHERE i.cidasociad = ? AND i.cnumoperac = ? AND i.nmtocargos > 0"
                               " AND NOT EXISTS (SELECT 1 FROM plcargospc x WHERE x.cnumoperac = i.cnumoperac"
                               " AND x.ctipoplani = i.ctipoplani AND x.dfechacort = i.dfechacort)"
                               " GROUP BY i.cidasociad, i.cinstuasoc, i.ctipoplani, i.dfechacort, i.cnumoperac"),
                {memberId.trimmed(), operation.trimmed()}))
        return false;
    return t.commit();
}

Cursor projectionChargesCursor(const std::vector<ProjectionCharge>& charges) {
    // The names and the values appended below pair up by position, so a new field has to be added
    // at the same place in both lists.
    Cursor out(QStringList{"ccodigolin", "ccodigocar", "cdetacargo", "caplisobre", "ctipoperad", "caplicable", "nvalorporc",
                           "ccuentacon", "ccapitaliz", "nmontocarg", "ccuotsobre", "monto_cargo", "monto_aplica", "monto_dist"});
    for (const ProjectionCharge& ch : charges)
        out.append({ch.ccodigolin, ch.ccodigocar, ch.cdetacargo, ch.caplisobre, ch.ctipoperad, ch.caplicable, ch.nvalorporc,
                    ch.ccuentacon, ch.ccapitaliz, ch.nmontocarg, ch.ccuotsobre, ch.monto_cargo, ch.monto_aplica, ch.monto_dist});
    // Leaves the cursor on its first row for whoever reads it next.
    out.first();
    return out;
}

}  // namespace loans
