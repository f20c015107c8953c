// The balances of a product instance: relative changes that answer the balances after,
// postings of two workstations that both count, a withdrawal guarded by the balance in
// its own condition, and the residue rule for interest below a cent.
#include "DbPrinters.h"
#include "TestDb.h"

#include "services/InstanceBalances.h"

#include <thread>

namespace {

const InstanceKey kInstance{QStringLiteral("1-0234-0567"), QStringLiteral("0005"), QStringLiteral("001")};

Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

class InstanceBalancesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the insert would run with no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        holding(kInstance, "100.00", "0.50000");
    }
    void holding(const InstanceKey& k, const char* principal, const char* interest) {
        ASSERT_TRUE(conn().exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere)"
                                " VALUES (?, ?, ?, ?, ?)",
                                {k.cidasociad, k.ccoddeducc, k.cnumdeducc, d(principal), d(interest)}))
            << conn().lastError().toStdString();
    }
    // Reads through the fixture's own connection, so it also sees changes of a transaction that is
    // still open there.
    std::pair<Decimal, Decimal> stored(const InstanceKey& k = kInstance) {
        Cursor c;
        conn().exec("SELECT nmtoprinci, nmtointere FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?",
                    {k.cidasociad, k.ccoddeducc, k.cnumdeducc}, &c);
        return {c.value(0, 0).toDecimal(), c.value(0, 1).toDecimal()};
    }
};
VELNOR_DB_TEST_SUITE(InstanceBalancesTest);

