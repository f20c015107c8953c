#include "SqlErrors.h"

#include "ErrorLog.h"
#include "db/Connection.h"

#include <QStringList>

namespace {

struct Kind {
    QStringList markers;   // parts of SQLite's or PostgreSQL's texts, lower case
    const char* line;
};

// The engines' texts are English and fixed by the engine (SQLite's messages, the
// PostgreSQL server's and libpq's), so a few markers of each tell the kinds apart.
const Kind kKinds[] = {
    {{QStringLiteral("unique constraint failed"), QStringLiteral("duplicate key value")},
     "Ya existe un registro con ese código."},
    {{QStringLiteral("foreign key constraint")},
     "El registro está relacionado con otros datos de la base de datos."},
    {{QStringLiteral("not null constraint failed"), QStringLiteral("null value in column")},
     "Falta un dato obligatorio del registro."},
    {{QStringLiteral("value too long"), QStringLiteral("string or blob too big")},
     "Un dato del registro es más largo de lo que la base de datos admite."},
    {{QStringLiteral("numeric field overflow"), QStringLiteral("out of range")},
     "Un valor del registro excede lo que la base de datos admite."},
    {{QStringLiteral("check constraint")}, "Un dato del registro no cumple las reglas de la base de datos."},
    {{QStringLiteral("database is locked"), QStringLiteral("database table is locked"),
      QStringLiteral("could not obtain lock"), QStringLiteral("deadlock detected"), QStringLiteral("lock timeout"),
      QStringLiteral("could not serialize access")},
     "La base de datos está ocupada por otra estación; intente de nuevo."},
    {{QStringLiteral("server closed the connection"), QStringLiteral("no connection to the server"),
      QStringLiteral("could not connect"), QStringLiteral("connection to server"),
      QStringLiteral("terminating connection"), QStringLiteral("could not send data"),
      QStringLiteral("could not receive data"), QStringLiteral("connection refused"),
      QStringLiteral("no hay conexión")},
     "Se perdió la conexión con la base de datos."},
};

}  // namespace

QString sqlErrorLine(const QString& engineText) {
    const QString text = engineText.toLower();
    for (const Kind& k : kKinds)
        for (const QString& m : k.markers)
            if (text.contains(m)) return QString::fromUtf8(k.line);
    return QStringLiteral("La base de datos no aceptó la operación.");
}

bool sqlErrorIsBusy(const QString& text) {
    // The kind whose line this is: a lock another workstation held (SQLite's busy or locked
    // file, PostgreSQL's lock wait given up), a deadlock (40P01) or a serialisation refusal
    // (40001). Our line already in the text (a message built on one) counts as well.
    static const QString busy = sqlErrorLine(QStringLiteral("deadlock detected"));
    return text.contains(busy) || sqlErrorLine(text) == busy;
}

QString sqlErrorMessage(const QString& engineText) {
    const QString text = engineText.trimmed();
    if (text.isEmpty()) return QStringLiteral("Error desconocido al ejecutar la sentencia.");
    return sqlErrorLine(text) + QStringLiteral("\n\n") + text;
}

AheadCheck sqlErrorCheck(const Connection& c, const QString& screen) {
    AheadCheck check;
    check.failed = [&c, screen] {
        if (!screen.isEmpty()) errorlog::recordLast(screen, c);
        return sqlErrorMessage(c);
    };
    return check;
}

QString sqlErrorMessage(const Connection& c) {
    return c.lastErrorIsOurs() ? c.lastError() : sqlErrorMessage(c.lastError());
}
