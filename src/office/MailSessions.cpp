#include "MailSessions.h"

#include <algorithm>
#include <chrono>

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
    if (m_login == Login::Refused) {
        // Never offered: the account is refused.
        m_done.push_back({tag, m_refusal});
        return;
    }
    // The sessions start with the first message.
    if (m_threads.empty()) {
        m_live = m_sessions;
        for (int i = 0; i < m_sessions; ++i) m_threads.emplace_back([this] { work(); });
    }
    m_changed.wait(l, [this] { return int(m_jobs.size()) + m_busy < std::max(1, m_live - m_resting); });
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
    bool loggedIn = false;   // this session has had a message taken
    int turnedAway = 0;      // in a row
    for (;;) {
        // Until one session's login is proven, the others wait for it: a wrong password is
        // tried once, not by every session at once.
        m_changed.wait(l, [&] {
            return m_closing || (!m_jobs.empty() && (loggedIn || m_login != Login::Trying));
        });
        if (m_jobs.empty()) break;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        if (m_login == Login::Refused) {
            m_done.push_back({job.tag, m_refusal});
            m_changed.notify_all();
            continue;
        }
        const bool firstLogin = !loggedIn && m_login == Login::NotTried;
        if (firstLogin) m_login = Login::Trying;
        ++m_busy;
        l.unlock();
        MailResult r = session.send(job.message);
        l.lock();
        --m_busy;
        if (r.sent) loggedIn = true;
        if (r.loginRefused) {
            m_login = Login::Refused;
            m_refusal = r;
            m_refusal.sent = false;
            // The messages waiting are answered now, unsent.
            for (Job& waiting : m_jobs) m_done.push_back({waiting.tag, m_refusal});
            m_jobs.clear();
        } else if (r.sent) {
            m_login = Login::Proven;
        } else if (firstLogin) {
            m_login = Login::NotTried;   // not known yet: the next session tries
        }
        if (!r.sent && r.turnedAway && !r.loginRefused && m_live > 1) {
            // The server would not take this session now; the others go on with its message.
            m_jobs.push_front(std::move(job));
            m_changed.notify_all();
            if (++turnedAway >= kTurnAwaysToEnd) break;
            ++m_resting;
            m_changed.wait_for(l, std::chrono::milliseconds(kRestMs * turnedAway), [this] { return m_closing; });
            --m_resting;
            continue;
        }
        turnedAway = 0;
        m_done.push_back({job.tag, std::move(r)});
        m_changed.notify_all();
    }
    --m_live;
    l.unlock();
    m_changed.notify_all();
}

}  // namespace office
