#include "ClientSupplements.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QSet>

namespace statements {

bool foreignCreditGroupsApply(const Installation& in, int format) {
    return in.isClient({"0010"}) && format == 1 && in.hasProcedure(kForeignCreditGroups);
}

void rekindForeignCredits(std::vector<StatementLine>& lines, const QString& memberId, const QString& localDescription) {
    QSet<QString> foreign;
    for (const StatementLine& l : lines)
        if (l.tipo_a == QLatin1String("P") && l.moneda.trimmed() != localDescription.trimmed()) foreign.insert(l.operacion);
    for (StatementLine& l : lines)
        if (foreign.contains(l.operacion) && !l.operacion.isEmpty()) {
            l.tipo_a = l.tipo_b = QStringLiteral("Q");
            l.aso = memberId + QStringLiteral("Q");
        }
}

std::optional<Cursor> met_cargargruposortamuvela(Connection& c) {
    Cursor groups;
    if (!c.exec(QStringLiteral("SELECT g.ccodigrupo, g.cdescripci, g.cprioridad, m.ccoddeducc, g.cprefijo"
                               " FROM degrupded1 g INNER JOIN dederemov1 m ON m.ccodigrupo = g.ccodigrupo"
                               " ORDER BY g.ccodigrupo, m.ccoddeducc"),
                {}, &groups)) {
        errorlog::recordLast(QStringLiteral("defrestcue"), c);
        Dialogs::current().message(QStringLiteral("No se pudieron leer los grupos de productos del estado de cuenta.\n") +
                                       sqlErrorMessage(c),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    return groups;
}

}  // namespace statements
