/*
 * Applies the user's edits on the liquidation screen to the shared context and recalculates what
 * depends on them. Ticks on products lead to reloaded charges, a new product total, the
 * cancellation figures and finally the remainder, in that order, since each step reads what the
 * previous ones left in the context. The edit methods return an EditOutcome that tells the screen
 * what to enable, hide, untick or show; fields left unset mean no change was worked out. The rest
 * serves other steps: a line's renewal term, the date procedures for credits with balance, and the
 * check of a typed ledger account.
 */
#include "LiquidationEdits.h"

#include "formas/members/liquidation/load/LiquidationProducts.h"
#include "formas/members/liquidation/load/ProductSelection.h"
#include "formas/members/liquidation/totals/LiquidationTotals.h"
#include "formas/members/liquidation/totals/ResignationCharge.h"

#include "db/Connection.h"
#include "formas/cashdesk/apply/loanupdate/ToleratedCall.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kSystem = QStringLiteral("Mensaje del sistema");

// What a product contributes to the totals: principal plus interest, so 100.00 and 2.50 count as
// 102.50.
Decimal worth(const LiquidationProduct& p) { return p.nmtoprinci + p.nmtointere; }

}  // namespace

LiquidationEdits::LiquidationEdits(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                                   QDate workingDate, QString memberWord, QString user)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate),
      m_memberWord(std::move(memberWord)),
      m_user(std::move(user)) {}

bool LiquidationEdits::memberWithCondition03Of0100() const {
    return m_in.isClient({"0100"}) && m_ctx.curasmaestras.value(0, s("ccondlabor")).toString().trimmed() == u"03";
}

// Counts only rows that pass the current filter; a ticked row hidden by it adds nothing.
Decimal LiquidationEdits::tickedProductsTotal() const {
    Decimal total;
    for (const LiquidationProduct& p : m_ctx.curdededucaso01.visibleRows())
        if (p.naplica == 1) total += worth(p);
    return total;
}

// Call it after the ticks are final, because the charges follow the ticked products. The loader is
// built anew for each call and works on the same context, so its results are seen here at once;
// its user has to be set before the call.
void LiquidationEdits::reloadCharges() {
    LiquidationProducts products(m_conn, m_ctx, m_questions, m_in, m_today, m_memberWord);
    products.user = m_user;
    products.met_traecargos(member());
}

// Expects vpbn_totalproducto to be up to date. The remainder must come after
// met_calculacancelacion, which refreshes the figures in the context.
void LiquidationEdits::settle(EditOutcome& out) {
    LiquidationValues& v = m_ctx.values;
    out.enabling = payoutEnabling(v, m_in);
    met_calculacancelacion(m_ctx, m_in);
    out.remainder = remainderOf(v);
    // Compares at two decimals, so a leftover of 0.004 counts as nothing to pay out. The transit
    // and ledger options are then unticked only for the clients named here or, for transit, by the
    // switch; in other cases the flags keep their defaults.
    if (out.remainder->rounded(2).isZero()) {
        out.untickTransit = m_in.isClient({"0220", "0032"}) || m_ctx.switches.prp_liquidcuentrans;
        out.untickLedger = out.hideAccountControls = m_in.isClient({"0032"});
    }
}

// Handles a tick the grid has already written into the row: a forbidden one is taken back here.
// Unticking a product passes straight to the recalculation.
EditOutcome LiquidationEdits::tickProduct(int row) {
    EditOutcome out;
    LiquidationValues& v = m_ctx.values;
    // A copy, so the tests below keep reading the row as the user left it even after the edit that
    // unticks it.
    const LiquidationProduct p = m_ctx.curdededucaso01.at(row);
    // The refusals come before the charges are reloaded, so a product left unticked
    // collects no charge.
    if (p.naplica == 1) {
        const bool of0100 = memberWithCondition03Of0100();
        const QString code = p.ccoddeducc;
        bool untick = false;
        // Custody products are barred only while vpbc_ccustofirme is "C". The origin is refused
        // for any member, the destination only while cestasocio is not "L".
        if (v.vpbc_ccustofirme == u"C") {
            if (sameProductCode(code, v.vpbc_cprocusori) || (of0100 && sameProductCode(code, s("0003")))) {
                m_questions.refuse(s("Este producto es Custodia Origen, por lo que no se puede tomar en cuenta"), kSystem,
                                   Dialogs::Icon::Stop);
                untick = true;
            } else if (sameProductCode(code, v.vpbc_cprocusdes) &&
                       m_ctx.curasmaestras.value(0, s("cestasocio")).toString().trimmed() != u"L") {
                m_questions.refuse(s("Este producto es Custodia Destino, por lo que no se puede tomar en cuenta"), kSystem,
                                   Dialogs::Icon::Stop);
                untick = true;
            }
        }
        // Takes the tick back without a message. The test on untick matters: without it, this
        // assignment could turn a refusal made above back into an accepted tick.
        if (!untick && v.vpbc_ccambliqut == u"S")
            untick = sameProductCode(code, s("0001")) || (of0100 && sameProductCode(code, s("0003")));
        if (untick) m_ctx.curdededucaso01.edit(row, [](LiquidationProduct& r) { r.naplica = 0; });
    }
    reloadCharges();
    v.vpbn_totalproducto = tickedProductsTotal();
    settle(out);
    return out;
}

