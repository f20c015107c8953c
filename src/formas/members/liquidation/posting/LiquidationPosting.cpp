/*
 * Settles a leaving member's products, charges and loans in one fixed sequence, as a projection or
 * as a firm run inside a transaction. The steps hand figures to each other through the shared
 * context values and through fields such as m_running and m_entryNumber, so a step moved ahead of
 * its source works on old or empty data. Totals are built first, then the entry number is fixed,
 * and then products, charge lines and loans take the running amount in turn. A step that fails
 * leaves its text in m_problem and ends the run. The firm run starts from the line list and the
 * row snapshots that a projection left in the context.
 */
#include "LiquidationPosting.h"

#include "EntryNumber.h"
#include "LiquidationWriters.h"
#include "LoanSettlement.h"
#include "ProductCancellation.h"
#include "SettlementLines.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "db/RowClaim.h"
#include "formas/members/liquidation/MemberItems.h"
#include "formas/members/liquidation/UnchangedSinceLoad.h"
#include "formas/members/liquidation/load/LiquidationProducts.h"
#include "formas/members/liquidation/totals/ResignationCharge.h"
#include "schema/ServerCatalog.h"
#include "services/BankBalance.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <array>

namespace members::liquidation {

namespace {

const QString kTitle = QStringLiteral("Mensaje del sistema");
const QString kTitleCapital = QStringLiteral("Mensaje del Sistema");

// Reads the first row of curasmaestras as trimmed text. No row, or a cursor without that column,
// gives an empty string, so a comparison with a code simply fails instead of reading a missing
// cell.
QString memberRowText(const LiquidationContext& ctx, const char* column) {
    if (ctx.curasmaestras.isEmpty() || !ctx.curasmaestras.hasColumn(QString::fromLatin1(column))) return {};
    return ctx.curasmaestras.value(0, QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

// The guard starts with false and is replaced at the start of each run, once the projection or
// firm mode is known. The default reload builds its loader at call time, so it sees the context
// and inputs as they are then; a caller may put another function in its place before running.
LiquidationPosting::LiquidationPosting(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions,
                                       Installation in, QDate workingDate, PostingInputs inputs, Transaction* firmRun)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_inputs(std::move(inputs)),
      m_firmRun(firmRun), m_guard(false) {
    reloadProducts = [this] {
        LiquidationProducts p(m_conn, m_ctx, m_questions, m_in, m_today, m_inputs.memberWord);
        p.user = m_inputs.user;
        return p.reloadForPosting();
    };
}

// Records the failure without showing anything; a step that wants a dialog calls
// m_questions.refuse first. It returns false so that a step can end with "return fail(...)".
bool LiquidationPosting::fail(const QString& text) {
    m_problem = text;
    m_ctx.values.vpbn_sqlerror = 1;
    return false;
}

bool LiquidationPosting::run(const PostingDifferences& d) {
    // What the member's load read serves this one posting (LiquidationContext::loadedItems).
    const struct LoadedReadsEnd {
        // The destructor runs on each way out of run, failed steps included, so a later run on the
        // same context cannot settle from items or products read for this one.
        LiquidationContext& ctx;
        ~LoadedReadsEnd() {
            ctx.loadedItems.reset();
            ctx.productsAsLoaded.clear();
        }
    } loadedReadsEnd{m_ctx};
    // The mode is read from the context at each run, so the guard is rebuilt here, and what an
    // earlier run left in the header, entry number, day document and running amount is cleared
    // before a step can pick it up.
    m_guard = PostingGuard(firm());
    m_problem.clear();
    m_problemShown = false;
    m_header = {};
    m_entryNumber.clear();
    m_dayDocument.reset();
    m_running = Decimal();
    // The three conditions are tested before the first write: a transaction was given, it is still
    // good, and the connection is really inside one. Otherwise a failure halfway could leave part
    // of the liquidation stored.
    if (firm() && (!m_firmRun || !m_firmRun->ok() || !m_conn.inTransaction()))
        return fail(QStringLiteral("La liquidación en firme solo se puede aplicar dentro de su transacción."));
    // The firm run settles from the rows this projection starts from.
    if (!firm()) {
        // The loans are recorded before loansTotal can write ncargotran into them. The projected
        // payroll starts under this member with both of its parts unset.
        m_ctx.listedLoans = LiquidationContext::ListedLoans{member(), m_ctx.curcrprestamo01.allRows()};
        m_ctx.projectedPayroll = LiquidationContext::ProjectedPayroll{member(), std::nullopt, std::nullopt};
    }

    if (!productsTotal()) return false;
    // This has to follow productsTotal, whose reload refills the list; taken earlier, the snapshot
    // would hold the rows from before the reload.
    if (!firm()) m_ctx.listedProducts = LiquidationContext::ListedProducts{member(), m_ctx.curdededucaso01.allRows()};
    startValues();
    productsNetOfCharges();
    if (firm() && d.registersInvoicingCharges && m_ctx.switches.prp_registrarcargos && !invoicingCharges()) return false;
    loansTotal();
    availableAmount();
    // The number is the prefix plus the trimmed consecutive: " 000123 " gives "L-000123".
    m_ctx.properties.prp_numliquidacion = QStringLiteral("L-") + m_ctx.values.vpbc_cconsectut.trimmed();
    projectionHeader(d);
    if (!pendingInstalments()) return false;
    if (!entryNumber(d)) return false;
    // From here m_running carries the money: products sets it, chargeLines lowers it by the
    // charges, and loans hands it to the settlement. With products at 1050 and charges of 30, the
    // loans start from 1020.
    if (!products(d)) return false;
    chargeLines();
    if (!readCutfeliqin()) return false;
    emptyAccrualLists();
    if (!loans(d)) return false;
    if (firm() && !firmTail(d)) return false;
    return true;
}

// Gathers what earlier steps found (entry number, pending flag, transit choice, cutfeliqin), so it
// must come after all of them. The settlement's own interest function is replaced only when the
// caller supplied one. On failure the problem is copied from the settlement, and whether a message
// was already shown is taken from it too, which keeps the caller from showing it twice.
bool LiquidationPosting::loans(const PostingDifferences& d) {
    LoanSettlementRun run{m_entryNumber, m_pendingFlag, m_inTransit, m_cutfeliqin,
                          {d.readsLiquidatedWithBalance, d.paymentsSkipLineChangeOf0114}};
    LoanSettlement settlement(m_conn, m_ctx, m_questions, m_in, m_today, m_guard, m_inputs, std::move(run));
    if (loanInterest) settlement.loanInterest = loanInterest;
    if (settlement.settleAll(m_running)) return true;
    m_problem = settlement.problem();
    m_problemShown = !settlement.shownMessage().isEmpty();
    m_ctx.values.vpbn_sqlerror = 1;
    return false;
}

// Reloads the products and adds principal and interest of the rows with naplica 1. Rows of 1000 +
// 50 applied and 300 + 10 not applied give 1050. A projection goes on even when nothing was
// reloaded and drops the list's filter; a firm run needs at least one product.
bool LiquidationPosting::productsTotal() {
    const int reloaded = reloadProducts();
    Decimal total;
    for (const LiquidationProduct& p : m_ctx.curdededucaso01.allRows())
        if (p.naplica == 1) total += p.nmtoprinci + p.nmtointere;
    m_ctx.values.vpbn_totalproducto = total;
    if (!firm()) {
        m_ctx.curdededucaso01.clearFilter();
        return true;
    }
    if (reloaded < 1) return fail(QStringLiteral("No se pudieron cargar los productos del asociado."));
    return true;
}

// The line list is emptied in a projection only. A firm run works over the lines the projection
// built, and clearing them here would lose them.
void LiquidationPosting::startValues() {
    m_ctx.values.vpbm_montos.fill(Decimal());
    m_ctx.properties.prp_cval = QStringLiteral("N");
    if (!firm()) m_ctx.curliquidacion.clear();
}

// The deduction uses the charge total held on entry; only then is that total summed again from the
// charge rows, if there are any. With products of 1050, a held total of 30 and rows of 20 and 10,
// the products become 1020 and the charges stay 30. Because productsTotal sums the products afresh
// in each run, the deduction does not pile up from one run to the next.
void LiquidationPosting::productsNetOfCharges() {
    LiquidationValues& v = m_ctx.values;
    v.vpbn_totalproducto = v.vpbn_totalproducto - v.vpbn_cargototal;
    if (!m_ctx.curdecodcargo01.isEmpty()) {
        Decimal charges;
        for (const ProductCharge& c : m_ctx.curdecodcargo01.allRows()) charges += c.nmontocargo;
        v.vpbn_cargototal = charges;
    }
}

// Sends one procedure call per charge and stops at the first one refused or failed. Calls already
// made belong to the firm run's transaction, which run has checked before reaching this step.
bool LiquidationPosting::invoicingCharges() {
    const QString text = QStringLiteral("Se produjo una inconsistecia al registrar los cargos en la bitacora de facturación electrónica.");
    for (const ProductCharge& c : m_ctx.curdecodcargo01.allRows()) {
        if (!m_guard.mayWrite(QStringLiteral("USP_PROD_INS_RegistrarCargosCobradosFactur")))
            return fail(PostingGuard::refusedMessage(QStringLiteral("USP_PROD_INS_RegistrarCargosCobradosFactur")));
        QString message;
        if (!ServerCatalog::instance().call(m_conn, QStringLiteral("USP_PROD_INS_RegistrarCargosCobradosFactur"),
                                            {member(), c.ccoddeducc.trimmed(), c.cnumdeducc.trimmed(), c.ccodcargos.trimmed(),
                                             c.nmontocargo.toString(2), m_inputs.user, QStringLiteral("LQ"), QString(), QString()},
                                            nullptr, &message)) {
            m_questions.refuse(text, kTitleCapital, Dialogs::Icon::Stop);
            return fail(text);
        }
    }
    return true;
}

// Client 0414 takes its loan total from vlcn_montocred, whatever the rows add up to; other clients
// take the sum of nmtocancel, so loans of 400 and 250 give 650. For 0414 with labour condition 03,
// the resignation charge of each loan is first worked out from its line, instalments, payments
// made and balance, and stored in ncargotran.
void LiquidationPosting::loansTotal() {
    m_ctx.curcrprestamo01.leaveRow();
    const bool of0414 = m_in.isClient({"0414"});
    if (of0414 && memberRowText(m_ctx, "ccondlabor") == u"03")
        for (int i = 0; i < m_ctx.curcrprestamo01.size(); ++i) {
            const LiquidationLoan& l = m_ctx.curcrprestamo01.at(i);
            const Decimal charge = resignationCharge(readResignationCharge(m_conn, l.ccodigolin), l.ccodigolin,
                                                     l.nnumcuotas.toLongLong(), l.npagosefec.toLongLong(), l.nsaldocred);
            m_ctx.curcrprestamo01.write(i, [&](LiquidationLoan& r) { r.ncargotran = charge; });
        }
    Decimal total;
    for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) total += l.nmtocancel;
    m_ctx.values.vpbn_totalcreditos = of0414 ? m_ctx.values.vlcn_montocred : total;
}

// Needs the products already net of charges and the loans total, so it follows both steps. Each
// side is rounded to four decimals before the subtraction: 1020 less 650 leaves 370. Nothing holds
// the result at zero, so loans above the products give a negative amount.
void LiquidationPosting::availableAmount() {
    LiquidationValues& v = m_ctx.values;
    v.vpbn_montodisponible = m_in.isClient({"0414"})
        ? v.vlcn_montoso
        : v.vpbn_totalproducto.rounded(4) - v.vpbn_totalcreditos.rounded(4);
}

// Custody names are looked up only when vpbc_ccustofirme is "C"; otherwise the origin and
// destination labels stay empty, as run has reset the header. The available label repeats the
// products net of charges, while the loans have a label of their own: 1020 and 650, not 370.
void LiquidationPosting::projectionHeader(const PostingDifferences& d) {
    LiquidationValues& v = m_ctx.values;
    if (v.vpbc_ccustofirme.trimmed() == u"C") {
        m_header.lbtcustodiasi = QStringLiteral("SI");
        if (d.custodyNamesOfFourPairs) {
            v.vpbc_nomcusori = met_traedetall2(m_conn, DetailLookup::ProductDescription, v.vpbc_cprocusor);
            v.vpbc_nomcusdes = met_traedetall2(m_conn, DetailLookup::ProductDescription, v.vpbc_cprocusde);
            // Looks up a single code by putting it first and leaving the other three places empty,
            // which gives each pair its own name. A blank code gives an empty name without a
            // query.
            auto one = [&](const QString& code) {
                return code.trimmed().isEmpty()
                    ? QString()
                    : met_traedetall2(m_conn, DetailLookup::ProductDescription, {code, QString(), QString(), QString()});
            };
            for (size_t k = 0; k < 4; ++k) {
                v.vpbc_nomcusor[k] = one(v.vpbc_cprocusor[k]);
                v.vpbc_nomcusde[k] = one(v.vpbc_cprocusde[k]);
            }
        } else {
            v.vpbc_nomcusori = met_traedetalle(m_conn, DetailLookup::ProductDescription, v.vpbc_cprocusori);
            v.vpbc_nomcusdes = met_traedetalle(m_conn, DetailLookup::ProductDescription, v.vpbc_cprocusdes);
        }
        m_header.lbtcustodiaor = v.vpbc_nomcusori;
        m_header.lbtcustodiade = v.vpbc_nomcusdes;
    } else {
        m_header.lbtcustodiasi = QStringLiteral("NO");
    }
    m_header.lbttotalprodutos = shownAmount(v.vpbn_totalproducto);
    m_header.lbttotalcargos = shownAmount(v.vpbn_cargototal);
    m_header.lbttotaldisponible = shownAmount(v.vpbn_totalproducto);
    if (m_in.isClient({"0414"})) v.vpbn_totalcreditos = v.vlcn_montocred;
    m_header.lbttotalcreditos = shownAmount(v.vpbn_totalcreditos);
}

// Decides whether the member has pending loan instalments. The count comes from the first source
// at hand: the projected items, then items held on this connection, then a COUNT query. Both item
// lists are counted by the same rule as the query, so the flag does not depend on the source.
bool LiquidationPosting::pendingInstalments() {
    // A payroll run adds the member's items in a transaction opened on his institution's
    // row (its claim of asinttrab). The firm run holds the rows of the institutions his
    // items come from before it counts them: a payroll run under way refuses the
    // liquidation here, and one that starts after waits for nothing but is refused its
    // claim until the liquidation ends, so no item it adds stays open beside a loan the
    // liquidation settles. (SQLite: the write transaction keeps every payroll run out.)
    if (firm()) {
        // The UNION takes the institution on the member's own row as well as those on his items,
        // since an item may carry a different one. It also drops duplicates, so an institution
        // found in both places is listed once.
        const rowclaim::Result held = rowclaim::holdAgainstClaims(
            m_conn, QStringLiteral("asinttrab"), QStringLiteral("cinstasoc"),
            QStringLiteral("SELECT cinstuasoc FROM asmaestras WHERE cidasociad = ? UNION SELECT cinstuasoc FROM plenvitran"
                           " WHERE cidasociad = ?"),
            {member(), member()});
        if (held.outcome == rowclaim::Outcome::Failed) {
            errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
            const QString text = sqlErrorMessage(m_conn) + u'\n' + QStringLiteral("No se pudo obtener información de las planillas en tránsito.");
            m_questions.refuse(text, kTitle, Dialogs::Icon::Information);
            return fail(text);
        }
        // Another station's claim is a refusal and not an SQL error, so nothing is logged and no
        // dialog is opened here; the text goes back through fail.
        if (held.outcome == rowclaim::Outcome::Held)
            return fail(QString::fromUtf8("Se está generando o aplicando en otra estación una planilla de la institución del asociado."
                                          " Intente la liquidación cuando termine; el proceso no será realizado."));
    }
    // In a firm run on an engine that can tell whether rows were written since (SQLite's
    // write transaction), the member's items are read here once, counted, and kept for
    // the loans' pass, which takes them while nothing has written them since.
    int count = -1;
    // A count of -1 means not counted yet, which keeps a real count of zero from being asked for
    // again below.
    bool itemsFailed = false;
    // A firm run settling from its projection counts them in the items the projection read,
    // once the member is seen to hold as many open items as it read: an item added since (a
    // payroll generated meanwhile) would be named by no close. A projection counts them in
    // the items the member's load read, which its loans' pass settles from.
    const Cursor* projected = m_ctx.itemsToSettle(member());
    // Unchanged since the member's load, with none of his items written by the run yet
    // (SQLite), his open items are those read: the count could only agree.
    if (projected && firm() && !unchanged::tableAsRead(m_conn, m_ctx, member(), QStringLiteral("plenvitran"))) {
        Cursor open;
        if (!m_conn.exec(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND cstatuspla IN ('P', 'T')"), {member()},
                         &open)) {
            errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
            const QString text = sqlErrorMessage(m_conn) + u'\n' + QStringLiteral("No se pudo obtener información de las planillas en tránsito.");
            m_questions.refuse(text, kTitle, Dialogs::Icon::Information);
            return fail(text);
        }
        // The open items now stored must equal the rows the projection read. If it read 3 and a
        // payroll has since added one, 4 against 3 refuses the run, and the member has to be
        // loaded again.
        if (open.isEmpty() || open.value(0, 0).toInt() != projected->rowCount())
            return fail(QString::fromUtf8("Las cuotas de planilla del asociado cambiaron desde que se calculó la liquidación (se generó"
                                          " o aplicó una planilla en otra estación). Vuelva a cargar el asociado; el proceso no será"
                                          " realizado."));
    }
    if (!projected && firm() && m_conn.inTransaction() && m_conn.writeMark(QStringLiteral("plenvitran"))) {
        // Kept only when nothing wrote their tables while they were read.
        const auto marks = [this] {
            return std::array{m_conn.writeMark(QStringLiteral("plenvitran")), m_conn.writeMark(QStringLiteral("crprestamo")),
                              m_conn.writeMark(QStringLiteral("crcodlinea"))};
        };
        const auto before = marks();
        Cursor items;
        itemsFailed = !m_conn.exec(memberItemsSql(m_conn, false), {member()}, &items);
        if (!itemsFailed && marks() == before) m_ctx.heldItems.keep(m_conn, member(), std::move(items));
    }
    if (const Cursor* held = projected ? projected : m_ctx.heldItems.current(m_conn, member())) {
        const int origin = held->columnIndex(QStringLiteral("corigdeduc")), status = held->columnIndex(QStringLiteral("cstatuspla"));
        count = 0;
        // Only items with origin CR and status P count. One CR item in P, one CR item in T and one
        // item of another origin in P give 1, although all three are open items.
        for (int r = 0; r < held->rowCount(); ++r)
            count += held->value(r, origin).toString() == u"CR" && held->value(r, status).toString() == u"P" ? 1 : 0;
    }
    Cursor r;
    // itemsFailed is tested first, so after a failed read no second statement is sent on the
    // connection and the message still tells of the first error.
    if (itemsFailed || (count < 0 && !m_conn.exec(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND corigdeduc = 'CR'"
                                                 " AND cstatuspla = 'P'"),
                                  {member()}, &r))) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
        const QString text = sqlErrorMessage(m_conn) + u'\n' + QStringLiteral("No se pudo obtener información de las planillas en tránsito.");
        m_questions.refuse(text, kTitle, Dialogs::Icon::Information);
        return fail(text);
    }
    if (count < 0) count = r.isEmpty() ? 0 : int(r.value(0, 0).toInt());
    const bool pending = count > 0;
    // Clients 0147 and 0032 go on as if nothing were pending, so their flag is 0 even with a count
    // above zero. For the others a pending instalment leaves the transit choice empty and
    // vpbc_capliplani as it was.
    if (pending && !m_in.isClient({"0147", "0032"})) {
        m_pendingFlag = 1;
        m_inTransit.clear();
        return true;
    }
    m_pendingFlag = 0;
    // With no pending flag the user's tick decides: "S" counts movements in transit, "N" does not,
    // and the matching sentence is stored in the context.
    m_inTransit = m_ctx.chkccaplatran ? QStringLiteral("S") : QStringLiteral("N");
    m_ctx.values.vpbc_capliplani = m_ctx.chkccaplatran
        ? QStringLiteral("-Se toman en cuenta los movimientos en transito para el calculo")
        : QStringLiteral("-No se toman en cuenta los movimientos en transito para el calculo");
    return true;
}

// A projection uses a fixed ten-digit number and draws nothing, so trying out a liquidation uses
// up no entry number. A firm run draws the real one from the entry type's counter.
bool LiquidationPosting::entryNumber(const PostingDifferences&) {
    if (!firm()) {
        m_entryNumber = QStringLiteral("0000000001");
        return true;
    }
    // The pay-out kinds 1 and 5 write a payment request on the account the pay-out panel
    // shows: its row is claimed before the entry type's counter, the order every writer of
    // an account's documents takes them in (a bank note of the account holds the account
    // and then draws its entry type's number). An account the table lacks is told where
    // the request is written.
    const int kind = m_ctx.values.vpbn_genera;
    const QString account = m_inputs.cmbcuenta.trimmed();
    // A claim that returns false stops the run only when the connection also reports an error;
    // false without an error lets the run go on to draw the number.
    if ((kind == 1 || kind == 5) && !account.isEmpty() && !bankbalance::claim(m_conn, account) && !m_conn.lastError().isEmpty())
        return fail(QStringLiteral("No se pudo tomar el número del asiento de la liquidación.\n") + sqlErrorMessage(m_conn));
    const EntryNumberAnswer a = met_creanumasiento(m_conn, m_questions, m_ctx.values.vpbc_ctipasient,
                                                   m_ctx.values.vpbn_genera, m_ctx.values.vpbn_montodisponible);
    // Zero means the entry type was not found; a negative answer is a failure whose reason is in
    // a.problem. Numbers from 1 up are turned into text and kept for the later steps.
    if (a.number < 1)
        return fail(a.number == 0 ? QStringLiteral("No se encontro el tipo de asiento")
                                  : QStringLiteral("No se pudo tomar el número del asiento de la liquidación.\n") + a.problem);
    m_entryNumber = entryNumberText(a.number);
    return true;
}

bool LiquidationPosting::products(const PostingDifferences& d) {
    LiquidationWriters writers(m_conn, m_ctx, m_questions, m_in, m_today, m_guard, m_inputs);
    // The day document has to be known before the cancellation starts, because the writers put it
    // on the movements as they write them. It is also kept in m_dayDocument for the steps after
    // this one.
    m_dayDocument = dayDocumentAhead(d);
    writers.dayDocument = m_dayDocument;
    ProductCancellation cancellation(m_conn, m_ctx, m_questions, m_in, m_today, writers, m_inputs);
    const QString type = m_ctx.values.vpbc_ctipasient;
    // The amount the cancellation returns becomes the running amount. Failure is asked for
    // separately, since the returned amount alone does not tell it.
    m_running = d.cancelsWithTwin ? cancellation.met_cancelaproducto2(m_entryNumber, type)
                                  : cancellation.met_cancelaproductos(m_entryNumber, type);
    if (cancellation.failed()) return fail(cancellation.problem());
    return true;
}

// Adds the charges to the line list and takes them off the running amount. Lines are added in each
// case except a firm run with the switch on, which relies on the CRG lines already in the list;
// adding them there would repeat the work of the projection.
void LiquidationPosting::chargeLines() {
    const bool switchOn = chargesSwitchOn(m_ctx, m_in);
    if (!switchOn || !firm())
        for (const ProductCharge& c : m_ctx.curdecodcargo01.allRows()) {
            LineValues l;
            l.kind = QStringLiteral("CRG");
            l.number = c.ccodcargos;
            l.description = c.cdescripci;
            l.principal = c.nmontocargo;
            // Each charge line shows the amount before any charge is taken off, because m_running
            // is lowered only after the loop.
            l.available = m_running;
            l.account = c.ccuentacon;
            l.movementKind = QStringLiteral("CR");
            l.currency = m_ctx.values.vpbc_cmonelocal;
            met_actualizacurliquidacion(m_ctx, l);
        }
    if (switchOn) sortLinesByKindDescending(m_ctx);
    Decimal charges;
    // Sums the CRG lines of the list and not the charge rows, so the figure agrees with the lines
    // shown. nmtomorato is added only when nmtointere is zero: principal 20 with nmtomorato 5
    // counts 25, but with nmtointere 1 it counts 20.
    for (const SettlementLine& l : m_ctx.curliquidacion.allRows()) {
        if (l.ctipo.trimmed() != u"CRG") continue;
        charges += l.nmtoprinci;
        if (l.nmtointere.isZero() && l.nmtomorato > Decimal()) charges += l.nmtomorato;
    }
    m_running = m_running - charges;
}

// An asparamete table without rows gives an empty value and the run goes on; only a failed query
// stops it.
bool LiquidationPosting::readCutfeliqin() {
    // The member's load read it with the member parameters; a context loaded another way reads it.
    if (const std::optional<QString> loaded = m_ctx.cutfeliqin()) {
        m_cutfeliqin = *loaded;
        return true;
    }
    Cursor r;
    if (!m_conn.exec(QStringLiteral("SELECT cutfeliqin FROM asparamete"), {}, &r)) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
        const QString text = QStringLiteral("Se produjo una inconsistecia al consultar la tabla de parámetros");
        m_questions.refuse(text, kTitleCapital, Dialogs::Icon::Stop);
        return fail(text);
    }
    m_cutfeliqin = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    return true;
}

// Runs just before the loans are settled, so that accrual rows and a transit payroll date from an
// earlier run are not taken for this one's.
void LiquidationPosting::emptyAccrualLists() {
    m_ctx.cur_planideveng.clear();
    m_ctx.cur_aplicdeven.clear();
    m_ctx.properties.prp_tiene_planilla_tran = false;
    m_ctx.properties.prp_fecha_planilla_tran.clear();
}

}  // namespace members::liquidation
