#include "PerLineRows.h"

namespace statements {

PerLineRows::PerLineRows(const Cursor& head, const Cursor& rows, bool on, std::initializer_list<const char*> keyColumns,
                         const std::vector<std::pair<const char*, const char*>>& sameAs)
    : on(on), m_head(head), m_rows(rows) {
    if (!on) return;
    std::vector<int> rowKey;
    for (const char* name : keyColumns) {
        m_headKey.push_back(head.columnIndex(QString::fromLatin1(name)));
        rowKey.push_back(rows.columnIndex(QString::fromLatin1(name)));
    }
    for (int i = 0; i < rows.columnCount(); ++i)
        if (const LineColumn* col = findLineColumn(rows.columns()[i])) m_columns.emplace_back(col, size_t(i));
    for (const auto& [name, read] : sameAs) {
        const LineColumn* col = findLineColumn(QString::fromLatin1(name));
        const int at = rows.columnIndex(QString::fromLatin1(read));
        if (col && at >= 0) m_columns.emplace_back(col, size_t(at));
    }
    for (int r = 0; r < rows.rowCount(); ++r) m_of[keyOf(rows, r, rowKey)].push_back(r);
}

PerLineRows::Key PerLineRows::keyOf(const Cursor& c, int row, const std::vector<int>& at) {
    Key key;
    const Cursor::Row& values = c.row(row);
    for (int i : at) key.push_back(values[size_t(i)].toString());
    return key;
}

bool PerLineRows::linesOf(int headRow, StatementLine& base, std::vector<StatementLine>& into) const {
    const auto it = m_of.constFind(keyOf(m_head, headRow, m_headKey));
    if (it == m_of.constEnd()) return false;
    const std::vector<int>& rows = *it;
    for (size_t k = 0; k < rows.size(); ++k) {
        const int r = rows[k];
        StatementLine& line = k + 1 < rows.size() ? into.emplace_back(base) : into.emplace_back(std::move(base));
        const Cursor::Row& row = m_rows.row(r);
        for (const auto& [col, index] : m_columns) col->set(line, row[index]);
    }
    return true;
}

}  // namespace statements
