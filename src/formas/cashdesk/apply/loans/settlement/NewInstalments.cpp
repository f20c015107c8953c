/*
 * Turns the advance-paid instalments of one loan line into database rows, with plenvitran written
 * first in one batch and plcargospc last in another. Between the two, a loop over the same
 * instalments runs the optional procedures and spreads each one's charges over cur_cargos, which
 * is then handed to the charge-row step. The procedures receive the keys of instalments inserted
 * just before, so the first batch has to stay ahead of the loop. On a false return, rows already
 * inserted are left to the caller's rollback.
 */
#include "NewInstalments.h"

#include "InstalmentCharges.h"
#include "SettlementCalls.h"

#include "db/Connection.h"
#include "formas/cashdesk/amounts/ChargeAttribution.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::loans::settlement {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Matched by position with the list insertedValues returns, so a column added, dropped or moved
// here needs the same change there. ccodigener and ccodigolin both take the credit line's code.
const QStringList& insertedColumns() {
    static const QStringList columns = {
        s("cidasociad"), s("cinstuasoc"), s("ctipoplani"), s("ccodigener"), s("dfechacort"), s("ccoddeducc"), s("cnumdeducc"),
        s("cnumoperac"), s("ccodigolin"), s("dfechamovi"), s("dfechaapli"), s("ncuotareal"), s("ncuotapaga"), s("npagosacum"),
        s("nsaldoactu"), s("ctipomovim"), s("casientoco"), s("ctipasient"), s("corigaplic"), s("corigdeduc"), s("cstatuspla"),
        s("cidusuario"), s("ccodigoges"), s("nmtocargos"), s("nmtomorato"), s("nmtointere"), s("nmtopoliza"), s("nmtoamorti"),
        s("caplicareg"), s("ciddeudorf"), s("cnumrecibo"), s("ccodtipabo"), s("carregload"), s("nmtoarregl"), s("cenviaplan"),
        s("nmtointeto"),
    };
    return columns;
}

Params insertedValues(const SettlementContext& ctx, const window::NewInstalment& r, const QString& sentToPayroll) {
    const bool applied = r.cstatuspla.trimmed() == u"A";
    // An instalment with status A is stored with nothing pending: charges, arrears, interest,
    // amortisation and balance all go in as 0. With any other status, an instalment of 150.00 with
    // 100.00 paid keeps a balance of 50.00.
    const auto pending = [&](const Decimal& v) { return applied ? Decimal(0) : v.rounded(2); };
    const QDate moved = r.dfechamovi.date();
    const Decimal interest = pending(r.nmtointere);
    return {r.cidasociad.trimmed(), r.cinstuasoc.trimmed(), r.ctipoplani.trimmed(), r.ccodigolin.trimmed(),
            QDateTime(r.dfechacort, QTime(0, 0)), r.ccoddeducc.trimmed(), r.cnumdeducc.trimmed(), r.cnumoperac.trimmed(),
            r.ccodigolin.trimmed(), moved.isValid() ? Value(QDateTime(moved, QTime(0, 0))) : Value(), ctx.stamp.fecha_hora,
            r.ncuotareal.rounded(2), r.ncuotapaga.rounded(2), Decimal(0),
            applied ? Decimal(0) : (r.ncuotareal - r.ncuotapaga).rounded(2), r.ctipomovim.trimmed(), ctx.stamp.entry,
            ctx.stamp.entryType, r.corigaplic.trimmed(), r.corigdeduc.trimmed(), r.cstatuspla.trimmed(), r.cidusuario.trimmed(),
            QString(), pending(r.nmtocargos), pending(r.nmtomorato), interest, Decimal(0), pending(r.nmtoamorti),
            r.caplicareg.trimmed(), r.ciddeudorf.trimmed(), ctx.stamp.receipt, ctx.line.paymentType.trimmed(),
            r.carregload.trimmed(), Decimal(0), sentToPayroll, interest};
}

}  // namespace

bool fun_cenviaplani(Connection& c, const QString& operation) {
    Cursor r;
    if (!c.execTolerant(s("SELECT cenviaplan FROM plenvitran WHERE cnumoperac = ? ORDER BY dfechacort DESC LIMIT 1"),
                        {operation.trimmed()}, &r))
        return false;
    // No rows counts as sent; otherwise only an S in the newest row does.
    return r.isEmpty() || r.value(0, 0).toString().trimmed() == u"S";
}

bool crear_nuevas_planillas(Connection& c, const SettlementContext& ctx, const std::vector<window::NewInstalment>& cursor,
                            std::vector<::loans::ProjectionCharge>& cur_cargos, QString* mensaje) {
    const QString operation = ctx.line.operation.trimmed();
    // Pointers into `cursor`, which stays unchanged for the whole call, so no instalment is
    // copied.
    std::vector<const window::NewInstalment*> rows;
    for (const window::NewInstalment& r : cursor)
        if (r.cnumoperac.trimmed() == operation) rows.push_back(&r);
    if (rows.empty()) return true;

    // Read before the insert, because afterwards the newest row by cut-off could be one of those
    // added here. All the new rows share this one answer.
    const QString sent = fun_cenviaplani(c, operation) ? s("S") : s("N");
    std::vector<Params> items;
    for (const window::NewInstalment* r : rows) items.push_back(insertedValues(ctx, *r, sent));
    QString why;
    if (!c.insertRows(s("plenvitran"), insertedColumns(), items, &why)) {
        *mensaje = sqlErrorMessage(why);
        return false;
    }

    const Installation& in = ctx.installation;
    // Decided once, as none of the conditions depends on the instalment.
    const bool policyQuota = in.isClient({"0044"}) && ctx.line.paymentType.trimmed() == u"0003" &&
                             in.hasProcedure(s("USP_GEN_Planillas_AjustarCuotaPol_Filter"));
    std::vector<Params> charges;
    for (const window::NewInstalment* r : rows) {
        if (ctx.switches.prp_actfecplan &&
            !callProcedure(c, s("USP_Gen_General_ActuFechasPlani_Filter"),
                           {dayMonthYear(r->dfechacort), operation, r->cidasociad.trimmed(), r->ctipoplani.trimmed(),
                            r->cinstuasoc.trimmed()},
                           {}, mensaje))
            return false;
        // Has to run right before actualizar_plcargospc for the same instalment: cur_cargos is
        // shared by the whole loop, and the next turn spreads another total over it.
        if (!distribuir_cargos(c, r->totalcargo, false, SettledInstalment{}, cur_cargos, mensaje)) {
            *mensaje += s("\n") + s("Inconsistencia al calcular los cargos.");
            return false;
        }
        // `charges` gathers over all the turns and is written in a single batch after the loop.
        if (!actualizar_plcargospc(c, ctx, *r, cur_cargos, &charges, mensaje)) return false;
        if (policyQuota) {
            const Params args{r->cidasociad.trimmed(), operation, r->cinstuasoc.trimmed(), r->ctipoplani.trimmed(),
                              QDateTime(r->dfechacort, QTime(0, 0))};
            if (!callProcedure(c, s("USP_GEN_Planillas_AjustarCuotaPol_Filter"), args, {}, mensaje) ||
                !callProcedure(c, s("USP_GEN_Planillas_AjustarCargoPol_Filter"), args, {}, mensaje))
                return false;
        }
    }
    if (!c.insertRows(s("plcargospc"), chargeRowColumns(), charges, &why)) {
        *mensaje = sqlErrorMessage(why);
        return false;
    }
    return true;
}

}  // namespace cashdesk::apply::loans::settlement
