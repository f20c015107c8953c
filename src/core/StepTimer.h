#pragma once
// Wall time per named step of a long run, in the order the steps first ran: what the
// benchmarks print beside a run's total to show where its time goes. A step timed twice
// adds up. Costs one clock read per lap.
#include <QElapsedTimer>
#include <QString>

#include <utility>
#include <vector>

class StepTimer {
public:
    struct Step {
        QString name;
        qint64 nanoseconds = 0;
    };
    StepTimer() { m_clock.start(); }
    // Charges the time since the previous lap (or the start) to `name`.
    void lap(const QString& name) {
        const qint64 now = m_clock.nsecsElapsed();
        charge(name, now - m_last);
        m_last = now;
    }
    const std::vector<Step>& steps() const { return m_steps; }

private:
    void charge(const QString& name, qint64 ns) {
        for (Step& s : m_steps)
            if (s.name == name) {
                s.nanoseconds += ns;
                return;
            }
        m_steps.push_back({name, ns});
    }
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    std::vector<Step> m_steps;
};
