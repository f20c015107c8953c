#pragma once
// What a block's reads leave behind (their cursors: a value a cell, most texts on the
// heap) destroyed on a thread of its own while the run goes on with the next block,
// instead of the run's thread giving each cell's memory back before it can go on.
//
// What is handed over must share nothing that another thread changes without its own
// care: the cursors, their values and texts count their sharers atomically (Qt's
// implicit sharing, std::shared_ptr), so lines that still share a text with a cell are
// safe.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace statements {

class LaterDisposal {
public:
    LaterDisposal();
    // Waits until everything handed over is destroyed.
    ~LaterDisposal();
    LaterDisposal(const LaterDisposal&) = delete;
    LaterDisposal& operator=(const LaterDisposal&) = delete;

    // `object` moved from and destroyed on the disposal's thread. The caller waits while
    // two earlier hand-overs are still waiting their turn, so that memory does not pile up
    // when the thread falls behind.
    template <class T>
    void hand(T&& object) {
        static_assert(!std::is_lvalue_reference_v<T>, "hand over a temporary or a std::move'd object");
        handOver(std::make_shared<std::decay_t<T>>(std::move(object)));
    }

private:
    void handOver(std::shared_ptr<void> object);
    void work();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<void>> m_waiting;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace statements
