/*
 * Reads at most one row from each table, stopping at the first match.
 */
#include "ConceptUsage.h"

#include "db/Connection.h"

namespace cashdesk {

int conceptInUse(Connection& c, const QString& code) {
    for (const char* sql : {"SELECT 1 FROM catransacc WHERE ccodconcep = ? AND ctipotrans = 'EX' LIMIT 1",
                            "SELECT 1 FROM cahtransac WHERE ccodconcep = ? AND ctipotrans = 'EX' LIMIT 1"}) {
        Cursor r;
        // A failed read returns at once, so it never passes for an unused concept; -1 is also true
        // as a condition, so compare values.
        if (!c.exec(QString::fromLatin1(sql), {code.trimmed()}, &r)) return -1;
        if (!r.isEmpty()) return 1;
    }
    return 0;
}

}  // namespace cashdesk
