// The records of what was liquidated: the items (crcredliqu), the printable
// liquidation's lines and header, and the log of loans left with a balance.
#include "ClosingRecords.h"

#include "formas/members/liquidation/voucher/VoucherView.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
// Amounts are rounded to two decimals as they are bound, so 10.126 is recorded as 10.13.
Value two(const Decimal& d) { return d.rounded(2); }

// The line's position in the printed liquidation.
int reportPosition(const QString& kind) {
    // The comparison is exact, so callers pass the kind already trimmed. A kind other than these
    // three gets position 0 and is still sent to the procedure.
    if (kind == u"PRO") return 1;
    if (kind == u"CRG") return 2;
    if (kind == u"CRE") return 3;
    return 0;
}

}  // namespace

// The amount comes from the context's loan list, not from the voucher line, so curcrprestamo01
// must still hold the loans when the credits are recorded. Operations are compared trimmed on both
// sides and the first match wins; an operation that is not listed gives zero.
Decimal ClosingRecords::loanAmountCancelled(const QString& operation) const {
    for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows())
        if (l.cnumoperac.trimmed() == operation.trimmed()) return l.nmtocancel.rounded(2);
    return Decimal();
}

// Inserts one crcredliqu row for each product line of the voucher view. The first insert that
// fails ends the loop with an answer naming the product; rows already inserted are left for the
// firm run's rollback.
ClosingAnswer ClosingRecords::met_guardarproductos(const QString& consecutive) {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    Cursor parameters;
    if (!m_conn.exec(s("SELECT ccambliqut FROM asparamete"), {}, &parameters))
        return engineFailure(s("Se produjo una inconsistencia al consulta un parametros generales de asociados."), s("Mensaje"));
    // With "S" in ccambliqut only products left without a balance are recorded. Any other value,
    // or a parameters table with no row, records every product line.
    const bool onlySettled = !parameters.isEmpty() && parameters.value(0, 0).toString().trimmed() == u"S";
    // Read once before the loop, so all the products of one liquidation carry the same dfechaliqu.
    const QDateTime now = m_conn.serverNow();
    for (const SettlementLine& l : voucherView(m_ctx, m_today)) {
        // The balance is tested after rounding: under "S", 0.004 counts as zero and is recorded,
        // while 0.01 leaves the product out.
        if (l.ctipo.trimmed() != u"PRO" || (onlySettled && !l.nsaldocred.rounded(2).isZero())) continue;
        // A line without a valid start date stores null; a valid one is stored as midnight of that
        // day.
        const Value start = l.dfechainic.isValid() ? Value(QDateTime(l.dfechainic, QTime(0, 0))) : Value();
        if (!m_conn.exec(s("INSERT INTO crcredliqu (cidasociad, cconsectut, cnumoperac, cdetalleli, dfechainic, nmtocuotas,"
                           " nmtoprinci, nmtointere, nmtocargos, nmtopoliza, nmtomorato, nsaldocred, nmtocancel, nprincapro,"
                           " dfechaliqu, ccodigousu, ctipotranc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PRO')"),
                         {member(), consecutive, l.cnumoperac, l.cdetalle, start, two(l.nmtocuotas), two(l.nmtoprinci),
                          two(l.nmtointere), two(l.nmtocargos), two(l.nmtopoliza), two(l.nmtomorato), two(l.nsaldocred),
                          productAmountCancelled(l), two(l.nprincapro), now.isValid() ? Value(now) : Value(),
                          m_inputs.user}))
            return engineFailure(s("No se pudo guardar el producto liquidado ") + l.cnumoperac.trimmed() + u'.');
    }
    return ClosingAnswer::done();
}

// Credits go through a server procedure instead of a direct insert, and the ccambliqut switch does
// not apply to them. Unlike the printable liquidation's calls, a failure here is logged and
// answered as failed, which stops the run.
ClosingAnswer ClosingRecords::met_guardarcreditos(const QString& consecutive) {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    const QString name = s("Usp_INS_Asociados_IngresarCreditosLiquidados");
    for (const SettlementLine& l : voucherView(m_ctx, m_today)) {
        if (l.ctipo.trimmed() != u"CRE") continue;
        QString why;
        // The arguments are positional. The amount cancelled is looked up by operation in the loan
        // list, while the other amounts come from the voucher line.
        if (!ServerCatalog::instance().call(
                m_conn, name,
                {member(), consecutive, l.cnumoperac, l.cdetalle, dayMonthYear(l.dfechainic), two(l.nmtocuotas),
                 two(l.nmtoprinci), two(l.nmtointere), two(l.nmtocargos), two(l.nmtopoliza), two(l.nmtomorato),
                 two(l.nsaldocred), loanAmountCancelled(l.cnumoperac), two(l.nprincapro), m_inputs.user, s("CRE")},
                nullptr, &why)) {
            errorlog::record(s("asfpliqaso"), name, why);
            return ClosingAnswer::failed(s("No se pudo guardar el crédito liquidado ") + l.cnumoperac.trimmed() + u'.' + u'\n' +
                                         why);
        }
    }
    return ClosingAnswer::done();
}

