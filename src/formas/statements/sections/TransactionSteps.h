#pragma once
// The summarised loans' transactions as their credit's steps: a loan whose credit no other
// line of its member's shares is one line, its first transaction's in the lines' order,
// carrying every transaction's step (StatementLine::steps) for the credit's summary row.
#include "PerLineRows.h"
#include "StatementSections.h"

#include "LineOrdering.h"

#include <vector>

namespace statements {

class TransactionSteps {
public:
    TransactionSteps(const RunOptions& o, const SectionRead& read, const PerLineRows& rows);
    // `line` made the first transaction's line of the head row's loan, with the steps, and
    // its life interest where the rows carry it (xvida); false, `line` untouched, when the
    // loan has no transaction.
    bool lineOf(int headRow, StatementLine& line);

private:
    // A transaction's place among its loan's in the lines' order: its day (null last),
    // receipt and origin, as the order compares the lines they would make; the day kept
    // for its step.
    struct Place {
        int row = 0;
        bool noDay = false;
        qint64 stamp = 0;
        QDateTime day;
        QStringView receipt, origin;
    };
    bool placeOf(int row, Place& p) const;
    static int compare(const Place& a, const Place& b);
    bool readInPlace(StatementLine& line);
    void readAsLines(StatementLine& line);
    void takeFirst(int row, StatementLine& line);

    const Cursor& m_read;
    const PerLineRows& m_rows;
    const LineOrder m_order;
    std::vector<const LineColumn*> m_columns;   // the columns the transactions set
    int m_day, m_receipt, m_origin, m_operator, m_amortiza, m_intercor, m_intermo, m_poliza, m_life;
    std::vector<StatementLine> m_lines;   // the buffer of one loan's transactions
    std::vector<int> m_found;             // their rows
    std::vector<Place> m_places;
};

}  // namespace statements
