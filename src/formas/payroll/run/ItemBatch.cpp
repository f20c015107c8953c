/*
 * Gathers new items and charge rows in memory and writes them many at a time. Adding a row takes
 * the last group of its list or opens a new one, appends the row's values to that group's flat
 * parameter list and counts it; flush() writes the groups and empties both lists. visitWithBatch()
 * settles who owns the batch: the caller, or the single visit.
 */
#include "ItemBatch.h"

#include "MemberReads.h"
#include "db/Connection.h"

#include <array>

namespace payroll::run {

namespace {

// The statement of a group of `rows` rows of a kind, made once per kind and count.
const QString& groupInsert(RowKind kind, int rows) {
    // Row counts from 1 to kRowsPerInsert index the inner array directly, hence its extra element.
    // An empty string means the text is not made yet, and a copy per thread needs no lock.
    thread_local std::array<std::array<QString, ItemBatch::kRowsPerInsert + 1>, 3> made;
    QString& sql = made[size_t(kind)][size_t(rows)];
    if (sql.isEmpty()) sql = sharedValuesInsert(kind, rows);
    return sql;
}

}  // namespace

// Trying only the last group keeps the rows in order: an item with an arrangement between two
// plain ones makes three groups. The reference holds until another group is added to the vector.
ItemBatch::Group& ItemBatch::groupFor(std::vector<Group>& groups, const PayrollRunState& s, RowKind kind) {
    if (!groups.empty()) {
        Group& last = groups.back();
        const Shared& f = last.from;
        if (last.kind == kind && last.rows < kRowsPerInsert && f.cutOff == s.vlodfecha_corte && f.today == s.today &&
            f.employer == s.vlocinsti && f.type == s.vloccodplanilla && f.user == s.user)
            return last;
    }
    Group& g = groups.emplace_back();
    g.kind = kind;
    g.from = {s.vlocinsti, s.vloccodplanilla, s.user, s.vlodfecha_corte, s.today};
    g.values = sharedValues(s, kind);
    // Makes room for a full group at once, for plain items 8 + 64 * 21 = 1352 values.
    g.values.reserve(size_t(sharedWidth(kind) + kRowsPerInsert * ownWidth(kind)));
    return g;
}

bool ItemBatch::addItem(const PayrollRunState& s, const NewItem& item, QString* error) {
    Group& g = groupFor(m_items, s, item.arrangement ? RowKind::ItemWithArrangement : RowKind::Item);
    // A refused row has appended nothing, so count and values still agree. A group just opened for
    // it stays at 0 rows, which write() passes over.
    if (!appendItem(item, &g.values, error)) return false;
    ++g.rows;
    ++m_rows;
    return true;
}

bool ItemBatch::addCharge(const PayrollRunState& s, const QString& member, const QString& kind, const QString& generic,
                          const QString& operation, const QString& code, const Decimal& amount, QString* error) {
    Group& g = groupFor(m_charges, s, RowKind::Charge);
    if (!appendCharge(member, kind, generic, operation, code, amount, &g.values, error)) return false;
    ++g.rows;
    ++m_rows;
    return true;
}

bool ItemBatch::write(Connection& c, std::vector<Group>& groups, QString* error) {
    if (c.isSqlite()) {
        for (const Group& g : groups) {
            if (g.rows == 0) continue;
            if (!c.exec(groupInsert(g.kind, g.rows), g.values)) {
                *error = c.lastError();
                return false;
            }
        }
        return true;
    }
    // The rows made whole, those of one kind in a row copied together, in order.
    std::vector<Params> rows;
    // Neighbouring groups of one kind share a copy even when their shared values differ, since
    // each group's head goes into its own rows. 150 plain items with the same shared values form
    // groups of 64, 64 and 22: one copy here, three INSERTs on SQLite.
    for (size_t k = 0; k < groups.size();) {
        const RowKind kind = groups[k].kind;
        rows.clear();
        for (; k < groups.size() && groups[k].kind == kind; ++k) {
            const Group& g = groups[k];
            const size_t shared = size_t(sharedWidth(kind)), own = size_t(ownWidth(kind));
            const Params head(g.values.begin(), g.values.begin() + qsizetype(shared));
            for (int r = 0; r < g.rows; ++r) wholeRow(kind, head, g.values.data() + shared + size_t(r) * own, &rows.emplace_back());
        }
        if (!rows.empty() && !c.insertRows(rowTable(kind), rowColumns(kind), rows, error)) return false;
    }
    return true;
}

// A failure among the items skips the charges, and the batch is emptied in either case, so a
// failed flush cannot be repeated.
bool ItemBatch::flush(Connection& c, QString* error) {
    const bool ok = write(c, m_items, error) && write(c, m_charges, error);
    m_items.clear();
    m_charges.clear();
    m_rows = 0;
    return ok;
}

bool visitWithBatch(Connection& c, PayrollRunState& s, const QString& member, const std::function<bool()>& visit,
                    QString* error) {
    if (s.itemBatch) return visit();
    s.itemBatch = std::make_shared<ItemBatch>();
    s.memberReads = std::make_shared<MemberReads>(MemberReads::ofMember(member));
    // A failed visit skips the flush, and its rows are dropped with the batch.
    const bool ok = visit() && s.itemBatch->flush(c, error);
    s.itemBatch.reset();
    s.memberReads.reset();
    return ok;
}

}  // namespace payroll::run
