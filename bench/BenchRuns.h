#pragma once
// What every benchmark prints beside its ratio: the statements and, on PostgreSQL, the
// round trips that one unit of work (a member, an entry, a receipt) costs the process and
// the raw contender, and the ratio over several measurements, as the median with the
// lowest and the highest (a shared machine moves single runs more than a change does).
#include "CpuTime.h"
#include "db/Connection.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace benchruns {

// How many times a benchmark measures: 5, or VELNOR_BENCH_RUNS for a quick look.
inline int runs() {
    const int n = qEnvironmentVariableIntValue("VELNOR_BENCH_RUNS");
    return n > 0 ? n : 5;
}

// What a contender sent for one unit of work.
struct Cost {
    double statements = 0;
    double roundTrips = 0;
};

// Counts what one connection sends from its construction to per().
class Counter {
public:
    explicit Counter(const Connection& c) : m_c(c), m_statements(c.statementCount()), m_trips(c.roundTrips()) {}
    Cost per(double units) const {
        if (units <= 0) units = 1;
        return {double(m_c.statementCount() - m_statements) / units, double(m_c.roundTrips() - m_trips) / units};
    }

private:
    const Connection& m_c;
    qint64 m_statements, m_trips;
};

// One measurement of both contenders: their times (in any one unit) and costs.
struct Measure {
    double run = 0, raw = 0;
    Cost runCost, rawCost;
    double ratio() const { return raw > 0 ? run / raw : 0; }
};

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The goals missed so far in the run: the program's exit status says whether there was one.
inline int g_missed = 0;

// Records a median ratio against its goal (a ratio of at most `goal`); "met" or "MISSED".
inline const char* against(double ratio, double goal) {
    if (ratio <= goal) return "met";
    ++g_missed;
    return "MISSED";
}

// What main returns: 0 when every goal was met, 2 when one was missed.
inline int exitStatus() {
    if (g_missed) std::printf("%d goal(s) missed in this run\n", g_missed);
    return g_missed ? 2 : 0;
}

// "ratio 1.23x (1.10x-1.40x over 5 runs), goal <= 1.30x met; a member: 13 statements, 6 round
// trips; raw 8, 8" under `label`, the round trips on PostgreSQL only. The costs are the last
// run's (every run does the same work). The goal is held against the median.
inline void summary(const char* engine, const char* label, const char* unit, const std::vector<Measure>& m,
                    bool postgres, double goal) {
    if (m.empty()) return;
    std::vector<double> ratios;
    for (const Measure& x : m) ratios.push_back(x.ratio());
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    const Cost run = m.back().runCost, raw = m.back().rawCost;
    const double mid = median(ratios);
    std::printf("%-10s %-12s median ratio %.2fx (%.2fx-%.2fx over %zu runs), goal <= %.2fx %s; %s: process %.4g statements", engine,
                label, mid, *low, *high, m.size(), goal, against(mid, goal), unit, run.statements);
    if (postgres) std::printf(", %.4g round trips", run.roundTrips);
    std::printf(", raw %.4g statements", raw.statements);
    if (postgres) std::printf(", %.4g round trips", raw.roundTrips);
    std::printf("\n");
    std::fflush(stdout);
}

// "CPU ratio 1.10x (1.05x-1.20x over 5 runs), goal <= 1.50x met; process 2.1 s + server
// 3.0 s, raw 1.9 s + 2.8 s" under `label`: the ratio of the CPU time the two sides spent
// (this process's, every thread, and on PostgreSQL the server processes' of the benchmark's
// sessions), the seconds those of the last run. Where the server's processes cannot be
// read (a server on another machine) the ratio is the process's alone and says so; the
// goal is held on it all the same.
inline void cpuSummary(const char* engine, const char* label, const std::vector<double>& ratios, const cputime::Spent& run,
                       const cputime::Spent& raw, bool postgres, bool serverSeen, double goal) {
    if (ratios.empty()) return;
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    const double mid = median(ratios);
    std::printf("%-10s %-12s CPU ratio %.2fx (%.2fx-%.2fx over %zu runs), goal <= %.2fx %s; process %.2f s", engine, label, mid,
                *low, *high, ratios.size(), goal, against(mid, goal), run.process);
    if (postgres && serverSeen) std::printf(" + server %.2f s, raw %.2f s + %.2f s\n", run.server, raw.process, raw.server);
    else if (postgres) std::printf(", raw %.2f s (the server's processes not seen: the process's time alone)\n", raw.process);
    else std::printf(", raw %.2f s\n", raw.process);
    std::fflush(stdout);
}

}  // namespace benchruns
