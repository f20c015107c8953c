// Connection::readTogether: reads that do not depend on one another, each with the outcome
// execTolerant would give it, in one round trip on PostgreSQL outside a transaction; a read
// wanted only for an earlier one's rows is skipped when that one found none.
// Connection::execTogether: a transaction's statements as exec() runs them up to the first
// failure, in one round trip on PostgreSQL with the writes held before them.
#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

class DbReadTogether : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_socios (id INTEGER PRIMARY KEY, cnombre VARCHAR(40) NOT NULL,"
                                               " nsaldo NUMERIC(14,2))")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_socios (id, cnombre, nsaldo) VALUES"
                                               " (1, 'Pedro', 10.50), (2, 'Ana', NULL)")));
    }
};

// Good reads, a failing one, a value refused before anything is sent, and reads that need
// rows of a failed, a found and an empty answer: each answers on its own, in order.
TEST_P(DbReadTogether, EachReadAnswersOnItsOwn) {
    Cursor byId, unknown, refused, afterFailure, balance, none, afterNone;
    std::vector<Connection::Statement> reads{
        {QStringLiteral("SELECT id, cnombre FROM tdb_socios WHERE id = ?"), {1}, &byId},
        {QStringLiteral("SELECT nada FROM tdb_socios"), {}, &unknown},
        {QStringLiteral("SELECT id FROM tdb_socios WHERE cnombre = ?"), {QString(QChar(u'\0'))}, &refused},
        {QStringLiteral("SELECT id FROM tdb_socios"), {}, &afterFailure, 1},
        {QStringLiteral("SELECT nsaldo FROM tdb_socios WHERE id = ?"), {1}, &balance, 0},
        {QStringLiteral("SELECT id FROM tdb_socios WHERE id = ?"), {99}, &none},
        {QStringLiteral("SELECT id FROM tdb_socios"), {}, &afterNone, 5},
    };
    afterFailure.reset({QStringLiteral("old")});
    afterFailure.append({1});
    // Three rounds: the second one prepares the texts sent before, the third runs the
    // statements the server kept from the second (whose first trip a failure cut short).
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const qint64 statements = conn().statementCount(), trips = conn().roundTrips();
        conn().readTogether(reads);
        const struct {
            bool ok, skipped, error;
        } expected[] = {{true, false, false}, {false, false, true},  {false, false, true}, {false, true, false},
                        {true, false, false}, {true, false, false}, {false, true, false}};
        for (size_t i = 0; i < reads.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(reads[i].ok, expected[i].ok) << reads[i].error.toStdString();
            EXPECT_EQ(reads[i].skipped, expected[i].skipped);
            EXPECT_EQ(!reads[i].error.isEmpty(), expected[i].error);
        }
        ASSERT_EQ(byId.rowCount(), 1);
        EXPECT_EQ(byId.value(0, 1).toString(), "Pedro");
        EXPECT_EQ(balance.value(0, 0).toDecimal(), Decimal::fromString(u"10.50"));
        EXPECT_TRUE(none.isEmpty());
        EXPECT_TRUE(afterFailure.isEmpty());
        EXPECT_TRUE(afterNone.isEmpty());
        EXPECT_TRUE(reads[2].errorIsOurs);
        EXPECT_FALSE(reads[1].errorIsOurs);
        // The last failure is the connection's.
        EXPECT_EQ(conn().lastError(), reads[2].error);
        EXPECT_TRUE(conn().lastErrorIsOurs());
        // SQLite runs only what is wanted; PostgreSQL sends every admitted read at once,
        // and once more, each on its own, after a failure among them.
        EXPECT_EQ(conn().statementCount() - statements, isPg() ? 6 : 4);
        EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 2 : 0);
    }
}

