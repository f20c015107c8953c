#pragma once
// What the loan lines of one receipt share inside the receipt's transaction, handed from
// one loan line to the next so that each is read or made once a receipt: the employer's
// word on in-transit instalments (considera_planitran's asinttrab read) and the temporary
// staging tables the settlement made in this transaction. It lives no longer than the
// receipt's transaction: a temporary table made in a transaction that rolls back is gone.
#include "formas/cashdesk/amounts/LineAmounts.h"

#include <QSet>
#include <QString>
#include <optional>

class Connection;

namespace cashdesk::apply::loans {

class ReceiptLoanMemo {
public:
    // considera_planitran for the receipt's employer: the line's own mark where it
    // answers, else the employer's setting, read at the first line that needs it.
    bool considera_planitran(Connection& c, const QString& employer, const CurrentLine& line);
    // True the first time the receipt names `table`: the caller makes it then.
    bool firstUse(const QString& table);

private:
    std::optional<bool> m_employerCountsTransit;
    QSet<QString> m_tables;
};

}  // namespace cashdesk::apply::loans
