#pragma once
// A formula of the financial analysis as data: a kind over the figures of its terms, in
// the order of the terms. One function evaluates every formula of the ratios and of the
// indicator lines, so a divisor of zero is told the same way everywhere: no value.
#include "core/Decimal.h"

#include <optional>
#include <vector>

namespace finanalysis {

struct Formula {
    enum class Kind {
        Single,          // the first figure as it is
        Difference,      // first − second
        Quotient,        // first ÷ second
        MarginQuotient,  // (first − second) ÷ third
    };
    Kind kind = Kind::Single;
    bool percent = false;   // a quotient times 100

    // How many figures the formula reads.
    int termCount() const;
    bool isQuotient() const { return kind == Kind::Quotient || kind == Kind::MarginQuotient; }
};

// The formula's value over `figures` (at least termCount() of them), the quotients
// rounded half away from zero to `scale` decimals from the exact quotient; none when
// the divisor is exactly zero.
std::optional<Decimal> evaluate(const Formula& f, const std::vector<Decimal>& figures, int scale);

// num ÷ den (times `factor`) rounded half away from zero to `scale` decimals, from the
// exact quotient (no rounding on the way); none when den is zero.
std::optional<Decimal> roundedQuotient(const Decimal& num, const Decimal& den, int factor, int scale);

}  // namespace finanalysis
