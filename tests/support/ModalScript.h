#pragma once
// Driving modal windows from a test. A modal window runs its own event loop, so a test
// schedules what the "user" does before it opens the window. The timers belong to the
// ModalScript object: none outlives the test that made it, so a step meant for one
// test's window can never act on a later test's.
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class ModalScript {
public:
    // Runs `step` on the modal window once it is up (nothing when it is not of type W);
    // a window still open after `timeoutMs` is rejected, so a wrong step fails the test
    // instead of hanging it.
    template <class W>
    void onModal(std::function<void(W*)> step, int timeoutMs = 5000) {
        QTimer::singleShot(0, &m_context, [step] {
            if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) step(w);
        });
        QTimer::singleShot(timeoutMs, &m_context, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
        });
    }

private:
    QObject m_context;
};

// What a search window (BUSQUEDAS) showed.
struct SearchSeen {
    QString title;
    QStringList headers;
    QList<int> widths;
};

// Schedules, on the next BUSQUEDAS window: record its title, headings and widths into
// `seen`, then accept row `row` (or cancel when row < 0).
void pickInSearch(ModalScript& script, SearchSeen& seen, int row);
