#pragma once
// One work list of the liquidation screen: typed rows with their column metadata, a row
// filter and, for a row-buffered list, an edit buffer.
//
// Two views: visibleRows() are the rows the filter lets through (what the grids show and
// the totals sum); allRows() are every row (what the steps that query the list as a
// table see, the hidden custody rows included). A row-buffered list keeps the edits of
// one row apart until the row pointer leaves it (leaveRow(), or an edit of another row),
// as the loans grid writes a row back only then.
#include "services/RecordColumns.h"

#include <functional>
#include <optional>
#include <vector>

namespace members::liquidation {

template <class Row>
class WorkList {
public:
    using Filter = std::function<bool(const Row&)>;

    WorkList(const std::vector<records::Column<Row>>& columns, bool rowBuffered = false)
        : m_columns(&columns), m_buffered(rowBuffered) {}

    const std::vector<records::Column<Row>>& columns() const { return *m_columns; }
    bool rowBuffered() const { return m_buffered; }

    const std::vector<Row>& allRows() const { return m_rows; }
    std::vector<Row> visibleRows() const {
        std::vector<Row> out;
        for (const Row& r : m_rows)
            if (!m_filter || m_filter(r)) out.push_back(r);
        return out;
    }
    // The positions in allRows() of the visible rows, in order.
    std::vector<int> visibleIndexes() const {
        std::vector<int> out;
        for (int i = 0; i < int(m_rows.size()); ++i)
            if (!m_filter || m_filter(m_rows[size_t(i)])) out.push_back(i);
        return out;
    }
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    void setFilter(Filter f) { m_filter = std::move(f); }
    void clearFilter() { m_filter = {}; }
    bool isFiltered() const { return bool(m_filter); }

    // Empties the list (and drops a pending edit); the filter stays.
    void clear() {
        m_rows.clear();
        m_pending.reset();
    }
    // Replaces the rows with a server result copied by column name (records::copyByName).
    void load(const Cursor& source) {
        clear();
        m_rows = records::copyByName(*m_columns, source);
    }
    int append(Row row) {
        leaveRow();
        m_rows.push_back(std::move(row));
        return int(m_rows.size()) - 1;
    }
    // A row as it stands in the list (a pending edit not yet written).
    const Row& at(int i) const { return m_rows[size_t(i)]; }
    // A row as the grid shows it: with its pending edit, if any.
    const Row& shown(int i) const { return m_pending && m_pending->first == i ? m_pending->second : at(i); }

    // Edits row i: at once in an unbuffered list; into the edit buffer in a buffered one,
    // written when the row pointer leaves the row.
    void edit(int i, const std::function<void(Row&)>& change) {
        if (!m_buffered) {
            change(m_rows[size_t(i)]);
            return;
        }
        if (m_pending && m_pending->first != i) leaveRow();
        if (!m_pending) m_pending.emplace(i, m_rows[size_t(i)]);
        change(m_pending->second);
    }
    // Edits row i and writes it into the list at once, as an edit followed by leaveRow()
    // leaves it (a pending edit of any row written first), without the edit buffer's copy
    // of the row in between.
    void write(int i, const std::function<void(Row&)>& change) {
        leaveRow();
        change(m_rows[size_t(i)]);
    }
    // Edits one column of row i by name, as a grid cell writes it back; false when the
    // list has no such column.
    bool setValue(int i, const QString& field, const Value& v) {
        for (const auto& c : *m_columns)
            if (field.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
                edit(i, [&](Row& r) { c.set(r, v); });
                return true;
            }
        return false;
    }
    bool hasPendingEdit() const { return m_pending.has_value(); }
    // The row pointer leaves the edited row: its edit is written into the list.
    void leaveRow() {
        if (!m_pending) return;
        m_rows[size_t(m_pending->first)] = std::move(m_pending->second);
        m_pending.reset();
    }

    // The visible rows (or every row) as a Cursor in the list's column order.
    Cursor visibleCursor() const { return records::toCursor(*m_columns, visibleRows()); }
    Cursor allCursor() const { return records::toCursor(*m_columns, m_rows); }
    // Every row as the grid shows it, a pending edit included.
    Cursor shownCursor() const {
        if (!m_pending) return allCursor();
        std::vector<Row> rows = m_rows;
        rows[size_t(m_pending->first)] = m_pending->second;
        return records::toCursor(*m_columns, rows);
    }

private:
    const std::vector<records::Column<Row>>* m_columns;
    bool m_buffered;
    std::vector<Row> m_rows;
    std::optional<std::pair<int, Row>> m_pending;
    Filter m_filter;
};

}  // namespace members::liquidation
