/*
 * Builds the set of steps run for a loan line, and the plain structures those steps hand to the
 * settlement, the loan's update, its journal lines and the fund step. A step reads the posting
 * context when it is called, translates it, and returns false with ctx.mensaje as the place for
 * the reason. The settlement fills ctx.settled, which the update's context reads, so it has to run
 * first. The fund parameters are the one state the steps share among themselves; the journal lines
 * collect in ctx.entryLines.
 */
#include "DeskLoanSteps.h"

#include "ChargeEntryLines.h"
#include "LineReads.h"
#include "LoanTransitTotals.h"
#include "ReceiptLoanMemo.h"
#include "settlement/NewInstalments.h"

#include "formas/cashdesk/apply/loanupdate/LoanArrangement.h"
#include "formas/cashdesk/apply/loanupdate/PolicyCharges.h"
#include "formas/cashdesk/notices/DraftNotices.h"

#include <memory>

namespace cashdesk::apply::loans {

namespace {

// The switches are text, and exactly "S" means on; a blank, a lower-case "s" or a padded "S "
// counts as off.
bool yes(const QString& value) { return value == u"S"; }

}  // namespace

// Both settlement steps build this anew, so the second sees the posting context as the first left
// it. The codes that identify the loan and its line are trimmed here, while the amounts pass
// through as captured.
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
    // An invalid QDate stands for "no date typed".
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

    // This flag, prp_abonodesc and prp_calcudevdes come from the posting context; the switches
    // around them come from the desk, except the last, which depends on a procedure.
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
    // On when the installation has the procedure, whatever the desk's switches say.
    out.switches.prp_actfecplan =
        ctx.desk.installation.hasProcedure(QStringLiteral("USP_Gen_General_ActuFechasPlani_Filter"));
    out.arrears = arrearsInputsOf(ctx);
    return out;
}

// Built when the update step runs, after the settlement. It may carry two callbacks, for the
// transit totals and the later transaction dates, which hold copies of the line's values so that
// they do not depend on ctx.
loanupdate::LoanUpdateContext loanUpdateContext(const LoanPostingContext& ctx) {
    loanupdate::LoanUpdateContext out;
    out.installation = ctx.desk.installation;
    out.deposit = ctx.deposit;
    out.receiptNumber = ctx.keys.numerorecibo;
    out.user = ctx.desk.user;
    out.fecha_hora = ctx.keys.fecha_hora;
    if (ctx.desk.switches.prp_usar_fecha_inferior) out.earlierDate = ctx.transactionDate;
    // The in-transit mark of the first draft marked in the member's list.
    for (const ListedDraft& d : ctx.cur_girotran) {
        // Only the first marked draft decides, even when several are marked. A null cconplatra
        // reads as "N"; with no draft marked, the field keeps its default.
        if (!d.marcado) continue;
        out.inTransitPayroll = d.cconplatra.value_or(QStringLiteral("N")).trimmed();
        break;
    }
    out.considera_planitran = ctx.considera_planitran;
    // Read from ctx.settled, so a context built before the settlement would carry the cleared
    // value or an earlier line's.
    out.prpr_pendcancela = ctx.settled.prpr_pendcancela;
    out.payrollDates.existebitaasoc = ctx.prp_existebitaasoc;
    out.payrollDates.abonodesc = ctx.prp_abonodesc;
    out.payrollDates.currentLineType = ctx.paymentType();
    out.payrollDates.postingStamp = ctx.keys.fecha_hora;
    if (ctx.transitTotalsDue) {
        Connection& c = ctx.c;
        const Installation installation = ctx.desk.installation;
        const QString member = ctx.member.trimmed(), operation = ctx.operation();
        out.transitTotals = loanupdate::LoanUpdateContext::TransitTotals{
            transitTotalsAssignments(installation), [&c, installation, member, operation](QString* mensaje) {
                // The connection is held by reference and must outlive the callback; the
                // installation, member and operation are copies.
                return actualizar_monto_transito(c, installation, member, operation, mensaje);
            }};
    }
    addPayrollDateFacts(ctx, out.payrollDates);
    // In the receipt's apply the loan transactions' dates ride on the UPDATE that gives
    // them their consecutives.
    if (ReceiptLoanMemo* memo = ctx.receiptMemo; memo && memo->drawsLast())
        out.laterTransactionDates = [memo, member = ctx.member.trimmed(), operation = ctx.operation(),
                                     stamp = ctx.keys.fecha_hora](const LoanDatesWrite& dates) {
            // Works from copied values and the memo's pointer, so it may run after this function
            // has returned, but not once the memo is gone.
            memo->transactionDates(member, operation, stamp, dates.transactionColumns, dates.transactionValues);
        };
    return out;
}

