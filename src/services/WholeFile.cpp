#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString systemText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// The cause in our words, as the system gave it; empty when we have none for it.
QString causeOf(int e, const QString& folder, bool targetReadOnly) {
    if (targetReadOnly) return QStringLiteral("el archivo es de solo lectura");
    switch (e) {
    case EACCES:
    case EPERM: return QStringLiteral("no hay permiso para escribir en la carpeta %1").arg(shown(folder));
    case ENOENT: return QStringLiteral("la carpeta %1 no existe").arg(shown(folder));
    case ENOTDIR: return QStringLiteral("%1 no es una carpeta").arg(shown(folder));
    case EISDIR: return QStringLiteral("es una carpeta, no un archivo");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("el disco está lleno");
    case EFBIG: return QStringLiteral("el archivo supera el tamaño que el sistema permite");
    case EROFS: return QStringLiteral("el disco es de solo lectura");
    case EIO: return QStringLiteral("el disco no respondió a la escritura");
    default: return {};
    }
}

// A name beside the target for the file while it is moved into place (or written, where
// the file system gives no unnamed file): hidden, and never one that exists.
QString besideName(const QString& target) {
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2").arg(info.fileName()).arg(
        QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0')));
}

}  // namespace

WholeFile::WholeFile(const QString& target) : m_target(target) {}

WholeFile::~WholeFile() { discard(); }

QString WholeFile::writingPath() const {
    if (m_fd < 0) return {};
    return m_named.isEmpty() ? QStringLiteral("/proc/self/fd/%1").arg(m_fd) : m_named;
}

bool WholeFile::open(OpenMode mode) {
    if (m_fd >= 0 || mode != WriteOnly) return false;
    m_failed = false;
    m_refusal.clear();
    if (m_target.trimmed().isEmpty()) {
        refuse(ENOENT);
        return false;
    }
    const QString folder = QFileInfo(m_target).absolutePath();
    const QByteArray name = encoded(m_target);
    mode_t permissions = 0666;
    bool existed = false;
    struct stat st;
    if (::lstat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            refuse(EISDIR);
            return false;
        }
        // A file its owner made read-only stays: the rename would replace it regardless.
        // A link is replaced itself, never what it points to.
        if (!S_ISLNK(st.st_mode) && ::access(name.constData(), W_OK) != 0) {
            const int e = errno;
            refuse(e, {}, e == EACCES || e == EPERM);
            return false;
        }
        if (S_ISREG(st.st_mode)) {
            permissions = st.st_mode & 07777;
            existed = true;
        }
    }
    const QByteArray dir = encoded(folder);
    m_fd = ::open(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a hidden name of its own, removed on failure.
        for (int tries = 0; tries < 100 && m_fd < 0; ++tries) {
            m_named = besideName(m_target);
            m_fd = ::open(encoded(m_named).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST) break;
        }
    }
    if (m_fd < 0) {
        const int e = errno;
        m_named.clear();
        refuse(e);
        return false;
    }
    if (existed) ::fchmod(m_fd, permissions);
    QIODevice::open(WriteOnly | Unbuffered);
    return true;
}

qint64 WholeFile::writeData(const char* data, qint64 length) {
    if (m_failed || m_fd < 0) return -1;
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::write(m_fd, data + done, size_t(length - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            refuse(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += n;
    }
    return done;
}

bool WholeFile::commit() {
    if (m_fd < 0) {
        if (m_refusal.isEmpty()) refuse(EBADF);
        return false;
    }
    if (m_failed) {
        discard();
        return false;
    }
    if (::fsync(m_fd) != 0) {
        refuse(errno);
        discard();
        return false;
    }
    const QByteArray target = encoded(m_target);
    if (m_named.isEmpty()) {
        // The unnamed file gets a hidden name beside the target, then takes its place.
        const QByteArray self = QStringLiteral("/proc/self/fd/%1").arg(m_fd).toUtf8();
        int e = EEXIST;
        for (int tries = 0; tries < 100 && e == EEXIST; ++tries) {
            const QString beside = besideName(m_target);
            const QByteArray b = encoded(beside);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, b.constData(), AT_SYMLINK_FOLLOW) == 0 ||
                ::linkat(m_fd, "", AT_FDCWD, b.constData(), AT_EMPTY_PATH) == 0) {
                m_named = beside;
                e = 0;
            } else {
                e = errno;
            }
        }
        if (e != 0) {
            refuse(e);
            discard();
            return false;
        }
    }
    if (::rename(encoded(m_named).constData(), target.constData()) != 0) {
        refuse(errno);
        discard();
        return false;
    }
    m_named.clear();
    closeDescriptor();
    // The folder's entry on the disk too, so that the new file survives a power cut.
    const int dir = ::open(encoded(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void WholeFile::discard() {
    if (!m_named.isEmpty()) ::unlink(encoded(m_named).constData());
    m_named.clear();
    closeDescriptor();
}

void WholeFile::failWith(const QString& libraryText, int systemError) {
    refuse(systemError, libraryText);
    discard();
}

void WholeFile::closeDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (isOpen()) QIODevice::close();
}

void WholeFile::refuse(int systemError, const QString& libraryText, bool targetReadOnly) {
    if (m_failed) return;   // the first cause is the one to tell
    m_failed = true;
    const QString cause = causeOf(systemError, QFileInfo(m_target).absolutePath(), targetReadOnly);
    QString text = cause.isEmpty() ? QStringLiteral("No se pudo guardar el archivo %1.").arg(shown(m_target))
                                   : QStringLiteral("No se pudo guardar el archivo %1: %2.").arg(shown(m_target), cause);
    QString detail = libraryText.trimmed();
    if (systemError != 0 && !detail.contains(systemText(systemError)))
        detail = detail.isEmpty() ? systemText(systemError) : QStringLiteral("%1 (%2)").arg(detail, systemText(systemError));
    if (!detail.isEmpty()) text += u'\n' + detail;
    m_refusal = text;
    setErrorString(text);
}

bool WholeFile::save(const QString& target, const QByteArray& bytes, QString* error) {
    WholeFile file(target);
    const bool ok = file.open() && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && error) *error = file.refusal();
    return ok;
}

bool WholeFile::copy(const QString& source, const QString& target, QString* error) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se pudo leer el archivo %1.\n%2").arg(shown(source), from.errorString());
        return false;
    }
    WholeFile file(target);
    if (!file.open()) {
        if (error) *error = file.refusal();
        return false;
    }
    QByteArray chunk;
    while (!(chunk = from.read(1 << 20)).isEmpty())
        if (file.write(chunk) != chunk.size()) break;
    if (from.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("No se pudo leer el archivo %1.\n%2").arg(shown(source), from.errorString());
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.refusal();
        return false;
    }
    return true;
}
