// The counters of a bank account: which counter numbers which document, a claim that
// skips numbers already on a header, a counter that a typed number never lowers, and two
// workstations claiming at once.
#include "support/TestDb.h"
#include "services/BankCounters.h"

#include <set>
#include <thread>

namespace {

using bankcounters::Counter;

// Checks how bank account counters are mapped, claimed and raised. Plain type lookups are tested
// without a database; the rest runs on a scratch database holding account 100-1, whose row in
// bactasbanc keeps the next number of each counter in its own column. A claim returns that number
// and stores the following one, passing over numbers that baencadocu already holds for the account
// and type. Claiming and raising both need an open transaction, so a test first opens a
// Transaction and then reads the column back to see what was left.
TEST(BankCounterTypes, CounterAndAnnulmentOfEachType) {
    // An annulment type such as CKA has a counter but no annulment of its own, hence the empty
    // last field. The lower-case "dep" row pins that lookup ignores case, and unknown or empty
    // types must give no counter at all.
    const struct { const char* type; std::optional<Counter> counter; const char* column; const char* annulment; } cases[] = {
        {"CKS", Counter::Cheques, "nconseccks", "CKA"},
        {"DEP", Counter::Deposits, "nconsecdep", "DPA"},
        {"NCR", Counter::CreditNotes, "nconsecncd", "NCA"},
        {"NDB", Counter::DebitNotes, "nconsecndb", "NDA"},
        {"ORD", Counter::Requests, "nconseorde", "ORA"},
        {"CKA", Counter::ChequeAnnulments, "nconsancks", ""},
        {"DPA", Counter::DepositAnnulments, "nconsandep", ""},
        {"NCA", Counter::CreditNoteAnnulments, "nconsanncd", ""},
        {"NDA", Counter::DebitNoteAnnulments, "nconsanndb", ""},
        {"ORA", Counter::RequestAnnulments, "nconsanord", ""},
        {"NCI", Counter::InvestmentCredits, "nconsncinv", ""},
        {"NDI", Counter::InvestmentDebits, "nconsndinv", ""},
        {"dep", Counter::Deposits, "nconsecdep", "DPA"},
        {"XYZ", std::nullopt, nullptr, ""},
        {"", std::nullopt, nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bankcounters::counterOfType(QString::fromLatin1(c.type)), c.counter) << c.type;
        // Rows without a counter carry a null column, and dereferencing an empty optional is
        // undefined, so the definition is looked up just for types that have one.
        if (c.counter) {
            EXPECT_STREQ(bankcounters::definition(*c.counter).column, c.column) << c.type;
        }
        EXPECT_EQ(bankcounters::annulmentTypeOf(QString::fromLatin1(c.type)), QString::fromLatin1(c.annulment)) << c.type;
    }
    // The counters without headers of their own.
    for (Counter k : {Counter::Vouchers, Counter::VoucherAnnulments, Counter::TransferBatches, Counter::ChequeBatches})
        EXPECT_STREQ(bankcounters::definition(k).documentType, "");
    EXPECT_STREQ(bankcounters::definition(Counter::TransferBatches).column, "ncontranfe");
    EXPECT_STREQ(bankcounters::definition(Counter::ChequeBatches).column, "nconslotck");
    EXPECT_STREQ(bankcounters::definition(Counter::Vouchers).column, "nconsecomp");
    EXPECT_STREQ(bankcounters::definition(Counter::VoucherAnnulments).column, "nconsancom");
}

class BankCountersTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO bactasbanc (ccodibanca, cctabancar) VALUES ('0001', '100-1')"));
    }
    qint64 counter(const char* column) {
        // A column name cannot be bound as a parameter, so it is spliced into the text; pass
        // literals from the tests, not outside input.
        return conn().scalar(QStringLiteral("SELECT %1 FROM bactasbanc WHERE cctabancar = '100-1'").arg(column)).toInt();
    }
    void header(const char* type, qint64 number) {
        ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume) VALUES ('100-1', ?, ?)",
                                {type, number}));
    }
    qint64 claim(Counter k, QString* error = nullptr) {
        QString e;
        // Callers that don't care about the message leave error null; the local string then
        // receives it, so claimNext is handed a real pointer either way.
        return bankcounters::claimNext(conn(), "100-1", k, error ? error : &e);
    }
};

TEST_P(BankCountersTest, ClaimTakesTheValueAndLeavesTheNext) {
    QString error;
    // Without a transaction the claim answers -1 and must leave the column at its starting 1,
    // which the next line confirms.
    EXPECT_EQ(bankcounters::claimNext(conn(), "100-1", Counter::Cheques, &error), -1) << "outside a transaction";
    EXPECT_EQ(counter("nconseccks"), 1);
    Transaction tx(conn());
    EXPECT_EQ(claim(Counter::Cheques), 1);
    EXPECT_EQ(claim(Counter::Cheques), 2);
    EXPECT_EQ(claim(Counter::TransferBatches), 1);
    // Zero is a valid claimed number here, so failure has to be tested as below zero and not as
    // zero or less.
    EXPECT_EQ(claim(Counter::InvestmentCredits), 0) << "investment counters start at 0";
    EXPECT_EQ(bankcounters::claimNext(conn(), "999-9", Counter::Cheques, &error), -1);
    EXPECT_TRUE(error.contains("999-9"));
    ASSERT_TRUE(tx.commit());
    // Two cheque claims from 1 leave 3, one transfer batch claim leaves 2, and one investment
    // claim from 0 leaves 1; the failed claim on 999-9 changes none of them.
    EXPECT_EQ(counter("nconseccks"), 3);
    EXPECT_EQ(counter("ncontranfe"), 2);
    EXPECT_EQ(counter("nconsncinv"), 1);
}

