#pragma once
// A probe program a crash test starts, reads line by line and kills with SIGKILL: its
// output lines so far, the wait for a line with a given start, and the kill that waits
// for it to end.
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <memory>

struct ProbeProcess {
    QProcess p;
    QStringList lines;
    QString pending;

    // `program` with `args`; null when it does not start.
    static std::unique_ptr<ProbeProcess> start(const QString& program, const QStringList& args) {
        auto probe = std::make_unique<ProbeProcess>();
        probe->p.start(program, args);
        if (!probe->p.waitForStarted(10000)) return nullptr;
        return probe;
    }
    // Reads what the probe printed until a line starts with `prefix` (or it ended); that
    // line, or empty.
    QString waitFor(const QString& prefix, int ms = 20000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            const int seen = int(lines.size());
            read();
            for (int i = seen; i < lines.size(); ++i)
                if (lines[i].startsWith(prefix)) return lines[i];
            if (p.state() == QProcess::NotRunning) return {};
            p.waitForReadyRead(50);
        }
        return {};
    }
    void read() {
        pending += QString::fromLatin1(p.readAllStandardOutput());
        while (pending.contains(u'\n')) {
            const qsizetype at = pending.indexOf(u'\n');
            lines << pending.left(at);
            pending.remove(0, at + 1);
        }
    }
    void kill() {
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(10000);
        read();
    }
    // What follows `prefix` on the last line that starts with it, or empty.
    QString lastAfter(const QString& prefix) const {
        for (qsizetype i = lines.size() - 1; i >= 0; --i)
            if (lines[i].startsWith(prefix)) return lines[i].mid(prefix.size());
        return {};
    }
};
