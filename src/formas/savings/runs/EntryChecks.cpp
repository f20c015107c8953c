/*
 * Answers the writer's check for each entry of a run from the shapes of earlier entries that
 * passed. check() looks for a stored shape with the same texts and then tests the entry's amounts,
 * references and members alone. With no such shape, or when a value fails, the writer checks the
 * whole entry, and a new shape is stored after it passes.
 */
#include "EntryChecks.h"

#include "db/Connection.h"

namespace savings::bulk {

namespace {
bool sameTexts(const EntryLine& a, const EntryLine& b) {
    return a.ccuentacon == b.ccuentacon && a.ctipomovim == b.ctipomovim && a.cdetalleli == b.cdetalleli &&
           a.ccodcentro == b.ccodcentro;
}
}  // namespace

// Dates count as alike when both are valid or both are not; their values are not compared. Lines
// are compared by position, so the same lines in another order make another shape.
bool EntryChecks::matches(const Shape& shape, const NewEntry& e) const {
    const NewEntry& h = shape.header;
    if (h.ctipasient != e.ctipasient || h.cusuariosi != e.cusuariosi || h.cmarcadoas != e.cmarcadoas ||
        h.casieforan != e.casieforan || h.dfechaasie.isValid() != e.dfechaasie.isValid() ||
        shape.lines.size() != e.lines.size())
        return false;
    for (size_t i = 0; i < e.lines.size(); ++i)
        if (!sameTexts(shape.lines[i], e.lines[i])) return false;
    return true;
}

bool EntryChecks::varyingValuesPass(const NewEntry& e) const {
    std::vector<std::pair<QString, Value>> values;
    values.reserve(3 * e.lines.size());
    for (const EntryLine& l : e.lines) {
        if (l.nmontomovi.isNegative()) return false;
        values.emplace_back(QStringLiteral("nmontomovi"), l.nmontomovi);
        values.emplace_back(QStringLiteral("cdocurefer"), l.cdocurefer.trimmed());
        values.emplace_back(QStringLiteral("cidasociad"), l.cidasociad.trimmed());
    }
    // Outside a transaction this answers false, which sends the entry to the writer's full check.
    return m_c.inTransaction() && m_c.widthProblem(QStringLiteral("codesgnoapli"), values).isEmpty();
}

JournalEntryWriter::Result EntryChecks::check(const NewEntry& entry) {
    for (const Shape& shape : m_checked)
        if (matches(shape, entry) && varyingValuesPass(entry)) {
            JournalEntryWriter::Result ok;
            ok.ok = true;
            return ok;
        }
    const JournalEntryWriter::Result r = m_writer.check(entry);
    // A run's entries come in a few shapes; past a handful, each is checked in full
    // rather than compared with ever more shapes.
    if (r.ok && m_checked.size() < kShapes) {
        Shape shape;
        shape.header = entry;
        shape.header.lines.clear();
        shape.lines = entry.lines;
        m_checked.push_back(std::move(shape));
    }
    return r;
}

}  // namespace savings::bulk
