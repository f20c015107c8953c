#include "AheadReader.h"

#include "Connection.h"
#include "ReadsAhead.h"

#include <utility>

struct AheadReader::Read {
    QString sql;
    Params params;
    Cursor rows;
    bool ok = false;
    bool started = false; // the thread runs it, or ran it
    bool done = false;    // made (or interrupted) by the thread
    bool taken = false;   // asked for by exec()
};

AheadReader::AheadReader(std::unique_ptr<Connection> reader, std::function<void()> interrupt, Forward forward)
    : m_reader(std::move(reader)), m_interrupt(std::move(interrupt)), m_forward(std::move(forward)) {}

AheadReader::~AheadReader() {
    {
        std::unique_lock lock(m_lock);
        m_stop = true;
        dropLocked(lock);
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void AheadReader::work() {
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stop || (!m_dropping && nextToRun()); });
        if (m_stop) return;
        m_running = true;
        if (m_forward && m_forwarded < m_reads.size()) {
            // The reads queued since the last ones handed on go to the reader at once, so
            // that its server makes them one after another while this thread takes each.
            std::vector<std::pair<QString, Params>> reads;
            reads.reserve(m_reads.size() - m_forwarded);
            for (size_t k = m_forwarded; k < m_reads.size(); ++k) reads.emplace_back(m_reads[k]->sql, m_reads[k]->params);
            m_forwarded = m_reads.size();
            const bool afterEarlier = !std::exchange(m_forwardAfresh, false);
            lock.unlock();
            m_forward(*m_reader, reads, afterEarlier);
            lock.lock();
            if (m_dropping || m_stop) {
                m_running = false;
                m_changed.notify_all();
                continue;
            }
        }
        Read* next = nextToRun();
        if (!next) {
            m_running = false;
            continue;
        }
        Read& read = *next;
        read.started = true;
        lock.unlock();
        Cursor rows;
        const bool ok = m_reader->exec(read.sql, read.params, &rows);
        lock.lock();
        // A read being dropped stays in the queue until the thread has let it go.
        m_running = false;
        read.ok = ok;
        read.rows = std::move(rows);
        read.done = true;
        m_changed.notify_all();
    }
}

AheadReader::Read* AheadReader::nextToRun() const {
    if (m_wanted && !m_wanted->started) return m_wanted;
    for (const std::unique_ptr<Read>& read : m_reads)
        if (!read->started) return read.get();
    return nullptr;
}

void AheadReader::dropLocked(std::unique_lock<std::mutex>& lock) {
    m_dropping = true;
    if (m_running && m_interrupt) m_interrupt();
    m_changed.wait(lock, [&] { return !m_running; });
    m_reads.clear();
    m_wanted = nullptr;
    m_forwarded = 0;
    m_forwardAfresh = true;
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
            while (!m_reads.empty() && m_reads.front()->done && m_reads.front()->taken) {
                m_reads.pop_front();
                --m_forwarded;
            }
        }
        for (const auto& [sql, params] : reads) {
            auto read = std::make_unique<Read>();
            read->sql = sql;
            read->params = params;
            m_reads.push_back(std::move(read));
        }
        if (!m_thread.joinable()) m_thread = std::thread([this] { work(); });
    }
    m_changed.notify_all();
}

bool AheadReader::take(const QString& sql, ParamView params, Cursor* out) {
    std::unique_lock lock(m_lock);
    for (const std::unique_ptr<Read>& kept : m_reads) {
        Read& read = *kept;
        if (read.taken || read.sql != sql || !sameParams(read.params, params)) continue;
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

bool AheadReader::withIdleReader(const std::function<bool(Connection&)>& work) {
    std::unique_lock lock(m_lock);
    if (!m_reads.empty()) dropLocked(lock);
    // The thread starts a read only from the queue, empty while the lock is held here.
    return work(*m_reader);
}
