#include "RatioCalculator.h"

namespace finanalysis::ratiocalc {

Decimal termBalance(const AccountRow& a, const RatioTerm& t) { return balance(a, t.side).rounded(2); }

std::optional<Decimal> total(const Ratio& r, const std::vector<Decimal>& balances) {
    return evaluate(r.formula, balances, 4);
}

std::optional<std::vector<Decimal>> heldBalances(const Ratio& r, const HeldValues& held) {
    std::vector<Decimal> out;
    for (int i = 0; i < r.termCount(); ++i) {
        const auto& b = held.balance[size_t(r.terms[size_t(i)])];
        if (!b) return std::nullopt;
        out.push_back(*b);
    }
    return out;
}

QString shown(const std::optional<Decimal>& value) { return value ? value->toString(2) : kDivisionByZero; }

QString entryRefusal(AccountRead read, const AccountRow& a, const RatioTerm& t) {
    if (read != AccountRead::Found) return QStringLiteral("La cuenta no existe, favor verificar");
    if (!t.accepts(a.kind())) return QString::fromUtf8(t.refusal);
    return {};
}

QString termRefusal(AccountRead read, const AccountRow& a, const RatioTerm& t) {
    if (read != AccountRead::Found) return t.missingMessage();
    if (!t.accepts(a.kind())) return t.invalidMessage();
    return {};
}

}  // namespace finanalysis::ratiocalc
