#pragma once
// One savings-product instance of a member as the inquiry's "Detalle de productos" shows
// it: the instance's row with the product's description (cdesdeducc). A plain read over
// one connection; it writes nothing.
#include "db/Cursor.h"

#include <QString>

class Connection;

namespace inquiry::views {

// False when the read failed (the engine's text is in the connection); an unknown
// instance gives no row.
bool readProductInstance(Connection& c, const QString& member, const QString& product, const QString& instance,
                         Cursor* out);

}  // namespace inquiry::views
