// Insert throughput of the database layer against the engines' own C interfaces.
//
// Writes N payroll items (a plenvitran-like table) in one transaction:
//   SQLite (a temporary file, WAL):
//     raw     sqlite3 C API, prepared once, bind and step per row
//     exec    Connection::exec with the same statement text every row (statement cache)
//     batch   Connection::batchInsert
//   PostgreSQL (when VELNOR_TEST_PG or argv[1] holds a URI):
//     raw     libpq COPY FROM STDIN, text rows built by hand
//     batch   Connection::batchInsert (COPY through the layer)
//
//     (exec is also timed on Params made before the clock, to show the layer's own part)
// Usage: bench_insert [postgresql://...] [--rows N] [--runs N] [--only CONTENDER]
// Targets: the layer within 1.3x of raw SQLite; the PostgreSQL batch within 2x of raw COPY.
#include "db/Connection.h"
#include "db/PostgresConnection.h"
#include "db/SqliteConnection.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// One payroll item, generated before timing so every contender writes the same rows.
struct Item {
    QString member;     // cidasociad
    QString employer;   // cinstuasoc
    QString payroll;    // ctipoplani
    QDate cutoff;       // dfechacort
    QString product;    // ccoddeducc
    Decimal quota;      // ncuotareal
    Decimal interest;   // nmtointere
    QString status;     // cstatuspla
};

const char* kColumns[] = {"cidasociad", "cinstuasoc", "ctipoplani", "dfechacort",
                          "ccoddeducc", "ncuotareal", "nmtointere", "cstatuspla"};
constexpr int kColumnCount = 8;

const char* kCreate =
    "CREATE TABLE bench_plenvitran ("
    " cidasociad VARCHAR(20) NOT NULL, cinstuasoc VARCHAR(10) NOT NULL,"
    " ctipoplani VARCHAR(2) NOT NULL, dfechacort DATE NOT NULL,"
    " ccoddeducc VARCHAR(4) NOT NULL, ncuotareal NUMERIC(14,2) NOT NULL,"
    " nmtointere NUMERIC(14,2) NOT NULL, cstatuspla CHAR(1) NOT NULL)";

const char* kInsert =
    "INSERT INTO bench_plenvitran (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccoddeducc,"
    " ncuotareal, nmtointere, cstatuspla) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

std::vector<Item> makeItems(int n) {
    std::vector<Item> items;
    items.reserve(size_t(n));
    const char* statuses[] = {"T", "P", "A"};
    const QDate base(2026, 1, 15);
    unsigned seed = 12345;
    auto rnd = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 8) & 0xffffff; };
    for (int i = 0; i < n; ++i) {
        Item it;
        it.member = QStringLiteral("%1").arg(100000 + i % 40000, 10, 10, QLatin1Char('0'));
        it.employer = QStringLiteral("%1").arg(1 + i % 37, 4, 10, QLatin1Char('0'));
        it.payroll = QStringLiteral("%1").arg(1 + i % 3, 2, 10, QLatin1Char('0'));
        it.cutoff = base.addMonths(i % 12);
        it.product = QStringLiteral("%1").arg(1 + i % 25, 4, 10, QLatin1Char('0'));
        it.quota = Decimal::fromRaw(Decimal::Raw(rnd() % 5000000) * 10000);  // 0.00 .. 49,999.99
        it.interest = Decimal::fromRaw(Decimal::Raw(rnd() % 300000) * 10000);
        it.status = QString::fromLatin1(statuses[i % 3]);
        items.push_back(std::move(it));
    }
    return items;
}

// The same rows already in the engines' C forms (UTF-8, ISO dates, amounts as double and
// as text), converted before the clock starts: the raw contenders time the C interface
// alone, so every conversion the layer does counts against the layer.
struct RawItem {
    std::string member, employer, payroll, cutoff, product, status;
    double quota, interest;
    std::string quotaText, interestText;
};

