#include "LoanPayrollDates.h"

#include "DeskCutoffs.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

namespace cashdesk {

namespace {

// The reason given, or the failed statement's: logged, and our line over the engine's text.
bool fail(Connection& c, QString* mensaje, const QString& why = {}) {
    if (why.isEmpty()) errorlog::recordLast(QStringLiteral("cafpcajero"), c);
    if (mensaje) *mensaje = why.isEmpty() ? sqlErrorMessage(c) : why;
    return false;
}

Value stamp(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

bool upd_fec_prest(Connection& c, const QString& memberId, const QString& operation, const PayrollDatesContext& ctx,
                   QString* mensaje) {
    if (!c.inTransaction())
        return fail(c, mensaje, QString::fromUtf8("Las fechas del préstamo solo se corrigen dentro de una transacción."));
    const QString member = memberId.trimmed(), op = operation.trimmed();
    const std::optional<PayrollCalendar> calendar = ctx.calendar ? ctx.calendar : loadCalcPerio(c, member);
    if (!calendar) {
        Dialogs::current().message(QStringLiteral("Problemas al consultar la base de datos"), QStringLiteral("Mensaje del Sistema"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    LoanCutoffRule rule;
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
    // pending ("P" with a cut-off) and, when none is, the last applied one.
    Cursor rows;
    QString why;
    if (!ServerCatalog::instance().call(c, kLoanCutoffsProcedure, {member, op}, &rows, &why)) return fail(c, mensaje, why);
    int applied = 0;
    bool hasPending = false;
    for (int k = 0; k < rows.rowCount(); ++k) {
        const QString status = rows.value(k, "cstatuspla").toString().trimmed();
        if (status == QLatin1String("A") || status == QLatin1String("U")) ++applied;
        if (status == QLatin1String("P") && rows.value(k, "dfechacort").toDate().isValid()) hasPending = true;
    }

    const auto topDate = [&](QDate* out) {
        Cursor r;
        QString topWhy;
        if (!ServerCatalog::instance().call(c, kTopCutoffProcedure, {member, op}, &r, &topWhy)) return fail(c, mensaje, topWhy);
        *out = r.isEmpty() ? QDate() : r.value(0, "dfechacort").toDate();
        return true;
    };

    QDate real;
    const bool writeTransactions = !hasPending;
    if (hasPending || applied == 0) {
        if (!topDate(&real)) return false;
    } else {
        real = rows.value(applied - 1, "dfechacort").toDate();
    }
    if (!real.isValid()) return true;   // nothing to set

    const QDate next = rule.formalisationCutoff ? get_nextcorte2(*calendar, rule.frequency, rule.formalised, real)
                                                : getnextcorte(*calendar, real, 1, rule.frequency);
    const bool onlyNext = ctx.abonodesc && ctx.currentLineType.trimmed() == QLatin1String("0006");
    const bool firstPayment = !onlyNext && fnc_eselcliente(QStringList{QStringLiteral("0010"), QStringLiteral("0011")});
    QString set;
    Params p;
    if (onlyNext || ctx.existebitaasoc.trimmed() != QLatin1String("N")) {
        set = QStringLiteral("dfeproxabo = ?");
        p = {stamp(next)};
    } else {
        set = QStringLiteral("dfepagreal = ?, dfeproxabo = ?");
        p = {stamp(real), stamp(next)};
    }
    if (firstPayment) {
        set += QStringLiteral(", dfeprimabo = ?");
        p.push_back(stamp(real));
    }
    p.push_back(member);
    p.push_back(op);
    // The dates are sent ahead: nothing of the step reads them back.
    const auto refused = [&c, mensaje] { return fail(c, mensaje, c.aheadFailure()); };
    if (!c.sendAhead(QStringLiteral("UPDATE crprestamo SET %1 WHERE cidasociad = ? AND cnumoperac = ?").arg(set), p,
                     sqlErrorCheck(c, QStringLiteral("cafpcajero"))))
        return refused();
    if (!writeTransactions || !ctx.postingStamp.isValid()) return true;
    Params t = onlyNext ? Params{stamp(next)} : Params{stamp(real), stamp(next)};
    t.insert(t.end(), {member, op, ctx.postingStamp});
    return c.sendAhead(QStringLiteral("UPDATE crregitran SET %1 WHERE cidasociad = ? AND cnumoperac = ? AND dfetransac = ?")
                           .arg(onlyNext ? QStringLiteral("dfeproxabo = ?") : QStringLiteral("dfepagreal = ?, dfeproxabo = ?")),
                       t, sqlErrorCheck(c, QStringLiteral("cafpcajero")))
           || refused();
}

}  // namespace cashdesk
