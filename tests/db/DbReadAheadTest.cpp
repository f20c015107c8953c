// readAhead: reads sent before the caller asks for them. exec() of the same
// text and values answers exactly as the read sent then would have (rows, failure and its
// message), counted once; a statement that may change their answers drops them, and the
// read then goes again. On SQLite another connection of the test's file makes them.
#include "ForwardingConnection.h"
#include "TestDb.h"

#include "db/ReadsAhead.h"
#include "db/SqliteConnection.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <sqlite3.h>

#include <functional>
#include <map>

namespace {

class DbReadAhead : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_movs (id INTEGER PRIMARY KEY, cdetalle VARCHAR(40) NOT NULL,"
                                               " nmonto NUMERIC(14,2), dfecha DATE)")));
        std::vector<Params> rows;
        for (int i = 1; i <= kRows; ++i)
            rows.push_back({i, QStringLiteral("MOV %1").arg(i % 97), Decimal::fromString(QStringLiteral("%1.25").arg(i)),
                            QDate(2025, 1, 1).addDays(i % 365)});
        insertMovements(rows);
    }
    static constexpr int kRows = 12000;

    // The rows into the movements' table, in one transaction.
    void insertMovements(const std::vector<Params>& rows) {
        Transaction tx(conn());
        QString error;
        ASSERT_TRUE(conn().insertRows(QStringLiteral("tdb_movs"), {QStringLiteral("id"), QStringLiteral("cdetalle"),
                                                                   QStringLiteral("nmonto"), QStringLiteral("dfecha")},
                                      rows, &error))
            << error.toStdString();
        ASSERT_TRUE(tx.commit());
    }

    struct Answer {
        bool ok = false;
        QString error;
        Cursor rows;
    };
    Answer run(const QString& sql, const Params& params) {
        Answer a;
        a.ok = conn().exec(sql, params, &a.rows);
        a.error = conn().lastError();
        return a;
    }
    static void expectSame(const Answer& got, const Answer& plain) {
        EXPECT_EQ(got.ok, plain.ok);
        EXPECT_EQ(got.error, plain.error);
        EXPECT_EQ(got.rows.columns(), plain.rows.columns());
        ASSERT_EQ(got.rows.rowCount(), plain.rows.rowCount());
        for (int r = 0; r < got.rows.rowCount(); ++r)
            ASSERT_EQ(got.rows.row(r), plain.rows.row(r)) << "row " << r;
    }
};

const QString kAll = QStringLiteral("SELECT id, cdetalle, nmonto, dfecha FROM tdb_movs ORDER BY id");
const QString kById = QStringLiteral("SELECT cdetalle, nmonto FROM tdb_movs WHERE id = ?");
const QString kMissing = QStringLiteral("SELECT nada FROM tdb_movs");
const QString kNone = QStringLiteral("SELECT id FROM tdb_movs WHERE id > ?");

