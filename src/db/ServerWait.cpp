#include "ServerWait.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>

namespace serverwait {

namespace {

std::atomic<Interruption*> g_interruption{nullptr};

using Clock = std::chrono::steady_clock;

int msSince(Clock::time_point start) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Waits up to `ms` for the socket to have something to read; true when it has.
bool readable(int socket, int ms) {
    pollfd p{socket, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

// The cancel request goes on a thread of its own: it opens a connection to the server,
// which a dead network could keep waiting far longer than the grace period.
void sendCancel(PGconn* pg) {
    PGcancel* cancel = PQgetCancel(pg);
    if (!cancel) return;
    try {
        std::thread([cancel] {
            char why[256];
            PQcancel(cancel, why, int(sizeof why));
            PQfreeCancel(cancel);
        }).detach();
    } catch (...) {
        char why[256];
        PQcancel(cancel, why, int(sizeof why));
        PQfreeCancel(cancel);
    }
}

}  // namespace

Interruption::Interruption(std::function<bool()> gaveUp)
    : m_gaveUp(std::move(gaveUp)), m_thread(std::this_thread::get_id()), m_previous(g_interruption.exchange(this)) {}

Interruption::~Interruption() { g_interruption.store(m_previous); }

End awaitAnswer(PGconn* pg, int limitMs) {
    if (!PQisBusy(pg)) return End::Answered;
    const int socket = PQsocket(pg);
    if (socket < 0) return End::Answered;
    const Clock::time_point start = Clock::now();
    End end = End::Answered;
    while (end == End::Answered) {
        if (!PQisBusy(pg) || PQstatus(pg) == CONNECTION_BAD) return End::Answered;
        int slice = 100;
        if (limitMs > 0) slice = std::min(slice, std::max(0, limitMs - msSince(start)));
        if (readable(socket, slice)) {
            // A connection that failed has its answer (the failure) ready.
            if (!PQconsumeInput(pg)) return End::Answered;
            continue;
        }
        const Interruption* interruption = g_interruption.load();
        if (interruption && interruption->m_thread == std::this_thread::get_id() && interruption->m_gaveUp
            && interruption->m_gaveUp())
            end = End::GivenUp;
        else if (limitMs > 0 && msSince(start) >= limitMs)
            end = End::Expired;
    }
    sendCancel(pg);
    const Clock::time_point cancelled = Clock::now();
    while (PQisBusy(pg)) {
        const int left = kCancelGraceMs - msSince(cancelled);
        if (left <= 0) {
            // No answer to the cancel either: the connection is closed under libpq, which
            // then reads its end and fails the statement as a lost connection.
            shutdown(socket, SHUT_RDWR);
            PQconsumeInput(pg);
            break;
        }
        if (readable(socket, std::min(left, 100)) && !PQconsumeInput(pg)) break;
    }
    return end;
}

}  // namespace serverwait
