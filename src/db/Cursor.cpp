#include "Cursor.h"

#include <algorithm>

namespace {

// The text without the trailing blanks Value::toString() drops.
QStringView withoutTrailingBlanks(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace()) --n;
    return text.first(n);
}

// Asks memory for some cells of a row that a pass over many rows reads a few rows later:
// each row's cells lie apart from the other rows', so a pass that touches a few cells of
// every row waits less when they are on their way.
void prefetchCells(const std::vector<Cursor::Row>& rows, size_t row, const std::vector<int>& columns) {
    if (row >= rows.size()) return;
    const Cursor::Row& cells = rows[row];
    for (int c : columns)
        if (size_t(c) < cells.size()) __builtin_prefetch(cells.data() + c);
}

}  // namespace

Cursor::Cursor(const QStringList& columns) { reset(columns); }

Cursor::Cursor(const Cursor& other)
    : m_columns(other.m_columns), m_index(other.m_index), m_current(other.m_current) {
    // A cursor that lent a row for writing may still be written through it: its copy
    // takes rows of its own.
    if (other.m_lent && other.m_rows) m_rows = std::make_shared<std::vector<Row>>(*other.m_rows);
    else m_rows = other.m_rows;
}

Cursor& Cursor::operator=(const Cursor& other) {
    if (this != &other) *this = Cursor(other);
    return *this;
}

const std::vector<Cursor::Row>& Cursor::rows() const {
    static const std::vector<Row> none;
    return m_rows ? *m_rows : none;
}

std::vector<Cursor::Row>& Cursor::writableRows() {
    if (!m_rows) setRows({});
    else if (m_rows.use_count() > 1) setRows(std::vector<Row>(*m_rows));
    return *m_rows;
}

void Cursor::setRows(std::vector<Row>&& rows) {
    m_rows = std::make_shared<std::vector<Row>>(std::move(rows));
    m_lent = false;
}

void Cursor::releaseRowsThrough(std::function<void(std::vector<Row>*)> release) {
    if (!m_rows || m_rows.use_count() > 1) return;
    auto* rows = new std::vector<Row>(std::move(*m_rows));
    m_rows = std::shared_ptr<std::vector<Row>>(rows, std::move(release));
}

void Cursor::reserve(int n) {
    if (n > 0) writableRows().reserve(size_t(n));
}

void Cursor::rebuildIndex() {
    m_index.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        if (!m_index.contains(m_columns[i])) m_index.insert(m_columns[i], i);
}

int Cursor::columnIndex(const QString& name) const {
    auto it = m_index.constFind(name);
    if (it != m_index.constEnd()) return it.value();
    it = m_index.constFind(name.toLower());
    return it == m_index.constEnd() ? -1 : it.value();
}

void Cursor::addColumn(const QString& name, const Value& initial) {
    if (hasColumn(name)) return;
    m_columns.append(name.toLower());
    m_index.insert(m_columns.last(), int(m_columns.size()) - 1);
    if (isEmpty()) return;
    for (auto& r : writableRows()) r.push_back(initial);
}

void Cursor::clear() {
    // Rows shared with another cursor stay with it; this one lets them go. Its own are
    // cleared in place, as a plain vector would be.
    if (m_rows && m_rows.use_count() == 1) m_rows->clear();
    else m_rows.reset();
    m_lent = false;
    m_current = -1;
}

void Cursor::reset(const QStringList& columns) {
    m_columns.clear();
    for (const auto& c : columns) m_columns.append(c.toLower());
    rebuildIndex();
    clear();
}

bool Cursor::first() { return goTo(0); }
bool Cursor::last() { return goTo(rowCount() - 1); }
bool Cursor::next() {
    if (m_current < rowCount()) ++m_current;
    return !eof();
}
bool Cursor::previous() {
    if (m_current >= 0) --m_current;
    return !eof();
}
bool Cursor::goTo(int r) {
    m_current = (r >= 0 && r < rowCount()) ? r : -1;
    return m_current >= 0;
}

Value Cursor::value(const QString& column) const {
    return eof() ? Value() : value(m_current, column);
}

Value Cursor::value(int r, const QString& column) const {
    return value(r, columnIndex(column));
}

Value Cursor::value(int r, int c) const {
    if (r < 0 || r >= rowCount() || c < 0 || c >= columnCount()) return Value();
    return (*m_rows)[size_t(r)][size_t(c)];
}

bool Cursor::replace(const QString& column, const Value& v) {
    return !eof() && replace(m_current, column, v);
}

bool Cursor::replace(int r, const QString& column, const Value& v) {
    int c = columnIndex(column);
    if (c < 0 || r < 0 || r >= rowCount()) return false;
    writableRows()[size_t(r)][size_t(c)] = v;
    return true;
}

