// Transactions on the shared connection: all or nothing at any failing step, nested
// guards as savepoints, tolerated failures that leave both engines alike, and the
// system's own "BEGIN TRANSACTION" texts.
#include "DbListing.h"
#include "DbPrinters.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

}  // namespace

class DbTransactions : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* ddl : {
                 "CREATE TABLE tdb_socios (id INTEGER PRIMARY KEY, cnombre VARCHAR(40) NOT NULL)",
                 "CREATE TABLE tdb_saldos (id INTEGER PRIMARY KEY, nsaldo NUMERIC(14,2) NOT NULL CHECK (nsaldo >= 0))",
                 // The parent is checked at commit, so a bad reference fails the COMMIT itself.
                 "CREATE TABLE tdb_movs (id INTEGER PRIMARY KEY, nsocio INTEGER NOT NULL"
                 " REFERENCES tdb_socios (id) DEFERRABLE INITIALLY DEFERRED, nmonto NUMERIC(14,2) NOT NULL)",
                 "INSERT INTO tdb_socios (id, cnombre) VALUES (1, 'Pedro')",
                 "INSERT INTO tdb_saldos (id, nsaldo) VALUES (1, 100.00)"})
            ASSERT_TRUE(conn().exec(QString::fromLatin1(ddl))) << ddl << ": " << conn().lastError().toStdString();
    }
    QStringList socios() { return listing(conn(), QStringLiteral("SELECT id, cnombre FROM tdb_socios ORDER BY id")); }
    void expectNoTransaction() {
        EXPECT_EQ(conn().transactionDepth(), 0);
        EXPECT_EQ(conn().serverOpenTransactions(), 0);
    }
};

