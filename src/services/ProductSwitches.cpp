/*
 * Reads the term-savings flag afresh on each call, the overload without a connection borrowing the
 * signed-in one.
 */
#include "ProductSwitches.h"

#include "GlobalState.h"

#include "db/Connection.h"

bool fnc_esahorroaplazo(Connection& c, const QString& ccoddeducc) {
    const QString code = ccoddeducc.trimmed();
    // A blank code never reaches the database, and the column is looked for first because a SELECT
    // naming a missing one would fail.
    if (code.isEmpty() || !c.columnExists(QStringLiteral("decdeducci"), QStringLiteral("cahorplazo"))) return false;
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT cahorplazo FROM decdeducci WHERE ccoddeducc = ?"), {code}, &r) || r.isEmpty())
        return false;
    return r.value(0, 0).toString().trimmed() == QLatin1String("S");
}

bool fnc_esahorroaplazo(const QString& ccoddeducc) {
    Connection* c = dbOrNull();
    return c && fnc_esahorroaplazo(*c, ccoddeducc);
}

bool func_activa_logicplanfiscal() { return false; }
