/*
 * Fills the list from the currency table. setRowSource() runs even after a failed read, which
 * removes items from an earlier load.
 */
#include "combomoneda.h"

#include "services/Runners.h"

bool combomoneda::loadCurrencies() {
    Cursor rows;
    const bool ok = sqlejec(nullptr,
                            QStringLiteral("SELECT cdescmoned, ccodmoneda FROM comoneda ORDER BY ccodmoneda"),
                            {}, &rows) == 1;
    setRowSource(rows, {QStringLiteral("cdescmoned")}, QStringLiteral("ccodmoneda"));
    return ok;
}
