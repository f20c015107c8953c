#include "LiquidationMemberLoad.h"

#include "LiquidationProducts.h"
#include "formas/members/liquidation/UnchangedSinceLoad.h"
#include "formas/members/liquidation/credits/LiquidationCredits.h"
#include "MemberParameters.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kSystem = QStringLiteral("Mensaje del sistema");
using Verdict = MemberLoadOutcome::Verdict;

MemberLoadOutcome refused(std::optional<bool> projection = std::nullopt) {
    MemberLoadOutcome o;
    o.verdict = Verdict::Refused;
    o.projectionEnabled = projection;
    return o;
}

}  // namespace

LiquidationMemberLoad::LiquidationMemberLoad(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions,
                                             Installation in, QDate workingDate, QString memberWord, QString userCode)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_memberWord(std::move(memberWord)),
      m_user(std::move(userCode)) {}

bool LiquidationMemberLoad::refuse(const QString& text, const QString& title, Dialogs::Icon icon) {
    m_questions.refuse(text, title, icon);
    return false;
}

MemberLoadOutcome LiquidationMemberLoad::validate(const QString& boxValue) {
    const QString id = boxValue.trimmed();
    m_ctx.values.vpbc_cidasociad = id;
    // What an earlier load read serves no posting after this one.
    m_ctx.productsAsLoaded.clear();
    m_ctx.loadedItems.reset();
    // Before any read of the member: what his firm run compares to tell that nothing
    // changed since (SQLite).
    m_ctx.loadMark = unchanged::markAtLoad(m_conn, id);
    if (!id.isEmpty() && m_in.isClient({"0307"}) && !statusOf0307(id).value_or(false)) return refused();
    if (m_ctx.cur_cargosnoplani) m_ctx.cur_cargosnoplani->clear();
    if (!id.isEmpty() && m_in.isClient({"0044"}) && m_in.hasColumn(s("crtipaccge"), s("cnopermliq")) &&
        !notesOf0044(id).value_or(false))
        return refused();
    m_ctx.properties.prp_incocargos = s("N");
    m_ctx.properties.prp_ccuocredes = s("N");

    MemberLoadOutcome out;
    if (id.isEmpty()) {
        m_ctx.values.vpbc_cidasociad = s(" ");
        m_ctx.curdededucaso01.clear();
        m_ctx.curcrprestamo01.clear();
        out.listsEmptied = true;
        return out;
    }
    m_ctx.values.vpbn_proyeccion = 1;

    // The member's reads that need only his id and the parameters already loaded: the
    // payroll type's days, his row, the liquidation account's currency and the credit
    // parameters as one statement, with the member parameters, each told at its turn as
    // before; the parameters are not sent where the member is missing. Where the one
    // statement fails, each read is sent on its own, so that the failing one is told as it
    // is when it fails alone. The products' candidates and charges and the credits' list
    // (with the member's items and charges) need nothing but his id and the day: they go
    // in the same round trip on PostgreSQL (LiquidationProducts::appendAhead), taken by
    // their steps when these come to them.
    Cursor days, parameters, first;
    m_ctx.loadedCutfeliqin = {};
    MemberParameters member(m_conn, m_ctx, m_questions, m_in, m_memberWord);
    LiquidationProducts products(m_conn, m_ctx, m_questions, m_in, m_today, m_memberWord);
    products.user = m_user;
    products.chargesFor = boxValue;
    // The credits' list is read in the products' round trip: nothing the products' load
    // does writes the loans, their lines or the items it reads.
    LiquidationCredits listed(m_conn, m_ctx, m_questions, m_in, m_today);
    listed.holdsArrears = true;
    if (!credits) products.alongside = &listed.listReadsAhead();
    std::vector<Connection::Statement> reads{member.firstReads(&first), {s("SELECT * FROM asparamete"), {}, &parameters}};
    reads[1].needsRowsOf = 0;
    const bool ahead = products.appendAhead(reads, 0);
    m_conn.readTogether(reads);
    if (ahead) products.takeAhead(reads);
    if (reads[0].ok) {
        member.takeFirstReads(reads[0], days);
    } else {
        // The payroll type's days, with the grace days of the payroll parameters: what the
        // member's arrears take in the credits' loads and the postings (memberDays).
        reads = {{s("SELECT t.nnumerdias, t.ndiasxano, (SELECT g.ndias_mora FROM plparametr g LIMIT 1) AS ndias_mora,"
                    " m.cidasociad FROM asmaestras m JOIN astipoplan t ON t.ctipoplani = m.ctipoplani WHERE m.cidasociad = ?"),
                  {id}, &days},
                 {s("SELECT * FROM asparamete"), {}, &parameters}};
        reads[1].needsRowsOf = 0;
        member.askWith(reads, 0);
        m_conn.readTogether(reads);
        member.takeAnswers(reads);
        if (!reads[0].ok) {
            // A read that failed says nothing of his payroll type: its failure is told.
            errorlog::record(kScreen, reads[0].sql, reads[0].error);
            refuse(s("No se pudo leer el tipo de planilla del") + m_memberWord.chopped(m_memberWord.endsWith(u' ') ? 1 : 0)
                       + s(".\n") + sqlErrorMessage(reads[0].error, reads[0].errorIsOurs),
                   kSystem, Dialogs::Icon::Stop);
            return refused();
        }
    }
    if (days.isEmpty()) {
        refuse(s("El proceso de liquidación no podrá cobrar intereses ya que el tipo de planilla se encuentra mal definida."),
               kSystem, Dialogs::Icon::Information);
        return refused();
    }
    m_ctx.curDatosAso = days;
    m_ctx.chkccaplatran = m_ctx.memberParameter(s("caplantran")) == u"S";

    if (!reads[1].ok) {
        // Without the parameters the member cannot be loaded; the box keeps the focus and
        // the user is told why, not left in it without a word.
        errorlog::record(kScreen, reads[1].sql, reads[1].error);
        refuse(s("No se pudieron leer los parámetros de asociados.\n") + sqlErrorMessage(reads[1].error, reads[1].errorIsOurs),
               kSystem, Dialogs::Icon::Stop);
        return refused();
    }
    const int at = parameters.columnIndex(s("caplfecren"));
    m_ctx.properties.prp_caplfecren = parameters.isEmpty() || at < 0 ? QString() : parameters.value(0, at).toString().trimmed();
    // The posting's cutfeliqin, from this same read.
    const int cut = parameters.columnIndex(s("cutfeliqin"));
    if (parameters.isEmpty() || cut >= 0)
        m_ctx.loadedCutfeliqin = {id, parameters.isEmpty() ? QString() : parameters.value(0, cut).toString().trimmed(), {}};

    if (!member.met_traeasociado()) {
        out.projectionEnabled = false;
        return out;
    }
    out.memberFound = true;
    // Client 0354's record of product 0009, once the member is known to be resigned.
    if (m_in.isClient({"0354"}) && !writeEmployerContribution(id)) {
        out.projectionEnabled = false;
        return out;
    }

    if (products.met_traeproductos() != 1) {
        out.projectionEnabled = false;
        return out;
    }
    if (products.met_traecargos(boxValue) != 1) {
        out.projectionEnabled = false;
        return out;
    }
    // The loans' arrears are listed and kept for the firm run, not written by the load.
    listed.listReadsAnswered = products.alongsideAnswered;
    const int creditsLoaded = credits ? credits() : listed.met_traecreditos();
    out.projectionEnabled = creditsLoaded == 1;
    out.loaded = true;
    LiquidationValues& v = m_ctx.values;
    out.payoutDisabled = v.vpbn_totalproducto - v.vpbn_cargototal < v.vpbn_totalcreditos;

    if (m_in.isClient({"0040"}) && !frozenLinesQuestion(id)) return refused(out.projectionEnabled);
    if ((m_in.isClient({"0220"}) || m_ctx.switches.prp_liquidcuentrans) &&
        v.vpbn_totalproducto - v.vpbn_cargototal - v.vpbn_totalcreditos < Decimal())
        out.transitAccountHidden = true;
    if (m_in.isClient({"0040"})) {
        if (const auto refusal = LiquidationChecks(m_conn, m_ctx).met_validaasociado(id)) {
            m_questions.refuse(refusal->text, refusal->title, refusal->icon);
            out.verdict = Verdict::Refused;
            out.screenCleared = true;
            return out;
        }
    }
    accruedInterestCredits(id);
    if (m_in.isClient({"0044"}) && m_in.hasProcedure(s("USP_Sel_Asociados_GetCreDesLiqAso_Filter"))) deductedInstalments(id);
    return out;
}

