#include "ReceiptLoanMemo.h"

namespace cashdesk::apply::loans {

bool ReceiptLoanMemo::considera_planitran(Connection& c, const QString& employer, const CurrentLine& line) {
    if (lineDecidesTransit(line)) return line.cplanitran;
    if (!m_employerCountsTransit) m_employerCountsTransit = cashdesk::considera_planitran(c, employer);
    return *m_employerCountsTransit;
}

bool ReceiptLoanMemo::firstUse(const QString& table) {
    if (m_tables.contains(table)) return false;
    m_tables.insert(table);
    return true;
}

}  // namespace cashdesk::apply::loans
