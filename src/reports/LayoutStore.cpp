#include "LayoutStore.h"

#include "db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

// Resources of a static library must be registered by hand (outside any namespace).
static void registerLayoutResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(layouts);
        return true;
    }();
    (void)done;
}

namespace {
QString& folderSetting() {
    static QString folder;
    return folder;
}
}  // namespace

void LayoutStore::setFolder(const QString& folder) { folderSetting() = folder; }
QString LayoutStore::folder() { return folderSetting(); }

QString LayoutStore::folderBesideDatabase(const QString& databaseSpec) {
    if (Connection::isPostgresSpec(databaseSpec))
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
               QStringLiteral("/layouts");
    return QFileInfo(databaseSpec).absoluteDir().filePath(QStringLiteral("layouts"));
}

QString LayoutStore::normalizedName(const QString& name) {
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]+")));
    QString stem = name.trimmed();
    if (stem.endsWith(QStringLiteral(".frx"), Qt::CaseInsensitive)) stem.chop(4);
    return valid.match(stem).hasMatch() ? stem.toLower() : QString();
}

std::optional<ReportLayout> LayoutStore::load(const QString& name, QString* error) {
    registerLayoutResources();
    const QString stem = normalizedName(name);
    auto fail = [&](const QString& why) -> std::optional<ReportLayout> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (stem.isEmpty())
        return fail(QStringLiteral("El nombre del formato de reporte \"%1\" no es válido").arg(name));

    QString path;
    if (!folder().isEmpty()) {
        QString candidate = QDir(folder()).filePath(stem + QStringLiteral(".json"));
        if (QFileInfo::exists(candidate)) path = candidate;
    }
    if (path.isEmpty()) {
        QString resource = QStringLiteral(":/layouts/%1.json").arg(stem);
        if (QFileInfo::exists(resource)) path = resource;
    }
    if (path.isEmpty())
        return fail(QStringLiteral("No existe el formato de reporte \"%1\"").arg(stem));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("No se pudo leer el formato de reporte \"%1\": %2")
                        .arg(stem, file.errorString()));
    QString why;
    auto layout = ReportLayout::fromJson(stem, file.readAll(), &why);
    if (!layout)
        return fail(QStringLiteral("El formato de reporte \"%1\" no es válido (%2)").arg(stem, why));
    return layout;
}
