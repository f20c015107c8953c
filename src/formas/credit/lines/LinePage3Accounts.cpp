/*
 * Builds search-button keys and chart conditions as plain values, running no query itself.
 */
#include "LinePage3.h"

namespace line {

QString searchKey(const QString& column) { return QStringLiteral("cmd") + column.toLower(); }

AccountFilter accountSearchFilter(int slot, const QString& currency, const Installation& in) {
    constexpr int kPolicySlot = 14;
    // Without a ? in the condition, the value list must stay empty.
    if (in.isClient({"0048"}) && slot != kPolicySlot) return {QStringLiteral("cauxiliarc = 'S'"), {}};
    return {QStringLiteral("cauxiliarc = 'S' AND ccodmoneda = ?"), {currency.trimmed()}};
}

}  // namespace line
