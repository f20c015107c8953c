/*
 * Opens a one-row table on its row, inserting that row first when prp_creafila is set, and sends
 * re-shows through the same read, so a re-show can also create the row.
 */
#include "cmgmantsim.h"

#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QPushButton>

cmgmantsim::cmgmantsim(QWidget* parent) : MaintenanceGroup(parent) {
    setObjectName(QStringLiteral("cmgmantsim1"));
    // During construction the virtual call resolves to this class's optionAvailable, so an
    // override in a further subclass has no effect on these buttons.
    for (int i = First; i <= Print; ++i) setButtonVisible(i, optionAvailable(i));
    updateButtons();
}

bool cmgmantsim::optionAvailable(int option) const {
    return option == Modify || option == Cancel || option == Save || option == Exit;
}

bool cmgmantsim::readInitial() {
    Cursor c;
    bool found = false;
    if (!fetch(Seek::First, {}, c, &found)) return false;
    if (!found && prp_creafila) {
        Connection* conn = dbOrNull();
        if (!conn) return false;
        {
            // The table's name is the screen's own, checked against the schema.
            Transaction tx(*conn);
            if (!tx.ok() || !conn->tableExists(propnombretabla.trimmed())
                || !conn->exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(propnombretabla.trimmed()))
                || !tx.commit())
                return false;
        }
        if (!fetch(Seek::First, {}, c, &found)) return false;
        if (!found) {
            failWith(*conn, QStringLiteral("No se pudo crear la fila de %1").arg(propdescritabla));
            return false;
        }
    }
    // With prp_creafila off, an empty table also gets here: the cursor is shown without a row and
    // the start counts as successful.
    show(std::move(c));
    return true;
}

bool cmgmantsim::reshowCurrent() {
    if (readInitial()) return true;
    prc_menerrorsql();
    return false;
}
