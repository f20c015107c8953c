#include "LoanMovements.h"

#include "DraftHistory.h"
#include "ReceiptLoanMemo.h"

#include "formas/cashdesk/capture/splits/AdditionalLoanData.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/Helpers.h"
#include "services/LoanEntryLink.h"
#include "services/SqlErrors.h"
#include "services/loans/Arrears.h"
#include "services/loans/CutoffDates.h"

#include <map>
#include <vector>

namespace cashdesk::apply::loans {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kDisbursement = s("0010"), kAddsToBalance = s("0012"), kInterestCollection = s("0004"),
              kCancellation = s("0006");

struct Field {
    const char* column;
    Value value;
};
using Row = std::vector<Field>;

bool engineFailure(LoanPostingContext& ctx, const char* method) {
    errorlog::recordLast(s("cafpcajero.") + s(method), ctx.c);
    return ctx.fail(sqlErrorMessage(ctx.c));
}

// A date or date-time of the loan as the row takes it: its date alone (from a draft), or
// as read (at the desk); NULL stays NULL.
Value asDate(const Value& v) { return ::loans::met_ttod1(v); }
Value asRead(const Value& v) { return v.isNull() ? Value() : Value(v.toDateTime()); }
bool missingDate(const Value& v) { return v.isNull() || !v.toDate().isValid(); }

// The INSERT of a row of these columns, built once per thread and column list: the rows
// of the two writers name their columns by the same literals, in the same order each time.
const QString& insertSqlFor(const Row& row) {
    thread_local std::map<std::vector<const char*>, QString> built;
    std::vector<const char*> key;
    key.reserve(row.size());
    for (const Field& f : row) key.push_back(f.column);
    QString& sql = built[key];
    if (sql.isEmpty()) {
        QStringList columns, marks;
        for (const Field& f : row) {
            columns << s(f.column);
            marks << s("?");
        }
        sql = s("INSERT INTO crregitran (%1) VALUES (%2)").arg(columns.join(u", "), marks.join(u", "));
    }
    return sql;
}

bool writeTransaction(LoanPostingContext& ctx, const Row& row, const char* method) {
    Params values;
    values.reserve(row.size());
    for (const Field& f : row) values.push_back(f.value);
    if (!ctx.c.sendAhead(insertSqlFor(row), values, sqlErrorCheck(ctx.c, s("cafpcajero.") + s(method))))
        return ctx.fail(ctx.c.aheadFailure());
    // A placeholder consecutive is set by the receipt's last step, on the row's operation.
    if (ctx.receiptMemo && ctx.receiptMemo->drawsLast())
        for (const Field& f : row)
            if (qstrcmp(f.column, "cnumoperac") == 0) ctx.receiptMemo->written(ctx.consecutivo, f.value.toString());
    // The entry and receipt of the row just written, read by the settlement.
    ctx.prp_cnumasientm = ctx.keys.asiento;
    ctx.prp_ctipasientm = ctx.keys.tipo_asiento;
    ctx.prp_cnumrecibom = ctx.keys.numerorecibo;
    return true;
}

// The receipt's keys and the line's common values, in the record's order where both
// writers fill them.
Row commonColumns(const LoanPostingContext& ctx) {
    return {
        {"dfetransac", ctx.keys.fecha_hora},  {"cnumrecibo", ctx.keys.numerorecibo},
        {"corigmovim", s("01")},             {"cmovianula", s("N")},
        {"nnumconsec", ctx.consecutivo},      {"cidasociad", ctx.vlcc_quienpaga},
        {"ccodigousu", ctx.desk.user},        {"cnumasient", ctx.keys.asiento},
        {"ctipasient", ctx.keys.tipo_asiento},
    };
}

bool takeConsecutive(LoanPostingContext& ctx) {
    // In the receipt's apply the number is drawn in its last step; a placeholder until then.
    if (ctx.receiptMemo && ctx.receiptMemo->drawsLast()) {
        ctx.consecutivo = ctx.receiptMemo->placeholder(ctx.line.ccodconcep);
        return true;
    }
    ctx.consecutivo = ctx.receiptMemo ? ctx.receiptMemo->consecutive(ctx.c, ctx.line.ccodconcep)
                                       : fnc_getconsec(ctx.c, ctx.line.ccodconcep, consec::kLoanTransaction);
    return ctx.consecutivo >= 0 || ctx.fail(noLoanConsecutiveMessage(ctx.line.ccodconcep));
}

// The loan's days in arrears past the grace days and its collection manager
// (met_datosadici), from the loan as the claim read it while it is current.
bool additionalData(LoanPostingContext& ctx, Row* row) {
    QString manager;
    qint64 days = 0;
    if (ctx.loan.read && ctx.loan.current) {
        const Cursor& loan = ctx.loan.row;
        manager = loan.value(0, s("ccodgestor")).toString().trimmed();
        if (const Value oldest = loan.value(0, s("first_pending")); !oldest.isNull()) {
            const QDate today = loan.value(0, s("server_today")).toDate();
            if (!today.isValid()) {
                errorlog::recordLast(s("cafpcajero"), ctx.c);
                return ctx.fail(s("No se pudo consultar la base de datos."));
            }
            days = oldest.toDate().daysTo(today) - loan.value(0, s("grace_days")).toInt();
        }
    } else {
        const capture::splits::LoanArrears a = capture::splits::met_datosadici(ctx.c, ctx.operation());
        if (!a.ok) return ctx.fail(a.message);
        manager = a.ccodgestor.trimmed();
        days = a.ndiasatras.trimmed().toLongLong();
    }
    row->emplace_back(Field{"ccodgestor", Value(manager)});
    row->emplace_back(Field{"ndiasatras", Value(days)});
    return true;
}

// A procedure of the server whose answer row may carry "cprodujoin"/"cmensajeus".
bool callServer(LoanPostingContext& ctx, const QString& name, const Params& args, Cursor* out) {
    QString why;
    if (ServerCatalog::instance().call(ctx.c, name, args, out, &why)) return true;
    errorlog::recordLast(s("cafpcajero.") + name, ctx.c);
    return ctx.fail(why.isEmpty() ? sqlErrorMessage(ctx.c) : why);
}

// Step 2 of a draft: the server may refuse a draft that is no longer valid.
bool revalidateDraft(LoanPostingContext& ctx) {
    const QString procedure = s("Usp_Sel_Cobros_ValGiroTransito_Filter");
    if (!ctx.desk.installation.hasProcedure(procedure)) return true;
    Cursor answer;
    if (!callServer(ctx, procedure, {ctx.line.nconstrans}, &answer)) return false;
    if (answer.isEmpty() || answer.value(0, s("cprodujoin")).toString().trimmed() != u"S") return true;
    ctx.afterFailure.emptyPayments = true;
    ctx.afterFailure.reloadAndClear = answer.value(0, s("climpiadat")).toString().trimmed() == u"S";
    return ctx.fail(answer.value(0, s("cmensajeus")).toString());
}

struct LoanBefore {
    Value dfeculabon, dfepagreal, dfeproxabo;
    Decimal nsaldocred, ntasainter;
    qint64 npagosefec = 0;
};

// The loan before the movement; false with `mensaje` set when it cannot be read or is
// missing.
bool readLoan(LoanPostingContext& ctx, bool byMember, LoanBefore* out, const char* method) {
    Cursor own;   // empty: no such loan (of the member)
    const Cursor* loaded = &own;
    if (ctx.loan.read && ctx.loan.current) {
        // The claim's read: nothing of the loan was written since.
        const Cursor* claimed = byMember ? ctx.loan.rowOf(ctx.member, true) : &ctx.loan.row;
        if (claimed) loaded = claimed;
    } else {
        const QString sql = s("SELECT dfeculabon, dfepagreal, dfeproxabo, nsaldocred, ntasainter, npagosefec FROM crprestamo"
                              " WHERE cnumoperac = ?") + (byMember ? s(" AND cidasociad = ?") : QString());
        const Params args = byMember ? Params{ctx.operation(), ctx.member.trimmed()} : Params{ctx.operation()};
        if (!ctx.c.exec(sql, args, &own)) return engineFailure(ctx, method);
    }
    const Cursor& r = *loaded;
    if (r.isEmpty()) return ctx.fail(s("No existe el crédito ") + ctx.operation() + u'.');
    out->dfeculabon = r.value(0, s("dfeculabon"));
    out->dfepagreal = r.value(0, s("dfepagreal"));
    out->dfeproxabo = r.value(0, s("dfeproxabo"));
    out->nsaldocred = r.value(0, s("nsaldocred")).toDecimal();
    out->ntasainter = r.value(0, s("ntasainter")).toDecimal();
    out->npagosefec = r.value(0, s("npagosefec")).toInt();
    return true;
}

// The first marked draft: among `found`, else of the member's list, else of the desk's.
const ListedDraft* firstMarked(const LoanPostingContext& ctx, const std::vector<const ListedDraft*>& found) {
    if (!found.empty()) return found.front();
    for (const auto* list : {&ctx.cur_girotran, &ctx.cur_todosgirotran})
        for (const ListedDraft& d : *list)
            if (d.marcado) return &d;
    return nullptr;
}

// Step 11: the payroll recalculated on the server when the draft counted instalments in
// transit.
bool recalculatePayroll(LoanPostingContext& ctx, const QString& member, const QString& line) {
    const Installation& in = ctx.desk.installation;
    bool recalculate = in.isClient({"0220", "0325", "0032"});
    if (!recalculate && in.isClient({"0020"})) {
        Cursor r;
        if (!ctx.c.exec(s("SELECT ccrerevolu FROM crcodlinea WHERE ccodigolin = ?"), {line}, &r))
            return engineFailure(ctx, "actualizar_movprestamo_congiro");
        recalculate = r.isEmpty() || r.value(0, 0).toString().trimmed() != u"S";
    }
    return !recalculate || callServer(ctx, s("usp_Recalculo_Planillas"), {member, ctx.operation(), 1}, nullptr);
}

// Step 13: an interest collection through the draft, checked and posted by the server.
bool collectInterest(LoanPostingContext& ctx, const QString& member, const std::vector<const ListedDraft*>& found) {
    const ListedDraft* d = firstMarked(ctx, found);
    const QString operation = d ? d->cnumoperac.trimmed() : ctx.operation();
    if (!met_validarplanillas(ctx.c, ctx.desk.today, member, operation, &ctx.mensaje)) return false;
    Cursor answer;
    if (!callServer(ctx, s("Usp_Gen_Cajas_AbonoCobroIntCr_Filter"), {ctx.line.nconstrans}, &answer)) return false;
    if (!answer.isEmpty() && answer.value(0, s("cprocesado")).toString().trimmed() == u"N")
        return ctx.fail(answer.value(0, s("cmensajeus")).toString());
    return true;
}

}  // namespace

