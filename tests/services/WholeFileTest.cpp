// The writer of every file the system produces: a refusal or a failure half way leaves
// the earlier file as it was and nothing beside it; a file written whole takes its place
// with the earlier file's mode; the refusal names the file and the cause.
#include "services/WholeFile.h"
#include "support/FileFailures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <iostream>

#include <csignal>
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
    const QString source = dir.filePath(QStringLiteral("origen.txt"));
    ASSERT_TRUE(WholeFile::save(source, kBytes));
    for (const filefailures::Case& c : filefailures::cases()) {
        SCOPED_TRACE(c.what);
        if (filefailures::rootBypasses(c.how)) continue;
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

}  // namespace
