/*
 * Runs drawings on worker threads and hands their results back on the caller's thread in the order
 * posted. A job sits in two queues: workers take it from m_waiting, while the caller alone removes
 * it from m_order once it is done. m_lock guards the queues' hand-over and the results, and
 * m_changed wakes both sides.
 */
#include "PdfPool.h"

#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <exception>

namespace statements {

PdfPool::PdfPool(int workers) : m_workers(std::max(1, workers)) {}

// The threads must be joined before the members go: destroying a joinable std::thread ends the
// program.
PdfPool::~PdfPool() {
    stop();
    m_order.clear();
}

int PdfPool::machineWorkers() { return std::max(1, QThread::idealThreadCount()); }

void PdfPool::post(Draw draw, Then then) {
    auto job = std::make_shared<Job>();
    job->draw = std::move(draw);
    job->then = std::move(then);
    {
        std::lock_guard<std::mutex> l(m_lock);
        // The workers start with the first drawing.
        if (m_threads.empty()) {
            m_closing = false;
            for (int i = 0; i < m_workers; ++i) m_threads.emplace_back([this] { work(); });
        }
        m_waiting.push_back(job);
        m_order.push_back(job);
    }
    m_changed.notify_all();
    // One Then a call: the oldest once the window is full, else the oldest if finished.
    if (int(m_order.size()) > 2 * m_workers) runOldest(true);
    else runOldest(false);
}

// Answers true when a job was taken off the queue. The Then runs after the lock is released, so
// workers go on meanwhile.
bool PdfPool::runOldest(bool wait) {
    std::shared_ptr<Job> job;
    {
        std::unique_lock<std::mutex> l(m_lock);
        if (m_order.empty()) return false;
        if (wait) m_changed.wait(l, [this] { return m_order.front()->done; });
        if (!m_order.front()->done) return false;
        job = std::move(m_order.front());
        m_order.pop_front();
    }
    // Counted before the Then runs, so finished() read inside it includes this drawing, failed
    // ones too.
    ++m_finished;
    if (job->then) job->then(job->drawn, job->why);
    return true;
}

void PdfPool::finish() {
    while (runOldest(true)) {
    }
}

void PdfPool::stop() {
    {
        std::unique_lock<std::mutex> l(m_lock);
        // Dropped jobs stay in m_order with done false, so runOldest(true) would wait for them
        // forever; cancel() therefore passes false.
        m_waiting.clear();
        m_closing = true;
    }
    m_changed.notify_all();
    // Joined without the lock, which a worker needs to record its result.
    for (std::thread& t : m_threads) t.join();
    m_threads.clear();
}

void PdfPool::cancel() {
    stop();
    // What was begun is finished; what was dropped was never begun, after all of it.
    while (runOldest(false)) {
    }
    std::lock_guard<std::mutex> l(m_lock);
    m_order.clear();
}

void PdfPool::work() {
    std::unique_lock<std::mutex> l(m_lock);
    for (;;) {
        m_changed.wait(l, [this] { return !m_waiting.empty() || m_closing; });
        if (m_waiting.empty()) break;
        std::shared_ptr<Job> job = std::move(m_waiting.front());
        m_waiting.pop_front();
        l.unlock();
        QString why;
        bool drawn;
        // An exception leaving a thread's function would end the program, so it becomes a failed
        // drawing.
        try {
            drawn = job->draw ? job->draw(&why) : true;
        } catch (const std::exception& e) {
            drawn = false;
            why = QStringLiteral("No se pudo dibujar el PDF: %1").arg(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            drawn = false;
            why = QStringLiteral("No se pudo dibujar el PDF: error inesperado.");
        }
        job->draw = nullptr;   // what it held goes with the worker's drawing
        l.lock();
        job->drawn = drawn;
        job->why = why;
        job->done = true;
        // Caller and workers wait on the same condition; waking just one could rouse an idle
        // worker and leave the caller asleep.
        m_changed.notify_all();
    }
}

// On 8 cores, 16 gives 8 and 3 gives 3; 0, an empty value or "abc" gives nullopt.
std::optional<int> pdfWorkersSetting(const QString& settingsFile, QString* why) {
    const int cores = PdfPool::machineWorkers();
    if (settingsFile.isEmpty() || !QFileInfo(settingsFile).isFile()) return cores;
    const QVariant value = QSettings(settingsFile, QSettings::IniFormat).value(QStringLiteral("correo/hilos_pdf"));
    if (!value.isValid()) return cores;
    bool ok = false;
    const int workers = value.toString().trimmed().toInt(&ok);
    if (!ok || workers < 1) {
        if (why)
            *why = QStringLiteral("La configuración del correo no es válida: hilos_pdf debe ser un número de 1 en adelante"
                                  " (los PDF se dibujan con a lo sumo un hilo por núcleo del equipo).");
        return std::nullopt;
    }
    return std::min(workers, cores);
}

}  // namespace statements