std::vector<RawItem> rawItems(const std::vector<Item>& items) {
    std::vector<RawItem> raw;
    raw.reserve(items.size());
    for (const Item& it : items)
        raw.push_back({it.member.toStdString(), it.employer.toStdString(), it.payroll.toStdString(),
                       it.cutoff.toString(Qt::ISODate).toStdString(), it.product.toStdString(),
                       it.status.toStdString(), it.quota.toDouble(), it.interest.toDouble(),
                       it.quota.toString(2).toStdString(), it.interest.toString(2).toStdString()});
    return raw;
}

Params paramsOf(const Item& it) {
    return Params{it.member, it.employer, it.payroll, it.cutoff, it.product, it.quota, it.interest, it.status};
}

QStringList columnList() {
    QStringList c;
    for (const char* name : kColumns) c << QString::fromLatin1(name);
    return c;
}

[[noreturn]] void die(const QString& what) {
    std::fprintf(stderr, "bench_insert: %s\n", qPrintable(what));
    std::exit(1);
}

// ---------------------------------------------------------------------------- SQLite

struct SqliteFile {
    QString path = QDir::tempPath() + QStringLiteral("/velnor-bench-%1.db").arg(QUuid::createUuid().toString(QUuid::Id128));
    ~SqliteFile() {
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QString::fromLatin1(suffix));
    }
};

// Opens a fresh database file the way the layer does (WAL, synchronous NORMAL).
std::unique_ptr<Connection> openSqliteLayer(const SqliteFile& f) {
    QString error;
    auto c = Connection::open(f.path, &error);
    if (!c) die(error);
    if (!c->exec(QString::fromLatin1(kCreate))) die(c->lastError());
    return c;
}

double sqliteRaw(const std::vector<Item>& items) {
    SqliteFile f;
    // The layer creates the file and the table so both sides start from the same settings.
    openSqliteLayer(f).reset();
    const std::vector<RawItem> raw = rawItems(items);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(f.path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) die("open");
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr) != SQLITE_OK) die(QString::fromUtf8(sqlite3_errmsg(db)));
    auto text = [st](int i, const std::string& s) { sqlite3_bind_text(st, i, s.data(), int(s.size()), SQLITE_STATIC); };
    for (const RawItem& it : raw) {
        text(1, it.member);
        text(2, it.employer);
        text(3, it.payroll);
        text(4, it.cutoff);
        text(5, it.product);
        sqlite3_bind_double(st, 6, it.quota);
        sqlite3_bind_double(st, 7, it.interest);
        text(8, it.status);
        if (sqlite3_step(st) != SQLITE_DONE) die(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) die(QString::fromUtf8(sqlite3_errmsg(db)));
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

// Checks what a contender wrote: the row count and the exact total of the amounts.
void verify(Connection& c, const std::vector<Item>& items) {
    Decimal expected;
    for (const Item& it : items) expected += it.quota + it.interest;
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT count(*), SUM(ncuotareal + nmtointere) FROM bench_plenvitran"), {}, &r))
        die(c.lastError());
    if (r.value(0, 0).toInt() != qint64(items.size()) || r.value(0, 1).toDecimal() != expected)
        die(QStringLiteral("wrote %1 rows totalling %2, expected %3 totalling %4")
                .arg(r.value(0, 0).toString(), r.value(0, 1).toDecimal().toString(), QString::number(items.size()),
                     expected.toString()));
}

// How a layer contender hands its rows over.
enum class LayerWay {
    Exec,          // Connection::exec, each row's values braced in the call, as callers write them
    ExecPrepared,  // Connection::exec on Params made before the clock starts, as raw's rows are
    Batch,         // Connection::batchInsert, each row's Params made in the loop
};

double layerRun(Connection& c, const std::vector<Item>& items, LayerWay way) {
    std::vector<Params> prepared;
    if (way == LayerWay::ExecPrepared) {
        prepared.reserve(items.size());
        for (const Item& it : items) prepared.push_back(paramsOf(it));
    }
    QElapsedTimer t;
    t.start();
    Transaction tx(c);
    if (!tx.ok()) die(c.lastError());
    const QString sql = QString::fromLatin1(kInsert);
    switch (way) {
    case LayerWay::Batch: {
        auto b = c.batchInsert(QStringLiteral("bench_plenvitran"), columnList());
        for (const Item& it : items)
            if (!b->add(paramsOf(it))) break;
        if (!b->finish()) die(b->error());
        break;
    }
    case LayerWay::Exec:
        // As callers write a statement run row after row: the values braced in the call.
        for (const Item& it : items)
            if (!c.exec(sql, {it.member, it.employer, it.payroll, it.cutoff, it.product, it.quota, it.interest,
                              it.status}))
                die(c.lastError());
        break;
    case LayerWay::ExecPrepared:
        for (const Params& row : prepared)
            if (!c.exec(sql, row)) die(c.lastError());
        break;
    }
    if (!tx.commit()) die(c.lastError());
    return double(t.nsecsElapsed()) / 1e6;
}

double sqliteLayer(const std::vector<Item>& items, LayerWay way) {
    SqliteFile f;
    auto c = openSqliteLayer(f);
    const double ms = layerRun(*c, items, way);
    verify(*c, items);
    return ms;
}

// ------------------------------------------------------------------------ PostgreSQL

std::unique_ptr<Connection> openPgLayer(const QString& uri, const QString& schemaName) {
    QString error;
    auto c = Connection::open(uri, &error);
    if (!c) die(error);
    if (!c->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemaName)) ||
        !c->exec(QStringLiteral("CREATE SCHEMA %1").arg(schemaName)) ||
        !c->exec(QStringLiteral("SET search_path TO %1").arg(schemaName)) || !c->exec(QString::fromLatin1(kCreate)))
        die(c->lastError());
    return c;
}

