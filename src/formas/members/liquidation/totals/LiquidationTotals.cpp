/*
 * Works out how much of each credit the products can pay and what the leftover allows.
 * met_calculacancelacion uses amountDue per credit and stores the total in the context's values;
 * remainderOf and payoutEnabling then read that total, so they must run after it, and again
 * whenever products, charges or credits change. remainderSet and totalsOf0414 turn the results
 * into the box's state and client 0414's figures.
 */
#include "LiquidationTotals.h"

namespace members::liquidation {

// The transfer case is tested first and so wins for client 0220 too. nintermora and ninteremor are
// separate fields: 0220 adds the former, the general rule adds the latter and takes nintermora
// just when ninteres is zero. With a balance of 1000, nintermora 15 and the rest zero, 1015 is
// due; with ninteres 20 it is 1020.
Decimal amountDue(const LiquidationLoan& l, const Installation& in) {
    if (l.lcplatraref) return (l.nsaldocred - l.ntransito) + l.ninteres + l.ncargotran + l.ninteremor;
    if (in.isClient({"0220"})) return l.nsaldocred + l.ncargotran + l.nintermora + l.ninteres;
    Decimal due = l.nsaldocred + l.ninteres + l.ncargotran + l.ninteremor;
    if (l.ninteres.isZero() && l.nintermora > Decimal()) due += l.nintermora;
    return due;
}

// Products of 1000 less charges of 100 leave 900; credits owing 600, 500 and 200 in list order get
// 600, 300 and 0. The order of the list therefore decides who is paid.
void met_calculacancelacion(LiquidationContext& ctx, const Installation& in) {
    LiquidationValues& v = ctx.values;
    Decimal available = v.vpbn_totalproducto - v.vpbn_cargototal;
    v.vpbn_totalcreditos = Decimal();
    ctx.curcrprestamo01.leaveRow();
    for (int i = 0; i < ctx.curcrprestamo01.size(); ++i) {
        if (ctx.curcrprestamo01.at(i).nprioridad == 0) continue;
        const Decimal due = amountDue(ctx.curcrprestamo01.at(i), in);
        Decimal cancel;
        // Strict: an available amount equal to what is due goes through the second branch, to the same result.
        if (available > due) {
            cancel = due;
            available -= due;
        } else if (available > Decimal()) {
            cancel = available;
            available = Decimal();
        }
        v.vpbn_totalcreditos += cancel;
        // Written even when the amount is zero, so a credit reached after the money ran out loses
        // the amount of an earlier calculation.
        ctx.curcrprestamo01.edit(i, [&](LiquidationLoan& l) { l.nmtocancel = cancel; });
    }
    ctx.curcrprestamo01.leaveRow();   // the last edit is written, as the grid is bound again
    ctx.creditsShownFromCopy = false;
}

Decimal remainderOf(const LiquidationValues& v) { return (v.vpbn_totalproducto - v.vpbn_cargototal) - v.vpbn_totalcreditos; }

PayoutOptions payoutEnabling(const LiquidationValues& v, const Installation& in) {
    // Strict, so products that exactly cover the charges and credits leave nothing to pay out and
    // enable no option.
    if (v.vpbn_totalproducto - v.vpbn_cargototal > v.vpbn_totalcreditos) return met_validasobrante(v.vpbc_cperdesliq, in);
    PayoutOptions none;
    for (ControlState* c : {&none.chkcheque, &none.chkndebito, &none.chkproducto, &none.chkctaconta, &none.chktransitoria,
                            &none.cmbcuenta})
        *c = ControlState{false, std::nullopt};
    none.opgtipsolic = ControlState{false, false};
    return none;
}

RemainderEffect remainderSet(const Decimal& value, const Installation& in, bool liquidatesAgainstTransit,
                             const QString& labourConditionAccount) {
    RemainderEffect e;
    // Rounding comes before the tests below, so 0.004 counts as zero and disables the controls. A
    // remainder of -5 becomes 0 for other clients, while 0220 keeps -5, which neither disables the
    // controls nor ticks the transit account.
    Decimal r = value.rounded(2);
    const bool of0220 = in.isClient({"0220"});
    if (!of0220 && r < Decimal()) r = Decimal();
    e.shown = r;
    e.disableAll = r.isZero();
    if (of0220 || liquidatesAgainstTransit) {
        e.transitRule = true;
        if (r > Decimal()) {
            e.transitTicked = true;
            e.transitAccountShown = true;
            e.transitAccount = labourConditionAccount.trimmed();
            e.transitAccountEditable = e.transitAccount.isEmpty();
        } else if (r.isZero()) {
            e.transitAccountShown = false;
        }
    }
    e.hideAccountControls = in.isClient({"0032"});
    return e;
}

// Needs vpbn_totalcreditos already calculated. With products 1000, charges 100, credits 600 and
// resignation charges 50, a marked run gives 650 and 250, an unmarked one 600 and 300.
void totalsOf0414(LiquidationValues& v, const Decimal& resignationCharges, bool ticked, bool marked) {
    if (!ticked) {
        v.vlcn_montocred = Decimal();
        v.vlcn_montoso = Decimal();
        return;
    }
    v.vlcn_montocred = v.vpbn_totalcreditos + (marked ? resignationCharges : Decimal());
    v.vlcn_montoso = (v.vpbn_totalproducto - v.vpbn_cargototal) - v.vlcn_montocred;
}

}  // namespace members::liquidation
