#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString systemText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// The cause in our words, as the system gave it; empty when we have none for it.
QString causeOf(int e, const QString& folder, WholeFile::Cause cause) {
    switch (cause) {
    case WholeFile::Cause::ReadOnly: return QStringLiteral("el archivo es de solo lectura");
    case WholeFile::Cause::OthersInStickyFolder:
        return QStringLiteral("el archivo pertenece a otro usuario y en la carpeta %1 solo su dueño puede reemplazarlo")
            .arg(shown(folder));
    case WholeFile::Cause::OthersLinkInStickyFolder:
        return QStringLiteral("es un enlace simbólico de otro usuario en la carpeta compartida %1, que no se sigue")
            .arg(shown(folder));
    case WholeFile::Cause::System: break;
    }
    switch (e) {
    case EACCES:
    case EPERM: return QStringLiteral("no hay permiso para escribir en la carpeta %1").arg(shown(folder));
    case ENOENT: return QStringLiteral("la carpeta %1 no existe").arg(shown(folder));
    case ENOTDIR: return QStringLiteral("%1 no es una carpeta").arg(shown(folder));
    case ENAMETOOLONG: return QStringLiteral("el nombre es más largo de lo que la carpeta admite");
    case ELOOP: return QStringLiteral("el enlace simbólico no lleva a ningún archivo");
    case EISDIR: return QStringLiteral("es una carpeta, no un archivo");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("el disco está lleno");
    case EFBIG: return QStringLiteral("el archivo supera el tamaño que el sistema permite");
    case EROFS: return QStringLiteral("el disco es de solo lectura");
    case EIO: return QStringLiteral("el disco no respondió a la escritura");
    default: return {};
    }
}

// A name beside `place` for the file while it is moved into place (or written, where the
// file system gives no unnamed file): hidden, never one that exists, and as long as the
// folder admits for any name it admits (the name's start, cut at a whole character, then
// the random part).
QString besideName(const QString& place) {
    const QFileInfo info(place);
    const QByteArray folder = encoded(info.absolutePath());
    long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    const QByteArray random = QByteArray::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 16)
                                  .rightJustified(12, '0');
    QByteArray name = encoded(info.fileName());
    const qsizetype room = qsizetype(longest) - 2 - random.size();   // the dot before, the dot between
    if (name.size() > room) {
        name.truncate(std::max<qsizetype>(0, room));
        while (!name.isEmpty() && (uchar(name.back()) & 0xC0) == 0x80) name.chop(1);   // a character's continuation
        if (!name.isEmpty() && (uchar(name.back()) & 0x80)) name.chop(1);             // its first byte
    }
    return info.absoluteDir().filePath(QFile::decodeName("." + name + "." + random));
}

// Whether a link may be followed as the system follows links (protected_symlinks): a link
// in a folder writable by all with the sticky bit (the temporary folder) only when it is
// the user's own or the folder's owner's, never one another user planted for him there.
bool mayFollow(const struct stat& link, const QString& at) {
    struct stat folder;
    if (::stat(encoded(QFileInfo(at).absolutePath()).constData(), &folder) != 0) return true;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The file a name stands for: a symbolic link followed to the end, relative links read
// from the link's folder. The path as given when it is no link; empty with ELOOP when the
// links go round, with EACCES for a link that may not be followed (above).
QString followed(const QString& path) {
    QString at = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        const QByteArray name = encoded(at);
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        if (!mayFollow(st, at)) {
            errno = EACCES;
            return {};
        }
        QByteArray to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), to.data(), size_t(to.size()));
        if (n <= 0) return at;
        to.truncate(n);
        const QString next = QFile::decodeName(to);
        at = QDir::cleanPath(QFileInfo(next).isAbsolute() ? next : QFileInfo(at).absoluteDir().filePath(next));
    }
    errno = ELOOP;
    return {};
}

// Whether the process may hand a file's place to a new file where the folder's sticky bit
// keeps other users' files to their owners (its owner, or the folder's, or root).
bool mayReplaceInSticky(const struct stat& file, const struct stat& folder) {
    const uid_t me = ::geteuid();
    return !(folder.st_mode & S_ISVTX) || me == 0 || file.st_uid == me || folder.st_uid == me;
}