int Cursor::append(const Row& values) {
    Row r(static_cast<size_t>(columnCount()));
    for (size_t i = 0; i < values.size() && i < r.size(); ++i) r[i] = values[i];
    writableRows().push_back(std::move(r));
    m_current = rowCount() - 1;
    return m_current;
}

int Cursor::append(Row&& values) {
    values.resize(static_cast<size_t>(columnCount()));
    writableRows().push_back(std::move(values));
    m_current = rowCount() - 1;
    return m_current;
}

int Cursor::appendNamed(const std::vector<std::pair<QString, Value>>& values) {
    int r = append();
    for (const auto& [col, v] : values) replace(r, col, v);
    return r;
}

void Cursor::remove(int r) {
    if (r < 0) r = m_current;
    if (r < 0 || r >= rowCount()) return;
    std::vector<Row>& rows = writableRows();
    rows.erase(rows.begin() + r);
    m_current = r < rowCount() ? r : rowCount() - 1;
}

bool Cursor::locate(const std::function<bool(const Cursor&, int)>& pred) {
    for (int r = 0; r < rowCount(); ++r)
        if (pred(*this, r)) return goTo(r);
    m_current = rowCount();
    return false;
}

bool Cursor::locate(const QString& column, const Value& v) {
    int c = columnIndex(column);
    if (c < 0) return false;
    return locate([&](const Cursor& cur, int r) { return compare(cur.value(r, c), v) == 0; });
}

void Cursor::scan(const std::function<void(Cursor&, int)>& f) {
    for (int r = 0; r < rowCount(); ++r) {
        m_current = r;
        f(*this, r);
    }
}

::Decimal Cursor::sum(const QString& column, const std::function<bool(const Cursor&, int)>& pred) const {
    ::Decimal total;
    int c = columnIndex(column);
    if (c < 0) return total;
    for (int r = 0; r < rowCount(); ++r)
        if (!pred || pred(*this, r)) total += row(r)[size_t(c)].toDecimal();
    return total;
}

int Cursor::count(const std::function<bool(const Cursor&, int)>& pred) const {
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (pred(*this, r)) ++n;
    return n;
}

int Cursor::compare(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.isNumeric() && b.isNumeric()) {
        auto x = a.toDecimal(), y = b.toDecimal();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == Value::Type::Date && b.type() == Value::Type::Date) {
        // Two days compare as days: no time of day (and no time zone) to work out.
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == Value::Type::DateTime && b.type() == Value::Type::DateTime) {
        // Two local date-times compare by their day and time of day, as the engines order
        // a stamp without zone, without the offset from UTC worked out for each.
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        if (x.timeSpec() == Qt::LocalTime && y.timeSpec() == Qt::LocalTime) {
            const QDate dx = x.date(), dy = y.date();
            if (dx != dy) return dx < dy ? -1 : 1;
            const QTime tx = x.time(), ty = y.time();
            return tx < ty ? -1 : (tx > ty ? 1 : 0);
        }
    }
    if (a.isDate() && b.isDate()) {
        auto x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isText() && b.isText()) {
        // Two texts compare as they are held, without trailing blanks, with no copy made.
        return withoutTrailingBlanks(a.textView()).compare(withoutTrailingBlanks(b.textView()));
    }
    return QString::compare(a.toString(), b.toString());
}

namespace {

// One sort column's values read once before the sort, so each comparison of the sort
// compares plain keys: texts as views without trailing blanks, days and local stamps as
// milliseconds of the wall clock, numbers as amounts. A column holding other types (or
// a mix that compare() orders otherwise) keeps compare() on its values.
//
// The tie columns (after the first two) are compared on their values while the order is
// only checked, and their keys read, all together, once rows are to be sorted (or a tie
// column has been reached as many times as there are rows): rows that come in order,
// the groups of an account already in order, never have their tie columns read.
class SortColumn {
public:
    SortColumn(const std::vector<Cursor::Row>& rows, int column) : m_rows(rows), m_column(size_t(column)) {}