// A large answer, one by a value, a failing one between them and an empty one, taken in
// the order sent, out of it, and after the texts were kept as prepared statements: each
// answers as when sent alone, counted once. On PostgreSQL the connection itself makes one
// round trip for them (other connections make them) and one for the failing read, run
// again there so that its failure is its own.
TEST_P(DbReadAhead, EachReadAnswersAsSentAlone) {
    const std::vector<std::pair<QString, Params>> reads{{kAll, {}}, {kById, {7}}, {kMissing, {}}, {kNone, {kRows}}};
    std::vector<Answer> plain;
    for (const auto& [sql, params] : reads) plain.push_back(run(sql, params));
    ASSERT_TRUE(plain[0].ok);
    ASSERT_EQ(plain[0].rows.rowCount(), kRows);
    ASSERT_FALSE(plain[2].ok);
    ASSERT_FALSE(plain[2].error.isEmpty());
    const struct {
        const char* name;
        std::vector<size_t> order;
    } cases[] = {{"in order", {0, 1, 2, 3}}, {"the last first", {3, 2, 1, 0}}, {"again, kept", {1, 0, 3, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 statements = conn().statementCount(), trips = conn().roundTrips();
        readAhead(conn(), reads);
        for (size_t k : c.order) {
            SCOPED_TRACE(k);
            expectSame(run(reads[k].first, reads[k].second), plain[k]);
        }
        EXPECT_EQ(conn().statementCount() - statements, 4);
        EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 2 : 0);
    }
}

// What is sent between the reads and their taking: another read waits and leaves them to
// be taken (no second trip); a write or a transaction drops them, and the read sent again
// sees what they changed. Another value is another read.
TEST_P(DbReadAhead, AStatementMeanwhileKeepsOrDropsTheAnswers) {
    const QString rename = QStringLiteral("UPDATE tdb_movs SET cdetalle = 'CAMBIADO' WHERE id = 7");
    struct Case {
        const char* name;
        std::function<void(Connection&)> meanwhile;
        const char* seen;   // id 7's text when taken
        int trips;          // round trips of the meanwhile and the read on PostgreSQL (-1: not counted)
    };
    const Case cases[] = {
        {"another read", [](Connection& c) { EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_movs")).toInt(), kRows); },
         "MOV 7", 1},
        {"a write", [&](Connection& c) { EXPECT_TRUE(c.exec(rename)); }, "CAMBIADO", 2},
        {"a transaction", [&](Connection& c) {
             Transaction tx(c);
             EXPECT_TRUE(c.exec(rename));
             EXPECT_TRUE(tx.commit());
         }, "CAMBIADO", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_movs SET cdetalle = 'MOV 7' WHERE id = 7")));
        readAhead(conn(), {{kById, {7}}, {kById, {8}}});
        const qint64 trips = conn().roundTrips();
        c.meanwhile(conn());
        const Answer seven = run(kById, {7});
        ASSERT_TRUE(seven.ok) << seven.error.toStdString();
        EXPECT_EQ(seven.rows.value(0, 0).toString(), QString::fromLatin1(c.seen));
        if (isPg() && c.trips >= 0) EXPECT_EQ(conn().roundTrips() - trips, c.trips);
        // A value not sent ahead is read on its own.
        const Answer nine = run(kById, {9});
        ASSERT_EQ(nine.rows.rowCount(), 1);
        EXPECT_EQ(nine.rows.value(0, 0).toString(), "MOV 9");
    }
}

// Rows written by a batch (insertRows) meanwhile, outside a transaction, drop the answers
// as a statement does: the read sent again sees them.
TEST_P(DbReadAhead, ABatchsRowsMeanwhileDropTheAnswers) {
    readAhead(conn(), {{kNone, {kRows}}, {kById, {kRows + 1}}});
    QString error;
    ASSERT_TRUE(conn().insertRows(QStringLiteral("tdb_movs"), {QStringLiteral("id"), QStringLiteral("cdetalle")},
                                  {{kRows + 1, QStringLiteral("NUEVO")}}, &error))
        << error.toStdString();
    EXPECT_EQ(run(kNone, {kRows}).rows.rowCount(), 1);
    const Answer added = run(kById, {kRows + 1});
    ASSERT_EQ(added.rows.rowCount(), 1);
    EXPECT_EQ(added.rows.value(0, 0).toString(), "NUEVO");
}

// Reads left untaken are dropped by the next reads sent ahead and by the connection's end:
// nothing stays half-read, and the connection answers afterwards.
TEST_P(DbReadAhead, ReadsNotTakenAreDropped) {
    readAhead(conn(), {{kAll, {}}, {kById, {1}}});
    readAhead(conn(), {{kById, {2}}, {kAll, {}}});
    const Answer two = run(kById, {2});
    ASSERT_TRUE(two.ok) << two.error.toStdString();
    EXPECT_EQ(two.rows.value(0, 0).toString(), "MOV 2");
    const Answer one = run(kById, {1});
    EXPECT_EQ(one.rows.value(0, 0).toString(), "MOV 1");
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    readAhead(*other, {{kAll, {}}, {kMissing, {}}, {kAll, {}}});
    other.reset();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_movs")).toInt(), kRows);
}

// The rows a reader made and the caller took go back to that reader to be freed: taken
// on another connection, they outlive it and its readers, a copy kept of them shares
// them and a change to either leaves the other as read, and rows let go while the
// readers make the next reads are freed there without disturbing those reads.
TEST_P(DbReadAhead, TakenAnswersOutliveTheirReaders) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    const Answer plain = run(kAll, {});
    ASSERT_TRUE(plain.ok);
    Cursor kept, changed;
    for (int round = 0; round < 3; ++round) {
        readAhead(*other, {{kAll, {}}, {kById, {round + 1}}, {kAll, {}}});
        Cursor first, second;
        ASSERT_TRUE(other->exec(kAll, {}, &first)) << other->lastError().toStdString();
        // The first answer let go while the readers still make the last one.
        first = Cursor();
        ASSERT_TRUE(other->exec(kById, {round + 1}, &second));
        EXPECT_EQ(second.value(0, 0).toString(), QStringLiteral("MOV %1").arg(round + 1));
        ASSERT_TRUE(other->exec(kAll, {}, &kept));
    }
    changed = kept;
    ASSERT_TRUE(changed.replace(0, QStringLiteral("cdetalle"), Value(QStringLiteral("OTRO"))));
    other.reset();
    expectSame({true, plain.error, kept}, plain);
    EXPECT_EQ(changed.value(0, 1).toString(), "OTRO");
    EXPECT_EQ(changed.rowCount(), kRows);
}

// Reads sent after others, some of those taken, some not: the earlier ones left stay to be
// taken beside the new ones (the same text with another value among them, a failure, the
// large answer), each answering as sent alone and counted once, in one more round trip on
// PostgreSQL (and one for the failing read, run again); reads sent ahead the plain way then
// drop what is left.
TEST_P(DbReadAhead, ReadsSentAfterOthersLeaveThemToBeTaken) {
    const std::vector<std::pair<QString, Params>> first{{kById, {1}}, {kAll, {}}, {kById, {2}}};
    const std::vector<std::pair<QString, Params>> after{{kById, {3}}, {kMissing, {}}, {kNone, {kRows}}, {kById, {2}}};
    std::map<std::pair<QString, int>, Answer> plain;
    const auto key = [](const std::pair<QString, Params>& read) {
        return std::make_pair(read.first, read.second.empty() ? -1 : read.second[0].toInt());
    };
    for (const auto* list : {&first, &after})
        for (const auto& read : *list) plain[key(read)] = run(read.first, read.second);
    ASSERT_FALSE(plain[key(after[1])].ok);
    const struct {
        const char* name;
        std::vector<size_t> takenBefore;   // of `first`, before `after` is sent
        std::vector<size_t> takenAfter;    // of first (0..2), then of after (3..6)
        int statements;
    } cases[] = {
        {"none taken before", {}, {3, 0, 4, 1, 2, 5, 6}, 7},
        {"one taken before", {0}, {6, 1, 4, 2, 3, 5}, 7},
        {"every one taken before", {0, 1, 2}, {5, 3, 4, 6}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 statements = conn().statementCount(), trips = conn().roundTrips();
        readAhead(conn(), first);
        for (size_t k : c.takenBefore) expectSame(run(first[k].first, first[k].second), plain[key(first[k])]);
        readAheadAfter(conn(), after);
        for (size_t k : c.takenAfter) {
            SCOPED_TRACE(k);
            const auto& read = k < first.size() ? first[k] : after[k - first.size()];
            expectSame(run(read.first, read.second), plain[key(read)]);
        }
        EXPECT_EQ(conn().statementCount() - statements, c.statements);
        EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 3 : 0);
    }
    // What is left when reads go ahead the plain way is gone: the read goes again, alone.
    readAhead(conn(), {{kById, {4}}});
    readAheadAfter(conn(), {{kById, {5}}});
    readAhead(conn(), {{kById, {6}}});
    const qint64 trips = conn().roundTrips();
    EXPECT_EQ(run(kById, {4}).rows.value(0, 0).toString(), "MOV 4");
    EXPECT_EQ(run(kById, {6}).rows.value(0, 0).toString(), "MOV 6");
    EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 1 : 0);
}

// A kept statement another connection's change made stale, taken from the reads sent
// ahead: prepared afresh and sent again, it answers the columns as they are now.
TEST_P(DbReadAhead, AStaleKeptReadIsSentAgain) {
    const QString every = QStringLiteral("SELECT * FROM tdb_movs WHERE id = ?");
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(run(every, {3}).ok);
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(QStringLiteral("ALTER TABLE tdb_movs ADD COLUMN cpais VARCHAR(2) DEFAULT 'CR'")))
        << other->lastError().toStdString();
    readAhead(conn(), {{every, {3}}, {kById, {4}}});
    const Answer three = run(every, {3});
    ASSERT_TRUE(three.ok) << three.error.toStdString();
    ASSERT_EQ(three.rows.columnCount(), 5);
    EXPECT_EQ(three.rows.value(0, 4).toString(), "CR");
    EXPECT_EQ(run(kById, {4}).rows.value(0, 0).toString(), "MOV 4");
}

// A temporary table of the connection's own under a table's name answers its reads, sent
// ahead or not: no other connection sees it (on SQLite no read then goes ahead).
TEST_P(DbReadAhead, AConnectionsTemporaryTableAnswersItsReads) {
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TEMPORARY TABLE tdb_movs AS SELECT * FROM tdb_movs WHERE id <= 9")))
        << conn().lastError().toStdString();
    readAhead(conn(), {{kAll, {}}, {kById, {10}}});
    const Answer all = run(kAll, {});
    ASSERT_TRUE(all.ok) << all.error.toStdString();
    EXPECT_EQ(all.rows.rowCount(), 9);
    EXPECT_EQ(run(kById, {10}).rows.rowCount(), 0);
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE tdb_movs")));
    readAhead(conn(), {{kAll, {}}});
    EXPECT_EQ(run(kAll, {}).rows.rowCount(), kRows) << "the table itself once the temporary one is gone";
}

// Settings changed in the connection's session after it was opened answer its reads sent
// ahead as they answer those it sends itself: the table a search path names before
// another of the same name, a date's text in another style; and once set back, the reads
// answer as before.
TEST_P(DbReadAhead, TheSessionsSettingsAnswerItsReads) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no session settings";
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE SCHEMA tdb_otro")));
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_otro.tdb_movs (id INTEGER, cdetalle VARCHAR(40), nmonto NUMERIC(14,2))")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_otro.tdb_movs VALUES (7, 'OTRO', 1)")));
    const QString asText = QStringLiteral("SELECT CAST(dfecha AS TEXT) FROM tdb_movs WHERE id = ?");
    const QString path = conn().scalar(QStringLiteral("SELECT current_setting('search_path')")).toString();
    const struct {
        const char* name;
        QString set;
        QString back;
        QString sql;
    } cases[] = {
        {"a search path", QStringLiteral("SET search_path TO tdb_otro, ") + path, QStringLiteral("SET search_path TO ") + path, kById},
        {"a date style", QStringLiteral("SET datestyle = 'SQL, DMY'"), QStringLiteral("SET datestyle = 'ISO, DMY'"), asText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer before = run(c.sql, {7});
        ASSERT_TRUE(before.ok) << before.error.toStdString();
        ASSERT_TRUE(conn().exec(c.set)) << conn().lastError().toStdString();
        const Answer plain = run(c.sql, {7});
        ASSERT_NE(plain.rows.value(0, 0).toString(), before.rows.value(0, 0).toString());
        readAhead(conn(), {{c.sql, {7}}, {c.sql, {8}}});
        expectSame(run(c.sql, {7}), plain);
        ASSERT_TRUE(conn().exec(c.back)) << conn().lastError().toStdString();
        readAhead(conn(), {{c.sql, {7}}});
        expectSame(run(c.sql, {7}), before);
    }
}

