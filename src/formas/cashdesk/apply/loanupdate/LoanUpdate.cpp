#include "LoanUpdate.h"

#include "DescendingPaymentLog.h"
#include "InstalmentChangeRecords.h"
#include "LoanModificationLog.h"
#include "PolicyCharges.h"

#include "db/Connection.h"
#include "formas/cashdesk/amounts/CreditRow.h"
#include "formas/cashdesk/capture/CaptureRecords.h"
#include "schema/ServerCatalog.h"
#include "services/SqlErrors.h"
#include "services/loans/Instalment.h"

#include <QStringList>

namespace cashdesk::apply::loanupdate {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

bool is(const QString& value, const char* code) { return value.trimmed() == QLatin1String(code); }

const QString kDescendingTermProcedure = QStringLiteral("USP_Upd_Cobros_UpdPlazoDesdev");
const QString kPayrollRecalculation = QStringLiteral("usp_Recalculo_Planillas");

bool failed(Connection& c, QString* mensaje) {
    *mensaje = sqlErrorMessage(c);
    return false;
}

bool fail(QString* mensaje, const QString& text) {
    *mensaje = text;
    return false;
}

bool callProcedure(Connection& c, const QString& name, const Params& args, QString* mensaje) {
    QString why;
    if (ServerCatalog::instance().call(c, name, args, nullptr, &why)) return true;
    return fail(mensaje, why.isEmpty() ? sqlErrorMessage(c) : why);
}

// Client 0044: whether the loan counts one unit of balance per instalment, and for a
// "0003" line how many instalments its draft paid.
bool policyCount(Connection& c, const LoanUpdateContext& ctx, const LoanUpdateLine& line, PolicyCount* out,
                 QString* mensaje) {
    if (!ctx.installation.isClient({"0044"}) || !ctx.installation.hasColumn(s("crbipagcar"), s("cnumoperac")))
        return true;
    const std::optional<bool> policy = ctx.met_espoliza ? ctx.met_espoliza(line.operation, mensaje)
                                                        : met_espoliza(c, ctx.installation, line.operation, line.member, mensaje);
    if (!policy) return false;
    if (!*policy) return true;
    Cursor loan;
    if (!c.exec(s("SELECT nmontoapro, nnumcuotas FROM crprestamo WHERE cidasociad = ? AND cnumoperac = ?"),
                {line.member, line.operation}, &loan))
        return failed(c, mensaje);
    if (loan.isEmpty() || loan.value(0, 0).toDecimal() != Decimal(static_cast<long long>(loan.value(0, 1).toInt())))
        return true;
    out->linked = true;
    if (is(line.choice.paymentType, "0003")) {
        Cursor applied;
        if (!c.exec(s("SELECT npagosapli FROM crbipagcar WHERE cnumoperac = ? AND nconsegiro = ?"),
                    {line.operation, line.nconstrans}, &applied) ||
            applied.isEmpty())
            return fail(mensaje, s("Se produjo una inconsistencia cargando los parámetros de crédito."));
        out->appliedCount = applied.value(0, 0).toInt();
    }
    return true;
}

// The term that pays the loan's balance after the line off with its current instalment,
// on the loan as cargar_datos_cr reads it.
bool computedTerm(Connection& c, const LoanUpdateContext& ctx, const LoanUpdateLine& line, qint64* term,
                  QString* mensaje) {
    std::optional<CreditRow> loan;
    if (!readCredit(c, line.member, line.operation, ctx.fecha_hora, loan) || !loan)
        return fail(mensaje, s("No se encontró la operación %1 para recalcular su plazo.").arg(line.operation));
    const std::optional<long long> t = loans::fnc_calculaperiodo(
        loan->cmodcalcin, loan->nsaldocred - line.choice.amortizaci, loan->ntasainter, loan->ncuotapres,
        loan->nddiasbase, loan->nfrecupago, int(loan->loan.value(0, "npergracia").toInt()));
    if (!t)
        return fail(mensaje, s("La cuota actual de la operación %1 no cancela su saldo: no se puede recalcular el plazo.")
                                 .arg(line.operation));
    *term = *t;
    return true;
}

// The in-transit totals written on their own, where the caller left them to the update.
bool writeTransitTotals(const LoanUpdateContext& ctx, QString* mensaje) {
    return !ctx.transitTotals || ctx.transitTotals->write(mensaje);
}

// The one UPDATE of the plan, every stored amount changed relative to itself, with the
// in-transit totals' `alsoSet` (none: empty) and the payroll dates `dates` (none: null),
// which take the place of the plan's own assignment of a date they set, as their own
// UPDATE after it would.
bool runUpdate(Connection& c, const LoanUpdateContext& ctx, const LoanUpdateLine& line, const LoanUpdatePlan& plan,
               qint64 term, const QString& alsoSet, const LoanDatesWrite* dates, QString* mensaje) {
    // The plan's columns and assignments are literals, the dates' columns texts: neither is
    // copied until the statement's text is put together, once.
    struct Assignment {
        QAnyStringView column;
        const char* sql = nullptr;   // null: `column = ?`
        std::optional<Value> value;
    };
    std::vector<Assignment> set;
    set.reserve(12);
    const auto put = [&](const char* column, const char* sql, std::optional<Value> v = std::nullopt) {
        set.push_back({QAnyStringView(column), sql, std::move(v)});
    };
    const QDateTime lastPayment = ctx.earlierDate ? QDateTime(*ctx.earlierDate, QTime(0, 0)) : ctx.fecha_hora;
    if (plan.datesOnly) {
        const QDateTime paidUpTo = !line.dfepagreal
                                       ? ctx.fecha_hora
                                       : QDateTime(*line.dfepagreal, QTime(0, 0));
        put("dfeculabon", "dfeculabon = ?", lastPayment);
        put("dfeprimabo", "dfeprimabo = ?", paidUpTo);
        put("dfepagreal", "dfepagreal = ?", paidUpTo);
    } else {
        if (plan.balance == BalanceChange::Zero)
            put("nsaldocred", "nsaldocred = 0");
        else
            put("nsaldocred", "nsaldocred = nsaldocred - ?", plan.balanceLess.rounded(2));
        switch (plan.payments) {
            case PaymentsChange::None: break;
            case PaymentsChange::Plus: put("npagosefec", "npagosefec = npagosefec + ?", plan.paymentsPlus); break;
            case PaymentsChange::UpToTerm:
                put("npagosefec", "npagosefec = CASE WHEN nnumcuotas > npagosefec THEN nnumcuotas ELSE npagosefec END");
                break;
            case PaymentsChange::Reset: put("npagosefec", "npagosefec = 0"); break;
        }
        put("dfeculabon", "dfeculabon = ?", lastPayment);
        put("ninteacumu", "ninteacumu = ninteacumu + ?", (line.intcorrmor + line.intereses).rounded(2));
        if (plan.accrued) put("nintacudev", "nintacudev = nintacudev - ?", line.intcorrmor.rounded(2));
        if (plan.instalment) put("ncuotapres", "ncuotapres = ?", line.choice.ncuotapres.rounded(2));
        if (plan.term != TermChange::None) put("nnumcuotas", "nnumcuotas = ?", term);
        put("ninterevol", "ninterevol = ninterevol - ?", line.ninterevol.rounded(2));
        if (plan.paidUpToNow) put("dfepagreal", "dfepagreal = CURRENT_TIMESTAMP");
    }
    if (dates)
        for (qsizetype k = 0; k < dates->loanColumns.size(); ++k) {
            const QString& column = dates->loanColumns.at(k);
            std::erase_if(set, [&column](const Assignment& a) { return QAnyStringView::compare(a.column, column) == 0; });
            set.push_back({QAnyStringView(column), nullptr, dates->loanValues.at(size_t(k))});
        }
    QString sql = s("UPDATE crprestamo SET ");
    sql.reserve(1024);
    Params params;
    params.reserve(set.size() + 2);
    for (const Assignment& a : set) {
        if (&a != &set.front()) sql += u", ";
        if (a.sql) sql += QLatin1StringView(a.sql);
        else {
            sql += a.column.toString();
            sql += u" = ?";
        }
        if (a.value) params.push_back(*a.value);
    }
    if (!alsoSet.isEmpty()) {
        sql += u", ";
        sql += alsoSet;
    }
    sql += u" WHERE cidasociad = ? AND cnumoperac = ?";
    params.push_back(line.member);
    params.push_back(line.operation);
    // Sent ahead: the receipt's later reads of the loan come with it.
    AheadCheck one = sqlErrorCheck(c);
    one.rows = 1;
    one.otherRows = [operation = line.operation, member = line.member.trimmed()] {
        return s("No se encontró la operación %1 del asociado %2 para actualizar el préstamo.").arg(operation, member);
    };
    if (!c.sendAhead(sql, params, std::move(one)))
        return fail(mensaje, c.aheadFailure());
    return true;
}

// The loan's pending payroll items recalculated when the draft counted items in transit.
bool recalculatePayroll(Connection& c, const LoanUpdateContext& ctx, const LoanUpdateLine& line, QString* mensaje) {
    if (!is(ctx.inTransitPayroll, "S")) return true;
    bool run = ctx.installation.isClient({"0220", "0325", "0032"});
    if (!run && ctx.installation.isClient({"0020"})) {
        Cursor r;
        if (!c.exec(s("SELECT ccrerevolu FROM crcodlinea WHERE ccodigolin = ?"), {line.lineCode}, &r))
            return failed(c, mensaje);
        run = r.isEmpty() || !is(r.value(0, 0).toString(), "S");
    }
    return !run || callProcedure(c, kPayrollRecalculation, {line.member, line.operation, 1}, mensaje);
}

// Whether the loan's payroll dates are worked out before the loan's UPDATE and written by
// it: nothing after the UPDATE may change the instalments the dates are read from (the
// payroll recalculation) nor read the loan before the dates are in (the modification log).
bool datesWithUpdate(const Connection& c, const LoanUpdateContext& ctx, const LoanUpdateLine& line, const LoanUpdatePlan& plan) {
    return c.inTransaction() && !is(line.choice.paymentType, "0004") && !is(ctx.inTransitPayroll, "S") && !plan.modificationLog;
}

// `dates`: set when the payroll dates were written with the loan's UPDATE (the loan
// transactions' are the caller's to write).
bool deposit(Connection& c, const LoanUpdateContext& ctx, const LoanUpdateLine& line, std::optional<LoanDatesWrite>* dates,
             QString* mensaje) {
    UpdateSettings settings;
    settings.considera_planitran = ctx.considera_planitran;
    settings.prpr_pendcancela = ctx.prpr_pendcancela;
    if (!policyCount(c, ctx, line, &settings.policy, mensaje)) return false;
    const LoanUpdatePlan plan = chooseLoanUpdate(ctx.installation, line.choice, settings);
    // The in-transit totals join the loan's UPDATE unless something reads the loan before it.
    const bool joined = ctx.transitTotals && !ctx.transitTotals->assignments.isEmpty() && !plan.descendingProcedure &&
                        !plan.modificationLog;
    if (!joined && !writeTransitTotals(ctx, mensaje)) return false;

    qint64 term = line.choice.nplazopres;
    if (plan.term == TermChange::Computed && !computedTerm(c, ctx, line, &term, mensaje)) return false;
    if (plan.descendingProcedure) {
        if (!line.earliestItemBalance)
            return fail(mensaje, s("La operación %1 no tiene planillas para recalcular su plazo.").arg(line.operation));
        const Decimal balance = (*line.earliestItemBalance - line.nmontotran).rounded(2);
        if (!callProcedure(c, kDescendingTermProcedure, {line.operation, line.member, balance}, mensaje)) return false;
    }
    if (plan.instalmentChangeRecords &&
        !registrar_cambio_cuota(c, {line.member, line.operation, line.choice.amortizaci, line.choice.ncuotapres, ctx.user,
                                    ctx.fecha_hora.date()},
                                mensaje))
        return false;
    if (plan.bitacDevDesc) {
        // The posting goes on whatever the log answers.
        QString ignored;
        if (ctx.met_bitacdevdescred) ctx.met_bitacdevdescred(&ignored);
        else met_bitacdevdescred(c, {line.choice.accruedInterest, ctx.receiptNumber, line.operation, line.member, line.lineCode});
    }
    LoanModificationLog modification;   // client 0462: armed with the loan before the update
    if (plan.modificationLog &&
        !modification.arm(c, {line.member, line.operation, ctx.user, line.choice.ncuotapres,
                              plan.term == TermChange::Computed ? std::optional<qint64>(term) : std::nullopt},
                          mensaje))
        return false;
    if (datesWithUpdate(c, ctx, line, plan) &&
        !payrollDatesOf(c, line.member, line.operation, ctx.payrollDates, &dates->emplace(), mensaje, true))
        return false;
    if (!runUpdate(c, ctx, line, plan, term, joined ? ctx.transitTotals->assignments : QString(), dates->has_value() ? &**dates : nullptr,
                   mensaje))
        return false;
    if (!recalculatePayroll(c, ctx, line, mensaje)) return false;
    // fun_anulaplanillas and fun_actcxp change nothing yet: both answer true.
    return modification.write(c, ctx.installation, mensaje);
}

}  // namespace

