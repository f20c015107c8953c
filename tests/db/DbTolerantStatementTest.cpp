// Connection::execTolerant inside a transaction: a failure the caller ignores leaves the
// transaction as it was and usable on both engines, what worked is kept, and the engine is
// sent only what it needs: no savepoint around a SQLite read, the savepoint, the statement
// and its release in one round trip on PostgreSQL.
#include "DbListing.h"
#include "DbPrinters.h"

#include "TestDb.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class DbTolerantStatements : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_socios (id INTEGER PRIMARY KEY, cnombre VARCHAR(40) NOT NULL,"
                                               " nsaldo NUMERIC(14,2), dalta DATE)")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre, nsaldo, dalta) VALUES"
                                               " (1, 'Pedro', 10.50, '2026-01-31'), (2, 'Ana', NULL, NULL)")));
    }
    QStringList socios() { return listing(conn(), QStringLiteral("SELECT id, cnombre, nsaldo FROM tdb_socios ORDER BY id")); }
};

// Each tolerated statement inside one transaction, after a write of the transaction's own:
// its outcome, what the engine was sent for it, and the transaction still open and usable.
TEST_P(DbTolerantStatements, FailuresLeaveTheTransactionAsItWas) {
    struct Case {
        const char* name;
        QString sql;
        Params params;
        bool ok;
        int rows;  // rowsAffected afterwards
        // Statements sent: SQLite runs a read (or what does not compile) bare; PostgreSQL
        // always sends savepoint, statement and release, and on a failure the rollback to
        // the savepoint and its release.
        qint64 sqlite, postgres;
    };
    const qint64 int64Min = std::numeric_limits<qint64>::min();
    const Case cases[] = {
        {"a read that works", QStringLiteral("SELECT count(*) FROM tdb_socios"), {}, true, 0, 1, 3},
        {"a read of an unknown column", QStringLiteral("SELECT nada FROM tdb_socios"), {}, false, 0, 1, 5},
        {"a read of a missing table", QStringLiteral("SELECT 1 FROM tdb_no_such_table"), {}, false, 0, 1, 5},
        {"a read that fails while it runs", QStringLiteral("SELECT abs(?)"), {int64Min}, false, 0, 1, 5},
        {"a write that works", QStringLiteral("UPDATE tdb_socios SET cnombre = ? WHERE id = ?"), {"Ana María", 2}, true, 1, 3, 3},
        {"a write refused by a key", QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (?, ?)"), {1, "otro"}, false, 0, 4, 5},
        {"a write to a missing table", QStringLiteral("UPDATE tdb_no_such_table SET x = 1"), {}, false, 0, 1, 5},
        {"a write returning its rows", QStringLiteral("UPDATE tdb_socios SET nsaldo = 7 WHERE id = ? RETURNING id"), {2}, true, 1, 3, 3},
    };
    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (3, 'Luis')")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = conn().statementCount();
        EXPECT_EQ(conn().execTolerant(c.sql, c.params), c.ok);
        EXPECT_EQ(conn().statementCount() - before, isPg() ? c.postgres : c.sqlite);
        EXPECT_EQ(conn().lastError().isEmpty(), c.ok) << conn().lastError().toStdString();
        EXPECT_EQ(conn().rowsAffected(), c.rows);
        EXPECT_EQ(conn().transactionDepth(), 1);
        // Still usable: a plain statement works after it.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_socios")).toInt(), 3)
            << conn().lastError().toStdString();
    }
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(socios(), (QStringList{"1|Pedro|10.5", "2|Ana María|7", "3|Luis|"}));
}

// A write that fails after changing some of its rows leaves none of them: SQLite's
// INSERT OR FAIL keeps what it wrote before the failing row unless the savepoint undoes
// it; PostgreSQL undoes the statement itself.
TEST_P(DbTolerantStatements, AWriteFailingHalfwayLeavesNoneOfItsRows) {
    const QString sql = isPg() ? QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (5, 'Eva'), (1, 'otro')")
                               : QStringLiteral("INSERT OR FAIL INTO tdb_socios (id, cnombre) VALUES (5, 'Eva'), (1, 'otro')");
    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    EXPECT_FALSE(conn().execTolerant(sql));
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(socios(), (QStringList{"1|Pedro|10.5", "2|Ana|"}));
}

