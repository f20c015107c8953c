// Writes sent ahead (Connection::sendAhead, insertRowsAhead): on PostgreSQL, inside a
// transaction, they are held and go out with the next statement; elsewhere they run at
// once. Either way a failing one fails its transaction with its own message: nothing of the
// transaction lands, every later statement of it is refused, and the next transaction
// starts clean.
#include "DbListing.h"
#include "DbPrinters.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

class DbSendAhead : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_saldos (id INTEGER PRIMARY KEY, nsaldo NUMERIC(14,2) NOT NULL)")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_saldos (id, nsaldo) VALUES (1, 100), (2, 50)")));
    }
    QStringList saldos() { return listing(conn(), QStringLiteral("SELECT id, nsaldo FROM tdb_saldos ORDER BY id")); }
    static AheadCheck oneRow(const char* message) {
        AheadCheck check;
        check.rows = 1;
        check.failed = [] { return QStringLiteral("No se actualizó el saldo."); };
        check.otherRows = [message] { return QString::fromUtf8(message); };
        return check;
    }
};

// A failing write and what follows it in the same transaction: the write's message, the
// refusal of what follows, and nothing of the transaction left.
TEST_P(DbSendAhead, AFailingWriteFailsItsTransaction) {
    struct Case {
        const char* name;
        QString sql;
        Params params;
        AheadCheck check;
        QString message;
        // What comes after the write: a read, a tolerated read, a batch, or the commit itself.
        enum class Then { Read, Tolerant, Batch, Commit } then;
    };
    AheadCheck engineText;
    engineText.failed = [this] { return QStringLiteral("Inconsistencia: ") + conn().lastError().left(9); };
    const QString duplicate = isPg() ? QStringLiteral("Inconsistencia: ERROR:  d") : QStringLiteral("Inconsistencia: UNIQUE co");
    Case cases[] = {
        {"a duplicate key, then a read", QStringLiteral("INSERT INTO tdb_saldos (id, nsaldo) VALUES (?, ?)"), {1, 5}, engineText,
         duplicate, Case::Then::Read},
        {"no row changed, then a read", QStringLiteral("UPDATE tdb_saldos SET nsaldo = nsaldo - ? WHERE id = ?"), {5, 9},
         oneRow("No existe el saldo 9."), QStringLiteral("No existe el saldo 9."), Case::Then::Read},
        {"no row changed, then the commit", QStringLiteral("UPDATE tdb_saldos SET nsaldo = nsaldo - ? WHERE id = ?"), {5, 9},
         oneRow("No existe el saldo 9."), QStringLiteral("No existe el saldo 9."), Case::Then::Commit},
        {"a duplicate key, then the commit", QStringLiteral("INSERT INTO tdb_saldos (id, nsaldo) VALUES (?, ?)"), {2, 5},
         engineText, duplicate, Case::Then::Commit},
        {"a NULL refused, then a tolerated read", QStringLiteral("INSERT INTO tdb_saldos (id, nsaldo) VALUES (?, ?)"),
         {7, Value()}, engineText, isPg() ? QStringLiteral("Inconsistencia: ERROR:  n") : QStringLiteral("Inconsistencia: NOT NULL "),
         Case::Then::Tolerant},
        {"two rows changed, then a batch", QStringLiteral("UPDATE tdb_saldos SET nsaldo = nsaldo + ?"), {1},
         oneRow("Se esperaba un saldo."), QStringLiteral("Se esperaba un saldo."), Case::Then::Batch},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Transaction tx(conn());
            ASSERT_TRUE(tx.ok());
            ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_saldos SET nsaldo = 0 WHERE id = 2")));
            ASSERT_TRUE(conn().sendAhead(QStringLiteral("INSERT INTO tdb_saldos (id, nsaldo) VALUES (?, ?)"), {3, 30}));
            // SQLite answers at once; PostgreSQL with the next statement.
            EXPECT_EQ(conn().sendAhead(c.sql, c.params, c.check), isPg());
            if (!isPg()) EXPECT_EQ(conn().aheadFailure(), c.message);
            bool next = true;
            std::vector<Params> many;
            switch (c.then) {
            case Case::Then::Read: next = conn().exec(QStringLiteral("SELECT COUNT(*) FROM tdb_saldos")); break;
            case Case::Then::Tolerant: next = conn().execTolerant(QStringLiteral("SELECT COUNT(*) FROM tdb_saldos")); break;
            case Case::Then::Batch:
                for (int i = 0; i < 1100; ++i) many.push_back({100 + i, i});
                next = conn().insertRows(QStringLiteral("tdb_saldos"), {"id", "nsaldo"}, many, nullptr);
                break;
            case Case::Then::Commit: next = tx.commit(); break;
            }
            EXPECT_FALSE(next);
            EXPECT_EQ(conn().aheadFailure(), c.message);
            // The rest of the transaction is refused with the write's message, the commit too.
            if (c.then != Case::Then::Commit) {
                EXPECT_FALSE(conn().exec(QStringLiteral("SELECT 1")));
                EXPECT_EQ(conn().lastError(), c.message);
                EXPECT_FALSE(conn().sendAhead(QStringLiteral("DELETE FROM tdb_saldos"), {}));
                EXPECT_FALSE(tx.commit());
            }
            EXPECT_EQ(conn().lastError(), c.message);
        }
        EXPECT_EQ(conn().serverOpenTransactions(), 0);
        EXPECT_EQ(saldos(), QStringList({"1|100", "2|50"}));
        // The next transaction starts clean.
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        EXPECT_TRUE(conn().aheadFailure().isEmpty());
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT 1")));
    }
}

