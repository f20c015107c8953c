#include "TestDb.h"

#include "TestDbTemplates.h"
#include "schema/Schema.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <mutex>

namespace testdb {

static QString pgUri() { return qEnvironmentVariable("VELNOR_TEST_PG"); }

// Both engines are always instantiated, so the test list that CTest discovers at build
// time is the same whatever the environment; the PostgreSQL cases skip themselves when
// no server is configured.
std::vector<Engine> engines() { return {Engine::Sqlite, Engine::Postgres}; }

bool available(Engine e) { return e == Engine::Sqlite || !pgUri().isEmpty(); }

const char* engineName(Engine e) { return e == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }

Scratch::~Scratch() {
    conn.reset();
    if (engine == Engine::Postgres && admin && !database.isEmpty())
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    if (engine == Engine::Sqlite && !spec.isEmpty()) {
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(spec + QString::fromLatin1(suffix));
    }
}

std::unique_ptr<Connection> Scratch::openAnother() const {
    QString error;
    return Connection::open(spec, &error);
}

namespace {

// The log shows the process that lays a model (a run's first, when `./dev test` has not
// laid it beforehand), and a model that could not be made.
void noteMade(const ModelReady& m, const char* engine) {
    if (!m.made && m.ok()) return;
    std::printf("%s\n", qPrintable(m.logLine(engine)));
    std::fflush(stdout);
}

// The model of this process, found or laid at its first database and kept.
const ModelReady& sqliteModelOnce() {
    static const ModelReady model = [] {
        ModelReady m = sqliteModel();
        noteMade(m, "SQLite");
        return m;
    }();
    return model;
}

// The template of this process; asked again after a failure, so that each test reports it.
// Tests may make databases from several threads.
ModelReady pgTemplateOnce() {
    static std::mutex guard;
    static ModelReady found;
    const std::lock_guard<std::mutex> lock(guard);
    if (found.ok() && !found.name.isEmpty()) return found;
    ModelReady m = pgTemplate(pgUri());
    noteMade(m, "PostgreSQL");
    if (m.ok()) found = m;
    return m;
}

void makePg(Scratch& s, bool withSchema) {
    QString error;
    s.admin = Connection::open(pgUri(), &error);
    if (!s.admin) { ADD_FAILURE() << error.toStdString(); return; }
    QString from;
    if (withSchema) {
        const ModelReady t = pgTemplateOnce();
        if (!t.ok()) { ADD_FAILURE() << qPrintable(t.logLine("PostgreSQL")); return; }
        from = QStringLiteral(" TEMPLATE %1").arg(t.name);
    }
    const QString name = QString::fromLatin1(kPgTestPrefix) + QUuid::createUuid().toString(QUuid::Id128).left(20);
    if (!s.admin->exec(QStringLiteral("CREATE DATABASE %1%2").arg(name, from))) {
        ADD_FAILURE() << s.admin->lastError().toStdString();
        return;
    }
    s.database = name;
    s.spec = pgDatabaseUri(pgUri(), name);
    s.conn = Connection::open(s.spec, &error);
    if (!s.conn) ADD_FAILURE() << error.toStdString();
}

void makeSqlite(Scratch& s, bool withSchema) {
    QString error;
    // A file, not :memory:, so a second connection (or another process) can reach it.
    s.spec = QDir::tempPath() + QStringLiteral("/velnor-test-%1.db").arg(QUuid::createUuid().toString(QUuid::Id128));
    const bool copied = withSchema && sqliteModelOnce().ok() && QFile::copy(sqliteModelOnce().name, s.spec);
    s.conn = Connection::open(s.spec, &error);
    if (!s.conn) { ADD_FAILURE() << error.toStdString(); return; }
    // Without a model the test lays its own schema, slower but the same.
    if (withSchema && !copied && !schema::ensure(*s.conn, &error)) ADD_FAILURE() << "schema: " << error.toStdString();
}

}  // namespace

std::unique_ptr<Scratch> make(Engine e, bool withSchema) {
    auto s = std::make_unique<Scratch>();
    s->engine = e;
    if (e == Engine::Postgres) makePg(*s, withSchema);
    else makeSqlite(*s, withSchema);
    return s;
}

bool dropTable(Connection& c, const QString& table) {
    return c.exec((c.isPostgres() ? QStringLiteral("DROP TABLE %1 CASCADE") : QStringLiteral("DROP TABLE %1")).arg(table));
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
