#pragma once
// Mail sent off the window's thread: messages are queued to one worker thread, which
// sends them in order, and each outcome is handed back on the thread that owns the queue
// (through its event loop), so whatever records it uses that thread's database
// connection, as every other write of the window does. Neither SQLite's nor libpq's
// connection is shared between threads.
//
// Closing (the window closing, or the program ending) waits a short grace for what is
// queued, handing back each outcome; then the message being sent is stopped (its
// connection shut, MailStop) and those
// not started are not sent: each of them is handed back as failed, with cancelledMessage(),
// so none is lost without a trace. After closing, a message posted is handed back failed
// at once.
#include "MailSender.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace office {

class MailQueue : public QObject {
public:
    using Send = std::function<MailResult(const MailMessage&)>;
    using Done = std::function<void(const MailResult&)>;

    static constexpr std::chrono::milliseconds kCloseGrace{5000};

    explicit MailQueue(QObject* parent = nullptr);
    ~MailQueue() override;

    // `send` runs on the worker; `done` later on this object's thread with its result.
    void post(MailMessage message, Send send, Done done);
    // While `hold` answers true, outcomes wait (for instance while the connection that
    // records them is inside a transaction that may still roll back).
    void holdWhile(std::function<bool()> hold) { m_hold = std::move(hold); }
    // Waits up to `grace` for the queue to empty, then stops the rest (see above). Every
    // `done` has run when it returns.
    void close(std::chrono::milliseconds grace = kCloseGrace);
    bool closing() const { return m_closing; }
    // Nothing queued, being sent or waiting to be handed back.
    bool idle();

    static QString cancelledMessage();

private:
    struct Job {
        MailMessage message;
        Send send;
        Done done;
    };
    void work();
    void deliver(bool evenWhenHeld);

    std::mutex m_lock;
    std::condition_variable m_wake;      // the worker: a job or the close
    std::condition_variable m_settled;   // the close: the worker finished a job
    std::deque<Job> m_jobs;
    std::deque<std::pair<Done, MailResult>> m_finished;
    bool m_busy = false;
    std::atomic<bool> m_closing{false};
    MailStop m_stop;
    std::thread m_worker;
    std::function<bool()> m_hold;
};

}  // namespace office
