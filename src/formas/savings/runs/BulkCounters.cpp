/*
 * Hands out movement and entry numbers from memory once a type's first number has been drawn from
 * the database. For each trimmed type it keeps the next number and, in pending, the draws its
 * stored counter does not yet include. finish() adds those pending amounts, so it has to run after
 * the last draw and before the commit.
 */
#include "BulkCounters.h"

#include "db/Connection.h"
#include "services/MovementCounters.h"

namespace savings::bulk {

qint64 BulkCounters::movement(const QString& rawType) {
    const QString type = rawType.trimmed();
    auto it = m_movements.find(type);
    if (it != m_movements.end()) {
        ++it->second.pending;
        return it->second.next++;
    }
    const qint64 first = movementcounters::draw(m_c, type);
    if (first < 0) return -1;
    // pending stays 0 here because the draw has already moved the stored counter. If the first
    // number is 100, two more calls return 101 and 102 and leave pending at 2.
    Movement m;
    m.next = first + 1;
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT cutilconse, cnumeconse FROM detipmovim WHERE ccodmovimi = ?"), {type}, &r) ||
        r.isEmpty())
        return -1;
    if (r.value(0, 0).toString().trimmed() != QLatin1String("S")) {
        // The draw succeeded, so the name is one of the list.
        const QString column = movementcounters::sharedCounterColumn(r.value(0, 1).toString());
        const QStringList names = movementcounters::sharedCounterNames();
        for (int i = 0; i < names.size(); ++i)
            if (names[i].toLower() == column) m.shared = i;
        if (m.shared < 0) return -1;
    }
    m_movements.emplace(type, m);
    return first;
}

JournalEntryWriter::Drawn BulkCounters::entry(const QString& rawType) {
    const QString type = rawType.trimmed();
    auto it = m_entryTypes.find(type);
    if (it == m_entryTypes.end()) {
        // The first claim raises the counter by its own statement (and locks its row).
        const JournalEntryWriter::Drawn d = m_entries.drawNumber(type);
        if (!d.ok) return d;
        Entry e;
        // next starts at the drawn number itself, not one above it, because the loop below still
        // has to test it against the held ones. With 7 drawn and 7 and 8 held, the loop passes
        // both, returns 9 and leaves pending at 2, as the claim already counted 7.
        e.next = d.number.toLongLong();
        e.automatic = d.automatic;
        // The numbers entries already hold from there on, read once: the counter's row
        // stays locked by this transaction, so no writer that draws from it adds one.
        Cursor held;
        // The comparison is between texts, so it follows numeric order only while the numbers are
        // zero-padded to one width.
        if (!m_c.exec(QStringLiteral("SELECT cnumasient FROM coasientos WHERE ctipasient = ? AND cnumasient >= ?"),
                      {type, d.number}, &held)) {
            JournalEntryWriter::Drawn failed;
            failed.message = m_c.lastError() + QStringLiteral("\nError al seleccionar el consecutivo");
            return failed;
        }
        for (int i = 0; i < held.rowCount(); ++i) e.held.insert(held.value(i, 0).toString());
        it = m_entryTypes.emplace(type, std::move(e)).first;
    } else {
        ++it->second.pending;
    }
    Entry& e = it->second;
    // The first attempt was counted by the claim or by the branch above, so only retries add to
    // pending. Numbers passed over stay counted even when the attempts run out.
    for (int attempt = 0; attempt <= JournalEntryWriter::kMaxNumberRetries; ++attempt) {
        if (attempt > 0) ++e.pending;
        JournalEntryWriter::Drawn d;
        d.number = JournalEntryWriter::padNumber(e.next++);
        d.automatic = e.automatic;
        if (!e.held.contains(d.number)) {
            d.ok = true;
            return d;
        }
    }
    JournalEntryWriter::Drawn none;
    none.message = JournalEntryWriter::existsMessage();
    return none;
}

bool BulkCounters::finish(QString* message) {
    auto failed = [&] {
        if (message) *message = m_c.lastError();
        return false;
    };
    // The updates add to the stored value instead of setting it, and pending is cleared only after
    // its statement succeeds, so a repeated call does not add the same draws twice.
    for (auto& [type, m] : m_movements) {
        if (m.pending == 0) continue;
        bool ok;
        if (m.shared < 0) {
            ok = m_c.exec(QStringLiteral("UPDATE detipmovim SET nnumconsec = nnumconsec + ? WHERE ccodmovimi = ?"),
                          {m.pending, type});
        } else {
            // The column is one of the fixed list, never the stored text.
            const QString column = movementcounters::sharedCounterNames().at(m.shared).toLower();
            ok = m_c.exec(QStringLiteral("UPDATE deparamgen SET %1 = %1 + ?").arg(column), {m.pending});
        }
        if (!ok) return failed();
        m.pending = 0;
    }
    for (auto& [type, e] : m_entryTypes) {
        if (e.pending == 0) continue;
        if (!m_c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti + ? WHERE ctipasient = ?"),
                      {e.pending, type}))
            return failed();
        e.pending = 0;
    }
    return true;
}

}  // namespace savings::bulk
