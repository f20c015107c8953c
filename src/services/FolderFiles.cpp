/*
 * Turns a picked or stored path into a name relative to a folder, or into nothing when it leads
 * outside. insideName holds all the checks; choose uses it on what the user picked and resolve
 * repeats it on what was stored, so both apply the same rule.
 */
#include "FolderFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Stored paths may come from workstations of either platform: both separators count.
QString withSlashes(const QString& path) {
    QString p = path.trimmed();
    p.replace(u'\\', u'/');
    return p;
}

bool climbsUp(const QString& slashed) {
    const QStringList parts = slashed.split(u'/');
    // Compares whole components: "a/../b" is refused, while "a..b.txt" passes.
    return parts.contains(QStringLiteral(".."));
}

}  // namespace

QString FolderFiles::outsideMessage(const QString& folder) {
    return QStringLiteral("El archivo debe estar en la carpeta de la instalación:\n") + QDir::toNativeSeparators(folder);
}

QString FolderFiles::insideName(const QString& folder, const QString& path) {
    const QString p = withSlashes(path);
    if (p.isEmpty() || folder.trimmed().isEmpty() || climbsUp(p)) return {};
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir()) return {};
    // A relative path is joined to the root, so the process's working directory plays no part.
    const QFileInfo file(QDir::isAbsolutePath(p) ? p : QDir(root).filePath(p));
    // canonicalFilePath resolves every link and is empty for a dangling one.
    const QString real = file.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile()) return {};
    // The closing slash keeps siblings out: with root "/data/img", the file "/data/img2/x.png"
    // does not start with "/data/img/".
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!real.startsWith(prefix)) return {};
    return real.mid(prefix.size());
}

QString FolderFiles::resolve(const QString& folder, const QString& stored) {
    const QString name = insideName(folder, stored);
    if (name.isEmpty()) return {};
    return QFileInfo(QDir(QFileInfo(folder).canonicalFilePath()).filePath(name)).canonicalFilePath();
}

FolderFiles::Choice FolderFiles::choose(const QString& folder, const Picker& picker) {
    Choice c;
    const QString chosen = Dialogs::current().openFileLabelled(picker.title, folder, picker.filter, picker.labels);
    // A cancelled dialog gives an empty path and returns the initial Cancelled kind, without a
    // message.
    if (chosen.trimmed().isEmpty()) return c;
    c.name = insideName(folder, chosen);
    if (c.name.isEmpty()) {
        c.kind = Choice::Refused;
        Dialogs::current().message(picker.refusal.isEmpty() ? outsideMessage(folder) : picker.refusal,
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return c;
    }
    c.kind = Choice::Accepted;
    return c;
}
