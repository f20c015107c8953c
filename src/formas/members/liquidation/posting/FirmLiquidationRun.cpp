#include "FirmLiquidationRun.h"

#include "LiquidationPosting.h"
#include "LoanPaymentRecord.h"
#include "SettlementLines.h"

#include "formas/members/liquidation/credits/LiquidationCredits.h"
#include "formas/members/liquidation/custody/CustodyProducts.h"
#include "formas/members/liquidation/edits/LiquidationEdits.h"
#include "formas/members/liquidation/load/LiquidationProducts.h"
#include "formas/members/liquidation/load/LiquidationSurplus.h"
#include "formas/members/liquidation/UnchangedSinceLoad.h"
#include "formas/members/liquidation/settlement/ParameterReload.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "db/RowClaim.h"
#include "schema/ServerCatalog.h"
#include "services/CommitOutcome.h"
#include "services/ErrorLog.h"

#include <QScopeGuard>

namespace members::liquidation {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const char* const kScreen = "asfpliqaso";

QString cancelled() { return s("La operación se canceló."); }
QString cancelledShort() { return s("La operación se cancelo"); }

}  // namespace

FirmLiquidationRun::FirmLiquidationRun(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                                       QDate workingDate, FirmRunInputs inputs)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_inputs(std::move(inputs)) {
    voucher = [this](const VoucherInputs& v) {
        LiquidationVoucher(m_conn, m_ctx, m_questions, m_in, m_today, v).met_generacomprovante();
    };
}

QString FirmLiquidationRun::memberTakenMessage() {
    return s("El asociado está siendo liquidado en otra estación o ya fue liquidado; no se realizó ningún cambio.");
}

void FirmLiquidationRun::say(const QString& text, const QString& title, Dialogs::Icon icon) {
    if (!text.isEmpty()) m_questions.refuse(text, title, icon);
}

VoucherInputs voucherInputsFor(const FirmRunInputs& in, bool vlcl_mostrar) {
    VoucherInputs v;
    v.payout = {in.posting.chkcheque, in.posting.opgtipsolic, in.chkctaconta, in.posting.cmbcuenta};
    v.txtaccion = in.txtaccion;
    v.memberName = in.posting.memberName;
    v.time = in.time;
    v.mainCaption = in.mainCaption;
    v.optionCode = in.optionCode;
    v.vlcl_mostrar = vlcl_mostrar;
    return v;
}

VoucherInputs FirmLiquidationRun::voucherInputs() const { return voucherInputsFor(m_inputs, m_in.isClient({"0186"})); }

ClosingInputs FirmLiquidationRun::closingInputs() const {
    ClosingInputs c;
    c.user = m_inputs.posting.user;
    c.time = m_inputs.time;
    c.chkproducto = m_inputs.posting.chkproducto;
    c.payout = voucherInputs().payout;
    return c;
}

int tienectas(Connection& c, const QString& member) {
    Cursor found;
    if (!c.exec(s("SELECT COUNT(*) FROM asctasbanc WHERE cidasociad = ?"), {member}, &found) || found.isEmpty()) {
        errorlog::recordLast(QString::fromLatin1(kScreen), c);
        return -1;
    }
    return found.value(0, 0).toInt() > 0 ? 1 : 2;
}

QString liquidationKindCode(const FirmRunInputs& in) {
    if (in.posting.chkcheque) return s("CK");
    if (in.chkctaconta) return s("CC");
    if (in.posting.chkproducto) return s("PR");
    if (in.posting.chktransitoria) return s("CT");
    return {};
}

void met_cierracursor(LiquidationContext& ctx, const Installation& in) {
    ctx.curdehistosoc.clear();
    if (!chargesSwitchOn(ctx, in)) ctx.curdecodcargo01.clear();
    ctx.curplenvitran01.clear();
    ctx.curdecargotra.clear();
    ctx.curplcargospc01.clear();
    ctx.cur_planideveng.clear();
    ctx.heldItems.clear();
}

