#include "ReceiptLoanReads.h"

#include "services/ConceptCounters.h"
#include "services/Helpers.h"

namespace cashdesk::apply::loans {

qint64 ReceiptLoanReads::consecutive(Connection& c, const QString& conceptCode) {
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
