// readAhead: reads sent before the caller asks for them. exec() of the same
// text and values answers exactly as the read sent then would have (rows, failure and its
// message), counted once; a statement that may change their answers drops them, and the
// read then goes again. On SQLite another connection of the test's file makes them.
#include "ForwardingConnection.h"
#include "TestDb.h"

#include "db/ReadsAhead.h"

#include <gtest/gtest.h>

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
        Transaction tx(conn());
        QString error;
        ASSERT_TRUE(conn().insertRows(QStringLiteral("tdb_movs"), {QStringLiteral("id"), QStringLiteral("cdetalle"),
                                                                   QStringLiteral("nmonto"), QStringLiteral("dfecha")},
                                      rows, &error))
            << error.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    static constexpr int kRows = 12000;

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
// answers as when sent alone, counted once, all of them in one round trip on PostgreSQL.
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
        EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 1 : 0);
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

// Reads sent after others, some of those taken, some not: the earlier ones left stay to be
// taken beside the new ones (the same text with another value among them, a failure, the
// large answer), each answering as sent alone and counted once, in one more round trip on
// PostgreSQL; reads sent ahead the plain way then drop what is left.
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
        EXPECT_EQ(conn().roundTrips() - trips, isPg() ? 2 : 0);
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
