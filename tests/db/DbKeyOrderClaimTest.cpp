// Rows claimed by their keys, one after another in the keys' code-point order, for the
// rest of the open transaction: what another session then can and cannot take.
#include "TestDb.h"

#include "db/RowClaim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class DbKeyOrderClaim : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_instancias (cmiembro VARCHAR(20), cproducto VARCHAR(4),"
                                               " nsaldo INTEGER, PRIMARY KEY (cmiembro, cproducto))")));
        std::vector<Params> rows;
        for (int i = 0; i < 1200; ++i) rows.push_back({QStringLiteral("M%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("0005"), 0});
        for (const char* m : {"a", "B", "c"}) rows.push_back({QString::fromLatin1(m), QStringLiteral("0005"), 0});
        QString error;
        ASSERT_TRUE(conn().insertRows(QStringLiteral("tdb_instancias"), {"cmiembro", "cproducto", "nsaldo"}, rows, &error))
            << error.toStdString();
    }
    static const QStringList& columns() {
        static const QStringList c{QStringLiteral("cmiembro"), QStringLiteral("cproducto")};
        return c;
    }
    // Whether `other` can take the row now, without waiting.
    static bool free(Connection& other, const char* member) {
        if (!other.begin()) return false;
        const bool taken = other.exec(QStringLiteral("SELECT 1 FROM tdb_instancias WHERE cmiembro = ? AND cproducto = '0005'"
                                                     " FOR UPDATE NOWAIT"),
                                      {QString::fromLatin1(member)});
        other.rollback();
        return taken;
    }
};

TEST_P(DbKeyOrderClaim, OutsideATransactionNothingIsClaimed) {
    QString error;
    EXPECT_FALSE(rowclaim::claimInKeyOrder(conn(), QStringLiteral("tdb_instancias"), columns(), {{"a", "0005"}}, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(conn().begin());
    EXPECT_FALSE(rowclaim::claimInKeyOrder(conn(), QStringLiteral("tdb_instancias"), columns(), {{"a"}}, &error))
        << "a key without every column";
    EXPECT_FALSE(rowclaim::claimInKeyOrder(conn(), QStringLiteral("tdb; DROP"), columns(), {{"a", "0005"}}, &error));
    conn().rollback();
}

// Every key claimed, past the statement's thousand keys, and nothing else; a key without
// a row claims nothing.
TEST_P(DbKeyOrderClaim, TheKeysRowsAreHeldUntilTheTransactionEnds) {
    if (!isPg()) GTEST_SKIP() << "row locks between sessions: PostgreSQL (SQLite's write transaction excludes every writer)";
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    std::vector<QStringList> keys;
    for (int i = 1199; i >= 0; i -= 2) keys.push_back({QStringLiteral("M%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("0005")});
    keys.push_back({QStringLiteral("Z"), QStringLiteral("0005")});
    ASSERT_TRUE(conn().begin());
    QString error;
    ASSERT_TRUE(rowclaim::claimInKeyOrder(conn(), QStringLiteral("tdb_instancias"), columns(), keys, &error)) << error.toStdString();
    EXPECT_FALSE(free(*other, "M0001"));
    EXPECT_FALSE(free(*other, "M1199"));
    EXPECT_TRUE(free(*other, "M1198"));
    EXPECT_TRUE(free(*other, "a"));
    ASSERT_TRUE(conn().commit());
    EXPECT_TRUE(free(*other, "M1199"));
}

// The rows are taken one after another in code-point order ("B" before "a" before "c"),
// whatever order the keys come in: a claim that meets a row another session holds has
// taken those before it and none after it.
TEST_P(DbKeyOrderClaim, RowsAreTakenInCodePointOrder) {
    if (!isPg()) GTEST_SKIP() << "row locks between sessions: PostgreSQL";
    auto holder = scratch().openAnother(), claimer = scratch().openAnother(), looker = scratch().openAnother();
    ASSERT_TRUE(holder && claimer && looker);
    ASSERT_TRUE(holder->begin());
    ASSERT_TRUE(holder->exec(QStringLiteral("UPDATE tdb_instancias SET nsaldo = 1 WHERE cmiembro = 'a'")));
    bool claimed = false;
    std::thread t([&] {
        claimer->begin();
        claimed = rowclaim::claimInKeyOrder(*claimer, QStringLiteral("tdb_instancias"), columns(),
                                            {{"c", "0005"}, {"a", "0005"}, {"B", "0005"}}, nullptr);
        claimer->commit();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(free(*looker, "B")) << "taken before the held row";
    EXPECT_TRUE(free(*looker, "c")) << "not taken while the claim waits for the held row";
    ASSERT_TRUE(holder->commit());
    t.join();
    EXPECT_TRUE(claimed);
}

VELNOR_DB_TEST_SUITE(DbKeyOrderClaim);

}  // namespace