// Reads sent ahead that other connections make, which fail under them (their server
// processes ended): each is run again by the connection itself and answers as sent alone.
TEST_P(DbReadAhead, ReadsThatFailedElsewhereAreRunAgain) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server process to end";
    readAhead(conn(), {{kById, {1}}});
    ASSERT_EQ(run(kById, {1}).rows.value(0, 0).toString(), "MOV 1");
    const Answer ended = run(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity"
                                            " WHERE datname = current_database() AND pid <> pg_backend_pid()"), {});
    ASSERT_TRUE(ended.ok) << ended.error.toStdString();
    ASSERT_GE(ended.rows.rowCount(), 1) << "no other server process makes the reads";
    readAhead(conn(), {{kAll, {}}, {kById, {7}}, {kMissing, {}}});
    const Answer all = run(kAll, {});
    ASSERT_TRUE(all.ok) << all.error.toStdString();
    EXPECT_EQ(all.rows.rowCount(), kRows);
    EXPECT_EQ(run(kById, {7}).rows.value(0, 0).toString(), "MOV 7");
    const Answer missing = run(kMissing, {});
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QLatin1String("nada"))) << missing.error.toStdString();
}

// A write meanwhile ends a long read being made ahead rather than wait for it, and the
// read sent again sees the write.
TEST_P(DbReadAhead, AWriteEndsALongReadAhead) {
    if (!isPg()) GTEST_SKIP() << "a read that takes seconds needs the server's sleep";
    const QString slow = QStringLiteral("SELECT cdetalle FROM tdb_movs, pg_sleep(20) WHERE id = ?");
    readAhead(conn(), {{slow, {7}}, {kById, {7}}});
    QElapsedTimer waited;
    waited.start();
    const QString running = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"
                                           " AND pid <> pg_backend_pid() AND state = 'active' AND query LIKE '%pg_sleep(20)%'");
    while (conn().scalar(running).toInt() == 0 && waited.elapsed() < 5000) QThread::msleep(10);
    ASSERT_LT(waited.elapsed(), 5000) << "the read never started";
    waited.restart();
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_movs SET cdetalle = 'CAMBIADO' WHERE id = 7")));
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_EQ(run(kById, {7}).rows.value(0, 0).toString(), "CAMBIADO");
}

