// Statements sent again and again answer as the first time: with the values and types
// bound now, after DDL (this connection's or another's) with the table's columns as they
// are now, and after rolled-back, aborted and failed transactions; one statement counted
// per run. SQLite keeps each text's statement compiled, and compiles it again after a
// schema change.
#include "DbListing.h"
#include "DbPrinters.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

class DbRepeatedStatements : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_socios (id INTEGER PRIMARY KEY, cnombre VARCHAR(40))")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (1, 'Pedro'), (2, 'Ana')")));
    }
    // Every column of every row of tdb_socios through SELECT *.
    QStringList rows(Connection& c) { return listing(c, QStringLiteral("SELECT * FROM tdb_socios ORDER BY id")); }
};

// One text with other values and other types bound each time: each answer its own, and
// one statement counted per run.
TEST_P(DbRepeatedStatements, RepeatedStatementsAnswerForTheirValues) {
    const QString sql = QStringLiteral("SELECT cnombre, COALESCE(?, 0) + id FROM tdb_socios WHERE id = ?");
    struct Case {
        Value extra;
        Value id;
        QString name;
        qint64 sum;
    } cases[] = {
        {10, 1, "Pedro", 11}, {20, 2, "Ana", 22}, {Value(), 2, "Ana", 2}, {Value(), 1, "Pedro", 1}, {30, 1, "Pedro", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        Cursor row;
        const qint64 before = conn().statementCount();
        ASSERT_TRUE(conn().exec(sql, {c.extra, c.id}, &row)) << conn().lastError().toStdString();
        EXPECT_EQ(conn().statementCount() - before, 1);
        ASSERT_EQ(row.rowCount(), 1);
        EXPECT_EQ(row.value(0, 0).toString(), c.name);
        EXPECT_EQ(row.value(0, 1).toInt(), c.sum);
    }
    // More texts than a connection keeps compiled, then the first ones again.
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 300; k += round + 1)
            ASSERT_EQ(conn().scalar(QStringLiteral("SELECT %1 + id FROM tdb_socios WHERE id = ?").arg(k), {2}).toInt(), k + 2)
                << conn().lastError().toStdString();
}

// DDL of this connection, inside a transaction and out, and of another connection: the
// same SELECT * answers with the table's columns as they are now.
TEST_P(DbRepeatedStatements, StatementsFollowTheTablesTheyRead) {
    EXPECT_EQ(rows(conn()), (QStringList{"1|Pedro", "2|Ana"}));
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE tdb_socios ADD COLUMN cciudad VARCHAR(20)")));
    EXPECT_EQ(rows(conn()), (QStringList{"1|Pedro|", "2|Ana|"}));
    {
        Transaction tx(conn());
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE tdb_socios ADD COLUMN nedad INTEGER")));
        EXPECT_EQ(rows(conn()), (QStringList{"1|Pedro||", "2|Ana||"}));
    }
    EXPECT_EQ(rows(conn()), (QStringList{"1|Pedro|", "2|Ana|"}));

    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(QStringLiteral("ALTER TABLE tdb_socios ADD COLUMN cpais VARCHAR(2) DEFAULT 'CR'")))
        << other->lastError().toStdString();
    EXPECT_EQ(rows(conn()), (QStringList{"1|Pedro||CR", "2|Ana||CR"}));
    ASSERT_TRUE(other->exec(QStringLiteral("ALTER TABLE tdb_socios DROP COLUMN cciudad"))) << other->lastError().toStdString();
    Transaction tx(conn());
    EXPECT_EQ(rows(conn()), (QStringList{"1|Pedro|CR", "2|Ana|CR"}));
    ASSERT_TRUE(tx.commit());
}

// First sent inside a transaction that rolled back, or that a failure aborted, or that
// failed to compile: what runs afterwards answers as a fresh statement would.
TEST_P(DbRepeatedStatements, TransactionsThatFailLeaveNothingBehind) {
    const QString byId = QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = ?");
    const QString rename = QStringLiteral("UPDATE tdb_socios SET cnombre = ? WHERE id = ?");
    {
        Transaction tx(conn());
        EXPECT_EQ(conn().scalar(byId, {1}).toString(), "Pedro");
        ASSERT_TRUE(conn().exec(rename, {"Pedro Luis", 1}));
    }
    EXPECT_EQ(conn().scalar(byId, {1}).toString(), "Pedro");
    {
        Transaction tx(conn());
        EXPECT_FALSE(conn().exec(QStringLiteral("SELECT nada FROM tdb_socios")));
        // On PostgreSQL the transaction refuses everything now, a new text included.
        const bool refused = !conn().exec(QStringLiteral("SELECT id FROM tdb_socios WHERE cnombre = ?"), {"Ana"});
        EXPECT_EQ(refused, isPg());
    }
    Cursor c;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT id FROM tdb_socios WHERE cnombre = ?"), {"Ana"}, &c))
        << conn().lastError().toStdString();
    EXPECT_EQ(c.value(0, 0).toInt(), 2);
    {
        Transaction tx(conn());
        EXPECT_FALSE(conn().exec(QStringLiteral("SELECT cnombre FROM tdb_sin_tabla WHERE id = ?"), {1}));
        const QString first = conn().lastError();
        EXPECT_FALSE(first.isEmpty());
    }
    // A text that did not compile runs once the table exists.
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_sin_tabla (id INTEGER, cnombre VARCHAR(9))")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_sin_tabla VALUES (1, 'Eva')")));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cnombre FROM tdb_sin_tabla WHERE id = ?"), {1}).toString(), "Eva")
        << conn().lastError().toStdString();
    ASSERT_TRUE(conn().exec(rename, {"Pedro Luis", 1}));
    EXPECT_EQ(conn().rowsAffected(), 1);
    EXPECT_EQ(conn().scalar(byId, {1}).toString(), "Pedro Luis");
}

VELNOR_DB_TEST_SUITE(DbRepeatedStatements);

}  // namespace
