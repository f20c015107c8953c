// Consecutives of product movements: a movement type draws from its own counter or from
// the shared counter of the products-area parameters that it names, one claim per number.
#include "support/TestDb.h"
#include "DbPrinters.h"
#include "services/Helpers.h"
#include "services/MovementCounters.h"

#include <set>
#include <thread>

namespace {

class MovementCountersTest : public DbTest {
protected:
    void addType(const QString& code, const QString& kind, qint64 own, const QString& shared = {}) {
        ASSERT_TRUE(conn().exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora, cutilconse, nnumconsec,"
                                " cnumeconse) VALUES (?, ?, '+', ?, ?, ?)",
                                {code, "Tipo " + code, kind, own, shared}))
            << conn().lastError().toStdString();
    }
    qint64 own(const QString& code) {
        return conn().scalar("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = ?", {code}).toInt();
    }
    QString counters() {
        Cursor c;
        conn().exec("SELECT nConsecu01, nConsecu02, nConsecu03, nConsecu04, nConsecu05, nConsecu06, nConsecu07, nConsecu08, nConsecu09, nConsecu10 FROM deparamgen", {}, &c);
        QStringList out;
        for (int i = 0; i < c.columnCount(); ++i) out << c.value(0, i).toString();
        return out.join(',');
    }
};
VELNOR_DB_TEST_SUITE(MovementCountersTest);

