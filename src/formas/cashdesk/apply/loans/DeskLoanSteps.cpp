#include "DeskLoanSteps.h"

#include "settlement/NewInstalments.h"

#include "formas/cashdesk/notices/DraftNotices.h"

namespace cashdesk::apply::loans {

namespace {

bool yes(const QString& value) { return value == u"S"; }

}  // namespace

settlement::SettlementContext settlementContext(const LoanPostingContext& ctx) {
    const window::TransactionLine& l = ctx.line;
    const window::DeskSwitches& sw = ctx.desk.switches;
    settlement::SettlementContext out;
    out.installation = ctx.desk.installation;

    out.line.member = ctx.member.trimmed();
    out.line.operation = ctx.operation();
    out.line.line = l.cproductos.trimmed();   // a loan line carries its credit line here
    out.line.paymentType = ctx.paymentType();
    out.line.origin = l.origen.trimmed();
    out.line.cargos = l.cargos;
    out.line.moratorios = l.moratorios;
    out.line.intcorrmor = l.intcorrmor;
    out.line.intereses = l.intereses;
    out.line.amortizaci = l.amortizaci;
    out.line.nsaldoactu = l.nsaldoactu;
    out.line.draft = ctx.prp_numerogiro;
    out.line.typedDate = ctx.transactionDate.value_or(QDate());

    out.stamp.receipt = ctx.keys.numerorecibo;
    out.stamp.entry = ctx.keys.asiento;
    out.stamp.entryType = ctx.keys.tipo_asiento;
    out.stamp.fecha_hora = ctx.keys.fecha_hora;
    out.stamp.workingDate = ctx.desk.today;
    out.stamp.user = ctx.desk.user;
    out.stamp.loanEntry = ctx.prp_cnumasientm;
    out.stamp.loanEntryType = ctx.prp_ctipasientm;
    out.stamp.loanReceipt = ctx.prp_cnumrecibom;

    out.switches.considera_planitran = ctx.considera_planitran;
    out.switches.prp_cplaniresp = yes(sw.prp_cplaniresp);
    out.switches.vpbc_devengo = yes(sw.vpbc_devengo);
    out.switches.prp_actudvgusp = yes(sw.prp_actudvgusp);
    out.switches.prp_cvalabopar = yes(sw.prp_cvalabopar);
    out.switches.prp_abonodesc = ctx.prp_abonodesc;
    out.switches.prp_calcudevdes = ctx.prp_calcudevdes;
    out.switches.prp_usar_fecha_inferior = sw.prp_usar_fecha_inferior;
    out.switches.prp_cvalidcarg = yes(sw.prp_cvalidcarg);
    out.switches.prp_cargpercap = yes(sw.prp_cargpercap);
    out.switches.prp_actfecplan =
        ctx.desk.installation.hasProcedure(QStringLiteral("USP_Gen_General_ActuFechasPlani_Filter"));
    return out;
}

LoanPostingSteps deskLoanSteps(std::shared_ptr<const notices::DraftNotices> draftNotices) {
    LoanPostingSteps steps;
    if (draftNotices) steps.memberNotices = notices::recordingStep(std::move(draftNotices));
    steps.actualizar_planillas_cr = [](LoanPostingContext& ctx) {
        ctx.settled = {};
        return settlement::actualizar_planillas_cr(ctx.c, settlementContext(ctx), ctx.credit.cur_cargos, &ctx.settled,
                                                   &ctx.mensaje);
    };
    steps.crear_nuevas_planillas = [](LoanPostingContext& ctx) {
        return settlement::crear_nuevas_planillas(ctx.c, settlementContext(ctx), ctx.cur_plenvitran_nuevo,
                                                  ctx.credit.cur_cargos, &ctx.mensaje);
    };
    return steps;
}

}  // namespace cashdesk::apply::loans