double pgRaw(const QString& uri, const std::vector<Item>& items) {
    const QString schemaName = QStringLiteral("bench_raw_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    auto layer = openPgLayer(uri, schemaName);
    auto* pg = static_cast<PostgresConnection*>(layer.get())->handle();
    const std::vector<RawItem> raw = rawItems(items);
    QElapsedTimer t;
    t.start();
    PQclear(PQexec(pg, "BEGIN"));
    PGresult* r = PQexec(pg, "COPY bench_plenvitran (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccoddeducc,"
                             " ncuotareal, nmtointere, cstatuspla) FROM STDIN");
    if (PQresultStatus(r) != PGRES_COPY_IN) die(QString::fromUtf8(PQerrorMessage(pg)));
    PQclear(r);
    std::string buf;
    buf.reserve(1 << 20);
    // Codes of digits and letters: nothing to escape.
    for (const RawItem& it : raw) {
        for (const std::string* f : {&it.member, &it.employer, &it.payroll, &it.cutoff, &it.product,
                                     &it.quotaText, &it.interestText}) {
            buf += *f;
            buf += '\t';
        }
        buf += it.status;
        buf += '\n';
        if (buf.size() > (1 << 20)) {
            if (PQputCopyData(pg, buf.data(), int(buf.size())) != 1) die(QString::fromUtf8(PQerrorMessage(pg)));
            buf.clear();
        }
    }
    if (!buf.empty() && PQputCopyData(pg, buf.data(), int(buf.size())) != 1) die(QString::fromUtf8(PQerrorMessage(pg)));
    if (PQputCopyEnd(pg, nullptr) != 1) die(QString::fromUtf8(PQerrorMessage(pg)));
    while (PGresult* res = PQgetResult(pg)) {
        if (PQresultStatus(res) != PGRES_COMMAND_OK) die(QString::fromUtf8(PQresultErrorMessage(res)));
        PQclear(res);
    }
    r = PQexec(pg, "COMMIT");
    if (PQresultStatus(r) != PGRES_COMMAND_OK) die(QString::fromUtf8(PQerrorMessage(pg)));
    PQclear(r);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    verify(*layer, items);
    layer->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schemaName));
    return ms;
}

double pgLayer(const QString& uri, const std::vector<Item>& items) {
    const QString schemaName = QStringLiteral("bench_layer_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    auto c = openPgLayer(uri, schemaName);
    const double ms = layerRun(*c, items, LayerWay::Batch);
    verify(*c, items);
    c->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schemaName));
    return ms;
}

