#include "TestDb.h"

#include "schema/Schema.h"
#include "services/GlobalState.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QUuid>
#include <algorithm>
#include <cstdio>

namespace testdb {

static QString pgUri() { return qEnvironmentVariable("VELNOR_TEST_PG"); }

// Both engines are always instantiated, so the test list that CTest discovers at build
// time is the same whatever the environment; the PostgreSQL cases skip themselves when
// no server is configured.
std::vector<Engine> engines() { return {Engine::Sqlite, Engine::Postgres}; }

bool available(Engine e) { return e == Engine::Sqlite || !pgUri().isEmpty(); }

const char* engineName(Engine e) { return e == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }

static std::unique_ptr<Connection> openPg(const QString& schemaName, QString* error) {
    auto c = Connection::open(pgUri(), error);
    if (c && !schemaName.isEmpty()) c->exec(QStringLiteral("SET search_path TO %1").arg(schemaName));
    return c;
}

Scratch::~Scratch() {
    if (engine == Engine::Postgres && conn) {
        if (conn->inTransaction()) conn->rollback();
        conn->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemaName));
    }
    conn.reset();
    if (engine == Engine::Sqlite && !spec.isEmpty() && spec != QLatin1String(":memory:")) {
        QFile::remove(spec);
        QFile::remove(spec + QStringLiteral("-wal"));
        QFile::remove(spec + QStringLiteral("-shm"));
    }
}

std::unique_ptr<Connection> Scratch::openAnother() const {
    QString error;
    if (engine == Engine::Postgres) return openPg(schemaName, &error);
    return Connection::open(spec, &error);
}

namespace {

// The migrated SQLite database that test databases are copied from, so the migrations run
// once per build of a test binary rather than once per test (CTest starts a process per
// test). It is named after the binary's path, size and time, so a rebuilt binary makes a
// new one; made under a name of its own and renamed into place, so processes starting at
// once never copy a half-made file. Empty when it could not be made: each test then
// migrates its own database.
QString makeSqliteModel() {
    const QFileInfo binary(QCoreApplication::applicationFilePath());
    const QByteArray stamp = (binary.absoluteFilePath() + u'|' + QString::number(binary.size()) + u'|'
                              + QString::number(binary.lastModified().toMSecsSinceEpoch()))
                                 .toUtf8();
    const QString key = QString::fromLatin1(QCryptographicHash::hash(stamp, QCryptographicHash::Md5).toHex());
    const QDir dir(QDir::tempPath());
    const QString path = dir.filePath(QStringLiteral("velnor-model-%1.db").arg(key));
    if (QFileInfo::exists(path)) return path;
    // Models of earlier builds, and parts of a process killed while making one, are left
    // behind: clear those of a day ago.
    const auto old = dir.entryInfoList({QStringLiteral("velnor-model-*")}, QDir::Files);
    for (const QFileInfo& f : old)
        if (f.lastModified() < QDateTime::currentDateTime().addDays(-1)) QFile::remove(f.absoluteFilePath());
    const QString part = dir.filePath(QStringLiteral("velnor-model-%1.part").arg(QUuid::createUuid().toString(QUuid::Id128)));
    QString error;
    bool ok = false;
    if (auto c = Connection::open(part, &error)) ok = schema::ensure(*c, &error);
    // Closed before renaming: the last connection folds the write-ahead log into the file.
    ok = ok && !QFileInfo::exists(part + QStringLiteral("-wal"))
         && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(part + QString::fromLatin1(suffix));
        return {};
    }
    return path;
}

const QString& sqliteModel() {
    static const QString model = makeSqliteModel();
    return model;
}

}  // namespace

std::unique_ptr<Scratch> make(Engine e, bool withSchema) {
    auto s = std::make_unique<Scratch>();
    s->engine = e;
    QString error;
    if (e == Engine::Postgres) {
        s->schemaName = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
        auto admin = Connection::open(pgUri(), &error);
        if (!admin) { ADD_FAILURE() << error.toStdString(); return s; }
        admin->exec(QStringLiteral("CREATE SCHEMA %1").arg(s->schemaName));
        s->spec = pgUri();
        s->conn = openPg(s->schemaName, &error);
    } else {
        // A file, not :memory:, so a second connection can reach the same database.
        s->spec = QDir::tempPath() + QStringLiteral("/velnor-test-%1.db")
                      .arg(QUuid::createUuid().toString(QUuid::Id128));
        // A database with the schema starts as a copy of the process's migrated one: the
        // migrations run once per test binary instead of once per test.
        if (withSchema) {
            const QString& model = sqliteModel();
            if (!model.isEmpty() && QFile::copy(model, s->spec)) {
                s->conn = Connection::open(s->spec, &error);
                if (!s->conn) ADD_FAILURE() << error.toStdString();
                return s;
            }
        }
        s->conn = Connection::open(s->spec, &error);
    }
    if (!s->conn) { ADD_FAILURE() << error.toStdString(); return s; }
    if (withSchema && !schema::ensure(*s->conn, &error)) ADD_FAILURE() << "schema: " << error.toStdString();
    return s;
}

QString snapshot(Connection& c) {
    Cursor tables;
    if (c.isSqlite())
        c.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"), {}, &tables);
    else
        c.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND table_type = 'BASE TABLE' ORDER BY table_name"), {}, &tables);
    QString out;
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString name = tables.value(t, 0).toString();
        Cursor rows;
        c.exec(QStringLiteral("SELECT * FROM %1").arg(name), {}, &rows);
        QStringList lines;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < rows.columnCount(); ++k) cells << rows.value(r, k).toString();
            lines << cells.join(u'|');
        }
        std::sort(lines.begin(), lines.end());
        out += u'[' + name + QStringLiteral("]\n") + lines.join(u'\n') + u'\n';
    }
    return out;
}

}  // namespace testdb

void DbTest::SetUp() {
    // Without a PostgreSQL server the case is skipped; it still gets a (SQLite) database
    // so that a derived fixture's SetUp, which goes on after this one, has a connection.
    const bool skip = !testdb::available(GetParam());
    m_db = testdb::make(skip ? testdb::Engine::Sqlite : GetParam());
    ASSERT_TRUE(m_db->conn) << "no database";
    auto& g = globalsForUpdate();
    g = GlobalState();
    g.vpbn_conexionqx = m_db->conn.get();
    g.vpbdfechahoy = QDate::currentDate();
    if (skip) GTEST_SKIP() << "VELNOR_TEST_PG is not set";
}

void DbTest::TearDown() {
    if (!m_db) return;
    globalsForUpdate().vpbn_conexionqx = nullptr;
    m_db.reset();
}

void DbTest::signIn(const QString& user) {
    auto& g = globalsForUpdate();
    g.vpbc_codusuario = user;
    g.vpbc_nomusuario = user;
}

void DbTest::setLocalCurrency(const QString& code) {
    Connection& c = conn();
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt() == 0)
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO coparametr (cmonelocal) VALUES (?)"), {code})) << c.lastError().toStdString();
    ASSERT_TRUE(c.exec(QStringLiteral("UPDATE coparametr SET cmonelocal = ?"), {code})) << c.lastError().toStdString();
}

void DbTest::grantRights(const QString& user, const QString& option, std::initializer_list<int> levels) {
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gederechos WHERE ccodigousu = ? AND ccodopcion = ?"),
                            {user, option}));
    for (int level : levels)
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)"),
                                {user, option, level}))
            << conn().lastError().toStdString();
}
