/*
 * Turns the inputs of a loan screen or the state of an existing loan into a finished payment plan.
 * New loans go through planScreen, which finds the rate, adds the line's charges and works out the
 * instalment or the term; existing loans go through existingLoan, which takes most of these from
 * its caller. Both fill PlanArguments, pick a routine by client and generator, run it through
 * runPlanRoutine and sum the rows. The client code comes from the global state, and failures are
 * mostly shown to the user where they occur.
 */
#include "PaymentPlanGenerators.h"

#include "CutoffDates.h"
#include "Instalment.h"
#include "LineRate.h"
#include "LoanCharges.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

namespace loans {

namespace {

// The code is compared as a prefix, so a longer client code that starts with it matches too; an
// empty client matches nothing.
bool clientIs(const QString& client, const char* code) {
    const QString c = client.trimmed();
    return !c.isEmpty() && c.startsWith(QLatin1String(code));
}

// The installation's client code, as fnc_eselcliente reads it.
QString installationClient() {
    const QString code = globals().velnor.pcodigocliente.trimmed();
    return code.isEmpty() ? globals().vpbc_codiclient.trimmed() : code;
}

void noPlan() {
    Dialogs::current().message(QStringLiteral("No fue posible generar el plan de pagos con los datos indicados."),
                               QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
}

// The test value of the line's rate ranges: the amount for ranges by amount ("P"); for
// ranges by term the days of the term (kind 1) or the amount over the instalment
// (kind 2); whole numbers. None when the instalment is 0.
std::optional<Decimal> rateTestValue(const PlanScreenInputs& in, const PlanLine& line) {
    if (line.ctasarefer.trimmed() == QLatin1String("P")) return in.amount.rounded(0);
    // Kind 1 with 12 instalments of 30 days tests 360. Kind 2 with an amount of 1000 and an
    // instalment of 300 tests 3, a number of instalments and not of days.
    if (in.kind == 1) return Decimal(qint64(in.days) * in.termOrInstalment.rounded(0).toLongLong());
    if (in.termOrInstalment.isZero()) return std::nullopt;
    return (in.amount / in.termOrInstalment).rounded(0);
}

std::optional<Decimal> lineRate(Connection& c, const PlanScreenInputs& in, const PlanLine& line) {
    // A rate other than 0 in the inputs wins, and the ranges are not read. When no rate is found
    // the user is told below, so planScreen ends without a second message.
    if (!in.rateField.isZero()) return in.rateField;
    const bool byAmount = line.ctasarefer.trimmed() == QLatin1String("P");
    const auto test = rateTestValue(in, line);
    const auto rate = test ? rangeRate(c, in.line, *test, rateWithMargin(line.ctasarevis, line.cintereflu)) : std::nullopt;
    if (!rate) {
        Dialogs::current().message(byAmount ? QStringLiteral("No existe una tasa definida para ese monto")
                                            : QStringLiteral("No existe una tasa definida para ese plazo"),
                                   QStringLiteral("Mensaje de sistema"), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    return rate;
}

// Whether the line has a charge per period; a question that cannot be answered is yes.
bool hasPeriodCharges(Connection& c, const QString& line) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT COUNT(*) FROM crcarapxli x INNER JOIN crcodcargo c"
                                       " ON c.ccodigocar = x.ccodigocar WHERE x.ccodigolin = ? AND c.caplisobre = 'P'"),
                        {line.trimmed()}, &r) ||
        r.isEmpty())
        return true;
    return r.value(0, 0).toInt() > 0;
}

// Kind 1: the level instalment of the term (client 0449, payroll type "05": one day more
// in this call only). Kind 2: the term of the instalment. False when neither can be had.
bool instalmentAndTerm(Connection& c, const PlanScreenInputs& in, const QString& mode, int lineDayBase, const Decimal& rate,
                       const Decimal& financed, bool client0449Rule, int term, GeneratedPlan& out) {
    // Here termOrInstalment is the instalment, and the `term` argument is ignored. The day base is
    // the line's, whereas the other branch takes the member's from fun_diasbaseasoc.
    if (in.kind == 2) {
        out.instalment = in.termOrInstalment;
        const auto n = fnc_calculaperiodo(mode, financed, rate, out.instalment, lineDayBase, in.days, in.grace);
        if (!n) return false;
        out.term = int(*n);
        return true;
    }
    out.term = term;
    int days = in.days;
    // The client is tested first, so the payroll type is queried only for that client. The extra
    // day goes into a local copy: with 15 days the instalment is worked out on 16, while the plan
    // itself is still built on 15.
    if (client0449Rule && fnc_eselcliente(QStringLiteral("0449")) &&
        c.scalar(QStringLiteral("SELECT ctipoplani FROM asmaestras WHERE cidasociad = ?"), {in.memberId.trimmed()})
                .toString()
                .trimmed() == QLatin1String("05"))
        ++days;
    const auto instalment = fun_calccuota(mode, fun_diasbaseasoc(c, in.memberId), financed, out.term, in.grace, rate, days, in.line);
    if (!instalment) return false;
    out.instalment = *instalment;
    return true;
}

// Fills what new and existing loans share. The financed amount also stands as the approved one
// here, so a "CF" plan takes its interest on it; existingLoan replaces that and the first number
// afterwards. The insurance percentage keeps its default.
PlanArguments routineArguments(const QString& mode, const GeneratedPlan& g, const PlanScreenInputs& in, int yearDays) {
    PlanArguments a;
    a.mode = mode;
    a.financed = g.financed;
    a.instalment = g.instalment;
    a.annualRate = g.rate;
    a.term = g.term;
    a.frequency = in.days;
    a.yearDays = yearDays;
    a.start = in.date;
    a.grace = in.grace;
    a.chargePerInstalment = g.chargePerInstalment;
    a.decimals = 2;
    a.firstNumber = 1;
    a.line = in.line.trimmed();
    a.principal = g.financed;
    a.memberId = in.memberId.trimmed();
    a.interestFromStart = in.interestFromStart;
    return a;
}

// The order of steps is fixed by what each one needs: the charges use the rate, the instalment
// uses the financed amount after charges, and the charge per period uses the instalment. `built`
// is set only at the end, so callers must test it; a failed result can already hold a rate,
// charges or a term.
GeneratedPlan planScreen(Connection& c, const PlanScreenInputs& in, const PlanLine& line, PlanGenerator which) {
    GeneratedPlan g;
    const auto rate = lineRate(c, in, line);
    if (!rate) return g;
    g.rate = *rate;
    g.financed = in.amount;
    if (which != PlanGenerator::CalcPlanPagoTrobesk) {
        LineChargeInputs ci;
        ci.line = in.line;
        ci.memberId = in.memberId;
        ci.principal = ci.balance = ci.amount = in.amount;
        ci.termOrInstalment = in.termOrInstalment;
        ci.date = in.date;
        ci.annualRate = g.rate;
        ci.settings = line.charges;
        ci.today = in.today;
        const LineChargesResult charges = met_calculecargos(c, ci, g.financed);
        if (!charges.ok) return g;
        g.financed = charges.financed;
        for (const LineChargeRow& r : charges.rows)
            g.charges.push_back({r.ccodigocar, r.cdetacargo, r.caplisobre, r.ctipoperad, r.caplicable, r.nvalorporc, r.nmontoapli});
        if (which == PlanGenerator::GenPlanPago && fnc_eselcliente(QStringLiteral("0386"))) {
            const bool interestFinanced = line.charges.cintsumres.trimmed() == QLatin1String("+");
            // A charge marked "+" raises the financed amount and any other mark lowers it: 1000
            // with 20 added and 5 taken off gives 1015. This has to come before the instalment,
            // which is computed on the result.
            for (const PlanChargeRow& r : g.charges) {
                if (r.nmontocarg <= Decimal(0)) continue;
                // The advance interest is already in the financed amount when the line
                // finances it; it is not added a second time.
                if (r.ccodigocar.isEmpty() && interestFinanced) continue;
                g.financed += r.ctipoperad == QLatin1String("+") ? r.nmontocarg : -r.nmontocarg;
            }
        }
    }
    const QString mode = line.cmodcalcin.trimmed();
    if (!instalmentAndTerm(c, in, mode, line.nddiasbase, g.rate, g.financed, which == PlanGenerator::GenPlanPago,
                           int(in.termOrInstalment.rounded(0).toLongLong()), g)) {
        noPlan();
        return g;
    }
    if (hasPeriodCharges(c, in.line)) g.chargePerInstalment = fun_calccargcuota(c, in.line, g.financed, g.financed, g.instalment, in.memberId);
    const PlanArguments a = routineArguments(mode, g, in, fun_diasbaseasoc(c, in.memberId));
    if (runPlanRoutine(c, planScreenRoutine(installationClient(), which), a, g.plan) < 0) {
        g.plan.clear();
        noPlan();
        return g;
    }
    // Squaring comes before the totals, so that they include what the last row took and the
    // principal adds up to the financed amount.
    met_cuadramont(g.plan, g.financed);
    g.totals = planTotals(g.plan);
    g.built = true;
    return g;
}

}  // namespace

