#include "LineOrdering.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace statements {

namespace {

using L = StatementLine;

// The order of the lines: (column, descending).
using Order = std::vector<std::pair<const char*, bool>>;

Order orderFor(const RunOptions& o) {
    const bool summary = o.format == 15 || o.format == 26;
    Order order;
    if (summary) {
        order = {{"tipo_a", false}, {"aso", false}, {"asociado", false}, {"des_grupo", false}};
    } else if (o.sections.vpbc_opcion == 1) {
        order = {{"tipo_a", false},   {"aso", false},        {"grupo", false},    {"asociado", false}, {"solcre", false},
                 {"operac", false},   {"operacion", false},  {"fechaord", false}, {"recibo", false},   {"prioridad1", false},
                 {"deducc", false},   {"prioridad", false},  {"tipo_b", false},   {"origen", false}};
    } else if (o.format == 16 || o.format == 24 || o.format == 43) {
        order = {{"descripci", false}, {"fechaord", true},    {"tipo_a", false},    {"aso", false},   {"grupo", false},
                 {"asociado", false},  {"solcre", false},     {"operac", false},    {"operacion", false},
                 {"recibo", false},    {"prioridad1", false}, {"deducc", false},    {"prioridad", false},
                 {"tipo_b", false},    {"origen", false}};
    } else {
        order = {{"tipo_a", false}, {"aso", false},        {"grupo", false},  {"asociado", false}, {"solcre", false},
                 {"operac", false}, {"prioridad1", false}, {"deducc", false}, {"prioridad", false}};
    }
    if (o.sections.coupons) order.push_back({"cconseccup", false});
    return order;
}

// The line's member of each column an order names.
LineOrder::Member memberOf(std::string_view name) {
    static const std::vector<std::pair<std::string_view, LineOrder::Member>> members = {
        {"tipo_a", &L::tipo_a},       {"aso", &L::aso},           {"grupo", &L::grupo},         {"asociado", &L::asociado},
        {"solcre", &L::solcre},       {"operac", &L::operac},     {"operacion", &L::operacion}, {"fechaord", &L::fechaord},
        {"recibo", &L::recibo},       {"prioridad1", &L::prioridad1}, {"deducc", &L::deducc},   {"prioridad", &L::prioridad},
        {"tipo_b", &L::tipo_b},       {"origen", &L::origen},     {"descripci", &L::descripci}, {"des_grupo", &L::des_grupo},
        {"cconseccup", &L::cconseccup},
    };
    return std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; })->second;
}

// One column's value of a line as its order reads it, built once a line: null first, then
// the number (an amount's mantissa, or a local stamp's day and time of day), then the text
// (without trailing blanks); each kind leaves the other fields alike.
struct KeyPart {
    Decimal::Raw number = 0;
    QStringView text;
    bool null = false;
};

