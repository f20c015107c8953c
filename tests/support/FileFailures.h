#pragma once
// The ways a file the system writes can fail to take the place of the one already there,
// for the tests of every writer. Each case starts from a fresh folder holding an earlier
// file (`informe<ext>`, a few bytes, mode 0644) and asks the writer for that file, or for
// one beside it, where it cannot be written:
//
//   a read-only earlier file, a read-only folder (both skipped as root, who is let write
//   anyway), a missing folder, a folder that is a regular file, a write that fails half way
//   (a file size limit, RLIMIT_FSIZE, in a child process: the write answers EFBIG) and a
//   kill -9 half way (the same limit, the child killing itself with SIGKILL at it).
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
#include <functional>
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

enum class How { ReadOnlyFile, ReadOnlyFolder, MissingFolder, FolderIsAFile, FailsHalfWay, KilledHalfWay };

struct Case {
    const char* what;
    How how;
    const char* cause;   // our words for it in the refusal
};

inline const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"a read-only earlier file", How::ReadOnlyFile, "es de solo lectura"},
        {"a read-only folder", How::ReadOnlyFolder, "no hay permiso para escribir en la carpeta"},
        {"a missing folder", How::MissingFolder, "no existe"},
        {"a folder that is a regular file", How::FolderIsAFile, "no es una carpeta"},
        {"a write that fails half way", How::FailsHalfWay, "supera el tamaño"},
        {"a kill -9 half way", How::KilledHalfWay, nullptr},
    };
    return all;
}

// Root writes through read-only bits: those cases prove nothing there.
inline bool rootBypasses(How how) { return geteuid() == 0 && (how == How::ReadOnlyFile || how == How::ReadOnlyFolder); }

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
    ::close(pipeEnds[1]);
    QByteArray got;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) got.append(buffer, int(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (answer) *answer = QString::fromUtf8(got);
    if (killAtLimit) {
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {};
        return QStringLiteral("the child was not killed at the limit (it wrote less?): ") + QString::fromUtf8(got);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    return QStringLiteral("the child ended with status %1").arg(status);
}

// Empty when the case held for the writer (see the header), else what went wrong. A writer
// that checks its folder before writing refuses a missing folder, or one that is a file,
// in its own words: `folderCheck`, with the folder named.
inline QString held(const Case& c, const QString& ext, const Writer& write, const char* folderCheck = nullptr) {
    Place place(ext);
    QString target = place.earlier();
    QString answer;
    switch (c.how) {
    case How::ReadOnlyFile: ::chmod(QFile::encodeName(place.earlier()).constData(), 0444); break;
    case How::ReadOnlyFolder: ::chmod(QFile::encodeName(place.folder()).constData(), 0555); break;
    case How::MissingFolder: target = place.missing(); break;
    case How::FolderIsAFile: target = place.underAFile(); break;
    case How::FailsHalfWay:
    case How::KilledHalfWay: break;
    }
    if (c.how == How::FailsHalfWay || c.how == How::KilledHalfWay) {
        const QString problem = inLimitedChild(write, target, c.how == How::KilledHalfWay, &answer);
        if (!problem.isEmpty()) return problem;
    } else {
        QString why;
        answer = (write(target, &why) ? QStringLiteral("1") : QStringLiteral("0")) + why;
    }
    // The read-only earlier file's mode is part of what must stay.
    if (c.how == How::ReadOnlyFile) ::chmod(QFile::encodeName(place.earlier()).constData(), 0644);
    if (c.how == How::ReadOnlyFolder) ::chmod(QFile::encodeName(place.folder()).constData(), 0755);
    const bool folderChecked = folderCheck && (c.how == How::MissingFolder || c.how == How::FolderIsAFile);
    if (folderChecked) {
        if (answer.startsWith(u'1')) return QStringLiteral("the writer answered true");
        if (!answer.contains(QString::fromUtf8(folderCheck)) || !answer.contains(QFileInfo(target).path()))
            return QStringLiteral("the refusal does not name the folder and why: ") + answer.mid(1);
    } else if (c.how != How::KilledHalfWay) {
        if (answer.startsWith(u'1')) return QStringLiteral("the writer answered true");
        const QString line = answer.mid(1).section(u'\n', 0, 0);
        const QString named = QStringLiteral("No se pudo guardar el archivo ") + QDir::toNativeSeparators(target);
        if (!answer.mid(1).contains(named)) return QStringLiteral("the refusal does not name the file: ") + answer.mid(1);
        if (!line.contains(QString::fromUtf8(c.cause)) && !answer.contains(QString::fromUtf8(c.cause)))
            return QStringLiteral("the refusal does not say why: ") + answer.mid(1);
    }
    return place.untouched();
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

// One kind of output file of a test's table: what it is (named in a failure), the ending
// of its name and its writer.
struct Output {
    const char* what;
    const char* ext;
    Writer write;
};

// Every case for every output of the table held; the read-only cases are passed by as
// root, and said so.
template <class Outputs>
void expectEveryCaseHeld(const Outputs& outputs) {
    for (const Output& o : outputs) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(o.what) + ", " + c.what);
            if (rootBypasses(c.how)) {
                std::cout << "  (skipped as root, who writes through read-only bits: " << c.what << ")\n";
                continue;
            }
            EXPECT_EQ(held(c, QString::fromLatin1(o.ext), o.write).toStdString(), "");
        }
    }
}

// Every output of the table replaced its earlier file whole.
template <class Outputs>
void expectEachReplaces(const Outputs& outputs) {
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.what);
        EXPECT_EQ(replaces(QString::fromLatin1(o.ext), o.write).toStdString(), "");
    }
}

}  // namespace filefailures