// Many reads sent ahead, made by the reading connections side by side, some taken, then a
// write: every read taken afterwards, whichever connection had made or was making it, sees
// the write (the whole table, each row by its key, the first and the last sent).
TEST_P(DbReadAhead, AWriteBetweenReadsOfSeveralReadersIsSeenByEveryLaterRead) {
    std::vector<std::pair<QString, Params>> reads{{kAll, {}}};
    for (int id = 1; id <= 24; ++id) reads.push_back({kById, {id}});
    reads.push_back({kAll, {}});
    const struct {
        const char* name;
        std::vector<size_t> takenBefore;
    } cases[] = {{"none taken", {}}, {"the first and the last taken", {0, 24}}, {"some by their keys", {3, 1, 12}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_movs SET cdetalle = 'ANTES'")));
        readAhead(conn(), reads);
        std::vector<bool> taken(reads.size(), false);
        for (size_t k : c.takenBefore) {
            const Answer before = run(reads[k].first, reads[k].second);
            ASSERT_TRUE(before.ok) << before.error.toStdString();
            EXPECT_EQ(before.rows.value(0, reads[k].first == kAll ? 1 : 0).toString(), "ANTES");
            taken[k] = true;
        }
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_movs SET cdetalle = 'DESPUES'")));
        for (size_t k = reads.size(); k-- > 0;) {
            if (taken[k]) continue;
            SCOPED_TRACE(k);
            const Answer after = run(reads[k].first, reads[k].second);
            ASSERT_TRUE(after.ok) << after.error.toStdString();
            const int column = reads[k].first == kAll ? 1 : 0;
            ASSERT_EQ(after.rows.rowCount(), reads[k].first == kAll ? kRows : 1);
            for (int r = 0; r < after.rows.rowCount(); ++r) ASSERT_EQ(after.rows.value(r, column).toString(), "DESPUES") << "row " << r;
        }
    }
}

// On SQLite rows written after each reading connection had read the file, and moved from
// the write-ahead log into the file by a checkpoint, so that the file grew beyond what
// they read, are in their later answers, as in this connection's.
TEST_P(DbReadAhead, ReadersSeeTheFileGrownSinceTheyFirstRead) {
    if (isPg()) GTEST_SKIP() << "SQLite's reading connections";
    std::vector<std::pair<QString, Params>> first{{kAll, {}}};
    for (int id = 1; id <= 6; ++id) first.push_back({kById, {id}});
    readAhead(conn(), first);
    for (const auto& [sql, params] : first) ASSERT_TRUE(run(sql, params).ok);
    {
        std::vector<Params> rows;
        for (int i = kRows + 1; i <= 3 * kRows; ++i)
            rows.push_back({i, QStringLiteral("NUEVO %1 ").arg(i).repeated(3).left(40), Decimal::fromString(QStringLiteral("%1.50").arg(i)),
                            QDate(2026, 1, 1).addDays(i % 365)});
        insertMovements(rows);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    const std::vector<std::pair<QString, Params>> later{
        {kAll, {}}, {kNone, {kRows}}, {kById, {3 * kRows}}, {kById, {kRows + 1}}, {kById, {5}}};
    readAhead(conn(), later);
    std::vector<Answer> ahead;
    for (const auto& [sql, params] : later) ahead.push_back(run(sql, params));
    ASSERT_EQ(ahead[0].rows.rowCount(), 3 * kRows);
    ASSERT_EQ(ahead[1].rows.rowCount(), 2 * kRows);
    for (size_t k = 0; k < later.size(); ++k) {
        SCOPED_TRACE(k);
        expectSame(ahead[k], run(later[k].first, later[k].second));
    }
    EXPECT_EQ(ahead[2].rows.value(0, 0).toString(), QStringLiteral("NUEVO %1 ").arg(3 * kRows).repeated(3).left(40).trimmed());
}

// On SQLite: reads a reading connection cannot answer as this one does (they call a
// function this connection alone has) fail there, among others that answer; each is run
// again here and answers with this connection's rows, counted once, and a read that fails
// here too gives this connection's own message.
TEST_P(DbReadAhead, AReadFailedOnAReaderIsRunAgainOnTheConnection) {
    if (isPg()) GTEST_SKIP() << "PostgreSQL's readers failing: ReadsThatFailedElsewhereAreRunAgain";
    sqlite3* own = static_cast<SqliteConnection&>(conn()).handle();
    const auto twice = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        sqlite3_result_int64(ctx, 2 * sqlite3_value_int64(argv[0]));
    };
    ASSERT_EQ(sqlite3_create_function(own, "tdb_solo_aqui", 1, SQLITE_UTF8, nullptr, twice, nullptr, nullptr), SQLITE_OK);
    const QString ownOnly = QStringLiteral("SELECT tdb_solo_aqui(id), cdetalle FROM tdb_movs WHERE id = ?");
    std::vector<std::pair<QString, Params>> reads;
    for (int id = 1; id <= 6; ++id) {
        reads.push_back({kById, {id}});
        reads.push_back({ownOnly, {id}});
    }
    reads.push_back({kMissing, {}});
    std::vector<Answer> plain;
    for (const auto& [sql, params] : reads) plain.push_back(run(sql, params));
    ASSERT_TRUE(plain[1].ok) << plain[1].error.toStdString();
    ASSERT_EQ(plain[1].rows.value(0, 0).toInt(), 2);
    ASSERT_FALSE(plain.back().ok);
    const qint64 statements = conn().statementCount();
    readAhead(conn(), reads);
    for (size_t k = 0; k < reads.size(); ++k) {
        SCOPED_TRACE(k);
        expectSame(run(reads[k].first, reads[k].second), plain[k]);
    }
    EXPECT_EQ(conn().statementCount() - statements, qint64(reads.size()));
}

// A connection that wraps the real one (it reports the real engine) holds nothing: its
// reads are sent when asked, each answering as alone, one trip each.
TEST_P(DbReadAhead, AWrappingConnectionSendsItsReadsWhenAsked) {
    const std::vector<std::pair<QString, Params>> reads{{kById, {7}}, {kMissing, {}}, {kNone, {kRows}}};
    std::vector<Answer> plain;
    for (const auto& [sql, params] : reads) plain.push_back(run(sql, params));
    ForwardingConnection wrapper(conn());
    const qint64 trips = conn().roundTrips();
    readAhead(wrapper, reads);
    EXPECT_EQ(conn().roundTrips(), trips);
    for (size_t k = 0; k < reads.size(); ++k) {
        SCOPED_TRACE(k);
        Answer a;
        a.ok = wrapper.exec(reads[k].first, reads[k].second, &a.rows);
        a.error = conn().lastError();
        expectSame(a, plain[k]);
    }
    EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 3 : 0);
}

VELNOR_DB_TEST_SUITE(DbReadAhead);

}  // namespace
