#pragma once
// The ways a file the system writes can fail to take the place of the one already there,
// for the tests of every writer. Each case starts from a fresh folder holding an earlier
// file (`informe<ext>`, a few bytes, mode 0644) and asks the writer for that file, or for
// one beside it, where it cannot be written:
//
//   a read-only earlier file, a read-only folder, another user's file in a sticky folder
//   (writable by all: only the rename is forbidden), a missing folder, a folder that is a
//   regular file, a write that fails half way (a file size limit, RLIMIT_FSIZE, in a child
//   process: the write answers EFBIG) and a kill -9 half way (the same limit, the child
//   killing itself with SIGKILL at it).
//
// The cases that need an ordinary user's limits run the writer as one: run as root, the
// writer runs in a child that drops to the clerk (the system's `nobody`), with the folder
// handed to him, so that root's powers hide nothing and no case is passed by. Another
// user's file (the colleague's, a uid of its own) needs root to be made: run as an
// ordinary user those cases are passed by, and said so.
//
// held() says what went wrong, empty when the writer answered false with our line naming
// the file and the cause, the earlier file is byte for byte and mode as it was, and
// nothing else appeared in the folder or beside it. Writers must write more than
// kSizeLimit bytes for the last two cases.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filefailures {

using Writer = std::function<bool(const QString& path, QString* why)>;

constexpr rlim_t kSizeLimit = 2048;
inline const QByteArray kEarlier = "contenido anterior\n";

enum class How { ReadOnlyFile, ReadOnlyFolder, OthersFileInStickyFolder, MissingFolder, FolderIsAFile, FailsHalfWay, KilledHalfWay };

struct Case {
    const char* what;
    How how;
    const char* cause;   // our words for it in the refusal
};

inline const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"a read-only earlier file", How::ReadOnlyFile, "es de solo lectura"},
        {"a read-only folder", How::ReadOnlyFolder, "no hay permiso para escribir en la carpeta"},
        {"another user's file in a sticky folder", How::OthersFileInStickyFolder, "pertenece a otro usuario"},
        {"a missing folder", How::MissingFolder, "no existe"},
        {"a folder that is a regular file", How::FolderIsAFile, "no es una carpeta"},
        {"a write that fails half way", How::FailsHalfWay, "supera el tamaño"},
        {"a kill -9 half way", How::KilledHalfWay, nullptr},
    };
    return all;
}

// The users of the cases: the clerk who writes (an ordinary user: the system's `nobody`
// when run as root, else whoever runs the tests), a colleague whose files he meets, and
// the office group both belong to. Root may take any uid and groups in a child, so neither
// the colleague nor the group needs an account on the machine.
struct Account {
    uid_t uid;
    gid_t gid;
};
inline Account clerk() {
    if (::geteuid() != 0) return {::geteuid(), ::getegid()};
    const passwd* p = ::getpwnam("nobody");
    return p ? Account{p->pw_uid, p->pw_gid} : Account{65534, 65534};
}
inline Account colleague() { return {clerk().uid - 1, clerk().gid}; }
// The group of the office: one the clerk belongs to besides his own, none (0) when an
// ordinary user running the tests has no second group.
inline gid_t officeGroup() {
    if (::geteuid() == 0) return 65533;
    gid_t groups[64];
    const int n = ::getgroups(64, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] != ::getegid()) return groups[i];
    return 0;
}
// Another user's file can be made only by root.
inline bool othersFilesCanBeMade() { return ::geteuid() == 0; }

// Whether the case needs an ordinary user's limits, and whether it can be run here.
inline bool needsAnOrdinaryUser(How how) {
    return how == How::ReadOnlyFile || how == How::ReadOnlyFolder || how == How::OthersFileInStickyFolder;
}
inline bool canRun(How how) { return how != How::OthersFileInStickyFolder || othersFilesCanBeMade(); }

// What a forked child wrote to its end of `pipeEnds` before it ended, and how it ended
// (`status`, as waitpid gives it).
inline QByteArray childAnswer(int pipeEnds[2], pid_t child, int* status) {
    ::close(pipeEnds[1]);
    QByteArray got;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) got.append(buffer, int(n));
    ::close(pipeEnds[0]);
    ::waitpid(child, status, 0);
    return got;
}

