#pragma once
// The reads a connection is sent ahead (db/ReadsAhead.h), made by a second connection of
// the same database on a thread of its own while the caller goes on; the caller's
// connection then takes each answer when exec() asks for the same text and values.
//
// The caller's connection decides what may go to the second one (only reads it would
// answer alike: see SqliteConnection and PostgresConnection). A read that failed ahead is
// not taken: exec() runs it as usual, and the caller's connection gives the failure as it
// would have. Every statement that is not a read ends the reads ahead first (the one
// running is interrupted) and drops their answers, so no answer taken afterwards can miss
// a change.
#include "Cursor.h"
#include "Value.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class Connection;

class AheadReader {
public:
    // Hands the reads queued to the reader connection before they are run there one by
    // one (as readAhead, after those handed on before or, `afterEarlier` false, instead of
    // them), where its engine makes them faster so.
    using Forward = std::function<void(Connection& reader, const std::vector<std::pair<QString, Params>>& reads,
                                       bool afterEarlier)>;
    // `interrupt` ends the reader's running statement early; it is called from the
    // caller's thread while the reader's thread runs one.
    AheadReader(std::unique_ptr<Connection> reader, std::function<void()> interrupt, Forward forward = {});
    ~AheadReader();
    AheadReader(const AheadReader&) = delete;
    AheadReader& operator=(const AheadReader&) = delete;

    // The reads, after those not taken yet (`keepEarlier`), or instead of every earlier one.
    void send(const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier);
    // The answer of a read sent with this text and these values and not taken yet, waited
    // for, into `out`; false when none was sent or it failed (nothing is then taken).
    bool take(const QString& sql, ParamView params, Cursor* out);
    // Every read ended and its answer dropped.
    void drop();
    // Every read dropped, then `work` given the reader connection on the caller's thread
    // (nothing else runs on it meanwhile): what `work` answers.
    bool withIdleReader(const std::function<bool(Connection&)>& work);

private:
    struct Read;
    void work();
    // With m_lock held: the read to make next (the one waited for, else the first queued),
    // none when every one started.
    Read* nextToRun() const;
    // With m_lock held: the running read interrupted and waited for, the queue emptied.
    void dropLocked(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<Connection> m_reader;   // used by the thread alone, but in withIdleReader
    std::function<void()> m_interrupt;
    Forward m_forward;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Read>> m_reads;
    Read* m_wanted = nullptr; // the read exec() waits for, made next
    size_t m_forwarded = 0;   // the reads handed on to the reader (m_forward)
    bool m_forwardAfresh = true;  // nothing handed on since the last drop
    bool m_running = false;   // the thread runs a read (or hands reads on)
    bool m_dropping = false;  // the caller's thread waits for the queue to be emptied
    bool m_stop = false;
    std::thread m_thread;
};