// Reads that all work travel once; where a later read fails, what an earlier one wrote
// (a function that writes, read as a value) stays written, as when each read is alone.
TEST_P(DbReadTogether, AFailureAfterAReadThatWritesKeepsItsWrite) {
    if (!isPg()) GTEST_SKIP() << "functions that write are PostgreSQL's";
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE FUNCTION tdb_marca(n BIGINT) RETURNS INTEGER AS"
                                           " 'INSERT INTO tdb_socios (id, cnombre) VALUES (n, ''Marca'') RETURNING id'"
                                           " LANGUAGE sql")))
        << conn().lastError().toStdString();
    Cursor marked, name, unknown;
    std::vector<Connection::Statement> reads{{QStringLiteral("SELECT tdb_marca(?)"), {3}, &marked},
                                        {QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = ?"), {1}, &name}};
    qint64 trips = conn().roundTrips();
    conn().readTogether(reads);
    ASSERT_TRUE(reads[0].ok) << reads[0].error.toStdString();
    ASSERT_TRUE(reads[1].ok) << reads[1].error.toStdString();
    EXPECT_EQ(conn().roundTrips() - trips, 1);
    reads.push_back({QStringLiteral("SELECT nada FROM tdb_socios"), {}, &unknown});
    reads[0].params = {4};
    trips = conn().roundTrips();
    conn().readTogether(reads);
    ASSERT_TRUE(reads[0].ok) << reads[0].error.toStdString();
    EXPECT_EQ(marked.value(0, 0).toInt(), 4);
    ASSERT_TRUE(reads[1].ok) << reads[1].error.toStdString();
    EXPECT_EQ(name.value(0, 0).toString(), "Pedro");
    EXPECT_FALSE(reads[2].ok);
    EXPECT_FALSE(reads[2].error.isEmpty());
    EXPECT_EQ(conn().roundTrips() - trips, 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_socios WHERE cnombre = 'Marca'")).toInt(), 2);
}

// Inside a transaction the reads go one by one as tolerated statements: a failing one
// costs the transaction nothing, and its write is kept.
TEST_P(DbReadTogether, InsideATransactionTheReadsLeaveItUsable) {
    Transaction tx(conn());
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_socios SET cnombre = 'Ana Luisa' WHERE id = 2")));
    Cursor name, unknown;
    std::vector<Connection::Statement> reads{{QStringLiteral("SELECT nada FROM tdb_socios"), {}, &unknown},
                                        {QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = ?"), {2}, &name}};
    conn().readTogether(reads);
    EXPECT_FALSE(reads[0].ok);
    ASSERT_TRUE(reads[1].ok) << reads[1].error.toStdString();
    EXPECT_EQ(name.value(0, 0).toString(), "Ana Luisa");
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = 2")).toString(), "Ana Luisa");
}

// A kept statement of every column that another connection's change made stale is
// prepared afresh and answers the columns as they are now; the other reads are unharmed.
TEST_P(DbReadTogether, AStaleKeptReadIsSentAgain) {
    const QString all = QStringLiteral("SELECT * FROM tdb_socios WHERE id = ?");
    const QString name = QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = ?");
    Cursor every, one;
    std::vector<Connection::Statement> reads{{all, {1}, &every}, {name, {2}, &one}};
    for (int k = 0; k < 2; ++k) conn().readTogether(reads);
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(QStringLiteral("ALTER TABLE tdb_socios ADD COLUMN cpais VARCHAR(2) DEFAULT 'CR'")))
        << other->lastError().toStdString();
    conn().readTogether(reads);
    ASSERT_TRUE(reads[0].ok) << reads[0].error.toStdString();
    ASSERT_TRUE(reads[1].ok) << reads[1].error.toStdString();
    ASSERT_EQ(every.columnCount(), 4);
    EXPECT_EQ(every.value(0, 3).toString(), "CR");
    EXPECT_EQ(one.value(0, 0).toString(), "Ana");
}

// Writes and a read of one transaction, then a write refused by the key: what ran before
// it answers (rows changed, rows read), what follows is not run, and the rollback leaves
// the table as it was. A value refused before sending stops the list the same way.
TEST_P(DbReadTogether, StatementsOfATransactionRunUntilTheFirstFailure) {
    const QString rename = QStringLiteral("UPDATE tdb_socios SET cnombre = ? WHERE id <= ?");
    const QString insert = QStringLiteral("INSERT INTO tdb_socios (id, cnombre) VALUES (?, ?)");
    const QString names = QStringLiteral("SELECT cnombre FROM tdb_socios ORDER BY id");
    struct Case {
        const char* name;
        Params stopper;   // the third statement's values: a taken key, or a refused text
        bool ours;
    } cases[] = {{"a key taken", {1, QStringLiteral("otro")}, false},
                 {"a text refused", {5, QString(QChar(u'\0'))}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cursor read, after;
        std::vector<Connection::Statement> statements{
            {insert, {3, QStringLiteral("Luis")}},
            {rename, {QStringLiteral("Todos"), 2}},
            {names, {}, &read},
            {insert, c.stopper},
            {names, {}, &after},
        };
        after.reset({QStringLiteral("old")});
        after.append({1});
        Transaction tx(conn());
        // A write held from before travels first.
        ASSERT_TRUE(conn().sendAhead(QStringLiteral("UPDATE tdb_socios SET nsaldo = 1 WHERE id = 2"), {}));
        const qint64 trips = conn().roundTrips();
        EXPECT_FALSE(conn().execTogether(statements));
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(statements[i].ok) << i << statements[i].error.toStdString();
        EXPECT_EQ(statements[0].rows, 1);
        EXPECT_EQ(statements[1].rows, 2);
        EXPECT_EQ(read.rowCount(), 3);
        EXPECT_EQ(read.value(0, 0).toString(), "Todos");
        EXPECT_FALSE(statements[3].ok);
        EXPECT_FALSE(statements[3].skipped);
        EXPECT_FALSE(statements[3].error.isEmpty());
        EXPECT_EQ(statements[3].errorIsOurs, c.ours);
        EXPECT_EQ(conn().lastError(), statements[3].error);
        EXPECT_TRUE(statements[4].skipped);
        EXPECT_FALSE(statements[4].ok);
        EXPECT_TRUE(after.isEmpty());
        EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 1 : 0);
        tx.rollback();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_socios")).toInt(), 2);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cnombre FROM tdb_socios WHERE id = 1")).toString(), "Pedro");
        EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT nsaldo FROM tdb_socios WHERE id = 2")).isNull());
    }
}

