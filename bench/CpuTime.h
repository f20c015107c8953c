#pragma once
// The CPU time a contender spends, beside its wall-clock time: this process's (every thread:
// a SQLite connection's readers ahead too) and, on PostgreSQL, the server processes of this
// database's sessions (the connection's own and its readers ahead), read from /proc where
// the server runs on this machine. A process that reads through several connections at once
// can take less wall-clock time than a raw contender reading on one while doing more work;
// the CPU time of both sides compares the work itself.
#include "db/Connection.h"

#include <QFile>

#include <ctime>
#include <map>
#include <unistd.h>

namespace cputime {

struct Sample {
    double process = 0;              // seconds
    std::map<int, double> server;    // seconds by server process
    bool serverSeen = false;         // every server process's time could be read
};

inline double processSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// A process's user and system time from /proc/<pid>/stat; negative when it cannot be read.
inline double procSeconds(int pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = f.readAll();
    // The fields after the command's closing parenthesis: state is the 3rd, utime the 14th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// This process's CPU time, and on PostgreSQL that of the server processes of the
// database's client sessions (the benchmark's schema is its own; on a server of its own,
// as `./dev bench` starts one, those are the benchmark's connections).
inline Sample sample(Connection& c) {
    Sample s;
    s.process = processSeconds();
    if (!c.isPostgres()) return s;
    Cursor pids;
    if (!c.exec(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
                               " AND backend_type = 'client backend'"),
                {}, &pids))
        return s;
    s.serverSeen = !pids.isEmpty();
    for (int r = 0; r < pids.rowCount(); ++r) {
        const int pid = int(pids.value(r, 0).toInt());
        const double t = procSeconds(pid);
        if (t < 0) s.serverSeen = false;
        else s.server[pid] = t;
    }
    return s;
}

// What was spent between two samples: the process's, and the server processes' (one that
// started meanwhile counts from its start).
struct Spent {
    double process = 0, server = 0;
    double total() const { return process + server; }
};
inline Spent between(const Sample& a, const Sample& b) {
    Spent out{b.process - a.process, 0};
    for (const auto& [pid, t] : b.server) {
        const auto before = a.server.find(pid);
        out.server += t - (before == a.server.end() ? 0 : before->second);
    }
    return out;
}

}  // namespace cputime
