// The prefix of a credit line inside the save: reserved words, other lines and savings
// products refuse it, and two workstations saving one prefix at once (two lines, or a
// product and a line) cannot both succeed.
#include "TestDb.h"

#include "formas/credit/lines/LinePrefix.h"
#include "formas/savings/product/ProductIdentity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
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

// A product and a line saved with one prefix at the same moment by two workstations, 20
// times: one of them is saved and the other refused with its own message, never both.
// Each save claims the prefixes in its transaction and checks both tables after it.
TEST_P(LinePrefixTest, ProductAndLineSavedAtOnceNeverShareAPrefix) {
    auto lineStation = scratch().openAnother();
    ASSERT_TRUE(lineStation);
    int productsWon = 0, linesWon = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const QString prefix = QStringLiteral("R%1").arg(round, 3, 10, QLatin1Char('0'));
        const QString productCode = QStringLiteral("%1").arg(100 + round, 4, 10, QLatin1Char('0'));
        const QString lineCode = QStringLiteral("%1").arg(100 + round, 10, 10, QLatin1Char('0'));
        std::latch start(2);
        std::optional<product_identity::Refusal> productRefused;
        line::PrefixProblem lineRefused;
        bool productWritten = false, lineWritten = false;
        std::thread product([&] {
            start.arrive_and_wait();
            Transaction t(conn());
            productRefused = product_identity::claimPrefix(conn(), prefix, productCode);
            if (!productRefused)
                productWritten = conn().exec(QStringLiteral("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cprefijopr)"
                                                            " VALUES (?, 'Nuevo', ?)"),
                                             {productCode, prefix}) &&
                                 t.commit();
        });
        std::thread credit([&] {
            start.arrive_and_wait();
            Transaction t(*lineStation);
            lineRefused = line::claimPrefix(*lineStation, prefix, lineCode);
            if (lineRefused.ok())
                lineWritten = lineStation->exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli)"
                                                               " VALUES (?, 'Nueva', ?)"),
                                                {lineCode, prefix}) &&
                              t.commit();
        });
        product.join();
        credit.join();
        const int products = conn().scalar(QStringLiteral("SELECT COUNT(*) FROM decdeducci WHERE cprefijopr = ?"), {prefix}).toInt();
        const int lines = conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crcodlinea WHERE cprefijoli = ?"), {prefix}).toInt();
        ASSERT_EQ(products + lines, 1) << "saved: product " << productWritten << ", line " << lineWritten;
        EXPECT_EQ(products == 1, productWritten);
        EXPECT_EQ(lines == 1, lineWritten);
        if (productWritten) {
            ++productsWon;
            EXPECT_EQ(lineRefused.message, line::kPrefixProduct);
            EXPECT_FALSE(lineRefused.failed);
        } else {
            ++linesWon;
            ASSERT_TRUE(productRefused);
            EXPECT_EQ(productRefused->text, "EL PREFIJO YA EXISTE EN LAS LINEAS DE CREDITO.");
        }
    }
    EXPECT_EQ(productsWon + linesWon, 20);
}

VELNOR_DB_TEST_SUITE(LinePrefixTest);

}  // namespace
