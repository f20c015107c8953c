#pragma once
// The liquidation lines as the voucher prints them and the closing records record them:
// a copy of curliquidacion in which, unless custody re-entry is on (prp_creingcust "S"),
// every custody destination line carries principal 0.00, and every start date of
// 01/01/1900 reads the working date. The list itself is never changed, so what a firm
// run records does not depend on whether a voucher was printed, and a preliminary
// voucher leaves the projection's lines as they were.
#include "formas/members/liquidation/LiquidationContext.h"

#include <QDate>
#include <vector>

namespace members::liquidation {

std::vector<SettlementLine> voucherView(const LiquidationContext& ctx, QDate workingDate);

// What a product line settles: 0.00 for a custody destination line; otherwise principal,
// interest (only when the line's interest flag cval is "N"), charges and late interest,
// less the balance that stays.
Decimal productAmountCancelled(const SettlementLine& line);

// The line's start date as day/month/year text; empty when it has none.
QString dayMonthYear(QDate d);

}  // namespace members::liquidation