QString noLoanConsecutiveMessage(const QString& conceptCode, const QString& engineError) {
    const QString what = s("No se pudo obtener el consecutivo del concepto de crédito ") + conceptCode.trimmed();
    if (!engineError.isEmpty()) return what + s(".\n") + sqlErrorMessage(engineError);
    return what + s(". Revise su numeración.");
}

QString loanNotTouchedMessage(const QString& operation) {
    return s("El crédito ") + operation.trimmed() + s(" cambió mientras se aplicaba la transacción; no se aplicó.");
}

bool met_validarplanillas(Connection& c, const QDate& today, const QString& member, const QString& operation,
                          QString* mensaje) {
    Cursor plani;
    const int rows = ::loans::fnc_calcmora(c, member.trimmed(), operation.trimmed(), today, plani);
    if (rows < 0) {
        *mensaje = s("No se pudieron consultar las planillas del crédito ") + operation.trimmed()
                   + s("; no se aplicó el cobro de intereses.");
        return false;
    }
    for (int i = 0; i < plani.rowCount(); ++i) {
        const QString status = plani.value(i, s("cstatuspla")).toString().trimmed().toUpper();
        if (status == u"P" || status == u"T") {
            *mensaje = s("Estimado usuario: \n\nNo es permitido el abono por concepto de cobro de intereses "
                         "si el asociado tiene planillas pendientes o en tránsito. \n\n");
            return false;
        }
    }
    return true;
}