loanupdate::LoanUpdateLine loanUpdateLine(const LoanPostingContext& ctx) {
    loanupdate::LoanUpdateLine out = loanupdate::updateLineOf(ctx.line, ctx.member.trimmed());
    // The credit's two instalment choices are taken only when the loaded credit is this
    // operation's; otherwise they keep their defaults, so another loan's choices never reach this
    // line.
    if (const auto& credit = ctx.credit.credit; credit && credit->cnumoperac == ctx.operation()) {
        out.choice.ccuotaprog = credit->ccuotaprog;
        out.choice.ccuotacrec = credit->ccuotacrec;
    }
    out.choice.accruedInterest = ctx.prp_abonodesc;
    out.choice.termAnswer = ctx.termAnswer;
    out.earliestItemBalance = ctx.earliestItemBalance;
    return out;
}

// Copies the captured amounts with no arithmetic. The currency is the window's, not one looked up
// from the loan's credit line.
loanupdate::LoanJournalLine loanJournalLine(const LoanPostingContext& ctx) {
    const window::TransactionLine& l = ctx.line;
    loanupdate::LoanJournalLine out;
    out.member = ctx.member.trimmed();
    out.operation = ctx.operation();
    out.lineCode = l.cproductos.trimmed();
    out.currency = ctx.desk.currency.trimmed();
    out.receiptNumber = ctx.keys.numerorecibo;
    out.intereses = l.intereses;
    out.intcorrmor = l.intcorrmor;
    out.nintnocobr = l.nintnocobr;
    out.amortizaci = l.amortizaci;
    out.moratorios = l.moratorios;
    out.poliza = l.poliza;
    out.dfepagreal = l.dfepagreal;
    out.fecha_hora = ctx.keys.fecha_hora;
    out.nconstrans = l.nconstrans;
    return out;
}

loanupdate::FundStepLine fundStepLine(const LoanPostingContext& ctx) {
    const window::TransactionLine& l = ctx.line;
    loanupdate::FundStepLine out;
    out.operation = ctx.operation();
    out.lineCode = l.cproductos.trimmed();
    out.conceptCode = l.ccodconcep.trimmed();
    out.paymentType = ctx.paymentType();
    out.receiptNumber = ctx.keys.numerorecibo;
    out.fecha_hora = ctx.keys.fecha_hora;
    // The fund step gets both kinds of interest as one sum: 12.50 of intcorrmor and 7.50 of
    // intereses give 20.00.
    out.interest = l.intcorrmor + l.intereses;
    const QString member = ctx.member.trimmed();
    if (ctx.fromDraft()) {
        // A draft's line: the guarantor who pays it, but for a disbursement.
        const QString guarantor = l.cidfiadore.value_or(QString()).trimmed();
        // Split and record go to the same person here. With a guarantor on the line, type "0010"
        // still gives the member and other types give the guarantor; a null or blank guarantor
        // gives the member.
        out.splitMember = out.recordMember = out.paymentType != u"0010" && !guarantor.isEmpty() ? guarantor : member;
    } else {
        out.splitMember = member;
        // At the desk the two may differ: the split stays the member's, while the record names the
        // payer if one is given.
        out.recordMember = ctx.vlcc_quienpaga.trimmed().isEmpty() ? member : ctx.vlcc_quienpaga.trimmed();
    }
    return out;
}

