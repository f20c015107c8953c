// LiquidationEntry: client 0233's split of a loan's interest line between the loan's
// interest account and the solidarity fund's, the fund settings read again for every
// interest line.
#include "LiquidationEntry.h"

#include "formas/cashdesk/apply/loanupdate/FundParameters.h"

namespace members::liquidation {

namespace {
void push(std::vector<DocLine>* lines, DocLine l) {
    if (!l.amount.rounded(2).isZero()) lines->push_back(std::move(l));
}
}  // namespace

LoanStepAnswer LiquidationEntry::fundSplit(std::vector<DocLine>* lines) {
    if (!m_in.isClient({"0233"})) return LoanStepAnswer::done();
    using namespace cashdesk::apply::loanupdate;
    std::vector<DocLine> out;
    for (const DocLine& line : *lines) {
        if (line.operation.isEmpty() || line.account != line.interestAccount) {
            out.push_back(line);
            continue;
        }
        // The fund settings of this loan, refreshed for every interest line.
        FundParameters fund;
        fund.prp_usatasafon = m_ctx.properties.prp_usatasafon;
        fund.prp_cctacfondo = m_ctx.properties.prp_cctacfondo;
        QString why;
        if (!met_paramfondo(m_conn, m_in, line.operation, line.lineCode, member(), &fund, &why)) return failed(why);
        m_ctx.properties.prp_usatasafon = fund.prp_usatasafon;
        m_ctx.properties.prp_cctacfondo = fund.prp_cctacfondo;
        if (fund.prp_usatasafon.trimmed() != u"S") {
            out.push_back(line);
            continue;
        }
        const std::optional<FundShares> shares = calculaIntFondo(m_conn, member(), line.operation, line.lineCode, line.amount, &why);
        if (!shares) {
            if (!why.isEmpty()) return failed(why);
            out.push_back(line);
            continue;
        }
        DocLine interest = line, toFund = line;
        interest.amount = shares->nmtointere.rounded(2);
        toFund.account = fund.prp_cctacfondo.trimmed();
        toFund.amount = shares->nmtointfon.rounded(2);
        push(&out, interest);
        push(&out, toFund);
    }
    *lines = std::move(out);
    return LoanStepAnswer::done();
}

}  // namespace members::liquidation