bool actualizar_movprestamo_congiro(LoanPostingContext& ctx, const LoanPostingSteps& steps) {
    const char* const method = "actualizar_movprestamo_congiro";
    const QString type = ctx.paymentType();
    const QString field = ctx.member.trimmed();
    const QString guarantor = ctx.line.cidfiadore.value_or(QString()).trimmed();

    // 1-2. The consecutive, then the server's word on the draft.
    ctx.prp_cnumasientm.clear();
    ctx.prp_ctipasientm.clear();
    ctx.prp_cnumrecibom.clear();
    if (!takeConsecutive(ctx) || !revalidateDraft(ctx)) return false;

    // 3. The member of the later steps and the payer of the row.
    const QString member = type == kDisbursement || guarantor.isEmpty() ? field : guarantor;
    ctx.vlcc_quienpaga = !guarantor.isEmpty() && ctx.line.origen.trimmed() == u"OT" ? guarantor : field;

    // 4. The loan's dates, checked in this order.
    LoanBefore loan;
    if (!readLoan(ctx, false, &loan, method)) return false;
    if (missingDate(loan.dfeproxabo)) return ctx.fail(s("La fecha de próximo pago es incorrecta."));
    if (missingDate(loan.dfepagreal)) return ctx.fail(s("La fecha de pago real (ultima cuota cancelada) es incorrecta."));

    // 5. Days in arrears and the collection manager.
    Row extra;
    if (!additionalData(ctx, &extra)) return false;

    QString mark = s("N");
    std::vector<const ListedDraft*> found;
    if (type != kDisbursement) {
        // 7.1 The marked drafts of this loan: the last one's mark and real payment date.
        Value paidUpTo = asDate(loan.dfepagreal);
        for (const ListedDraft& d : ctx.cur_girotran) {
            if (!d.marcado || d.cnumoperac.trimmed() != ctx.operation()) continue;
            found.push_back(&d);
            const QString m = d.cconplatra.value_or(QString()).trimmed();
            mark = m == u"S" || m == u"N" ? m : s("N");
            paidUpTo = d.dfepagreal ? asDate(Value(*d.dfepagreal)) : asDate(loan.dfepagreal);
        }
        // 7.2 Client 0020 keeps the loan's own date.
        if (ctx.desk.installation.isClient({"0020"}) && type == kAddsToBalance) paidUpTo = asDate(loan.dfepagreal);

        // 7.3 The row, from the draft and its loan.
        Cursor g;
        if (!ctx.c.exec(s("SELECT cnumoperac, ccodconcep, nmontotran, namorprinc, ninteresco, ninteresmo, nnumecuota,"
                          " nmontotros, nmontcargo, nmonpoliza, ccodigolin, ccodtipabo, nsaldoactu, nintcormor, cobservaci,"
                          " ncuotcance FROM cagirotran WHERE nconstrans = ?"),
                        {ctx.line.nconstrans}, &g))
            return engineFailure(ctx, method);
        if (g.isEmpty()) return ctx.fail(draftAlreadyAppliedMessage());
        const auto draft = [&](const char* column) { return g.value(0, s(column)); };
        const Decimal amount = draft("nmontotran").toDecimal();
        const Decimal after = type == kAddsToBalance ? (amount + loan.nsaldocred).rounded(2)
                                                     : draft("nsaldoactu").toDecimal().rounded(2);
        Row row = {
            {"cnumoperac", draft("cnumoperac").toString().trimmed()},
            {"ccodconcep", draft("ccodconcep").toString().trimmed()},
            {"nmontotran", amount.rounded(2)},
            {"namorprinc", draft("namorprinc").toDecimal().rounded(2)},
            {"ninterescor", draft("ninteresco").toDecimal().rounded(2)},
            {"ninteresmo", draft("ninteresmo").toDecimal().rounded(2)},
            {"nnumecuota", draft("nnumecuota").toInt()},
            {"nmontotros", (draft("nmontotros").toDecimal() + draft("nmontcargo").toDecimal()).rounded(2)},
            {"nmonpoliza", draft("nmonpoliza").toDecimal().rounded(2)},
            {"ccodigolin", draft("ccodigolin").toString().trimmed()},
            {"ccodtipabo", draft("ccodtipabo").toString().trimmed()},
            {"nsaldoactu", after},
            {"nintcormor", draft("nintcormor").toDecimal().rounded(2)},
            {"cobserva01", draft("cobservaci").toString()},
            {"cobserva02", s("")},
            {"ncuotcance", draft("ncuotcance").toInt()},
            {"nintnocobr", Decimal(0)},
            {"dfeproxabo", asDate(loan.dfeproxabo)},
            {"dfecultabo", asDate(loan.dfeculabon)},
            {"dfepagreal", paidUpTo},
            {"cnumoprefu", s("")},
            {"ntasainter", loan.ntasainter},
            {"cconplatra", mark},
        };
        const Row common = commonColumns(ctx);
        row.insert(row.end(), common.begin(), common.end());
        row.insert(row.end(), extra.begin(), extra.end());
        if (!writeTransaction(ctx, row, method)) return false;

        if (type == kAddsToBalance) {
            // 7.5 The balance raised by the line's amount, the line's instalment.
            if (!ctx.c.exec(s("UPDATE crprestamo SET nsaldocred = nsaldocred + ?, ncuotapres = ? WHERE cnumoperac = ?"),
                            {ctx.line.nmontotran.rounded(2), ctx.line.ncuotapres.rounded(2), ctx.operation()}))
                return engineFailure(ctx, method);
            if (ctx.c.rowsAffected() != 1) return ctx.fail(loanNotTouchedMessage(ctx.operation()));
            // 7.6 The draft's prepared lines join the receipt's entry.
            Cursor lines;
            if (!ctx.c.exec(s("SELECT d.ccuentacon, d.ctipomovim, d.nmontomovi, d.cdetalleli, d.ntipocambi, d.cidasociad"
                              " FROM cadetasien d JOIN caasientos a ON a.cnumasient = d.cnumasient WHERE a.nconstrans = ?"
                              " ORDER BY d.cnumasient"),
                            {ctx.line.nconstrans}, &lines))
                return engineFailure(ctx, method);
            for (int i = 0; i < lines.rowCount(); ++i) {
                EntryLine l;
                l.ccuentacon = lines.value(i, s("ccuentacon")).toString().trimmed();
                l.ctipomovim = lines.value(i, s("ctipomovim")).toString().trimmed();
                l.nmontomovi = lines.value(i, s("nmontomovi")).toDecimal().rounded(2);
                l.cdocurefer = ctx.keys.numerorecibo;
                l.cdetalleli = lines.value(i, s("cdetalleli")).toString();
                l.ntipocambi = lines.value(i, s("ntipocambi")).toDecimal();
                l.cidasociad = lines.value(i, s("cidasociad")).toString().trimmed();
                ctx.entryLines.push_back(l);
            }
        } else {
            // 8. The draft's charges.
            QStringList columns;
            for (const char* column : {"corigmovim", "cnumoperac", "cnumrecibo", "ccodigocar", "nmontocarg"})
                columns << s(column);
            if (!ctx.c.exec(s("INSERT INTO crcargotra (%1) SELECT '01', ?, ?, ccodigocar, nmontocarg FROM cagirocarg"
                              " WHERE nconstrans = ?")
                                .arg(columns.join(u", ")),
                            {ctx.operation(), ctx.keys.numerorecibo, ctx.line.nconstrans}))
                return engineFailure(ctx, method);
        }
    }

    // 9-10. The member notices and the solidarity fund, where the installation has them.
    if (ctx.desk.switches.prp_cusanotica == u"S" && !steps.memberNotices(ctx)) return false;
    if (ctx.desk.installation.isClient({"0233"}) && !steps.solidarityFund(ctx)) return false;
    // 11. The payroll recalculated when the draft counted instalments in transit.
    if (mark == u"S" && !recalculatePayroll(ctx, member, ctx.line.cproductos.trimmed())) return false;
    // 12. A disbursement: the receipt's entry into the loan.
    if (type == kDisbursement) {
        int touched = 0;
        if (!fun_actasicred(ctx.c, ctx.keys.tipo_asiento, ctx.keys.asiento, ctx.operation(), &touched) || touched != 1)
            return ctx.fail(s("Inconsistencia actualizando el tipo y número de asiento del crédito."));
    }
    // 13. An interest collection, where the server can post it.
    if (type == kInterestCollection && ctx.desk.switches.prp_cactcobrin == u"S" && !collectInterest(ctx, member, found))
        return false;
    return true;
}

