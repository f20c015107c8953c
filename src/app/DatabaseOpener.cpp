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

    QString error;
    std::unique_ptr<Connection> c = Connection::open(spec, &error);
    if (!c) {
        if (created) removeSqliteFiles(spec);
        if (postgres)
            r.message = failure(QStringLiteral("No se pudo conectar con la base de datos %1.").arg(shown), error);
        else if (error.contains(QLatin1String("not a database")))
            r.message = QStringLiteral("El archivo %1 no es una base de datos.").arg(shown);
        else
            r.message = failure(QStringLiteral("No se pudo abrir la base de datos %1.").arg(shown), error);
        return r;
    }
    // Creates a new database or upgrades an older one, all in one transaction.
    if (!schema::ensure(*c, &error)) {
        c.reset();
        if (created) removeSqliteFiles(spec);
        r.message = failure(QStringLiteral("No se pudo preparar la base de datos %1.").arg(shown), error);
        return r;
    }
    r.connection = std::move(c);
    return r;
}
