// The runs after printing over C marked cheques of one account, each
//   delivery  ChequeDelivery: every applied cheque delivered, the transit lowered once
//   reprint   ChequeReprint: every cheque sent back to printing with the reprint mark
// against a raw contender that sends the same guarded UPDATEs by hand (each must touch
// one row) and moves the transit balance once. On SQLite (a temporary file) and, when
// VELNOR_TEST_PG or argv[1] holds a URI, on PostgreSQL; each contender on a fresh copy.
// Both must leave equal tables. Measured five times (BenchRuns.h).
//
// Usage: bench_chequeruns [postgresql://...] [--cheques N]
// Target: each run within 1.3x of raw on each engine.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "BenchTables.h"

#include "formas/banks/delivery/ChequeDelivery.h"
#include "formas/banks/reprint/ChequeReprint.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

using benchdb::check;
using benchdb::die;

const QString kAccount = QStringLiteral("CTA-BENCH");
const QDate kToday(2026, 3, 16);
constexpr qint64 kFirst = 7000;

Decimal amountOf(qint64 n) { return Decimal(15 + n % 700) + Decimal::fromString(QStringLiteral("0.40")); }

std::unique_ptr<benchdb::Db> fresh(const QString& pgUri, int cheques) {
    auto db = benchdb::openDb(pgUri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    Transaction t(c);
    check(c.exec(QStringLiteral("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('01', 'Banco Nacional', 'S')")), c, "bank");
    check(c.exec(QStringLiteral("INSERT INTO bactasbanc (ccodibanca, cctabancar, cbenefbanc, cformconti, ccontorden, nsaldactu, nsaldtran)"
                                " VALUES ('01', 'CTA-BENCH', 'Asociación', 'S', 'S', 0, 10000000)")),
          c, "account");
    std::vector<Params> rows;
    for (qint64 n = kFirst; n < kFirst + cheques; ++n)
        rows.push_back({kAccount, QStringLiteral("CKS"), n, QStringLiteral("PROVEEDOR %1").arg(n), QDateTime(kToday, QTime(9, 30)), amountOf(n),
                        QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("BENCH"), 0, 0});
    QString error;
    if (!c.insertRows(QStringLiteral("baencadocu"),
                      {"cctabancar", "ctipodocum", "nnumdocume", "cbenefbanc", "dfechacrea", "nmontomovi", "cstatusmov", "ctransitom",
                       "cusuariosi", "nnumdocanu", "nnumeorden"},
                      rows, &error))
        die(error);
    check(t.commit(), c, "commit");
    return db;
}

void delivered(Connection& c, int cheques) {
    std::vector<delivery::MarkedCheque> marked;
    for (qint64 n = kFirst; n < kFirst + cheques; ++n) marked.push_back({n, amountOf(n)});
    if (!delivery::ChequeDelivery(c).run(kAccount, delivery::DeliveryList::NotDelivered, marked, kToday).ok) die(QStringLiteral("delivery"));
}

void reprinted(Connection& c, int cheques) {
    std::vector<reprint::ListedCheque> marked;
    for (qint64 n = kFirst; n < kFirst + cheques; ++n) marked.push_back({n, amountOf(n), QStringLiteral("A")});
    if (!reprint::ChequeReprint(c).run(kAccount, marked).ok) die(QStringLiteral("reprint"));
}

// The same guarded writes sent by hand, the transit moved once.
void byHand(Connection& c, int cheques, const QString& sql, const Value& first, int sign) {
    Transaction t(c);
    Decimal total;
    for (qint64 n = kFirst; n < kFirst + cheques; ++n) {
        Params p;
        if (!first.isNull()) p.push_back(first);
        p.insert(p.end(), {kAccount, QStringLiteral("CKS"), n});
        check(c.exec(sql, p) && c.rowsAffected() == 1, c, "cheque");
        total += amountOf(n);
    }
    check(c.exec(QStringLiteral("UPDATE bactasbanc SET nsaldtran = nsaldtran + ? WHERE cctabancar = ?"), {Decimal(sign) * total, kAccount}), c,
          "transit");
    check(t.commit(), c, "commit");
}
void deliveredRaw(Connection& c, int cheques) {
    byHand(c, cheques,
           QStringLiteral("UPDATE baencadocu SET ctransitom = 'S', dfechaentr = ? WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"
                          " AND cstatusmov = 'A' AND ctransitom = 'N'"),
           QDateTime(kToday, QTime(0, 0)), -1);
}
void reprintedRaw(Connection& c, int cheques) {
    byHand(c, cheques,
           QStringLiteral("UPDATE baencadocu SET cstatusmov = 'N', creimprime = 'R' WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"
                          " AND cstatusmov = 'A'"),
           Value(), -1);
}

struct Timing {
    double seconds = 0;
    benchruns::Cost cost;
    QString tables;
};

Timing timed(const QString& pgUri, int cheques, void (*contender)(Connection&, int)) {
    auto db = fresh(pgUri, cheques);
    const benchruns::Counter counter(*db->conn);
    QElapsedTimer clock;
    clock.start();
    contender(*db->conn, cheques);
    Timing t{clock.nsecsElapsed() / 1e9, counter.per(cheques), QString()};
    t.tables = benchtables::rowsText(*db->conn, {"SELECT nnumdocume, cstatusmov, ctransitom, dfechaentr, creimprime FROM baencadocu ORDER BY nnumdocume",
                                                 "SELECT nsaldtran, nsaldactu FROM bactasbanc"});
    return t;
}

void bench(const char* engine, const QString& pgUri, int cheques) {
    const struct { const char* label; void (*run)(Connection&, int); void (*raw)(Connection&, int); } runs[] = {
        {"delivery", delivered, deliveredRaw}, {"reprint", reprinted, reprintedRaw}};
    for (const auto& r : runs) {
        std::vector<benchruns::Measure> measures;
        for (int k = 0; k < benchruns::runs(); ++k) {
            const Timing run = timed(pgUri, cheques, r.run);
            const Timing raw = timed(pgUri, cheques, r.raw);
            benchtables::dieOnDifference(engine, run.tables, raw.tables);
            std::printf("%-10s %-9s %5d cheques  run %7.3f s  raw %7.3f s  ratio %.2fx\n", engine, r.label, cheques, run.seconds, raw.seconds,
                        run.seconds / raw.seconds);
            std::fflush(stdout);
            measures.push_back({run.seconds, raw.seconds, run.cost, raw.cost});
        }
        benchruns::summary(engine, r.label, "a cheque", measures, !pgUri.isEmpty());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_chequeruns";
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int cheques = 2000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--cheques") && i + 1 < argc) cheques = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_chequeruns [postgresql://...] [--cheques N]"));
    }
    if (cheques < 1) die(QStringLiteral("--cheques must be at least 1"));
    bench("SQLite", QString(), cheques);
    if (!pgUri.isEmpty()) bench("PostgreSQL", pgUri, cheques);
    else std::printf("PostgreSQL skipped: no URI in VELNOR_TEST_PG or on the command line\n");
    return 0;
}
