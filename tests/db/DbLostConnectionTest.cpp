// When the server goes away under a session: the session ended from a second connection
// (pg_terminate_backend), a row lock held by another workstation, the session's server
// process stopped, the network cut between a COMMIT and its answer. Outside a transaction
// the next statement works on a new session with the same settings; a transaction that
// lost its session fails to its end; a wait ends at the statement wait limit with our
// message; a commit whose answer was lost is told as unknown.
#include "DbListing.h"
#include "DbPrinters.h"

#include "CuttingProxy.h"
#include "TestDb.h"
#include "db/PostgresConnection.h"
#include "db/ReadsAhead.h"
#include "db/ServerWait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <functional>

namespace {

const QString kLost = QStringLiteral("Se perdió la conexión con la base de datos");
const QString kNoAnswer = QStringLiteral("El servidor de base de datos no responde");

class DbLostConnection : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!isPg()) GTEST_SKIP() << "SQLite runs in the process: there is no server to lose";
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_cuentas (id INTEGER PRIMARY KEY, nsaldo NUMERIC(14,2) NOT NULL)")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_cuentas (id, nsaldo) VALUES (1, 100), (2, 50)")));
        desk = open(scratch().spec);
        ASSERT_TRUE(desk);
    }
    std::unique_ptr<Connection> open(const QString& spec) {
        QString error;
        std::unique_ptr<Connection> c = Connection::open(spec, &error);
        EXPECT_TRUE(c) << error.toStdString();
        return c;
    }
    QString withWait(const QString& spec, int seconds) {
        return spec + (spec.contains(u'?') ? u'&' : u'?') + QStringLiteral("statement_wait=%1").arg(seconds);
    }
    Value pidOf(Connection& c) { return c.scalar(QStringLiteral("SELECT pg_backend_pid()")); }
    // Ends the session of `c` from the test's own connection, and waits until it is gone.
    void terminate(Connection& c) {
        const Value pid = pidOf(c);
        ASSERT_FALSE(pid.isNull()) << c.lastError().toStdString();
        ASSERT_EQ(conn().scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)"), {pid}).toString(),
                  QStringLiteral("S"));
    }
    QStringList cuentas() { return listing(conn(), QStringLiteral("SELECT id, nsaldo FROM tdb_cuentas ORDER BY id")); }
    int serverPort() { return QUrl(scratch().spec).port(5432); }

    std::unique_ptr<Connection> desk;
};

