// LiquidationEntry: client 0233's split of a line between its own account and the
// solidarity fund's (an entry's loan interest lines; every line of a bank document while
// the fund is in force), the fund settings read again for every line of a loan.
#include "LiquidationEntry.h"

#include "formas/cashdesk/apply/loanupdate/FundParameters.h"

namespace members::liquidation {

LoanStepAnswer LiquidationEntry::fundSplit(std::vector<DocLine>* lines, bool bankDocument) {
    if (!m_in.isClient({"0233"})) return LoanStepAnswer::done();
    using namespace cashdesk::apply::loanupdate;
    FundParameters fund;
    fund.prp_usatasafon = m_ctx.properties.prp_usatasafon;
    fund.prp_cctacfondo = m_ctx.properties.prp_cctacfondo;
    std::vector<DocLine> out;
    for (const DocLine& line : *lines) {
        QString why;
        // The settings are read again for every line of a loan; a line of no loan (a
        // product, a charge, the surplus, custody) leaves those of the line before it.
        if (!line.operation.isEmpty() && !line.lineCode.isEmpty() && !member().isEmpty() &&
            !met_paramfondo(m_conn, m_in, line.operation, line.lineCode, member(), &fund, &why))
            return failed(why);
        m_ctx.properties.prp_usatasafon = fund.prp_usatasafon;
        m_ctx.properties.prp_cctacfondo = fund.prp_cctacfondo;
        const bool splits = fund.prp_usatasafon.trimmed() == u"S" && !line.amount.rounded(2).isZero() &&
                            (bankDocument || (!line.interestAccount.isEmpty() && line.account == line.interestAccount));
        if (!splits) {
            out.push_back(line);
            continue;
        }
        const std::optional<FundShares> shares = calculaIntFondo(m_conn, member(), line.operation, line.lineCode, line.amount, &why);
        if (!shares) {
            if (!why.isEmpty()) return failed(why);
            out.push_back(line);
            continue;
        }
        // Both shares are written, also one of no amount.
        DocLine interest = line, toFund = line;
        interest.amount = shares->nmtointere.rounded(2);
        toFund.account = fund.prp_cctacfondo.trimmed();
        toFund.amount = shares->nmtointfon.rounded(2);
        out.push_back(interest);
        out.push_back(toFund);
    }
    *lines = std::move(out);
    return LoanStepAnswer::done();
}

}  // namespace members::liquidation
