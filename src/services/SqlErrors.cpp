#include "SqlErrors.h"

#include "ErrorLog.h"
#include "db/Connection.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

struct Kind {
    QStringList markers;   // parts of SQLite's or PostgreSQL's texts, lower case
    QList<QByteArray> states;   // PostgreSQL's SQLSTATE codes, or their two-character classes
    const char* line;
};

// The engines' texts are English and fixed by the engine (SQLite's messages, the
// PostgreSQL server's and libpq's), so a few markers of each tell the kinds apart; a
// SQLSTATE, where the caller has one, decides before them. The kinds of the world around
// the database (its disk, its file, its server) come first: their texts may name a
// table or a constraint that a kind of the data would match.
const Kind kKinds[] = {
    {{QStringLiteral("database or disk is full"), QStringLiteral("no space left on device"),
      QStringLiteral("could not extend file"), QStringLiteral("check free disk space"),
      QStringLiteral("disk quota exceeded")},
     {"53100"},
     "El disco de la base de datos está lleno; libere espacio en él e intente de nuevo."},
    // SQLite answers a write the system refused (a file size limit, a failing disk) with an
    // I/O error; PostgreSQL class 58 is the same.
    {{QStringLiteral("disk i/o error"), QStringLiteral("could not write to file"),
      QStringLiteral("could not read block"), QStringLiteral("could not fsync file")},
     {"58"},
     "El disco no aceptó la lectura o escritura de la base de datos; puede estar lleno o dañado."},
    {{QStringLiteral("attempt to write a readonly database"), QStringLiteral("read-only transaction")},
     {"25006"},
     "La base de datos es de solo lectura: no admite cambios (revise los permisos del archivo o del servidor)."},
    {{QStringLiteral("database disk image is malformed"), QStringLiteral("file is not a database"),
      QStringLiteral("invalid page in block"), QStringLiteral("corrupted"),
      QStringLiteral("database corruption")},
     {"XX001", "XX002"},
     "El archivo de la base de datos está dañado; no siga trabajando en él y avise al administrador."},
    {{QStringLiteral("server closed the connection"), QStringLiteral("no connection to the server"),
      QStringLiteral("could not connect"), QStringLiteral("connection to server"),
      QStringLiteral("terminating connection"), QStringLiteral("could not send data"),
      QStringLiteral("could not receive data"), QStringLiteral("connection refused"),
      QStringLiteral("ssl connection has been closed"), QStringLiteral("the database system is shutting down"),
      QStringLiteral("the database system is starting up"), QStringLiteral("the database system is in recovery mode"),
      QStringLiteral("connection pointer is null"), QStringLiteral("no hay conexión"),
      QStringLiteral("se perdió la conexión")},
     {"08", "57P01", "57P02", "57P03"},
     "Se perdió la conexión con la base de datos; intente de nuevo cuando el servidor responda."},
    {{QStringLiteral("unique constraint failed"), QStringLiteral("duplicate key value")},
     {"23505"},
     "Ya existe un registro con ese código."},
    {{QStringLiteral("foreign key constraint")}, {"23503"},
     "El registro está relacionado con otros datos de la base de datos."},
    {{QStringLiteral("not null constraint failed"), QStringLiteral("null value in column")}, {"23502"},
     "Falta un dato obligatorio del registro."},
    {{QStringLiteral("value too long"), QStringLiteral("string or blob too big")}, {"22001"},
     "Un dato del registro es más largo de lo que la base de datos admite."},
    {{QStringLiteral("numeric field overflow"), QStringLiteral("out of range")}, {"22003"},
     "Un valor del registro excede lo que la base de datos admite."},
    {{QStringLiteral("check constraint")}, {"23514"}, "Un dato del registro no cumple las reglas de la base de datos."},
    {{QStringLiteral("database is locked"), QStringLiteral("database table is locked"),
      QStringLiteral("could not obtain lock"), QStringLiteral("deadlock detected"), QStringLiteral("lock timeout"),
      QStringLiteral("could not serialize access")},
     {"55P03", "40001"},
     "La base de datos está ocupada por otra estación; intente de nuevo."},
};

const Kind* kindOfState(const QByteArray& state) {
    if (state.size() != 5) return nullptr;
    // An exact code first (57P01 under class 57), then a class.
    for (const Kind& k : kKinds)
        for (const QByteArray& s : k.states)
            if (s == state) return &k;
    for (const Kind& k : kKinds)
        for (const QByteArray& s : k.states)
            if (s.size() == 2 && state.startsWith(s)) return &k;
    return nullptr;
}

const Kind* kindOfText(const QString& engineText) {
    const QString text = engineText.toLower();
    for (const Kind& k : kKinds)
        for (const QString& m : k.markers)
            if (text.contains(m)) return &k;
    return nullptr;
}

// The server's code a PostgreSQL failure's text carries ("SQLSTATE 53100"), empty when none.
QByteArray stateInText(const QString& engineText) {
    static const QRegularExpression code(QStringLiteral("SQLSTATE ([0-9A-Z]{5})"));
    return code.match(engineText).captured(1).toLatin1();
}

}  // namespace

QString sqlErrorLine(const QString& engineText, const QByteArray& sqlState) {
    const Kind* k = kindOfState(sqlState.isEmpty() ? stateInText(engineText) : sqlState);
    if (!k) k = kindOfText(engineText);
    return k ? QString::fromUtf8(k->line) : QStringLiteral("La base de datos no aceptó la operación.");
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

QString sqlErrorMessage(const Connection& c) { return sqlErrorMessage(c.lastError(), c.lastErrorIsOurs()); }

QString sqlFailure(const QString& what, const Connection& c) { return what + u'\n' + sqlErrorMessage(c); }

QString sqlErrorMessage(const QString& text, bool ours) {
    return ours && !text.trimmed().isEmpty() ? text : sqlErrorMessage(text);
}
