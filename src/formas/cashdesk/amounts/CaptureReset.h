#pragma once
// What the capture returns to after a receipt was applied (limpiar_datos), as values the
// window binds: no member, movement "Depósito", kind "Productos y Créditos", totals 0 and
// the local currency (installations whose client code begins with 0295 keep the one in
// use). The credit work sets are emptied by CreditAmounts::clear.
#include "core/Decimal.h"

#include <QString>
#include <optional>

namespace cashdesk {

struct ClearedCapture {
    QString memberId, memberName, description, authorisedId, authorisedName, memberEmail;
    int movementKind = 1;   // 1 "Depósito", 2 "Retiro", 3 "Canjes"
    QString transactionKind = QString::fromUtf8("Productos y Créditos");
    QString currency;       // of the window and of the form-of-payment page
    Decimal received, total, change;
    bool editingLine = false, editingPayment = false;
};

ClearedCapture limpiar_datos(const QString& currencyInUse, const QString& localCurrency);

// The term that pays a financed amount off with an instalment, for the capture's save:
// the loan arithmetic takes the line's day-base code (1: 360 days, 2: 365), so the
// member's base in days is converted here.
std::optional<long long> termForInstalment(const QString& mode, const Decimal& financed, const Decimal& annualRate,
                                           const Decimal& instalment, int memberYearDays, int frequency, int grace);

}  // namespace cashdesk