// Decides from its arguments alone, with no query. A new loan only chooses between two generators
// and leaves the routine to planScreenRoutine. For an existing loan the tests run from the special
// case to the general one, and the first match wins.
PlanChoice choosePlan(const QString& client, const PlanChoiceInputs& in) {
    PlanChoice ch;
    const bool changingCutoffs = in.cambfec && in.employerMayChange && in.days == 30;
    if (!in.existingLoan) {
        ch.generator = (in.cproysamen && clientIs(client, "0017")) || changingCutoffs ? PlanGenerator::GenPlanPagoQuolt
                                                                                      : PlanGenerator::GenPlanPago;
        ch.routine = planScreenRoutine(client, ch.generator);
        return ch;
    }
    if (clientIs(client, "0020") && in.risingLine) {
        ch.generator = PlanGenerator::GenPlanPago3;
        ch.routine = PlanRoutine::Trobesk;
        return ch;
    }
    ch.generator = PlanGenerator::GenPlanPago2;
    // Client 0035 is settled before the cut-off rules, so a change of cut-offs has no effect on
    // it. Such a change leads to FechaFlex1 only on a 360 base; with 365 it ends at FechaFlex.
    if (clientIs(client, "0035")) ch.routine = PlanRoutine::Venyx;
    else if ((in.cproysamen && clientIs(client, "0017")) || (changingCutoffs && in.yearDays == 360))
        ch.routine = PlanRoutine::FechaFlex1;
    else {
        ch.routine = PlanRoutine::FechaFlex;
        ch.lineArgument = clientIs(client, "0045");
    }
    return ch;
}

