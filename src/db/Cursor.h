#pragma once
// An in-memory result set: named columns, rows of values and a current row, with the
// local operations screens perform on it (locate, scan, replace, append, delete, sum,
// sort, filter). Column names are kept in lower case and looked up case-insensitively;
// of two columns with the same name (a join), the name finds the first.
//
// A copy shares the rows with the cursor it was made from until either of them changes
// them (the changing one then takes its own copy first), so handing a large result to a
// layout or keeping it under two names costs no copy. A cursor that has handed out a row
// for writing (the non-const row()) is copied in full from then on, until its rows are
// replaced as a whole (clear, reset, sort, assignment): a row reference taken for writing
// never reaches a copy made after it.
#include "Value.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Cursor {
public:
    using Row = std::vector<Value>;

    Cursor() = default;
    explicit Cursor(const QStringList& columns);
    Cursor(const Cursor& other);
    Cursor& operator=(const Cursor& other);
    Cursor(Cursor&& other) noexcept = default;
    Cursor& operator=(Cursor&& other) noexcept = default;

    // Structure
    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int columnIndex(const QString& name) const;  // -1 when absent
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
    void addColumn(const QString& name, const Value& initial = Value());

    // Rows
    int rowCount() const { return m_rows ? int(m_rows->size()) : 0; }
    bool isEmpty() const { return rowCount() == 0; }
    const Row& row(int r) const { return (*m_rows)[size_t(r)]; }
    Row& row(int r) {
        Row& out = writableRows()[size_t(r)];
        m_lent = true;
        return out;
    }
    const std::vector<Row>& rows() const;
    // Room for `n` rows, so a long series of appends moves no row.
    void reserve(int n);
    // The rows handed to `release` when the last cursor sharing them lets them go, instead
    // of being freed wherever that happens: a thread that reads ahead takes back the rows
    // it made, so that their memory goes back to the heap it came from (db/AheadReader).
    void releaseRowsThrough(std::function<void(std::vector<Row>*)> release);
    void clear();       // rows only
    void reset(const QStringList& columns);  // columns and rows

    // Current row: -1 when the cursor is empty or moved past either end. From past the
    // end previous() comes back to the last row, from before the start next() to the first.
    int currentRow() const { return eof() ? -1 : m_current; }
    bool eof() const { return m_current < 0 || m_current >= rowCount(); }
    bool first();
    bool last();
    bool next();
    bool previous();
    bool goTo(int r);

    // Values of the current row (null past the end) or of a given row.
    Value value(const QString& column) const;
    Value value(int r, const QString& column) const;
    Value value(int r, int c) const;
    // Replace in the current row or a given row; false when the column is unknown.
    bool replace(const QString& column, const Value& v);
    bool replace(int r, const QString& column, const Value& v);

    // Appends a row (blank when not given) and makes it current; returns its index.
    int append(const Row& values = {});
    int append(Row&& values);
    // Appends a row given by (column, value) pairs; columns not named stay null.
    int appendNamed(const std::vector<std::pair<QString, Value>>& values);
    // Deletes a row (the current one by default); the next row becomes current.
    void remove(int r = -1);

    // Moves to the first row from the start for which the predicate holds; when none
    // does, the cursor is left past the end (eof).
    bool locate(const std::function<bool(const Cursor&, int row)>& pred);
    // Moves to the first row whose column equals the value (texts compare trimmed).
    bool locate(const QString& column, const Value& v);
    // Calls f for every row in order (the current row follows the scan).
    void scan(const std::function<void(Cursor&, int row)>& f);

    ::Decimal sum(const QString& column,
                  const std::function<bool(const Cursor&, int row)>& pred = {}) const;
    int count(const std::function<bool(const Cursor&, int row)>& pred) const;
    // Stable sort by one or more columns; the first row becomes current.
    void sort(const QStringList& columns, bool ascending = true);
    // A new cursor with the rows for which the predicate holds.
    Cursor filtered(const std::function<bool(const Cursor&, int row)>& pred) const;

    // Three-way compare used by sort and by the screens' local orders.
    static int compare(const Value& a, const Value& b);

private:
    void rebuildIndex();
    // The rows, this cursor's own: copied first while another cursor shares them.
    std::vector<Row>& writableRows();
    // The rows as a new set of this cursor's own (none shares them, no row lent).
    void setRows(std::vector<Row>&& rows);
    QStringList m_columns;
    QHash<QString, int> m_index;
    std::shared_ptr<std::vector<Row>> m_rows;   // null: no rows
    bool m_lent = false;   // a row was handed out for writing: copies take their own rows
    int m_current = -1;
};
