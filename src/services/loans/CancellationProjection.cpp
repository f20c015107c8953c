/*
 * Projects what cancelling a loan on a given date would cost, split into charges, default
 * interest, current interest, interest of the period and amortisation. Both public entries run
 * project() with a different Variant. It reads the period's charges and the balance, takes the
 * instalments from fnc_calcmora, sums them by status, breaks their charges down into res.charges
 * and then adds the period's interest. The order matters: the in-transit amortisation feeds the
 * interest routines, and the period's charges count only once that interest is known. A refusal
 * along the way returns before any figures are assigned.
 */
#include "CancellationProjection.h"

#include "Arrears.h"
#include "LoanCharges.h"
#include "PeriodInterest.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

namespace loans {

namespace {

// General can use interest accrual, the penalty and the special cases of installations 0020 and
// 0094. Client0306 has its own distribution and interest routines, and its own rule for a first
// instalment in transit.
enum class Variant { General, Client0306 };

// This date decides which pending instalments are past their cut-off. It is separate from the
// projection date, up to which default interest is worked out.
QDate todayOf(Connection& c, const QDate& given) {
    if (given.isValid()) return given;
    if (globals().vpbdfechahoy.isValid()) return globals().vpbdfechahoy;
    return c.serverNow().date();
}

// Interest accrues per payroll cut-off: cfechaflex of the credit parameters exists and
// is "S", and the installation is not E002.
bool accrualOn(Connection& c) {
    // The column is looked up before it is read, because the SELECT would fail on a database
    // without it.
    if (fnc_existecampotabla(QStringLiteral("crparametr"), QStringLiteral("cfechaflex")) != QLatin1String("S")) return false;
    return c.scalar(QStringLiteral("SELECT cfechaflex FROM crparametr")).toString().trimmed() == QLatin1String("S") &&
           !fnc_eselcliente(QStringLiteral("E002"));
}

// The penalty the installation's procedure answers for the total; 0 when it does not
// apply or the call fails.
Decimal penaltyFor(Connection& c, const QString& operation, const Decimal& total) {
    // The total travels as text with four decimals. An amount counts only when it is positive and
    // cvalidapla is "S", so an answer can never lower the total.
    Cursor answer;
    if (!ServerCatalog::instance().call(c, kPenaltyProcedure, {operation.trimmed(), total.toString(4), QStringLiteral("T")},
                                        &answer) ||
        answer.isEmpty())
        return Decimal(0);
    const Decimal amount = answer.value(0, "nmontoporc").toDecimal();
    return answer.value(0, "cvalidapla").toString().trimmed() == QLatin1String("S") && amount > Decimal(0) ? amount : Decimal(0);
}

ProjectionResult project(Connection& c, const ProjectionInputs& in, Variant variant) {
    const bool general = variant == Variant::General;
    ProjectionResult res;
    const QString operation = in.operation.trimmed();
    // An empty operation gives an empty result without any message.
    if (operation.isEmpty()) return res;
    const QDate d = in.date, today = todayOf(c, in.today);
    const bool p = in.payrollFlag;

    // The charges of the period.
    Cursor period;
    const QString refused = fun_cargosperiodo(c, operation, period);
    if (!refused.isEmpty()) {
        Dialogs::current().message(refused, general ? QStringLiteral("Mensaje del sistema") : QStringLiteral("Inconsistencia..."),
                                   Dialogs::Icon::Exclamation);
        return res;
    }
    // These charges are the starting set: the distributions below work on the same list, and cper
    // is later summed from it.
    res.charges = projectionChargesOf(period);
    Cursor loan;
    if (!c.execTolerant(QStringLiteral("SELECT nsaldocred, ccodigolin FROM crprestamo WHERE cnumoperac = ?"), {operation}, &loan) ||
        loan.isEmpty()) {
        Dialogs::current().message(sqlErrorMessage(c), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return res;
    }
    const Decimal balance = loan.value(0, 0).toDecimal();

    // The loan's payroll instalments with their default interest up to the date (a failed
    // read gives none, as the routine's answer is not used).
    Cursor mora;
    // The default inputs keep this read tolerant, so if it fails the queries that follow can still
    // use the transaction.
    fnc_calcmora(c, in.memberId, operation, d, mora);
    const std::vector<PayrollInstalment> instalments = instalmentsOf(mora);

    Decimal cp, mp, ip, ct, mt, it, at;
    for (const PayrollInstalment& i : instalments) {
        // In the general variant the payroll flag takes in every pending instalment, even one not
        // yet due; otherwise its cut-off must lie before today, and one that falls today is left
        // out.
        if (i.cstatuspla == QLatin1String("P") && ((p && general) || i.dfechacort < today)) {
            cp += i.nmtocargos;
            mp += i.nmtomorato;
            ip += i.nmtointere;
        } else if (i.cstatuspla == QLatin1String("T")) {
            // With the payroll flag an instalment in transit counts as being paid, so just its
            // amortisation is noted, to come off the balance. Without it, its charges and interest
            // are added if the cut-off lies before the projection date.
            if (p) {
                at += i.nmtoamorti;
            } else if (i.dfechacort < d) {
                ct += i.nmtocargos;
                mt += i.nmtomorato;
                it += i.nmtointere;
                at += i.nmtoamorti;
            }
        }
    }

    // The charges of each instalment, broken down by charge.
    DistributionContext ctx{operation, loan.value(0, 1).toString().trimmed(), &instalments, 0};
    const auto distribute = [&](const Decimal& amount, DistributionForm form) {
        return general ? met_distribuir_cargos_proy(c, amount, form, ctx, res.charges)
                       : met_distibuir_cargos(c, amount, form, ctx, res.charges);
    };
    for (size_t k = 0; k < instalments.size(); ++k) {
        const PayrollInstalment& i = instalments[k];
        if (i.nmtocargos <= Decimal(0)) continue;
        // With the payroll flag only pending instalments are broken down; without it the status is
        // not looked at, just whether the cut-off lies before the projection date.
        if (p ? i.cstatuspla != QLatin1String("P") : !(i.dfechacort < d)) continue;
        ctx.current = k;
        const DistributionForm form = p || !general ? DistributionForm::Payroll : DistributionForm::WorkSet;
        // The charges are emptied on failure so that the caller does not receive a breakdown
        // covering only some of the instalments.
        if (!distribute(i.nmtocargos, form)) {
            res.charges.clear();
            return res;
        }
    }
    ctx.current = 0;

    // The interest of the period.
    const bool accrual = general && accrualOn(c);
    PeriodInterestInputs pi;
    pi.memberId = in.memberId;
    pi.operation = operation;
    pi.payrollFlag = p;
    pi.projectionDate = d;
    pi.transitAmortisation = at;
    pi.ccuaetacob = in.ccuaetacob;
    Decimal interest;
    if (!general) interest = met_calcular_intereses(c, pi);
    else if (accrual) interest = met_calcular_interesdvg(c, in.memberId, operation, QString(), p);
    else interest = met_calcinter_proy(c, pi);

    // With a balance of 1000 and 100 of amortisation in transit, the payroll flag leaves 900 to
    // cancel; without it the full 1000 stays.
    const Decimal amortisation = p ? balance - at : balance;
    // Replaces the calculated interest with that of the instalments in transit. It is not counted
    // twice, because with the payroll flag the first loop leaves their interest out of `it`.
    if (general && p && fnc_eselcliente(QStringLiteral("0020"))) {
        interest = Decimal(0);
        for (const PayrollInstalment& i : instalments)
            if (i.cstatuspla == QLatin1String("T")) interest += i.nmtointere;
    }

    // The charges of the period, only with interest of the period.
    Decimal cper;
    if (interest > Decimal(0)) {
        // Summed before the call below, so nothing that call writes into res.charges can alter
        // cper.
        for (const ProjectionCharge& ch : res.charges) cper += ch.monto_cargo;
        const DistributionForm form = general && p ? DistributionForm::Payroll : DistributionForm::WorkSet;
        distribute(cper, form);  // the breakdown does not change the figures
    }

    if (!instalments.empty()) {
        // fnc_calcmora orders its rows by cut-off date, so this is the earliest instalment as long
        // as instalmentsOf keeps that order.
        const PayrollInstalment& first = instalments.front();
        // Drops the current interest of instalments in transit only; the pending part in `ip`
        // stays.
        if (general && fnc_eselcliente(QStringLiteral("0094")) && d > first.dfechacort) it = Decimal(0);
        // Both ends of the period are included. For a first instalment in transit running from 1
        // to 15 June, a projection at 10 or 15 June drops the period's interest and charges, and
        // one at 16 June keeps them.
        if (!general && p && first.cstatuspla == QLatin1String("T") && first.dfecinicor.isValid() && first.dfecinicor <= d &&
            d <= first.dfechacort) {
            interest = Decimal(0);
            cper = Decimal(0);
        }
    }

    ProjectionFigures f;
    f.cargos = ct + cp + cper;
    f.moratorios = mt + mp;
    f.corrientes = accrual ? Decimal(0) : ip + it;
    f.periodo = interest;
    f.amortizacion = amortisation;
    f.total = f.cargos + f.moratorios + f.corrientes + f.periodo + f.amortizacion;
    // The penalty is worked out on the total before it, then added to both the charges and the
    // total so that the parts still add up. A total of 1000 with a penalty of 50 becomes 1050.
    if (general && in.penalty) {
        const Decimal penalty = penaltyFor(c, operation, f.total);
        f.cargos += penalty;
        f.total += penalty;
    }
    res.figures = f;
    // The row is built after the penalty, so it agrees with res.figures. The member's name is left
    // empty here.
    res.curproyeccion.push_back({in.memberId.trimmed(), QString(), operation, f.cargos, f.moratorios, f.corrientes, f.periodo,
                                 f.amortizacion, d, p});
    return res;
}

}  // namespace

// Every one of these columns must exist; a single missing one answers false. project() does not
// ask this itself but follows in.penalty.
bool penaltyApplies() {
    if (!fnc_eselcliente(QStringLiteral("0220"))) return false;
    for (const char* column : {"nmontotope", "caplicast2", "nporcasti2", "nplazocas2", "ccuentapor", "ccabonextr", "cccobrotot"})
        if (fnc_existecampotabla(QStringLiteral("crcodline2"), QString::fromLatin1(column)) != QLatin1String("S")) return false;
    return true;
}

ProjectionResult met_proyeccancel(Connection& c, const ProjectionInputs& in) { return project(c, in, Variant::General); }

ProjectionResult met_proyeccancec(Connection& c, const ProjectionInputs& in) { return project(c, in, Variant::Client0306); }

Cursor projectionCursor(const std::vector<ProjectionRow>& rows) {
    // The names and the values appended below go by position, so a column added to one must be
    // added at the same place in the other.
    Cursor out(QStringList{"cidasociad", "cnombreaso", "cnumoperac", "nmtocargos", "nmtointmor", "nintercorr", "nmtointper",
                           "nmtoamort", "dfechacanc", "cplanilla"});  // cplanilla "S" / "N"
    for (const ProjectionRow& r : rows)
        out.append({r.cidasociad, r.cnombreaso, r.cnumoperac, r.nmtocargos, r.nmtointmor, r.nintercorr, r.nmtointper, r.nmtoamort,
                    r.dfechacanc, Value(r.cplanilla ? "S" : "N")});
    out.first();
    return out;
}

}  // namespace loans
