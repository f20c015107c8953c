#include "FileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

QString checkFile(const QString& file) {
    const QFileInfo info(file);
    if (!info.absoluteDir().exists())
        return QStringLiteral("La carpeta %1 no existe.").arg(QDir::toNativeSeparators(info.absolutePath()));
    if (info.isDir()) return QStringLiteral("%1 es una carpeta, no un archivo.").arg(QDir::toNativeSeparators(file));
    QFile f(file);
    const bool existed = f.exists();
    // Append never truncates what is there.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral("No se puede escribir el archivo %1: %2").arg(QDir::toNativeSeparators(file), f.errorString());
    f.close();
    if (!existed) f.remove();
    return {};
}

}  // namespace

QString validararchivo(const QString& path, bool spreadsheet) {
    const QString p = path.trimmed();
    if (p.isEmpty()) return QStringLiteral("No se indicó la ruta del archivo.");
    if (spreadsheet) return checkFile(p + QStringLiteral(".xlsx"));
    const QFileInfo info(p);
    if (!info.isDir()) return checkFile(p);
    QTemporaryFile probe(QDir(p).filePath(QStringLiteral("velnor-XXXXXX.tmp")));
    if (!probe.open())
        return QStringLiteral("No se puede escribir en la carpeta %1: %2").arg(QDir::toNativeSeparators(p), probe.errorString());
    return {};
}
