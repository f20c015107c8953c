#include "TestDb.h"

#include "schema/Schema.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>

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

// The migrated SQLite database the process's test databases are copied from, removed when
// the process ends; empty when it could not be made (each test then migrates its own).
struct SqliteModel {
    QString path;
    SqliteModel() {
        const QString p = QDir::tempPath() + QStringLiteral("/velnor-model-%1.db").arg(QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        bool ok = false;
        if (auto c = Connection::open(p, &error)) ok = schema::ensure(*c, &error);
        // Closed before copying: the last connection folds the write-ahead log into the file.
        if (ok && !QFile::exists(p + QStringLiteral("-wal"))) path = p;
        else remove(p);
    }
    ~SqliteModel() { remove(path); }
    static void remove(const QString& p) {
        if (p.isEmpty()) return;
        QFile::remove(p);
        QFile::remove(p + QStringLiteral("-wal"));
        QFile::remove(p + QStringLiteral("-shm"));
    }
};

const QString& sqliteModel() {
    static const SqliteModel model;
    return model.path;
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

void DbTest::grantRights(const QString& user, const QString& option, std::initializer_list<int> levels) {
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gederechos WHERE ccodigousu = ? AND ccodopcion = ?"),
                            {user, option}));
    for (int level : levels)
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)"),
                                {user, option, level}))
            << conn().lastError().toStdString();
}
