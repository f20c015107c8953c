/*
 * Queues objects under one mutex for a single worker thread, which takes them oldest first and
 * destroys them.
 */
#include "LaterDisposal.h"

namespace statements {

namespace {
constexpr size_t kMostWaiting = 2;
}

// m_thread is declared last, so the lock, condition, queue and flag exist before work() starts.
LaterDisposal::LaterDisposal() : m_thread([this] { work(); }) {}

LaterDisposal::~LaterDisposal() {
    {
        // Without the lock, m_stop could change between the worker's test and its sleep, and the
        // wake-up be lost.
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void LaterDisposal::handOver(std::shared_ptr<void> object) {
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [this] { return m_waiting.size() < kMostWaiting; });
    m_waiting.push_back(std::move(object));
    lock.unlock();
    m_changed.notify_all();
}

void LaterDisposal::work() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
        if (m_waiting.empty()) return;   // stopping, and nothing left
        std::shared_ptr<void> object = std::move(m_waiting.front());
        m_waiting.pop_front();
        lock.unlock();
        m_changed.notify_all();   // room for a caller that waits
        // Left to the end of the scope, this would run after lock.lock() and hold up callers.
        object.reset();           // the destruction itself, the lock not held
        lock.lock();
    }
}

}  // namespace statements