// Runs `body` as the clerk and hands back what it answers: as root in a child that drops
// to the clerk (his own group and the office group), else here. The child's own failures
// come back as the answer ("the child ...").
inline QString asClerk(const std::function<QString()>& body) {
    if (::geteuid() != 0) return body();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return QStringLiteral("the child: no pipe");
    const pid_t child = ::fork();
    if (child < 0) return QStringLiteral("the child: no fork");
    if (child == 0) {
        ::close(pipeEnds[0]);
        const Account who = clerk();
        const gid_t groups[] = {who.gid, officeGroup()};
        QByteArray out;
        if (::setgroups(2, groups) != 0 || ::setgid(who.gid) != 0 || ::setuid(who.uid) != 0 || ::geteuid() == 0)
            out = "the child could not become the clerk";
        else
            out = body().toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    int status = 0;
    const QByteArray got = childAnswer(pipeEnds, child, &status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended with status %1: %2").arg(status).arg(QString::fromUtf8(got));
    return QString::fromUtf8(got);
}

inline void chownPath(const QString& path, uid_t uid, gid_t gid) {
    [[maybe_unused]] const int r = ::lchown(QFile::encodeName(path).constData(), uid, gid);
}

class Place {
public:
    explicit Place(const QString& ext) : m_ext(ext) {
        QDir(m_root.path()).mkdir(QStringLiteral("salida"));
        ::chmod(QFile::encodeName(folder()).constData(), 0755);
        QFile f(earlier());
        if (f.open(QIODevice::WriteOnly)) f.write(kEarlier);
        f.close();
        ::chmod(QFile::encodeName(earlier()).constData(), 0644);
        m_before = listing();
    }
    ~Place() { ::chmod(QFile::encodeName(folder()).constData(), 0755); }

    // The place the clerk's own: the folders and the earlier file his (root's temporary
    // folder would keep him out).
    void handToTheClerk() {
        if (::geteuid() != 0) return;
        for (const QString& p : {m_root.path(), folder(), earlier()}) chownPath(p, clerk().uid, clerk().gid);
    }

    QString root() const { return m_root.path(); }
    QString folder() const { return m_root.path() + QStringLiteral("/salida"); }
    QString earlier() const { return folder() + QStringLiteral("/informe") + m_ext; }
    QString missing() const { return m_root.path() + QStringLiteral("/no-existe/informe") + m_ext; }
    QString underAFile() const { return earlier() + QStringLiteral("/informe") + m_ext; }

    // Everything under the root: names, sizes and modes.
    QStringList listing() const {
        QStringList all;
        for (const QString& place : {m_root.path(), folder()}) {
            const QDir d(place);
            for (const QFileInfo& f : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)) {
                struct stat st {};
                ::lstat(QFile::encodeName(f.absoluteFilePath()).constData(), &st);
                all << QStringLiteral("%1 %2 %3").arg(f.absoluteFilePath()).arg(f.size()).arg(st.st_mode & 07777, 0, 8);
            }
        }
        return all;
    }

    // Empty when the earlier file is as it was and nothing else appeared; else what changed.
    QString untouched() const {
        QFile f(earlier());
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("the earlier file is gone");
        if (f.readAll() != kEarlier) return QStringLiteral("the earlier file changed");
        const QStringList now = listing();
        if (now != m_before) return QStringLiteral("the folder changed: ") + now.join(QStringLiteral(", "));
        return {};
    }

private:
    QTemporaryDir m_root;
    QString m_ext;
    QStringList m_before;
};

// Runs `write` in a child process under the size limit; the child sends back the writer's
// answer ("1" or "0") and refusal through a pipe. With `killAtLimit` the child kills
// itself with SIGKILL when a write reaches the limit. Empty when the child ended as asked,
// else what happened; the answer and refusal in *answer.
inline QString inLimitedChild(const Writer& write, const QString& path, bool killAtLimit, QString* answer) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0) return QStringLiteral("no fork");
    if (child == 0) {
        ::close(pipeEnds[0]);
        const rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        if (killAtLimit) {
            struct sigaction a {};
            a.sa_handler = [](int) { ::kill(::getpid(), SIGKILL); };
            ::sigaction(SIGXFSZ, &a, nullptr);
        } else {
            ::signal(SIGXFSZ, SIG_IGN);
        }
        const rlimit size{kSizeLimit, kSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        QString why;
        const bool ok = write(path, &why);
        const QByteArray out = (ok ? QByteArray("1") : QByteArray("0")) + why.toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    int status = 0;
    const QByteArray got = childAnswer(pipeEnds, child, &status);
    if (answer) *answer = QString::fromUtf8(got);
    if (killAtLimit) {
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {};
        return QStringLiteral("the child was not killed at the limit (it wrote less?): ") + QString::fromUtf8(got);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    return QStringLiteral("the child ended with status %1").arg(status);
}

// The file the refusal names for the target of a case: the target itself, unless the
// writer opens another file first (a run's header before its detail).
using NamedFile = std::function<QString(const QString& target, How how)>;

// Empty when the case held for the writer (see the header), else what went wrong. A writer
// that checks its folder before writing refuses a missing folder, or one that is a file,
// in its own words: `folderCheck`, with the folder named.
inline QString held(const Case& c, const QString& ext, const Writer& write, const char* folderCheck = nullptr,
                    const NamedFile& namedFile = {}) {
    Place place(ext);
    if (needsAnOrdinaryUser(c.how)) place.handToTheClerk();
    QString target = place.earlier();
    QString answer;
    const QByteArray folder = QFile::encodeName(place.folder());
    switch (c.how) {
    case How::ReadOnlyFile: ::chmod(QFile::encodeName(place.earlier()).constData(), 0444); break;
    case How::ReadOnlyFolder: ::chmod(folder.constData(), 0555); break;
    case How::OthersFileInStickyFolder:
        // The colleague's file, writable by all, in a folder for all with the sticky bit.
        ::chmod(QFile::encodeName(place.root()).constData(), 0755);
        chownPath(place.folder(), 0, 0);
        ::chmod(folder.constData(), 01777);
        chownPath(place.earlier(), colleague().uid, colleague().gid);
        ::chmod(QFile::encodeName(place.earlier()).constData(), 0666);
        break;
    case How::MissingFolder: target = place.missing(); break;
    case How::FolderIsAFile: target = place.underAFile(); break;
    case How::FailsHalfWay:
    case How::KilledHalfWay: break;
    }
    const QStringList before = place.listing();
    if (c.how == How::FailsHalfWay || c.how == How::KilledHalfWay) {
        const QString problem = inLimitedChild(write, target, c.how == How::KilledHalfWay, &answer);
        if (!problem.isEmpty()) return problem;
    } else if (needsAnOrdinaryUser(c.how)) {
        answer = asClerk([&] {
            QString why;
            return (write(target, &why) ? QStringLiteral("1") : QStringLiteral("0")) + why;
        });
    } else {
        QString why;
        answer = (write(target, &why) ? QStringLiteral("1") : QStringLiteral("0")) + why;
    }
    const bool folderChecked = folderCheck && (c.how == How::MissingFolder || c.how == How::FolderIsAFile);
    if (folderChecked) {
        if (answer.startsWith(u'1')) return QStringLiteral("the writer answered true");
        if (!answer.contains(QString::fromUtf8(folderCheck)) || !answer.contains(QFileInfo(target).path()))
            return QStringLiteral("the refusal does not name the folder and why: ") + answer.mid(1);
    } else if (c.how != How::KilledHalfWay) {
        if (answer.startsWith(u'1')) return QStringLiteral("the writer answered true");
        if (!answer.startsWith(u'0')) return answer;   // the child's own failure
        const QString line = answer.mid(1).section(u'\n', 0, 0);
        const QString file = namedFile ? namedFile(target, c.how) : target;
        const QString named = QStringLiteral("No se pudo guardar el archivo ") + QDir::toNativeSeparators(file);
        if (!answer.mid(1).contains(named)) return QStringLiteral("the refusal does not name the file: ") + answer.mid(1);
        if (!line.contains(QString::fromUtf8(c.cause)) && !answer.contains(QString::fromUtf8(c.cause)))
            return QStringLiteral("the refusal does not say why: ") + answer.mid(1);
    }
    const QStringList now = place.listing();
    if (now != before) return QStringLiteral("the folder changed: ") + now.join(QStringLiteral(", "));
    QFile f(place.earlier());
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("the earlier file is gone");
    if (f.readAll() != kEarlier) return QStringLiteral("the earlier file changed");
    return {};
}

// Empty when the writer replaced the earlier file with a file of its own, kept the earlier
// file's mode and left nothing else beside it.
inline QString replaces(const QString& ext, const Writer& write) {
    Place place(ext);
    ::chmod(QFile::encodeName(place.earlier()).constData(), 0640);
    QString why;
    if (!write(place.earlier(), &why)) return QStringLiteral("the writer failed: ") + why;
    QFile f(place.earlier());
    if (!f.open(QIODevice::ReadOnly) || f.readAll() == kEarlier) return QStringLiteral("the earlier file was not replaced");
    struct stat st {};
    ::stat(QFile::encodeName(place.earlier()).constData(), &st);
    if ((st.st_mode & 07777) != 0640) return QStringLiteral("the mode changed to %1").arg(st.st_mode & 07777, 0, 8);
    const QStringList names = QDir(place.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (names != QStringList{QFileInfo(place.earlier()).fileName()})
        return QStringLiteral("the folder holds ") + names.join(QStringLiteral(", "));
    return {};
}

// Empty when the clerk, writing over the colleague's file in the office's folder (group
// writable, no set-group-id bit: a new file would be the clerk's own group's), left a file
// the office can still write: the office's group and the mode 0664 kept. Where the
// office's group cannot be had here, why, as "passed by: ...".
inline QString keepsTheGroup(const QString& ext, const Writer& write) {
    const gid_t office = officeGroup();
    if (office == 0) return QStringLiteral("passed by: the user running the tests belongs to no second group");
    Place place(ext);
    const Account owner = othersFilesCanBeMade() ? colleague() : clerk();
    ::chmod(QFile::encodeName(place.root()).constData(), 0755);
    chownPath(place.folder(), ::geteuid() == 0 ? 0 : clerk().uid, office);
    ::chmod(QFile::encodeName(place.folder()).constData(), 0775);
    chownPath(place.earlier(), owner.uid, office);
    ::chmod(QFile::encodeName(place.earlier()).constData(), 0664);
    const QString answer = asClerk([&] {
        QString why;
        return write(place.earlier(), &why) ? QStringLiteral("1") : QStringLiteral("0") + why;
    });
    if (answer != QStringLiteral("1")) return QStringLiteral("the writer failed: ") + answer.mid(1);
    struct stat st {};
    ::stat(QFile::encodeName(place.earlier()).constData(), &st);
    if (st.st_gid != office) return QStringLiteral("the group changed from %1 to %2").arg(office).arg(st.st_gid);
    if ((st.st_mode & 07777) != 0664) return QStringLiteral("the mode changed to %1").arg(st.st_mode & 07777, 0, 8);
    if (st.st_uid != owner.uid && st.st_uid != clerk().uid) return QStringLiteral("the owner became %1").arg(st.st_uid);
    return {};
}

// One kind of output file of a test's table: what it is (named in a failure), the ending
// of its name and its writer.
struct Output {
    const char* what;
    const char* ext;
    Writer write;
};

// Every case for every output of the table held; a case that cannot be made here (another
// user's file, by an ordinary user) is passed by, and said so.
template <class Outputs>
void expectEveryCaseHeld(const Outputs& outputs) {
    for (const Output& o : outputs) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(o.what) + ", " + c.what);
            if (!canRun(c.how)) {
                std::cout << "  (passed by: only root can give a file to another user: " << c.what << ")\n";
                continue;
            }
            EXPECT_EQ(held(c, QString::fromLatin1(o.ext), o.write).toStdString(), "");
        }
    }
}

// Every output of the table replaced its earlier file whole, and the office's file stayed
// the office's.
template <class Outputs>
void expectEachReplaces(const Outputs& outputs) {
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.what);
        EXPECT_EQ(replaces(QString::fromLatin1(o.ext), o.write).toStdString(), "");
        const QString group = keepsTheGroup(QString::fromLatin1(o.ext), o.write);
        if (group.startsWith(QStringLiteral("passed by: "))) std::cout << "  (" << group.toStdString() << ")\n";
        else EXPECT_EQ(group.toStdString(), "");
    }
}

}  // namespace filefailures
