#include "ConceptCounters.h"

#include "MovementCounters.h"

#include "db/Connection.h"

namespace conceptcounters {

qint64 draw(Connection& c, const QString& conceptCode) {
    const QString code = conceptCode.trimmed();
    if (code.isEmpty()) return -1;
    Cursor own;
    if (!c.exec(QStringLiteral("UPDATE caconcextr SET nconsecnom = nconsecnom + 1"
                               " WHERE ccodconcep = ? AND cnormaglob = 'S' RETURNING nconsecnom - 1"),
                {code}, &own))
        return -1;
    if (!own.isEmpty()) return own.value(0, 0).toInt();
    // A global concept: its counter is fixed at creation, so reading the name first is safe.
    Cursor named;
    if (!c.exec(QStringLiteral("SELECT cnumeconse FROM caconcextr WHERE ccodconcep = ? AND cnormaglob = 'N'"), {code}, &named)
        || named.isEmpty())
        return -1;
    return movementcounters::drawShared(c, named.value(0, 0).toString());
}

}  // namespace conceptcounters
