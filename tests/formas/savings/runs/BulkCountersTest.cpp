// The counters of a bulk run: numbers as one draw per statement would give them, the
// counters written back once, a shared counter of the parameters row, entry numbers held
// by entries already written skipped, and nothing written when the run rolls back.
#include "TestDb.h"

#include "formas/savings/runs/BulkCounters.h"

#include <gtest/gtest.h>

namespace {

using savings::bulk::BulkCounters;

class BulkCountersTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora, cutilconse, nnumconsec, cnumeconse) VALUES"
             " ('PROP', 'PROPIO', '+', 'S', 41, ' '), ('GLOB', 'GLOBAL', '+', 'N', 0, 'nConsecu03')");
        exec("DELETE FROM deparamgen");
        exec("INSERT INTO deparamgen (nconsecu02, nconsecu03) VALUES (500, 7)");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('010', 'TRASPASOS', 100, 'S')");
        // An entry typed earlier holds the number 101.
        exec("INSERT INTO coasientos (cnumasient, ctipasient, dfechaasie, cstatusasi) VALUES ('0000000101', '010', ?, 'N')",
             {QDateTime(QDate(2024, 6, 3), QTime(9, 0))});
    }
    void exec(const char* sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(QString::fromLatin1(sql), p)) << conn().lastError().toStdString(); }
    qint64 number(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }
};
VELNOR_DB_TEST_SUITE(BulkCountersTest);

TEST_P(BulkCountersTest, DrawsInMemoryAndWritesTheCountersOnce) {
    Transaction tx(conn());
    BulkCounters counters(conn());
    std::vector<qint64> own, shared;
    QStringList entries;
    for (int i = 0; i < 3; ++i) {
        own.push_back(counters.movement("PROP"));
        shared.push_back(counters.movement(" GLOB "));
        const auto e = counters.entry("010");
        ASSERT_TRUE(e.ok) << e.message.toStdString();
        EXPECT_TRUE(e.automatic);
        entries << e.number;
    }
    EXPECT_EQ(own, (std::vector<qint64>{41, 42, 43}));
    EXPECT_EQ(shared, (std::vector<qint64>{7, 8, 9}));
    EXPECT_EQ(entries, (QStringList{"0000000100", "0000000102", "0000000103"})) << "the held number is skipped";
    EXPECT_EQ(counters.movement("NONE"), -1);
    // Until the end only the first draw of each counter reached its row.
    EXPECT_EQ(number("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'PROP'"), 42);
    QString why;
    ASSERT_TRUE(counters.finish(&why)) << why.toStdString();
    ASSERT_TRUE(counters.finish(&why)) << "a second finish writes nothing more";
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(number("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'PROP'"), 44);
    EXPECT_EQ(number("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'GLOB'"), 0);
    EXPECT_EQ(number("SELECT nconsecu03 FROM deparamgen"), 10);
    EXPECT_EQ(number("SELECT nconsecu02 FROM deparamgen"), 500);
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '010'"), 104);
}

TEST_P(BulkCountersTest, RolledBackRunLeavesTheCounters) {
    const QString before = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        BulkCounters counters(conn());
        for (int i = 0; i < 4; ++i) {
            counters.movement("PROP");
            counters.entry("010");
        }
        QString why;
        ASSERT_TRUE(counters.finish(&why));
        tx.rollback();
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace
