#pragma once
// The counters of a bulk run, drawn many times inside its one transaction. The first draw
// of a counter claims it with the counter's own statement, which also locks its row until
// the transaction ends; the next draws count on in memory, and finish() writes each
// counter's final value once, before the commit. The numbers are those that one statement
// per draw would give (no other writer can move a locked counter meanwhile), but the row
// is written twice instead of once per draw: PostgreSQL keeps every version of a row
// updated in an open transaction, so each further update of it grows slower.
//
//   BulkCounters counters(conn);
//   const qint64 n = counters.movement("RETI");          // -1 on failure
//   const auto e = counters.entry("010");                  // JournalEntryWriter::Drawn
//   ... ok = ok && counters.finish(&message);
#include "formas/accounting/entries/JournalEntryWriter.h"

#include <QSet>
#include <QString>
#include <map>

class Connection;

namespace savings::bulk {

class BulkCounters {
public:
    explicit BulkCounters(Connection& c) : m_c(c), m_entries(c) {}

    // The next number of the movement type's counter (its own or the shared one it
    // names); -1 when it cannot be drawn.
    qint64 movement(const QString& type);
    // The next entry number of the entry type, skipping the numbers that entries already
    // hold (up to JournalEntryWriter::kMaxNumberRetries of them), as claimNumber does.
    JournalEntryWriter::Drawn entry(const QString& type);
    // Writes every counter drawn more than once; false with the engine's text.
    bool finish(QString* message);

private:
    struct Movement {
        qint64 next = 0;
        qint64 pending = 0;      // draws not yet written to the counter
        int shared = -1;         // the shared counter's index, -1 for the type's own
    };
    struct Entry {
        qint64 next = 0;
        qint64 pending = 0;
        bool automatic = false;
        QSet<QString> held;      // numbers entries of the type already hold
    };
    Connection& m_c;
    JournalEntryWriter m_entries;
    std::map<QString, Movement> m_movements;
    std::map<QString, Entry> m_entryTypes;
};

}  // namespace savings::bulk