std::optional<bool> LiquidationMemberLoad::statusOf0307(const QString& id) {
    Cursor found;
    if (!m_conn.exec(s("SELECT cidasociad FROM asmaestras WHERE cidasociad = ? AND cestasocio = ?"), {id, s("R")}, &found)) {
        errorlog::recordLast(kScreen, m_conn);
        return refuse(s("No se pudo obtebner la condición laboral del asociado"), kSystem, Dialogs::Icon::Exclamation);
    }
    if (found.isEmpty()) return refuse(s("El asociado se encuentra liquidado"), kSystem, Dialogs::Icon::Exclamation);
    return true;
}

std::optional<bool> LiquidationMemberLoad::notesOf0044(const QString& id) {
    Cursor notes;
    if (!m_conn.exec(s("SELECT n.cdetallege FROM dedenotaso n WHERE n.cidasociad = ?"
                       " AND n.ccodtipacc IN (SELECT a.ccodtipacc FROM crtipaccge a WHERE a.cnopermliq = ?)"
                       " AND (n.dfechavenc IS NULL OR n.dfechavenc >= ?) ORDER BY n.cconsmensa"),
                     {id, s("S"), m_today}, &notes)) {
        errorlog::recordLast(kScreen, m_conn);
        return refuse(s("Inconsistencia al seleccionar los mensajes por trámites para gestiones de cobro."), s("Mensaje"),
                      Dialogs::Icon::Stop);
    }
    const QString text = notes.isEmpty() ? QString() : notes.value(0, 0).toString().trimmed();
    if (text.isEmpty()) return true;
    return refuse(s("Estimado usuario: \n\nNo se puede realizar la liquidación. Por favor validar el siguiente mensaje: \n\n") + text,
                  kSystem, Dialogs::Icon::Information);
}

