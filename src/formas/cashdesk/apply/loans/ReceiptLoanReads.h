#pragma once
// What the loan lines of one receipt read or draw once for all of them inside the
// receipt's transaction: the charges of the period of each credit line (the visit's loans
// often share their line), the chart's entries of the accounts their journal lines
// checked, and the loan transactions' consecutives of each credit concept, drawn as one
// run at the first line that takes one. Nothing of the apply writes the charges or the
// chart, so a later line takes them as the first read them. It lives no longer than the
// receipt's transaction.
#include "formas/cashdesk/apply/ReceiptNumbers.h"

#include "db/Cursor.h"

#include <QHash>
#include <QString>
#include <vector>

class Connection;

namespace cashdesk::apply::loans {

class ReceiptLoanReads {
public:
    // By credit line (trimmed): its charges of the period, as fun_cargosperiodo reads them.
    QHash<QString, Cursor> lineCharges;
    // The accounts the loan lines' journal lines checked so far.
    AccountBook chart;

    // The receipt's loan lines of a credit concept, counted by the apply before the first.
    void countLine(const QString& conceptCode) { ++m_lines[conceptCode.trimmed()]; }
    // The next loan transaction's consecutive of the concept (fnc_getconsec kind 2): from the
    // run of all the receipt's lines of the concept, drawn at the first; -1 when it cannot
    // be drawn.
    qint64 consecutive(Connection& c, const QString& conceptCode);

private:
    struct Run {
        std::vector<qint64> numbers;
        size_t next = 0;
    };
    QHash<QString, int> m_lines;
    QHash<QString, Run> m_runs;
};

}  // namespace cashdesk::apply::loans