// The rule for ticking all rows at once. It gives no message and, unlike the single tick, applies
// whatever vpbc_ccustofirme holds.
bool LiquidationEdits::eligibleForSelectAll(const LiquidationProduct& p) const {
    const LiquidationValues& v = m_ctx.values;
    if (sameProductCode(p.ccoddeducc, v.vpbc_cprocusori)) return false;
    if (sameProductCode(p.ccoddeducc, v.vpbc_cprocusdes) && m_ctx.curasmaestras.value(0, s("cestasocio")).toString().trimmed() != u"L")
        return false;
    return !(memberWithCondition03Of0100() && sameProductCode(p.ccoddeducc, s("0003")));
}

// Ticking touches only the visible rows, while unticking clears all rows, hidden ones included, so
// no filtered product stays applied. Both ways the total starts again from zero.
EditOutcome LiquidationEdits::selectAll(bool ticked) {
    EditOutcome out;
    LiquidationValues& v = m_ctx.values;
    v.vpbn_totalproducto = Decimal();
    if (ticked) {
        for (const int i : m_ctx.curdededucaso01.visibleIndexes()) {
            const LiquidationProduct& p = m_ctx.curdededucaso01.at(i);
            if (!eligibleForSelectAll(p)) {
                // With products worth 100, 50 and 30, where the second is not eligible, the total
                // is 130 if that row was unticked and 180 if it was already ticked.
                if (p.naplica == 1) v.vpbn_totalproducto += worth(p);   // a row keeps its state
                continue;
            }
            m_ctx.curdededucaso01.edit(i, [](LiquidationProduct& r) { r.naplica = 1; });
            v.vpbn_totalproducto += worth(p);
        }
        out.enabling = payoutEnabling(v, m_in);
        const PayoutOptions& o = *out.enabling;
        // The bank list is hidden when none of these five pay-out options is enabled.
        out.hideBankList = !(o.chkcheque.enabled || o.chkproducto.enabled || o.chkctaconta.enabled || o.chktransitoria.enabled ||
                             o.chkndebito.enabled);
    } else {
        for (int i = 0; i < m_ctx.curdededucaso01.size(); ++i)
            m_ctx.curdededucaso01.edit(i, [](LiquidationProduct& r) { r.naplica = 0; });
    }
    reloadCharges();
    met_calculacancelacion(m_ctx, m_in);
    // Client 0414 has its own totals, built from the charges in cur_credits. The mark is cleared
    // before totalsOf0414 receives it, so unticking counts in the same pass. The remainder and the
    // credits shown are then read from the values that call works on, not from remainderOf.
    if (m_in.isClient({"0414"})) {
        if (!ticked) m_ctx.properties.prp_marca = false;
        Decimal charges;
        for (const LiquidationLoan& l : m_ctx.cur_credits.allRows()) charges += l.ncargotran;
        totalsOf0414(v, charges, ticked, m_ctx.properties.prp_marca);
        out.remainder = v.vlcn_montoso;
        out.creditsShown = v.vlcn_montocred;
        if (m_ctx.curasmaestras.value(0, s("ccondlabor")).toString().trimmed() == u"03") {
            QStringList lines;
            for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) lines << l.ccodigolin;
            // The definitions are read once for all the lines and looked up per loan in memory. A
            // loan whose line has none passes nullopt, and resignationCharge decides the amount
            // from that.
            const auto definitions = readResignationCharges(m_conn, lines);
            for (int i = 0; i < m_ctx.curcrprestamo01.size(); ++i)
                m_ctx.curcrprestamo01.edit(i, [&](LiquidationLoan& l) {
                    const auto found = definitions.find(l.ccodigolin.trimmed());
                    l.ncargotran = resignationCharge(found == definitions.end() ? std::nullopt : std::optional(found->second),
                                                     l.ccodigolin, l.nnumcuotas.toLongLong(), l.npagosefec.toLongLong(),
                                                     l.nsaldocred);
                });
            m_ctx.curcrprestamo01.leaveRow();
        }
    } else {
        out.remainder = remainderOf(v);
    }
    out.hideAccountControls = m_in.isClient({"0032"});
    // Only client 0233 gets a value here: the interest exception is available while the products
    // are not all ticked.
    if (m_in.isClient({"0233"})) out.exceptionEnabled = !ticked;
    return out;
}