// A process of three writes: any failing step, or a failing COMMIT, leaves every table
// exactly as it was, and the message is the failing step's.
TEST_P(DbTransactions, FailureAtAnyStepLeavesTheDatabaseAsItWas) {
    struct Step { const char* sql; Params good, bad; };
    const Step steps[] = {
        {"INSERT INTO tdb_socios (id, cnombre) VALUES (?, ?)", {2, "Ana"}, {1, "duplicate key"}},
        {"UPDATE tdb_saldos SET nsaldo = nsaldo - ? WHERE id = ?", {dec("30.00"), 1}, {dec("130.00"), 1}},
        {"INSERT INTO tdb_movs (id, nsocio, nmonto) VALUES (?, ?, ?)", {1, 2, dec("30.00")}, {1, 2, Value()}},
    };
    enum { kNone = 0, kCommit = 4 };
    struct Case { int failing; const char* what; };
    const Case cases[] = {{1, "first step"}, {2, "second step"}, {3, "third step"},
                          {kCommit, "commit (missing parent)"}, {kNone, "no failure"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = testdb::snapshot(conn());
        QString message;
        auto process = [&]() -> bool {
            Transaction tx(conn());
            if (!tx.ok()) return false;
            for (int i = 0; i < 3; ++i) {
                Params p = (i + 1 == c.failing) ? steps[i].bad : steps[i].good;
                if (i == 2 && c.failing == kCommit) p = {1, 99, dec("30.00")};
                if (!conn().exec(QString::fromLatin1(steps[i].sql), p)) {
                    message = conn().lastError();
                    return false;  // the guard rolls back
                }
            }
            if (!tx.commit()) {
                message = conn().lastError();
                return false;
            }
            return true;
        };
        const bool ok = process();
        expectNoTransaction();
        if (c.failing == kNone) {
            EXPECT_TRUE(ok) << message.toStdString();
            EXPECT_EQ(socios(), (QStringList{"1|Pedro", "2|Ana"}));
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nsaldo FROM tdb_saldos WHERE id = 1")).toDecimal(), dec("70.00"));
            EXPECT_EQ(listing(conn(), QStringLiteral("SELECT id, nsocio, nmonto FROM tdb_movs")), QStringList{"1|2|30"});
        } else {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(message.isEmpty());
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
}

TEST_P(DbTransactions, NestedGuardIsASavepoint) {
    auto insert = [this](int id, const char* name) {
        return conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (?, ?)"), {id, name});
    };
    {   // The inner guard rolls back alone; the outer work commits.
        Transaction outer(conn());
        ASSERT_TRUE(outer.ok());
        ASSERT_TRUE(insert(10, "A"));
        {
            Transaction inner(conn());
            ASSERT_TRUE(inner.ok());
            EXPECT_EQ(conn().transactionDepth(), 2);
            ASSERT_TRUE(insert(11, "B"));
        }
        EXPECT_EQ(conn().transactionDepth(), 1);
        ASSERT_TRUE(insert(12, "C"));
        ASSERT_TRUE(outer.commit()) << conn().lastError().toStdString();
    }
    EXPECT_EQ(socios(), (QStringList{"1|Pedro", "10|A", "12|C"}));
    {   // A failing statement inside the inner guard: after its rollback the outer
        // transaction goes on, also on PostgreSQL.
        Transaction outer(conn());
        ASSERT_TRUE(insert(20, "D"));
        {
            Transaction inner(conn());
            ASSERT_TRUE(insert(21, "E"));
            EXPECT_FALSE(insert(1, "duplicate"));
            inner.rollback();
        }
        ASSERT_TRUE(insert(22, "F")) << conn().lastError().toStdString();
        ASSERT_TRUE(outer.commit()) << conn().lastError().toStdString();
    }
    EXPECT_EQ(socios(), (QStringList{"1|Pedro", "10|A", "12|C", "20|D", "22|F"}));
    {   // A committed inner guard is undone by the outer rollback.
        Transaction outer(conn());
        {
            Transaction inner(conn());
            ASSERT_TRUE(insert(30, "G"));
            ASSERT_TRUE(inner.commit());
        }
        EXPECT_EQ(conn().transactionDepth(), 1);
    }
    expectNoTransaction();
    EXPECT_EQ(socios(), (QStringList{"1|Pedro", "10|A", "12|C", "20|D", "22|F"}));
}

// PostgreSQL aborts a transaction at its first failed statement and SQLite does not; a
// tolerated failure must leave both in the same state with the transaction usable.
TEST_P(DbTransactions, TolerantStatementKeepsTheTransactionUsable) {
    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (2, 'Ana')")));
    EXPECT_FALSE(conn().execTolerant(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (?, ?)"), {1, "duplicate"}));
    EXPECT_FALSE(conn().lastError().isEmpty());
    EXPECT_EQ(conn().transactionDepth(), 1);
    EXPECT_EQ(conn().serverOpenTransactions(), 1);
    EXPECT_FALSE(conn().execTolerant(QStringLiteral("UPDATE tdb_no_such_table SET x = 1")));
    // A tolerated statement that works is kept.
    EXPECT_TRUE(conn().execTolerant(QStringLiteral("UPDATE tdb_socios SET cnombre = ? WHERE id = ?"), {"Ana María", 2}));
    EXPECT_EQ(conn().rowsAffected(), 1);
    Cursor c;
    EXPECT_TRUE(conn().execTolerant(QStringLiteral("SELECT count(*) FROM tdb_socios"), {}, &c));
    EXPECT_EQ(c.value(0, 0).toInt(), 2);
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (3, 'Luis')")))
        << conn().lastError().toStdString();
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(socios(), (QStringList{"1|Pedro", "2|Ana María", "3|Luis"}));
    // Outside a transaction it is a plain statement.
    EXPECT_FALSE(conn().execTolerant(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (1, 'x')")));
    EXPECT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (4, 'Eva')")));
    expectNoTransaction();
}

// The system sends its transaction statements as text through the statement runner.
TEST_P(DbTransactions, TransactionTextsAreMapped) {
    struct Case { const char* begin; const char* end; bool kept; };
    const Case cases[] = {
        {"BEGIN TRANSACTION", "COMMIT TRANSACTION", true},
        {"BEGIN TRANSACTION", "ROLLBACK TRANSACTION", false},
        {"begin transaction", "commit transaction", true},
        {"  BEGIN   TRANSACTION ", " ROLLBACK  TRANSACTION;", false},
        {"BEGIN TRANSACTION;", "COMMIT TRANSACTION;", true},
        {"BEGIN", "COMMIT", true},
        {"BEGIN", "ROLLBACK", false},
    };
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " / " + c.end);
        ++id;
        ASSERT_TRUE(conn().exec(QString::fromLatin1(c.begin))) << conn().lastError().toStdString();
        EXPECT_EQ(conn().transactionDepth(), 1);
        EXPECT_EQ(conn().serverOpenTransactions(), 1);
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (?, 'x')"), {id}));
        ASSERT_TRUE(conn().exec(QString::fromLatin1(c.end))) << conn().lastError().toStdString();
        expectNoTransaction();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_socios WHERE id = ?"), {id}).toInt(), c.kept ? 1 : 0);
    }
    // Nothing open: refused, and still nothing open.
    EXPECT_FALSE(conn().exec(QStringLiteral("COMMIT TRANSACTION")));
    EXPECT_FALSE(conn().lastError().isEmpty());
    EXPECT_FALSE(conn().exec(QStringLiteral("ROLLBACK TRANSACTION")));
    expectNoTransaction();
    // A second BEGIN inside an open transaction nests.
    ASSERT_TRUE(conn().exec(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_TRUE(conn().exec(QStringLiteral("BEGIN TRANSACTION")));
    EXPECT_EQ(conn().transactionDepth(), 2);
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (200, 'inner')")));
    ASSERT_TRUE(conn().exec(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(conn().transactionDepth(), 1);
    ASSERT_TRUE(conn().exec(QStringLiteral("COMMIT TRANSACTION")));
    expectNoTransaction();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_socios WHERE id = 200")).toInt(), 0);
}

TEST_P(DbTransactions, ServerCountsOpenTransactions) {
    EXPECT_EQ(conn().serverOpenTransactions(), 0);
    {
        Transaction tx(conn());
        EXPECT_EQ(conn().serverOpenTransactions(), 1);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(conn().serverOpenTransactions(), 0);
    {
        Transaction tx(conn());
        // Still open after a failed statement (PostgreSQL: open and aborted).
        EXPECT_FALSE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (1, 'x')")));
        EXPECT_EQ(conn().serverOpenTransactions(), 1);
    }
    EXPECT_EQ(conn().serverOpenTransactions(), 0);
    EXPECT_EQ(conn().transactionDepth(), 0);
}

TEST_P(DbTransactions, ServerNowIsTheLocalClock) {
    const QDateTime before = QDateTime::currentDateTime().addSecs(-120);
    const QDateTime now = conn().serverNow();
    ASSERT_TRUE(now.isValid()) << conn().lastError().toStdString();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime().addSecs(120));
    // Also inside a transaction.
    Transaction tx(conn());
    EXPECT_TRUE(conn().serverNow().isValid());
}

VELNOR_DB_TEST_SUITE(DbTransactions);
