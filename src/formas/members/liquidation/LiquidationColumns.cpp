/*
 * Describes the columns of the liquidation's record types: their order, kind and size, each tied
 * to the record's member by a member pointer. The accessors build their list at the first call and
 * return a reference to that one static list, so a new LiquidationContext, such as reset() makes,
 * asks again without building it again. Records with columns in common put them together from
 * small templates through composed; the cancelled instalments start instead from the finished list
 * of the applied ones.
 */
#include "LiquidationRecords.h"

namespace members::liquidation {

using records::day;
using records::moment;
using records::number;
using records::text;
using records::whole;

namespace {

// The groups of columns several records carry whole, each described once; a record's
// list is its groups and its own columns in order.
template <class R>
Columns<R> composed(std::initializer_list<Columns<R>> groups) {
    // Copies each group's columns to the end in the order given and drops no repeats: a column
    // present in two groups would stand twice in the list.
    Columns<R> all;
    for (const Columns<R>& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

// A member's product: the deduction's code and its number.
template <class R>
Columns<R> productKeyColumns() {
    // The record must have members with exactly these names, since &R::ccoddeducc is resolved when
    // the template is instantiated; a record without them does not compile.
    return {text("ccoddeducc", &R::ccoddeducc, 4), text("cnumdeducc", &R::cnumdeducc, 3)};
}

// The member, then the member's product.
template <class R>
Columns<R> memberProductColumns() {
    // Comes out as cidasociad, ccoddeducc, cnumdeducc, in that order.
    return composed<R>({{text("cidasociad", &R::cidasociad, 20)}, productKeyColumns<R>()});
}

// The plan of instalments a row belongs to: the member, the employer and the plan's kind.
template <class R>
Columns<R> planColumns() {
    // Kept apart from the instalment's columns because the unplanned charges take these three
    // without the generation.
    return {text("cidasociad", &R::cidasociad, 20), text("cinstuasoc", &R::cinstuasoc, 10), text("ctipoplani", &R::ctipoplani, 2)};
}

// One instalment of a plan: the plan, the generation and the cut-off.
template <class R>
Columns<R> instalmentColumns() {
    // Three plan columns and two more make five. The cut-off is a moment here, so a record that
    // keeps dfechacort in another form takes planColumns and lists the rest itself.
    return composed<R>({planColumns<R>(), {text("ccodigener", &R::ccodigener, 10), moment("dfechacort", &R::dfechacort)}});
}

}  // namespace

// Two dates stand twice: dfechainic02 and dfecultcap02 are days, dfechainic and dfecultcap
// moments, each with its own member in the record. The product's code is fourth and its number
// tenth, so productKeyColumns, which puts them side by side, does not fit this order.
const Columns<LiquidationProduct>& productColumns() {
    using R = LiquidationProduct;
    // A function-local static is built on the first call, once even when threads race for it, and
    // lives to the program's end, so the returned reference stays valid. It also works for a
    // caller that runs during static initialisation.
    static const Columns<R> c = {
        whole("naplica", &R::naplica, 1),
        day("dfechainic02", &R::dfechainic02),
        text("cdesdeducc", &R::cdesdeducc, 30),
        text("ccoddeducc", &R::ccoddeducc, 4),
        number("nmtoprinci", &R::nmtoprinci, 15, 2),
        number("nmtointere", &R::nmtointere, 15, 2),
        number("nmtocuotas", &R::nmtocuotas, 15, 2),
        text("cnumepagos", &R::cnumepagos, 4),
        day("dfecultcap02", &R::dfecultcap02),
        text("cnumdeducc", &R::cnumdeducc, 3),
        number("nmtoporcen", &R::nmtoporcen, 15, 2),
        number("nmtopendie", &R::nmtopendie, 15, 2),
        number("nmtotransi", &R::nmtotransi, 15, 2),
        number("ncuotatran", &R::ncuotatran, 15, 2),
        number("ncargoactu", &R::ncargoactu, 15, 2),
        number("ncargopend", &R::ncargopend, 15, 2),
        number("nplazodedu", &R::nplazodedu, 15, 2),
        text("cnombusuar", &R::cnombusuar, 20),
        moment("dfechainic", &R::dfechainic),
        moment("dfechafina", &R::dfechafina),
        moment("dfecactman", &R::dfecactman),
        moment("dfecactpla", &R::dfecactpla),
        moment("dfecultenv", &R::dfecultenv),
        text("cnombalias", &R::cnombalias, 20),
        moment("dfecultcap", &R::dfecultcap),
        text("cprodconge", &R::cprodconge, 1),
        moment("dfechconge", &R::dfechconge),
        moment("dfechdesco", &R::dfechdesco),
        text("cdescripci", &R::cdescripci, 30),
        text("cpagocuota", &R::cpagocuota, 1),
        text("ccodigoges", &R::ccodigoges, 4),
        text("cidasociad", &R::cidasociad, 20),
        text("cnombtipop", &R::cnombtipop, 30),
        text("cutilcajas", &R::cutilcajas, 1),
        text("ccuentacon", &R::ccuentacon, 35),
        text("ccuentacoi", &R::ccuentacoi, 35),
        text("ccodmoneda", &R::ccodmoneda, 3),
        text("ccustodia", &R::ccustodia, 3),
        text("ccalcinter", &R::ccalcinter, 1),
    };
    return c;
}
// Six columns come before the member and product, so cidasociad is the seventh, and ccuentacon and
// codigo close the list as tenth and eleventh. Moving the shared group to the front, where other
// records have it, would change this order.
const Columns<ProductCharge>& productChargeColumns() {
    using R = ProductCharge;
    static const Columns<R> c = composed<R>({
        {
            text("ccodcargos", &R::ccodcargos, 4),
            text("cdescripci", &R::cdescripci, 30),
            text("cahorro", &R::cahorro, 30),
            number("nmtoporcen", &R::nmtoporcen, 15, 2),
            number("nmontomtos", &R::nmontomtos, 15, 2),
            number("nmontocargo", &R::nmontocargo, 15, 2),
        },
        memberProductColumns<R>(),
        {
            text("ccuentacon", &R::ccuentacon, 35),
            text("codigo", &R::codigo, 4),
        },
    });
    return c;
}
// The member's id is listed on its own, because memberProductColumns would add a product code and
// number that this list does not carry.
const Columns<GuaranteedLoan>& guaranteedLoanColumns() {
    using R = GuaranteedLoan;
    static const Columns<R> c = {
        text("cidasociad", &R::cidasociad, 20),
        text("cnombreaso", &R::cnombreaso, 40),
        text("cnumoperac", &R::cnumoperac, 10),
        text("cdetalleli", &R::cdetalleli, 40),
        whole("nnumfiador", &R::nnumfiador, 2),
        number("nsaldocred", &R::nsaldocred, 15, 2),
    };
    return c;
}
// There is no member or product column here. Of its names, ctipomovim and nnumconsec also stand in
// productMovementColumns with the same sizes, 4 and 15,2; a change to one list should keep the
// other in step.
const Columns<ChargeMovement>& chargeMovementColumns() {
    using R = ChargeMovement;
    static const Columns<R> c = {
        text("ctipomovim", &R::ctipomovim, 4),
        number("nnumconsec", &R::nnumconsec, 15, 2),
        text("ccodigocar", &R::ccodigocar, 4),
        number("nmontocar", &R::nmontocar, 15, 2),
    };
    return c;
}
const Columns<ProductMovement>& productMovementColumns() {
    using R = ProductMovement;
    // The three columns of member and product come first and twenty more follow, 23 in all.
    static const Columns<R> c = composed<R>({memberProductColumns<R>(), {
        number("nmontomovi", &R::nmontomovi, 15, 2),
        number("nintermovi", &R::nintermovi, 15, 2),
        number("nmtocargos", &R::nmtocargos, 15, 2),
        number("ncuoadmisi", &R::ncuoadmisi, 15, 2),
        number("nnumconsec", &R::nnumconsec, 15, 2),
        moment("dfechamovi", &R::dfechamovi),
        text("ctipomovim", &R::ctipomovim, 4),
        text("cstatusmov", &R::cstatusmov, 1),
        text("casientafe", &R::casientafe, 4),
        moment("dfechaasie", &R::dfechaasie),
        text("cusuarmovi", &R::cusuarmovi, 20),
        text("cnumpagos", &R::cnumpagos, 4),
        number("nsaldprinc", &R::nsaldprinc, 15, 2),
        number("nsaldinter", &R::nsaldinter, 15, 2),
        text("corigmovim", &R::corigmovim, 2),
        number("ncomisinte", &R::ncomisinte, 15, 2),
        text("cmovianula", &R::cmovianula, 1),
        text("ctipasient", &R::ctipasient, 3),
        text("cnumasient", &R::cnumasient, 30),
        text("cnumrecibo", &R::cnumrecibo, 14),
    }});
    return c;
}
// This list is also the base of cancelledInstalmentColumns, so a column added, renamed or resized
// here changes there too.
const Columns<CancelledInstalment>& appliedInstalmentColumns() {
    using R = CancelledInstalment;
    // Five instalment columns and two product key columns lead, so cnumoperac is the eighth. The
    // last three, ninteres, nintdeveng and nmtointeto, are declared 18,2 where the other amounts
    // are 15,2.
    static const Columns<R> c = composed<R>({instalmentColumns<R>(), productKeyColumns<R>(), {
        text("cnumoperac", &R::cnumoperac, 10),
        text("ccodigolin", &R::ccodigolin, 10),
        moment("dfechamovi", &R::dfechamovi),
        moment("dfechaapli", &R::dfechaapli),
        number("ncuotareal", &R::ncuotareal, 15, 2),
        number("ncuotapaga", &R::ncuotapaga, 15, 2),
        number("npagosacum", &R::npagosacum, 15, 2),
        number("nsaldoactu", &R::nsaldoactu, 15, 2),
        text("ctipomovim", &R::ctipomovim, 10),
        text("casientoco", &R::casientoco, 30),
        text("ctipasient", &R::ctipasient, 3),
        text("corigaplic", &R::corigaplic, 1),
        text("corigdeduc", &R::corigdeduc, 2),
        text("cstatuspla", &R::cstatuspla, 1),
        text("cidusuario", &R::cidusuario, 20),
        text("ccodigoges", &R::ccodigoges, 4),
        number("nmtocargos", &R::nmtocargos, 15, 2),
        number("nmtomorato", &R::nmtomorato, 15, 2),
        number("nmtointere", &R::nmtointere, 15, 2),
        number("nmtopoliza", &R::nmtopoliza, 15, 2),
        number("nmtoamorti", &R::nmtoamorti, 15, 2),
        text("cnombalias", &R::cnombalias, 20),
        text("caplicareg", &R::caplicareg, 1),
        text("ciddeudorf", &R::ciddeudorf, 20),
        text("cnumrecibo", &R::cnumrecibo, 10),
        text("ccodtipabo", &R::ccodtipabo, 4),
        text("carregload", &R::carregload, 1),
        number("nmtoarregl", &R::nmtoarregl, 15, 2),
        text("cenviaplan", &R::cenviaplan, 1),
        number("ninteres", &R::ninteres, 18, 2),
        number("nintdeveng", &R::nintdeveng, 18, 2),
        number("nmtointeto", &R::nmtointeto, 18, 2),
    }});
    return c;
}
// The instalments cancelled: the columns of the instalments read, with an application
// date that is never null.
const Columns<CancelledInstalment>& cancelledInstalmentColumns() {
    // The lambda runs at once, so c can be const although one column is edited on the way. Its
    // call to appliedInstalmentColumns() builds that list first if nobody has asked for it yet, so
    // the order in which the two accessors are called does not matter.
    static const Columns<CancelledInstalment> c = [] {
        // A copy, because the original is shared with cur_aplicdeven, whose application date keeps
        // its own null setting.
        Columns<CancelledInstalment> list = appliedInstalmentColumns();
        // The column is found by the characters of its name. If dfechaapli were renamed in the
        // applied list alone, the loop would match nothing and the null setting would stay as
        // copied, without an error.
        for (auto& column : list)
            if (QLatin1String(column.name) == QLatin1String("dfechaapli")) column.nullAllowed = false;
        return list;
    }();
    return c;
}

// Names repeated from the applied instalments have other sizes here: nmtointere is 18,2 against
// 15,2 and cnumrecibo 14 against 10. They cannot be moved into a shared group as they stand.
const Columns<AccruedInstalmentInterest>& accruedInterestColumns() {
    using R = AccruedInstalmentInterest;
    static const Columns<R> c = {
        text("cnumoperac", &R::cnumoperac, 10),
        moment("dfechacort", &R::dfechacort),
        number("nmtointere", &R::nmtointere, 18, 2),
        text("cinterxcob", &R::cinterxcob, 35),
        number("nintdeveng", &R::nintdeveng, 18, 2),
        number("ntipocambi", &R::ntipocambi, 18, 2),
        number("nmtointeto", &R::nmtointeto, 18, 2),
        text("cnumrecibo", &R::cnumrecibo, 14),
    };
    return c;
}
const Columns<SettledInstalmentCharge>& settledChargeColumns() {
    using R = SettledInstalmentCharge;
    // The same five leading columns as the applied instalments, then seven for the charge.
    // cnumoperac is declared with 20 here, against 10 in the other lists of this file that have
    // it.
    static const Columns<R> c = composed<R>({instalmentColumns<R>(), {
        text("ccodigocar", &R::ccodigocar, 4),
        text("corigdeduc", &R::corigdeduc, 2),
        number("nmtocargos", &R::nmtocargos, 15, 2),
        number("nsaldocarg", &R::nsaldocarg, 15, 2),
        number("nultimpago", &R::nultimpago, 15, 2),
        text("ccuentacar", &R::ccuentacar, 35),
        text("cnumoperac", &R::cnumoperac, 20),
    }});
    return c;
}
// A name's first letter does not settle its kind: nfrecupago is a text of 3, while nnumepagos is a
// number. ccustodia is 1 wide here against 3 in productColumns, where three-letter marks such as
// ORI and DES are kept.
const Columns<SettlementLine>& settlementLineColumns() {
    using R = SettlementLine;
    // nprincapro, nincreliqu, nintnocanc and nmontoaprobado are given a further "0" and cval an
    // "N"; the other columns pass no such value.
    static const Columns<R> c = {
        text("ctipo", &R::ctipo, 3),
        text("cnumoperac", &R::cnumoperac, 10),
        text("cdetalle", &R::cdetalle, 50),
        day("dfechainic", &R::dfechainic),
        text("cformapago", &R::cformapago, 3),
        text("nfrecupago", &R::nfrecupago, 3),
        number("nnumepagos", &R::nnumepagos, 15, 2),
        number("nmtocuotas", &R::nmtocuotas, 15, 2),
        number("nmtoprinci", &R::nmtoprinci, 15, 2),
        number("nmtointere", &R::nmtointere, 15, 2),
        number("nmtocargos", &R::nmtocargos, 15, 2),
        number("nmtopoliza", &R::nmtopoliza, 15, 2),
        number("nmtomorato", &R::nmtomorato, 15, 2),
        number("nsaldocred", &R::nsaldocred, 15, 2),
        number("ndisponible", &R::ndisponible, 15, 2),
        text("ccuentacon", &R::ccuentacon, 35),
        text("ccuentacoi", &R::ccuentacoi, 35),
        text("ctipomovim", &R::ctipomovim, 2),
        number("ntipocamco", &R::ntipocamco, 15, 2),
        number("ntipocamve", &R::ntipocamve, 15, 2),
        text("ccodmoneda", &R::ccodmoneda, 3),
        text("ccodigolin", &R::ccodigolin, 10),
        text("cpermliqui", &R::cpermliqui, 1),
        text("ctasarefer", &R::ctasarefer, 1),
        text("ctipodocum", &R::ctipodocum, 1),
        number("ntasainter", &R::ntasainter, 15, 2),
        text("ctipasient", &R::ctipasient, 4),
        number("ncuotapres", &R::ncuotapres, 15, 2),
        number("nddiasbase", &R::nddiasbase, 15, 2),
        text("cmodcalcin", &R::cmodcalcin, 2),
        text("clineliqui", &R::clineliqui, 10),
        text("ccancelado", &R::ccancelado, 1),
        number("npagosefec", &R::npagosefec, 15, 2),
        text("ccustodia", &R::ccustodia, 1),
        number("nprincapro", &R::nprincapro, 15, 2, "0"),
        day("dfeculabon", &R::dfeculabon),
        number("nincreliqu", &R::nincreliqu, 15, 2, "0"),
        text("ccuenuelin", &R::ccuenuelin, 35),
        number("nintnocanc", &R::nintnocanc, 15, 2, "0"),
        text("ccuentmora", &R::ccuentmora, 35),
        text("cval", &R::cval, 1, "N"),
        number("nmontoaprobado", &R::nmontoaprobado, 15, 2, "0"),
    };
    return c;
}
// A single column, still described as a list so that cur_fechahis can be a work list like the
// others.
const Columns<HistoryPrincipal>& historyPrincipalColumns() {
    using R = HistoryPrincipal;
    static const Columns<R> c = {
        number("nmtoprinci", &R::nmtoprinci, 15, 2),
    };
    return c;
}
// Starts from planColumns because the generation is not among these columns and the cut-off is no
// moment here. It serves cur_cargosnoplani, which is optional, so unlike the other lists here it
// is not asked for merely by creating a context.
const Columns<UnplannedCharge>& unplannedChargeColumns() {
    using R = UnplannedCharge;
    // The cut-off stands here as the text the read gives.
    static const Columns<R> c = composed<R>({planColumns<R>(), {
        text("dfechacort", &R::dfechacort, 10),
        text("ccodigocar", &R::ccodigocar, 4),
        text("cdetallecar", &R::cdetallecar, 80),
        number("nmontocarg", &R::nmontocarg, 18, 2),
        text("cnumoperac", &R::cnumoperac, 10),
    }});
    return c;
}
}  // namespace members::liquidation
