#include "ArrearsRefresh.h"

#include "Arrears.h"
#include "db/Connection.h"
#include "services/GlobalState.h"

namespace loans {

bool proc_actucrsaltr(Connection& c, const QString& operation, const QString& memberId, const QDate& workingDate,
                      const ArrearsInputs& known) {
    const QDate day = workingDate.isValid() ? workingDate : globals().vpbdfechahoy;
    Transaction t(c);
    if (!t.ok()) return false;
    Cursor items;
    if (fnc_calcmora(c, memberId.trimmed(), operation.trimmed(), day, items, known) < 0) {
        if (c.lastError().isEmpty())
            c.setLastError(QStringLiteral("No fue posible leer las cuotas de planilla de la operación ") + operation.trimmed() + u'.',
                           true);
        return false;
    }
    if (!c.exec(QStringLiteral("UPDATE crprestamo SET nintermora = ? WHERE cnumoperac = ? AND cidasociad = ?"),
                {items.sum(QStringLiteral("nmtomorato")), operation.trimmed(), memberId.trimmed()}))
        return false;
    if (c.rowsAffected() != 1) {
        c.setLastError(QStringLiteral("La operación ") + operation.trimmed() + QStringLiteral(" no se encontró."), true);
        return false;
    }
    return t.commit();
}

}  // namespace loans