// Every statement working: true, and the transaction commits what they did.
TEST_P(DbReadTogether, StatementsThatAllWorkAreKept) {
    Transaction tx(conn());
    std::vector<Connection::Statement> statements{
        {QStringLiteral("UPDATE tdb_socios SET nsaldo = ? WHERE id = ?"), {Decimal(3), 2}},
        {QStringLiteral("DELETE FROM tdb_socios WHERE id = ?"), {1}},
    };
    ASSERT_TRUE(conn().execTogether(statements)) << conn().lastError().toStdString();
    EXPECT_EQ(statements[0].rows, 1);
    EXPECT_EQ(statements[1].rows, 1);
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_socios")).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nsaldo FROM tdb_socios WHERE id = 2")).toDecimal(), Decimal(3));
}

// The numbers from..last as rows of four columns (none when last < from): large enough
// answers that, on PostgreSQL, the later ones are read while an earlier one is converted.
Connection::Statement numbers(int from, int last, Cursor* out) {
    return {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                           " SELECT i, i * 2 AS doble, 'fila ' || i AS texto, i + 0.5 AS mitad FROM n WHERE i <= ?"),
            {from, last, last},
            out};
}

// Each cursor holds exactly its own numbers, in order: a part's rows neither lost, cut
// short nor given to another part.
void expectNumbers(const Cursor& read, int from, int last) {
    ASSERT_EQ(read.columnCount(), 4);
    ASSERT_EQ(read.rowCount(), std::max(0, last - from + 1));
    for (int row = 0; row < read.rowCount(); ++row) {
        if (read.value(row, 0).toInt() != from + row) FAIL() << "row " << row << ": " << read.value(row, 0).toInt();
    }
    if (read.isEmpty()) return;
    EXPECT_EQ(read.value(read.rowCount() - 1, QStringLiteral("texto")).toString(), QStringLiteral("fila %1").arg(last));
    EXPECT_EQ(read.value(0, QStringLiteral("doble")).toInt(), 2 * from);
}

