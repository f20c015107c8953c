/*
 * Works out voucher figures without touching the context: voucherView edits its own copy, while
 * productAmountCancelled tests the custody flag itself and so gives zero for such a line even when
 * re-entry kept its principal.
 */
#include "VoucherView.h"

namespace members::liquidation {

std::vector<SettlementLine> voucherView(const LiquidationContext& ctx, QDate workingDate) {
    std::vector<SettlementLine> lines = ctx.curliquidacion.allRows();
    const bool reentry = ctx.switches.prp_creingcust == u"S";
    const QDate unset(1900, 1, 1);
    for (SettlementLine& l : lines) {
        if (!reentry && l.ccustodia.trimmed() == u"D") l.nmtoprinci = Decimal();
        if (l.dfechainic == unset) l.dfechainic = workingDate;
    }
    return lines;
}

Decimal productAmountCancelled(const SettlementLine& line) {
    if (line.ccustodia.trimmed() == u"D") return Decimal();
    // Principal 1000.00, charges 20.00 and late interest 5.00 less a 300.00 balance give 725.00.
    Decimal amount = line.nmtoprinci + line.nmtocargos + line.nmtomorato - line.nsaldocred;
    if (line.cval.trimmed() == u"N") amount = amount + line.nmtointere;
    return amount.rounded(2);
}

QString dayMonthYear(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace members::liquidation