PlanRoutine planScreenRoutine(const QString& client, PlanGenerator g) {
    switch (g) {
    case PlanGenerator::GenPlanPago: return clientIs(client, "0035") ? PlanRoutine::GenPlanPago : PlanRoutine::FechaFlex;
    case PlanGenerator::GenPlanPagoQuolt:
    case PlanGenerator::GenPlanPagoQuolt1: return PlanRoutine::Quolt;
    case PlanGenerator::CalcPlanPagoTrobesk: return PlanRoutine::GenPlanPago;
    case PlanGenerator::GenPlanPago3: return PlanRoutine::Trobesk;
    case PlanGenerator::GenPlanPago2: break;
    }
    return PlanRoutine::FechaFlex;
}

int runPlanRoutine(Connection& c, PlanRoutine r, const PlanArguments& a, PaymentPlan& plan) {
    switch (r) {
    case PlanRoutine::GenPlanPago: return fun_genplanpago(c, a, plan);
    case PlanRoutine::FechaFlex: return fun_genplanpagofechaflex(c, a, plan);
    case PlanRoutine::FechaFlex1: return fun_genplanpagofechaflex1(c, a, plan);
    case PlanRoutine::Quolt: return fun_genplanpagoquolt(c, a, plan);
    case PlanRoutine::Trobesk: return fun_genplanpagotrobesk(c, a, plan);
    case PlanRoutine::Venyx: return fun_genplanpagovenyx(c, a, plan);
    }
    return -1;
}