bool LiquidationMemberLoad::writeEmployerContribution(const QString& id) {
    Cursor balance;
    bool ok = m_conn.exec(s("SELECT nmtoprinci, ninteracum FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?"
                            " ORDER BY cnumdeducc"),
                          {id, s("0009")}, &balance);
    if (ok) {
        const Decimal principal = balance.isEmpty() ? Decimal() : balance.value(0, s("nmtoprinci")).toDecimal().rounded(2);
        const Decimal interest = balance.isEmpty() ? Decimal() : balance.value(0, s("ninteracum")).toDecimal().rounded(2);
        Transaction tx(m_conn);
        ok = tx.ok() && m_conn.exec(s("DELETE FROM asbitpatro WHERE cidasociad = ? AND ccoddeducc = ?"), {id, s("0009")}) &&
             m_conn.exec(s("INSERT INTO asbitpatro (cidasociad, ccoddeducc, nmtointere, nmtoprinci) VALUES (?, ?, ?, ?)"),
                         {id, s("0009"), interest, principal}) &&
             tx.commit();
    }
    if (ok) return true;
    errorlog::recordLast(kScreen, m_conn);
    return refuse(s("No se pudo registrar el aporte patronal del") + m_memberWord + s("en la liquidación.\n") + sqlErrorMessage(m_conn),
                  kSystem, Dialogs::Icon::Stop);
}

bool LiquidationMemberLoad::frozenLinesQuestion(const QString& id) {
    Cursor lines;
    if (!m_conn.exec(s("SELECT l.cdetalleli FROM crcongedis f JOIN crcodlinea l ON l.ccodigolin = f.ccodigolin"
                       " WHERE f.cidasociad = ? ORDER BY f.ccodigolin"),
                     {id}, &lines)) {
        errorlog::recordLast(kScreen, m_conn);
        return true;   // the member check that follows reads the same table and refuses on its failure
    }
    if (lines.isEmpty()) return true;
    QString text = s("El Asociado tiene congeladas las siguiente Líneas de Crédito: \n\r");
    for (int i = 0; i < lines.rowCount(); ++i) text += lines.value(i, 0).toString().trimmed() + s("\n\r");
    text += s("Desea Continuar con el Proceso ? ");
    return m_questions.confirm(text, kSystem);
}

void LiquidationMemberLoad::accruedInterestCredits(const QString& id) {
    bool ran = false;
    if (m_ctx.switches.prp_ccuoperdev == u"S") {
        ran = ServerCatalog::instance().call(m_conn, s("Usp_Sel_General_GetCreIntDevAso_Filter"), {id}, &m_ctx.curCrInDev);
        if (!ran) errorlog::record(kScreen, s("Usp_Sel_General_GetCreIntDevAso_Filter"), m_conn.lastError());
    }
    if (m_ctx.switches.prp_ccuodevdes == u"S" && (!ran || m_ctx.curCrInDev.isEmpty())) {
        if (!ServerCatalog::instance().call(m_conn, s("Usp_Sel_General_GetCreDesLiqAso_Filter"), {id}, &m_ctx.curCrInDev))
            errorlog::record(kScreen, s("Usp_Sel_General_GetCreDesLiqAso_Filter"), m_conn.lastError());
    }
}

void LiquidationMemberLoad::deductedInstalments(const QString& id) {
    Cursor rows;
    if (!ServerCatalog::instance().call(m_conn, s("USP_Sel_Asociados_GetCreDesLiqAso_Filter"), {id}, &rows)) {
        errorlog::record(kScreen, s("USP_Sel_Asociados_GetCreDesLiqAso_Filter"), m_conn.lastError());
        return;
    }
    if (!rows.isEmpty()) m_ctx.properties.prp_ccuocredes = s("S");
}

}  // namespace members::liquidation