// Writes that work: in order, seen by the reads after them, landing with the commit; those
// held when a transaction or a savepoint rolls back are dropped with it.
TEST_P(DbSendAhead, HeldWritesLandInOrderOrGoWithTheirRollback) {
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        EXPECT_EQ(conn().serverOpenTransactions(), 1);
        EXPECT_TRUE(conn().sendAhead(QStringLiteral("UPDATE tdb_saldos SET nsaldo = nsaldo - ? WHERE id = ?"), {30, 1},
                                     oneRow("No existe el saldo 1.")));
        EXPECT_TRUE(conn().sendAhead(QStringLiteral("UPDATE tdb_saldos SET nsaldo = nsaldo * 2 WHERE id = ?"), {1}, oneRow("x")));
        EXPECT_TRUE(conn().insertRowsAhead(QStringLiteral("tdb_saldos"), {"id", "nsaldo"}, {{3, 3}, {4, Decimal::parse(u"4.25").value()}}));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nsaldo FROM tdb_saldos WHERE id = 1")).toString(), QStringLiteral("140"));
        // A savepoint sends what was held before it; what is held after it goes with its rollback.
        {
            Transaction inner(conn());
            ASSERT_TRUE(inner.ok());
            EXPECT_TRUE(conn().sendAhead(QStringLiteral("DELETE FROM tdb_saldos WHERE id = ?"), {4}));
            inner.rollback();
        }
        EXPECT_TRUE(conn().sendAhead(QStringLiteral("UPDATE tdb_saldos SET nsaldo = 0 WHERE id = ?"), {2}, oneRow("x")));
        EXPECT_TRUE(tx.commit()) << conn().lastError().toStdString();
    }
    EXPECT_EQ(saldos(), QStringList({"1|140", "2|0", "3|3", "4|4.25"}));
    {
        Transaction tx(conn());
        EXPECT_TRUE(conn().sendAhead(QStringLiteral("DELETE FROM tdb_saldos WHERE id > ?"), {2}));
        tx.rollback();
    }
    EXPECT_EQ(conn().serverOpenTransactions(), 0);
    EXPECT_EQ(saldos(), QStringList({"1|140", "2|0", "3|3", "4|4.25"}));
    // Outside a transaction a write runs at once, and its failure is told at once.
    EXPECT_FALSE(conn().sendAhead(QStringLiteral("UPDATE tdb_saldos SET nsaldo = 1 WHERE id = ?"), {9}, oneRow("No existe el saldo 9.")));
    EXPECT_EQ(conn().aheadFailure(), QStringLiteral("No existe el saldo 9."));
    EXPECT_TRUE(conn().exec(QStringLiteral("SELECT 1")));
    // A value the layer refuses is refused at once, inside a transaction too.
    Transaction tx(conn());
    EXPECT_FALSE(conn().sendAhead(QStringLiteral("UPDATE tdb_saldos SET nsaldo = nsaldo WHERE id = 1 AND ? IS NOT NULL"),
                                  {QStringLiteral("a") + QChar(u'\0')}));
    EXPECT_FALSE(conn().aheadFailure().isEmpty());
    EXPECT_FALSE(tx.commit());
}

