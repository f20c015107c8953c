#pragma once
// prgtipocamb: the exchange rate the product processes convert a product's amounts with,
// for the product's currency on the working date (vpbdfechahoy, the server's date when
// unset): exactly 1 for the local currency (coparametr.cmonelocal), the day's selling
// rate otherwise; -2 when the day has no rate, -1 when it cannot be read (the accounting
// parameters unreadable or not exactly one row, or a failed read of the rates). The
// account is accepted for the callers' sake and does not change the rate.
#include "core/Decimal.h"

#include <QString>

class Connection;

Decimal prgtipocamb(Connection& c, const QString& currency, const QString& account = {});
Decimal prgtipocamb(const QString& currency, const QString& account = {});
