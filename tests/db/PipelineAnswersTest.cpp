// PipelineAnswers left before its answers were all taken (an early return, an exception
// of the caller's): every answer is read off the connection and the reading thread ended,
// so the connection leaves pipeline mode and answers the next statement.
#include "db/PipelineAnswers.h"
#include "db/PostgresConnection.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

namespace {

// Three large answers in one pipeline: a thread started after the first has the others
// still to read.
void sendThreeLargeReads(PGconn* pg) {
    ASSERT_EQ(PQenterPipelineMode(pg), 1);
    for (const char* n : {"30000", "20000", "10000"}) {
        const char* values[] = {n};
        ASSERT_EQ(PQsendQueryParams(pg, "SELECT i, i * 2, 'fila ' || i FROM generate_series(1, $1::int) AS g(i)", 1,
                                    nullptr, values, nullptr, nullptr, 0),
                  1);
    }
    ASSERT_EQ(PQpipelineSync(pg), 1);
}

class PipelineAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString uri = qEnvironmentVariable("VELNOR_TEST_PG");
        if (uri.isEmpty()) GTEST_SKIP() << "VELNOR_TEST_PG not set";
        QString error;
        c = Connection::open(uri, &error);
        ASSERT_TRUE(c) << error.toStdString();
        pg = static_cast<PostgresConnection&>(*c).handle();
    }
    std::unique_ptr<Connection> c;
    PGconn* pg = nullptr;
};

TEST_F(PipelineAnswersTest, LeftEarlyItReadsTheRestAndEndsItsThread) {
    const struct {
        const char* name;
        int taken;   // answers taken before leaving
        bool thread; // the rest read ahead on a thread first
    } cases[] = {{"nothing taken", 0, false}, {"the first taken, the rest on the thread", 1, true},
                 {"the second taken from the thread", 3, true}, {"the first taken, no thread", 1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        sendThreeLargeReads(pg);
        {
            PipelineAnswers answers(pg);
            PGresult* r = nullptr;
            for (int i = 0; i < k.taken; ++i) {
                ASSERT_TRUE(answers.next(&r));
                if (r) EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
                if (i == 0) {
                    ASSERT_NE(r, nullptr);
                    EXPECT_EQ(PQntuples(r), 30000);
                    if (k.thread) answers.readAheadOnThread();
                }
                PQclear(r);
            }
        }
        EXPECT_EQ(PQexitPipelineMode(pg), 1) << PQerrorMessage(pg);
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT 41 + 1")).toInt(), 42) << c->lastError().toStdString();
    }
}

// Read to the end on the thread: the answers in order, a null after each, then the end.
TEST_F(PipelineAnswersTest, TheThreadGivesEveryAnswerInOrder) {
    sendThreeLargeReads(pg);
    std::vector<int> rows;
    int nulls = 0;
    {
        PipelineAnswers answers(pg);
        for (PGresult* r = nullptr; answers.next(&r);) {
            if (!r) {
                ++nulls;
                continue;
            }
            rows.push_back(PQntuples(r));
            PQclear(r);
            answers.readAheadOnThread();
        }
    }
    EXPECT_EQ(rows, (std::vector<int>{30000, 20000, 10000}));
    EXPECT_EQ(nulls, 3);
    EXPECT_EQ(PQexitPipelineMode(pg), 1) << PQerrorMessage(pg);
}

}  // namespace
