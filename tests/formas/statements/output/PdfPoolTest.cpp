// The PDF workers' pool without a database: the Thens run on the caller's thread in the
// order the drawings were handed over, whichever finishes first; the caller is never more
// than the window ahead; a cancel drops what was not begun, and what was finished by then
// has its Then; a drawing that throws is that drawing's failure.
#include "formas/statements/output/PdfPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using statements::PdfPool;

namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(PdfPoolTest, ThensRunInTheOrderHandedOverOnTheCallersThread) {
    PdfPool pool(3);
    std::vector<int> order;
    const auto caller = std::this_thread::get_id();
    bool elsewhere = false;
    for (int n = 0; n < 12; ++n) {
        // The first of each three takes longest, so the workers finish them out of order.
        const int ms = n % 3 == 0 ? 30 : 1;
        pool.post([ms, n](QString* why) {
                      sleepMs(ms);
                      if (n == 7) *why = QStringLiteral("sin papel");
                      return n != 7;
                  },
                  [&, n](bool drawn, const QString& why) {
                      elsewhere = elsewhere || std::this_thread::get_id() != caller;
                      order.push_back(drawn ? n : -int(why.size()));
                  });
        EXPECT_LE(pool.pending(), 2 * pool.workers()) << "handed over beyond the window";
    }
    pool.finish();
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, -9, 8, 9, 10, 11}));
    EXPECT_EQ(pool.pending(), 0);
    EXPECT_EQ(pool.finished(), 12);
}

TEST(PdfPoolTest, CancelDropsWhatWasNotBegunAndRunsTheThensOfWhatWasDrawn) {
    PdfPool pool(2);
    std::atomic<int> begun{0}, ended{0};
    std::vector<int> thens;
    for (int n = 0; n < 4; ++n)
        pool.post([&](QString*) {
                      ++begun;
                      sleepMs(100);
                      ++ended;
                      return true;
                  },
                  [&, n](bool drawn, const QString&) { thens.push_back(drawn ? n : -1); });
    for (int waited = 0; begun.load() < 2 && waited < 5000; waited += 1) sleepMs(1);
    pool.cancel();
    EXPECT_EQ(begun.load(), 2) << "the two workers' drawings only";
    EXPECT_EQ(ended.load(), begun.load()) << "a drawing under way is waited for";
    EXPECT_EQ(thens, (std::vector<int>{0, 1})) << "the drawings finished have their Thens, the dropped none";
    EXPECT_EQ(pool.pending(), 0);
    // Drawings finished before the cancel was asked keep their Thens too.
    thens.clear();
    std::atomic<int> drawnSoFar{0};
    for (int n = 0; n < 3; ++n)
        pool.post([&](QString*) { return ++drawnSoFar, true; }, [&, n](bool, const QString&) { thens.push_back(n); });
    for (int waited = 0; drawnSoFar.load() < 3 && waited < 5000; waited += 1) sleepMs(1);
    pool.cancel();
    EXPECT_EQ(thens, (std::vector<int>{0, 1, 2}));
    // The pool takes drawings again after a cancel.
    thens.clear();
    pool.post([](QString*) { return true; }, [&](bool, const QString&) { thens.push_back(9); });
    pool.finish();
    EXPECT_EQ(thens, std::vector<int>{9});
}

// A drawing that throws (a library's failure) fails its own member; the program goes on
// and so do the drawings after it.
TEST(PdfPoolTest, ADrawingThatThrowsIsThatDrawingsFailure) {
    PdfPool pool(2);
    std::vector<std::pair<bool, QString>> thens;
    for (int n = 0; n < 4; ++n)
        pool.post([n](QString*) -> bool {
                      if (n == 1) throw std::runtime_error("sin memoria para la fuente");
                      if (n == 2) throw 42;
                      return true;
                  },
                  [&](bool drawn, const QString& why) { thens.emplace_back(drawn, why); });
    pool.finish();
    ASSERT_EQ(thens.size(), 4u);
    EXPECT_TRUE(thens[0].first);
    EXPECT_FALSE(thens[1].first);
    EXPECT_EQ(thens[1].second, QStringLiteral("No se pudo dibujar el PDF: sin memoria para la fuente"));
    EXPECT_FALSE(thens[2].first);
    EXPECT_EQ(thens[2].second, QStringLiteral("No se pudo dibujar el PDF: error inesperado."));
    EXPECT_TRUE(thens[3].first);
}

}  // namespace
