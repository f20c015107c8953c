// The connection itself: what a second workstation sees, one statement per call,
// placeholders, the catalogue probes, and refusals of bad databases.
#include "DbPrinters.h"

#include "TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// Each DbConnection test runs against a small accounts table that SetUp creates through conn(),
// the connection under test. The tests write or probe through that connection and then count rows
// or read them back, so a refused statement is judged by the data it left as well as by its return
// value. A second connection to the same scratch database shows what a commit or a rollback makes
// visible. The ConnectionOpen tests need no table: they call Connection::open directly with
// targets it must refuse, and expect null and a filled error text.
class DbConnection : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the CREATE TABLE would still be attempted.
        if (HasFatalFailure()) return;
        // The mixed-case column names are deliberate input for the catalogue test, which expects
        // them back in lower case. PostgreSQL folds unquoted names itself, while SQLite keeps the
        // declared spelling.
        ASSERT_TRUE(conn().exec(QStringLiteral(
            "CREATE TABLE tdb_cuentas (ccodigo VARCHAR(10) PRIMARY KEY, cNombre VARCHAR(40), nSaldo NUMERIC(14,2))")))
            << conn().lastError().toStdString();
    }
    qint64 countOn(Connection& c) { return c.scalar(QStringLiteral("SELECT count(*) FROM tdb_cuentas")).toInt(); }
};

TEST_P(DbConnection, SecondConnectionSeesCommittedRowsOnly) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    {
        Transaction tx(conn());
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_cuentas (ccodigo, cnombre) VALUES (?, ?)"), {"1101", "Caja"}));
        EXPECT_EQ(countOn(conn()), 1);
        // The second connection reads while the first still holds its uncommitted insert: 1 row on
        // one side, 0 on the other.
        EXPECT_EQ(countOn(*other), 0);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(countOn(*other), 1);
    {
        // This transaction is never committed, so its destructor at the closing brace undoes the
        // delete, and both connections count 1 again.
        Transaction tx(conn());
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM tdb_cuentas")));
        EXPECT_EQ(countOn(*other), 1);
    }  // rolled back
    EXPECT_EQ(countOn(*other), 1);
    EXPECT_EQ(countOn(conn()), 1);
}

TEST_P(DbConnection, OneStatementPerCall) {
    struct Case { const char* sql; bool runs; };
    // A semicolon is refused only when another statement follows it. Trailing blanks, a trailing
    // comment or a semicolon inside a quoted literal leave a single statement, which runs.
    const Case cases[] = {
        {"SELECT 1; SELECT 2", false},
        {"INSERT INTO tdb_cuentas (ccodigo) VALUES ('x'); DROP TABLE tdb_cuentas", false},
        {"UPDATE tdb_cuentas SET cnombre = 'y'; DELETE FROM tdb_cuentas", false},
        {"SELECT 1;", true},
        {"SELECT 1 ;  ", true},
        {"SELECT 1; -- a note", true},
        {"SELECT ';' || 'DROP TABLE tdb_cuentas'", true},
    };
    // This row reveals a first half that ran before the refusal: the INSERT would raise the count
    // to 2, and the UPDATE would turn 'keep' into 'y'.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_cuentas (ccodigo, cnombre) VALUES ('1', 'keep')")));
    for (const auto& c : cases) {
        EXPECT_EQ(conn().exec(QString::fromLatin1(c.sql)), c.runs) << c.sql << ": " << conn().lastError().toStdString();
        if (!c.runs) {
            EXPECT_FALSE(conn().lastError().isEmpty()) << c.sql;
        }
    }
    // Nothing of the refused statements ran.
    EXPECT_TRUE(conn().tableExists(QStringLiteral("tdb_cuentas")));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cnombre FROM tdb_cuentas")).toString(), QStringLiteral("keep"));
    EXPECT_EQ(countOn(conn()), 1);
}

// Statements are prepared once and kept; far more distinct texts than the cache holds
// still run, and a text run again after them gives its own result.
TEST_P(DbConnection, ManyDistinctStatements) {
    // The number is spliced into the SQL, so each pass is a new text, while 1000 is bound: the
    // last pass, "SELECT ? + 449", gives 1449.
    for (int i = 0; i < 450; ++i) {
        const Value v = conn().scalar(QStringLiteral("SELECT ? + %1").arg(i), {1000});
        ASSERT_EQ(v.toInt(), 1000 + i) << conn().lastError().toStdString();
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ? + 0"), {7}).toInt(), 7);
    // The same text runs twice in a row with different values, so a binding left from the earlier
    // run would show: 1 gives 450, 2 gives 451.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ? + 449"), {1}).toInt(), 450);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ? + 449"), {2}).toInt(), 451);
}

TEST_P(DbConnection, PlaceholdersOnlyOutsideQuotesAndComments) {
    Cursor c;
    // Of the five question marks only two are placeholders, so "uno" goes to b and "dos" to d. The
    // doubled quote must not end the literal, and the newline must end the comment, or the last
    // placeholder would be missed.
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT '?' AS a, ? AS b, 'it''s ?' AS c -- and ?\n, ? AS d"),
                            {"uno", "dos"}, &c))
        << conn().lastError().toStdString();
    EXPECT_EQ(c.value(QStringLiteral("a")).toString(), QStringLiteral("?"));
    EXPECT_EQ(c.value(QStringLiteral("b")).toString(), QStringLiteral("uno"));
    EXPECT_EQ(c.value(QStringLiteral("c")).toString(), QStringLiteral("it's ?"));
    EXPECT_EQ(c.value(QStringLiteral("d")).toString(), QStringLiteral("dos"));
    // Too few or too many values are refused, never run with a gap.
    EXPECT_FALSE(conn().exec(QStringLiteral("INSERT INTO tdb_cuentas (ccodigo, cnombre) VALUES (?, ?)"), {"1"}));
    EXPECT_FALSE(conn().exec(QStringLiteral("INSERT INTO tdb_cuentas (ccodigo) VALUES (?)"), {"1", "2"}));
    EXPECT_EQ(countOn(conn()), 0);
}