// Steps 3 to 6: nothing is written before every answer is in.
bool FirmLiquidationRun::questions() {
    const QString title = s("Mensaje del sistema");
    if (!m_questions.confirm(s("¿Realmente desea realizar el proceso?"), title)) return false;
    if (m_in.isClient({"0100"})) {
        bool withBalance = false;
        for (const SettlementLine& l : m_ctx.curliquidacion.allRows()) withBalance = withBalance || l.nsaldocred > Decimal();
        if (withBalance)
            m_ctx.properties.prp_ajustaplazo_grelvimunta =
                m_questions.confirm(s("¿Desea recalcular la cuota de los créditos que quedarán con saldo?"), title);
    }
    if (m_ctx.properties.prp_incocargos.trimmed() == u"S") {
        say(s("Estimado usuario: ") + s("\n\n") + s("Se produjo una diferencia entre los montos de los cargos en tránsito de los ") +
            s("créditos. Se debe verificar los cargos a nivel interno de la tabla: PLCargosPC.nsaldocarg. ") +
            s(" Comuníquese con Tarvix Tecnología. "));
        return false;
    }
    if (m_inputs.chkndebito) {
        const int accounts = tienectas(m_conn, member());
        if (accounts < 1) {
            say(s("Inconsistencia en el SQL"));
            return false;
        }
        if (accounts == 2 &&
            !m_questions.confirmDefaultNo(s("El ") + m_inputs.posting.memberWord.trimmed() + s(" no tiene cuentas asignadas,") +
                                              s(" ¿Desea continuar con el proceso?"),
                                          title))
            return false;
    }
    return true;
}

FirmRunOutcome FirmLiquidationRun::run() {
    // Steps 1 and 2.
    m_ctx.values.vpbn_proyeccion = 0;
    m_ctx.values.vpbn_sqlerror = 0;
    m_ctx.values.vpbc_destinoplata.clear();
    m_ctx.values.vpbc_tipoproyec = s("En Firme.");
    m_ctx.values.vpbc_cidasociad = m_ctx.values.vpbc_cidasociad.trimmed();
    m_surplusPrepared = false;
    m_aheadRefusal.reset();
    // Every step of the run takes its questions from here: after a write sent ahead
    // failed, the step that meets the failure (refused with its message by the connection)
    // says nothing, and the run tells the failing write's own step instead (refusedInside).
    m_refuse = m_questions.refuse;
    m_questions.refuse = [this](const QString& text, const QString& title, Dialogs::Icon icon) {
        if (!m_aheadRefusal && m_refuse) m_refuse(text, title, icon);
    };
    const auto given = qScopeGuard([this] { m_questions.refuse = m_refuse; });
    if (!questions()) return {};
    met_cierracursor(m_ctx, m_in);

    // Step 8: the transaction opens on the member's row, still resigned; a second
    // workstation is refused at once with nothing written.
    Cursor row;
    const rowclaim::Result claim = rowclaim::beginClaimed(m_conn, s("asmaestras"), s("cidasociad"), member(), {s("cestasocio")}, &row);
    if (claim.outcome == rowclaim::Outcome::Failed) {
        errorlog::record(QString::fromLatin1(kScreen), s("begin transaction"), claim.error);
        say(s("No se pudo iniciar la transacción.") + u'\n' + claim.error, m_inputs.mainCaption);
        return {};
    }
    if (claim.outcome != rowclaim::Outcome::Claimed || row.isEmpty() || row.value(0, 0).toString().trimmed() != u"R") {
        if (claim.outcome == rowclaim::Outcome::Claimed) m_conn.rollback();
        say(memberTakenMessage());
        return {};
    }

    FirmRunOutcome out;
    std::vector<LaterNotice> notices;
    m_ctx.claimedResigned = member();
    // On SQLite, under the write lock: whether nothing changed since the member's load.
    m_ctx.unchangedSinceLoad = unchanged::sinceLoad(m_conn, m_ctx, member());
    const auto unclaimed = qScopeGuard([this] {
        m_ctx.claimedResigned.clear();
        m_ctx.unchangedSinceLoad.reset();
    });
    {
        Transaction tx(m_conn, Transaction::Adopting{});
        ClosingRecords records(m_conn, m_ctx, m_questions, m_in, m_today, closingInputs(), tx);
        m_tx = &tx;
        out = inside(tx, records);
        m_tx = nullptr;
        notices = records.laterNotices();
    }
    if (m_conn.inTransaction() && !out.committed) m_conn.rollback();
    if (!out.committed) return out;
    for (const LaterNotice& n : notices) say(n.text, n.title, n.icon);
    afterCommit(out);
    return out;
}

void FirmLiquidationRun::refuseAhead(Refusal r) {
    if (!m_aheadRefusal) m_aheadRefusal = std::move(r);
}

