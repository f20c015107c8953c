// A payroll data set of N members of one employer, each with L loans and P product
// instances (tests/support/PayrollBuilders), written on SQLite (a temporary file) and,
// when VELNOR_TEST_PG or argv[1] holds a URI, on PostgreSQL: the time to write it and
// the rows it holds, as the base of the payroll run's measurements.
//
// Usage: bench_payrolldata [postgresql://...] [--members N] [--loans L] [--instances P]
//        (defaults 20,000 members, 2 loans, 3 instances)
#include "BenchDb.h"
#include "PayrollBuilders.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

void run(const char* engine, const QString& uri, int members, int loans, int instances) {
    auto db = benchdb::openDb(uri);
    Connection& c = *db->conn;
    QElapsedTimer t;
    t.start();
    QString error;
    if (!payrollbuild::generate(c, members, loans, instances, &error)) benchdb::die(error);
    std::printf("%s: %d members, %lld loans, %lld instances written in %.2f s\n", engine,
                members, c.scalar(QStringLiteral("SELECT COUNT(*) FROM crprestamo")).toInt(),
                c.scalar(QStringLiteral("SELECT COUNT(*) FROM dededucaso")).toInt(), double(t.elapsed()) / 1000);
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_payrolldata";
    QString uri = qEnvironmentVariable("VELNOR_TEST_PG");
    int members = 20000, loans = 2, instances = 3;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--members") && i + 1 < argc) members = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--loans") && i + 1 < argc) loans = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--instances") && i + 1 < argc) instances = QString::fromLocal8Bit(argv[++i]).toInt();
        else uri = a;
    }
    benchdb::onBothEngines(uri, [&](const char* engine, const QString& u) { run(engine, u, members, loans, instances); });
    return 0;
}
