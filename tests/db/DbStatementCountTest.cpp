// Connection::statementCount and roundTrips, what the benchmarks count per unit of work:
// every statement the engine was sent, transaction control included, and a batch by the
// INSERTs or the COPY it sends, never by its rows; on PostgreSQL the times the connection
// waited for the server (a transaction's BEGIN travels with its first statement).
#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

class DbStatementCount : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_cuenta (id INTEGER, ctexto VARCHAR(10))")));
    }
    static std::vector<Params> rows(int n) {
        std::vector<Params> out;
        for (int i = 0; i < n; ++i) out.push_back({i, QStringLiteral("fila %1").arg(i)});
        return out;
    }
};

TEST_P(DbStatementCount, CountsStatementsNotRows) {
    const bool sqlite = !isPg();
    QString error;
    struct Case {
        const char* name;
        std::function<bool()> work;
        qint64 sqlite, postgres, postgresTrips;
    } cases[] = {
        {"a query", [&] { return conn().exec(QStringLiteral("SELECT COUNT(*) FROM tdb_cuenta")); }, 1, 1, 1},
        {"a failed statement", [&] { return !conn().exec(QStringLiteral("SELECT nada FROM tdb_cuenta")); }, 1, 1, 1},
        {"a transaction of one insert",
         [&] {
             Transaction tx(conn());
             return conn().exec(QStringLiteral("INSERT INTO tdb_cuenta (id, ctexto) VALUES (?, ?)"), {1, QStringLiteral("uno")})
                    && tx.commit();
         },
         3, 3, 2},
        {"three rows in one batch",
         [&] { return conn().insertRows(QStringLiteral("tdb_cuenta"), {"id", "ctexto"}, rows(3), &error); }, 1, 1, 1},
        // SQLite sends two full groups of 64 rows and the last two; PostgreSQL one INSERT.
        {"130 rows in one batch",
         [&] { return conn().insertRows(QStringLiteral("tdb_cuenta"), {"id", "ctexto"}, rows(130), &error); }, 3, 1, 1},
        // Past a few thousand values, one COPY: its start and its end.
        {"1,500 rows in one batch",
         [&] { return conn().insertRows(QStringLiteral("tdb_cuenta"), {"id", "ctexto"}, rows(1500), &error); }, 24, 1, 2},
        {"no rows", [&] { return conn().insertRows(QStringLiteral("tdb_cuenta"), {"id", "ctexto"}, {}, &error); }, 0, 0, 0},
    };
    // The table's widths are read once, before the counting.
    ASSERT_TRUE(conn().insertRows(QStringLiteral("tdb_cuenta"), {"id", "ctexto"}, rows(1), &error)) << error.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = conn().statementCount(), trips = conn().roundTrips();
        EXPECT_TRUE(c.work()) << conn().lastError().toStdString() << error.toStdString();
        EXPECT_EQ(conn().statementCount() - before, sqlite ? c.sqlite : c.postgres);
        // SQLite runs in the process: it waits for no server.
        EXPECT_EQ(conn().roundTrips() - trips, sqlite ? 0 : c.postgresTrips);
    }
}

VELNOR_DB_TEST_SUITE(DbStatementCount);

}  // namespace
