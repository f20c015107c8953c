#include "MailSessions.h"

#include <algorithm>

namespace office {

MailSessions::MailSessions(MailSettings settings, int sessions, int maxMessages)
    : m_settings(std::move(settings)), m_sessions(std::max(1, sessions)), m_maxMessages(maxMessages) {}

MailSessions::~MailSessions() {
    {
        std::unique_lock<std::mutex> l(m_lock);
        m_changed.wait(l, [this] { return m_jobs.empty() || m_live == 0; });
        m_closing = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void MailSessions::post(int tag, MailMessage message) {
    std::unique_lock<std::mutex> l(m_lock);
    // The sessions start with the first message.
    if (m_threads.empty()) {
        m_live = m_sessions;
        for (int i = 0; i < m_sessions; ++i) m_threads.emplace_back([this] { work(); });
    }
    m_changed.wait(l, [this] { return int(m_jobs.size()) + m_busy < std::max(1, m_live); });
    m_jobs.push_back({tag, std::move(message)});
    l.unlock();
    m_changed.notify_all();
}

std::vector<MailSessions::Done> MailSessions::take(bool all) {
    std::unique_lock<std::mutex> l(m_lock);
    if (all) m_changed.wait(l, [this] { return (m_jobs.empty() || m_live == 0) && m_busy == 0; });
    std::vector<Done> out;
    out.swap(m_done);
    return out;
}

void MailSessions::work() {
    MailSession session(m_settings, m_maxMessages);
    std::unique_lock<std::mutex> l(m_lock);
    for (;;) {
        m_changed.wait(l, [this] { return !m_jobs.empty() || m_closing; });
        if (m_jobs.empty()) break;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_busy;
        l.unlock();
        MailResult r = session.send(job.message);
        l.lock();
        --m_busy;
        if (!r.sent && r.turnedAway && m_live > 1) {
            // The server takes fewer sessions than we have: the others go on with it.
            m_jobs.push_front(std::move(job));
            break;
        }
        m_done.push_back({job.tag, std::move(r)});
        m_changed.notify_all();
    }
    --m_live;
    l.unlock();
    m_changed.notify_all();
}

}  // namespace office
