/*
 * Finds the installation's template folder and words the refusal, leaving path checks and the file
 * choice to FolderFiles.
 */
#include "TemplatePicker.h"

#include "services/Runners.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// A crutaplant holding only blanks is trimmed to empty and so gives the data folder. The folder is
// neither created nor checked for existence here.
QString TemplatePicker::installationFolder() {
    const QString set = fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("crutaplant")).toString().trimmed();
    if (!set.isEmpty()) return set;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("plantillas"));
}

QString TemplatePicker::outsideMessage(const QString& folder) {
    // The path is shown with the platform's separators: on Windows C:/plantillas reads
    // C:\plantillas.
    return QStringLiteral("La plantilla debe estar en la carpeta de plantillas de la instalación:\n")
           + QDir::toNativeSeparators(folder);
}

QString TemplatePicker::insideName(const QString& folder, const QString& path) {
    return FolderFiles::insideName(folder, path);
}

QString TemplatePicker::resolve(const QString& folder, const QString& stored) { return FolderFiles::resolve(folder, stored); }

TemplatePicker::Choice TemplatePicker::choose(const QString& folder, const QString& caption, const QString& filter) {
    return FolderFiles::choose(folder, {caption, filter, {caption, {}}, outsideMessage(folder)});
}