// Whether the unnamed file can be named through /proc, which a chroot or a sandbox may lack.
bool procNamesDescriptors() { return ::access("/proc/self/fd", X_OK) == 0; }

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
    // A symbolic link stays: the file it leads to is the one replaced.
    m_place = followed(m_target);
    if (m_place.isEmpty()) {
        const int e = errno;
        refuse(e, {}, e == EACCES ? Cause::OthersLinkInStickyFolder : Cause::System);
        return false;
    }
    const QString folder = QFileInfo(m_place).absolutePath();
    const QByteArray name = encoded(m_place);
    const QByteArray dir = encoded(folder);
    struct stat st;
    bool existed = false;
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            refuse(EISDIR);
            return false;
        }
        // A file its owner made read-only stays: the rename would replace it regardless.
        if (::access(name.constData(), W_OK) != 0) {
            const int e = errno;
            refuse(e, {}, e == EACCES || e == EPERM ? Cause::ReadOnly : Cause::System);
            return false;
        }
        struct stat folderStat;
        if (::stat(dir.constData(), &folderStat) == 0 && !mayReplaceInSticky(st, folderStat)) {
            refuse(EPERM, {}, Cause::OthersInStickyFolder);
            return false;
        }
        existed = S_ISREG(st.st_mode);
    }
    m_fd = procNamesDescriptors() ? ::open(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    if (m_fd < 0 && (!procNamesDescriptors() || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files (or no /proc to name one by): a hidden name
        // of its own, removed on failure.
        for (int tries = 0; tries < 100 && m_fd < 0; ++tries) {
            m_named = besideName(m_place);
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
    if (existed) {
        // The earlier file's owner and group, so that a shared folder stays shared: the
        // group where the user belongs to it, the owner where the user may give it (root);
        // a refusal keeps the user's own. The mode last: a change of owner clears some bits.
        if (::fchown(m_fd, st.st_uid, st.st_gid) != 0 && ::fchown(m_fd, uid_t(-1), st.st_gid) != 0) {
            // Neither: the new file is the user's own, as any file he makes there.
        }
        ::fchmod(m_fd, st.st_mode & 07777);
    }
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

bool WholeFile::readyToPlace() {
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
    return true;
}

bool WholeFile::linkUnnamed(const QString& name) {
    const QByteArray self = QStringLiteral("/proc/self/fd/%1").arg(m_fd).toUtf8();
    const QByteArray to = encoded(name);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
    return ::linkat(m_fd, "", AT_FDCWD, to.constData(), AT_EMPTY_PATH) == 0;
}

void WholeFile::placed() {
    m_named.clear();
    closeDescriptor();
    // The folder's entry on the disk too, so that the new file survives a power cut.
    const int dir = ::open(encoded(QFileInfo(m_place).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool WholeFile::commit() {
    if (!readyToPlace()) return false;
    if (m_named.isEmpty()) {
        // The unnamed file gets a hidden name beside the file it replaces, then its place.
        int e = EEXIST;
        for (int tries = 0; tries < 100 && e == EEXIST; ++tries) {
            const QString beside = besideName(m_place);
            if (linkUnnamed(beside)) {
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
    if (::rename(encoded(m_named).constData(), encoded(m_place).constData()) != 0) {
        const int e = errno;
        struct stat file, folder;
        const bool sticky = e == EPERM && ::stat(encoded(m_place).constData(), &file) == 0 &&
                            ::stat(encoded(QFileInfo(m_place).absolutePath()).constData(), &folder) == 0 &&
                            !mayReplaceInSticky(file, folder);
        refuse(e, {}, sticky ? Cause::OthersInStickyFolder : Cause::System);
        discard();
        return false;
    }
    placed();
    return true;
}

bool WholeFile::commitNew(const std::function<QString(int n)>& nameFor) {
    if (!readyToPlace()) return false;
    constexpr int kNames = 100000;
    for (int n = 1; n <= kNames; ++n) {
        const QString name = nameFor(n);
        const QByteArray to = encoded(name);
        bool done;
        if (m_named.isEmpty()) {
            done = linkUnnamed(name);
        } else {
            done = ::renameat2(AT_FDCWD, encoded(m_named).constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
            if (!done && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the exclusive rename: a second name, which no
                // more replaces a file, then the hidden one removed.
                done = ::link(encoded(m_named).constData(), to.constData()) == 0;
                if (done) ::unlink(encoded(m_named).constData());
            }
        }
        if (done) {
            m_target = m_place = name;
            placed();
            return true;
        }
        if (errno != EEXIST) {
            m_target = m_place = name;   // the refusal names the file it could not make
            refuse(errno);
            discard();
            return false;
        }
    }
    refuse(EEXIST);
    discard();
    return false;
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

void WholeFile::refuse(int systemError, const QString& libraryText, Cause why) {
    if (m_failed) return;   // the first cause is the one to tell
    m_failed = true;
    const QString cause = causeOf(systemError, QFileInfo(m_place.isEmpty() ? m_target : m_place).absolutePath(), why);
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

namespace {

// The bytes of `source` into `file`, opened, then put in place by `place`; false with the
// refusal (or why the source could not be read) in *error.
bool copyInto(const QString& source, WholeFile& file, const std::function<bool()>& place, QString* error) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se pudo leer el archivo %1.\n%2").arg(shown(source), from.errorString());
        return false;
    }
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
    if (!place()) {
        if (error) *error = file.refusal();
        return false;
    }
    return true;
}

}  // namespace

bool WholeFile::copy(const QString& source, const QString& target, QString* error) {
    WholeFile file(target);
    return copyInto(source, file, [&] { return file.commit(); }, error);
}

bool WholeFile::copyNew(const QString& source, const std::function<QString(int n)>& nameFor, QString* placed,
                        QString* error) {
    WholeFile file(nameFor(1));
    if (!copyInto(source, file, [&] { return file.commitNew(nameFor); }, error)) return false;
    if (placed) *placed = file.target();
    return true;
}
