#pragma once
// The reads a SQLite connection is sent ahead (db/ReadsAhead.h), made by a reading
// connection of the same database file on a thread of its own while the caller goes on;
// the connection then takes each answer when exec() asks for the same text and values.
//
// Only what the reading connection sees alike is sent: the caller's connection outside a
// transaction, with no temporary object and no attached database (the reading connection
// has neither), on a file in WAL mode (a reader there never holds a writer up). A read that
// failed ahead is not taken: exec() runs it as usual, and the caller's connection gives the
// failure as it would have. Every statement that is not a read ends the reads ahead first
// (the one running is interrupted) and drops their answers, so no answer taken afterwards
// can miss a change.
#include "Cursor.h"
#include "Value.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class Connection;

class SqliteReadsAhead {
public:
    explicit SqliteReadsAhead(std::unique_ptr<Connection> reader);
    ~SqliteReadsAhead();
    SqliteReadsAhead(const SqliteReadsAhead&) = delete;
    SqliteReadsAhead& operator=(const SqliteReadsAhead&) = delete;

    // The reads, after those not taken yet (`keepEarlier`), or instead of every earlier one.
    void send(const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier);
    // The answer of a read sent with this text and these values and not taken yet, waited
    // for, into `out`; false when none was sent or it failed (nothing is then taken).
    bool take(const QString& sql, ParamView params, Cursor* out);
    // Every read ended and its answer dropped.
    void drop();

private:
    struct Read;
    void work();
    // With m_lock held: the running read interrupted and waited for, the queue emptied.
    void dropLocked(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<Connection> m_reader;   // used by the thread alone
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Read>> m_reads;
    size_t m_next = 0;        // the first read not started
    bool m_running = false;   // the thread runs m_reads[m_next]
    bool m_dropping = false;  // the caller's thread waits for the queue to be emptied
    bool m_stop = false;
    std::thread m_thread;
};