// Best of `runs`: the least disturbed measurement of each contender.
double best(int runs, const std::function<double()>& f) {
    double b = 1e300;
    for (int i = 0; i < runs; ++i) b = std::min(b, f());
    return b;
}

void line(const char* name, double ms, int rows, double rawMs) {
    std::printf("  %-34s %9.1f ms  %8.0f rows/s", name, ms, rows / (ms / 1000.0));
    if (rawMs > 0) std::printf("  %5.2fx raw", ms / rawMs);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 200000, runs = 3;
    QString only;  // one contender, for profiling: sqlite-raw, sqlite-exec, sqlite-exec-prepared, sqlite-batch,
                   // pg-raw, pg-batch
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc) rows = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = QString::fromLatin1(argv[++i]);
        else pgUri = QString::fromLocal8Bit(argv[i]);
    }
    const auto items = makeItems(rows);
    if (!only.isEmpty()) {
        double ms = 0;
        if (only == QLatin1String("sqlite-raw")) ms = best(runs, [&] { return sqliteRaw(items); });
        else if (only == QLatin1String("sqlite-exec")) ms = best(runs, [&] { return sqliteLayer(items, LayerWay::Exec); });
        else if (only == QLatin1String("sqlite-exec-prepared"))
            ms = best(runs, [&] { return sqliteLayer(items, LayerWay::ExecPrepared); });
        else if (only == QLatin1String("sqlite-batch")) ms = best(runs, [&] { return sqliteLayer(items, LayerWay::Batch); });
        else if (only == QLatin1String("pg-raw") && !pgUri.isEmpty()) ms = best(runs, [&] { return pgRaw(pgUri, items); });
        else if (only == QLatin1String("pg-batch") && !pgUri.isEmpty()) ms = best(runs, [&] { return pgLayer(pgUri, items); });
        else die(QStringLiteral("unknown contender ") + only);
        line(qPrintable(only), ms, rows, 0);
        return 0;
    }
    std::printf("bench_insert: %d payroll items in one transaction, best of %d runs\n", rows, runs);

    std::printf("SQLite %s (temporary file, WAL)\n", sqlite3_libversion());
    const double raw = best(runs, [&] { return sqliteRaw(items); });
    const double exec = best(runs, [&] { return sqliteLayer(items, LayerWay::Exec); });
    const double prepared = best(runs, [&] { return sqliteLayer(items, LayerWay::ExecPrepared); });
    const double batch = best(runs, [&] { return sqliteLayer(items, LayerWay::Batch); });
    line("raw sqlite3 (prepare, bind, step)", raw, rows, 0);
    line("Connection::exec, reused statement", exec, rows, raw);
    line("  the same, Params made before", prepared, rows, raw);
    line("Connection::batchInsert", batch, rows, raw);
    // The goal is the first exec line's, with each row's Params made in the loop as callers
    // make them; the second shows the layer's own part, its rows made before the clock as
    // raw's are (what it leaves out is making and dropping a row's eight Values).
    bool ok = exec / raw <= 1.3 && batch / raw <= 1.3;
    std::printf("  target <= 1.30x raw (exec with Params made per row, and batch): %s\n", ok ? "met" : "MISSED");

    if (!pgUri.isEmpty()) {
        std::printf("PostgreSQL (%s)\n", qPrintable(QUrl(pgUri).adjusted(QUrl::RemovePassword).toString()));
        const double copy = best(runs, [&] { return pgRaw(pgUri, items); });
        const double layer = best(runs, [&] { return pgLayer(pgUri, items); });
        line("raw libpq COPY", copy, rows, 0);
        line("Connection::batchInsert (COPY)", layer, rows, copy);
        const bool pgOk = layer / copy <= 2.0;
        std::printf("  target <= 2.00x raw COPY: %s\n", pgOk ? "met" : "MISSED");
        ok = ok && pgOk;
    } else {
        std::printf("PostgreSQL: skipped (no URI in VELNOR_TEST_PG or argv[1])\n");
    }
    return ok ? 0 : 2;
}
