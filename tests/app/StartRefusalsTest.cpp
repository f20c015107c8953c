// Starts that must not go on: a database a newer release upgraded, a SQLite file this
// workstation may not write, a damaged one. Each is refused with our line naming the cause,
// writes nothing into the database and leaves no side file behind.
#include "support/TestDb.h"
#include "app/DatabaseOpener.h"
#include "db/Connection.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kNewer = QStringLiteral("La base de datos fue actualizada por una versión más reciente del sistema");

class NewerDatabase : public ::testing::TestWithParam<testdb::Engine> {};

// An area's version above the program's, and an area the program does not know: refused
// at the start, every row as it was.
TEST_P(NewerDatabase, IsRefusedWithNothingWritten) {
    if (!testdb::available(GetParam())) GTEST_SKIP() << "VELNOR_TEST_PG is not set";
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"a known area ahead", QStringLiteral("UPDATE geversion SET nversion = nversion + 1 WHERE carea = 'accounting'")},
        {"an area of a newer release", QStringLiteral("INSERT INTO geversion (carea, nversion) VALUES ('futura', 1)")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<testdb::Scratch> db = testdb::make(GetParam());
        ASSERT_TRUE(db->conn->exec(k.sql)) << db->conn->lastError().toStdString();
        const QString before = testdb::snapshot(*db->conn);
        DatabaseOpener::Result r = DatabaseOpener::open(db->spec);
        EXPECT_FALSE(r.connection);
        EXPECT_TRUE(r.message.contains(kNewer)) << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(*db->conn), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NewerDatabase, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return std::string(testdb::engineName(info.param)); });

// The files of a folder, sorted.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// A database made with the schema, closed.
QString madeDatabase(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("velnor.db"));
    DatabaseOpener::Result made = DatabaseOpener::open(path);
    EXPECT_TRUE(made.connection) << made.message.toStdString();
    return path;
}

// The start's message for `path`, opened in a child process by a user that may not
// write the file (nobody, when the tests run as root; the file's own mode otherwise), in
// a folder that user may write.
QString messageOfReadOnlyStart(const QString& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        DatabaseOpener::Result r = DatabaseOpener::open(path);
        const QByteArray text = r.connection ? QByteArray("opened") : r.message.toUtf8();
        const ssize_t written = write(pipeEnds[1], text.constData(), size_t(text.size()));
        _exit(written == text.size() ? 0 : 3);
    }
    close(pipeEnds[1]);
    QByteArray text;
    char buf[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buf, sizeof buf)) > 0;) text.append(buf, qsizetype(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return QString::fromUtf8(text);
}

TEST(StartRefusals, AReadOnlyFileIsRefusedWithoutSideFiles) {
    QTemporaryDir dir;
    const QString path = madeDatabase(dir);
    const QStringList before = filesIn(dir.path());
    ASSERT_EQ(before, QStringList({"velnor.db"}));
    const QByteArray contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString message = messageOfReadOnlyStart(path);
    EXPECT_TRUE(message.contains(QStringLiteral("es de solo lectura"))) << message.toStdString();
    EXPECT_EQ(filesIn(dir.path()), before);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), contents);
}

// A database whose pages were overwritten in the middle: our line before SQLite's.
TEST(StartRefusals, ADamagedFileSaysSo) {
    QTemporaryDir dir;
    const QString path = madeDatabase(dir);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 8 * 4096);
        // The schema's pages after the header: every table's definition unreadable.
        ASSERT_TRUE(f.seek(100));
        f.write(QByteArray(int(f.size()) - 200, '\x5a'));
    }
    DatabaseOpener::Result r = DatabaseOpener::open(path);
    EXPECT_FALSE(r.connection);
    EXPECT_TRUE(r.message.contains(QStringLiteral("está dañado"))) << r.message.toStdString();
    EXPECT_EQ(filesIn(dir.path()), QStringList({"velnor.db"}));
}

}  // namespace
