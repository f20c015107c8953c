// The writer of every file the system produces: a refusal or a failure half way leaves
// the earlier file as it was and nothing beside it; a file written whole takes its place
// with the earlier file's mode; the refusal names the file and the cause.
#include "services/WholeFile.h"
#include "support/FileFailures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QThread>

#include <iostream>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kBytes(8 * 1024, 'x');

bool saveBytes(const QString& path, QString* why) { return WholeFile::save(path, kBytes, why); }

TEST(WholeFile, NoFailureTouchesTheEarlierFile) {
    const filefailures::Output bytes[] = {{"bytes saved whole", ".txt", saveBytes}};
    filefailures::expectEveryCaseHeld(bytes);
}

TEST(WholeFile, AWholeFileTakesThePlaceWithTheEarlierMode) {
    EXPECT_EQ(filefailures::replaces(QStringLiteral(".txt"), saveBytes).toStdString(), "");
    // A new file, where none was.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nuevo.txt"));
    QString why;
    ASSERT_TRUE(WholeFile::save(path, "abc", &why)) << why.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

// Until commit(), the earlier file is what a reader finds; a writer dropped (or its
// process killed) before then leaves it, and one that is refused says so at commit.
TEST(WholeFile, TheEarlierFileStaysUntilTheCommit) {
    filefailures::Place place(QStringLiteral(".txt"));
    {
        WholeFile file(place.earlier());
        ASSERT_TRUE(file.open()) << file.refusal().toStdString();
        ASSERT_EQ(file.write(kBytes), kBytes.size());
        EXPECT_EQ(place.untouched().toStdString(), "") << "written, not committed";
    }
    EXPECT_EQ(place.untouched().toStdString(), "") << "dropped";

    // A child killed by SIGKILL while it holds the file open, some of it written.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WholeFile file(place.earlier());
        if (file.open()) file.write(kBytes);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "w", 1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(place.untouched().toStdString(), "") << "killed";
}

// The library that opens its output by name writes through writingPath(); its failure is
// told with our line first.
TEST(WholeFile, ALibraryWritesThroughTheNameItIsGiven) {
    filefailures::Place place(QStringLiteral(".txt"));
    {
        WholeFile file(place.earlier());
        ASSERT_TRUE(file.open());
        QFile byName(file.writingPath());
        ASSERT_TRUE(byName.open(QIODevice::WriteOnly | QIODevice::Truncate)) << byName.errorString().toStdString();
        byName.write("por nombre");
        byName.close();
        file.failWith(QStringLiteral("Error in zip file operation."), ENOSPC);
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.refusal().toStdString(),
                  (QStringLiteral("No se pudo guardar el archivo %1: el disco está lleno.\nError in zip file operation. (%2)")
                       .arg(QDir::toNativeSeparators(place.earlier()), QString::fromLocal8Bit(strerror(ENOSPC))))
                      .toStdString());
    }
    EXPECT_EQ(place.untouched().toStdString(), "");
    WholeFile file(place.earlier());
    ASSERT_TRUE(file.open());
    QFile byName(file.writingPath());
    ASSERT_TRUE(byName.open(QIODevice::WriteOnly | QIODevice::Truncate));
    byName.write("por nombre");
    byName.close();
    ASSERT_TRUE(file.commit()) << file.refusal().toStdString();
    QFile f(place.earlier());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("por nombre"));
}

TEST(WholeFile, AFolderAtThePlaceIsRefusedByName) {
    QTemporaryDir dir;
    QString why;
    EXPECT_FALSE(WholeFile::save(dir.path(), "abc", &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("No se pudo guardar el archivo %1: es una carpeta")
                                   .arg(QDir::toNativeSeparators(dir.path()))))
        << why.toStdString();
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(WholeFile, ACopyIsWholeOrNothing) {
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);   // the clerk reads the source
    const QString source = dir.filePath(QStringLiteral("origen.txt"));
    ASSERT_TRUE(WholeFile::save(source, kBytes));
    for (const filefailures::Case& c : filefailures::cases()) {
        SCOPED_TRACE(c.what);
        if (!filefailures::canRun(c.how)) continue;
        EXPECT_EQ(filefailures::held(c, QStringLiteral(".txt"),
                                     [&](const QString& path, QString* why) { return WholeFile::copy(source, path, why); })
                      .toStdString(),
                  "");
    }
    QString why;
    EXPECT_FALSE(WholeFile::copy(dir.filePath(QStringLiteral("falta.txt")), dir.filePath(QStringLiteral("copia.txt")), &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("No se pudo leer el archivo "))) << why.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("copia.txt"))));
}

