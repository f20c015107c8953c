#include "FileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The probe names the path itself, never what a link at it points to: a link (dangling
// or not) could make the probe create or open a file anywhere.
bool isLink(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString linkRefusal(const QString& path) {
    return QStringLiteral("La ruta %1 es un enlace simbólico; indique directamente el archivo o la carpeta.")
        .arg(QDir::toNativeSeparators(path));
}

QString checkFile(const QString& file) {
    const QFileInfo info(file);
    if (!info.absoluteDir().exists())
        return QStringLiteral("La carpeta %1 no existe.").arg(QDir::toNativeSeparators(info.absolutePath()));
    if (isLink(file)) return linkRefusal(file);
    if (info.isDir()) return QStringLiteral("%1 es una carpeta, no un archivo.").arg(QDir::toNativeSeparators(file));
    const QByteArray name = QFile::encodeName(file);
    // An existing file is opened for appending, which never truncates what is there; a
    // new one is created exclusively (no link followed, nobody else's file taken over)
    // and removed again.
    const bool existed = info.exists();
    const int fd = existed ? ::open(name.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC)
                           : ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("No se puede escribir el archivo %1: %2")
            .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    if (!existed) ::unlink(name.constData());
    return {};
}

}  // namespace

QString validararchivo(const QString& path, bool spreadsheet) {
    const QString p = path.trimmed();
    if (p.isEmpty()) return QStringLiteral("No se indicó la ruta del archivo.");
    if (spreadsheet) return checkFile(p + QStringLiteral(".xlsx"));
    if (isLink(p)) return linkRefusal(p);
    const QFileInfo info(p);
    if (!info.isDir()) return checkFile(p);
    QTemporaryFile probe(QDir(p).filePath(QStringLiteral("velnor-XXXXXX.tmp")));
    if (!probe.open())
        return QStringLiteral("No se puede escribir en la carpeta %1: %2").arg(QDir::toNativeSeparators(p), probe.errorString());
    return {};
}

bool fnc_existearchivo(const QString& file, const QString& flag, QString& message) {
    Q_UNUSED(flag);
    const QString p = file.trimmed();
    if (!QFileInfo::exists(p) && !isLink(p)) return false;
    message = checkFile(p);
    if (message.isEmpty()) return false;
    message = QStringLiteral("El archivo %1 ya existe y no se puede reemplazar.\n").arg(QDir::toNativeSeparators(p)) + message;
    return true;
}
