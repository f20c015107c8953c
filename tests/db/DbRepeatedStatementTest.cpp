// Statements sent again and again answer as the first time: with the values and types
// bound now, after DDL (this connection's or another's) with the table's columns as they
// are now, and after rolled-back, aborted and failed transactions; one statement counted
// per run. SQLite keeps each text's statement compiled, and compiles it again after a
// schema change.
#include "DbListing.h"
#include "DbPrinters.h"

#include "TestDb.h"

#include <gtest/gtest.h>

#include <optional>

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

// A tolerated read of every column, sent before another connection added one: inside a
// transaction it answers the columns as they are now, and the transaction goes on.
TEST_P(DbRepeatedStatements, AToleratedReadFollowsAnotherConnectionsChange) {
    const QString all = QStringLiteral("SELECT * FROM tdb_socios WHERE id = ?");
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(conn().exec(all, {1})) << conn().lastError().toStdString();
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(QStringLiteral("ALTER TABLE tdb_socios ADD COLUMN cpais VARCHAR(2) DEFAULT 'CR'")))
        << other->lastError().toStdString();
    Transaction tx(conn());
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_socios SET cnombre = 'Ana Luisa' WHERE id = 2")));
    for (int k = 0; k < 3; ++k) {
        Cursor c;
        ASSERT_TRUE(conn().execTolerant(all, {2}, &c)) << conn().lastError().toStdString();
        ASSERT_EQ(c.columnCount(), 3);
        EXPECT_EQ(c.value(0, 1).toString(), "Ana Luisa");
        EXPECT_EQ(c.value(0, 2).toString(), "CR");
    }
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(rows(conn()), (QStringList{"1|Pedro|CR", "2|Ana Luisa|CR"}));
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

// A text whose table was dropped and made again with another type for the column it
// reads: it answers the new column, after this connection's change (inside a transaction
// and out) and after another connection's (outside one). On PostgreSQL a kept statement
// fixes its result's type, so each case first sends the text until it is kept.
TEST_P(DbRepeatedStatements, StatementsFollowAColumnMadeAgainWithAnotherType) {
    const QString byId = QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = ?");
    const QString again[] = {
        QStringLiteral("DROP TABLE tdb_socios"),
        QStringLiteral("CREATE TABLE tdb_socios (id INTEGER PRIMARY KEY, cnombre INTEGER)"),
        QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (1, 7)"),
    };
    const QString back[] = {
        QStringLiteral("DROP TABLE tdb_socios"),
        QStringLiteral("CREATE TABLE tdb_socios (id INTEGER PRIMARY KEY, cnombre VARCHAR(40))"),
        QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (1, 'Pedro')"),
    };
    struct Case {
        const char* name;
        bool otherConnection;
        bool inTransaction;
    } cases[] = {
        {"this connection, outside a transaction", false, false},
        {"this connection, inside a transaction", false, true},
        {"another connection", true, false},
    };
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 3; ++k) ASSERT_EQ(conn().scalar(byId, {1}).toString(), "Pedro") << conn().lastError().toStdString();
        Connection& changer = c.otherConnection ? *other : conn();
        {
            std::optional<Transaction> tx;
            if (c.inTransaction) tx.emplace(conn());
            for (const QString& sql : again) ASSERT_TRUE(changer.exec(sql)) << changer.lastError().toStdString();
            const Value v = conn().scalar(byId, {1});
            EXPECT_EQ(v.type(), Value::Type::Integer) << conn().lastError().toStdString();
            EXPECT_EQ(v.toInt(), 7);
            if (tx) ASSERT_TRUE(tx->commit()) << conn().lastError().toStdString();
        }
        for (const QString& sql : back) ASSERT_TRUE(conn().exec(sql)) << conn().lastError().toStdString();
    }
}

// One text read while its column is made again under the same name with each declared
// type in turn: every answer reads the value by the type its column has now. An answer the
// caller changed (a column added, a value replaced) leaves the next answer as it comes.
TEST_P(DbRepeatedStatements, AnswersFollowTheDeclaredTypeAndStandAlone) {
    const QString byId = QStringLiteral("SELECT id, cvalor FROM tdb_tipos WHERE id = ?");
    const QDate day(2026, 12, 27);
    struct Case {
        const char* declared;
        const char* stored;
        Value expected;
    } cases[] = {
        {"VARCHAR(20)", "2026-12-27", Value(QStringLiteral("2026-12-27"))},
        {"DATE", "2026-12-27", Value(day)},
        {"TIMESTAMP", "2026-12-27 14:05:09", Value(QDateTime(day, QTime(14, 5, 9)))},
        {"NUMERIC(12,2)", "12.5", Value(Decimal::fromString(QStringLiteral("12.5")))},
        {"VARCHAR(20)", "12.5", Value(QStringLiteral("12.5"))},
        {"DATE", "2026-12-27", Value(day)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared);
        ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE IF EXISTS tdb_tipos")));
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_tipos (id INTEGER PRIMARY KEY, cvalor %1)")
                                    .arg(QLatin1String(c.declared))));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_tipos (id, cvalor) VALUES (1, '%1')")
                                    .arg(QLatin1String(c.stored))));
        for (int k = 0; k < 2; ++k) {
            Cursor r;
            ASSERT_TRUE(conn().exec(byId, {1}, &r)) << conn().lastError().toStdString();
            ASSERT_EQ(r.columns(), (QStringList{"id", "cvalor"}));
            ASSERT_EQ(r.rowCount(), 1);
            EXPECT_EQ(r.value(0, QStringLiteral("cvalor")).type(), c.expected.type());
            EXPECT_EQ(r.value(0, 1), c.expected);
            r.addColumn(QStringLiteral("cextra"), 5);
            ASSERT_TRUE(r.replace(0, QStringLiteral("cvalor"), Value(QStringLiteral("cambiado"))));
        }
    }
}