int comparePart(const KeyPart& a, const KeyPart& b) {
    if (a.null || b.null) return a.null == b.null ? 0 : (a.null ? -1 : 1);
    if (a.number != b.number) return a.number < b.number ? -1 : 1;
    // Lines copied from one instance's or loan's line share its texts: the same text
    // compares equal without reading it.
    if (a.text.data() == b.text.data() && a.text.size() == b.text.size()) return 0;
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

constexpr qint64 kMsecsPerDay = 86400000;

// The order's key of the lines, each column's parts built for every line the first time
// a comparison reaches that column: the later columns only break ties, and most members'
// lines never tie that far. A stamp column holding a stamp that is not local time is
// compared by the record's column instead (an instant against a day and time of day),
// for this member's lines only.
class LineKeys {
public:
    LineKeys(const std::vector<StatementLine>& lines, const LineOrder& by) : m_lines(lines), m_by(by), m_count(lines.size()) {
        m_columns.resize(by.members.size());
        for (size_t c = 0; c < m_columns.size(); ++c) m_columns[c].sign = by.descending[c] ? -1 : 1;
    }
    // Three-way, the descending columns turned.
    int compare(size_t a, size_t b) const {
        for (size_t c = 0; c < m_columns.size(); ++c) {
            Column& col = m_columns[c];
            if (col.parts.empty()) build(c);
            const int cmp = col.byRecord ? m_by.columns[c]->compare(m_lines[a], m_lines[b]) : comparePart(col.parts[a], col.parts[b]);
            if (cmp != 0) return col.sign * cmp;
        }
        return 0;
    }
    bool less(size_t a, size_t b) const { return compare(a, b) < 0; }

private:
    // One column of the order: its parts (empty until built), whether the record's column
    // compares it, and its sign (-1 descending).
    struct Column {
        std::vector<KeyPart> parts;
        bool byRecord = false;
        int sign = 1;
    };
    void build(size_t c) const {
        std::vector<KeyPart>& parts = m_columns[c].parts;
        parts.resize(m_count);
        for (size_t i = 0; i < m_count; ++i) parts[i] = partOf(m_lines[i], c);
    }
    KeyPart partOf(const StatementLine& line, size_t c) const {
        KeyPart p;
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(line.*member)>;
                const T& v = line.*member;
                if constexpr (std::is_same_v<T, QString>) {
                    p.text = withoutTrailingBlanks(v);
                } else if constexpr (std::is_same_v<T, std::optional<QString>>) {
                    p.null = !v.has_value();
                    if (v) p.text = withoutTrailingBlanks(*v);
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    p.number = v.raw();
                } else {
                    p.null = !v.has_value() || !v->isValid();
                    if (p.null) return;
                    if (v->timeSpec() != Qt::LocalTime) m_columns[c].byRecord = true;
                    else p.number = Decimal::Raw(v->date().toJulianDay()) * kMsecsPerDay + v->time().msecsSinceStartOfDay();
                }
            },
            m_by.members[c]);
        return p;
    }

    const std::vector<StatementLine>& m_lines;
    const LineOrder& m_by;
    size_t m_count;
    mutable std::vector<Column> m_columns;
};

// The lines' positions in the order (stable). The lines mostly come in runs already in
// order (a section's rows as read): each run is found once and the runs merged, so lines
// already in order cost one comparison each. Lines each before the one before them (a
// read by day ascending in an order by day descending) are in the order reversed, no two
// of them tying: `strict` tells it.
std::vector<size_t> sortedPositions(const LineKeys& keys, size_t n, bool* strict = nullptr) {
    std::vector<size_t> order(n);
    std::vector<size_t> bounds{0};
    for (size_t i = 1; i < n; ++i)
        if (keys.less(i, i - 1)) bounds.push_back(i);
    bounds.push_back(n);
    const bool reversed = n > 1 && bounds.size() == n + 1;
    if (strict) *strict = reversed;
    if (reversed) {
        for (size_t i = 0; i < n; ++i) order[i] = n - 1 - i;
        return order;
    }
    std::iota(order.begin(), order.end(), size_t(0));
    const auto less = [&keys](size_t a, size_t b) { return keys.less(a, b); };
    std::vector<size_t> merged(n);
    // Neighbouring runs merged in pairs until one is left; a tie takes the earlier run's
    // line first, so lines that tie keep the order they came in.
    while (bounds.size() > 2) {
        std::vector<size_t> next{0};
        size_t k = 0;
        for (; k + 2 < bounds.size(); k += 2) {
            std::merge(order.begin() + std::ptrdiff_t(bounds[k]), order.begin() + std::ptrdiff_t(bounds[k + 1]),
                       order.begin() + std::ptrdiff_t(bounds[k + 1]), order.begin() + std::ptrdiff_t(bounds[k + 2]),
                       merged.begin() + std::ptrdiff_t(bounds[k]), less);
            next.push_back(bounds[k + 2]);
        }
        if (k + 1 < bounds.size()) {   // an odd run left over
            std::copy(order.begin() + std::ptrdiff_t(bounds[k]), order.end(), merged.begin() + std::ptrdiff_t(bounds[k]));
            next.push_back(n);
        }
        order.swap(merged);
        bounds.swap(next);
    }
    return order;
}