// Numbers typed by hand (or saved while the counter was set back) are skipped, however
// many follow each other; a number of another type or account is no obstacle.
TEST_P(BankCountersTest, ClaimSkipsEveryNumberAHeaderUses) {
    // With the deposit counter at 5, the claim passes 5, 6 and 7 and takes 8, since the 8 in use
    // belongs to a cheque. It leaves 9, which is used too, so the next claim takes 10 and leaves
    // 11.
    for (qint64 n : {5, 6, 7, 9}) header("DEP", n);
    header("CKS", 8);
    ASSERT_TRUE(conn().exec("UPDATE bactasbanc SET nconsecdep = 5"));
    Transaction tx(conn());
    EXPECT_EQ(claim(Counter::Deposits), 8);
    EXPECT_EQ(counter("nconsecdep"), 9);
    EXPECT_EQ(claim(Counter::Deposits), 10);
    EXPECT_EQ(counter("nconsecdep"), 11);
    // The annulment counter is checked against DPA headers: it starts at 1, finds 1 used and gives
    // 2.
    header("DPA", 1);
    EXPECT_EQ(claim(Counter::DepositAnnulments), 2);
}

// A typed number moves the counter only forwards.
TEST_P(BankCountersTest, SetAtLeastNeverLowers) {
    QString error;
    EXPECT_FALSE(bankcounters::setAtLeast(conn(), "100-1", Counter::Deposits, 40, &error)) << "outside a transaction";
    Transaction tx(conn());
    ASSERT_TRUE(conn().exec("UPDATE bactasbanc SET nconsecdep = 500"));
    // Below and equal to the current 500 nothing moves; 501 does. The last value does not fit in
    // 32 bits, so it fails if the column or a conversion on the way is narrower than 64.
    const struct { qint64 asked, left; } cases[] = {{400, 500}, {500, 500}, {501, 501}, {12000000000LL, 12000000000LL}};
    for (const auto& c : cases) {
        ASSERT_TRUE(bankcounters::setAtLeast(conn(), "100-1", Counter::Deposits, c.asked, &error)) << error.toStdString();
        EXPECT_EQ(counter("nconsecdep"), c.left) << c.asked;
    }
    EXPECT_FALSE(bankcounters::setAtLeast(conn(), "999-9", Counter::Deposits, 1, &error));
}

// Two workstations claiming one account's cheque numbers at once get distinct numbers,
// each saving its header; the counter ends past all of them.
TEST_P(BankCountersTest, TwoConnectionsClaimDistinctNumbers) {
    constexpr int kClaims = 60;
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    std::vector<qint64> numbersA, numbersB;
    QString failureA, failureB;
    // Runs on a worker thread, so it reports through its own failure string and leaves the
    // assertions to the main thread. Each thread has its own connection, vector and string, which
    // is why no lock is needed.
    auto run = [&](Connection* c, std::vector<qint64>* out, QString* failure) {
        for (int i = 0; i < kClaims; ++i) {
            Transaction tx(*c);
            QString error;
            const qint64 n = tx.ok() ? bankcounters::claimNext(*c, "100-1", Counter::Cheques, &error) : -1;
            // The header is inserted in the same transaction as the claim, so number and document
            // are committed together or not at all. Leaving early drops tx uncommitted.
            if (n < 0 || !c->exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume) VALUES ('100-1', 'CKS', ?)", {n})
                || !tx.commit()) {
                *failure = error.isEmpty() ? c->lastError() : error;
                return;
            }
            out->push_back(n);
        }
    };
    std::thread ta(run, a.get(), &numbersA, &failureA);
    std::thread tb(run, b.get(), &numbersB, &failureB);
    ta.join();
    tb.join();
    ASSERT_TRUE(failureA.isEmpty()) << failureA.toStdString();
    ASSERT_TRUE(failureB.isEmpty()) << failureB.toStdString();
    // Merging into a set collapses duplicates, so 120 entries prove that the two lists share no
    // number.
    std::set<qint64> all(numbersA.begin(), numbersA.end());
    all.insert(numbersB.begin(), numbersB.end());
    EXPECT_EQ(all.size(), size_t(2 * kClaims));
    // 120 claims starting at 1 must leave 121; a higher value would mean that numbers were lost
    // along the way.
    EXPECT_EQ(counter("nconseccks"), 2 * kClaims + 1);
}

VELNOR_DB_TEST_SUITE(BankCountersTest);

}  // namespace
