#pragma once
// The PDFs of a run drawn by a few workers at once, each worker a thread painting one
// document at a time (renderToPdf: its own QPdfWriter and QPainter). The caller hands the
// drawings over in member order with post(); each drawing's Then runs afterwards on the
// caller's thread, in the order the drawings were handed over, whatever order the workers
// finish them in, so what follows a PDF (the journal, the message, the progress) goes
// member by member as before. At most twice as many drawings as workers are under way:
// post() first waits for the oldest when the window is full, and runs at most one Then
// per call, so the caller keeps as far ahead as the workers need and no further.
//
// A drawing runs on a worker thread: it must own what it reads (copies of the rows and
// variables, the standard variables among them, ReportVariables::holdsStandard(); the
// layout held by a shared pointer), touch no connection, no widget and no state of the
// caller. A drawing that throws is a drawing that failed, with the exception's text. Its
// Then must not post.
//
//   PdfPool pool(workers);
//   for (...) pool.post([=](QString* why) { return renderToPdf(*layout, rows, vars, path, why); },
//                       [&](bool drawn, const QString& why) { ... });
//   pool.finish();   // or cancel(): what was not drawn is dropped, no Then runs
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace statements {

class PdfPool {
public:
    using Draw = std::function<bool(QString* why)>;
    using Then = std::function<void(bool drawn, const QString& why)>;

    // At least one worker.
    explicit PdfPool(int workers);
    // As cancel(), but no Then runs: what the Thens touch may be gone already.
    ~PdfPool();
    PdfPool(const PdfPool&) = delete;
    PdfPool& operator=(const PdfPool&) = delete;

    int workers() const { return m_workers; }
    void post(Draw draw, Then then);
    // Waits for every drawing handed over and runs their Thens, in order.
    void finish();
    // Drops the drawings no worker has begun and waits for those being drawn, then runs
    // the Thens of every drawing finished by then, in order; no Then runs for any drawing
    // dropped. A drawing dropped leaves no file (renderToPdf writes whole files or none).
    void cancel();
    // Drawings handed over whose Then has not run.
    int pending() const { return int(m_order.size()); }
    // Thens run since the pool was made.
    int finished() const { return m_finished; }

    // The workers of this machine: one a core.
    static int machineWorkers();

private:
    struct Job {
        Draw draw;
        Then then;
        bool done = false;
        bool drawn = false;
        QString why;
    };
    void work();
    // Runs the oldest drawing's Then; with `wait`, once it has finished, else only if it has.
    bool runOldest(bool wait);
    // Stops the workers: the drawings not begun dropped, those under way waited for.
    void stop();

    int m_workers;
    int m_finished = 0;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Job>> m_waiting;   // not begun, in order
    std::deque<std::shared_ptr<Job>> m_order;     // handed over, Then not run, in order
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

// The workers a run draws its PDFs with: the mail settings' hilos_pdf (correo.ini, the
// same [correo] group as sesiones), at most the machine's cores; the cores when the file
// or the key is absent. Nothing, with the message, when the key is not a number from 1.
std::optional<int> pdfWorkersSetting(const QString& settingsFile, QString* why);

}  // namespace statements
