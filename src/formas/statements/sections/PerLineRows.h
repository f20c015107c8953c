#pragma once
// The rows of a read beside a section's head read (the loans' transactions, the product
// instances' movements): each row a line of the head row it belongs to, matched by the
// key columns both reads carry (cmiembro and the loan's or instance's own), in the rows'
// order, with the columns the row names set over a copy of the head row's line.
#include "formas/statements/record/StatementLine.h"

#include "db/Cursor.h"

#include <QHash>
#include <QVarLengthArray>

#include <vector>

namespace statements {

class PerLineRows {
public:
    // `on` false: no rows beside the head read (linesOf finds none). `sameAs`: columns
    // set from another column the rows carry (column, the one read), as if read apart.
    PerLineRows(const Cursor& head, const Cursor& rows, bool on, std::initializer_list<const char*> keyColumns,
                const std::vector<std::pair<const char*, const char*>>& sameAs = {});
    // A line of `base` for each row of the head read's row `headRow`, in the rows' order,
    // appended to `into`: copies of it, the last row's taking `base` itself (moved from,
    // as the caller has no more use for it then); false, `base` untouched, when it has none.
    bool linesOf(int headRow, StatementLine& base, std::vector<StatementLine>& into) const;
    // The rows of the head read's row `headRow`, in their order, into `rows` (cleared
    // first); false when it has none.
    bool rowsOf(int headRow, std::vector<int>& rows) const;
    // The columns the rows set, set from row `row` into `line` (each one assigned).
    void setColumns(int row, StatementLine& line) const;
    const bool on;

private:
    // The key columns' values as Value::toString reads them (without trailing blanks),
    // each apart: a text seen in place, any other value as its text kept in `owned`.
    using Key = QVarLengthArray<QStringView, 3>;
    static Key keyOf(const Cursor& c, int row, const std::vector<int>& at, std::vector<QString>& owned);
    const Cursor& m_head;
    const Cursor& m_rows;
    std::vector<int> m_headKey;
    std::vector<std::pair<const LineColumn*, size_t>> m_columns;
    // Each key's first and last row; each row's next row of its key (-1 after the last).
    QHash<Key, std::pair<int, int>> m_of;
    std::vector<int> m_next;
    std::vector<QString> m_owned;
};

}  // namespace statements
