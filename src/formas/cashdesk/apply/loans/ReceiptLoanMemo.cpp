#include "ReceiptLoanMemo.h"

namespace cashdesk::apply::loans {

bool ReceiptLoanMemo::considera_planitran(Connection& c, const QString& employer, const CurrentLine& line) {
    if (lineDecidesTransit(line)) return line.cplanitran;
    if (m_employerCountsTransit) return *m_employerCountsTransit;
    const QString asked = employer.trimmed();
    if (asked.isEmpty()) return *(m_employerCountsTransit = false);
    // The member's read carries the capture's employer's setting; a member without a
    // row, or an employer other than the one joined, is read on its own.
    if (m_member && m_member->captureEmployer() == asked) {
        QString ignored;
        const MemberFacts::Facts* f = m_member->facts(&ignored);
        // A failed read counts as the payroll's, as the employer's own read does.
        if (!f) return *(m_employerCountsTransit = true);
        if (f->found) return *(m_employerCountsTransit = f->captureEmployerTransit);
    }
    m_employerCountsTransit = cashdesk::considera_planitran(c, asked);
    return *m_employerCountsTransit;
}

const MemberFacts::Facts* ReceiptLoanMemo::memberFacts() {
    if (!m_member) return nullptr;
    QString ignored;
    return m_member->facts(&ignored);
}

}  // namespace cashdesk::apply::loans