// The loaded columns, and the few the hash reads: the section and member (aso), the
// loan's line, the product, the instance or loan, and the movement's or transaction's
// day, receipt and amount. Equal lines hash alike, and lines equal in these alone are
// told apart by comparing every loaded column.
const std::vector<const LineColumn*>& loadedColumns() {
    static const std::vector<const LineColumn*> loaded = [] {
        std::vector<const LineColumn*> out;
        for (const LineColumn& col : lineColumns())
            if (!col.figure) out.push_back(&col);
        return out;
    }();
    return loaded;
}

size_t hashOf(const StatementLine& l) {
    const Decimal::Raw amount = l.monto_inter.raw();
    return qHashMulti(0, withoutTrailingBlanks(l.aso), withoutTrailingBlanks(l.operac), withoutTrailingBlanks(l.operacion),
                      withoutTrailingBlanks(l.deducc), withoutTrailingBlanks(l.fecha), withoutTrailingBlanks(l.recibo),
                      quint64(amount), quint64(amount >> 64));
}

bool sameLine(const StatementLine& a, const StatementLine& b) {
    const auto& loaded = loadedColumns();
    return std::all_of(loaded.begin(), loaded.end(), [&](const LineColumn* col) { return col->same(a, b); });
}

// Marks as dropped each line of `positions` (in the lines' order) that equals an earlier
// one. Each line is hashed once; the positions sorted by hash put the lines of one hash
// side by side, each run in the lines' order, and a line is compared only with the later
// lines of its run. A line equal to a dropped one equals the earlier line that dropped
// it: dropping the later lines equal to each line still kept keeps the first of every
// set of equals.
void markIdentical(const std::vector<StatementLine>& lines, const size_t* positions, size_t count,
                   std::vector<char>& dropped) {
    if (count < 2) return;
    if (count == 2) {
        if (sameLine(lines[positions[0]], lines[positions[1]])) dropped[positions[1]] = 1;
        return;
    }
    std::vector<std::pair<size_t, size_t>> byHash(count);   // (hash, position)
    for (size_t i = 0; i < count; ++i) byHash[i] = {hashOf(lines[positions[i]]), positions[i]};
    std::sort(byHash.begin(), byHash.end());
    for (size_t from = 0; from < count;) {
        size_t to = from + 1;
        while (to < count && byHash[to].first == byHash[from].first) ++to;
        for (size_t a = from; a + 1 < to; ++a) {
            if (dropped[byHash[a].second]) continue;
            for (size_t b = a + 1; b < to; ++b)
                if (!dropped[byHash[b].second] && sameLine(lines[byHash[a].second], lines[byHash[b].second]))
                    dropped[byHash[b].second] = 1;
        }
        from = to;
    }
}

}  // namespace

void mergeIdentical(std::vector<StatementLine>& lines) {
    const size_t n = lines.size();
    if (n < 2) return;
    std::vector<size_t> all(n);
    std::iota(all.begin(), all.end(), size_t(0));
    std::vector<char> dropped(n, 0);
    markIdentical(lines, all.data(), n, dropped);
    // The lines kept close up in place, in the order they came.
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (dropped[i]) continue;
        if (kept != i) lines[kept] = std::move(lines[i]);
        ++kept;
    }
    lines.erase(lines.begin() + std::ptrdiff_t(kept), lines.end());
}

LineOrder::LineOrder(const RunOptions& o) {
    for (const auto& [name, desc] : orderFor(o)) {
        columns.push_back(findLineColumn(QString::fromLatin1(name)));
        members.push_back(memberOf(name));
        descending.push_back(desc);
    }
}

void orderLines(std::vector<StatementLine>& lines, const RunOptions& o) { orderLines(lines, LineOrder(o)); }

void orderLines(std::vector<StatementLine>& lines, const LineOrder& by) {
    if (lines.size() < 2) return;
    const LineKeys keys(lines, by);
    placeInOrder(lines, sortedPositions(keys, lines.size()));
}

