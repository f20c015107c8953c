#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

struct pg_conn;
struct pg_result;

// The answers of one pipeline, in the order libpq gives them (a null after each query's
// answer), up to its sync; of a pipeline of `syncs` syncs, each sync before the last is
// given as an answer of its own (PGRES_PIPELINE_SYNC) and the last ends it. They are
// read on the calling thread until readAheadOnThread(): from then on a thread of its own
// reads the rest from the connection and queues each finished answer, so that while the
// caller converts one answer the server's next ones are taken off the socket and the
// server never waits on a full buffer. Meanwhile the caller must not touch the connection
// (an answer it was handed is its own).
//
// Whatever happens to the caller, the destructor reads and clears every answer not yet
// taken, up to the sync, and waits for the thread: nothing is left half-read on the
// connection and no thread outlives the pipeline.
class PipelineAnswers {
public:
    // `wait`, when given, runs before each answer is read (on whichever thread reads it):
    // the connection's bounded wait for the server (ServerWait.h).
    explicit PipelineAnswers(pg_conn* pg, int syncs = 1, std::function<void()> wait = {})
        : m_pg(pg), m_syncs(syncs), m_wait(std::move(wait)) {}
    ~PipelineAnswers();
    PipelineAnswers(const PipelineAnswers&) = delete;
    PipelineAnswers& operator=(const PipelineAnswers&) = delete;

    // The next answer in *r (null where a query's answers end, the caller's to clear
    // otherwise); false once the sync came (or two nulls in a row: the connection has
    // nothing more to give). Throws what kept the thread from queuing an answer, once the
    // answers it did queue were taken.
    bool next(pg_result** r);
    // From the next answer on, the answers are read by a thread of their own.
    void readAheadOnThread();
    // Reads and clears every answer not taken yet, up to the sync, and ends the thread.
    void finish();

private:
    // The thread's work: every answer left, queued as it comes.
    void readAll();
    // One answer off the connection, *r as next() gives it; false at the end (the sync
    // itself is cleared here).
    bool readOne(pg_result** r);

    pg_conn* m_pg;
    int m_syncs;          // syncs still to come, the last one included
    std::function<void()> m_wait;
    int m_nulls = 0;      // nulls in a row read off the connection
    bool m_ended = false; // the connection's part is over (the sync or two nulls read)
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<pg_result*> m_queue;
    bool m_readerDone = false;
    std::exception_ptr m_failure;  // the thread could not queue an answer
};
