#pragma once
// The ratios' arithmetic, with no widget and no database: a term's balance on its side
// (two decimals), a ratio's value by its formula (four decimals, half away from zero)
// and what a result box shows. A divisor of zero gives no value, shown "Div. / 0".
#include "RatioTables.h"

#include <array>
#include <optional>

namespace finanalysis {

inline const QString kDivisionByZero = QStringLiteral("Div. / 0");

// What the ratios screen holds while it is open: per term (by number) its balance and
// its account's description, per ratio (by number) its value once computed.
struct HeldValues {
    std::array<std::optional<Decimal>, 28> balance;
    std::array<QString, 28> description;
    std::array<bool, 14> computed{};
    std::array<std::optional<Decimal>, 14> total;   // none: not computed, or a zero divisor
};

namespace ratiocalc {

Decimal termBalance(const AccountRow& a, const RatioTerm& t);
// The ratio over the balances of its terms, in term order.
std::optional<Decimal> total(const Ratio& r, const std::vector<Decimal>& balances);
// The ratio over the held balances of its terms; none when a term holds none yet.
std::optional<std::vector<Decimal>> heldBalances(const Ratio& r, const HeldValues& held);
// A result box's text: two decimals, or "Div. / 0".
QString shown(const std::optional<Decimal>& value);

// Whether the account of a term is refused by the entry check (its message) or the
// term check of the process (its messages name the term). Empty when accepted.
QString entryRefusal(AccountRead read, const AccountRow& a, const RatioTerm& t);
QString termRefusal(AccountRead read, const AccountRow& a, const RatioTerm& t);

}  // namespace ratiocalc

}  // namespace finanalysis
