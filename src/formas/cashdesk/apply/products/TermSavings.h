#pragma once
// Term-savings instances at the desk: the checks of a deposit before the receipt is
// applied (each line of a term-savings product whose status procedure answers: "I"
// takes only the agreed amount into an empty instance, "D" takes no further deposit, any
// other status none at all) and, inside the receipt's transaction, the deposit that
// turns an issued contract ("I") into a deposited one ("D") with the deposit as its
// balance (met_actualizar_ahorroaplazo). Both procedures are only probed: they run when
// the installation has them, and a term-savings product is one whose catalogue row says
// so (fnc_esahorroaplazo).
#include "core/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

class Connection;
struct Installation;

namespace cashdesk::apply::products {

inline constexpr const char* kTermSavingsRow = "USP_SEL_Productos_dedeahopla_FILTER";
inline constexpr const char* kTermSavingsDeposit = "USP_UPD_PRODUCTOS_dededucaso_ahorroaplazo";

// A line (or a marked draft) that may fill a term-savings instance.
struct TermLine {
    QString product, instance, member;
    Decimal amount;
    std::optional<bool> termSavings;   // known already (the receipt's product read); else read
};

// The first refusal of the deposit checks, empty when every line passes. A failed call
// answers the engine's text with *failed set (shown with the exclamation icon; the
// refusals with the information icon).
QString termDepositRefusal(Connection& c, const Installation& in, const std::vector<TermLine>& lines,
                           const QString& currencyName, bool deposit, bool* failed);

// met_actualizar_ahorroaplazo: true, or false with the engine's text in *error.
bool met_actualizar_ahorroaplazo(Connection& c, const Installation& in, const std::vector<TermLine>& lines, QString* error);

// The amount as the refusals show it: 99,999,999.99 right-aligned in 13 characters.
QString termAmount(const Decimal& amount);

}  // namespace cashdesk::apply::products
