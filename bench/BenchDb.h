#pragma once
// A scratch database for the benchmarks: a temporary SQLite file, or a private schema on
// the PostgreSQL server of a URI, with the application's schema and, on PostgreSQL, the
// statistics of the run's kind (Statistics); removed afterwards.
#include "db/Connection.h"
#include "schema/Schema.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace benchdb {

inline const char* g_program = "bench";

[[noreturn]] inline void die(const QString& what) {
    std::fprintf(stderr, "%s: %s\n", g_program, qPrintable(what));
    std::exit(1);
}

inline void check(bool ok, Connection& c, const char* step) {
    if (!ok) die(QStringLiteral("%1: %2").arg(QLatin1String(step), c.lastError()));
}

// The command line of the benchmarks over a number of members:
// [postgresql://...] [--members N] [--rounds R]; the URI else VELNOR_TEST_PG, at least one
// round; anything else stops with the usage.
struct MemberArgs {
    QString pgUri;
    int members;
    int rounds;
};
inline MemberArgs memberArgs(int argc, char** argv, int members, int rounds) {
    MemberArgs out{qEnvironmentVariable("VELNOR_TEST_PG"), members, rounds};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--members") && i + 1 < argc) out.members = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--rounds") && i + 1 < argc) out.rounds = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (Connection::isPostgresSpec(a)) out.pgUri = a;
        else die(QStringLiteral("usage: %1 [postgresql://...] [--members N] [--rounds R]").arg(QLatin1String(g_program)));
    }
    return out;
}

// The statistics PostgreSQL plans a benchmark's statements on. After the load: an ANALYZE
// once the rows are written, as on a server whose automatic analysis has caught up. Before
// the load: taken on the empty tables with the automatic analysis off for them, as a new
// installation's first month (or a busy month before the next analysis) meets the server:
// a plan that holds only on fresh statistics shows there.
enum class Statistics { AfterLoad, BeforeLoad };
inline Statistics g_statistics = Statistics::AfterLoad;

// The engine's name in the benchmarks' lines: "SQLite", "PG after" or "PG before".
inline const char* postgresLabel() { return g_statistics == Statistics::AfterLoad ? "PG after" : "PG before"; }

// Every table of the benchmark's own schema analysed (and with `autovacuumOff` its
// automatic analysis turned off): never another schema's, whose benchmark may be
// measuring on the statistics of its empty tables beside it.
inline void analyzeSchema(Connection& c, bool autovacuumOff) {
    check(c.exec(QStringLiteral("DO $$ DECLARE t record; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"
                                " LOOP ") +
                     (autovacuumOff ? QStringLiteral("EXECUTE format('ALTER TABLE %I SET (autovacuum_enabled = false)', t.tablename); ")
                                    : QString()) +
                     QStringLiteral("EXECUTE format('ANALYZE %I', t.tablename); END LOOP; END $$")),
          c, "analyze");
}

// On PostgreSQL with the statistics after the load: ANALYZE of the schema's tables (of
// `table` alone when named). Nothing before the load, nor on SQLite.
inline void analyzeLoaded(Connection& c, const QString& table = {}) {
    if (!c.isPostgres() || g_statistics != Statistics::AfterLoad) return;
    if (table.isEmpty()) analyzeSchema(c, false);
    else check(c.exec(QStringLiteral("ANALYZE ") + table), c, "analyze");
}

// `bench` on SQLite, then when there is a URI on PostgreSQL twice: with the statistics
// after the load ("PG after"), then before it ("PG before").
inline void onBothEngines(const QString& pgUri, const std::function<void(const char* engine, const QString& uri)>& bench) {
    bench("SQLite", QString());
    if (pgUri.isEmpty()) {
        std::printf("PostgreSQL skipped: no URI in VELNOR_TEST_PG or on the command line\n");
        return;
    }
    for (const Statistics s : {Statistics::AfterLoad, Statistics::BeforeLoad}) {
        g_statistics = s;
        std::printf(s == Statistics::AfterLoad ? "PG after: PostgreSQL, statistics taken after the load (ANALYZE)\n"
                                               : "PG before: PostgreSQL, statistics taken on the empty tables, autovacuum off for them\n");
        std::fflush(stdout);
        bench(postgresLabel(), pgUri);
    }
    g_statistics = Statistics::AfterLoad;
}

struct Db {
    std::unique_ptr<Connection> conn;
    QString file;     // SQLite
    QString schema;   // PostgreSQL
    ~Db() {
        if (globals().vpbn_conexionqx == conn.get()) globalsForUpdate().vpbn_conexionqx = nullptr;
        if (conn && !schema.isEmpty()) conn->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        conn.reset();
        if (!file.isEmpty())
            for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
    }
};

// SQLite when `pgUri` is empty; the program ends with a message when anything fails.
inline std::unique_ptr<Db> openDb(const QString& pgUri) {
    auto db = std::make_unique<Db>();
    QString error;
    if (pgUri.isEmpty()) {
        db->file = QDir::tempPath() + QStringLiteral("/velnor-bench-%1.db").arg(QUuid::createUuid().toString(QUuid::Id128));
        db->conn = Connection::open(db->file, &error);
    } else {
        db->schema = QStringLiteral("b_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
        db->conn = Connection::open(pgUri, &error);
        if (db->conn) {
            check(db->conn->exec(QStringLiteral("CREATE SCHEMA %1").arg(db->schema)), *db->conn, "schema");
            check(db->conn->exec(QStringLiteral("SET search_path TO %1").arg(db->schema)), *db->conn, "search_path");
        }
    }
    if (!db->conn) die(error);
    if (!schema::ensure(*db->conn, &error)) die(error);
    // Before the load: every table of the schema analysed while empty, never again.
    if (db->conn->isPostgres() && g_statistics == Statistics::BeforeLoad) analyzeSchema(*db->conn, true);
    return db;
}

}  // namespace benchdb
