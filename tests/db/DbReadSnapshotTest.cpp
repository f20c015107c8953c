// A read snapshot: its reads see one state of the database, it writes nothing and it
// leaves no transaction open, also when it joins a caller's transaction.
#include "TestDb.h"

#include "db/ReadSnapshot.h"

namespace {

class DbReadSnapshotTest : public DbTest {
protected:
    int rowsOf(Connection& c) {
        Cursor out;
        EXPECT_TRUE(c.exec("SELECT COUNT(*) FROM vn_snap", {}, &out)) << c.lastError().toStdString();
        return out.isEmpty() ? -1 : int(out.value(0, 0).toInt());
    }
};

TEST_P(DbReadSnapshotTest, ReadsOneStateAndLeavesNoTransaction) {
    ASSERT_TRUE(conn().exec("CREATE TABLE vn_snap (n INTEGER)"));
    ASSERT_TRUE(conn().exec("INSERT INTO vn_snap (n) VALUES (1)"));
    {
        ReadSnapshot snapshot(conn());
        ASSERT_TRUE(snapshot.ok()) << conn().lastError().toStdString();
        EXPECT_TRUE(conn().inTransaction());
        EXPECT_EQ(rowsOf(conn()), 1);
        if (isPg()) {
            // Another workstation's committed row is not seen until the snapshot ends, and
            // the snapshot itself cannot write.
            auto other = scratch().openAnother();
            ASSERT_TRUE(other->exec("INSERT INTO vn_snap (n) VALUES (2)")) << other->lastError().toStdString();
            EXPECT_EQ(rowsOf(conn()), 1);
            EXPECT_FALSE(conn().exec("INSERT INTO vn_snap (n) VALUES (3)"));
        }
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(conn().serverOpenTransactions(), 0);
    EXPECT_EQ(rowsOf(conn()), isPg() ? 2 : 1);
}

TEST_P(DbReadSnapshotTest, InsideACallersTransactionOpensNothing) {
    ASSERT_TRUE(conn().exec("CREATE TABLE vn_snap (n INTEGER)"));
    ASSERT_TRUE(conn().begin());
    ASSERT_TRUE(conn().exec("INSERT INTO vn_snap (n) VALUES (1)"));
    {
        ReadSnapshot snapshot(conn());
        EXPECT_TRUE(snapshot.ok());
        EXPECT_EQ(conn().transactionDepth(), 1);
        EXPECT_EQ(rowsOf(conn()), 1);
    }
    EXPECT_EQ(conn().transactionDepth(), 1);
    ASSERT_TRUE(conn().commit());
    EXPECT_EQ(rowsOf(conn()), 1);
}

}  // namespace

VELNOR_DB_TEST_SUITE(DbReadSnapshotTest);
