/*
 * Works out a loan's payment dates from its payroll instalments and writes them to the loan and to
 * the transactions of one posting. payrollDatesOf does the reading and choosing and leaves columns
 * and values in a LoanDatesWrite, matched by position; upd_fec_prest turns them into the loan's
 * UPDATE and then hands the same structure to writeTransactionDates. An empty column list means
 * there is nothing to write and counts as success.
 */
#include "LoanPayrollDates.h"

#include "DeskCutoffs.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "schema/cash/DeskLoanProcedures.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

namespace cashdesk {

namespace {

// The reason given, or the failed statement's: logged, and our line over the engine's text.
bool fail(Connection& c, QString* mensaje, const QString& why = {}) {
    // An empty `why` stands for a failed statement on the connection, which is logged and worded
    // from its error; a given reason, such as an operation not found, goes out as it is with no
    // log entry.
    if (why.isEmpty()) errorlog::recordLast(QStringLiteral("cafpcajero"), c);
    if (mensaje) *mensaje = why.isEmpty() ? sqlErrorMessage(c) : why;
    return false;
}

Value stamp(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// "a = ?, b = ?" for the columns.
QString assignmentsOf(const QStringList& columns) {
    // Placeholders follow the column order, so the values must be bound in that same order, with
    // those of the WHERE after them.
    QStringList set;
    for (const QString& column : columns) set << column + QStringLiteral(" = ?");
    return set.join(QStringLiteral(", "));
}

}  // namespace

bool payrollDatesOf(Connection& c, const QString& memberId, const QString& operation, const PayrollDatesContext& ctx,
                    LoanDatesWrite* out, QString* mensaje, bool oneRead) {
    *out = {};
    const QString member = memberId.trimmed(), op = operation.trimmed();
    // A calendar handed in by the caller saves the read; a failed read shows its own message and
    // leaves `mensaje` untouched.
    const std::optional<PayrollCalendar> calendar = ctx.calendar ? ctx.calendar : loadCalcPerio(c, member);
    if (!calendar) {
        Dialogs::current().message(QStringLiteral("Problemas al consultar la base de datos"), QStringLiteral("Mensaje del Sistema"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    LoanCutoffRule rule;
    // A rule from the caller skips the query, and with it the check that the operation exists.
    if (ctx.loanRule) {
        rule = *ctx.loanRule;
    } else {
        Cursor loan;
        if (!c.execTolerant(QStringLiteral("SELECT l.cusacortei, p.nfrecupago, p.dfechaform FROM crprestamo p"
                                           " INNER JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                           " WHERE p.cidasociad = ? AND p.cnumoperac = ?"),
                            {member, op}, &loan))
            return fail(c, mensaje);
        if (loan.isEmpty()) return fail(c, mensaje, QString::fromUtf8("No se encontró la operación ") + op + QStringLiteral("."));
        rule.formalisationCutoff = loan.value(0, 0).toString().trimmed() == QLatin1String("N");
        rule.frequency = int(loan.value(0, 1).toInt());
        rule.formalised = loan.value(0, 2).toDate();
    }

    // The member's instalments of the operation, the applied ones first: whether one is
    // pending ("P" with a cut-off) and, when none is, the last applied one. Read with the
    // top date where asked and both procedures are in place; else each is called (and a
    // missing one fails).
    const ServerCatalog& catalog = ServerCatalog::instance();
    // Asking for one read is not enough: if either procedure is absent from the catalog, the
    // instalments are read alone and the top date only when a branch needs it.
    const bool together =
        oneRead && catalog.hasProcedure(kLoanCutoffsProcedure) && catalog.hasProcedure(kTopCutoffProcedure);
    Cursor rows;
    QDate top;
    QString why;
    if (together ? !schema::cash::loanCutoffsAndTop(c, member, op, &rows, &top, &why)
                 : !catalog.call(c, kLoanCutoffsProcedure, {member, op}, &rows, &why))
        return fail(c, mensaje, why);
    // `applied` is a count that later serves as an index, which holds only because the applied
    // rows come first. With statuses A, U and a P without a cut-off date, applied is 2, hasPending
    // stays false and the date comes from row 1.
    int applied = 0;
    bool hasPending = false;
    for (int k = 0; k < rows.rowCount(); ++k) {
        const QString status = rows.value(k, "cstatuspla").toString().trimmed();
        if (status == QLatin1String("A") || status == QLatin1String("U")) ++applied;
        if (status == QLatin1String("P") && rows.value(k, "dfechacort").toDate().isValid()) hasPending = true;
    }

    // After a joint read this costs no statement. An empty answer gives a null date rather than a
    // failure, and the caller then finds nothing to set.
    const auto topDate = [&](QDate* found) {
        if (together) {
            *found = top;
            return true;
        }
        Cursor r;
        QString topWhy;
        if (!catalog.call(c, kTopCutoffProcedure, {member, op}, &r, &topWhy)) return fail(c, mensaje, topWhy);
        *found = r.isEmpty() ? QDate() : r.value(0, "dfechacort").toDate();
        return true;
    };

    QDate real;
    // The top date serves when an instalment is pending or none was applied; the second test also
    // keeps applied - 1 from becoming -1 below.
    if (hasPending || applied == 0) {
        if (!topDate(&real)) return false;
    } else {
        real = rows.value(applied - 1, "dfechacort").toDate();
    }
    // The column lists are still empty here, so callers see success with no dates to write.
    if (!real.isValid()) return true;   // nothing to set

    // Both calls count from `real`; the formalisation date matters only when cusacortei is "N".
    const QDate next = rule.formalisationCutoff ? get_nextcorte2(*calendar, rule.frequency, rule.formalised, real)
                                                : getnextcorte(*calendar, real, 1, rule.frequency);
    // With abonodesc on and a current line of type "0006" only the next payment date moves: this
    // switch drops dfepagreal from both tables and rules out dfeprimabo.
    const bool onlyNext = ctx.abonodesc && ctx.currentLineType.trimmed() == QLatin1String("0006");
    const bool firstPayment = !onlyNext && fnc_eselcliente(QStringList{QStringLiteral("0010"), QStringLiteral("0011")});
    // Whatever is not "N", an empty text included, keeps the loan's dfepagreal.
    if (onlyNext || ctx.existebitaasoc.trimmed() != QLatin1String("N")) {
        out->loanColumns = {QStringLiteral("dfeproxabo")};
        out->loanValues = {stamp(next)};
    } else {
        out->loanColumns = {QStringLiteral("dfepagreal"), QStringLiteral("dfeproxabo")};
        out->loanValues = {stamp(real), stamp(next)};
    }
    // Independent of the choice above: dfeprimabo can be added even when dfepagreal stays, and its
    // value must be appended together with its column.
    if (firstPayment) {
        out->loanColumns << QStringLiteral("dfeprimabo");
        out->loanValues.push_back(stamp(real));
    }
    // A pending instalment, or no posting yet, leaves the transactions as they are; the loan's
    // columns are already filled and still get written.
    if (hasPending || !ctx.postingStamp.isValid()) return true;
    if (onlyNext) {
        out->transactionColumns = {QStringLiteral("dfeproxabo")};
        out->transactionValues = {stamp(next)};
    } else {
        out->transactionColumns = {QStringLiteral("dfepagreal"), QStringLiteral("dfeproxabo")};
        out->transactionValues = {stamp(real), stamp(next)};
    }
    return true;
}

bool writeTransactionDates(Connection& c, const QString& memberId, const QString& operation, const PayrollDatesContext& ctx,
                           const LoanDatesWrite& dates, QString* mensaje) {
    if (dates.transactionColumns.isEmpty()) return true;
    Params t = dates.transactionValues;
    // The WHERE values go after the column values, in placeholder order. The stamp limits the
    // update to the transactions of this posting.
    t.insert(t.end(), {memberId.trimmed(), operation.trimmed(), ctx.postingStamp});
    return c.sendAhead(QStringLiteral("UPDATE crregitran SET %1 WHERE cidasociad = ? AND cnumoperac = ? AND dfetransac = ?")
                           .arg(assignmentsOf(dates.transactionColumns)),
                       t, sqlErrorCheck(c, QStringLiteral("cafpcajero")))
           || fail(c, mensaje, c.aheadFailure());
}

bool upd_fec_prest(Connection& c, const QString& memberId, const QString& operation, const PayrollDatesContext& ctx,
                   QString* mensaje) {
    // Tested before any read: the loan and its transactions take two updates, which must be undone
    // together if the second fails.
    if (!c.inTransaction())
        return fail(c, mensaje, QString::fromUtf8("Las fechas del préstamo solo se corrigen dentro de una transacción."));
    LoanDatesWrite dates;
    if (!payrollDatesOf(c, memberId, operation, ctx, &dates, mensaje)) return false;
    // Returning here skips no transaction dates, since payrollDatesOf fills those only after the
    // loan's.
    if (dates.loanColumns.isEmpty()) return true;   // nothing to set
    Params p = dates.loanValues;
    p.push_back(memberId.trimmed());
    p.push_back(operation.trimmed());
    // The dates are sent ahead: nothing of the step reads them back.
    if (!c.sendAhead(QStringLiteral("UPDATE crprestamo SET %1 WHERE cidasociad = ? AND cnumoperac = ?")
                         .arg(assignmentsOf(dates.loanColumns)),
                     p, sqlErrorCheck(c, QStringLiteral("cafpcajero"))))
        return fail(c, mensaje, c.aheadFailure());
    return writeTransactionDates(c, memberId, operation, ctx, dates, mensaje);
}

}  // namespace cashdesk