// The returned steps keep no line of their own, so one set serves the receipt's lines in turn. The
// notices and the fund parameters are held by shared pointers inside the steps and live as long as
// these do. A second call starts with new fund parameters.
LoanPostingSteps deskLoanSteps(std::shared_ptr<const notices::DraftNotices> draftNotices) {
    LoanPostingSteps steps;
    if (draftNotices) steps.memberNotices = notices::recordingStep(std::move(draftNotices));
    steps.actualizar_planillas_cr = [](LoanPostingContext& ctx) {
        // Cleared first, so that figures of the previous line cannot pass for this one's if the
        // settlement stops early.
        ctx.settled = {};
        return settlement::actualizar_planillas_cr(ctx.c, settlementContext(ctx), ctx.credit.cur_cargos, &ctx.settled,
                                                   &ctx.mensaje);
    };
    // Works on the capture's new instalments and the same charge list as the settlement, with a
    // context built again from ctx.
    steps.crear_nuevas_planillas = [](LoanPostingContext& ctx) {
        return settlement::crear_nuevas_planillas(ctx.c, settlementContext(ctx), ctx.cur_plenvitran_nuevo,
                                                  ctx.credit.cur_cargos, &ctx.mensaje);
    };
    // The window's fund properties, kept from one line to the next.
    const auto fund = std::make_shared<loanupdate::FundParameters>();
    // The order is fixed: work out the early-payment charges, have the credit loaded, update the
    // loan, gather its journal lines, then add the early-payment lines. The first refusal ends the
    // step, and what was written or gathered before it is not undone here.
    steps.actualizar_prestamo = [fund](LoanPostingContext& ctx) {
        // The early-payment charges, worked out before anything of the loan is written.
        std::vector<loanupdate::EarlyPaymentRow> charges;
        const loanupdate::EarlyPaymentContext early{ctx.desk.installation, ctx.desk.switches.prp_penalizacobro,
                                                    ctx.memberDraftRows, ctx.deskDraftRows};
        const loanupdate::EarlyPaymentLine paid{ctx.member.trimmed(), ctx.operation(), ctx.line.cproductos.trimmed(),
                                                ctx.paymentType(), ctx.line.amortizaci};
        // Without ctx.earlyPayments the charges stay empty, and the early-payment lines at the end
        // are skipped by the same test.
        if (ctx.earlyPayments && !loanupdate::buildEarlyPaymentCharges(ctx.c, early, paid, &charges, &ctx.mensaje))
            return false;
        // The loan as the update reads it (cargar_datos_cr): a line captured at the desk
        // loaded it for its loan transaction, kept in step since; a draft's line loads it
        // here. The posting goes on whatever it answers.
        ctx.credit.desk.memberId = ctx.member.trimmed();
        if (!ctx.creditLoaded) ctx.credit.cargar_datos_cr(ctx.operation());
        if (!loanupdate::actualizar_prestamo(ctx.c, loanUpdateContext(ctx), loanUpdateLine(ctx), &ctx.mensaje))
            return false;
        loanupdate::LoanJournalContext journal{.installation = ctx.desk.installation, .rates = ctx.rates};
        journal.loanRow = ctx.loan.rowOf(ctx.member, false);   // its accounts: the line changes none
        // The charge lines of the period join the loan's lines, after them; their accounts
        // are read with the loan's, those the receipt's earlier loan lines checked not again.
        AccountBook own;
        // Without a receipt memo the chart lasts for this line only. The journal holds its
        // address, which is enough because the journal is used only inside this step.
        AccountBook& chart = ctx.receiptMemo ? ctx.receiptMemo->chart : own;
        journal.chart = &chart;
        // lineas_asiento_cargos does no reading of its own when it is given a chart, so the
        // charges' accounts have to be requested here or their check would not find them.
        journal.alsoLoad = chargeAccounts(ctx);
        // The message argument is left unnamed because a refusal writes its reason to ctx.mensaje
        // directly.
        journal.lineas_asiento_cargos = [&ctx, &chart](std::vector<EntryLine>& out, QString*) {
            // The charge lines are first appended to ctx.entryLines and then moved to the caller's
            // list. With 5 lines before and 2 charges, positions 5 and 6 are copied out and the
            // list is cut back to 5. The caller's list must be a different vector, since a vector
            // cannot insert a range of itself.
            const size_t before = ctx.entryLines.size();
            const bool ok = lineas_asiento_cargos(ctx, &chart);
            out.insert(out.end(), ctx.entryLines.begin() + qsizetype(before), ctx.entryLines.end());
            // Without this cut the charge lines would stay in the entry in addition to the copies
            // handed out.
            ctx.entryLines.resize(before);
            return ok;
        };
        // The loader is given the shared fund parameters, the same object the solidarityFund step
        // uses.
        journal.met_paramfondo = loanupdate::fundSettingsLoader(ctx.c, ctx.desk.installation, ctx.operation(),
                                                                ctx.line.cproductos.trimmed(), ctx.member, fund);
        if (!loanupdate::lineas_asiento_prestamo(ctx.c, journal, loanJournalLine(ctx), ctx.entryLines, &ctx.mensaje))
            return false;
        // The charges' lines follow the loan's own.
        return !ctx.earlyPayments ||
               loanupdate::earlyPaymentLines(ctx.c,
                                             {ctx.desk.installation, ctx.rates, ctx.desk.currency.trimmed(),
                                              ctx.keys.numerorecibo, ctx.member.trimmed(), ctx.operation()},
                                             charges, *ctx.earlyPayments, ctx.entryLines, &ctx.mensaje);
    };
    steps.actualizar_arreglo = [](LoanPostingContext& ctx) {
        return loanupdate::actualizar_arreglo(
            ctx.c, {ctx.operation(), ctx.line.carregload, ctx.line.nmontotran, ctx.desk.today}, &ctx.mensaje);
    };
    // Says that the transit totals are written by the loan's update, which receives them through
    // transitTotals in loanUpdateContext.
    steps.updateWritesTransitTotals = true;
    steps.met_actualizarpagocargopoliza = [](LoanPostingContext& ctx) {
        // The policy step takes the draft's number as text, and an empty text for a line captured
        // at the desk.
        const QString draft = ctx.fromDraft() ? QString::number(ctx.line.nconstrans) : QString();
        return loanupdate::met_actualizarpagocargopoliza(ctx.c, ctx.member, ctx.operation(), draft, ctx.keys.numerorecibo,
                                                         &ctx.mensaje);
    };
    // The step's own shared pointer keeps the fund parameters alive, so the bare pointer it lends
    // is valid for the call.
    steps.solidarityFund = [fund](LoanPostingContext& ctx) {
        return loanupdate::solidarityFundStep(ctx.c, ctx.desk.installation, fundStepLine(ctx), ctx.member, fund.get(),
                                              &ctx.mensaje);
    };
    return steps;
}

}  // namespace cashdesk::apply::loans