// Reloads the products with or without their interest. With no products in the list, ticking is
// refused before the context changes, and the outcome asks the screen to take the tick back.
EditOutcome LiquidationEdits::interestException(bool ticked) {
    EditOutcome out;
    LiquidationValues& v = m_ctx.values;
    if (ticked && m_ctx.curdededucaso01.isEmpty()) {
        m_questions.refuse(s("No existen productos para aplicar la excepción de los pagos de intereses."), kSystem,
                           Dialogs::Icon::Information);
        out.exceptionUnticked = out.refused = true;
        return out;
    }
    v.vpbn_totalproducto = Decimal();
    // The switch has the opposite sense of the tick: a ticked exception sets it to false. It is
    // set before the products are loaded again, so that the load works with the new choice.
    m_ctx.switches.prp_noliquidainter = !ticked;
    LiquidationProducts products(m_conn, m_ctx, m_questions, m_in, m_today, m_memberWord);
    products.user = m_user;
    products.met_traeproductos();
    // In a projection the filter is dropped before the total is taken, so ticked rows it was
    // hiding count as well.
    if (v.vpbn_proyeccion == 1) m_ctx.curdededucaso01.clearFilter();
    // met_validaproductosgrid
    reloadCharges();
    v.vpbn_totalproducto = tickedProductsTotal();
    const auto rows = m_ctx.curdededucaso01.allRows();
    // Without a ticked product the pay-out options and the remainder are left unset in the
    // outcome.
    if (std::any_of(rows.begin(), rows.end(), [](const LiquidationProduct& p) { return p.naplica == 1; })) settle(out);
    return out;
}

// Corrects the typed amount first and totals afterwards, so the total and the remainder never
// include a rejected figure. Only a negative amount marks the outcome as refused.
EditOutcome LiquidationEdits::amountToCancel(int row, const Decimal& previous) {
    EditOutcome out;
    LiquidationValues& v = m_ctx.values;
    const LiquidationLoan& l = m_ctx.curcrprestamo01.shown(row);
    if (l.nmtocancel < Decimal()) {
        m_questions.refuse(s("Lo que se va a cancelar no puede ser menor que cero"), kSystem, Dialogs::Icon::Stop);
        m_ctx.curcrprestamo01.edit(row, [&](LiquidationLoan& r) { r.nmtocancel = previous; });
        out.refused = true;
    } else if (l.nmtocancel > l.nsaldocred + l.ninteres + l.ncargotran) {
        m_questions.refuse(s("Lo que se va a cancelar no puede ser mayor al saldo del crédito"), kSystem, Dialogs::Icon::Stop);
        m_ctx.curcrprestamo01.edit(row, [](LiquidationLoan& r) { r.nmtocancel = r.nsaldocred; });
    }
    // Client 0414's grid may show the copy: it shows the amount the credit kept.
    if (m_ctx.creditsShownFromCopy && row < m_ctx.cur_credits.size()) {
        const Decimal kept = m_ctx.curcrprestamo01.shown(row).nmtocancel;
        m_ctx.cur_credits.edit(row, [&](LiquidationLoan& r) { r.nmtocancel = kept; });
    }
    v.vpbn_totalcreditos = Decimal();
    for (int i = 0; i < m_ctx.curcrprestamo01.size(); ++i) v.vpbn_totalcreditos += m_ctx.curcrprestamo01.shown(i).nmtocancel;
    out.enabling = payoutEnabling(v, m_in);
    out.remainder = remainderOf(v);
    return out;
}

// Restores the previous amount when the typed one is negative; zero is accepted. Nothing is
// totalled here: that happens in chargesCellMoved.
EditOutcome LiquidationEdits::chargeTyped(int row, const Decimal& previous) {
    EditOutcome out;
    if (m_ctx.curdecodcargo01.at(row).nmontocargo < Decimal()) {
        m_questions.refuse(s("El monto del cargo no puede ser menor que cero"), kSystem, Dialogs::Icon::Stop);
        m_ctx.curdecodcargo01.edit(row, [&](ProductCharge& c) { c.nmontocargo = previous; });
        out.refused = true;
    }
    return out;
}

// Totals the charges again from all rows, then recalculates the cancellation before reading the
// remainder. With no charges listed, the values and the outcome stay untouched.
EditOutcome LiquidationEdits::chargesCellMoved() {
    EditOutcome out;
    if (m_ctx.curdecodcargo01.isEmpty()) return out;
    LiquidationValues& v = m_ctx.values;
    v.vpbn_cargototal = Decimal();
    for (const ProductCharge& c : m_ctx.curdecodcargo01.allRows()) v.vpbn_cargototal += c.nmontocargo;
    met_calculacancelacion(m_ctx, m_in);
    out.remainder = remainderOf(v);
    return out;
}

