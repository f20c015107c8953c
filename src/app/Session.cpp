/*
 * Fills the global state for a user who has passed the sign-in. start() collects the menu tree,
 * the server's clock, the company row and the accounting parameters in locals, and touches the
 * globals only after the last read that can refuse. Optional settings never refuse: a missing
 * column or an empty value falls back to a default or stays empty.
 */
#include "Session.h"

#include "OptionCodes.h"
#include "services/GlobalState.h"

namespace {

// A column of the company row that older databases may lack; empty then.
QString companySetting(Connection& c, const QString& column) {
    // A column name cannot be a bound parameter, so it is pasted into the SQL text and has to pass
    // the identifier check first.
    if (!Connection::isSafeIdentifier(column) || !c.columnExists(QStringLiteral("gecompania"), column)) return {};
    return c.scalar(QStringLiteral("SELECT %1 FROM gecompania LIMIT 1").arg(column)).toString().trimmed();
}

}  // namespace

bool Session::loadMenuTree(Connection& c, const QString& user, Cursor* arbol, QString* error) {
    Cursor rows;
    // The inner join leaves out a granted option that has no row in geopciones. The option code
    // breaks ties in norden, so the menu order does not vary between starts.
    if (!c.exec(QStringLiteral("SELECT o.ccodopcion, o.ccodpadre, o.cformasist, o.cdetallesi"
                               " FROM geopcusuar u JOIN geopciones o ON o.ccodopcion = u.ccodopcion"
                               " WHERE u.ccodigousu = ? ORDER BY o.norden, o.ccodopcion"),
                {user}, &rows)) {
        if (error) *error = c.lastError();
        return false;
    }
    arbol->reset({QStringLiteral("clave"), QStringLiteral("cformasist"), QStringLiteral("cdetallesi"),
                  QStringLiteral("clavepadre")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Own and parent codes go through the same menuKey(), which is what makes a child's
        // clavepadre match its parent's clave. The values follow the column order given to
        // reset().
        arbol->append({optioncodes::menuKey(rows.value(r, "ccodopcion").toString()),
                       rows.value(r, "cformasist").toString(), rows.value(r, "cdetallesi").toString(),
                       optioncodes::menuKey(rows.value(r, "ccodpadre").toString())});
    }
    arbol->first();
    return true;
}

bool Session::start(Connection& c, const QString& user, const QString& userName, QString* error) {
    Cursor arbol;
    if (!loadMenuTree(c, user, &arbol, error)) return false;
    const QDateTime now = c.serverNow();
    if (!now.isValid()) {
        if (error) *error = QStringLiteral("No se pudo leer la fecha del servidor.\n") + c.lastError();
        return false;
    }
    Cursor company;
    // Only a failed query refuses the start; a gecompania without rows does not.
    if (!c.exec(QStringLiteral("SELECT cnombrecom FROM gecompania LIMIT 1"), {}, &company)) {
        if (error) *error = c.lastError();
        return false;
    }
    int periodKind = 1;
    if (c.columnExists(QStringLiteral("coparametr"), QStringLiteral("ntipoperio"))) {
        // A missing row, a null or a 0 gives k = 0 and keeps kind 1; a stored 3 gives 3.
        const qint64 k = c.scalar(QStringLiteral("SELECT ntipoperio FROM coparametr LIMIT 1")).toInt();
        if (k > 0) periodKind = int(k);
    }
    // The chart's mask, which every account box takes as its input mask.
    QString accountMask;
    if (c.columnExists(QStringLiteral("coparametr"), QStringLiteral("cmascaraco")))
        accountMask = c.scalar(QStringLiteral("SELECT cmascaraco FROM coparametr LIMIT 1")).toString().trimmed();
    QString edition = companySetting(c, QStringLiteral("ctipversio"));
    if (edition.isEmpty()) edition = defaultEdition();

    GlobalState& g = globalsForUpdate();
    // Borrowed, not owned: the caller keeps the connection, and main sets this pointer back to
    // null before the connection is destroyed.
    g.vpbn_conexionqx = &c;
    g.vpbc_codusuario = user;
    g.vpbc_nomusuario = userName;
    g.vpbc_nomempresa = company.value(QStringLiteral("cnombrecom")).toString();
    g.vgec_tipversio = edition;
    g.velnor.pcodigocliente = companySetting(c, QStringLiteral("ccodiclien"));
    g.vpbc_codiclient = g.velnor.pcodigocliente;
    g.velnor.ntipoperio = periodKind;
    g.vpbdfechahoy = now.date();
    g.vpbc_imputmasca = accountMask;
    // Counted after trimming, so it agrees with the mask above; 0 when there is none.
    g.vpbn_lenmascara = int(accountMask.size());
    g.arbol = std::move(arbol);
    return true;
}
