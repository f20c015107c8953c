#include "DatabaseOpener.h"

#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The engine's reason under our own sentence, its lines without the indentation libpq
// puts in front of them.
QString failure(const QString& what, const QString& reason) {
    static const QRegularExpression indent(QStringLiteral("[ \t]*\n[ \t]*"));
    QString r = reason.trimmed();
    r.replace(indent, QStringLiteral("\n"));
    return r.isEmpty() ? what : what + QStringLiteral("\n\n") + r;
}

// The files SQLite keeps next to a database in WAL mode.
void removeSqliteFiles(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::remove(path + QStringLiteral("-journal"));
}

// The side files SQLite made next to an existing database at this start, removed after a
// refused start: only while the log holds nothing (a start that wrote nothing; a log with
// pages in it belongs to the database, or to another program that has it open).
struct SqliteSideFiles {
    QString path;
    bool hadLog = false;
    bool hadIndex = false;
    explicit SqliteSideFiles(const QString& database)
        : path(database), hadLog(QFile::exists(database + QStringLiteral("-wal"))),
          hadIndex(QFile::exists(database + QStringLiteral("-shm"))) {}
    void removeNew() const {
        const QString log = path + QStringLiteral("-wal");
        if (hadLog || !QFile::exists(log) || QFileInfo(log).size() != 0) return;
        QFile::remove(log);
        if (!hadIndex) QFile::remove(path + QStringLiteral("-shm"));
    }
};

// Our line for what SQLite says of a file it cannot use, before its own text.
QString sqliteCause(const QString& error) {
    const QString e = error.toLower();
    if (e.contains(QLatin1String("readonly")) || e.contains(QLatin1String("read-only")))
        return QStringLiteral("El archivo de la base de datos es de solo lectura: esta estación no puede escribir en él"
                              " ni en su carpeta. Pida permiso de escritura sobre ambos.");
    if (e.contains(QLatin1String("malformed")) || e.contains(QLatin1String("corrupt")) || e.contains(QLatin1String("not a database")))
        return QStringLiteral("El archivo de la base de datos está dañado. Restáurelo desde la última copia de respaldo.");
    return {};
}

// libpq's refusal of a database that does not exist (the server's English or Spanish text).
bool missingDatabase(const QString& error) {
    return (error.contains(QLatin1String("database \"")) && error.contains(QLatin1String("does not exist"))) ||
           error.contains(QLatin1String("no existe la base de datos"));
}

// The database a URI names, when it is a plain identifier that can be written quoted.
QString plainDatabaseName(const QUrl& url) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    const QString name = url.path().mid(1);
    return plain.match(name).hasMatch() ? name : QString();
}

// The same server, user and options through the server's maintenance database.
QString maintenanceSpec(QUrl url) {
    url.setPath(QStringLiteral("/postgres"));
    return url.toString();
}

// Creates the database a URI names through the maintenance database; false with the
// server's reason.
bool createDatabase(const QString& spec, QString* reason) {
    const QUrl url(spec);
    const QString name = plainDatabaseName(url);
    if (name.isEmpty()) {
        *reason = QString();
        return false;
    }
    std::unique_ptr<Connection> server = Connection::open(maintenanceSpec(url), reason);
    if (!server) return false;
    if (!server->exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name))) {
        *reason = server->lastError();
        return false;
    }
    return true;
}

// Removes a database this start created when its schema could not be laid down.
void dropDatabase(const QString& spec) {
    const QUrl url(spec);
    const QString name = plainDatabaseName(url);
    QString ignored;
    std::unique_ptr<Connection> server = Connection::open(maintenanceSpec(url), &ignored);
    if (server && !name.isEmpty()) server->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name));
}

}  // namespace

QString DatabaseOpener::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/velnor.db");
}

QString DatabaseOpener::displayName(const QString& spec) {
    if (!Connection::isPostgresSpec(spec)) return QDir::toNativeSeparators(spec);
    QUrl url(spec);
    if (!url.isValid()) return QStringLiteral("postgresql://…");
    url.setPassword(QString());
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString();
}

DatabaseOpener::Result DatabaseOpener::open(const QString& given) {
    Result r;
    const bool isDefault = given.trimmed().isEmpty();
    const QString spec = isDefault ? defaultPath() : given.trimmed();
    const QString shown = displayName(spec);
    const bool postgres = Connection::isPostgresSpec(spec);

    bool created = false;
    if (!postgres) {
        const QFileInfo file(spec);
        if (file.isDir()) {
            r.message = QStringLiteral("%1 es una carpeta, no un archivo de base de datos.").arg(shown);
            return r;
        }
        const QString folder = file.absolutePath();
        if (isDefault && !QDir().mkpath(folder)) {
            r.message = QStringLiteral("No se pudo crear la carpeta de datos %1.").arg(QDir::toNativeSeparators(folder));
            return r;
        }
        if (!QFileInfo(folder).isDir()) {
            r.message = QStringLiteral("La carpeta %1 no existe.").arg(QDir::toNativeSeparators(folder));
            return r;
        }
        created = !file.exists();
    }
    const SqliteSideFiles sideFiles(spec);

    QString error;
    std::unique_ptr<Connection> c = Connection::open(spec, &error);
    // A PostgreSQL database named for the first time is created, when the server lets
    // this user create databases.
    if (!c && postgres && missingDatabase(error)) {
        QString reason;
        if (!createDatabase(spec, &reason)) {
            const QString name = QUrl(spec).path().mid(1);
            const QString user = QUrl(spec).userName();
            r.message = failure(QStringLiteral("La base de datos %1 no existe y no se pudo crear en el servidor.\n"
                                               "Pida al administrador del servidor que la cree (por ejemplo: "
                                               "createdb -O %2 %3) y vuelva a abrir el programa.")
                                    .arg(shown, user.isEmpty() ? QStringLiteral("<usuario>") : user,
                                         name.isEmpty() ? QStringLiteral("<base>") : name),
                                reason.isEmpty() ? error : reason);
            return r;
        }
        created = true;
        c = Connection::open(spec, &error);
    }
    if (!c) {
        if (created && !postgres) removeSqliteFiles(spec);
        else if (!postgres) sideFiles.removeNew();
        if (postgres)
            r.message = failure(QStringLiteral("No se pudo conectar con la base de datos %1.").arg(shown), error);
        else if (error.contains(QLatin1String("not a database")))
            r.message = QStringLiteral("El archivo %1 no es una base de datos.").arg(shown);
        else if (const QString cause = sqliteCause(error); !cause.isEmpty())
            r.message = failure(QStringLiteral("No se pudo abrir la base de datos %1.\n%2").arg(shown, cause), error);
        else
            r.message = failure(QStringLiteral("No se pudo abrir la base de datos %1.").arg(shown), error);
        return r;
    }
    // Creates a new database or upgrades an older one, all in one transaction.
    if (!schema::ensure(*c, &error)) {
        c.reset();
        if (created && postgres) dropDatabase(spec);
        else if (created) removeSqliteFiles(spec);
        else if (!postgres) sideFiles.removeNew();
        const QString cause = postgres ? QString() : sqliteCause(error);
        r.message = failure(cause.isEmpty() ? QStringLiteral("No se pudo preparar la base de datos %1.").arg(shown)
                                            : QStringLiteral("No se pudo preparar la base de datos %1.\n%2").arg(shown, cause),
                            error);
        return r;
    }
    r.connection = std::move(c);
    r.notices = schema::startNotices();
    return r;
}