TEST(MovementCounterNames, OnlyTheTenNamesMapToColumns) {
    const struct { const char* name; const char* column; } cases[] = {
        {"nConsecu01", "nconsecu01"}, {"NCONSECU10", "nconsecu10"}, {" nConsecu05 ", "nconsecu05"},
        {"nConsecu11", ""}, {"nConsecu00", ""}, {"nConsecu1", ""}, {"", ""},
        {"nconsecu01 = 0, nconsecu02", ""}, {"cnumeconse", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(movementcounters::sharedCounterColumn(c.name), QString::fromLatin1(c.column)) << c.name;
    EXPECT_EQ(movementcounters::sharedCounterNames().size(), 10);
    EXPECT_EQ(movementcounters::sharedCounterNames().first(), "nConsecu01");
    EXPECT_EQ(movementcounters::sharedCounterNames().last(), "nConsecu10");
}

// The database comes with the one parameters row, every counter at 1.
TEST_P(MovementCountersTest, ParametersRowComesWithTheDatabase) {
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM deparamgen").toInt(), 1);
    EXPECT_EQ(counters(), "1,1,1,1,1,1,1,1,1,1");
}

// The draws as a table, in order: a "Normal" type hands out its stored value and keeps
// the next; two "Global" types that name one counter (in any case) share its sequence;
// each cause of -1 draws nothing and moves no counter.
TEST_P(MovementCountersTest, DrawsAsATable) {
    addType("0001", "S", 5);
    addType("0002", "N", 0, "nConsecu03");
    addType("0003", "N", 0, "NCONSECU03");
    addType("0004", "N", 0, "nconsecu10");
    addType("0005", "N", 0, "nConsecu11");
    addType("0006", "N", 0, "1;nconsecu");
    addType("0007", "X", 4);
    addType("0008", "N", 0, "");
    const struct { const char* what; const char* code; qint64 drawn; const char* counters; qint64 own0001; } cases[] = {
        {"own counter", "0001", 5, "1,1,1,1,1,1,1,1,1,1", 6},
        {"own counter again", "0001", 6, "1,1,1,1,1,1,1,1,1,1", 7},
        {"shared counter", "0002", 1, "1,1,2,1,1,1,1,1,1,1", 7},
        {"the same counter by another type", "0003", 2, "1,1,3,1,1,1,1,1,1,1", 7},
        {"the first type again", "0002", 3, "1,1,4,1,1,1,1,1,1,1", 7},
        {"counter 10 in lower case", "0004", 1, "1,1,4,1,1,1,1,1,1,2", 7},
        {"unknown type", "0099", -1, "1,1,4,1,1,1,1,1,1,2", 7},
        {"empty code", "", -1, "1,1,4,1,1,1,1,1,1,2", 7},
        {"code over four characters", "00011", -1, "1,1,4,1,1,1,1,1,1,2", 7},
        {"counter outside the ten", "0005", -1, "1,1,4,1,1,1,1,1,1,2", 7},
        {"counter name with SQL", "0006", -1, "1,1,4,1,1,1,1,1,1,2", 7},
        {"neither own nor global", "0007", -1, "1,1,4,1,1,1,1,1,1,2", 7},
        {"global without a name", "0008", -1, "1,1,4,1,1,1,1,1,1,2", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fnc_getconsec(c.code, consec::kProductMovement), c.drawn);
        EXPECT_EQ(counters(), c.counters);
        EXPECT_EQ(own("0001"), c.own0001);
    }
    EXPECT_EQ(own("0002"), 0) << "a global type's own number stays";
    // Without the parameters row a global type draws nothing; an own counter still does.
    ASSERT_TRUE(conn().exec("DELETE FROM deparamgen"));
    EXPECT_EQ(fnc_getconsec("0002", consec::kProductMovement), -1);
    EXPECT_EQ(fnc_getconsec("0001", consec::kProductMovement), 7);
}

// A run of numbers by one claim: the first of them, the counter past the last; a count
// below 1 or a type without a counter draws nothing and moves nothing.
TEST_P(MovementCountersTest, RunsAsATable) {
    addType("0001", "S", 5);
    addType("0002", "N", 0, "nConsecu02");
    const struct { const char* what; const char* code; int count; qint64 first; const char* counters; qint64 own0001; } cases[] = {
        {"own counter, three", "0001", 3, 5, "1,1,1,1,1,1,1,1,1,1", 8},
        {"own counter, one", "0001", 1, 8, "1,1,1,1,1,1,1,1,1,1", 9},
        {"shared counter, two", "0002", 2, 1, "1,3,1,1,1,1,1,1,1,1", 9},
        {"shared counter, one after the run", "0002", 1, 3, "1,4,1,1,1,1,1,1,1,1", 9},
        {"no count", "0001", 0, -1, "1,4,1,1,1,1,1,1,1,1", 9},
        {"unknown type", "0099", 2, -1, "1,4,1,1,1,1,1,1,1,1", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(movementcounters::drawRun(conn(), c.code, c.count), c.first);
        EXPECT_EQ(counters(), c.counters);
        EXPECT_EQ(own("0001"), c.own0001);
    }
}

// The draw belongs to the caller's transaction: rolled back, the number is given again.
TEST_P(MovementCountersTest, RolledBackDrawIsGivenAgain) {
    addType("0001", "S", 1);
    addType("0002", "N", 0, "nConsecu01");
    {
        Transaction tx(conn());
        ASSERT_EQ(fnc_getconsec("0001", consec::kProductMovement), 1);
        ASSERT_EQ(fnc_getconsec("0002", consec::kProductMovement), 1);
    }
    EXPECT_EQ(fnc_getconsec("0001", consec::kProductMovement), 1);
    EXPECT_EQ(fnc_getconsec("0002", consec::kProductMovement), 1);
}

// Two workstations drawing from the own and the shared counter at once get distinct
// numbers, none skipped.
TEST_P(MovementCountersTest, TwoConnectionsDrawDistinctNumbers) {
    constexpr int kDraws = 300;
    addType("0001", "S", 1);
    addType("0002", "N", 0, "nConsecu07");
    addType("0003", "N", 0, "nConsecu07");
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    struct Drawn { std::vector<qint64> own, shared; QString failure; };
    Drawn da, db;
    auto run = [](Connection* c, const char* sharedType, Drawn* out) {
        for (int i = 0; i < kDraws; ++i) {
            Transaction tx(*c);
            const qint64 n = tx.ok() ? movementcounters::draw(*c, "0001") : -1;
            const qint64 m = n >= 0 ? movementcounters::draw(*c, sharedType) : -1;
            if (m < 0 || !tx.commit()) {
                out->failure = c->lastError();
                return;
            }
            out->own.push_back(n);
            out->shared.push_back(m);
        }
    };
    std::thread ta(run, a.get(), "0002", &da);
    std::thread tb(run, b.get(), "0003", &db);
    ta.join();
    tb.join();
    ASSERT_TRUE(da.failure.isEmpty()) << da.failure.toStdString();
    ASSERT_TRUE(db.failure.isEmpty()) << db.failure.toStdString();
    for (auto member : {&Drawn::own, &Drawn::shared}) {
        std::set<qint64> all((da.*member).begin(), (da.*member).end());
        all.insert((db.*member).begin(), (db.*member).end());
        ASSERT_EQ(all.size(), size_t(2 * kDraws)) << "no number drawn twice";
        EXPECT_EQ(*all.begin(), 1);
        EXPECT_EQ(*all.rbegin(), 2 * kDraws) << "and none skipped";
    }
    EXPECT_EQ(own("0001"), 2 * kDraws + 1);
}

}  // namespace