// Large reads and small ones of a transaction, an empty one among them: every read keeps
// its own rows, the whole list in one round trip, and the transaction goes on after it.
TEST_P(DbReadTogether, ManyLargeReadsOfATransactionKeepTheirOwnRows) {
    const struct {
        int from, last;
    } parts[] = {{1, 8000},          {100001, 108000}, {200001, 200000}, {300001, 300001}, {400001, 406000},
                 {500001, 500000},   {600001, 609000}, {700001, 700010}, {800001, 808000}, {900001, 905000},
                 {1000001, 1000002}, {1100001, 1108000}};
    std::vector<Cursor> read(std::size(parts));
    std::vector<Connection::Statement> statements;
    for (size_t k = 0; k < std::size(parts); ++k) statements.push_back(numbers(parts[k].from, parts[k].last, &read[k]));
    Transaction tx(conn());
    const qint64 trips = conn().roundTrips();
    ASSERT_TRUE(conn().execTogether(statements)) << conn().lastError().toStdString();
    EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 1 : 0);
    for (size_t k = 0; k < std::size(parts); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(statements[k].ok);
        expectNumbers(read[k], parts[k].from, parts[k].last);
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_socios SET nsaldo = 7 WHERE id = 2")));
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nsaldo FROM tdb_socios WHERE id = 2")).toDecimal(), Decimal(7));
}

// A later statement failing while the large rows before it are converted, before any of
// its rows came or after some did: the reads before it keep their rows, it has none and
// the engine's message, the ones after it are skipped and emptied, and the connection is
// usable once the transaction is rolled back.
TEST_P(DbReadTogether, ALaterFailureAfterLargeReadsStopsTheRest) {
    const struct Case {
        const char* name;
        QString sql;
        const char* named;  // what the engine's message names, if anything
    } cases[] = {
        {"a missing table", QStringLiteral("SELECT i FROM tdb_nada"), "tdb_nada"},
        // Rows come until the 3000th overflows the absolute value.
        {"rows then an overflow",
         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
                        " SELECT i, abs(i * 0 - 9223372036854775807 - CASE WHEN i = 3000 THEN 1 ELSE 0 END) AS v FROM n"),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Cursor> read(5);
        for (Cursor& cursor : read) {
            cursor.reset({QStringLiteral("old")});
            cursor.append({1});
        }
        std::vector<Connection::Statement> statements{numbers(1, 8000, &read[0]), numbers(10001, 16000, &read[1]),
                                                      {c.sql, {}, &read[2]}, numbers(20001, 28000, &read[3]),
                                                      numbers(30001, 30010, &read[4])};
        {
            Transaction tx(conn());
            EXPECT_FALSE(conn().execTogether(statements));
            expectNumbers(read[0], 1, 8000);
            expectNumbers(read[1], 10001, 16000);
            EXPECT_FALSE(statements[2].ok);
            EXPECT_FALSE(statements[2].skipped);
            EXPECT_TRUE(read[2].isEmpty());
            EXPECT_EQ(conn().lastError(), statements[2].error);
            if (c.named) EXPECT_TRUE(statements[2].error.contains(QLatin1String(c.named))) << statements[2].error.toStdString();
            else EXPECT_FALSE(statements[2].error.isEmpty());
            for (size_t k = 3; k < statements.size(); ++k) {
                EXPECT_TRUE(statements[k].skipped) << k;
                EXPECT_TRUE(read[k].isEmpty()) << k;
            }
        }
        EXPECT_EQ(conn().serverOpenTransactions(), 0);
        Cursor after;
        ASSERT_TRUE(conn().exec(numbers(1, 3, &after).sql, {1, 3, 3}, &after)) << conn().lastError().toStdString();
        expectNumbers(after, 1, 3);
    }
}

VELNOR_DB_TEST_SUITE(DbReadTogether);

}  // namespace
