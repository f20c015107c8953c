/*
 * Scans every stored priority of decdeducci in memory and proposes the next one, capped at the
 * last entry.
 */
#include "ProductPriority.h"

#include "services/Runners.h"

#include <algorithm>

namespace product_priority {

std::optional<int> proposed() {
    Cursor rows;
    if (sqlqry(QStringLiteral("SELECT cprioridad FROM decdeducci"), {}, &rows) == 0) return std::nullopt;
    if (rows.isEmpty()) return 0;
    // Starting at -1 makes a catalogue whose texts are all non-numeric propose 0.
    qint64 greatest = -1;
    for (int r = 0; r < rows.rowCount(); ++r) {
        bool ok = false;
        const qint64 n = rows.value(r, 0).toString().trimmed().toLongLong(&ok);
        if (ok) greatest = std::max(greatest, n);
    }
    return int(std::min<qint64>(greatest + 1, kLastEntry));
}

}  // namespace product_priority
