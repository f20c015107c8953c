/*
 * Hands messages from the owner's thread to one worker and brings the results back. post fills
 * m_jobs, work sends and fills m_finished, and deliver empties that on the owner's thread; m_lock
 * guards both queues and m_busy. No callback or sending runs with the lock held, so a callback may
 * post again.
 */
#include "MailQueue.h"

#include <QTimer>

namespace office {

MailQueue::MailQueue(QObject* parent) : QObject(parent) {}

MailQueue::~MailQueue() { close(std::chrono::milliseconds(0)); }

QString MailQueue::cancelledMessage() {
    return QStringLiteral("No se envió el correo: la ventana se cerró antes de que terminara el envío.");
}

void MailQueue::post(MailMessage message, Send send, Done done) {
    if (m_closing) {
        MailResult r;
        r.answer = cancelledMessage();
        if (done) done(r);
        return;
    }
    {
        std::lock_guard<std::mutex> l(m_lock);
        m_jobs.push_back({std::move(message), std::move(send), std::move(done)});
        // The worker starts with the first message: a window that sends none has none.
        if (!m_worker.joinable()) m_worker = std::thread([this] { work(); });
    }
    m_wake.notify_one();
}

void MailQueue::work() {
    // Makes m_stop the current stop of this thread, where a session opened by a sending picks it
    // up.
    MailStop::Scope stop(&m_stop);
    for (;;) {
        std::unique_lock<std::mutex> l(m_lock);
        m_wake.wait(l, [this] { return !m_jobs.empty() || m_closing; });
        // During the grace the close is already set but jobs remain, so the worker goes on; it
        // ends at an empty queue or a requested stop.
        if (m_jobs.empty() || m_stop.requested()) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set under the same lock as the pop, or close and idle could see an empty queue while a
        // message is being sent.
        m_busy = true;
        l.unlock();
        MailResult r = job.send ? job.send(job.message) : MailResult{};
        // A message stopped by the close says so, whatever libcurl answered.
        if (!r.sent && m_stop.requested()) r.answer = cancelledMessage();
        l.lock();
        m_busy = false;
        m_finished.emplace_back(std::move(job.done), std::move(r));
        l.unlock();
        m_settled.notify_all();
        QMetaObject::invokeMethod(this, [this] { deliver(false); }, Qt::QueuedConnection);
    }
}

void MailQueue::deliver(bool evenWhenHeld) {
    if (!evenWhenHeld && m_hold && m_hold()) {
        QTimer::singleShot(50, this, [this] { deliver(false); });
        return;
    }
    std::deque<std::pair<Done, MailResult>> ready;
    {
        std::lock_guard<std::mutex> l(m_lock);
        // Takes everything finished so far, so a later queued deliver may find nothing and do
        // nothing.
        ready.swap(m_finished);
    }
    for (auto& [done, result] : ready)
        if (done) done(result);
}

bool MailQueue::idle() {
    std::lock_guard<std::mutex> l(m_lock);
    return m_jobs.empty() && !m_busy && m_finished.empty();
}

void MailQueue::close(std::chrono::milliseconds grace) {
    // Only the first close does the work; the destructor's call after it returns here.
    if (m_closing.exchange(true)) return;
    std::deque<Job> unsent;
    {
        std::unique_lock<std::mutex> l(m_lock);
        m_wake.notify_all();
        // What is queued may still go within the grace; each outcome is handed back here.
        const auto until = std::chrono::steady_clock::now() + grace;
        while (!(m_jobs.empty() && !m_busy)) {
            if (m_settled.wait_until(l, until) == std::cv_status::timeout) break;
            l.unlock();
            deliver(true);
            l.lock();
        }
        // Taken away before the stop, so the worker finds no further job; these are answered
        // below, after the finished ones.
        unsent.swap(m_jobs);
    }
    // Outside the queue's lock: the worker takes it as soon as its sending ends.
    m_stop.request();
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    deliver(true);
    for (Job& job : unsent) {
        MailResult r;
        r.answer = cancelledMessage();
        if (job.done) job.done(r);
    }
}

}  // namespace office