// Returns the line's own term only when cplazorenu is "S". Zero stands for a failed call, an
// unknown line and a line without that mark alike.
int LiquidationEdits::met_getnplazorenu(const QString& line) {
    Cursor answer;
    // Asked inside the firm run's transaction: a failure is undone alone (and logged), so
    // PostgreSQL's transaction stays usable, and the line has no special term.
    if (!cashdesk::apply::loanupdate::callTolerated(m_conn, kScreen, s("Usp_Sel_Creditos_GetParaAdiLinea_Filter"),
                                                    {line.trimmed()}, &answer))
        return 0;
    if (answer.isEmpty() || answer.value(0, s("cplazorenu")).toString().trimmed() != u"S") return 0;
    return answer.value(0, s("nplazorenu")).toInt();
}

// A failed count is logged and answered as false, so datesProcedure then skips its procedure and
// the run goes on.
bool LiquidationEdits::memberHasCreditsWithBalance() {
    Cursor read;
    if (!m_conn.execTolerant(s("SELECT COUNT(*) FROM crprestamo WHERE cidasociad = ? AND nsaldocred > 0"), {member()}, &read)) {
        errorlog::recordLast(kScreen, m_conn);
        return false;
    }
    return read.value(0, 0).toInt() > 0;
}

// Runs a date procedure for the member if he has a credit with a balance. A failure is logged and
// shown, but there is no result to test, so the caller carries on.
void LiquidationEdits::datesProcedure(const char* procedure, const char* failure) {
    if (!memberHasCreditsWithBalance()) return;
    Cursor answer;
    QString why;
    // In a savepoint of its own: inside the firm run's transaction a failure here is
    // undone alone and leaves the transaction usable on both engines.
    {
        // The chain stops at the first step that fails: opening, calling or committing. The block
        // closes the savepoint before the failure is logged, so the log entry is written outside
        // the part that is undone.
        Transaction alone(m_conn);
        if (alone.ok() && ServerCatalog::instance().call(m_conn, s(procedure), {member()}, &answer, &why) && alone.commit())
            return;
    }
    // The call fills the reason itself; when it is empty, as when the savepoint could not be
    // opened, the connection's last error is logged instead.
    errorlog::record(kScreen, s(procedure), why.isEmpty() ? m_conn.lastError() : why);
    m_questions.refuse(s(failure) + u'\n' + s("Por favor verifique el proceso."), kSystem, Dialogs::Icon::Exclamation);
}

void LiquidationEdits::met_respfechas() {
    // An installation without this procedure skips the backup of the dates quietly, before the
    // credits are counted.
    if (!m_in.hasProcedure(s("Usp_Ins_Asociados_RespFechasCredi_Filter"))) return;
    datesProcedure("Usp_Ins_Asociados_RespFechasCredi_Filter",
                   "Se produjo una inconsistencia respaldando la fecha de próximo abono de los créditos con saldo. ");
}

void LiquidationEdits::met_updfechdes() {
    datesProcedure("Usp_Upd_Asociados_ActFechasCreDesc_Filter",
                   "Se produjo una inconsistencia actualizando la fecha de próximo abono de los créditos con saldo al "
                   "descubierto. ");
}

// Checks a typed account against cocatalogo and hands back its description. A blank account is
// valid and gives an empty description; the pointer may be null when the caller wants only the
// check.
bool met_buscadetcta(Connection& c, const LiquidationQuestions& questions, const QString& account, QString* description) {
    if (description) description->clear();
    const QString code = account.trimmed();
    if (code.isEmpty()) return true;
    const QString title = QStringLiteral("Mensaje del Sistema");
    Cursor CurDetCta0401;
    if (!c.execTolerant(s("SELECT cdescripci, cauxiliarc FROM cocatalogo WHERE ccuentacon = ?"), {code}, &CurDetCta0401)) {
        errorlog::recordLast(kScreen, c);
        questions.refuse(s("No se pudo consultar la cuenta en el catálogo de cuentas.\n") + sqlErrorMessage(c), title,
                         Dialogs::Icon::Stop);
        return false;
    }
    if (CurDetCta0401.isEmpty()) {
        // An account missing from the chart would give the entry a line on an unknown account.
        questions.refuse(s("La cuenta ") + code + s(" no existe en el catálogo de cuentas"), title, Dialogs::Icon::Exclamation);
        return false;
    }
    const QString text = CurDetCta0401.value(0, s("cdescripci")).toString().trimmed();
    // Set before the auxiliary test, so the description is handed back even when the account is
    // then refused for having "N" in cauxiliarc.
    if (description) *description = text;
    if (!text.isEmpty() && CurDetCta0401.value(0, s("cauxiliarc")).toString().trimmed() == u"N") {
        questions.refuse(s("Solamente se aceptan cuentas de auxiliar"), title, Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace members::liquidation
