#pragma once
// The exchange rate of a liquidation line (met_traetipocambio): the rate of the day of a
// currency, the buying one for an account whose range code is "A", "D" or "I" (any case),
// the selling one for any other code (such as "A1").
#include "core/Decimal.h"

#include <QDate>
#include <QString>

class Connection;

namespace members::liquidation {

// 0 when the account or the day's rate is missing or the read failed.
Decimal met_traetipocambio(Connection& c, const QString& currency, const QString& account, const QDate& day);

}  // namespace members::liquidation