// After the server ended an idle session, each kind of statement works on a new session at
// once: a plain read, a statement the old session had prepared, reads together, a
// tolerated statement, a transaction, a batch (COPY) and reads sent ahead. The new session
// has the layer's settings and the ones the caller set.
TEST_P(DbLostConnection, AnIdleSessionEndedComesBackAtTheNextStatement) {
    const QString sum = QStringLiteral("SELECT SUM(nsaldo) FROM tdb_cuentas WHERE id > ?");
    struct Case {
        const char* name;
        std::function<bool(Connection&)> next;
    };
    const Case cases[] = {
        {"a read", [](Connection& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_cuentas")).toInt() == 2; }},
        {"a read prepared by the old session",
         [&sum](Connection& c) { return c.scalar(sum, {0}).toDecimal() == Decimal::fromString(QStringLiteral("150")); }},
        {"reads together",
         [](Connection& c) {
             Cursor a, b;
             std::vector<Connection::Statement> reads(2);
             reads[0] = {QStringLiteral("SELECT nsaldo FROM tdb_cuentas WHERE id = ?"), {1}, &a};
             reads[1] = {QStringLiteral("SELECT nsaldo FROM tdb_cuentas WHERE id = ?"), {2}, &b};
             c.readTogether(reads);
             return reads[0].ok && reads[1].ok && a.value(0, 0).toInt() == 100 && b.value(0, 0).toInt() == 50;
         }},
        {"a tolerated statement",
         [](Connection& c) { return c.execTolerant(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = nsaldo WHERE id = 1")); }},
        {"a transaction",
         [](Connection& c) {
             Transaction tx(c);
             return tx.ok() && c.exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = nsaldo + 1 WHERE id = 2"))
                    && c.exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = nsaldo - 1 WHERE id = 2")) && tx.commit();
         }},
        {"a batch",
         [](Connection& c) {
             std::vector<Params> rows;
             for (int i = 100; i < 3100; ++i) rows.push_back({i, 1});
             Transaction tx(c);
             QString error;
             const bool ok = tx.ok() && c.insertRows(QStringLiteral("tdb_cuentas"), {QStringLiteral("id"), QStringLiteral("nsaldo")},
                                                     rows, &error);
             tx.rollback();
             return ok;
         }},
        {"reads sent ahead",
         [](Connection& c) {
             const QString one = QStringLiteral("SELECT nsaldo FROM tdb_cuentas WHERE id = ?");
             readAhead(c, {{one, {1}}, {one, {2}}});
             return c.scalar(one, {1}).toInt() == 100 && c.scalar(one, {2}).toInt() == 50;
         }},
    };
    ASSERT_TRUE(desk->exec(QStringLiteral("SET application_name = 'caja 3'")));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Sent often enough to be prepared on the server, and reads ahead opened.
        for (int i = 0; i < 3; ++i) ASSERT_FALSE(desk->scalar(sum, {0}).isNull()) << desk->lastError().toStdString();
        const QString one = QStringLiteral("SELECT nsaldo FROM tdb_cuentas WHERE id = ?");
        readAhead(*desk, {{one, {1}}});
        ASSERT_EQ(desk->scalar(one, {1}).toInt(), 100);
        const Value before = pidOf(*desk);
        terminate(*desk);
        EXPECT_TRUE(k.next(*desk)) << desk->lastError().toStdString();
        EXPECT_NE(pidOf(*desk).toInt(), before.toInt());
        EXPECT_EQ(desk->scalar(QStringLiteral("SHOW datestyle")).toString(), QStringLiteral("ISO, DMY"));
        EXPECT_EQ(desk->scalar(QStringLiteral("SHOW application_name")).toString(), QStringLiteral("caja 3"));
        EXPECT_EQ(desk->scalar(QStringLiteral("SHOW jit")).toString(), QStringLiteral("off"));
    }
    EXPECT_EQ(cuentas(), QStringList({"1|100", "2|50"}));
}

// A transaction whose session was ended fails to its end, on no other session: each later
// statement of it is refused as the connection's, its commit fails, nothing of it lands;
// the next statement after it works.
TEST_P(DbLostConnection, ATransactionThatLostItsSessionEndsAsFailed) {
    {
        Transaction tx(*desk);
        ASSERT_TRUE(desk->exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = 0 WHERE id = 1")));
        terminate(*desk);
        EXPECT_FALSE(desk->exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = 0 WHERE id = 2")));
        EXPECT_TRUE(desk->connectionLost());
        EXPECT_TRUE(desk->lastError().startsWith(kLost)) << desk->lastError().toStdString();
        EXPECT_TRUE(desk->lastErrorIsOurs());
        // Never resumed on a new session: a second statement is refused the same way.
        EXPECT_FALSE(desk->exec(QStringLiteral("INSERT INTO tdb_cuentas (id, nsaldo) VALUES (9, 9)")));
        EXPECT_TRUE(desk->lastError().startsWith(kLost)) << desk->lastError().toStdString();
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_FALSE(desk->inTransaction());
    EXPECT_EQ(cuentas(), QStringList({"1|100", "2|50"}));
    EXPECT_EQ(desk->scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_cuentas")).toInt(), 2) << desk->lastError().toStdString();
    EXPECT_FALSE(desk->connectionLost());
}

// A statement waiting on another workstation's row lock is cancelled at the wait limit:
// our message, the engine's text after it, nothing of its transaction kept, the session
// still usable. From a progress window's "Cancelar" the same wait ends when the user asks.
TEST_P(DbLostConnection, AWaitOnALockEndsAtTheLimitOrTheUsersCancel) {
    struct Case {
        const char* name;
        int limitSeconds;
        bool userCancels;
        QString line;
    };
    const Case cases[] = {
        {"the limit", 1, false, kNoAnswer},
        {"the user's cancel", 0, true, QStringLiteral("Se canceló la operación a pedido del usuario")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<Connection> waiting = open(withWait(scratch().spec, k.limitSeconds));
        ASSERT_TRUE(waiting);
        std::unique_ptr<Connection> other = open(scratch().spec);
        ASSERT_TRUE(other->begin());
        ASSERT_TRUE(other->exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = 1 WHERE id = 2")));
        QElapsedTimer clock;
        clock.start();
        std::optional<serverwait::Interruption> cancel;
        if (k.userCancels) cancel.emplace([&clock] { return clock.elapsed() > 700; });
        {
            Transaction tx(*waiting);
            ASSERT_TRUE(waiting->exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = 7 WHERE id = 1")));
            EXPECT_FALSE(waiting->exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = 7 WHERE id = 2")));
            EXPECT_TRUE(waiting->lastError().startsWith(k.line)) << waiting->lastError().toStdString();
            EXPECT_TRUE(waiting->connectionLost());
        }
        cancel.reset();
        EXPECT_LT(clock.elapsed(), 4000);
        EXPECT_TRUE(other->rollback());
        EXPECT_EQ(cuentas(), QStringList({"1|100", "2|50"}));
        EXPECT_EQ(waiting->scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_cuentas")).toInt(), 2)
            << waiting->lastError().toStdString();
    }
}

// A server process that stopped answers nothing, not even the cancel: at the limit and a
// few seconds' grace the session is given up with our message, nothing of its transaction
// lands once the process goes on, and the next statement works on a new session.
TEST_P(DbLostConnection, AStoppedServerProcessIsGivenUp) {
    std::unique_ptr<Connection> waiting = open(withWait(scratch().spec, 1));
    ASSERT_TRUE(waiting);
    const Value pid = pidOf(*waiting);
    ASSERT_FALSE(pid.isNull());
    QElapsedTimer clock;
    {
        Transaction tx(*waiting);
        ASSERT_TRUE(waiting->exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = 0 WHERE id = 1")));
        ASSERT_EQ(kill(pid_t(pid.toInt()), SIGSTOP), 0);
        clock.start();
        EXPECT_FALSE(waiting->exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = 0 WHERE id = 2")));
        const qint64 waited = clock.elapsed();
        kill(pid_t(pid.toInt()), SIGCONT);
        EXPECT_TRUE(waiting->lastError().startsWith(kNoAnswer)) << waiting->lastError().toStdString();
        EXPECT_GE(waited, 1000);
        EXPECT_LT(waited, 1000 + serverwait::kCancelGraceMs + 3000);
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(waiting->scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_cuentas")).toInt(), 2)
        << waiting->lastError().toStdString();
    EXPECT_NE(pidOf(*waiting).toInt(), pid.toInt());
    EXPECT_EQ(cuentas(), QStringList({"1|100", "2|50"}));
}

// A COMMIT that reached the server and committed, whose answer the network lost: the
// commit fails as unknown, not as refused; a COMMIT whose session was lost before it
// was sent is unknown too (nothing tells the two apart from here), and a commit the
// server refused is known.
TEST_P(DbLostConnection, ACommitWhoseAnswerWasLostIsUnknown) {
    CuttingProxy proxy(serverPort());
    std::unique_ptr<Connection> far = open(proxy.through(scratch().spec));
    ASSERT_TRUE(far);
    {
        Transaction tx(*far);
        ASSERT_TRUE(far->exec(QStringLiteral("UPDATE tdb_cuentas SET nsaldo = 99 WHERE id = 1")));
        proxy.cutAfter("COMMIT");
        EXPECT_FALSE(tx.commit());
        EXPECT_TRUE(far->commitOutcomeUnknown());
        EXPECT_TRUE(far->connectionLost());
        EXPECT_TRUE(far->lastError().startsWith(kLost)) << far->lastError().toStdString();
    }
    EXPECT_EQ(proxy.cuts(), 1);
    // It did land (the server may still be at it when the client hears the cut).
    QElapsedTimer landed;
    landed.start();
    while (cuentas() != QStringList({"1|99", "2|50"}) && landed.elapsed() < 3000) QThread::msleep(20);
    EXPECT_EQ(cuentas(), QStringList({"1|99", "2|50"}));
    proxy.cutAfter({});
    // A refused commit (a deferred check) is no unknown one.
    ASSERT_TRUE(far->exec(QStringLiteral(
        "CREATE TABLE tdb_hijos (id INTEGER PRIMARY KEY, padre INTEGER REFERENCES tdb_cuentas (id) DEFERRABLE INITIALLY DEFERRED)")))
        << far->lastError().toStdString();
    Transaction tx(*far);
    ASSERT_TRUE(far->exec(QStringLiteral("INSERT INTO tdb_hijos (id, padre) VALUES (1, 77)")));
    EXPECT_FALSE(tx.commit());
    EXPECT_FALSE(far->commitOutcomeUnknown());
    EXPECT_FALSE(far->connectionLost());
}

// A network that hangs in mid-statement: the wait ends at the limit even though no byte
// comes back, the cancel cannot reach the statement, and the session is given up.
TEST_P(DbLostConnection, AHungNetworkEndsAtTheLimit) {
    CuttingProxy proxy(serverPort());
    std::unique_ptr<Connection> far = open(withWait(proxy.through(scratch().spec), 1));
    ASSERT_TRUE(far);
    ASSERT_EQ(far->scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_cuentas")).toInt(), 2);
    proxy.stall();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(far->scalar(QStringLiteral("SELECT COUNT(*) FROM tdb_cuentas")).isNull());
    EXPECT_TRUE(far->lastError().startsWith(kNoAnswer)) << far->lastError().toStdString();
    EXPECT_LT(clock.elapsed(), 1000 + serverwait::kCancelGraceMs + 3000);
}

// The wait limit is a setting of the connection's URI, in seconds; what is not a number
// is refused at the start.
TEST_P(DbLostConnection, TheWaitLimitIsASettingOfTheUri) {
    const struct {
        QString spec;
        int limitMs;  // -1: refused
    } cases[] = {
        {scratch().spec, serverwait::kDefaultLimitMs},
        {withWait(scratch().spec, 30), 30000},
        {withWait(scratch().spec, 0), 0},
        {scratch().spec + QStringLiteral("?statement_wait=pronto"), -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.spec.toStdString());
        QString error;
        std::unique_ptr<Connection> c = Connection::open(k.spec, &error);
        if (k.limitMs < 0) {
            EXPECT_FALSE(c);
            EXPECT_TRUE(error.contains(QLatin1String("statement_wait"))) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(c) << error.toStdString();
        EXPECT_EQ(static_cast<PostgresConnection&>(*c).waitLimitMs(), k.limitMs);
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }
}

VELNOR_DB_TEST_SUITE(DbLostConnection);

}  // namespace
