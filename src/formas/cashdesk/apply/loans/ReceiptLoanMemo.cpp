#include "ReceiptLoanMemo.h"

#include "services/ConceptCounters.h"
#include "services/Helpers.h"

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

qint64 ReceiptLoanMemo::consecutive(Connection& c, const QString& conceptCode) {
    const QString code = conceptCode.trimmed();
    const int lines = m_lines.value(code);
    // One line, or a code the counters refuse: drawn as a single number, as ever.
    if (lines <= 1 || code.size() > 4) return fnc_getconsec(c, code, consec::kLoanTransaction);
    auto run = m_runs.find(code);
    if (run == m_runs.end()) {
        run = m_runs.insert(code, Run{conceptcounters::drawLoanConceptRun(c, code, lines), 0});
        if (run->numbers.empty()) return -1;
    }
    if (run->next < run->numbers.size()) return run->numbers[run->next++];
    return fnc_getconsec(c, code, consec::kLoanTransaction);
}

}  // namespace cashdesk::apply::loans
