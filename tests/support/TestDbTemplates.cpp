#include "TestDbTemplates.h"

#include "TestDbStamp.h"
#include "schema/Schema.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUrl>
#include <QUuid>
#include <cstdio>

namespace testdb {

QString ModelReady::logLine(const char* engine) const {
    if (!ok()) return QStringLiteral("%1 test model %2 could not be made: %3").arg(QLatin1String(engine), name, error);
    if (!made) return QStringLiteral("%1 test model %2 reused").arg(QLatin1String(engine), name);
    return QStringLiteral("%1 test model %2 made in %3 s").arg(QLatin1String(engine), name).arg(double(msecs) / 1000.0, 0, 'f', 1);
}

QString modelKey(const QDate& today) {
    return QString::fromLatin1(schemaStamp()).left(16) + u'_' + today.toString(QStringLiteral("yyyyMMdd"));
}

// ---- SQLite ----------------------------------------------------------------------------

namespace {

void removeDatabaseFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QString::fromLatin1(suffix));
}

}  // namespace

ModelReady sqliteModel() {
    QElapsedTimer timer;
    timer.start();
    const QDir dir(QDir::tempPath());
    ModelReady r;
    r.name = dir.filePath(QStringLiteral("velnor-model-%1.db").arg(modelKey(QDate::currentDate())));
    if (QFileInfo::exists(r.name)) return r;
    // The first process to get the lock lays the model, the others wait and then find it.
    // A lock whose process has died is taken over.
    QLockFile lock(r.name + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    if (QFileInfo::exists(r.name)) return r;
    // Models of earlier stamps and days, and parts of a process killed while making one,
    // are left behind: clear those of a day ago.
    const auto old = dir.entryInfoList({QStringLiteral("velnor-model-*")}, QDir::Files);
    for (const QFileInfo& f : old)
        if (f.lastModified() < QDateTime::currentDateTime().addDays(-1)) QFile::remove(f.absoluteFilePath());
    // Made under a name of its own and renamed into place once whole, so that a maker
    // killed half-way leaves nothing that looks like a model.
    const QString part = dir.filePath(QStringLiteral("velnor-model-%1.part").arg(QUuid::createUuid().toString(QUuid::Id128)));
    {
        auto c = Connection::open(part, &r.error);
        if (c && !schema::ensure(*c, &r.error) && r.error.isEmpty()) r.error = QStringLiteral("schema not laid");
    }
    // Closed before renaming: the last connection folds the write-ahead log into the file.
    if (r.ok() && QFileInfo::exists(part + QStringLiteral("-wal"))) r.error = QStringLiteral("write-ahead log left beside the model");
    if (r.ok() && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(r.name).constData()) != 0)
        r.error = QStringLiteral("could not rename %1").arg(part);
    if (!r.ok()) removeDatabaseFiles(part);
    r.made = r.ok();
    r.msecs = timer.elapsed();
    return r;
}

// ---- PostgreSQL ------------------------------------------------------------------------

QString pgDatabaseUri(const QString& serverUri, const QString& database) {
    QUrl url(serverUri);
    url.setPath(u'/' + database);
    return url.toString();
}

namespace {

bool failed(Connection& c, QString* error) {
    if (error) *error = c.lastError();
    return false;
}

bool databaseExists(Connection& admin, const QString& name) {
    return admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}).toInt() > 0;
}

// Lays the template `name` through a database of its own, renamed into place once it
// is whole and closed. The caller holds the lock on the name.
bool layTemplate(Connection& admin, const QString& serverUri, const QString& name, QString* error) {
    const QString part = name + QStringLiteral("_part");
    // A part is left only by a maker that was killed: no one else lays this name now.
    if (!admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(part))
        || !admin.exec(QStringLiteral("CREATE DATABASE %1").arg(part)))
        return failed(admin, error);
    bool ok = false;
    {
        auto c = Connection::open(pgDatabaseUri(serverUri, part), error);
        ok = c && schema::ensure(*c, error);
    }
    ok = ok && admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(part, name))
         && admin.exec(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true ALLOW_CONNECTIONS false").arg(name));
    if (!ok) {
        if (error && error->isEmpty()) *error = admin.lastError();
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(part));
    }
    return ok;
}

ModelReady pgTemplateOn(Connection& admin, const QString& serverUri, const QString& name) {
    QElapsedTimer timer;
    timer.start();
    ModelReady r;
    r.name = name;
    if (!Connection::isSafeIdentifier(name)) {
        r.error = QStringLiteral("not a plain name");
        return r;
    }
    if (databaseExists(admin, name)) return r;
    // The first process to get the lock lays the template; the others wait for the lock
    // and then find it made. A session's advisory lock ends with it, even if it is killed.
    if (!admin.exec(QStringLiteral("SELECT pg_advisory_lock(hashtext(?))"), {name})) {
        r.error = admin.lastError();
        return r;
    }
    if (!databaseExists(admin, name)) {
        r.made = layTemplate(admin, serverUri, name, &r.error);
        if (!r.made && r.error.isEmpty()) r.error = QStringLiteral("template not laid");
    }
    admin.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name});
    r.msecs = timer.elapsed();
    return r;
}

}  // namespace

ModelReady pgTemplate(const QString& serverUri, const QString& name) {
    ModelReady r;
    r.name = name;
    auto admin = Connection::open(serverUri, &r.error);
    if (!admin) return r;
    return pgTemplateOn(*admin, serverUri, name);
}

ModelReady pgTemplate(const QString& serverUri) {
    ModelReady r;
    auto admin = Connection::open(serverUri, &r.error);
    if (!admin) return r;
    // The day the seed rows read is the server's.
    const QDateTime now = admin->serverNow();
    const QString name = QString::fromLatin1(kPgTemplatePrefix) + modelKey(now.isValid() ? now.date() : QDate::currentDate());
    return pgTemplateOn(*admin, serverUri, name);
}

bool pgDropLeftovers(const QString& serverUri, const QString& keep, QStringList* dropped, QString* error) {
    auto admin = Connection::open(serverUri, error);
    if (!admin) return false;
    Cursor names;
    if (!admin->exec(QStringLiteral("SELECT datname, datistemplate::int FROM pg_database"
                                    " WHERE starts_with(datname::text, ?) OR starts_with(datname::text, ?) ORDER BY datname"),
                     {QString::fromLatin1(kPgTestPrefix), QString::fromLatin1(kPgTemplatePrefix)}, &names))
        return failed(*admin, error);
    for (int i = 0; i < names.rowCount(); ++i) {
        const QString name = names.value(i, 0).toString();
        if (name == keep || !Connection::isSafeIdentifier(name)) continue;
        if (names.value(i, 1).toInt() != 0 && !admin->exec(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(name)))
            return failed(*admin, error);
        if (!admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name))) return failed(*admin, error);
        if (dropped) *dropped << name;
    }
    return true;
}

}  // namespace testdb
