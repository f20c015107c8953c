// The prefix of a credit line inside the save: reserved words, other lines and savings
// products refuse it, and two workstations saving one prefix at once cannot both succeed.
#include "TestDb.h"

#include "formas/credit/lines/LinePrefix.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class LinePrefixTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli) VALUES"
                                               " ('0000000015', 'Vivienda', 'VIVI')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cprefijopr) VALUES"
                                               " ('0001', 'Ahorro', 'AHOR')")));
    }
    static bool insertLine(Connection& c, const char* code, const char* prefix) {
        return c.exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli) VALUES (?, 'Otra', ?)"),
                      {QString::fromLatin1(code), QString::fromLatin1(prefix)});
    }
};

// Inside the save the prefix is refused as on leaving its box.
TEST_P(LinePrefixTest, ClaimedInsideTheSaveRefusedWhenReservedOrTaken) {
    struct Case {
        const char* prefix;
        const char* code;
        QString message;
    };
    const Case cases[] = {
        {"SORX", "0000000020", {}},
        {"WEB1", "0000000020", line::kPrefixReserved},
        {"VIVI", "0000000020", line::kPrefixOtherLine},
        {"VIVI", "0000000015", {}},   // the line's own prefix
        {"AHOR", "0000000015", line::kPrefixProduct},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        Transaction t(conn());
        const line::PrefixProblem r = line::claimPrefix(conn(), QString::fromLatin1(c.prefix), QString::fromLatin1(c.code));
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(r.failed);
        t.rollback();
    }
}

// Two workstations save two new lines with one prefix: the second waits for the first's
// transaction and is then refused.
TEST_P(LinePrefixTest, TwoWorkstationsSavingOnePrefixOneIsRefused) {
    if (!conn().isPostgres()) GTEST_SKIP() << "row locks across connections";
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    Transaction first(conn());
    ASSERT_TRUE(line::claimPrefix(conn(), QStringLiteral("NUEV"), QStringLiteral("0000000020")).ok());
    ASSERT_TRUE(insertLine(conn(), "0000000020", "NUEV"));
    line::PrefixProblem second;
    std::atomic<bool> secondDone = false;
    std::thread workstation([&] {
        Transaction t(*other);
        second = line::claimPrefix(*other, QStringLiteral("NUEV"), QStringLiteral("0000000030"));
        if (second.ok()) insertLine(*other, "0000000030", "NUEV");
        t.commit();
        secondDone = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(secondDone);   // waiting for the first save
    ASSERT_TRUE(first.commit());
    workstation.join();
    EXPECT_EQ(second.message, line::kPrefixOtherLine);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crcodlinea WHERE cprefijoli = 'NUEV'")).toInt(), 1);
}

VELNOR_DB_TEST_SUITE(LinePrefixTest);

}  // namespace
