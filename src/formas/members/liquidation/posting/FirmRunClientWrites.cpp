// The firm run's client writes, inside its transaction just before the commit: each one
// belongs to the liquidation, so a failure rolls the whole run back unless its outcome is
// one the run ignores (then it runs under a savepoint of its own).
#include "FirmLiquidationRun.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kScreen = QStringLiteral("asfpliqaso");

// A procedure whose outcome is ignored, under a savepoint so a failure leaves the run's
// transaction as it was on both engines.
bool toleratedCall(Connection& c, const QString& procedure, const Params& args, Cursor* out = nullptr) {
    // The savepoint ends with this function, so each call made through here stands or falls alone
    // and the run can go on to its next write. The caller learns of a failure only through false;
    // the text goes to the error log.
    Transaction savepoint(c);
    QString why;
    if (ServerCatalog::instance().call(c, procedure, args, out, &why)) return savepoint.commit();
    errorlog::record(kScreen, procedure, why);
    return false;
}

QString twoDecimals(const Decimal& d) { return d.rounded(2).toString(2); }

}  // namespace

// Runs the writes in a fixed order and returns the first refusal at once, so the writes after it
// are not attempted. The steps that return nothing, payrollRecalculation and liquidationKind,
// cannot stop the run, and neither can the tolerant UPDATE for 0354.
ClosingAnswer FirmLiquidationRun::clientWrites(ClosingRecords& records) {
    const QString consecutive = m_ctx.values.vpbc_cconsectut.trimmed();
    // Client 0362: the deducted and returned instalments settled on the server; an answer
    // "S" in cprodujoin refuses the liquidation with its message.
    if (m_ctx.switches.prp_ccuodevdes.trimmed() == u"S") {
        // The payment dates are updated only when the settlement procedure has not refused. Both
        // calls go through serverAnswer, so a procedure that cannot run counts as done here and
        // only an explicit "S" stops the run.
        if (ClosingAnswer a = serverAnswer(s("Usp_Gen_General_LiqIntDesCreAso_Filter"), {member(), consecutive}); !a.ok) return a;
        const QString dates = s("Usp_Upd_Asociados_ActFecPagCreDes_Filter");
        if (m_in.hasProcedure(dates))
            if (ClosingAnswer a = serverAnswer(dates, {member()}); !a.ok) return a;
    }
    // Both columns are checked first because signatureRecords names them in its UPDATE; on a
    // database without them that statement would fail and refuse the whole liquidation.
    if (m_in.isClient({"0444"}) && m_in.hasColumns(s("asmaestras"), {s("cfirmletra"), s("cfirmconST")}))
        if (ClosingAnswer a = signatureRecords(); !a.ok) return a;
    if (m_in.isClient({"0354"}))
        m_conn.execTolerant(s("UPDATE dededucaso SET ninteracum = 0 WHERE cidasociad = ? AND ccoddeducc = '0009'"), {member()});
    if (m_ctx.switches.multiCustody())
        if (ClosingAnswer a = custodyLog(); !a.ok) return a;
    if (m_in.isClient({"0032", "0220"})) payrollRecalculation();
    if (ClosingAnswer a = paymentsReset(); !a.ok) return a;
    if (ClosingAnswer a = processLog(); !a.ok) return a;
    if (ClosingAnswer a = liquidatedRecords(records); !a.ok) return a;
    liquidationKind();
    if (m_ctx.switches.prp_cusafecliq)
        if (ClosingAnswer a = records.met_salvarbita(); !a.ok) return a;
    // Client 1531: the member's id becomes his identity number, last, so every record
    // above is written under the id it is then changed from.
    if (m_in.isClient({"1531"}))
        if (ClosingAnswer a = records.met_cambioid(); !a.ok) return a;
    return ClosingAnswer::done();
}