namespace {

// The lines' positions in the order, those mergeAndOrder keeps first (`kept` of them),
// the dropped ones after them.
struct MergedPositions {
    std::vector<size_t> order;
    size_t kept = 0;
};

MergedPositions mergedPositions(const std::vector<StatementLine>& lines, const LineOrder& by) {
    const size_t n = lines.size();
    MergedPositions out;
    if (n < 2) {
        out.order.assign(n, 0);
        out.kept = n;
        return out;
    }
    const LineKeys keys(lines, by);
    std::vector<size_t>& order = out.order;
    bool strict = false;
    order = sortedPositions(keys, n, &strict);
    out.kept = n;
    if (strict) return out;   // no two lines tie: none equals another
    // Equal lines tie in the order (each column of the order is a loaded column, equal as
    // the merge compares them), and lines that tie stand together in the lines' order: the
    // equals are looked for within each run of ties, the first of each kept.
    std::vector<char> dropped(n, 0);
    size_t droppedCount = 0;
    for (size_t from = 0; from < n;) {
        size_t to = from + 1;
        while (to < n && keys.compare(order[from], order[to]) == 0) ++to;
        if (to - from > 1) {
            markIdentical(lines, order.data() + from, to - from, dropped);
            droppedCount += size_t(std::count_if(order.begin() + std::ptrdiff_t(from), order.begin() + std::ptrdiff_t(to),
                                                 [&](size_t i) { return dropped[i] != 0; }));
        }
        from = to;
    }
    if (droppedCount) {
        // The kept lines in their order, the dropped ones after them.
        std::stable_partition(order.begin(), order.end(), [&](size_t i) { return !dropped[i]; });
    }
    out.kept = n - droppedCount;
    return out;
}

}  // namespace

void mergeAndOrder(std::vector<StatementLine>& lines, const LineOrder& by) {
    if (lines.size() < 2) return;
    const MergedPositions merged = mergedPositions(lines, by);
    placeInOrder(lines, merged.order);
    lines.erase(lines.begin() + std::ptrdiff_t(merged.kept), lines.end());
}

void mergeAndOrderProductsLast(std::vector<StatementLine>& lines, const LineOrder& by) {
    MergedPositions merged = mergedPositions(lines, by);
    productLinesLast(lines, merged.order.begin(), merged.order.begin() + std::ptrdiff_t(merged.kept));
    placeInOrder(lines, merged.order);
    lines.erase(lines.begin() + std::ptrdiff_t(merged.kept), lines.end());
}

void productLinesLast(const std::vector<StatementLine>& lines, std::vector<size_t>::iterator from,
                      std::vector<size_t>::iterator to) {
    const auto other = [&](size_t i) { return lines[i].tipo_b != QLatin1String("D"); };
    const auto before = [&](size_t x, size_t y) {
        const StatementLine& a = lines[x];
        const StatementLine& b = lines[y];
        if (a.deducci != b.deducci) return a.deducci < b.deducci;
        if (a.numerador != b.numerador) return a.numerador < b.numerador;
        // The newest movement first; a line without a date after those with one.
        if (a.dfecha.has_value() != b.dfecha.has_value()) return a.dfecha.has_value();
        return a.dfecha.has_value() && *a.dfecha > *b.dfecha;
    };
    // Lines the loader placed so already (every member without lines added after its
    // products) stay as they are: the partition and the sort, both stable, would keep them.
    const auto firstProduct = std::find_if_not(from, to, other);
    if (std::none_of(firstProduct, to, other) && std::is_sorted(firstProduct, to, before)) return;
    std::stable_sort(std::stable_partition(from, to, other), to, before);
}

std::vector<size_t> mergedOrder(const std::vector<StatementLine>& lines, const LineOrder& by) {
    MergedPositions merged = mergedPositions(lines, by);
    merged.order.resize(merged.kept);
    return std::move(merged.order);
}

void placeInOrder(std::vector<StatementLine>& lines, const std::vector<size_t>& order) {
    // Each cycle of the permutation followed in place: a line moved straight to where it
    // goes, one held aside per cycle, no second vector of lines made.
    const size_t n = order.size();
    std::vector<char> placed(n, 0);
    for (size_t start = 0; start < n; ++start) {
        if (placed[start]) continue;
        placed[start] = 1;
        if (order[start] == start) continue;
        StatementLine held = std::move(lines[start]);
        size_t at = start;
        for (size_t from = order[at]; from != start; from = order[at]) {
            lines[at] = std::move(lines[from]);
            placed[from] = 1;
            at = from;
        }
        lines[at] = std::move(held);
    }
}

}  // namespace statements
