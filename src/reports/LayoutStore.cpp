/*
 * Finds a report layout by name and builds it. load() normalizes the name, then gives
 * resolveLayoutJson() a reader that looks for each layout of the chain in turn, and parses the
 * merged JSON into a ReportLayout. The folder set through setFolder() is shared by the whole
 * process and read at each lookup, so it should be set before the first load that depends on it.
 */
#include "LayoutStore.h"

#include "LayoutExtends.h"

#include "db/Connection.h"

#include <QJsonDocument>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

// Resources of a static library must be registered by hand (outside any namespace).
static void registerLayoutResources() {
    // A local static runs its initializer once, so repeated loads register the resources a single
    // time.
    static const bool done = [] {
        Q_INIT_RESOURCE(layouts);
        return true;
    }();
    (void)done;
}

namespace {
// Held inside a function so that the string exists at its first use, whatever the order in which
// other static objects are set up.
QString& folderSetting() {
    static QString folder;
    return folder;
}
}  // namespace

void LayoutStore::setFolder(const QString& folder) { folderSetting() = folder; }
QString LayoutStore::folder() { return folderSetting(); }

// A PostgreSQL spec names no local file to stand beside, so the user's application data folder
// serves instead. For a file, "/data/shop.db" gives "/data/layouts".
QString LayoutStore::folderBesideDatabase(const QString& databaseSpec) {
    if (Connection::isPostgresSpec(databaseSpec))
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
               QStringLiteral("/layouts");
    return QFileInfo(databaseSpec).absoluteDir().filePath(QStringLiteral("layouts"));
}

// " Invoice.FRX" becomes "invoice". Dots and slashes left in the stem make the answer empty, so a
// name cannot lead to another folder.
QString LayoutStore::normalizedName(const QString& name) {
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]+")));
    QString stem = name.trimmed();
    if (stem.endsWith(QStringLiteral(".frx"), Qt::CaseInsensitive)) stem.chop(4);
    return valid.match(stem).hasMatch() ? stem.toLower() : QString();
}

std::optional<ReportLayout> LayoutStore::load(const QString& name, QString* error, const QString& firstFolder) {
    registerLayoutResources();
    const QString stem = normalizedName(name);
    auto fail = [&](const QString& why) -> std::optional<ReportLayout> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (stem.isEmpty())
        return fail(QStringLiteral("El nombre del formato de reporte \"%1\" no es válido").arg(name));

    // Each layout's own JSON, the installation's file winning over the shipped one; a
    // layout that extends another reads its base the same way.
    const LayoutJsonReader read = [&](const QString& wanted, QString* why) -> std::optional<QJsonObject> {
        // A base's name comes from the `extends` text of a JSON file, merely lowercased, so it is
        // checked here again and not only in load().
        const QString own = normalizedName(wanted);
        QString path;
        // The first place that has the file wins: firstFolder, then the set folder, then the
        // built-in resources. Each base is searched for afresh, so a layout in a folder can extend
        // a built-in one.
        if (!own.isEmpty() && !firstFolder.isEmpty()) {
            QString candidate = QDir(firstFolder).filePath(own + QStringLiteral(".json"));
            if (QFileInfo::exists(candidate)) path = candidate;
        }
        if (!own.isEmpty() && path.isEmpty() && !folder().isEmpty()) {
            QString candidate = QDir(folder()).filePath(own + QStringLiteral(".json"));
            if (QFileInfo::exists(candidate)) path = candidate;
        }
        if (!own.isEmpty() && path.isEmpty()) {
            QString resource = QStringLiteral(":/layouts/%1.json").arg(own);
            if (QFileInfo::exists(resource)) path = resource;
        }
        if (path.isEmpty()) {
            if (why) *why = QStringLiteral("No existe el formato de reporte \"%1\"").arg(own.isEmpty() ? wanted : own);
            return std::nullopt;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (why) *why = QStringLiteral("No se pudo leer el formato de reporte \"%1\": %2").arg(own, file.errorString());
            return std::nullopt;
        }
        QJsonParseError parsed;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parsed);
        // Valid JSON is not enough: an array parses without error but has no keys to merge, so it
        // gets the second message.
        if (parsed.error != QJsonParseError::NoError || !doc.isObject()) {
            if (why)
                *why = QStringLiteral("El formato de reporte \"%1\" no es válido (%2)")
                           .arg(own, parsed.error != QJsonParseError::NoError
                                         ? QStringLiteral("JSON inválido en la posición %1: %2").arg(parsed.offset).arg(parsed.errorString())
                                         : QStringLiteral("el documento debe ser un objeto JSON"));
            return std::nullopt;
        }
        return doc.object();
    };
    QString why;
    const std::optional<QJsonObject> json = resolveLayoutJson(stem, read, &why);
    // The reader's and the merge's reasons already name the layout, so they pass on unchanged; the
    // reason from fromJson() below is wrapped with the name.
    if (!json) return fail(why);
    auto layout = ReportLayout::fromJson(stem, QJsonDocument(*json).toJson(QJsonDocument::Compact), &why);
    if (!layout)
        return fail(QStringLiteral("El formato de reporte \"%1\" no es válido (%2)").arg(stem, why));
    return layout;
}
