#include "Formula.h"

namespace finanalysis {

int Formula::termCount() const {
    switch (kind) {
    case Kind::Single: return 1;
    case Kind::Difference:
    case Kind::Quotient: return 2;
    case Kind::MarginQuotient: return 3;
    }
    return 1;
}

std::optional<Decimal> roundedQuotient(const Decimal& num, const Decimal& den, int factor, int scale) {
    if (den.isZero()) return std::nullopt;
    if (num.isOverflow() || den.isOverflow()) return Decimal::overflow();
    using Raw = Decimal::Raw;
    // Both mantissas carry six decimals: num/den * factor * 10^scale, rounded, is the
    // result's mantissa at `scale` decimals. Figures of the ledger stay far below the
    // bound where that product could leave 128 bits; past it, Decimal's own quotient.
    Raw pow = 1;
    for (int i = 0; i < scale; ++i) pow *= 10;
    const Raw limit = Raw(1) << 100;
    Raw n = num.raw() < 0 ? -num.raw() : num.raw();
    const Raw d = den.raw() < 0 ? -den.raw() : den.raw();
    if (n > limit / (Raw(factor) * pow)) return ((num * Decimal(factor)) / den).rounded(scale);
    n *= Raw(factor) * pow;
    Raw q = n / d;
    if ((n % d) * 2 >= d) ++q;
    Raw scaleUp = 1;
    for (int i = scale; i < Decimal::kScale; ++i) scaleUp *= 10;
    const bool negative = (num.raw() < 0) != (den.raw() < 0);
    return Decimal::fromRaw((negative ? -q : q) * scaleUp);
}

std::optional<Decimal> evaluate(const Formula& f, const std::vector<Decimal>& x, int scale) {
    const int factor = f.percent ? 100 : 1;
    switch (f.kind) {
    case Formula::Kind::Single: return x.at(0);
    case Formula::Kind::Difference: return x.at(0) - x.at(1);
    case Formula::Kind::Quotient: return roundedQuotient(x.at(0), x.at(1), factor, scale);
    case Formula::Kind::MarginQuotient: return roundedQuotient(x.at(0) - x.at(1), x.at(2), factor, scale);
    }
    return std::nullopt;
}

}  // namespace finanalysis
