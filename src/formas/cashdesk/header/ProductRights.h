#pragma once
// What the cashier window's product list may offer the signed-in user, and the
// descriptions of its rows: the restriction to the products assigned to the user while
// the product parameters ask for it (met_validusu, a bound condition, never SQL text of
// values), the warning when no product can be offered (met_mensaje), and the catalogue's
// description for rows without their own (met_validadescripcion).
#include "db/SqlFilter.h"

#include <QString>

class Connection;

namespace cashdesk {

// The restriction over the product column `alias`.ccoddeducc of the caller's query:
// empty when the user sees every product, the products of deprodusua for the user when
// deparamgen.cvalidausu is "S", and a condition that admits no product when the switch
// cannot be read (after "Errores al acceder a los parametros generales del sistema").
SqlFilter met_validusu(Connection& c, const QString& user, const QString& alias);

// False (after the four-line message) when `offered` is 0 or less.
bool met_mensaje(int offered);
QString noProductsMessage();

// cdesdeducc of the product in the catalogue, trimmed; empty (after "Errores al cargar la
// descripcion del producto") when the read fails.
QString met_cargadescripcion(Connection& c, const QString& product);

// Every row whose cdesdeducc is empty takes the catalogue's description of its
// ccoddeducc. Rows: any sequence of records with those two text fields.
template <class Rows>
void met_validadescripcion(Connection& c, Rows& rows) {
    for (auto& row : rows)
        if (row.cdesdeducc.trimmed().isEmpty()) row.cdesdeducc = met_cargadescripcion(c, row.ccoddeducc);
}

}  // namespace cashdesk