// The office's workbook re-saved by a clerk stays the office's (its group and mode); root,
// who may give a file away, keeps its owner too.
TEST(WholeFile, AReplacedFileKeepsItsGroupAndOwner) {
    const QString group = filefailures::keepsTheGroup(QStringLiteral(".txt"), saveBytes);
    if (group.startsWith(QStringLiteral("passed by: "))) std::cout << "  (" << group.toStdString() << ")\n";
    else EXPECT_EQ(group.toStdString(), "");
    if (!filefailures::othersFilesCanBeMade()) return;
    filefailures::Place place(QStringLiteral(".txt"));
    const filefailures::Account colleague = filefailures::colleague();
    filefailures::chownPath(place.earlier(), colleague.uid, filefailures::officeGroup());
    ASSERT_TRUE(saveBytes(place.earlier(), nullptr));
    struct stat st {};
    ::stat(QFile::encodeName(place.earlier()).constData(), &st);
    EXPECT_EQ(st.st_uid, colleague.uid);
    EXPECT_EQ(st.st_gid, filefailures::officeGroup());
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A name that is a symbolic link stays one: the file it leads to (through a relative link,
// a chain of two, a link to a file not made yet) gets the new content and keeps its mode.
TEST(WholeFile, ALinksTargetIsWrittenAndTheLinkStays) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("datos"));
    const QString real = dir.filePath(QStringLiteral("datos/libro.txt"));
    ASSERT_TRUE(WholeFile::save(real, "antes"));
    ::chmod(QFile::encodeName(real).constData(), 0640);
    ASSERT_EQ(::symlink("datos/libro.txt", QFile::encodeName(dir.filePath(QStringLiteral("enlace.txt"))).constData()), 0);
    ASSERT_EQ(::symlink("enlace.txt", QFile::encodeName(dir.filePath(QStringLiteral("cadena.txt"))).constData()), 0);
    ASSERT_EQ(::symlink("datos/nuevo.txt", QFile::encodeName(dir.filePath(QStringLiteral("pendiente.txt"))).constData()), 0);
    const struct { const char* link; const char* file; } cases[] = {
        {"enlace.txt", "datos/libro.txt"},
        {"cadena.txt", "datos/libro.txt"},
        {"pendiente.txt", "datos/nuevo.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const QByteArray bytes = QByteArray("por ") + c.link;
        QString why;
        ASSERT_TRUE(WholeFile::save(dir.filePath(QString::fromLatin1(c.link)), bytes, &why)) << why.toStdString();
        EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromLatin1(c.link))).isSymLink());
        EXPECT_EQ(bytesOf(dir.filePath(QString::fromLatin1(c.file))), bytes);
    }
    struct stat st {};
    ::stat(QFile::encodeName(real).constData(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("datos"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("libro.txt"), QStringLiteral("nuevo.txt")}));
    // Links that go round lead to no file: refused, nothing written.
    ASSERT_EQ(::symlink("vuelta.txt", QFile::encodeName(dir.filePath(QStringLiteral("ida.txt"))).constData()), 0);
    ASSERT_EQ(::symlink("ida.txt", QFile::encodeName(dir.filePath(QStringLiteral("vuelta.txt"))).constData()), 0);
    QString why;
    EXPECT_FALSE(WholeFile::save(dir.filePath(QStringLiteral("ida.txt")), "x", &why));
    EXPECT_TRUE(why.contains(QStringLiteral("el enlace simbólico no lleva a ningún archivo"))) << why.toStdString();

    // A link another user left in a folder for all (the temporary folder) is not followed,
    // as the system follows none there: what it leads to keeps its bytes.
    if (!filefailures::othersFilesCanBeMade()) return;
    const QString shared = dir.filePath(QStringLiteral("publico"));
    QDir(dir.path()).mkdir(QStringLiteral("publico"));
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    const QString planted = shared + QStringLiteral("/informe.txt");
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(planted).constData()), 0);
    filefailures::chownPath(planted, filefailures::colleague().uid, filefailures::colleague().gid);
    const QByteArray before = bytesOf(real);
    EXPECT_FALSE(WholeFile::save(planted, "del otro", &why));
    EXPECT_TRUE(why.contains(QStringLiteral("es un enlace simbólico de otro usuario en la carpeta compartida"))) << why.toStdString();
    EXPECT_EQ(bytesOf(real), before);
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
}

