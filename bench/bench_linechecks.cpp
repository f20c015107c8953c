// The checks of a credit line against the records that name it, over a large history:
//   delete   the delete check (thirteen indexed existence reads, then the liquidation
//            line and the surplus rows) of a line with no rows anywhere, the worst case
//   use      the check of the payment-day option (requests, loans, loan snapshots)
// with N loan snapshots in crhprestam and N/10 loans spread over 500 lines, on SQLite (a
// temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on PostgreSQL.
//
// Usage: bench_linechecks [postgresql://...] [--rows N]   (N defaults to 2,000,000)
#include "BenchDb.h"
#include "formas/credit/lines/LineChecks.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

using benchdb::check;

void fill(Connection& c, qint64 rows) {
    Transaction tx(c);
    const QDateTime closing(QDate(2025, 12, 31), QTime(23, 59, 59));
    for (qint64 i = 0; i < rows; ++i) {
        const QString line = QStringLiteral("%1").arg(i % 500 + 1, 10, 10, QLatin1Char('0'));
        check(c.exec(QStringLiteral("INSERT INTO crhprestam (cnumoperac, ccodigolin, dpercierre) VALUES (?, ?, ?)"),
                     {QStringLiteral("OPER%1").arg(i), line, closing.addDays(-(i / 500000))}),
              c, "snapshot");
        if (i % 10 == 0)
            check(c.exec(QStringLiteral("INSERT INTO crprestamo (cnumoperac, ccodigolin) VALUES (?, ?)"),
                         {QStringLiteral("OPER%1").arg(i), line}),
                  c, "loan");
    }
    check(tx.commit(), c, "commit");
}

void run(const char* engine, const QString& uri, qint64 rows) {
    auto db = benchdb::openDb(uri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    QElapsedTimer t;
    t.start();
    fill(c, rows);
    benchdb::analyzeLoaded(c);
    std::printf("%s: %lld snapshot rows written in %.1f s\n", engine, rows,
                double(t.elapsed()) / 1000);
    const int rounds = 1000;
    for (const char* what : {"delete", "use"}) {
        t.restart();
        for (int i = 0; i < rounds; ++i) {
            const line::CheckResult r = std::string(what) == "delete"
                                            ? line::canDelete(c, QStringLiteral("0000009999"))
                                            : line::canClearOption(c, QStringLiteral("0000009999"));
            if (!r.allowed()) benchdb::die(r.message);
        }
        std::printf("  %-6s %8.3f ms per check\n", what, double(t.nsecsElapsed()) / 1e6 / rounds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_linechecks";
    QString uri = qEnvironmentVariable("VELNOR_TEST_PG");
    qint64 rows = 2000000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rows") && i + 1 < argc) rows = QString::fromLocal8Bit(argv[++i]).toLongLong();
        else uri = a;
    }
    benchdb::onBothEngines(uri, [&](const char* engine, const QString& u) { run(engine, u, rows); });
    return 0;
}
