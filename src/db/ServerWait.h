#pragma once
// How long the program waits for the PostgreSQL server's answer, and how a wait ends early.
//
// Every answer the layer reads is waited for here, for at most the connection's statement
// wait limit. When the limit passes (a lock held by another workstation, a server process
// that stopped), or the user gives up from a progress window's "Cancelar", the running
// statement is cancelled (PQcancel): the server answers it with an error and the
// statement fails. A server that does not answer the cancel either within a few seconds
// is given up: the connection is closed under libpq, so the statement fails as a lost
// connection and the server, once it goes on, rolls back what the session held.
#include <functional>
#include <thread>

struct pg_conn;

namespace serverwait {

enum class End {
    Answered,  // an answer can be read (or the connection failed and says so)
    Expired,   // the wait limit passed: the statement was cancelled
    GivenUp,   // the user gave up: the statement was cancelled
};

// The wait when no setting names one: the longest single statement the system sends
// (a month's posting of 500,000 lines) took about 1.5 s on the benchmark data; two
// minutes leave room for another workstation's lock without keeping a user before a
// window that says nothing.
constexpr int kDefaultLimitMs = 120000;
// How long the server is given to answer a cancel before the connection is closed.
constexpr int kCancelGraceMs = 5000;

// Waits until `pg` has an answer to read without blocking (or its connection failed), at
// most `limitMs` (0: no limit), then cancels as described above.
End awaitAnswer(pg_conn* pg, int limitMs);

// While one lives, a wait on the thread that made it asks `gaveUp` about every 100 ms
// (where a progress window handles its events and reports its "Cancelar"). One at a time;
// a newer one replaces an older one until it ends.
class Interruption {
public:
    explicit Interruption(std::function<bool()> gaveUp);
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

private:
    std::function<bool()> m_gaveUp;
    std::thread::id m_thread;
    Interruption* m_previous;
    friend End awaitAnswer(pg_conn*, int);
};

}  // namespace serverwait