ClosingRecords::AheadRefused FirmLiquidationRun::refusedAheadAs(const QString& prefix, bool showMain, bool clear) {
    return [this, prefix, showMain, clear](const ClosingAnswer& a) { refuseAhead({prefix + a.message, a.title, showMain, clear}); };
}

FirmRunOutcome FirmLiquidationRun::refusedInside(const QString& stepText, const QString& stepTitle, bool stepShowMain,
                                                 bool stepClear) {
    const Refusal r = m_aheadRefusal.value_or(Refusal{stepText, stepTitle, stepShowMain, stepClear});
    const QString& text = r.text;
    const QString& title = r.title;
    const bool showMain = r.showMain, clear = r.clear;
    if (m_tx) m_tx->rollback();
    if (m_conn.inTransaction()) m_conn.rollback();
    m_ctx.properties.prp_liqenfirme = false;
    m_ctx.productsFromProjection = false;
    m_ctx.payrollFromProjection = false;
    // The surplus instance this run made is gone with the rollback.
    if (m_surplusPrepared) m_ctx.setPreparedSurplus(std::nullopt);
    if (m_refuse) {
        if (!r.before.isEmpty()) m_refuse(r.before, s("Mensaje del sistema"), Dialogs::Icon::Stop);
        if (!text.isEmpty()) m_refuse(text, title, Dialogs::Icon::Stop);
    }
    FirmRunOutcome out;
    out.showMainForm = showMain;
    out.clearScreen = clear;
    return out;
}

FirmRunOutcome FirmLiquidationRun::inside(Transaction& tx, ClosingRecords& records) {
    const QString user = m_inputs.posting.user;
    // Step 9: the payroll backup, sent ahead with the liquidation number's claim where that
    // is the next statement (step 11 would only warn of a failure it met).
    const bool paymentDates = m_ctx.switches.prp_acfechausp.trimmed() == u"S";
    const ClosingRecords::AheadRefused backupAhead = paymentDates ? ClosingRecords::AheadRefused() : refusedAheadAs({}, true, false);
    if (const ClosingAnswer a = records.met_planiresp(backupAhead); !a.ok) return refusedInside(a.message, a.title, true);
    // Step 10: the custody history of a multi-custody installation.
    if (m_ctx.switches.multiCustody()) {
        CustodyProducts custody(m_conn, m_ctx, m_questions, m_in, m_today, m_inputs.posting.memberWord);
        if (!custody.met_pasarahcust())
            return refusedInside(s("Se ha generado un inconveniente,la operación se cancelo"), s("Mensaje del sistema"), true);
    }
    // Step 11: the payment dates backed up (it only warns).
    if (paymentDates)
        LiquidationEdits(m_conn, m_ctx, m_questions, m_in, m_today, m_inputs.posting.memberWord, user).met_respfechas();
    // Step 12: the liquidation's number, claimed and advanced in one statement.
    if (const ClosingAnswer a = records.claimLiquidationNumber(); !a.ok) return refusedInside(a.message, a.title, true);
    // Step 13: the surplus instance when the surplus goes to a product.
    if (m_inputs.posting.chkproducto && m_ctx.values.vpbn_montodisponible > Decimal()) {
        CustodyProducts custody(m_conn, m_ctx, m_questions, m_in, m_today, m_inputs.posting.memberWord);
        if (custody.met_agregaproducto(true) < 1) return refusedInside(cancelledShort(), s("Mensaje del sistema"), true);
        m_surplusPrepared = true;
    }
    // Client 0004's surplus computed at load goes into the instances before their reload.
    if (!writeComputedBalances(m_conn, m_ctx)) {
        errorlog::recordLast(QString::fromLatin1(kScreen), m_conn);
        return refusedInside(cancelled() + u'\n' + sqlErrorMessage(m_conn));
    }

    QString problem;
    if (!posting(tx, records, &problem)) {
        if (problem == LoanPaymentRecord::reversalFailedMessage()) return refusedInside(problem);
        if (!problem.isEmpty()) say(problem);
        return refusedInside(cancelled());
    }
    FirmRunOutcome refused;
    if (!closeMember(records, &refused)) return refused;
    if (const ClosingAnswer a = clientWrites(records); !a.ok) return refusedInside(a.message, a.title);

    // The commit (step 23.6): the claim's transaction, which the run's took over, ends with
    // it; a claim nested in a caller's transaction has its own savepoint released next.
    if (!tx.commit() || (m_conn.inTransaction() && !m_conn.commit())) {
        errorlog::recordLast(QString::fromLatin1(kScreen), m_conn);
        if (m_conn.commitOutcomeUnknown())
            return refusedInside(unknownCommitMessage(m_conn, s("la liquidación del asociado"),
                                                      s("el estado del asociado y los movimientos de la liquidación")),
                                 s("Mensaje del sistema"), true, true);
        return refusedInside(cancelled() + u'\n' + sqlErrorMessage(m_conn), s("Mensaje del sistema"), true, true);
    }
    FirmRunOutcome out;
    out.committed = true;
    out.showMainForm = true;
    out.clearScreen = true;
    return out;
}

