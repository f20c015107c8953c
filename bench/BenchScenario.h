#pragma once
// The pieces of the report benchmarks: rows written in bulk, what a contender read (its
// rows, one sum to compare, its cost), the best of a few rounds, and the measurement of
// one scenario against raw SQL, which stops the program when the two read different rows.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "core/Decimal.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace benchscenario {

// Rows of one table, written 20,000 at a time.
struct Rows {
    const char* table;
    QStringList columns;
    std::vector<Params> rows;
    void flush(Connection& c) {
        QString error;
        if (!c.insertRows(QString::fromLatin1(table), columns, rows, &error))
            benchdb::die(QString::fromLatin1(table) + QStringLiteral(": ") + error);
        rows.clear();
    }
    void add(Connection& c, Params p) {
        rows.push_back(std::move(p));
        if (rows.size() >= 20000) flush(c);
    }
};

struct Loaded {
    int rows = 0;
    Decimal sum;
    benchruns::Cost cost;
};

inline double bestOf(int rounds, const std::function<Loaded()>& f, Loaded* last) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        *last = f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Warms the cache with both, then measures them benchruns::runs() times and prints each
// ratio and the summary against `goal`.
inline void measure(const Connection& c, const char* engine, const char* label, int rounds, double goal,
                    const std::function<Loaded()>& run, const std::function<Loaded()>& raw) {
    Loaded ran, read;
    run();
    raw();
    std::vector<benchruns::Measure> measures;
    for (int k = 0; k < benchruns::runs(); ++k) {
        benchruns::Measure m;
        m.run = bestOf(rounds, run, &ran);
        m.raw = bestOf(rounds, raw, &read);
        if (ran.sum.toString(2) != read.sum.toString(2) || ran.rows != read.rows)
            benchdb::die(QStringLiteral("%1 %2: the run read %3 rows (%4), raw %5 (%6)")
                             .arg(QLatin1String(engine), QLatin1String(label))
                             .arg(ran.rows)
                             .arg(ran.sum.toString(2))
                             .arg(read.rows)
                             .arg(read.sum.toString(2)));
        m.runCost = ran.cost;
        m.rawCost = read.cost;
        measures.push_back(m);
        std::printf("%-10s %-22s %d rows: run %.1f ms, raw %.1f ms, ratio %.2fx\n", engine, label, ran.rows, m.run, m.raw,
                    m.ratio());
        std::fflush(stdout);
    }
    benchruns::summary(engine, label, "a report", measures, c.isPostgres(), goal);
}

}  // namespace benchscenario
