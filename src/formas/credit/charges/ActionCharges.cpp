/*
 * Keeps a collection action's charges as two in-memory lists that split the charge table between
 * them, and writes the action's list back in one transaction. load fills both lists and remembers
 * the action, the add and remove calls shift lines between them, and replace stores the result for
 * the remembered action. Nothing reaches the database before replace.
 */
#include "ActionCharges.h"

const QStringList& ActionCharges::columns() {
    static const QStringList c = {QStringLiteral("ccodigocar"), QStringLiteral("cdetacargo"), QStringLiteral("ctipoperad")};
    return c;
}

// The action is set and the lists emptied before reading, so after Nothing a replace would delete
// the action's rows and insert none; callers must check the result first.
ActionCharges::Loaded ActionCharges::load(Connection& c, const QString& action) {
    m_action = action;
    clear();
    Cursor mine;
    if (!c.exec(QStringLiteral("SELECT k.ccodigocar, k.cdetacargo, k.ctipoperad FROM crcargesco g"
                               " JOIN crcodcargo k ON k.ccodigocar = g.ccodigocar WHERE g.ccodigoges = ?"
                               " ORDER BY k.ccodigocar"),
                {action}, &mine))
        return Loaded::Nothing;
    for (int r = 0; r < mine.rowCount(); ++r) m_assigned.append(mine.row(r));
    Cursor all;
    if (!c.exec(QStringLiteral("SELECT ccodigocar, cdetacargo, ctipoperad FROM crcodcargo ORDER BY ccodigocar"), {}, &all))
        return Loaded::ActionOnly;
    // With charges 01, 02 and 03 and 02 assigned, 01 and 03 become available.
    for (int r = 0; r < all.rowCount(); ++r)
        if (!m_assigned.locate(QStringLiteral("ccodigocar"), all.value(r, 0))) m_available.append(all.row(r));
    m_available.first();
    m_assigned.first();
    return Loaded::Both;
}

void ActionCharges::clear() {
    m_available.reset(columns());
    m_assigned.reset(columns());
}

void ActionCharges::move(Cursor& from, Cursor& to, int row) {
    if (row >= 0 && row < from.rowCount() && !from.value(row, 0).toString().trimmed().isEmpty()) {
        // The line is copied before it is removed, since afterwards the index would point at
        // another line.
        to.append(from.row(row));
        from.remove(row);
    }
    from.first();
    to.first();
}

void ActionCharges::moveAll(Cursor& from, Cursor& to) {
    for (int r = 0; r < from.rowCount(); ++r)
        if (!from.value(r, 0).toString().trimmed().isEmpty()) to.append(from.row(r));
    from.clear();
    from.first();
    to.first();
}

void ActionCharges::add(int row) { move(m_available, m_assigned, row); }
void ActionCharges::remove(int row) { move(m_assigned, m_available, row); }
void ActionCharges::addAll() { moveAll(m_available, m_assigned); }
void ActionCharges::removeAll() { moveAll(m_assigned, m_available); }

bool ActionCharges::replace(Connection& c, QString* error) const {
    const auto fail = [&] {
        // The error text is read while the transaction is still open, because t is destroyed only
        // after the return value is computed.
        if (error) *error = c.lastError();
        return false;
    };
    Transaction t(c);
    if (!t.ok()) return fail();
    // Deleting first lets kept charges be inserted again; an empty list leaves the action without
    // charges.
    if (!c.exec(QStringLiteral("DELETE FROM crcargesco WHERE ccodigoges = ?"), {m_action})) return fail();
    for (int r = 0; r < m_assigned.rowCount(); ++r)
        if (!c.exec(QStringLiteral("INSERT INTO crcargesco (ccodigoges, ccodigocar) VALUES (?, ?)"),
                    {m_action, m_assigned.value(r, 0).toString().trimmed()}))
            return fail();
    if (!t.commit()) return fail();
    return true;
}