bool FirmLiquidationRun::posting(Transaction& tx, ClosingRecords& records, QString* problem) {
    m_ctx.properties.prp_variablecerrojo = 1;
    // Step 15: the products as the projection found them, ticks and all, where the list
    // is only read (each paid-out instance must still hold the balances listed); read again
    // where the read makes or changes something for this run (custody instances, client
    // 0004's surplus and 0233's interest, the surplus instance this run prepared) or where
    // the instances are written one by one (client 0444, the server's product charges).
    m_ctx.values.vpbn_totalproducto = Decimal();
    m_ctx.productsFromProjection = false;
    int reloaded = 1;
    if (productsFromProjection()) {
        m_ctx.curdededucaso01.clear();
        for (const LiquidationProduct& p : m_ctx.listedProducts->rows) m_ctx.curdededucaso01.append(p);
        m_ctx.productsFromProjection = true;
    } else {
        LiquidationProducts products(m_conn, m_ctx, m_questions, m_in, m_today, m_inputs.posting.memberWord);
        products.user = m_inputs.posting.user;
        reloaded = products.met_traeproductos();
        if (reloaded < 1) return false;
    }
    Decimal total;
    for (const LiquidationProduct& p : m_ctx.curdededucaso01.allRows())
        if (p.naplica == 1) total += p.nmtoprinci + p.nmtointere;
    m_ctx.values.vpbn_totalproducto = total;
    m_ctx.curdededucaso01.clearFilter();
    // Step 16: the charges total of the lines (their re-sort belongs to the entry).
    Decimal charges;
    for (const SettlementLine& l : m_ctx.curliquidacion.allRows())
        if (l.ctipo.trimmed() == u"CRG") charges += l.nmtoprinci;
    m_ctx.values.vpbn_cargototal = charges;
    // Step 17: the loans as the projection found them, keeping the amount each one
    // cancels, not read again: the posting's writes are guarded by what a read would bring
    // (each loan's balance: its lock read, its arrears' and balance's updates; each item's
    // and charge's values: their closes). The arrears the screen's load worked out are
    // written here, inside the run. A run without a projection of the member reads them.
    LiquidationCredits credits(m_conn, m_ctx, m_questions, m_in, m_today);
    m_ctx.payrollFromProjection = false;
    if (credits.takeListedLoans()) {
        if (!credits.writeHeldArrears(problem)) return false;
        // The loans' pass takes the items and charges its projection read.
        m_ctx.payrollFromProjection = true;
    } else if (credits.met_traecreditos() < 1) {
        return false;
    }
    // Step 18.
    m_ctx.properties.prp_liqenfirme = true;
    m_ctx.properties.prp_crecaintcr =
        m_in.hasColumn(s("asparamete"), s("crecaintcr")) ? m_ctx.memberParameter(s("crecaintcr")) : s("N");
    // Step 19: the posting, over the products just reloaded.
    // The posting's writes whose answers nothing reads go ahead; a failure among them is
    // told as the posting's own (its problem, then the cancellation).
    PostingInputs inputs = m_inputs.posting;
    inputs.aheadRefused = [this](const QString& problem) {
        refuseAhead({cancelled(), s("Mensaje del sistema"), false, false, problem});
    };
    LiquidationPosting post(m_conn, m_ctx, m_questions, m_in, m_today, inputs, &tx);
    post.reloadProducts = [reloaded] { return reloaded; };
    if (!post.post()) {
        if (!post.problemShown()) *problem = post.problem();
        return false;
    }
    // Step 20: client 015600's term savings liquidated with the member.
    if (m_in.isClient({"015600"}) && m_in.hasColumn(s("decdeducci"), s("cliqproaso"))) {
        const bool flagColumn = m_in.hasColumn(s("dedeahopla"), s("cliqahoaso"));
        for (const LiquidationProduct& p : m_ctx.curdededucaso01.visibleRows()) {
            if (p.naplica != 1) continue;
            Cursor held;
            if (!m_conn.execTolerant(s("SELECT COUNT(*) FROM dedeahopla WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"),
                                     {member(), p.ccoddeducc, p.cnumdeducc}, &held)) {
                errorlog::recordLast(QString::fromLatin1(kScreen), m_conn);
                *problem = s("No se pudo leer el ahorro a plazo del asociado.") + u'\n' + sqlErrorMessage(m_conn);
                return false;
            }
            if (held.isEmpty() || held.value(0, 0).toInt() == 0) continue;
            if (!flagColumn) {
                say(s("No fue posible actualizar el estado del producto de ahorro a plazo."));
                continue;
            }
            m_conn.execTolerant(s("UPDATE dedeahopla SET cstatusaho = 'L', cliqahoaso = 'S' WHERE cidasociad = ? AND ccoddeducc = ?"
                                  " AND cnumdeducc = ?"),
                                {member(), p.ccoddeducc, p.cnumdeducc});
        }
    }
    // Step 21: the accrued interest of the products that pay none at liquidation reversed.
    LoanPaymentRecord loanRecords(m_conn, m_ctx, m_in, m_today, m_inputs.posting.user);
    if (const LoanStepAnswer a = loanRecords.met_revertir_interes(); !a.ok) {
        if (!a.message.isEmpty()) say(a.message, a.title, a.icon);
        *problem = LoanPaymentRecord::reversalFailedMessage();
        return false;
    }
    // Step 22: the policies.
    if (const ClosingAnswer a = records.met_actupoliz(); !a.ok) {
        *problem = a.message;
        return false;
    }
    return true;
}