TEST_P(DbConnection, CatalogueProbes) {
    EXPECT_EQ(conn().tableColumns(QStringLiteral("tdb_cuentas")), (QStringList{"ccodigo", "cnombre", "nsaldo"}));
    EXPECT_EQ(conn().tableColumns(QStringLiteral("TDB_CUENTAS")), (QStringList{"ccodigo", "cnombre", "nsaldo"}));
    EXPECT_TRUE(conn().tableColumns(QStringLiteral("tdb_no_such_table")).isEmpty());
    EXPECT_TRUE(conn().tableExists(QStringLiteral("tdb_cuentas")));
    EXPECT_FALSE(conn().tableExists(QStringLiteral("tdb_no_such_table")));
    struct Case { const char* table; const char* column; bool exists; };
    // Names match whatever their case. The table name with a quote and a DROP in it must be
    // treated as a plain name that matches nothing.
    const Case cases[] = {
        {"tdb_cuentas", "ccodigo", true},  {"tdb_cuentas", "CNOMBRE", true}, {"TDB_Cuentas", "nSaldo", true},
        {"tdb_cuentas", "nsaldox", false}, {"tdb_cuentas", "", false},       {"tdb_no_such_table", "ccodigo", false},
        {"tdb_cuentas'; DROP TABLE tdb_cuentas; --", "ccodigo", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conn().columnExists(QString::fromLatin1(c.table), QString::fromLatin1(c.column)), c.exists)
            << c.table << "." << c.column;
    EXPECT_TRUE(conn().tableExists(QStringLiteral("tdb_cuentas")));
    // A dropped column is no longer reported (tests use this to reach the older paths).
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE tdb_cuentas DROP COLUMN nsaldo"))) << conn().lastError().toStdString();
    // The columns were already read on this connection, so an answer remembered from before the
    // ALTER would fail here.
    EXPECT_FALSE(conn().columnExists(QStringLiteral("tdb_cuentas"), QStringLiteral("nsaldo")));
    EXPECT_EQ(conn().tableColumns(QStringLiteral("tdb_cuentas")), (QStringList{"ccodigo", "cnombre"}));

    struct Name { const char* name; bool safe; };
    // The names with a newline at either end check that the whole string is matched, since a
    // pattern's end anchor may accept a final newline.
    const Name names[] = {{"tdb_cuentas", true}, {"_x1", true},        {"CCodigo", true},
                          {"1abc", false},       {"a b", false},       {"a;b", false},
                          {"a\"b", false},       {"", false},          {"ñandú", false},
                          {"schema.table", false}, {"abc\n", false},     {"\nabc", false}};
    for (const auto& n : names)
        EXPECT_EQ(Connection::isSafeIdentifier(QString::fromUtf8(n.name)), n.safe) << n.name;
    // PostgreSQL's default identifier limit is 63 bytes, and it cuts longer names short.
    EXPECT_FALSE(Connection::isSafeIdentifier(QString(64, u'a')));
    EXPECT_TRUE(Connection::isSafeIdentifier(QString(63, u'a')));
}

VELNOR_DB_TEST_SUITE(DbConnection);

// Opening what is not a usable database gives null and a reason, quickly, and harms nothing.
TEST(ConnectionOpen, RefusesAFileThatIsNotADatabase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("garbage.db"));
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage.append(char('A' + (i * 7) % 26));
    {
        // The inner scope closes the file, so its bytes are written out before open() reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    QString error;
    EXPECT_EQ(Connection::open(path, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);  // left as it was
    // SQLite keeps its write-ahead log beside the database under this suffix, so a leftover one
    // would mean the refused file had been touched.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
}

TEST(ConnectionOpen, RefusesAPathThatCannotBeWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first path lacks its parent folders, which SQLite does not create; the second is itself
    // a folder.
    const QString paths[] = {dir.filePath(QStringLiteral("no/such/folder/x.db")), dir.path()};
    for (const QString& p : paths) {
        QString error;
        EXPECT_EQ(Connection::open(p, &error), nullptr) << p.toStdString();
        EXPECT_FALSE(error.isEmpty()) << p.toStdString();
    }
}

TEST(ConnectionOpen, RefusesAServerThatIsNotThere) {
    // Port 1 on the loopback: nothing listens, the refusal comes at once.
    for (const char* uri : {"postgresql://velnor@127.0.0.1:1/velnor_test", "postgres://127.0.0.1:1/x?sslmode=disable"}) {
        QElapsedTimer t;
        t.start();
        QString error;
        EXPECT_EQ(Connection::open(QString::fromLatin1(uri), &error), nullptr) << uri;
        EXPECT_FALSE(error.isEmpty()) << uri;
        EXPECT_LT(t.elapsed(), 3000) << uri;
    }
}

TEST(ConnectionOpen, RefusesADatabaseThatDoesNotExist) {
    const QString uri = qEnvironmentVariable("VELNOR_TEST_PG");
    if (uri.isEmpty()) GTEST_SKIP() << "VELNOR_TEST_PG not set";
    QUrl url(uri);
    // Only the path changes, so host and credentials stay valid and the refusal comes from the
    // server, about the database named.
    url.setPath(QStringLiteral("/velnor_no_such_database"));
    QString error;
    EXPECT_EQ(Connection::open(url.toString(), &error), nullptr);
    EXPECT_TRUE(error.contains(QLatin1String("velnor_no_such_database"))) << error.toStdString();
}
