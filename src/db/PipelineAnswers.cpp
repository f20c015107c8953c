#include "PipelineAnswers.h"

#include <libpq-fe.h>

#include <system_error>
#include <utility>

PipelineAnswers::~PipelineAnswers() { finish(); }

bool PipelineAnswers::readOne(PGresult** r) {
    *r = nullptr;
    if (m_ended) return false;
    if (m_wait) m_wait();
    *r = PQgetResult(m_pg);
    if (!*r) {
        // After a query's last answer comes a null; two in a row: nothing more is coming.
        m_ended = ++m_nulls == 2;
        return !m_ended;
    }
    m_nulls = 0;
    if (PQresultStatus(*r) == PGRES_PIPELINE_SYNC) {
        if (--m_syncs > 0) return true;
        PQclear(*r);
        *r = nullptr;
        m_ended = true;
        return false;
    }
    return true;
}

void PipelineAnswers::readAll() {
    PGresult* r = nullptr;
    while (readOne(&r)) {
        try {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(r);
        } catch (...) {
            // No room to queue it: the rest is read and dropped, and the caller is told
            // once it has taken what was queued.
            PQclear(r);
            while (readOne(&r)) PQclear(r);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_failure = std::current_exception();
            break;
        }
        m_arrived.notify_one();
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_readerDone = true;
    }
    m_arrived.notify_one();
}

bool PipelineAnswers::next(PGresult** r) {
    if (!m_reader.joinable()) return readOne(r);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_arrived.wait(lock, [&] { return !m_queue.empty() || m_readerDone; });
        if (!m_queue.empty()) {
            *r = m_queue.front();
            m_queue.pop_front();
            return true;
        }
    }
    *r = nullptr;
    m_reader.join();
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
    return false;
}

void PipelineAnswers::readAheadOnThread() {
    if (m_reader.joinable() || m_ended) return;
    try {
        m_reader = std::thread(&PipelineAnswers::readAll, this);
    } catch (const std::system_error&) {
        // No thread to be had: the caller goes on reading the answers itself.
    }
}

void PipelineAnswers::finish() {
    if (m_reader.joinable()) m_reader.join();
    for (PGresult* r : m_queue) PQclear(r);
    m_queue.clear();
    m_failure = nullptr;
    PGresult* r = nullptr;
    while (readOne(&r)) PQclear(r);
}