bool FirmLiquidationRun::productsFromProjection() const {
    const LiquidationValues& v = m_ctx.values;
    return m_ctx.listedProducts && m_ctx.listedProducts->member.trimmed() == member() && v.vpbc_ccustofirme.trimmed() != u"C" &&
           !m_ctx.switches.multiCustody() && !m_surplusPrepared && !m_in.isClient({"0004", "0233"}) &&
           m_ctx.computedBalances.empty() && !clearsResiduesOneByOne();
}

bool FirmLiquidationRun::clearsResiduesOneByOne() const {
    // Client 0444 and the products' charges computed by the server write each instance at
    // its turn through the one-row writer, which a listed balance does not guard.
    return m_in.isClient({"0444"}) || m_ctx.switches.prp_cexuspcarg.trimmed() == u"S";
}

bool FirmLiquidationRun::closeMember(ClosingRecords& records, FirmRunOutcome* refused) {
    // Step 23.1: the member leaves, only while he is still resigned.
    m_ctx.values.vpbc_accionpers = m_inputs.txtaccion.trimmed();
    const bool signatures = !m_in.isClient({"0474"});
    const QString sql = s("UPDATE asmaestras SET dfechasali = ?, cestasocio = 'L', caccionper = ?") +
                        (signatures ? s(", cfirmletra = 'N', cfirmlesms = 'N'") : QString()) +
                        s(" WHERE cidasociad = ? AND cestasocio = 'R'");
    // Sent ahead: it travels with the read of the year close below, which does not need it.
    AheadCheck exit;
    exit.rows = 1;
    exit.failed = exit.otherRows = [this] {
        errorlog::recordLast(QString::fromLatin1(kScreen), m_conn);
        refuseAhead({cancelled(), s("Mensaje del sistema"), true, true});
        return cancelled();
    };
    if (!m_conn.sendAhead(sql, {QDateTime(m_today, QTime(0, 0)), m_ctx.values.vpbc_accionpers, member()}, std::move(exit))) {
        *refused = refusedInside(cancelled(), s("Mensaje del sistema"), true, true);
        return false;
    }
    // Step 23.2: the "LF" record under the number claimed at step 12, with the year close
    // the policies' step read.
    LiquidationRecordValues v;
    if (records.yearClose()) {
        v.yearClose = *records.yearClose();
    } else {
        Cursor accounting;
        if (!m_conn.exec(s("SELECT cfinperpre FROM coparametr"), {}, &accounting)) {
            errorlog::recordLast(QString::fromLatin1(kScreen), m_conn);
            *refused = refusedInside(cancelledShort(), s("Mensaje del sistema"), true, true);
            return false;
        }
        v.yearClose = accounting.isEmpty() ? QString() : accounting.value(0, 0).toString().trimmed();
    }
    v.consecutive = m_ctx.values.vpbc_cconsectut.trimmed();
    v.created = m_today;
    v.amount = m_ctx.values.vpbn_montodisponible.rounded(2);
    v.conditionBefore = m_ctx.values.vpbc_ccodcon1;
    v.conditionAfter = m_ctx.values.vpbc_ccodcondls;
    // The record goes ahead with the collection codes' update (step 23.4) where the
    // parameters are not read again before it (that read would tell of a failure it met).
    const bool claimedOne = records.claimedParameters().rowCount() == 1;
    const ClosingRecords::AheadRefused recordAhead =
        claimedOne ? refusedAheadAs(cancelledShort() + u'\n', true, true) : ClosingRecords::AheadRefused();
    if (const ClosingAnswer a = records.met_actualizaascopaliqu(v, recordAhead); !a.ok) {
        *refused = refusedInside(cancelledShort() + u'\n' + a.message, s("Mensaje del sistema"), true, true);
        return false;
    }
    // Step 23.3: the member parameters read again into the screen's copy; the run goes on
    // whatever it answers (the read is tolerated). The claim of step 12 brought back the
    // parameters' row whole, held by its update until the commit: that row is what the
    // read would find, so it is taken instead; where the claim advanced several rows the
    // table is read again.
    if (claimedOne) m_ctx.cur_paramsocios = records.claimedParameters();
    else ParameterReload(m_conn, m_ctx, m_questions, m_in, m_today).actualizar_cursor_parametros();
    // Step 23.4: the collection codes of the member's loans, tolerated: it carries the
    // record, whose failure stops the run here.
    LoanPaymentRecord(m_conn, m_ctx, m_in, m_today, m_inputs.posting.user).met_actualiza_gestion();
    if (m_aheadRefusal) {
        *refused = refusedInside({});
        return false;
    }
    // Step 23.5: the real payment dates of the uncovered loans.
    const QString dates = s("Usp_Gen_General_ActFecPagRealCr_Filter");
    if (m_ctx.switches.prp_cmantplazo.trimmed() == u"S" && m_in.hasProcedure(dates)) {
        QString why;
        if (!ServerCatalog::instance().call(m_conn, dates, {member()}, nullptr, &why)) {
            errorlog::record(QString::fromLatin1(kScreen), dates, why);
            *refused = refusedInside(s("Se produjo una inconsistencia al verificar la fecha de pago real de los créditos al descubierto"
                                       " del asociado."),
                                     s("Mensaje del Sistema"));
            return false;
        }
    }
    return true;
}

