/*
 * Gathers what the plan generators need to project the rest of a loan and runs the one that
 * applies. The loan, its credit line and its open payroll items are read in that order, and a step
 * that can't go on returns early with its message through ended(). Otherwise the arguments are
 * filled, the generator runs and its rows come back in the same PlanProjection. Callers tell the
 * outcomes apart by the message, by generated and by plan.built.
 */
#include "ProjectedPlan.h"

#include "db/Connection.h"

namespace inquiry::detail {

namespace {

const QString kControl = QStringLiteral("Control");
const QString kLineProblem = QStringLiteral("Existe un problema recuperando los datos del crédito.");

// Every early exit before the generator goes through here. The result stays 0 unless the caller
// passes another, so a failed loan or payroll read is told by its message and stop icon, and only
// a credit line problem gives -1.
PlanProjection& ended(PlanProjection& p, const QString& message, const QString& title, bool stop, int result = 0) {
    p.message = message;
    p.title = title;
    p.stop = stop;
    p.result = result;
    return p;
}

}  // namespace

PlanProjection met_cuadragridpagos(Connection& c, const Installation& in, const ProjectedPlanInputs& inputs) {
    PlanProjection p;
    const QString operation = inputs.operation.trimmed();
    Cursor loan;
    // The filter on the balance leaves a cancelled loan without a row, which leads further down to
    // the message that no projection is made.
    if (!c.exec(QStringLiteral("SELECT cidasociad, ccodigolin, dfeculabon, dfechaform, nsaldocred, nfrecupago, ncuotapres,"
                               " nnumcuotas - npagosefec AS plazo, ntasainter, npagosefec + 1 AS niniplazo, dfepagreal, nporcdescu,"
                               " dfeproxabo, npergracia FROM crprestamo WHERE cnumoperac = ? AND nsaldocred > 0"),
                {operation}, &loan))
        return ended(p, c.lastError(), QStringLiteral("Mensaje del sistema"), true);
    auto value = [&](const char* column) { return loan.value(0, QString::fromLatin1(column)); };
    // The projection starts at the next payment date, or else at the last payment, or else at the
    // formalisation.
    QDate start = value("dfeproxabo").toDate();
    if (!start.isValid()) start = value("dfeculabon").toDate();
    if (!start.isValid()) start = value("dfechaform").toDate();

    p.line = value("ccodigolin").toString().trimmed();
    Cursor line;
    if (!c.exec(QStringLiteral("SELECT cfechaflex, ccuotacrec, cmodcalcin FROM crcodlinea WHERE ccodigolin = ?"), {p.line}, &line))
        return ended(p, kLineProblem, kControl, true, -1);
    if (!line.isEmpty() && line.value(0, 0).toString().trimmed() == QLatin1String("S")) p.flexible = QStringLiteral("S");

    const Decimal balance = value("nsaldocred").toDecimal();
    if (loan.isEmpty() || balance.isZero())
        return ended(p, QStringLiteral("El crédito se encuentra cancelado, no se generará proyección de pagos."), kControl, false);

    // A flexible line starts from the paid-up-to date, which replaces whichever date was chosen
    // above.
    if (p.flexible == QLatin1String("S")) start = value("dfepagreal").toDate();
    Cursor items;
    if (!c.exec(QStringLiteral("SELECT COUNT(*), SUM(nmtoamorti) FROM plenvitran WHERE cnumoperac = ? AND cstatuspla IN ('P', 'T')"),
                {operation}, &items))
        return ended(p,
                     c.lastError() + u'\n'
                         + (p.flexible == QLatin1String("S")
                                ? QStringLiteral("Se produjo una inconsistencia consultando las planillas Aplicadas del Crédito.")
                                : QStringLiteral("Se produjo una inconsistencia consultando las planillas Pendientes ó en Transito del Crédito.")),
                     QStringLiteral("Mensaje del sistema"), true);
    const int count = int(items.value(0, 0).toInt());
    // SUM over no rows is NULL in SQL, so without items the amount is set to zero here instead of
    // being read.
    const Decimal inPayroll = count == 0 ? Decimal() : items.value(0, 1).toDecimal();

    if (in.isClient({"0020"})) {
        // Only this client needs the line's row to choose the generator, so only here is a missing
        // row an error; for others it means a line that isn't flexible.
        if (line.isEmpty()) return ended(p, kLineProblem, kControl, true, -1);
        p.risingGenerator = line.value(0, 1).toString().trimmed() == QLatin1String("S");
    }

    loans::ExistingLoanInputs& a = p.arguments;
    a.plan.memberId = inputs.memberId.trimmed();
    a.plan.line = p.line;
    a.plan.date = start;
    // Items already sent to payroll count as paid. With a balance of 500000 and 2 items amortising
    // 40000 in all, the plan covers 460000; a remaining term of 10 becomes 8, and a next number of
    // 15 becomes 17.
    a.plan.amount = balance - inPayroll;
    a.plan.grace = int(value("npergracia").toInt());
    a.plan.termOrInstalment = Decimal();
    a.plan.kind = in.isClient({"0095"}) ? 1 : 3;
    a.plan.days = int(value("nfrecupago").toInt());
    a.instalment = value("ncuotapres").toDecimal();
    const int remaining = int(value("plazo").toInt());
    a.remaining = remaining < 1 ? 1 : remaining - count;
    a.annualRate = value("ntasainter").toDecimal();
    a.frequency = a.plan.days;
    a.firstNumber = int(value("niniplazo").toInt()) + count;
    a.principal = inputs.approvedShown;
    a.operation = operation;
    a.discountPercent = value("nporcdescu").toDecimal();
    a.cambfec = inputs.cambfec;

    // Set before the call, so generated says that the generator was run and plan.built whether it
    // produced a plan.
    p.generated = true;
    p.plan = p.risingGenerator ? loans::met_genplanpago3(c, a) : loans::met_genplanpago2(c, a);
    if (!p.plan.built) return p;

    // Client 0354, a line on the balance ("CD"): every instalment shows the amortisation
    // of the loan's latest transaction; the totals stay the generator's.
    if (in.isClient({"0354"}) && !line.isEmpty() && line.value(0, 2).toString().trimmed() == QLatin1String("CD")) {
        Cursor latest;
        if (c.exec(QStringLiteral("SELECT namorprinc FROM crregitran WHERE cnumoperac = ? ORDER BY dfetransac DESC"), {operation},
                   &latest) && !latest.isEmpty()) {
            const Decimal amortisation = latest.value(0, 0).toDecimal();
            // Only a positive amortisation replaces the principal; otherwise, or when the read
            // fails, the generator's rows stay as they are.
            if (amortisation.signum() > 0)
                for (loans::PlanRow& row : p.plan.plan) row.nmontoprin = amortisation;
        }
    }
    return p;
}

}  // namespace inquiry::detail
