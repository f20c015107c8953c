// Counters: numbers are claimed, never read and then written, so two workstations never
// draw the same one.
#include "support/TestDb.h"
#include "services/Helpers.h"

#include <set>
#include <thread>

// Exercises fnc_getconsec, which draws the next number for a code and a kind of counter and
// answers -1 when it cannot. Certificate numbers run separately per code, while loan transactions
// take theirs from the credit concept row or from the parameters table it points to. A draw works
// with or without an open transaction, but inside one it is undone with it. The last test draws
// from two threads, each on its own connection, and then checks the combined numbers for repeats
// and gaps.
class ConsecutiveTest : public DbTest {};
VELNOR_DB_TEST_SUITE(ConsecutiveTest);

TEST_P(ConsecutiveTest, CountsPerCodeAndKindFromOne) {
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kCertificate), 1);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kCertificate), 2);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0002"), consec::kCertificate), 1);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kCertificate), 3);
    // Refused input answers -1: an empty code, one of five characters, an unknown kind, or a code
    // that the kind's own table does not hold.
    EXPECT_EQ(fnc_getconsec(QString(), consec::kCertificate), -1);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("00001"), consec::kCertificate), -1) << "codes have four characters";
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), 9), -1);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kProductMovement), -1) << "no such movement type";
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kCashConcept), -1) << "no such extraordinary concept";
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kLoanTransaction), -1) << "no such credit concept";
}

// A loan transaction is numbered by its credit concept: its own counter (which holds the
// next number) or the shared counter of the products parameters it names.
TEST_P(ConsecutiveTest, LoanTransactionsDrawFromTheirCreditConcept) {
    // Three concepts cover the cases: 'S' counts in the row's own nconsecnom, 'N' uses the column
    // named in cnumeconse, and the third names something that is not an accepted counter.
    ASSERT_TRUE(conn().exec("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom, cnumeconse)"
                            " VALUES ('0001', 'Abono', 'S', 41, ''), ('0002', 'Global', 'N', 0, 'nConsecu02'),"
                            " ('0003', 'Sin contador', 'N', 0, 'otra cosa')"));
    // Clearing the table first leaves a single parameters row, so the shared counter is known to
    // start at 7.
    ASSERT_TRUE(conn().exec("DELETE FROM deparamgen"));
    ASSERT_TRUE(conn().exec("INSERT INTO deparamgen (nconsecu02) VALUES (7)"));
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kLoanTransaction), 41);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kLoanTransaction), 42);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0002"), consec::kLoanTransaction), 7);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0002"), consec::kLoanTransaction), 8);
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0003"), consec::kLoanTransaction), -1) << "a name outside the list";
    // The column holds the next number, not the last one given: after 41 and 42 it reads 43.
    EXPECT_EQ(conn().scalar("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = '0001'").toInt(), 43);
}

// A number drawn inside a transaction that rolls back is given again.
TEST_P(ConsecutiveTest, RolledBackDrawIsNotConsumed) {
    ASSERT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kCertificate), 1);
    {
        // The block ends without a commit, so destroying tx rolls the draw of 2 back and the draw
        // after it gets 2 again.
        Transaction tx(conn());
        ASSERT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kCertificate), 2);
    }
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0001"), consec::kCertificate), 2);
}

// Two workstations drawing from the same counter at once get distinct numbers.
TEST_P(ConsecutiveTest, TwoConnectionsDrawDistinctNumbers) {
    constexpr int kDraws = 1000;
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    std::vector<qint64> drawnA, drawnB;
    QString failureA, failureB;
    auto draw = [&](Connection* c, std::vector<qint64>* out, QString* failure) {
        for (int i = 0; i < kDraws; ++i) {
            Transaction tx(*c);
            // The connection is passed explicitly because each thread must draw on its own;
            // committing per draw lets the two interleave.
            const qint64 n = tx.ok() ? fnc_getconsec(*c, QStringLiteral("0007"), consec::kCertificate) : -1;
            if (n < 0 || !tx.commit()) {
                *failure = c->lastError();
                return;
            }
            out->push_back(n);
        }
    };
    std::thread ta(draw, a.get(), &drawnA, &failureA);
    std::thread tb(draw, b.get(), &drawnB, &failureB);
    ta.join();
    tb.join();
    ASSERT_TRUE(failureA.isEmpty()) << failureA.toStdString();
    ASSERT_TRUE(failureB.isEmpty()) << failureB.toStdString();
    // Full counts come first, so a short list is reported as such and not as a duplicate.
    ASSERT_EQ(drawnA.size(), size_t(kDraws));
    ASSERT_EQ(drawnB.size(), size_t(kDraws));
    std::set<qint64> all(drawnA.begin(), drawnA.end());
    all.insert(drawnB.begin(), drawnB.end());
    EXPECT_EQ(all.size(), size_t(2 * kDraws)) << "no number drawn twice";
    EXPECT_EQ(*all.begin(), 1);
    // 2000 distinct numbers with lowest 1 and highest 2000 leave no room for a gap, and the
    // following draw must be 2001.
    EXPECT_EQ(*all.rbegin(), 2 * kDraws) << "and none skipped";
    EXPECT_EQ(fnc_getconsec(QStringLiteral("0007"), consec::kCertificate), 2 * kDraws + 1);
}
