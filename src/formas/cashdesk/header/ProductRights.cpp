/*
 * Turns the user's product rights into a condition for the caller's own query, then covers the two
 * gaps that can remain after it runs: no product offered, and rows without a description. Nothing
 * is kept between calls, so a changed right counts at the next one.
 */
#include "ProductRights.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/UserProducts.h"

namespace cashdesk {

SqlFilter met_validusu(Connection& c, const QString& user, const QString& alias) {
    const userproducts::Restriction r = userproducts::restriction(c, user, alias);
    if (!r.switchUnread) return r.filter;
    Dialogs::current().message(QStringLiteral("Errores al acceder a los parametros generales del sistema"),
                               QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
    // The constant false condition carries no bound values, so the caller's query still runs as
    // usual and simply returns no rows.
    return {QStringLiteral("1 = 0"), {}};
}

QString noProductsMessage() {
    return QStringLiteral("Usted no tiene suficientes permisos para acceder \na los productos registrados en el sistema o no \n"
                          "existen productos registrados. \nConsulte con su Administrador de sistema");
}

bool met_mensaje(int offered) {
    if (offered > 0) return true;
    Dialogs::current().message(noProductsMessage(), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
    return false;
}

QString met_cargadescripcion(Connection& c, const QString& product) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT cdesdeducc FROM decdeducci WHERE ccoddeducc = ?"), {product.trimmed()}, &r)) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        Dialogs::current().message(QStringLiteral("Errores al cargar la descripcion del producto"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return QString();
    }
    // A code missing from the catalogue gives an empty text without a message; only a failed read
    // shows one.
    return r.rowCount() ? r.value(0, "cdesdeducc").toString().trimmed() : QString();
}

}  // namespace cashdesk
