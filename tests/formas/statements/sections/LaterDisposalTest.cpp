// A block's reads destroyed on the disposal's own thread: everything handed over is gone
// by the time the disposal is, none on the caller's thread, and what the caller kept of a
// read (a line's text shared with a cell) stays whole.
#include "formas/statements/sections/LaterDisposal.h"

#include "db/Cursor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace statements;

namespace {

struct Counted {
    std::atomic<int>* destroyed;
    std::atomic<int>* onCaller;
    std::thread::id caller;
    bool live = true;
    Counted(std::atomic<int>* d, std::atomic<int>* c) : destroyed(d), onCaller(c), caller(std::this_thread::get_id()) {}
    Counted(Counted&& o) noexcept : destroyed(o.destroyed), onCaller(o.onCaller), caller(o.caller) { o.live = false; }
    ~Counted() {
        if (!live) return;
        ++*destroyed;
        if (std::this_thread::get_id() == caller) ++*onCaller;
    }
};

// More hand-overs than the disposal lets wait (the caller then waits for room): each one
// destroyed once, on the disposal's thread, none left when the disposal goes.
TEST(LaterDisposal, EverythingHandedOverIsDestroyedOffTheCallersThread) {
    std::atomic<int> destroyed{0}, onCaller{0};
    {
        LaterDisposal disposal;
        for (int i = 0; i < 50; ++i) disposal.hand(Counted(&destroyed, &onCaller));
    }
    EXPECT_EQ(destroyed.load(), 50);
    EXPECT_EQ(onCaller.load(), 0);
}

// A text taken from a cell into a line shares the cell's text: the cursor destroyed on
// the other thread leaves the line's text as it was.
TEST(LaterDisposal, TextsSharedWithTheCellsOutliveTheirCursor) {
    QStringList kept;
    {
        LaterDisposal disposal;
        for (int block = 0; block < 20; ++block) {
            Cursor rows(QStringList{QStringLiteral("recibo")});
            for (int r = 0; r < 200; ++r) rows.append({Value(QStringLiteral("R%1-%2").arg(block).arg(r))});
            kept << rows.value(199, 0).toString();
            disposal.hand(std::move(rows));
        }
    }
    ASSERT_EQ(kept.size(), 20);
    for (int block = 0; block < 20; ++block) EXPECT_EQ(kept[block], QStringLiteral("R%1-199").arg(block));
}

}  // namespace