// Every name the folder takes can be saved, new or over an earlier file: the hidden name
// beside it is cut to fit (at a whole character). Also without /proc (below).
QString savesLongNames(const QString& folder) {
    const QString nineteen = QStringLiteral("ñ").repeated(120);   // 240 bytes
    const QString names[] = {QString(242, u'a'), QString(250, u'b'), QString(255, u'c'), nineteen + QStringLiteral("12345678901.txt"),
                             QStringLiteral("ñ").repeated(127) + u'x'};
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        for (const QByteArray bytes : {QByteArray("primero"), QByteArray("segundo")}) {   // new, then over it
            QString why;
            if (!WholeFile::save(path, bytes, &why)) return QStringLiteral("%1 bytes: %2").arg(QFile::encodeName(name).size()).arg(why);
            if (bytesOf(path) != bytes) return QStringLiteral("%1 bytes: not written").arg(QFile::encodeName(name).size());
        }
    }
    const QStringList left = QDir(folder).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot).filter(QRegularExpression(QStringLiteral("^\\.")));
    return left.isEmpty() ? QString() : QStringLiteral("left beside: ") + left.join(QStringLiteral(", "));
}

TEST(WholeFile, AnyNameTheFolderTakesIsSaved) {
    QTemporaryDir dir;
    EXPECT_EQ(savesLongNames(dir.path()).toStdString(), "");
    QString why;
    EXPECT_FALSE(WholeFile::save(dir.filePath(QString(256, u'd')), "x", &why));
    EXPECT_TRUE(why.contains(QStringLiteral("el nombre es más largo de lo que la carpeta admite"))) << why.toStdString();
}

// A chroot or a sandbox without /proc (a child in a mount namespace of its own, /proc an
// empty file system there): the library's name for the file is a hidden file beside the
// target, and everything else works as with /proc.
TEST(WholeFile, WithoutProcTheLibraryWritesThroughAHiddenName) {
    QTemporaryDir dir;
    filefailures::Place place(QStringLiteral(".txt"));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        QByteArray out;
        const int namespaces = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
        if (::unshare(namespaces) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
            out = "skip";
        } else if (::access("/proc/self", F_OK) == 0) {
            out = "/proc is still there";
        } else {
            WholeFile file(place.earlier());
            if (!file.open()) {
                out = "open: " + file.refusal().toUtf8();
            } else {
                const QString name = file.writingPath();
                QFile byName(name);
                if (name.startsWith(QStringLiteral("/proc")) || !byName.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    out = "no name to write by: " + name.toUtf8();
                } else {
                    byName.write("por nombre");
                    byName.close();
                    if (!file.commit()) out = "commit: " + file.refusal().toUtf8();
                    else out = savesLongNames(dir.path()).toUtf8();
                }
            }
        }
        [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    int status = 0;
    const QByteArray got = filefailures::childAnswer(pipeEnds, child, &status);
    if (got == "skip") GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(got.toStdString(), "");
    EXPECT_EQ(bytesOf(place.earlier()), QByteArray("por nombre"));
    EXPECT_EQ(QDir(place.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("informe.txt")});
}

}  // namespace