void FirmLiquidationRun::afterCommit(FirmRunOutcome& out) {
    say(s("La operación se realizó con éxito."), s("Mensaje del sistema"), Dialogs::Icon::Information);
    // Steps 36 and 39 to 41.
    if (voucher) voucher(voucherInputs());
    met_cierracursor(m_ctx, m_in);
    // Written: the arrears held at load and the rows the projection found are spent.
    m_ctx.heldArrears.reset();
    m_ctx.loadMark.reset();
    m_ctx.listedLoans.reset();
    m_ctx.listedProducts.reset();
    m_ctx.productsFromProjection = false;
    m_ctx.projectedPayroll.reset();
    m_ctx.payrollFromProjection = false;
    clearMemberBoxes();
    offerDeductionChange();
    if (m_ctx.switches.prp_acfechausp.trimmed() == u"S")
        LiquidationEdits(m_conn, m_ctx, m_questions, m_in, m_today, m_inputs.posting.memberWord, m_inputs.posting.user)
            .met_updfechdes();
    if (chargesSwitchOn(m_ctx, m_in)) m_ctx.curdecodcargo01.clear();
    m_ctx.values.vpbc_numdocume = s("0");
    m_ctx.values.vpbc_destinoplata.clear();
    m_ctx.properties.prp_liqenfirme = false;
    out.clearScreen = m_ctx.values.vpbn_sqlerror == 0;
}

}  // namespace members::liquidation
