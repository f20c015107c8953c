// Two workstations on one SQLite file, each a process of its own, after one of them saved
// a report as a PDF through the save dialog that listed the database's folder: no save
// is lost and none stays invisible. Were the first process's locks gone, the second,
// closing, would take itself for the last user of the file and delete the write-ahead
// log the first still writes into.
#include "db/Connection.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

class Workstation {
public:
    explicit Workstation(const QString& db, bool pdf = false) {
        QStringList args{db};
        if (pdf) args << QStringLiteral("--pdf");
        m_p.start(QStringLiteral(VELNOR_SHARE_PROBE), args);
    }
    ~Workstation() {
        if (m_p.state() != QProcess::NotRunning) quit();
    }
    // The next line the workstation writes.
    QString line() {
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(30000)) return QStringLiteral("(no answer) ") + QString::fromLocal8Bit(m_p.readAllStandardError());
        return QString::fromUtf8(m_p.readLine()).trimmed();
    }
    QString ask(const QString& command) {
        m_p.write((command + u'\n').toUtf8());
        return line();
    }
    bool quit() {
        m_p.write("quit\n");
        m_p.closeWriteChannel();
        return m_p.waitForFinished(30000) && m_p.exitCode() == 0;
    }

private:
    QProcess m_p;
};

TEST(SqliteShareTest, TwoProcessesSeeEachOthersSavesAfterAPdfSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("velnor.db"));
    {
        QString error;
        auto c = Connection::open(db, &error);
        ASSERT_TRUE(c) << error.toStdString();
        ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE zzcompartida (cquien VARCHAR(10))")));
    }
    Workstation first(db, /*pdf=*/true);
    ASSERT_EQ(first.line(), QStringLiteral("ready"));
    ASSERT_EQ(first.ask(QStringLiteral("save antes")), QStringLiteral("ok"));
    {
        // A second workstation saves and closes, the first still open.
        Workstation second(db);
        ASSERT_EQ(second.line(), QStringLiteral("ready"));
        EXPECT_EQ(second.ask(QStringLiteral("save segunda")), QStringLiteral("ok"));
        EXPECT_EQ(second.ask(QStringLiteral("list")), QStringLiteral("antes,segunda"));
        EXPECT_TRUE(second.quit());
    }
    EXPECT_EQ(first.ask(QStringLiteral("save primera")), QStringLiteral("ok"));
    EXPECT_EQ(first.ask(QStringLiteral("list")), QStringLiteral("antes,primera,segunda"));
    {
        Workstation third(db);
        ASSERT_EQ(third.line(), QStringLiteral("ready"));
        EXPECT_EQ(third.ask(QStringLiteral("list")), QStringLiteral("antes,primera,segunda"));
        EXPECT_TRUE(third.quit());
    }
    EXPECT_TRUE(first.quit());
    QString error;
    auto c = Connection::open(db, &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM zzcompartida")).toInt(), 3);
}

}  // namespace