    // The keys of the columns not read yet, read in one pass over the rows, so each row's
    // cells are fetched from memory together. A column's kind is that of its first value
    // (texts, days and local stamps, numbers: no value is of two); a later value of
    // another kind leaves the column to compare() on its values. A column of nulls only
    // is one of texts.
    static void readKeys(const std::vector<SortColumn*>& all) {
        std::vector<SortColumn*> columns;
        for (SortColumn* c : all)
            if (!c->m_read) columns.push_back(c);
        if (columns.empty()) return;
        const std::vector<Cursor::Row>& rows = columns.front()->m_rows;
        const size_t n = rows.size();
        std::vector<char> decided(columns.size(), 0);
        std::vector<int> cellsRead;
        for (const SortColumn* c : columns) cellsRead.push_back(int(c->m_column));
        for (SortColumn* c : columns) {
            c->m_read = true;
            c->m_kind = Kind::Text;
            c->m_null.assign(n, 1);
        }
        for (size_t r = 0; r < n; ++r) {
            const Cursor::Row& row = rows[r];
            prefetchCells(rows, r + kAhead, cellsRead);
            for (size_t k = 0; k < columns.size(); ++k) {
                SortColumn& c = *columns[k];
                if (c.m_kind == Kind::Any) continue;
                const Value& v = row[c.m_column];
                if (v.isNull()) continue;
                const Kind kind = kindOf(v);
                if (!decided[k]) {
                    decided[k] = 1;
                    c.m_kind = kind;
                    if (kind == Kind::Text) c.m_texts.resize(n);
                    if (kind == Kind::Stamp) c.m_stamps.resize(n);
                    if (kind == Kind::Number) c.m_numbers.resize(n);
                }
                if (kind != c.m_kind || kind == Kind::Any) {
                    c.dropKeys();
                    continue;
                }
                c.m_null[r] = 0;
                if (kind == Kind::Text) c.m_texts[r] = withoutTrailingBlanks(v.textView());
                else if (kind == Kind::Number) c.m_numbers[r] = v.toDecimal();
                else if (v.type() == Value::Type::Date) c.m_stamps[r] = v.toDate().toJulianDay() * kDayMs;
                else {
                    const QDateTime t = v.toDateTime();
                    c.m_stamps[r] = t.date().toJulianDay() * kDayMs + t.time().msecsSinceStartOfDay();
                }
            }
        }
        for (size_t k = 0; k < columns.size(); ++k) {
            SortColumn& c = *columns[k];
            if (!decided[k]) c.m_texts.resize(n);
            if (c.m_kind == Kind::Text) c.rankTexts();
        }
    }

    int compare(size_t x, size_t y) {
        if (!m_read && ++m_comparedOnValues > m_rows.size()) readKeys({this});
        if (m_kind == Kind::Any) return Cursor::compare(m_rows[x][m_column], m_rows[y][m_column]);
        if (m_null[x] || m_null[y]) return m_null[x] == m_null[y] ? 0 : (m_null[x] ? -1 : 1);
        switch (m_kind) {
        case Kind::Text:
            if (!m_ranks.empty()) return m_ranks[x] < m_ranks[y] ? -1 : (m_ranks[x] > m_ranks[y] ? 1 : 0);
            return m_texts[x].compare(m_texts[y]);
        case Kind::Stamp: return m_stamps[x] < m_stamps[y] ? -1 : (m_stamps[x] > m_stamps[y] ? 1 : 0);
        case Kind::Number: return m_numbers[x] < m_numbers[y] ? -1 : (m_numbers[x] > m_numbers[y] ? 1 : 0);
        case Kind::Any: break;
        }
        return 0;
    }

    // The column's values as buckets in ascending order (0 the nulls, then one per distinct
    // text by rank), when it holds few distinct texts; empty otherwise.
    std::vector<int> buckets(int* count) const {
        if (m_kind != Kind::Text || m_ranks.empty()) return {};
        std::vector<int> out(m_ranks.size());
        int most = 0;
        for (size_t r = 0; r < out.size(); ++r) {
            out[r] = m_null[r] ? 0 : m_ranks[r] + 1;
            most = std::max(most, out[r]);
        }
        *count = most + 1;
        return out;
    }

private:
    enum class Kind { Text, Stamp, Number, Any };

    static Kind kindOf(const Value& v) {
        if (v.isText()) return Kind::Text;
        if (v.type() == Value::Type::Date || (v.type() == Value::Type::DateTime && v.toDateTime().timeSpec() == Qt::LocalTime))
            return Kind::Stamp;
        return v.isNumeric() ? Kind::Number : Kind::Any;
    }

    // A column of values of more than one kind: compare() on them.
    void dropKeys() {
        m_kind = Kind::Any;
        std::vector<char>().swap(m_null);
        std::vector<QStringView>().swap(m_texts);
        std::vector<qint64>().swap(m_stamps);
        std::vector<Decimal>().swap(m_numbers);
    }