// A failed query and an unknown line give the same empty result. Values are read by position, so
// the column list and the reads must change together.
std::optional<PlanLine> readPlanLine(Connection& c, const QString& line) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT cmodcalcin, nddiasbase, cintereflu, ctasarevis, ctasarefer, ccanceinte, cintsumres"
                                       " FROM crcodlinea WHERE ccodigolin = ?"),
                        {line.trimmed()}, &r) ||
        r.isEmpty())
        return std::nullopt;
    PlanLine l;
    l.cmodcalcin = r.value(0, 0).toString().trimmed();
    l.nddiasbase = int(r.value(0, 1).toInt());
    l.cintereflu = r.value(0, 2).toString().trimmed();
    l.ctasarevis = r.value(0, 3).toString().trimmed();
    l.ctasarefer = r.value(0, 4).toString().trimmed();
    l.charges = {r.value(0, 5).toString().trimmed(), l.nddiasbase, r.value(0, 6).toString().trimmed()};
    return l;
}

PlanTotals planTotals(const PaymentPlan& plan) {
    PlanTotals t;
    for (const PlanRow& r : plan) {
        t.instalment += r.nmontocuot;
        t.principal += r.nmontoprin;
        t.interest += r.nmontointe;
        t.charges += r.nmontocacu;
        t.insurance += r.nmontopocu;
    }
    return t;
}

GeneratedPlan met_genplanpago(Connection& c, const PlanScreenInputs& in, const PlanLine& line) {
    return planScreen(c, in, line, PlanGenerator::GenPlanPago);
}
// Differs from met_genplanpago in its routine and in leaving out the special rules of clients 0386
// and 0449.
GeneratedPlan met_genplanpagoquolt(Connection& c, const PlanScreenInputs& in, const PlanLine& line) {
    return planScreen(c, in, line, PlanGenerator::GenPlanPagoQuolt);
}
GeneratedPlan met_genplanpagoquolt1(Connection& c, const PlanScreenInputs& in, const PlanLine& line) {
    return planScreen(c, in, line, PlanGenerator::GenPlanPagoQuolt1);
}
// Skips the line's charges, so the amount entered is the amount financed, and the dates follow the
// frequency.
GeneratedPlan met_calcplanpago_trobesk(Connection& c, const PlanScreenInputs& in, const PlanLine& line) {
    return planScreen(c, in, line, PlanGenerator::CalcPlanPagoTrobesk);
}

