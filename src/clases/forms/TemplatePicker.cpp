#include "TemplatePicker.h"

#include "services/Dialogs.h"
#include "services/Runners.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString TemplatePicker::installationFolder() {
    const QString set = fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("crutaplant")).toString().trimmed();
    if (!set.isEmpty()) return set;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("plantillas"));
}

QString TemplatePicker::outsideMessage(const QString& folder) {
    return QStringLiteral("La plantilla debe estar en la carpeta de plantillas de la instalación:\n")
           + QDir::toNativeSeparators(folder);
}

QString TemplatePicker::insideName(const QString& folder, const QString& path) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !file.isFile()) return {};
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!real.startsWith(prefix)) return {};
    return real.mid(prefix.size());
}

QString TemplatePicker::resolve(const QString& folder, const QString& stored) {
    const QString s = QDir::fromNativeSeparators(stored.trimmed());
    if (s.isEmpty()) return {};
    const QString candidate = QDir::isAbsolutePath(s) ? s : QDir(folder).filePath(s);
    const QString name = insideName(folder, candidate);
    return name.isEmpty() ? QString() : QFileInfo(QDir(folder).filePath(name)).canonicalFilePath();
}

TemplatePicker::Choice TemplatePicker::choose(const QString& folder, const QString& caption, const QString& filter) {
    Choice c;
    const QString chosen = Dialogs::current().openFileLabelled(caption, folder, filter, {caption, {}});
    if (chosen.trimmed().isEmpty()) return c;
    c.name = insideName(folder, chosen);
    if (c.name.isEmpty()) {
        c.kind = Choice::Refused;
        Dialogs::current().message(outsideMessage(folder), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return c;
    }
    c.kind = Choice::Accepted;
    return c;
}