// Tolerated statements at two depths, turn after turn (their savepoints' names come
// again): a failure undoes only itself, and the inner transaction's rollback undoes the
// inner's tolerated writes while the outer's stay.
TEST_P(DbTolerantStatements, SavepointsUndoTheirOwnAtEachDepth) {
    const QString balance = QStringLiteral("UPDATE tdb_socios SET nsaldo = coalesce(nsaldo, 0) + ? WHERE id = ?");
    const QString duplicate = QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (1, 'otro')");
    Transaction outer(conn());
    ASSERT_TRUE(outer.ok());
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_TRUE(conn().execTolerant(balance, {1, 1})) << conn().lastError().toStdString();
        {
            Transaction inner(conn());
            ASSERT_TRUE(inner.ok());
            EXPECT_TRUE(conn().execTolerant(balance, {100, 2}));
            EXPECT_FALSE(conn().execTolerant(duplicate));
            EXPECT_TRUE(conn().execTolerant(balance, {100, 1}));
            EXPECT_EQ(conn().transactionDepth(), 2);
        }  // rolled back
        EXPECT_EQ(conn().transactionDepth(), 1);
        EXPECT_FALSE(conn().execTolerant(duplicate));
        EXPECT_TRUE(conn().execTolerant(balance, {5, 2}));
    }
    ASSERT_TRUE(outer.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(socios(), (QStringList{"1|Pedro|12.5", "2|Ana|10"}));
}

// What the tolerated statement answers is what exec() answers for it: its rows and their
// types, the rows a write changed and returned, and the engine's own error text.
TEST_P(DbTolerantStatements, AnswersAsAPlainStatement) {
    const QString read = QStringLiteral("SELECT id, cnombre, nsaldo, dalta FROM tdb_socios WHERE id >= ? ORDER BY id");
    const QString write = QStringLiteral("UPDATE tdb_socios SET nsaldo = nsaldo + 1 WHERE id >= ? RETURNING id, nsaldo");
    const QString failing = QStringLiteral("SELECT nada FROM tdb_socios WHERE id = ?");
    Cursor plainRead, plainFailing;
    ASSERT_TRUE(conn().exec(read, {1}, &plainRead));
    EXPECT_FALSE(conn().exec(failing, {1}, &plainFailing));
    const QString plainError = conn().lastError();

    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    Cursor rows;
    ASSERT_TRUE(conn().execTolerant(read, {1}, &rows)) << conn().lastError().toStdString();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.columns(), plainRead.columns());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int k = 0; k < rows.columnCount(); ++k) {
            EXPECT_EQ(rows.value(r, k), plainRead.value(r, k)) << r << "," << k;
            EXPECT_EQ(rows.value(r, k).type(), plainRead.value(r, k).type()) << r << "," << k;
        }
    EXPECT_EQ(rows.value(0, 3).toDate(), QDate(2026, 1, 31));

    Cursor returned;
    ASSERT_TRUE(conn().execTolerant(write, {1}, &returned)) << conn().lastError().toStdString();
    EXPECT_EQ(conn().rowsAffected(), 2);  // NULL + 1 stays NULL, but the row is updated
    EXPECT_EQ(returned.rowCount(), 2);
    EXPECT_EQ(returned.value(0, 1).toDecimal(), Decimal::fromString(QStringLiteral("11.50")));

    Cursor stale = rows;
    EXPECT_FALSE(conn().execTolerant(failing, {1}, &stale));
    EXPECT_EQ(conn().lastError(), plainError);
    EXPECT_EQ(stale.rowCount(), 0);
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(socios(), (QStringList{"1|Pedro|11.5", "2|Ana|"}));
}

// On PostgreSQL a transaction a plain failure has aborted refuses the savepoint itself:
// the tolerated statement fails with the engine's text, nothing is rolled back to a
// savepoint that was never made, and the connection serves again after the rollback.
TEST_P(DbTolerantStatements, AnAbortedTransactionRefusesTheSavepoint) {
    if (!isPg()) GTEST_SKIP() << "SQLite keeps a transaction open after a failed statement";
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        EXPECT_FALSE(conn().exec(QStringLiteral("SELECT nada FROM tdb_socios")));
        Cursor c;
        EXPECT_FALSE(conn().execTolerant(QStringLiteral("SELECT count(*) FROM tdb_socios"), {}, &c));
        EXPECT_TRUE(conn().lastError().contains(QLatin1String("aborted"))) << conn().lastError().toStdString();
        EXPECT_EQ(c.rowCount(), 0);
    }
    EXPECT_EQ(conn().serverOpenTransactions(), 0);
    Transaction tx(conn());
    ASSERT_TRUE(conn().execTolerant(QStringLiteral("UPDATE tdb_socios SET cnombre = 'Ana Luisa' WHERE id = 2")))
        << conn().lastError().toStdString();
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(socios(), (QStringList{"1|Pedro|10.5", "2|Ana Luisa|"}));
}

VELNOR_DB_TEST_SUITE(DbTolerantStatements);

}  // namespace
