#pragma once
// The reads a connection is sent ahead (db/ReadsAhead.h), made by other connections of the
// same database, each on a thread of its own, while the caller goes on; the caller's
// connection then takes each answer when exec() asks for the same text and values.
//
// The caller's connection decides what may go to the readers (only reads it would answer
// alike: see SqliteConnection and PostgresConnection). A read that failed ahead is not
// taken: exec() runs it as usual, and the caller's connection gives the failure as it
// would have. Every statement that is not a read ends the reads ahead first (those
// running are interrupted) and drops their answers, so no answer taken afterwards can miss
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
    // A connection that makes reads, and what ends its running statement early (called
    // from the caller's thread while the reader's thread runs one).
    struct Reader {
        std::unique_ptr<Connection> connection;
        std::function<void()> interrupt;
    };
    // Each reader takes the next read queued (the one exec() waits for first) and makes
    // it, in turn.
    explicit AheadReader(std::vector<Reader> readers);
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
    // Every read dropped, then `work` given each reader connection in turn on the caller's
    // thread (nothing else runs on them meanwhile): true when it answered true for each.
    bool withIdleReaders(const std::function<bool(Connection&)>& work);

private:
    struct Read;
    // The rows a worker made that their cursors have let go, for its thread to free
    // (Cursor::releaseRowsThrough): memory freed by the thread whose heap it came from
    // goes back to that thread's caches, where the next read takes it again, instead of
    // each cell crossing between the threads' heaps under their locks. Shared with the
    // rows' deleters, which may run after the reader is gone: they then free at once.
    struct Returned {
        std::mutex lock;
        std::vector<std::vector<Cursor::Row>*> rows;
        bool closed = false;
        void give(std::vector<Cursor::Row>* r);
        void freeAll();
    };
    struct Worker {
        Reader reader;       // its connection used by its thread alone, but in withIdleReaders
        bool running = false;
        std::thread thread;
        std::shared_ptr<Returned> returned = std::make_shared<Returned>();
    };
    void work(Worker& worker);
    // With m_lock held: the read to make next (the one waited for, else the first queued),
    // none when every one started.
    Read* nextToRun() const;
    // With m_lock held: the running reads interrupted and waited for, the queue emptied.
    void dropLocked(std::unique_lock<std::mutex>& lock);
    bool anyRunning() const;

    std::vector<std::unique_ptr<Worker>> m_workers;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Read>> m_reads;
    Read* m_wanted = nullptr;  // the read exec() waits for, made next
    bool m_dropping = false;   // the caller's thread waits for the queue to be emptied
    bool m_stop = false;
    bool m_started = false;    // the threads run
};
