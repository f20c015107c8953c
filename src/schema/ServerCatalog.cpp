/*
 * Keeps server routines in two tables, procedures and functions, under one normalised name, and
 * runs them on the connection the caller passes.
 */
#include "ServerCatalog.h"

ServerCatalog& ServerCatalog::instance() {
    static ServerCatalog catalog;
    return catalog;
}

// Registration gets *this because instance() is still building its static here and must not be
// re-entered.
ServerCatalog::ServerCatalog() { registerServerRoutines(*this); }

// " USP_X " and "usp_x" give the same key, so adding either again replaces the earlier routine.
static QString key(const QString& name) { return name.trimmed().toLower(); }

void ServerCatalog::addProcedure(const QString& name, ServerRoutine r) { m_procedures.insert(key(name), std::move(r)); }
void ServerCatalog::addFunction(const QString& name, ServerRoutine r) { m_functions.insert(key(name), std::move(r)); }
bool ServerCatalog::hasProcedure(const QString& name) const { return m_procedures.contains(key(name)); }
bool ServerCatalog::hasFunction(const QString& name) const { return m_functions.contains(key(name)); }

void ServerCatalog::remove(const QString& name) {
    m_procedures.remove(key(name));
    m_functions.remove(key(name));
}

bool ServerCatalog::call(Connection& c, const QString& name, const Params& args, Cursor* out, QString* message) const {
    auto it = m_procedures.constFind(key(name));
    // A procedure hides a function of the same name.
    if (it == m_procedures.constEnd()) it = m_functions.constFind(key(name));
    // An empty std::function counts as unknown, since invoking it would throw.
    if (it == m_functions.constEnd() || !it.value()) {
        if (message) *message = QStringLiteral("No existe el procedimiento %1").arg(name);
        c.setLastError(QStringLiteral("unknown server routine %1").arg(name));
        return false;
    }
    return it.value()(ServerCall{c, args, out, message});
}