LoanUpdateLine updateLineOf(const window::TransactionLine& l, const QString& member) {
    LoanUpdateLine u;
    u.member = member;
    u.operation = l.cdocumento.trimmed();
    u.lineCode = l.cproductos.trimmed();
    u.choice.paymentType = l.ccodtipabo.trimmed();
    u.choice.amortizaci = l.amortizaci;
    u.choice.ncuotapres = l.ncuotapres;
    u.choice.nnumcuotas = l.nnumcuotas;
    u.choice.nplazopres = l.nplazopres;
    u.nmontotran = l.nmontotran;
    u.intereses = l.intereses;
    u.intcorrmor = l.intcorrmor;
    u.ninterevol = l.ninterevol;
    u.dfepagreal = l.dfepagreal;
    u.nconstrans = l.nconstrans;
    return u;
}

bool actualizar_prestamo(Connection& c, const LoanUpdateContext& ctx, const LoanUpdateLine& line, QString* mensaje) {
    std::optional<LoanDatesWrite> dates;
    if (ctx.deposit) {
        if (!deposit(c, ctx, line, &dates, mensaje)) return false;
    } else if (!writeTransitTotals(ctx, mensaje)) {
        return false;
    } else if (!c.exec(s("UPDATE crregitran SET cnumrecibo = ? WHERE cnumoperac = ? AND ccodtipabo IN ('0018', '0019')"),
                       {ctx.receiptNumber, line.operation})) {
        return fail(mensaje, s("Se produjo una inconsistencia al actualizar el número del recibo"));
    }
    if (is(line.choice.paymentType, "0004")) return true;
    if (dates && ctx.laterTransactionDates) {
        if (!dates->transactionColumns.isEmpty()) ctx.laterTransactionDates(*dates);
        return true;
    }
    if (dates) return writeTransactionDates(c, line.member, line.operation, ctx.payrollDates, *dates, mensaje);
    return upd_fec_prest(c, line.member, line.operation, ctx.payrollDates, mensaje);
}

}  // namespace cashdesk::apply::loanupdate