// Deposits and withdrawals as a table: the balances after, and what a refusal says.
TEST_P(InstanceBalancesTest, ChangesAnswerTheBalancesAfter) {
    // The rows build on one another: each starts from the balances the row before it left, so
    // their order matters. Principal is kept to 2 decimals and interest to 5, so depositing 10.005
    // on 0.00 gives 10.01 and 0.000004 of interest gives 0.00000. A refused row repeats the
    // previous balances as its expected ones.
    const struct {
        const char* what;
        bool deposit;
        const char* principal;
        const char* interest;
        bool ok;
        const char* afterPrincipal;
        const char* afterInterest;
        QString message;
    } cases[] = {
        {"deposit", true, "25.25", "0.12345", true, "125.25", "0.62345", {}},
        {"withdraw all", false, "125.25", "0.62345", true, "0.00", "0.00000", {}},
        {"deposit, extra decimals rounded", true, "10.005", "0.000004", true, "10.01", "0.00000", {}},
        {"withdraw beyond principal", false, "10.02", "0", false, "10.01", "0.00000", "Saldo insuficiente"},
        {"withdraw beyond interest", false, "1", "0.00001", false, "10.01", "0.00000", "Saldo insuficiente"},
        {"negative deposit", true, "-1", "0", false, "10.01", "0.00000", InstanceBalances::negativeMessage()},
        {"negative withdrawal", false, "0", "-1", false, "10.01", "0.00000", InstanceBalances::negativeMessage()},
    };
    // One transaction spans the table, so a refused change must leave it usable for the steps that
    // follow.
    Transaction tx(conn());
    InstanceBalances b(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto after = c.deposit ? b.add(kInstance, d(c.principal), d(c.interest))
                                     : b.take(kInstance, d(c.principal), d(c.interest), QStringLiteral("Saldo insuficiente"));
        EXPECT_EQ(after.ok, c.ok);
        EXPECT_EQ(after.message, c.message);
        // After a refusal only the message and the stored row are checked; the balances in the
        // answer are not relied on.
        if (c.ok) {
            EXPECT_EQ(after.principal, d(c.afterPrincipal));
            EXPECT_EQ(after.interest, d(c.afterInterest));
        }
        EXPECT_EQ(stored(), std::make_pair(d(c.afterPrincipal), d(c.afterInterest)));
    }
    // An instance that is not there changes nothing and says which.
    const InstanceKey other{kInstance.cidasociad, QStringLiteral("0005"), QStringLiteral("002")};
    const auto missing = b.add(other, d("1"), d("0"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "No existe el producto 0005-002 del asociado 1-0234-0567");
    // A missing instance is reported as missing even when nothing is withdrawn, not as a lack of
    // balance.
    EXPECT_EQ(b.take(other, d("0"), d("0"), {}).message, missing.message);
}

// Many changes at once answer what the same changes one by one would: an instance named
// twice changes twice, in order; a withdrawal beyond a balance or a missing instance
// refuses the set and names the change.
TEST_P(InstanceBalancesTest, ManyChangesAnswerAsOneByOne) {
    const InstanceKey second{QStringLiteral("1-0999-0001"), QStringLiteral("0005"), QStringLiteral("001")};
    holding(second, "40.00", "0.00000");
    using C = InstanceBalances::Change;
    {
        Transaction tx(conn());
        InstanceBalances b(conn());
        std::vector<InstanceBalances::After> after;
        QString message;
        // kInstance comes first and third, and the third answer must build on the first: 100.00 +
        // 10.005 rounds to 110.01, then + 5 gives 115.01. Answers come back in the order of the
        // changes, one for each, not one per instance.
        ASSERT_TRUE(b.addMany({C{kInstance, d("10.005"), d("0.1")}, C{second, d("1"), d("0")}, C{kInstance, d("5"), d("0")}},
                              &after, &message))
            << message.toStdString();
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(std::make_pair(after[0].principal, after[0].interest), std::make_pair(d("110.01"), d("0.60000")));
        EXPECT_EQ(std::make_pair(after[1].principal, after[1].interest), std::make_pair(d("41.00"), d("0.00000")));
        EXPECT_EQ(std::make_pair(after[2].principal, after[2].interest), std::make_pair(d("115.01"), d("0.60000")));
        // The same vector is passed again and must hold just the answers of this call: 41.00 - 41
        // = 0.00 for the second instance and 115.01 - 15.01 = 100.00 for the first.
        ASSERT_TRUE(b.takeMany({C{second, d("41"), d("0")}, C{kInstance, d("15.01"), d("0.6")}}, QStringLiteral("Saldo insuficiente"),
                               &after, &message));
        EXPECT_EQ(after[0].principal, d("0.00"));
        EXPECT_EQ(after[1].principal, d("100.00"));
        EXPECT_EQ(after[1].interest, d("0.00000"));
        EXPECT_EQ(stored(), std::make_pair(d("100.00"), d("0.00000")));
        // Committed because the refusals below roll back to this state, 100.00 and 0.00000, and
        // expect to find it each time.
        ASSERT_TRUE(tx.commit());
    }
    const InstanceKey missing{kInstance.cidasociad, QStringLiteral("0005"), QStringLiteral("002")};
    // failed is the zero-based position of the refused change, and in these sets the first change
    // is acceptable by itself. With two withdrawals of 60 from 100.00, the first leaves 40.00 and
    // the second is refused, although either alone would pass.
    const struct {
        const char* what;
        bool deposit;
        std::vector<C> changes;
        size_t failed;
        QString message;
    } refusals[] = {
        {"withdrawal beyond the balance", false, {C{second, d("0"), d("0")}, C{kInstance, d("100.01"), d("0")}}, 1,
         "Saldo insuficiente"},
        {"the second withdrawal of one instance", false, {C{kInstance, d("60"), d("0")}, C{kInstance, d("60"), d("0")}}, 1,
         "Saldo insuficiente"},
        {"missing instance", true, {C{kInstance, d("1"), d("0")}, C{missing, d("1"), d("0")}}, 1,
         "No existe el producto 0005-002 del asociado 1-0234-0567"},
        {"negative amount", true, {C{kInstance, d("1"), d("0")}, C{second, d("-1"), d("0")}}, 1,
         InstanceBalances::negativeMessage()},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        Transaction tx(conn());
        InstanceBalances b(conn());
        std::vector<InstanceBalances::After> after;
        QString message;
        // A value no set here can yield, so the comparison shows that the call wrote the position.
        size_t failed = 99;
        const bool ok = r.deposit ? b.addMany(r.changes, &after, &message, &failed)
                                  : b.takeMany(r.changes, QStringLiteral("Saldo insuficiente"), &after, &message, &failed);
        EXPECT_FALSE(ok);
        EXPECT_EQ(failed, r.failed);
        EXPECT_EQ(message, r.message);
        // Balances are compared after the rollback, so this pins what the caller ends with, not
        // what a refused set leaves inside the open transaction.
        tx.rollback();
        EXPECT_EQ(stored(), std::make_pair(d("100.00"), d("0.00000")));
    }
    // The transactions above ended with their scopes, so none is open here.
    InstanceBalances outside(conn());
    std::vector<InstanceBalances::After> after;
    QString message;
    EXPECT_FALSE(outside.addMany({C{kInstance, d("1"), d("0")}}, &after, &message));
    EXPECT_EQ(message, InstanceBalances::outsideTransactionMessage());
}

// Nothing changes outside a transaction.
TEST_P(InstanceBalancesTest, RefusedOutsideATransaction) {
    InstanceBalances b(conn());
    EXPECT_EQ(b.add(kInstance, d("1"), d("0")).message, InstanceBalances::outsideTransactionMessage());
    EXPECT_EQ(b.take(kInstance, d("1"), d("0"), "x").message, InstanceBalances::outsideTransactionMessage());
    QString message;
    EXPECT_FALSE(b.clearInterestResidue(kInstance, &message));
    EXPECT_EQ(message, InstanceBalances::outsideTransactionMessage());
    EXPECT_EQ(stored(), std::make_pair(d("100.00"), d("0.50000")));
}

// Two workstations posting to one instance at once: every deposit and withdrawal counts,
// and no withdrawal takes the balance below zero.
TEST_P(InstanceBalancesTest, TwoConnectionsBothCount) {
    constexpr int kPostings = 150;
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    struct Outcome { int refused = 0; QString failure; };
    Outcome oa, ob;
    // Runs on both threads. Each has its own connection and Outcome, and the outcomes are read
    // only after the joins, so no lock is needed. Failures are recorded as text and asserted later
    // on the main thread.
    auto run = [](Connection* c, bool deposits, Outcome* out) {
        for (int i = 0; i < kPostings; ++i) {
            // A transaction per posting lets the two connections interleave; a single one around
            // the loop would hardly let them compete.
            Transaction tx(*c);
            InstanceBalances balances(*c);
            const auto after = deposits ? balances.add(kInstance, d("1.00"), d("0.00001"))
                                        : balances.take(kInstance, d("1.50"), d("0"), QStringLiteral("refused"));
            // Being refused is an expected result when withdrawals run ahead of deposits, so it is
            // counted and the transaction ends without a commit. Any other message counts as a
            // failure.
            if (!after.ok && after.message == "refused") {
                ++out->refused;
                continue;
            }
            if (!after.ok || !tx.commit()) {
                out->failure = after.ok ? c->lastError() : after.message;
                return;
            }
        }
    };
    std::thread ta(run, a.get(), true, &oa);
    std::thread tb(run, b.get(), false, &ob);
    ta.join();
    tb.join();
    ASSERT_TRUE(oa.failure.isEmpty()) << oa.failure.toStdString();
    ASSERT_TRUE(ob.failure.isEmpty()) << ob.failure.toStdString();
    const int taken = kPostings - ob.refused;
    // The number of refusals depends on timing, so the expected principal is worked out from the
    // withdrawals that went through. With none refused it is 100 + 150 - 225 = 25.00; if all
    // withdrawals ran first, 66 would pass and the end would be 151.00. A lost update would break
    // the sum.
    EXPECT_EQ(stored().first, d("100.00") + Decimal(kPostings) - d("1.50") * Decimal(taken));
    // Withdrawals take no interest, so all 150 deposits must show: 0.50000 + 0.00150 = 0.50150.
    EXPECT_EQ(stored().second, d("0.50000") + d("0.00001") * Decimal(kPostings));
    EXPECT_FALSE(stored().first.isNegative());
}

// Interest above 0 and below a cent becomes 0; a cent, zero, and other instances stay.
TEST_P(InstanceBalancesTest, InterestResidueCleared) {
    // The whole interest is compared with a cent, not its digits beyond the cents: 3.00400 stays
    // as it is, while 0.00999 is cleared rather than rounded up to 0.01.
    const struct { const char* number; const char* interest; const char* after; } cases[] = {
        {"010", "0.00400", "0.00000"}, {"011", "0.00999", "0.00000"}, {"012", "0.01000", "0.01000"},
        {"013", "0.00000", "0.00000"}, {"014", "3.00400", "3.00400"},
    };
    for (const auto& c : cases) holding({kInstance.cidasociad, "0005", c.number}, "1.00", c.interest);
    Transaction tx(conn());
    InstanceBalances b(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Having nothing to clear is also a success, as for 0.01000 and 0.00000.
        ASSERT_TRUE(b.clearInterestResidue({kInstance.cidasociad, "0005", c.number}));
        EXPECT_EQ(stored({kInstance.cidasociad, "0005", c.number}).second, d(c.after));
    }
    EXPECT_EQ(stored().second, d("0.50000"));
}

}  // namespace