    // A column of few distinct texts (account codes, entry types) compares their ranks:
    // each distinct text is compared only while the ranks are worked out.
    void rankTexts() {
        const size_t n = m_texts.size(), most = n / 16;
        // Each row's text as the number of its distinct text, then those numbers as ranks.
        // A row holding the very text of the row before it (a cell the reads shared, the
        // same characters in memory) takes its number without a look-up.
        QHash<QStringView, int> distinct;
        std::vector<QStringView> texts;
        std::vector<int> ids(n, 0);
        QStringView last;
        int lastId = -1;
        for (size_t r = 0; r < n; ++r) {
            if (m_null[r]) continue;
            const QStringView t = m_texts[r];
            if (lastId < 0 || t.data() != last.data() || t.size() != last.size()) {
                auto it = distinct.constFind(t);
                if (it == distinct.constEnd()) {
                    if (texts.size() >= most) return;
                    it = distinct.insert(t, int(texts.size()));
                    texts.push_back(t);
                }
                last = t;
                lastId = it.value();
            }
            ids[r] = lastId;
        }
        std::vector<int> order(texts.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return texts[size_t(a)].compare(texts[size_t(b)]) < 0; });
        std::vector<int> rankOf(texts.size());
        for (size_t i = 0; i < order.size(); ++i) rankOf[size_t(order[i])] = int(i);
        m_ranks.resize(n);
        for (size_t r = 0; r < n; ++r)
            if (!m_null[r]) m_ranks[r] = rankOf[size_t(ids[r])];
    }

    static constexpr qint64 kDayMs = 86400000;
    static constexpr size_t kAhead = 8;  // rows ahead whose key cells are asked for
    const std::vector<Cursor::Row>& m_rows;
    size_t m_column;
    Kind m_kind = Kind::Any;  // until the keys are read, compare() on the values
    bool m_read = false;
    size_t m_comparedOnValues = 0;
    std::vector<char> m_null;
    std::vector<QStringView> m_texts;
    std::vector<int> m_ranks;
    std::vector<qint64> m_stamps;
    std::vector<Decimal> m_numbers;
};

}  // namespace

void Cursor::sort(const QStringList& columns, bool ascending) {
    m_current = rowCount() > 0 ? 0 : -1;
    const std::vector<Row>& current = rows();
    std::vector<SortColumn> keys;
    for (const auto& c : columns) {
        int i = columnIndex(c);
        if (i >= 0) keys.emplace_back(current, i);
    }
    if (keys.empty() || current.size() < 2) return;
    std::vector<SortColumn*> all;
    for (SortColumn& key : keys) all.push_back(&key);
    SortColumn::readKeys({all.begin(), all.begin() + std::ptrdiff_t(std::min<size_t>(all.size(), 2))});
    auto beforeFrom = [&](size_t first) {
        return [&, first](int x, int y) {
            for (size_t k = first; k < keys.size(); ++k) {
                int c = keys[k].compare(size_t(x), size_t(y));
                if (c != 0) return ascending ? c < 0 : c > 0;
            }
            return false;
        };
    };
    const auto before = beforeFrom(0);
    std::vector<int> order(current.size());
    for (size_t r = 0; r < order.size(); ++r) order[r] = int(r);
    // Rows that come in order stay as they are (shared rows stay shared): one pass
    // instead of the sort's.
    if (std::is_sorted(order.begin(), order.end(), before)) return;
    int count = 0;
    const std::vector<int> bucket = keys.front().buckets(&count);
    // Rows to be sorted, not only checked: the tie columns' keys are read.
    const auto sorting = [&] { SortColumn::readKeys(all); };
    if (bucket.empty()) {
        sorting();
        std::stable_sort(order.begin(), order.end(), before);
    } else {
        // A first column of few distinct texts (an account code): the rows are put in its
        // order by counting, keeping their order within each value, and only the rows of
        // one value are sorted on the other columns, when they are not in order already.
        // That is the stable sort on all the columns, with shorter sorts.
        std::vector<int> starts(size_t(count) + 1, 0);
        for (int b : bucket) ++starts[size_t(ascending ? b : count - 1 - b) + 1];
        for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
        std::vector<int> next(starts.begin(), starts.end() - 1);
        for (size_t r = 0; r < bucket.size(); ++r) order[size_t(next[size_t(ascending ? bucket[r] : count - 1 - bucket[r])]++)] = int(r);
        const auto rest = beforeFrom(1);
        for (size_t b = 0; b + 1 < starts.size(); ++b) {
            const auto from = order.begin() + starts[b], to = order.begin() + starts[b + 1];
            if (to - from > 1 && !std::is_sorted(from, to, rest)) {
                sorting();
                std::stable_sort(from, to, rest);
            }
        }
    }
    keys.clear();  // their views point into the rows moved below
    // Rows another cursor shares are copied into the new order, rows of this one alone moved.
    const bool shared = m_rows.use_count() > 1;
    std::vector<Row> sorted;
    sorted.reserve(current.size());
    for (int r : order) {
        if (shared) sorted.push_back(current[size_t(r)]);
        else sorted.push_back(std::move((*m_rows)[size_t(r)]));
    }
    setRows(std::move(sorted));
}

Cursor Cursor::filtered(const std::function<bool(const Cursor&, int)>& pred) const {
    Cursor out(m_columns);
    for (int r = 0; r < rowCount(); ++r)
        if (pred(*this, r)) out.writableRows().push_back(row(r));
    out.m_current = out.rowCount() > 0 ? 0 : -1;
    return out;
}
