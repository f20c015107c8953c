/*
 * Splits a line's amount in two passes: the first drops zero shares and settles the one kind they
 * have in common, the second checks their total and hands out the parts. sharesOf turns the
 * dialog's rows into the shares that distribute takes, and sumOfShares adds shares up without
 * looking at their kind. No state is kept between calls.
 */
#include "CostCentreDistribution.h"

#include "db/Cursor.h"

namespace distribution {

namespace {

constexpr int kDecimals = 2;
const Decimal kHundred(100);

DistributionResult refused(const QString& message) {
    DistributionResult r;
    r.message = message;
    return r;
}

}  // namespace

DistributionResult distribute(const Decimal& lineAmount, const std::vector<DistributionShare>& shares) {
    const Decimal amount = lineAmount.rounded(kDecimals);
    // Tested after rounding, so a line of 0.004 counts as 0.00 and is refused.
    if (amount.signum() <= 0)
        return refused(QStringLiteral("La línea distribuida no tiene monto."));

    // The shares that write a line, and their kind.
    std::vector<const DistributionShare*> used;
    int kind = 0;
    for (const DistributionShare& s : shares) {
        if (s.nporcentaj.isNegative())
            return refused(QStringLiteral("La distribución tiene una participación negativa en la cuenta %1.")
                               .arg(s.ccuentadis.trimmed()));
        // Skipped before the kind is checked, so a zero row of the other kind does not count as
        // mixing, and the remainder below goes to a share that is not zero.
        if (s.nporcentaj.isZero()) continue;
        if (s.ntipodistr != kByPercentage && s.ntipodistr != kByAmount)
            return refused(QStringLiteral("La distribución tiene un tipo de distribución desconocido."));
        if (kind != 0 && s.ntipodistr != kind)
            return refused(QStringLiteral("La distribución mezcla porcentajes y montos."));
        kind = s.ntipodistr;
        used.push_back(&s);
    }
    if (used.empty()) return refused(QStringLiteral("La distribución no tiene porcentajes ni montos."));

    DistributionResult r;
    Decimal total;
    // Amounts are rounded one by one, just as their parts are below, so the total compared is the
    // sum really handed out. Percentages are added unrounded: 33.333 three times makes 99.999 and
    // is refused.
    for (const DistributionShare* s : used) total += kind == kByPercentage ? s->nporcentaj : s->nporcentaj.rounded(kDecimals);
    if (kind == kByPercentage && total != kHundred)
        return refused(QStringLiteral("Los porcentajes de la distribución suman %1; deben sumar 100.00.")
                           .arg(total.toString(kDecimals)));
    if (kind == kByAmount && total != amount)
        return refused(QStringLiteral("Los montos de la distribución suman %1; deben sumar el monto de la línea, %2.")
                           .arg(total.toGroupedString(kDecimals), amount.toGroupedString(kDecimals)));

    Decimal given;
    for (size_t i = 0; i < used.size(); ++i) {
        const DistributionShare& s = *used[i];
        const bool last = i + 1 == used.size();
        Decimal part;
        if (kind == kByAmount) part = s.nporcentaj.rounded(kDecimals);
        else if (last) part = amount - given;   // the remainder of the rounding
        else part = (amount * s.nporcentaj / kHundred).rounded(kDecimals);
        // Only the remainder can fall below zero: 0.02 over 30, 30, 30 and 10 rounds 0.006 up to
        // 0.01 three times, which leaves -0.01 for the last share.
        if (part.isNegative())
            return refused(QStringLiteral("El monto %1 es muy pequeño para distribuirlo en estos porcentajes.")
                               .arg(amount.toGroupedString(kDecimals)));
        given += part;
        if (part.isZero()) continue;
        r.parts.push_back({s.ccuentadis.trimmed(), s.cdescripci.trimmed(), part});
    }
    r.ok = true;
    return r;
}

std::vector<DistributionShare> sharesOf(const Cursor& list) {
    std::vector<DistributionShare> out;
    out.reserve(size_t(list.rowCount()));
    for (int r = 0; r < list.rowCount(); ++r)
        out.push_back({list.value(r, QStringLiteral("ccuentadis")).toString(),
                       list.value(r, QStringLiteral("cdescripci")).toString(),
                       list.value(r, QStringLiteral("nporcentaj")).toDecimal(),
                       int(list.value(r, QStringLiteral("ntipodistr")).toInt())});
    return out;
}

Decimal sumOfShares(const std::vector<DistributionShare>& shares) {
    Decimal total;
    for (const DistributionShare& s : shares) total += s.nporcentaj;
    return total;
}

}  // namespace distribution
