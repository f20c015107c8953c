#pragma once
// Sets the global state of a signed-in user: the connection, the user, the company and
// installation settings, the working date from the server's clock and the user's menu
// tree `arbol`.
#include "db/Connection.h"

#include <QString>

class Session {
public:
    // The edition when the company row names none.
    static QString defaultEdition() { return QStringLiteral("01"); }

    // False with the reason when a required read fails; the global state is then left
    // as it was.
    static bool start(Connection& c, const QString& user, const QString& userName, QString* error);

    // The user's menu tree: clave ("A" + the 11-character option code), cformasist,
    // cdetallesi, and clavepadre (the parent's clave, empty at the top), in menu order.
    static bool loadMenuTree(Connection& c, const QString& user, Cursor* arbol, QString* error);
};
