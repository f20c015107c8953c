/*
 * Refreshes the context's cur_paramsocios from asparamete, showing a message when the read fails
 * or brings no rows.
 */
#include "ParameterReload.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

bool ParameterReload::actualizar_cursor_parametros() {
    const QString title = QStringLiteral("Control");
    // Emptied before the read, so after a failure the screen holds no parameters rather than the
    // earlier ones.
    m_ctx.cur_paramsocios = Cursor();
    Cursor read;
    if (!m_conn.execTolerant(QStringLiteral("SELECT * FROM asparamete"), {}, &read)) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
        m_questions.refuse(QString::fromUtf8("No se pudo leer la tabla de parámetros generales de clientes/asociados") + u'\n' +
                               m_conn.lastError(),
                           title, Dialogs::Icon::Stop);
        return false;
    }
    m_ctx.cur_paramsocios = read;
    // An empty table is reported but still counts as a successful read, so a caller must not take
    // true as proof that a row exists.
    if (read.isEmpty())
        m_questions.refuse(QString::fromUtf8("No estan definidos los parámetros generales de clientes/asociados"), title,
                           Dialogs::Icon::Stop);
    return true;
}

}  // namespace members::liquidation
