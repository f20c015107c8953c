#include "Instalment.h"

#include "LoanMath.h"
#include "db/Connection.h"

#include <cmath>

namespace loans {

int fun_diasbaseasoc(Connection& c, const QString& memberId) {
    const Value v = c.scalar(QStringLiteral("SELECT t.ndiasxano FROM asmaestras m"
                                            " INNER JOIN astipoplan t ON t.ctipoplani = m.ctipoplani"
                                            " WHERE m.cidasociad = ?"),
                             {memberId.trimmed()});
    const qint64 days = v.toInt();
    return days > 0 ? int(days) : 360;
}

int yearDaysOfLineCode(int lineDayBase) { return lineDayBase == 1 ? 360 : 365; }

namespace {

long double periodRate(const Decimal& annualRate, int frequency, int yearDays) {
    return (long double)annualRate.toDouble() * frequency / (100.0L * yearDays);
}

// The value of the balance after k level instalments, in long double: the check that
// settles the closed form's count at the boundaries.
long double balanceAfter(long double amount, long double i, long double instalment, long long k) {
    const long double f = std::pow(1.0L + i, (long double)k);
    return amount * f - instalment * (f - 1.0L) / i;
}

// The number of equal amortisations that pays the amount off: the smallest count whose
// total reaches the amount (1,000.00 in amortisations of 333.33 takes four, since three
// leave a cent unpaid).
long long instalmentsOf(const Decimal& amount, const Decimal& amortisation) {
    long long n = ratio({Exact::of(amount)}, {Exact::of(amortisation)}, 6).value_or(Decimal(0)).truncated(0).toLongLong();
    while (amortisation * Decimal(n) < amount) ++n;
    while (n > 1 && amortisation * Decimal(n - 1) >= amount) --n;
    return n;
}

}  // namespace

std::optional<Decimal> fun_calccuota(const QString& mode, int yearDays, const Decimal& financed, int term, int grace,
                                     const Decimal& annualRate, int frequency, const QString&) {
    const int paying = term - grace;
    if (paying <= 0 || yearDays <= 0 || frequency <= 0 || financed <= Decimal(0) || annualRate.isNegative())
        return std::nullopt;
    const Exact p = Exact::of(financed);
    const Exact hundredBase = Exact::of(Decimal(100 * yearDays));
    if (mode == QLatin1String("CN")) {
        if (annualRate.isZero()) return ratio({p}, {Exact::of(Decimal(paying))}, 2);
        return levelInstalment(financed, annualRate, frequency, yearDays, paying, 2);
    }
    if (mode == QLatin1String("CD") || mode == QLatin1String("CF")) {
        // Amortisation plus the first period's interest on the whole amount, rounded once.
        const Exact n = Exact::of(Decimal(paying));
        // P / n + P × R × F / (100 × B) = P × (100 × B + R × F × n) / (n × 100 × B)
        const Decimal inner = Decimal(100 * yearDays) + annualRate * Decimal(frequency) * Decimal(paying);
        return ratio({p, Exact::of(inner)}, {n, hundredBase}, 2);
    }
    return std::nullopt;
}

std::optional<long long> instalmentsToPayOff(const Decimal& amount, const Decimal& annualRate, int frequency,
                                             int yearDays, const Decimal& instalment) {
    if (amount <= Decimal(0) || annualRate <= Decimal(0) || frequency <= 0 || yearDays <= 0 || instalment <= Decimal(0))
        return std::nullopt;
    // The instalment must exceed one period's interest: C × 100 × B > N × R × F.
    if (compareProducts({Exact::of(instalment), Exact::of(Decimal(100 * yearDays))},
                        {Exact::of(amount), Exact::of(annualRate), Exact::of(Decimal(frequency))}) <= 0)
        return std::nullopt;
    const long double i = periodRate(annualRate, frequency, yearDays);
    const long double n = (long double)amount.toDouble(), c = (long double)instalment.toDouble();
    // Balance after k instalments ≤ 0  ⇔  (1 + i)^k ≥ C / (C − N × i).
    long long k = (long long)std::ceil(std::log(c / (c - n * i)) / std::log1p(i));
    if (k < 1) k = 1;
    while (k > 1 && balanceAfter(n, i, c, k - 1) <= 0) --k;
    while (balanceAfter(n, i, c, k) > 0) ++k;
    return k;
}

std::optional<long long> fnc_calculaperiodo(const QString& mode, const Decimal& financed, const Decimal& annualRate,
                                            const Decimal& instalment, int lineDayBase, int frequency, int grace) {
    const int yearDays = yearDaysOfLineCode(lineDayBase);
    if (grace < 0) grace = 0;
    if (mode == QLatin1String("CN")) {
        if (annualRate.isZero()) {
            if (instalment <= Decimal(0) || financed <= Decimal(0)) return std::nullopt;
            return instalmentsOf(financed, instalment) + grace;
        }
        const auto n = instalmentsToPayOff(financed, annualRate, frequency, yearDays, instalment);
        if (!n) return std::nullopt;
        return *n + grace;
    }
    if (mode == QLatin1String("CD") || mode == QLatin1String("CF")) {
        if (financed <= Decimal(0) || frequency <= 0) return std::nullopt;
        const Decimal interest = periodInterest(financed, annualRate, Decimal(frequency), yearDays, 6);
        const Decimal amortisation = instalment - interest;
        if (amortisation <= Decimal(0)) return std::nullopt;
        return instalmentsOf(financed, amortisation) + grace;
    }
    return std::nullopt;
}

}  // namespace loans