namespace {

// Plans what remains of a loan. The rate comes from the caller without a look at the line's
// ranges, no line charges are added to the amount, and the term is the number of remaining
// instalments. As in planScreen, `built` stays unset on each early return.
GeneratedPlan existingLoan(Connection& c, const ExistingLoanInputs& in, PlanGenerator which) {
    GeneratedPlan g;
    const PlanScreenInputs& p = in.plan;
    Cursor line;
    if (!c.execTolerant(QStringLiteral("SELECT cmodcalcin, cIntFecIni, ccuotacrec FROM crcodlinea WHERE ccodigolin = ?"),
                        {p.line.trimmed()}, &line) ||
        line.isEmpty()) {
        Dialogs::current().message(QString::fromUtf8("No se pudo consultar los datos de la línea de crédito para realizar el proceso"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        return g;
    }
    const QString mode = line.value(0, 0).toString().trimmed();
    g.rate = in.annualRate;
    g.financed = p.amount;
    const int yearDays = fun_diasbaseasoc(c, p.memberId);
    g.instalment = in.instalment;
    g.term = in.remaining;
    // Kind 1 works the instalment out again over the remaining periods; otherwise the caller's
    // instalment stays. The 0 passed as the line's day base is not used for this kind.
    if (which == PlanGenerator::GenPlanPago2 && p.kind == 1) {
        PlanScreenInputs kind1 = p;
        if (!instalmentAndTerm(c, kind1, mode, 0, g.rate, g.financed, true, in.remaining, g)) {
            noPlan();
            return g;
        }
    }
    const bool noCharge = which == PlanGenerator::GenPlanPago3 && fnc_eselcliente(QStringLiteral("0020"));
    const bool periodCharges = hasPeriodCharges(c, p.line);
    if (!noCharge && periodCharges)
        g.chargePerInstalment = fun_calccargcuota(c, p.line, g.financed, g.financed, g.instalment, p.memberId, in.operation);

    PlanArguments a = routineArguments(mode, g, p, yearDays);
    a.firstNumber = in.firstNumber;
    // The approved amount can differ from the amount being planned: with "CF" the interest is
    // taken on it and not on what is left of the loan.
    a.principal = in.principal;
    a.hasPeriodCharges = periodCharges;
    a.operation = in.operation.trimmed();
    a.interestFromStart = line.value(0, 1).toString().trimmed() == QLatin1String("S");

    PlanChoiceInputs choice;
    choice.existingLoan = true;
    choice.cambfec = in.cambfec;
    choice.days = p.days;
    choice.yearDays = yearDays;
    choice.risingLine = which == PlanGenerator::GenPlanPago3;
    const QString employer =
        c.scalar(QStringLiteral("SELECT cinstuasoc FROM asmaestras WHERE cidasociad = ?"), {p.memberId.trimmed()}).toString();
    choice.cproysamen = c.scalar(QStringLiteral("SELECT cproysamen FROM asinttrab WHERE cinstasoc = ?"), {employer.trimmed()})
                            .toString()
                            .trimmed() == QLatin1String("S");
    choice.employerMayChange = in.cambfec && met_paramcambfec(c, employer);
    const PlanChoice chosen = choosePlan(installationClient(), choice);
    if (chosen.lineArgument) a.lineForClient = p.line.trimmed();
    // GenPlanPago3 runs the rising routine for every client, whereas choosePlan picks it only for
    // client 0020.
    const PlanRoutine routine = which == PlanGenerator::GenPlanPago3 ? PlanRoutine::Trobesk : chosen.routine;
    if (runPlanRoutine(c, routine, a, g.plan) < 0) {
        g.plan.clear();
        noPlan();
        return g;
    }
    // Only GenPlanPago2 is squared against the amount; a plan of GenPlanPago3 keeps its rows as
    // the routine built them.
    if (which == PlanGenerator::GenPlanPago2) met_cuadramont(g.plan, p.amount);
    g.totals = planTotals(g.plan);
    g.built = true;
    return g;
}

}  // namespace

GeneratedPlan met_genplanpago2(Connection& c, const ExistingLoanInputs& in) {
    return existingLoan(c, in, PlanGenerator::GenPlanPago2);
}
GeneratedPlan met_genplanpago3(Connection& c, const ExistingLoanInputs& in) {
    return existingLoan(c, in, PlanGenerator::GenPlanPago3);
}

// Numbers the rows from 1, whatever first number the plan was built with. The answer is the last
// payment date, or a null date for an empty plan.
QDate met_numera(PaymentPlan& plan) {
    int n = 0;
    for (PlanRow& r : plan) r.nnumcuota = ++n;
    return plan.empty() ? QDate() : plan.back().dfechapago;
}

}  // namespace loans
