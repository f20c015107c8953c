/*
 * Reads the default statement format as one integer from asparamete. A failed query is logged
 * before its stop message is shown, while an empty table or a null value gives nullopt without a
 * message.
 */
#include "DefaultFormat.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

namespace statements {

std::optional<int> met_repcorreo(Connection& c) {
    Cursor params;
    if (!c.exec(QStringLiteral("SELECT crepestcta FROM asparamete"), {}, &params)) {
        errorlog::recordLast(QStringLiteral("defrestcue"), c);
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar parámetro de reporte"),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    if (params.isEmpty() || params.value(0, 0).isNull()) return std::nullopt;
    return params.value(0, 0).toInt();
}

}  // namespace statements
