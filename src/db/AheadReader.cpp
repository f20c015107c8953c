/*
 * Runs queued reads on worker threads, each with its own connection, and hands the answers to the
 * caller's thread. One mutex guards the queue and the flags, and one condition variable wakes both
 * sides. A read goes from queued to started to done, and is taken when the caller asks for it; the
 * worker lets go of the lock while the statement runs. Dropping waits for the running threads
 * before it empties the queue, since each holds a reference to a read in it.
 */
#include "AheadReader.h"

#include "Connection.h"
#include "ReadsAhead.h"

#include <algorithm>
#include <utility>

struct AheadReader::Read {
    QString sql;
    Params params;
    Cursor rows;
    bool ok = false;
    bool started = false;  // a thread runs it, or ran it
    bool done = false;     // made (or interrupted) by a thread
    bool taken = false;    // asked for by exec()
};

void AheadReader::Returned::give(std::vector<Cursor::Row>* r) {
    {
        std::lock_guard hold(lock);
        if (!closed) {
            rows.push_back(r);
            return;
        }
    }
    // Once closed, the worker's thread has ended and will not free these rows, so the thread
    // letting them go does.
    delete r;
}

void AheadReader::Returned::freeAll() {
    std::vector<std::vector<Cursor::Row>*> taken;
    {
        std::lock_guard hold(lock);
        // Swapped out so that the rows are freed without the lock, and a cursor giving rows back
        // meanwhile does not wait.
        taken.swap(rows);
    }
    for (std::vector<Cursor::Row>* r : taken) delete r;
}

AheadReader::AheadReader(std::vector<Reader> readers) {
    for (Reader& reader : readers) {
        m_workers.push_back(std::make_unique<Worker>());
        m_workers.back()->reader = std::move(reader);
    }
}

AheadReader::~AheadReader() {
    {
        std::unique_lock lock(m_lock);
        m_stop = true;
        // Ends the running statements before the threads are joined; with m_stop already set, a
        // worker that wakes meanwhile leaves its loop.
        dropLocked(lock);
    }
    m_changed.notify_all();
    for (const auto& worker : m_workers) {
        if (worker->thread.joinable()) worker->thread.join();
        {
            std::lock_guard hold(worker->returned->lock);
            // Closed after the join and before the last freeing, so that no rows can be added to a
            // list nobody will empty again.
            worker->returned->closed = true;
        }
        worker->returned->freeAll();
    }
}

AheadReader::Read* AheadReader::nextToRun() const {
    if (m_wanted && !m_wanted->started) return m_wanted;
    for (const std::unique_ptr<Read>& read : m_reads)
        if (!read->started) return read.get();
    return nullptr;
}

bool AheadReader::anyRunning() const {
    return std::any_of(m_workers.begin(), m_workers.end(), [](const auto& w) { return w->running; });
}

void AheadReader::work(Worker& worker) {
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stop || (!m_dropping && nextToRun()); });
        if (m_stop) return;
        Read& read = *nextToRun();
        // Marked under the same hold of the lock in which it was chosen, so two workers cannot
        // pick one read.
        read.started = true;
        worker.running = true;
        lock.unlock();
        worker.returned->freeAll();
        Cursor rows;
        const bool ok = worker.reader.connection->exec(read.sql, read.params, &rows);
        // The deleter holds a share of the list, which therefore outlives this worker for as long
        // as its rows are in use.
        rows.releaseRowsThrough([returned = worker.returned](std::vector<Cursor::Row>* r) { returned->give(r); });
        lock.lock();
        // A read being dropped stays in the queue until its thread has let it go.
        worker.running = false;
        read.ok = ok;
        read.rows = std::move(rows);
        read.done = true;
        m_changed.notify_all();
    }
}

void AheadReader::dropLocked(std::unique_lock<std::mutex>& lock) {
    m_dropping = true;
    for (const auto& worker : m_workers)
        if (worker->running && worker->reader.interrupt) worker->reader.interrupt();
    m_changed.wait(lock, [&] { return !anyRunning(); });
    m_reads.clear();
    m_wanted = nullptr;
    m_dropping = false;
}

void AheadReader::drop() {
    std::unique_lock lock(m_lock);
    if (m_reads.empty()) return;
    dropLocked(lock);
}

void AheadReader::send(const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier) {
    {
        std::unique_lock lock(m_lock);
        if (!keepEarlier) {
            dropLocked(lock);
        } else {
            // The reads taken are let go; those left stay before the new ones.
            while (!m_reads.empty() && m_reads.front()->done && m_reads.front()->taken) m_reads.pop_front();
        }
        for (const auto& [sql, params] : reads) {
            auto read = std::make_unique<Read>();
            read->sql = sql;
            read->params = params;
            m_reads.push_back(std::move(read));
        }
        // The threads start with the first reads sent; a reader never used has none to join.
        if (!m_started) {
            m_started = true;
            for (const auto& worker : m_workers) worker->thread = std::thread([this, w = worker.get()] { work(*w); });
        }
    }
    m_changed.notify_all();
}

bool AheadReader::take(const QString& sql, ParamView params, Cursor* out) {
    std::unique_lock lock(m_lock);
    for (const std::unique_ptr<Read>& kept : m_reads) {
        Read& read = *kept;
        if (read.taken || read.sql != sql || !sameParams(read.params, params)) continue;
        // Marked even if it then fails, so that the same text asked again does not find this read.
        read.taken = true;
        // Made before those queued ahead of it, which another exec() may take later.
        if (!read.started) {
            m_wanted = &read;
            m_changed.notify_all();
        }
        // Only the caller's thread drops reads, and it waits here.
        m_changed.wait(lock, [&] { return read.done; });
        m_wanted = nullptr;
        if (!read.ok) return false;
        if (out) *out = std::move(read.rows);
        read.rows = Cursor();
        return true;
    }
    return false;
}

bool AheadReader::withIdleReaders(const std::function<bool(Connection&)>& work) {
    std::unique_lock lock(m_lock);
    if (!m_reads.empty()) dropLocked(lock);
    // A thread starts a read only from the queue, empty while the lock is held here.
    bool all = true;
    // `work` stands before the &&, so that each connection gets it even after another answered
    // false.
    for (const auto& worker : m_workers) all = work(*worker->reader.connection) && all;
    return all;
}