// Sends every voucher line, then the header. Refusals go through recordedCall into the notices, so
// once past the transaction check this answers ok even when some lines were not saved.
ClosingAnswer ClosingRecords::met_guardardetaliqui(const QString& consecutive) {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    const std::vector<SettlementLine> lines = voucherView(m_ctx, m_today);
    for (size_t i = 0; i < lines.size(); ++i) {
        const SettlementLine& l = lines[i];
        const QString kind = l.ctipo.trimmed();
        // Stays zero for a line that is not a credit, product or charge. A charge takes its
        // principal as the amount cancelled.
        Decimal cancelled;
        if (kind == u"CRE") cancelled = loanAmountCancelled(l.cnumoperac);
        else if (kind == u"PRO") cancelled = productAmountCancelled(l);
        else if (kind == u"CRG") cancelled = l.nmtoprinci.rounded(2);
        recordedCall(s("Usp_Gen_Asociados_IngreDetaLiqAso_Filter"),
                     {member(), consecutive, l.cnumoperac, l.cdetalle, dayMonthYear(l.dfechainic), two(l.nmtocuotas),
                      two(l.nmtoprinci), two(l.nmtointere), two(l.nmtocargos), two(l.nmtopoliza), two(l.nmtomorato),
                      two(l.nsaldocred), cancelled, two(l.nprincapro), m_inputs.user, kind, reportPosition(kind),
                      l.ccustodia, l.cval, int(i) + 1},
                     s("No se pudo guardar la línea ") + QString::number(i + 1) + s(" de la liquidación impresa."));
    }
    Cursor reason;
    // The reason is optional for the header: a failed read is only logged, and without a row the
    // header gets an empty text.
    if (!m_conn.execTolerant(s("SELECT ccodigomot FROM asmaestras WHERE cidasociad = ?"), {member()}, &reason))
        errorlog::recordLast(s("asfpliqaso"), m_conn);
    const RemainderAccount bank = remainderAccount(m_conn, m_ctx, m_in, m_inputs.payout);
    const LiquidationValues& v = m_ctx.values;
    recordedCall(s("Usp_Gen_Asociados_IngDatosEncaLiq_Filter"),
                 {member(), consecutive, v.vpbc_ccustofirme, v.vpbc_cprocusori, v.vpbc_cprocusdes, two(v.vpbn_nmtocusorip),
                  two(v.vpbn_nmtocusdesp), v.vpbc_destinoplata, m_ctx.chkccaplatran ? s("S") : s("N"),
                  v.vpbc_accionpers.left(500), reason.isEmpty() ? QString() : reason.value(0, 0).toString().trimmed(), v.vpbc_cidivision,
                  v.vpbc_ccondasoci, two(v.vpbn_totalproducto), two(v.vpbn_totalcreditos), two(v.vpbn_cargototal),
                  bank.vpbc_nombanco, bank.vpbc_emiteleyenda ? s("S") : s("N")},
                 s("No se pudo guardar el encabezado de la liquidación impresa."));
    return ClosingAnswer::done();
}

ClosingAnswer ClosingRecords::met_salvarbita() {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    Cursor loans;
    // A failed count is logged and the step still answers ok, without a notice for the user.
    if (!m_conn.execTolerant(s("SELECT COUNT(*) FROM crprestamo WHERE cidasociad = ? AND nsaldocred > 0"), {member()}, &loans)) {
        errorlog::recordLast(s("asfpliqaso"), m_conn);
        return ClosingAnswer::done();
    }
    if (loans.isEmpty() || loans.value(0, 0).toInt() == 0) return ClosingAnswer::done();
    const QString name = s("USP_Gen_Maestro_SalvaCreditoDes_Filter");
    // The procedure runs in its own savepoint inside the firm run, so its work can be dropped
    // without touching the records already written.
    Transaction savepoint(m_conn);
    Cursor answer;
    QString why;
    // If the savepoint could not be opened the procedure is not called, and this counts as a
    // failed call.
    const bool called = savepoint.ok() && ServerCatalog::instance().call(
                                              m_conn, name, {member(), m_today.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
                                              &answer, &why);
    // Success needs both a call that worked and at least one row returned. An empty answer leaves
    // the savepoint uncommitted and produces the notice below, but no log entry, since only a
    // failed call is logged.
    if (called && !answer.isEmpty()) {
        savepoint.commit();
        return ClosingAnswer::done();
    }
    if (!called) errorlog::record(s("asfpliqaso"), name, why);
    m_notices.push_back({s("Se produjo una inconsistencia guardando en la bitacorá de control los créditos con saldo al"
                           " descubierto. ") +
                             u'\n' + s("Por favor verifique el proceso."),
                         s("Mensaje del sistema")});
    return ClosingAnswer::done();
}

}  // namespace members::liquidation
