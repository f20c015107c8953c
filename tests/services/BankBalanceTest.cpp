// How bank documents move the balances of their account: the effect table, and the one
// relative update that two workstations may run on one account at once.
#include "support/TestDb.h"
#include "services/BankBalance.h"

#include <thread>

namespace {

using bankbalance::Circumstances;
using bankbalance::Effect;
using bankbalance::Event;

// Every row of the effect table, as the documents meet them.
TEST(BankBalanceEffects, TableOfDocumentsAndEvents) {
    const Circumstances plain{}, continuous{true, false, false}, continuousApplied{true, false, true},
        delivered{false, true, false}, continuousDelivered{true, true, true};
    const struct { const char* type; Event event; Circumstances c; Effect effect; } cases[] = {
        {"CKS", Event::Save, plain, {-1, +1, 0}},
        {"CKS", Event::Save, continuous, {-1, 0, 0}},            // transit waits for the print
        {"CKS", Event::Change, plain, {-1, +1, 0}},              // the difference, same rules
        {"CKS", Event::ContinuousPrint, continuous, {0, +1, 0}},
        {"CKS", Event::ContinuousPrint, plain, {0, 0, 0}},
        {"CKS", Event::Deliver, plain, {0, -1, 0}},
        {"CKS", Event::Undeliver, plain, {0, +1, 0}},
        {"CKS", Event::Annul, plain, {+1, -1, 0}},
        {"CKS", Event::Annul, continuous, {+1, 0, 0}},           // never entered the transit total
        {"CKS", Event::Annul, continuousApplied, {+1, -1, 0}},
        {"CKS", Event::Annul, delivered, {+1, 0, 0}},            // already left it on delivery
        {"CKS", Event::Annul, continuousDelivered, {+1, 0, 0}},
        {"NDB", Event::Save, plain, {-1, 0, 0}},
        {"NDB", Event::Annul, plain, {+1, 0, 0}},
        {"DEP", Event::Save, plain, {+1, 0, 0}},
        {"NCR", Event::Change, plain, {+1, 0, 0}},
        {"DEP", Event::Annul, plain, {-1, 0, 0}},
        {"NCR", Event::Annul, plain, {-1, 0, 0}},
        {"ORD", Event::Save, plain, {0, 0, 0}},
        {"ORD", Event::Annul, plain, {0, 0, 0}},
        {"NCI", Event::Save, plain, {-1, 0, +1}},
        {"NDI", Event::Save, plain, {+1, 0, -1}},
        {"NCI", Event::Annul, plain, {0, 0, 0}},
        {"DEP", Event::Deliver, plain, {0, 0, 0}},
        {"CKS", Event::Reprint, continuousApplied, {0, -1, 0}},
        {"CKS", Event::Reprint, continuous, {0, 0, 0}},           // printed "I": never entered it
        {"CKS", Event::Renumber, continuousApplied, {0, -1, 0}},  // the new cheque enters it at its print
        {"CKS", Event::Renumber, continuousDelivered, {0, 0, 0}}, // left it on delivery already
        {"CKS", Event::Renumber, plain, {0, 0, 0}},               // the new cheque takes the old one's place
        {"CKS", Event::Renumber, delivered, {0, +1, 0}},          // the new cheque is not delivered
        {"cks", Event::Save, plain, {-1, +1, 0}},                // types as written anywhere
    };
    for (const auto& c : cases) {
        const Effect e = bankbalance::effectOf(QString::fromLatin1(c.type), c.event, c.c);
        EXPECT_EQ(e, c.effect) << c.type << " event " << int(c.event) << " -> " << e.actual << "," << e.transit << ","
                               << e.investment;
    }
    const auto moves = bankbalance::movesFor("CKS", Event::Change, plain, Decimal::fromString(u"-50.004"));
    EXPECT_EQ(moves.actual, Decimal::fromString(u"50.00"));
    EXPECT_EQ(moves.transit, Decimal::fromString(u"-50.00"));
}

class BankBalanceTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO bactasbanc (ccodibanca, cctabancar, nsaldactu, nsaldtran) VALUES ('0001', '100-1', 1000, 10)"));
    }
    std::pair<Decimal, Decimal> balances() {
        Cursor r;
        conn().exec("SELECT nsaldactu, nsaldtran FROM bactasbanc WHERE cctabancar = '100-1'", {}, &r);
        return {r.value(0, 0).toDecimal(), r.value(0, 1).toDecimal()};
    }
};

// The update runs only inside the caller's transaction and must touch the account: a
// document on an account that does not exist fails, and its transaction goes back.
TEST_P(BankBalanceTest, OnlyInsideATransactionAndOnlyOnAnAccount) {
    const auto cheque = bankbalance::movesFor("CKS", Event::Save, {}, Decimal(100));
    QString error;
    EXPECT_FALSE(bankbalance::apply(conn(), "100-1", cheque, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(balances(), std::pair(Decimal(1000), Decimal(10)));

    const QString before = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume) VALUES ('999-9', 'CKS', 1)"));
        EXPECT_FALSE(bankbalance::apply(conn(), "999-9", cheque, &error));
        EXPECT_TRUE(error.contains("999-9")) << error.toStdString();
    }   // not committed: the caller rolls back
    EXPECT_EQ(testdb::snapshot(conn()), before);

    Transaction tx(conn());
    ASSERT_TRUE(bankbalance::apply(conn(), "100-1", cheque, &error)) << error.toStdString();
    ASSERT_TRUE(bankbalance::apply(conn(), "100-1", bankbalance::movesFor("ORD", Event::Save, {}, Decimal(5)), &error));
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(balances(), std::pair(Decimal(900), Decimal(110)));
}

// Two workstations move one account at once: the second waits for the first's row and
// adds to what the first left, so no move is lost.
TEST_P(BankBalanceTest, MovesFromTwoConnectionsAddUp) {
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    constexpr int kRounds = 50;
    QString failureA, failureB;
    auto run = [&](Connection* c, const char* type, QString* failure) {
        for (int i = 0; i < kRounds; ++i) {
            Transaction tx(*c);
            QString error;
            if (!tx.ok() || !bankbalance::apply(*c, "100-1", bankbalance::movesFor(type, Event::Save, {}, Decimal(3)), &error)
                || !tx.commit()) {
                *failure = error.isEmpty() ? c->lastError() : error;
                return;
            }
        }
    };
    std::thread ta(run, a.get(), "DEP", &failureA);
    std::thread tb(run, b.get(), "CKS", &failureB);
    ta.join();
    tb.join();
    ASSERT_TRUE(failureA.isEmpty()) << failureA.toStdString();
    ASSERT_TRUE(failureB.isEmpty()) << failureB.toStdString();
    EXPECT_EQ(balances(), std::pair(Decimal(1000), Decimal(10 + 3 * kRounds)));
}

VELNOR_DB_TEST_SUITE(BankBalanceTest);

}  // namespace
