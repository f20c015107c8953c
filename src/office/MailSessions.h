#pragma once
// Messages sent over a few SMTP sessions at once, each session a thread of its own with its
// own MailSession (its connection kept from message to message). post() hands a message
// over with a tag and waits while as many messages as there are sessions are under way, so
// none waits unsent in a queue; take() answers the finished ones with their tags. A session
// whose connection the server turns away while another session is alive (no connection, or
// 421 before any message: a server busy for a moment, or one that takes fewer sessions)
// hands its message back to the others and rests a moment before it takes messages again;
// turned away kTurnAwaysToEnd times in a row it ends. The last session never ends that
// way, so every message is sent by one of them or answered with its failure.
// The account's login is tried by one session first: the others wait until it has logged
// in. A refused login ends the sending: no session tries it again, and every message
// handed over, before or after, is answered with the server's refusal (loginRefused),
// unsent, since each try counts against the account.
//
//   office::MailSessions mail(settings, 4);
//   for (...) mail.post(n, message);   // and, between posts, mail.take(false)
//   for (const auto& d : mail.take(true)) ... d.tag, d.result
#include "MailSender.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace office {

class MailSessions {
public:
    static constexpr int kSessions = 4;

    struct Done {
        int tag = 0;
        MailResult result;
    };

    MailSessions(MailSettings settings, int sessions = kSessions, int maxMessages = MailSession::kMaxMessages);
    // Waits for the messages under way; the sessions end (QUIT).
    ~MailSessions();
    MailSessions(const MailSessions&) = delete;
    MailSessions& operator=(const MailSessions&) = delete;

    void post(int tag, MailMessage message);
    // The messages finished since the last take; with `all`, after every message handed
    // over has finished.
    std::vector<Done> take(bool all);

private:
    static constexpr int kTurnAwaysToEnd = 3;
    static constexpr int kRestMs = 500;   // times the turn-aways in a row

    struct Job {
        int tag = 0;
        MailMessage message;
    };
    enum class Login { NotTried, Trying, Proven, Refused };
    void work();

    MailSettings m_settings;
    int m_sessions;
    int m_maxMessages;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::vector<Done> m_done;
    int m_busy = 0;       // messages being sent
    int m_live = 0;       // sessions not ended
    int m_resting = 0;    // sessions resting after a turn-away
    Login m_login = Login::NotTried;
    MailResult m_refusal;   // the refused login's answer
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

}  // namespace office
