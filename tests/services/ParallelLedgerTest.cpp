// The parallel accounting database: the chart's inserts, updates and deletes reach its
// cocatalogo in the same transaction as the chart's own write, a failed mirror write
// undoes the chart's write too, and a parallel database that is switched on but absent
// (or badly named) refuses every write.
#include "support/TestDb.h"
#include "schema/Schema.h"
#include "services/ParallelLedger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <functional>

namespace {

// The chart's own CREATE TABLE, as the schema lays it down.
QString chartTableDdl(const Connection& c) {
    for (const schema::Area& a : schema::areas())
        if (a.name == QLatin1String("chart")) return schema::ddl(c, a.migrations.front().statements.front().sql);
    return QString();
}

ParallelLedger::Values account(const QString& code, const QString& description) {
    return {{QStringLiteral("ccuentacon"), code},
            {QStringLiteral("crangocont"), QStringLiteral("A1")},
            {QStringLiteral("cdescripci"), description},
            {QStringLiteral("ccodmoneda"), QStringLiteral("001")},
            {QStringLiteral("nnivelcont"), 4}};
}

}  // namespace

class ParallelLedgerTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        name = QStringLiteral("par_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        parallelFile = QFileInfo(scratch().spec).absoluteDir().filePath(name + QStringLiteral(".db"));
    }
    void TearDown() override {
        if (m_db && isPg()) conn().exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name));
        DbTest::TearDown();
        if (!isPg() && !parallelFile.isEmpty())
            for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(parallelFile + QLatin1String(suffix));
    }

    // The parallel database with the chart's table: a schema on PostgreSQL, a file beside
    // the main one on SQLite.
    void createParallel() {
        const QString ddl = chartTableDdl(conn());
        ASSERT_FALSE(ddl.isEmpty());
        if (isPg()) {
            ASSERT_TRUE(conn().exec(QStringLiteral("CREATE SCHEMA %1").arg(name))) << conn().lastError().toStdString();
            QString there = ddl;
            there.replace(QStringLiteral("CREATE TABLE cocatalogo"), QStringLiteral("CREATE TABLE %1.cocatalogo").arg(name));
            ASSERT_TRUE(conn().exec(there)) << conn().lastError().toStdString();
        } else {
            QString error;
            auto other = Connection::open(parallelFile, &error);
            ASSERT_TRUE(other) << error.toStdString();
            ASSERT_TRUE(other->exec(ddl)) << other->lastError().toStdString();
        }
    }
    void switchOn(const QString& database) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cusaconpar = ?, cnomdbparl = ?"),
                                {QStringLiteral("S"), database}));
    }
    // The parallel chart's rows, "code|description" in code order (readable once opened).
    QStringList parallelRows() {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, cdescripci FROM %1 ORDER BY ccuentacon")
                                    .arg(ParallelLedger::quoted(name) + QStringLiteral(".cocatalogo")),
                                {}, &r))
            << conn().lastError().toStdString();
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString() + u'|' + r.value(i, 1).toString();
        return out;
    }
    QStringList chartRows() {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, cdescripci FROM cocatalogo ORDER BY ccuentacon"), {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString() + u'|' + r.value(i, 1).toString();
        return out;
    }
    bool insertChart(const ParallelLedger::Values& v) {
        QStringList cols, marks;
        Params p;
        for (const auto& [c, value] : v) { cols << c; marks << QStringLiteral("?"); p.push_back(value); }
        return conn().exec(QStringLiteral("INSERT INTO cocatalogo (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')), p);
    }

    QString name;
    QString parallelFile;
};
VELNOR_DB_TEST_SUITE(ParallelLedgerTest);

// Each of the chart's own writes is repeated in the parallel chart inside the same
// transaction, and both are there after the commit.
TEST_P(ParallelLedgerTest, InsertUpdateAndDeleteReachTheParallelChart) {
    createParallel();
    switchOn(name);
    ParallelLedger mirror = ParallelLedger::open(conn());
    ASSERT_TRUE(mirror.active()) << mirror.message().toStdString() << " " << mirror.error().toStdString();
    EXPECT_EQ(mirror.name(), name);
    EXPECT_TRUE(ParallelLedger::open(conn()).active()) << "a second open finds it reachable again";

    const QString code = QStringLiteral("1-101-05-11");
    {
        Transaction t(conn());
        ASSERT_TRUE(insertChart(account(code, QStringLiteral("Caja general"))));
        ASSERT_TRUE(mirror.insertAccount(conn(), account(code, QStringLiteral("Caja general")))) << mirror.error().toStdString();
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(parallelRows(), QStringList{code + QStringLiteral("|Caja general")});

    const ParallelLedger::Values change = {{QStringLiteral("cdescripci"), QStringLiteral("Caja chica")}};
    {
        Transaction t(conn());
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE cocatalogo SET cdescripci = ? WHERE ccuentacon = ?"),
                                {QStringLiteral("Caja chica"), code}));
        ASSERT_TRUE(mirror.updateAccount(conn(), change, code + QStringLiteral("  "))) << mirror.error().toStdString();
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(parallelRows(), QStringList{code + QStringLiteral("|Caja chica")});

    {
        Transaction t(conn());
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM cocatalogo WHERE ccuentacon = ?"), {code}));
        ASSERT_TRUE(mirror.deleteAccount(conn(), code)) << mirror.error().toStdString();
        ASSERT_TRUE(t.commit());
    }
    EXPECT_TRUE(parallelRows().isEmpty());
    EXPECT_TRUE(chartRows().isEmpty());
}

// A mirror write that fails leaves the chart as it was: the caller rolls the one
// transaction back, on both engines (PostgreSQL aborts the transaction, SQLite does not).
TEST_P(ParallelLedgerTest, AFailedMirrorWriteUndoesTheChartsOwnWrite) {
    createParallel();
    switchOn(name);
    ParallelLedger mirror = ParallelLedger::open(conn());
    ASSERT_TRUE(mirror.active());
    const QString kept = QStringLiteral("1-101-05-11"), fresh = QStringLiteral("1-101-05-12");
    ASSERT_TRUE(insertChart(account(kept, QStringLiteral("Caja general"))));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1.cocatalogo (ccuentacon, cdescripci) VALUES (?, ?)")
                                .arg(ParallelLedger::quoted(name)),
                            {fresh, QStringLiteral("ya en la paralela")}));
    const QString parallelTable = ParallelLedger::quoted(name) + QStringLiteral(".cocatalogo");

    struct Case {
        const char* what;
        std::function<bool()> chartWrite;
        std::function<void()> breakMirror;
        std::function<bool()> mirrorWrite;
    } cases[] = {
        {"insert of a code the parallel chart already holds",
         [&] { return insertChart(account(fresh, QStringLiteral("Bancos"))); }, [] {},
         [&] { return mirror.insertAccount(conn(), account(fresh, QStringLiteral("Bancos"))); }},
        {"update of a column the parallel chart lacks",
         [&] {
             return conn().exec(QStringLiteral("UPDATE cocatalogo SET cdescringl = ? WHERE ccuentacon = ?"),
                                {QStringLiteral("Cash"), kept});
         },
         [&] { ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN cdescringl").arg(parallelTable))); },
         [&] { return mirror.updateAccount(conn(), {{QStringLiteral("cdescringl"), QStringLiteral("Cash")}}, kept); }},
        {"delete while the parallel chart is gone",
         [&] { return conn().exec(QStringLiteral("DELETE FROM cocatalogo WHERE ccuentacon = ?"), {kept}); },
         [&] { ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE %1").arg(parallelTable))); },
         [&] { return mirror.deleteAccount(conn(), kept); }},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.breakMirror();
        const QString before = testdb::snapshot(conn());
        {
            Transaction t(conn());
            ASSERT_TRUE(k.chartWrite()) << conn().lastError().toStdString();
            EXPECT_FALSE(k.mirrorWrite());
            EXPECT_EQ(mirror.message(), "Error al consultar la base de datos");
            EXPECT_FALSE(mirror.error().isEmpty());
        }  // the guard rolls back
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    EXPECT_EQ(chartRows(), QStringList{kept + QStringLiteral("|Caja general")});
}

// The mirror writes only as part of the chart's transaction.
TEST_P(ParallelLedgerTest, WritesOutsideATransactionAreRefused) {
    createParallel();
    switchOn(name);
    ParallelLedger mirror = ParallelLedger::open(conn());
    ASSERT_TRUE(mirror.active());
    EXPECT_FALSE(mirror.insertAccount(conn(), account(QStringLiteral("1-101-05-11"), QStringLiteral("Caja"))));
    EXPECT_EQ(mirror.message(), "Error al consultar la base de datos");
    EXPECT_TRUE(parallelRows().isEmpty());
}

// Switched off, nothing is looked up and the writes do nothing. Switched on, a name that
// names no database, or one that is not a plain name, refuses; so does a parameters row
// that cannot be read. No file is created on the way.
TEST_P(ParallelLedgerTest, AbsentOrBadlyNamedDatabaseRefuses) {
    {
        ParallelLedger off = ParallelLedger::open(conn());
        EXPECT_EQ(off.state(), ParallelLedger::State::Off);
        Transaction t(conn());
        EXPECT_TRUE(off.insertAccount(conn(), account(QStringLiteral("1-101-05-11"), QStringLiteral("Caja"))));
        EXPECT_TRUE(off.deleteAccount(conn(), QStringLiteral("1-101-05-11")));
    }
    const QString missing = QStringLiteral("La base de datos no existe, favor verificar en los parámetro especiales de contabilidad");
    const QString names[] = {name, QString(), QStringLiteral("a;DROP TABLE x"), QStringLiteral("main\"x"), QStringLiteral("../x")};
    for (const QString& n : names) {
        switchOn(n);
        ParallelLedger p = ParallelLedger::open(conn());
        EXPECT_TRUE(p.refused()) << n.toStdString();
        EXPECT_EQ(p.message(), missing) << n.toStdString();
        EXPECT_FALSE(p.active());
    }
    EXPECT_FALSE(QFileInfo::exists(parallelFile));
    EXPECT_TRUE(conn().tableExists(QStringLiteral("cocatalogo")));

    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE coparametr DROP COLUMN cnomdbparl")));
    ParallelLedger unreadable = ParallelLedger::open(conn());
    EXPECT_TRUE(unreadable.refused());
    EXPECT_EQ(unreadable.message(), "Error al consultar la base de datos");
}