bool actualizar_movprestamo_singiro(LoanPostingContext& ctx, const LoanPostingSteps& steps) {
    const char* const method = "actualizar_movprestamo_singiro";
    ctx.prp_cnumasientm.clear();
    ctx.prp_ctipasientm.clear();
    ctx.prp_cnumrecibom.clear();
    // 2. The loan of the line and member, as the capture loaded it.
    ctx.credit.desk.memberId = ctx.member.trimmed();
    if (!ctx.credit.cargar_datos_cr(ctx.operation()) || !ctx.credit.credit)
        return ctx.fail(s("No fue posible obtener los datos de los créditos."));
    ctx.creditLoaded = true;
    const CreditRow& credit = *ctx.credit.credit;
    // 3-4. The consecutive and the loan's dates.
    if (!takeConsecutive(ctx)) return false;
    LoanBefore loan;
    if (!readLoan(ctx, true, &loan, method)) return false;
    // 5. The payer: a guarantor only when the credit has guarantors and one was chosen.
    const QString guarantor = ctx.line.cidfiadore.value_or(QString()).trimmed();
    ctx.vlcc_quienpaga = ctx.guarantorsListed && !guarantor.isEmpty() ? guarantor : ctx.member.trimmed();
    // 6. Days in arrears and the collection manager.
    Row extra;
    if (!additionalData(ctx, &extra)) return false;

    // 7. The row. A cancellation not counting instalments in transit leaves nothing owed.
    const bool nothingLeft = ctx.paymentType() == kCancellation && !ctx.considera_planitran;
    const Decimal after = nothingLeft ? Decimal(0) : (credit.nsaldocred - ctx.line.amortizaci).rounded(2);
    const window::TransactionLine& l = ctx.line;
    Row row = {
        {"cnumoperac", ctx.operation()},
        {"ccodconcep", l.ccodconcep.trimmed()},
        {"nmontotran", l.nmontotran.rounded(2)},
        {"namorprinc", l.amortizaci.rounded(2)},
        {"ninterescor", l.intereses.rounded(2)},
        {"ninteresmo", l.moratorios.rounded(2)},
        {"nnumecuota", loan.npagosefec},
        {"nmontotros", l.cargos.rounded(2)},
        {"nmonpoliza", l.poliza.rounded(2)},
        {"ccodigolin", l.cproductos.trimmed()},
        {"ccodtipabo", ctx.paymentType()},
        {"nsaldoactu", after},
        {"nintcormor", l.intcorrmor.rounded(2)},
        {"cobserva01", l.cobservaci},
        {"ncuotcance", l.nnumcuotas},
        {"dfeproxabo", asRead(loan.dfeproxabo)},
        {"dfecultabo", asRead(loan.dfeculabon)},
        {"dfepagreal", asRead(loan.dfepagreal)},
        // The capture never fills the line's rate: the loan's rate is recorded, as from a
        // draft.
        {"ntasainter", credit.ntasainter},
    };
    const Row common = commonColumns(ctx);
    row.insert(row.end(), common.begin(), common.end());
    row.insert(row.end(), extra.begin(), extra.end());
    if (!writeTransaction(ctx, row, method)) return false;
    // 9. The solidarity fund, where the installation has it.
    return !ctx.desk.installation.isClient({"0233"}) || steps.solidarityFund(ctx);
}

}  // namespace cashdesk::apply::loans
