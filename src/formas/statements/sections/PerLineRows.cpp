/*
 * Joins a second cursor's rows to the head cursor's rows by key columns, so one head row can yield
 * several statement lines. The constructor indexes the rows once, chaining those of equal key in
 * read order; linesOf and rowsOf then look up a head row's key and walk its chain. The index's
 * keys are views, so the rows cursor must stay unchanged while it is used.
 */
#include "PerLineRows.h"

namespace statements {

PerLineRows::PerLineRows(const Cursor& head, const Cursor& rows, bool on, std::initializer_list<const char*> keyColumns,
                         const std::vector<std::pair<const char*, const char*>>& sameAs)
    : on(on), m_head(head), m_rows(rows) {
    // Switched off, the index stays empty and both lookups return false.
    if (!on) return;
    std::vector<int> rowKey;
    for (const char* name : keyColumns) {
        m_headKey.push_back(head.columnIndex(QString::fromLatin1(name)));
        rowKey.push_back(rows.columnIndex(QString::fromLatin1(name)));
    }
    for (int i = 0; i < rows.columnCount(); ++i)
        if (const LineColumn* col = findLineColumn(rows.columns()[i])) m_columns.emplace_back(col, size_t(i));
    // These pairs come after the columns matched by name, so they win when both set the same line
    // column.
    for (const auto& [name, read] : sameAs) {
        const LineColumn* col = findLineColumn(QString::fromLatin1(name));
        const int at = rows.columnIndex(QString::fromLatin1(read));
        if (col && at >= 0) m_columns.emplace_back(col, size_t(at));
    }
    // Keys A, B, A give m_next {2, -1, -1}, with A at {0, 2} (first, last) and B at {1, 1}.
    m_next.assign(size_t(rows.rowCount()), -1);
    // The rows of one key mostly come together: a row of the previous row's key goes after
    // it without the key looked up again (the entry found stays valid, nothing is inserted
    // meanwhile).
    Key previous;
    QHash<Key, std::pair<int, int>>::iterator of;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Key key = keyOf(rows, r, rowKey, m_owned);
        if (r == 0 || key != previous) {
            of = m_of.find(key);
            if (of == m_of.end()) {
                of = m_of.insert(key, {r, r});
                previous = std::move(key);
                continue;
            }
            previous = std::move(key);
        }
        m_next[size_t(of->second)] = r;
        of->second = r;
    }
}

PerLineRows::Key PerLineRows::keyOf(const Cursor& c, int row, const std::vector<int>& at, std::vector<QString>& owned) {
    Key key;
    const Cursor::Row& values = c.row(row);
    for (int i : at) {
        const Value& v = values[size_t(i)];
        if (v.isText()) {
            key.push_back(withoutTrailingBlanks(v.textView()));
        } else {
            // The view outlives a growth of the vector, since a moved QString keeps its character
            // buffer.
            key.push_back(QStringView(owned.emplace_back(v.toString())));
        }
    }
    return key;
}

// On true the base has been moved into the last line and must not be reused; on false it is
// untouched.
bool PerLineRows::linesOf(int headRow, StatementLine& base, std::vector<StatementLine>& into) const {
    std::vector<QString> owned;
    const auto it = m_of.constFind(keyOf(m_head, headRow, m_headKey, owned));
    if (it == m_of.constEnd()) return false;
    for (int r = it->first; r >= 0; r = m_next[size_t(r)]) {
        const bool last = m_next[size_t(r)] < 0;
        setColumns(r, last ? into.emplace_back(std::move(base)) : into.emplace_back(base));
    }
    return true;
}

bool PerLineRows::rowsOf(int headRow, std::vector<int>& rows) const {
    rows.clear();
    std::vector<QString> owned;
    const auto it = m_of.constFind(keyOf(m_head, headRow, m_headKey, owned));
    if (it == m_of.constEnd()) return false;
    for (int r = it->first; r >= 0; r = m_next[size_t(r)]) rows.push_back(r);
    return true;
}

void PerLineRows::setColumns(int row, StatementLine& line) const {
    const Cursor::Row& values = m_rows.row(row);
    for (const auto& [col, index] : m_columns) col->assign(line, values[index]);
}

}  // namespace statements