// A column made again with another type inside a transaction that rolls back, after the
// text was sent there: the next transaction reads the column as it was.
TEST_P(DbRepeatedStatements, RolledBackDdlLeavesStatementsAsTheTablesAre) {
    const QString byId = QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = ?");
    for (const bool toSavepoint : {false, true}) {
        SCOPED_TRACE(toSavepoint ? "to a savepoint" : "the transaction");
        {
            Transaction tx(conn());
            if (toSavepoint) ASSERT_TRUE(conn().begin());
            ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE tdb_socios")));
            ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_socios (id INTEGER PRIMARY KEY, cnombre INTEGER)")));
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (1, 7)")));
            for (int k = 0; k < 3; ++k) ASSERT_EQ(conn().scalar(byId, {1}).toInt(), 7) << conn().lastError().toStdString();
            if (toSavepoint) {
                ASSERT_TRUE(conn().rollback());
                EXPECT_EQ(conn().scalar(byId, {1}).toString(), "Pedro") << conn().lastError().toStdString();
            }
        }
        Transaction tx(conn());
        EXPECT_EQ(conn().scalar(byId, {1}).toString(), "Pedro") << conn().lastError().toStdString();
        ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    }
}

// Tolerated statements sent again and again inside one transaction: each answers for its
// values, a failing one (a table still missing) leaves the transaction usable each time and
// runs once the table exists, and what the engine is sent per statement stays the same.
TEST_P(DbRepeatedStatements, ToleratedStatementsRepeated) {
    const QString missing = QStringLiteral("SELECT cnombre FROM tdb_sin_tabla WHERE id = ?");
    const QString byId = QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = ?");
    const QString rename = QStringLiteral("UPDATE tdb_socios SET cnombre = ? WHERE id = ?");
    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    const qint64 failing = isPg() ? 5 : 1, working = isPg() ? 3 : 1;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        qint64 before = conn().statementCount();
        EXPECT_FALSE(conn().execTolerant(missing, {1}));
        EXPECT_EQ(conn().statementCount() - before, failing);
        before = conn().statementCount();
        Cursor c;
        ASSERT_TRUE(conn().execTolerant(byId, {k % 2 + 1}, &c)) << conn().lastError().toStdString();
        EXPECT_EQ(conn().statementCount() - before, working);
        EXPECT_EQ(c.value(0, 0).toString(), k % 2 ? "Ana" : "Pedro");
        before = conn().statementCount();
        ASSERT_TRUE(conn().execTolerant(rename, {QStringLiteral("Ana %1").arg(k), 2})) << conn().lastError().toStdString();
        EXPECT_EQ(conn().statementCount() - before, 3);
        EXPECT_EQ(conn().rowsAffected(), 1);
        // The same text sent plainly shares what the tolerated one left.
        EXPECT_EQ(conn().scalar(byId, {2}).toString(), QStringLiteral("Ana %1").arg(k)) << conn().lastError().toStdString();
        // Named back, for the next round's read.
        ASSERT_TRUE(conn().exec(rename, {"Ana", 2}));
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_sin_tabla (id INTEGER, cnombre VARCHAR(9))")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_sin_tabla VALUES (1, 'Eva')")));
    Cursor c;
    ASSERT_TRUE(conn().execTolerant(missing, {1}, &c)) << conn().lastError().toStdString();
    EXPECT_EQ(c.value(0, 0).toString(), "Eva");
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(listing(conn(), QStringLiteral("SELECT id, cnombre FROM tdb_socios ORDER BY id")),
              (QStringList{"1|Pedro", "2|Ana"}));
}

// More texts sent again than a connection keeps, then the first ones again: each answers
// for its own text, and on PostgreSQL the server holds no more statements than the
// connection keeps. After a caller's DEALLOCATE ALL the texts run as before.
TEST_P(DbRepeatedStatements, AConnectionKeepsABoundedNumberOfStatements) {
    const auto text = [](int k) { return QStringLiteral("SELECT %1 + id FROM tdb_socios WHERE id = ?").arg(k); };
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 400; ++k)
            ASSERT_EQ(conn().scalar(text(k), {2}).toInt(), k + 2) << conn().lastError().toStdString();
    for (int k = 0; k < 10; ++k) ASSERT_EQ(conn().scalar(text(k), {1}).toInt(), k + 1) << conn().lastError().toStdString();
    if (!isPg()) return;
    const qint64 held = conn().scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).toInt();
    EXPECT_GT(held, 100);
    EXPECT_LE(held, 257);
    ASSERT_TRUE(conn().exec(QStringLiteral("DEALLOCATE ALL"))) << conn().lastError().toStdString();
    for (int k = 0; k < 10; ++k) ASSERT_EQ(conn().scalar(text(k), {2}).toInt(), k + 2) << conn().lastError().toStdString();
}

VELNOR_DB_TEST_SUITE(DbRepeatedStatements);

}  // namespace
