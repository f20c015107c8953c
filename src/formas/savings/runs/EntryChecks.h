#pragma once
// The journal writer's checks of a run's many entries at the cost of the values that
// change from one entry to the next. A per-member run builds every entry from the same
// few texts (type, user, accounts, sides, details, cost centre) and varies only the
// amounts, the references and the member of its lines. The first entry of each shape is
// checked in full by JournalEntryWriter::check(); an entry whose texts all match a shape
// checked already has only its varying values checked (no negative amount, every amount,
// reference and member within its column). Whenever that finds a problem, the full check
// runs again, so the answer (step and message) is always the writer's own.
#include "formas/accounting/entries/JournalEntryWriter.h"

#include <vector>

class Connection;

namespace savings::bulk {

class EntryChecks {
public:
    EntryChecks(Connection& c, const JournalEntryWriter& writer) : m_c(c), m_writer(writer) {}
    JournalEntryWriter::Result check(const NewEntry& entry);

private:
    static constexpr size_t kShapes = 8;
    struct Shape {
        NewEntry header;   // the header's texts and dates; no lines
        std::vector<EntryLine> lines;   // the lines' texts; amounts, references and members aside
    };
    bool matches(const Shape& shape, const NewEntry& entry) const;
    bool varyingValuesPass(const NewEntry& entry) const;

    Connection& m_c;
    const JournalEntryWriter& m_writer;
    std::vector<Shape> m_checked;
};

}  // namespace savings::bulk