// A small batch goes as one INSERT on PostgreSQL: every kind of value reads back as the
// COPY of a larger batch writes it.
TEST_P(DbSendAhead, RowsByOneStatementReadBackAsABatchWritesThem) {
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_valores (id INTEGER, nentero INTEGER, nmonto NUMERIC(14,2),"
                                           " nreal DOUBLE PRECISION, ctexto VARCHAR(20), dfecha DATE, dmarca TIMESTAMP)")));
    const QStringList columns{"id", "nentero", "nmonto", "nreal", "ctexto", "dfecha", "dmarca"};
    const Params row{1, qint64(-7), Decimal::parse(u"12.5").value(), 0.1, QStringLiteral("a\tb\\c\nñ"),
                     QDate(2026, 12, 29), QDateTime(QDate(2026, 12, 29), QTime(10, 5, 7, 250))};
    const Params nulls{2, Value(), Value(), Value(), Value(), Value(), QDateTime(QDate(2026, 1, 1), QTime(0, 0))};
    Transaction tx(conn());
    ASSERT_TRUE(conn().insertRowsAhead(QStringLiteral("tdb_valores"), columns, {row, nulls}));
    auto batch = conn().batchInsert(QStringLiteral("tdb_valores"), columns);
    Params copied = row, copiedNulls = nulls;
    copied[0] = 11;
    copiedNulls[0] = 12;
    ASSERT_TRUE(batch->add(copied) && batch->add(copiedNulls));
    ASSERT_TRUE(batch->finish()) << batch->error().toStdString();
    // A row of another width, and a date the text form cannot carry, are refused.
    EXPECT_FALSE(conn().insertRowsAhead(QStringLiteral("tdb_valores"), columns, {{3, 4}}));
    tx.rollback();
    Transaction again(conn());
    QString error;
    if (isPg()) {
        EXPECT_FALSE(conn().insertRows(QStringLiteral("tdb_valores"), {"id", "dfecha"}, {{5, QDate(10000, 1, 1)}}, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    again.rollback();
    Transaction tx2(conn());
    ASSERT_TRUE(conn().insertRowsAhead(QStringLiteral("tdb_valores"), columns, {row, nulls}));
    batch = conn().batchInsert(QStringLiteral("tdb_valores"), columns);
    ASSERT_TRUE(batch->add(copied) && batch->add(copiedNulls));
    ASSERT_TRUE(batch->finish()) << batch->error().toStdString();
    ASSERT_TRUE(tx2.commit()) << conn().lastError().toStdString();
    const QStringList statement = listing(conn(), QStringLiteral("SELECT nentero, nmonto, nreal, ctexto, dfecha, dmarca FROM"
                                                                 " tdb_valores WHERE id < 10 ORDER BY id"));
    const QStringList copy = listing(conn(), QStringLiteral("SELECT nentero, nmonto, nreal, ctexto, dfecha, dmarca FROM"
                                                            " tdb_valores WHERE id > 10 ORDER BY id"));
    ASSERT_EQ(statement.size(), 2);
    EXPECT_EQ(statement, copy);
    EXPECT_TRUE(statement[0].contains(QStringLiteral("a\tb\\c\nñ"))) << statement[0].toStdString();
}

// Plans made once for any values hold for the transaction that asked for them and end
// with it, committed or rolled back: the session's other statements keep their own plans.
TEST_P(DbSendAhead, PlansForAnyValuesEndWithTheTransaction) {
    if (!isPg()) GTEST_SKIP() << "SQLite plans a statement once anyway";
    const QString mode = QStringLiteral("SELECT current_setting('plan_cache_mode')");
    const QString usual = conn().scalar(mode).toString();
    ASSERT_FALSE(usual.isEmpty()) << conn().lastError().toStdString();
    for (const bool commit : {true, false}) {
        Transaction tx(conn());
        conn().planForAnyValues();
        EXPECT_EQ(conn().scalar(mode).toString(), QStringLiteral("force_generic_plan"));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nsaldo FROM tdb_saldos WHERE id = ?"), {2}).toString(), QStringLiteral("50"));
        if (commit) EXPECT_TRUE(tx.commit());
        else tx.rollback();
        EXPECT_EQ(conn().scalar(mode).toString(), usual);
    }
    // Outside a transaction it asks for nothing.
    conn().planForAnyValues();
    EXPECT_EQ(conn().scalar(mode).toString(), usual);
}

// A connection lost while writes are held is no refusal of them: the commit that went
// with them fails with the connection's text and no write's message, as a commit whose
// outcome is unknown.
TEST_P(DbSendAhead, ALostConnectionIsNoRefusal) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no connection to lose";
    std::unique_ptr<Connection> desk = scratch().openAnother();
    ASSERT_TRUE(desk);
    const Value pid = desk->scalar(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_FALSE(pid.isNull());
    Transaction tx(*desk);
    ASSERT_TRUE(desk->exec(QStringLiteral("SELECT 1")));
    ASSERT_TRUE(desk->sendAhead(QStringLiteral("UPDATE tdb_saldos SET nsaldo = 0 WHERE id = ?"), {1}, oneRow("x")));
    ASSERT_TRUE(desk->sendAhead(QStringLiteral("INSERT INTO tdb_saldos (id, nsaldo) VALUES (?, ?)"), {8, 8}));
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)"), {pid}));
    EXPECT_FALSE(tx.commit());
    EXPECT_TRUE(desk->aheadFailure().isEmpty()) << desk->aheadFailure().toStdString();
    EXPECT_FALSE(desk->lastError().isEmpty());
    EXPECT_EQ(saldos(), QStringList({"1|100", "2|50"}));
}

VELNOR_DB_TEST_SUITE(DbSendAhead);

}  // namespace