// Turns a procedure's first row into an answer. A failed call or an empty result is accepted,
// since toleratedCall has already undone and logged a failure.
ClosingAnswer FirmLiquidationRun::serverAnswer(const QString& procedure, const Params& args) {
    Cursor answer;
    if (!toleratedCall(m_conn, procedure, args, &answer) || answer.isEmpty()) return ClosingAnswer::done();
    // The columns are found by name, whatever their letter case, and -1 marks one that the
    // procedure does not return. A first row with cprodujoin "S " and cmensajeus "X" refuses with
    // "X"; with cprodujoin "N", or without that column, the answer is done whatever the message
    // says.
    int joined = -1, text = -1;
    for (int c = 0; c < answer.columns().size(); ++c) {
        if (answer.columns()[c].compare(u"cprodujoin", Qt::CaseInsensitive) == 0) joined = c;
        if (answer.columns()[c].compare(u"cmensajeus", Qt::CaseInsensitive) == 0) text = c;
    }
    if (joined < 0 || answer.value(0, joined).toString().trimmed() != u"S") return ClosingAnswer::done();
    return ClosingAnswer::failed(text >= 0 ? answer.value(0, text).toString()
                                           : s("Se produjo una inconsistencia en el procedimiento: ") + procedure);
}

// Clears the member's two signature marks, copies his asbificont rows to AHBiFiCont and then
// deletes them. The copy has to come before the DELETE, or there would be nothing left to copy;
// the && chain also keeps the DELETE from being sent when the copy fails.
ClosingAnswer FirmLiquidationRun::signatureRecords() {
    // The time must be "HH:mm:ss", because the joined text is parsed back with that format below
    // and any other form would give an invalid date.
    const QString stamp = m_today.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + m_inputs.time;
    // One list serves both the INSERT and the SELECT, which keeps the columns paired by position.
    // The registration date is added at the end of both, so its value is bound before the member's
    // id.
    const QString columns = s("idbitacora, cidasociad, dfechacest, dfechacepm, cversionst, cversionpm, cactivocpm, cactivocst");
    const bool ok =
        m_conn.exec(s("UPDATE asmaestras SET cfirmletra = 'N', cfirmconST = 'N' WHERE cidasociad = ?"), {member()}) &&
        m_conn.exec(QStringLiteral("INSERT INTO AHBiFiCont (%1, dFechaRegi) SELECT %1, ? FROM asbificont WHERE cidasociad = ?")
                        .arg(columns),
                    {QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss")), member()}) &&
        m_conn.exec(s("DELETE FROM asbificont WHERE cidasociad = ?"), {member()});
    if (ok) return ClosingAnswer::done();
    errorlog::recordLast(kScreen, m_conn);
    return ClosingAnswer::failed(s("Se produjo una inconsistencia al actualizar datos del asociado.") + u'\n' + sqlErrorMessage(m_conn),
                                 s("Mensaje del Sistema"));
}

// Calls the procedure once for each settlement line of type "CRE" and stops at the first failure,
// which refuses the run. With no such line nothing is logged and the answer is done.
ClosingAnswer FirmLiquidationRun::custodyLog() {
    const QString name = s("USP_Ins_Asociados_BitLiquidaciones_Filter");
    for (const SettlementLine& l : m_ctx.curliquidacion.allRows()) {
        if (l.ctipo.trimmed() != u"CRE") continue;
        QString why;
        // The arguments are passed by position, so their order must stay that of the procedure's
        // parameters. Amounts and counts alike go as text with two decimals.
        const Params args{member(), m_ctx.values.vpbc_cconsectut.trimmed(), l.cnumoperac, twoDecimals(l.nnumepagos),
                          twoDecimals(l.nmtocuotas), twoDecimals(l.nmtoprinci), twoDecimals(l.nmtointere),
                          twoDecimals(l.nmtocargos), twoDecimals(l.nmtopoliza), twoDecimals(l.nmtomorato),
                          twoDecimals(l.nsaldocred), twoDecimals(l.ncuotapres), twoDecimals(l.nddiasbase),
                          twoDecimals(l.npagosefec), twoDecimals(l.nprincapro)};
        if (!ServerCatalog::instance().call(m_conn, name, args, nullptr, &why)) {
            errorlog::record(kScreen, name, why);
            return ClosingAnswer::failed(s("Inconsistencia al insertar en la bitácora.") + u'\n' + why);
        }
    }
    return ClosingAnswer::done();
}

void FirmLiquidationRun::payrollRecalculation() {
    Cursor items;
    // Takes the member's payroll rows in status "T" whose loan still has a balance, latest cut-off
    // first and at most 100. Rows are not grouped by loan, so a loan found in three rows is
    // recalculated three times.
    if (!m_conn.execTolerant(s("SELECT p.cnumoperac FROM plenvitran p JOIN crprestamo c ON c.cnumoperac = p.cnumoperac"
                               " WHERE p.cidasociad = ? AND p.cstatuspla = 'T' AND p.cnumoperac IS NOT NULL AND p.cnumoperac <> ''"
                               " AND c.nsaldocred > 0 ORDER BY p.dfechacort DESC LIMIT 100"),
                             {member()}, &items)) {
        errorlog::recordLast(kScreen, m_conn);
        return;
    }
    const QString name = m_in.isClient({"0220"}) ? s("usp_Recalculo_Planillas_pomeli") : s("usp_Recalculo_Planillas");
    // Each recalculation has its own savepoint, so one that fails is logged and undone while the
    // others keep their effect.
    for (int i = 0; i < items.rowCount(); ++i) toleratedCall(m_conn, name, {member(), items.value(i, 0).toString(), 1});
}

ClosingAnswer FirmLiquidationRun::paymentsReset() {
    // Client 0087 resets its payments only with prp_cajusplazo at "S"; the other three do so
    // unconditionally.
    const bool resets = m_in.isClient({"0090", "0100", "0022"}) ||
                        (m_in.isClient({"0087"}) && m_ctx.switches.prp_cajusplazo.trimmed() == u"S");
    // For a client that does not reset, the first half of the condition is already true, so the
    // UPDATE is not sent and the answer is done.
    if (!resets || m_conn.exec(s("UPDATE crprestamo SET npagosefec = 0 WHERE cidasociad = ? AND nsaldocred > 0"), {member()}))
        return ClosingAnswer::done();
    errorlog::recordLast(kScreen, m_conn);
    return ClosingAnswer::failed(s("La operación se canceló.") + u'\n' + sqlErrorMessage(m_conn));
}

ClosingAnswer FirmLiquidationRun::processLog() {
    const QString name = s("Usp_Ins_Maestro_InsertaProcesoBitacora");
    // A missing procedure is accepted, but one that exists and fails refuses the run, unlike the
    // calls made through toleratedCall.
    if (!m_in.isClient({"0101"}) || !m_in.hasProcedure(name)) return ClosingAnswer::done();
    const QString none;
    QString why;
    if (ServerCatalog::instance().call(m_conn, name,
                                       {member(), s("3"), m_inputs.posting.user, m_today.toString(QStringLiteral("yyyy-MM-dd")),
                                        none, none, none},
                                       nullptr, &why))
        return ClosingAnswer::done();
    errorlog::record(kScreen, name, why);
    ClosingAnswer a = ClosingAnswer::failed(s("Inconsistencia generada al ingresar datos en bitacora."), s("Mensaje"));
    return a;
}

// The switch chooses what is kept: "S" stores the settlement detail, "N" stores products and then
// credits provided the procedure exists, and any other value stores nothing. With "N", a failure
// on the products returns before the credits are tried.
ClosingAnswer FirmLiquidationRun::liquidatedRecords(ClosingRecords& records) {
    const QString consecutive = m_ctx.values.vpbc_cconsectut.trimmed();
    const QString creimpliqu = m_ctx.switches.prp_creimpliqu.trimmed();
    if (creimpliqu == u"S") return records.met_guardardetaliqui(consecutive);
    if (creimpliqu != u"N" || !m_in.hasProcedure(s("Usp_INS_Asociados_IngresarCreditosLiquidados"))) return ClosingAnswer::done();
    if (ClosingAnswer a = records.met_guardarproductos(consecutive); !a.ok) return a;
    return records.met_guardarcreditos(consecutive);
}

// The result of the INSERT is ignored, so a failure here does not undo the liquidation. The row is
// also written when no pay-out kind applies, with an empty code.
void FirmLiquidationRun::liquidationKind() {
    if (!m_in.hasColumn(s("astipliqui"), s("ctipoliqui"))) return;
    m_conn.execTolerant(s("INSERT INTO astipliqui (cidasociad, cconsectut, ctipoliqui) VALUES (?, ?, ?)"),
                        {member(), m_ctx.values.vpbc_cconsectut.trimmed(), liquidationKindCode(m_inputs)});
}

}  // namespace members::liquidation
