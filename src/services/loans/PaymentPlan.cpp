/*
 * Lays out the instalments of a loan as rows of date, interest, principal and balance. Each plan
 * routine chooses options, some from the database, and hands over to buildPaymentPlan, which takes
 * its dates from paymentDates, walks the balance down row by row and, for a rising line, has
 * applyRisingInstalment rewrite the rows. Rows are appended to the caller's vector, but the rising
 * recalculation and met_cuadramont work on the whole vector, so they expect it to hold one plan.
 */
#include "PaymentPlan.h"

#include "CutoffDates.h"
#include "Instalment.h"
#include "LoanMath.h"
#include "db/Connection.h"

#include <algorithm>

namespace loans {

namespace {

Decimal atScale(const Decimal& d, int scale) { return d.rounded(std::clamp(scale, 0, 6)); }

// A day past the month's end falls back to its last day: 31 gives 30 April. The day must be 1 or
// more, which paymentDates checks before calling.
QDate onDay(const QDate& month, int day) {
    return QDate(month.year(), month.month(), std::min(day, month.daysInMonth()));
}

}  // namespace

std::vector<QDate> paymentDates(const QDate& start, int frequency, int count, const PlanOptions& o) {
    std::vector<QDate> dates;
    dates.reserve(size_t(std::max(count, 0)));
    if (o.layout == DateLayout::EmployerCutoffDay && frequency == 30 && o.cutoffDay > 0) {
        // The first cut-off day after the start date, then the same day of each month.
        QDate first = onDay(start, o.cutoffDay);
        // A cut-off on the start date itself counts as past. Start 31 January with cut-off 30
        // gives 30 January, which is not later, so the first date moves to the end of February.
        if (first <= start) first = onDay(QDate(start.year(), start.month(), 1).addMonths(1), o.cutoffDay);
        const QDate firstMonth(first.year(), first.month(), 1);
        // Each date is built from the first of its month and not from the date before it, so a
        // short February does not pull a cut-off of 31 down to 28 for March.
        for (int k = 0; k < count; ++k) dates.push_back(onDay(firstMonth.addMonths(k), o.cutoffDay));
        return dates;
    }
    if (o.layout == DateLayout::PayrollCalendar && o.payrollCalendar) {
        QDate current;
        for (int k = 0; k < count; ++k) dates.push_back(current = met_nextcorte2proyec(frequency, start, current));
        return dates;
    }
    for (int k = 1; k <= count; ++k)
        dates.push_back(frequency == 30 ? addMonthsKeepingEnd(start, k) : start.addDays(qint64(frequency) * k));
    return dates;
}

// All refusals come before the first row is appended, so -1 leaves `plan` as it was. The count
// returned can be below the term, because the loop ends once the balance is 0.
int buildPaymentPlan(const PlanArguments& a, const PlanOptions& o, PaymentPlan& plan) {
    const bool level = a.mode == QLatin1String("CN"), constant = a.mode == QLatin1String("CD"),
               flat = a.mode == QLatin1String("CF");
    if (!level && !constant && !flat) return -1;
    if (a.financed <= Decimal(0) || a.yearDays <= 0 || a.frequency <= 0 || !a.start.isValid()) return -1;
    const int scale = std::clamp(a.decimals, 0, 6);
    const bool single = a.term <= 0;  // what is left is paid in one instalment
    const int rows = single ? 1 : a.term;
    const int grace = single ? 0 : std::max(a.grace, 0);
    if (!single && rows - grace <= 0) return -1;

    Decimal instalment = a.instalment;
    if (level && !single && instalment <= Decimal(0)) {
        const auto c = fun_calccuota(a.mode, a.yearDays, a.financed, rows, grace, a.annualRate, a.frequency, a.line);
        if (!c) return -1;
        instalment = *c;
    }
    const Decimal amortisation =
        single ? a.financed : ratio({Exact::of(a.financed)}, {Exact::of(Decimal(rows - grace))}, scale).value_or(Decimal(0));
    const Decimal flatBase = a.principal > Decimal(0) ? a.principal : a.financed;
    const Decimal charge = atScale(a.chargePerInstalment, scale);

    const std::vector<QDate> dates = paymentDates(a.start, a.frequency, rows, o);
    Decimal balance = atScale(a.financed, scale);
    QDate previous = a.start;
    const size_t before = plan.size();
    for (int k = 0; k < rows && balance > Decimal(0); ++k) {
        const QDate date = dates[size_t(k)];
        int days = a.frequency;
        // With a start on 10 March, a cut-off of 15 and interest from the start, the first row
        // bears 5 days of interest; without that flag, on a 360 base, it bears the frequency's 30.
        if (a.yearDays == 365 || (k == 0 && a.interestFromStart)) days = int(std::max<qint64>(previous.daysTo(date), 0));
        const Decimal interest = periodInterest(flat ? flatBase : balance, a.annualRate, Decimal(days), a.yearDays, scale);
        Decimal principal;
        if (k == rows - 1) principal = balance;
        else if (k < grace) principal = Decimal(0);
        else if (level) principal = instalment - interest;
        else principal = amortisation;
        // An instalment smaller than the interest gives principal 0 and not a negative step, and
        // the row still charges the whole interest. The upper bound keeps the balance from passing
        // below 0.
        principal = std::clamp(principal, Decimal(0), balance);
        balance -= principal;
        PlanRow r;
        r.nnumcuota = a.firstNumber + k;
        r.dfechapago = date;
        r.nmontoprin = principal;
        r.nmontointe = interest;
        r.nmontocacu = charge;
        r.nmontocuot = principal + interest + charge;
        r.nmontosald = balance;
        // The balance has already been lowered, so adding the principal back gives the balance
        // before this payment. The insurance is kept apart and is not part of nmontocuot.
        r.nmontopocu = atScale(ratio({Exact::of(balance + principal), Exact::of(a.insurancePercent)}, {Exact::of(Decimal(100))}, scale)
                                   .value_or(Decimal(0)),
                               scale);
        plan.push_back(r);
        previous = date;
    }
    if (o.rising) applyRisingInstalment(plan, o.risingRule, a.frequency, a.annualRate, a.start);
    return int(plan.size() - before);
}

void applyRisingInstalment(PaymentPlan& plan, const RisingInstalment& rule, int frequency, const Decimal& annualRate,
                           const QDate& start) {
    if (plan.empty()) return;
    QDate lastIncrease = start.addDays(frequency);
    const PlanRow& first = plan.front();
    // The discounted instalment as one exact product, the first level instalment without
    // its charges × P ÷ 100 × (1 + factor ÷ 100) per increase, rounded once when used.
    Exact discountedExact = keptProduct({Exact::of(first.nmontocuot - first.nmontocacu), Exact::of(rule.percent)});
    // Moving the decimal point two places divides by 100 without rounding: 200 at 50 percent is
    // 10000, then 100. The product is taken before the loop, because `first` refers to a row that
    // the loop overwrites.
    discountedExact.scale += 2;
    const Exact growth = Exact::of(Decimal(100) + rule.factor);
    Decimal discounted = ratio({discountedExact}, {}, 6).value_or(Decimal(0));
    // The balance keeps full precision; `shown` is the balance before the row as stored.
    Decimal running = first.nmontosald + first.nmontoprin;
    Decimal shown = running.rounded(2);
    const int year = (frequency == 15 || frequency == 30 || rule.lineDayBase == 1) ? 360 : 364;
    for (size_t k = 0; k < plan.size(); ++k) {
        PlanRow& r = plan[k];
        // The count restarts at the date of the raised row, not at the exact end of the interval.
        // Each increase multiplies the kept product and not its rounded value: a factor of 10
        // takes 100 to 110, then 121.
        if (lastIncrease.daysTo(r.dfechapago) >= rule.intervalDays) {
            lastIncrease = r.dfechapago;
            discountedExact = keptProduct({discountedExact, growth});
            discountedExact.scale += 2;
            discounted = ratio({discountedExact}, {}, 6).value_or(Decimal(0));
        }
        const Decimal interest = periodInterest(running, annualRate, Decimal(frequency), year, 6);
        // Only the upper bound is set here, so an instalment below the period's interest makes the
        // balance grow; the last row pays whatever is left.
        const Decimal amortisation = k + 1 == plan.size() ? running : std::min(discounted - interest, running);
        // The row as stored, each amount rounded once: the interest from the exact product,
        // the balance from the full one, the principal the step between the balances shown,
        // the instalment the sum of the row's parts, so that the row adds up.
        r.nmontointe = periodInterest(running, annualRate, Decimal(frequency), year, 2);
        running -= amortisation;
        r.nmontosald = running.rounded(2);
        r.nmontoprin = shown - r.nmontosald;
        r.nmontocuot = r.nmontoprin + r.nmontointe + r.nmontocacu;
        shown = r.nmontosald;
    }
}

// Principal and instalment move by the same amount, so the last row still adds up. If the
// principals sum to 999.99 for 1000, both gain 0.01.
void met_cuadramont(PaymentPlan& plan, const Decimal& financed) {
    if (plan.empty()) return;
    Decimal total;
    for (const PlanRow& r : plan) total += r.nmontoprin;
    const Decimal difference = financed - total;
    PlanRow& last = plan.back();
    last.nmontoprin += difference;
    last.nmontocuot += difference;
    last.nmontosald = Decimal(0);
}

Cursor planCursor(const PaymentPlan& plan) {
    Cursor c(QStringList{"nnumcuota", "dfechapago", "nmontocuot", "nmontoprin", "nmontointe", "nmontosald", "nmontocacu",
                         "nmontopocu", "ntipcambio"});
    for (const PlanRow& r : plan)
        c.append({Value(r.nnumcuota), Value(r.dfechapago), r.nmontocuot, r.nmontoprin, r.nmontointe, r.nmontosald,
                  r.nmontocacu, r.nmontopocu, r.ntipcambio});
    c.first();
    return c;
}

namespace {

PlanOptions employerLayout(Connection& c, const PlanArguments& a) {
    PlanOptions o;
    const QString employer =
        c.scalar(QStringLiteral("SELECT cinstuasoc FROM asmaestras WHERE cidasociad = ?"), {a.memberId.trimmed()}).toString();
    std::optional<int> day;
    if (!employer.isEmpty() && met_paramcambfec(c, employer, &day) && day) {
        o.layout = DateLayout::EmployerCutoffDay;
        o.cutoffDay = *day;
    }
    return o;
}

}  // namespace

int fun_genplanpago(Connection&, const PlanArguments& a, PaymentPlan& plan) { return buildPaymentPlan(a, {}, plan); }

int fun_genplanpagovenyx(Connection&, const PlanArguments& a, PaymentPlan& plan) { return buildPaymentPlan(a, {}, plan); }

int fun_genplanpagofechaflex(Connection& c, const PlanArguments& a, PaymentPlan& plan) {
    PlanOptions o;
    o.layout = DateLayout::PayrollCalendar;
    const Value calc = c.scalar(QStringLiteral("SELECT t.ccalcperio FROM asmaestras m"
                                               " INNER JOIN astipoplan t ON t.ctipoplani = m.ctipoplani"
                                               " WHERE m.cidasociad = ?"),
                                {a.memberId.trimmed()});
    // Any value but "N" turns the calendar off, and paymentDates then falls through to the
    // frequency's dates although the layout is still PayrollCalendar.
    o.payrollCalendar = calc.toString().trimmed() == QLatin1String("N");
    return buildPaymentPlan(a, o, plan);
}

int fun_genplanpagofechaflex1(Connection& c, const PlanArguments& a, PaymentPlan& plan) {
    return buildPaymentPlan(a, employerLayout(c, a), plan);
}

int fun_genplanpagoquolt(Connection& c, const PlanArguments& a, PaymentPlan& plan) {
    return buildPaymentPlan(a, employerLayout(c, a), plan);
}

int fun_genplanpagotrobesk(Connection& c, const PlanArguments& a, PaymentPlan& plan) {
    PlanOptions o;
    Cursor line;
    // A failed query, a missing line or a percentage not above 0 leaves a plan without increases.
    // The empty check must stay ahead of the read of the first row.
    if (c.execTolerant(QStringLiteral("SELECT nporcdescu, nperincrem, nfactincre, nddiasbase FROM crcodlinea WHERE ccodigolin = ?"),
                       {a.line.trimmed()}, &line) &&
        !line.isEmpty() && line.value(0, 0).toDecimal() > Decimal(0)) {
        o.rising = true;
        o.risingRule = {line.value(0, 0).toDecimal(), int(line.value(0, 1).toInt()), line.value(0, 2).toDecimal(),
                        int(line.value(0, 3).toInt())};
    }
    return buildPaymentPlan(a, o, plan);
}

}  // namespace loans
