// A reprint run killed at any point (SIGKILL of a child process on its own connection)
// leaves all of it or nothing: every marked cheque back to printing with the transit
// lowered by all of them, or none and the transit as it was.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "KilledChild.h"
#include "TestDb.h"
#include "formas/banks/reprint/ChequeReprint.h"
#include "services/GlobalState.h"

#include <QRandomGenerator>

namespace {

constexpr int kCheques = 60;

class KilledChequeReprintTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE bactasbanc SET nsaldtran = 1000, cformconti = 'S' WHERE cctabancar = '1'");
        for (int i = 0; i < kCheques; ++i)
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cstatusmov, ctransitom,"
                 " cusuariosi, nnumdocanu, nnumeorden) VALUES ('1', 'CKS', ?, 'JUAN', ?, 10, 'A', 'N', 'ANA', 0, 0)",
                 {900 + i, QDateTime(QDate(2026, 5, 1), QTime(9, 0))});
    }
};

TEST_P(KilledChequeReprintTest, AllOrNothing) {
    for (int delay : {0, 10, 40, int(QRandomGenerator::global()->bounded(300)), 2000}) {
        SCOPED_TRACE(delay);
        ASSERT_TRUE(::runKilledAfter(delay, [&] {
            auto own = scratch().openAnother();
            if (!own) return 2;
            globalsForUpdate().vpbn_conexionqx = own.get();
            std::vector<reprint::ListedCheque> marked;
            for (int i = 0; i < kCheques; ++i) marked.push_back({900 + i, Decimal(10), QStringLiteral("A")});
            return reprint::ChequeReprint(*own).run(QStringLiteral("1"), marked).ok ? 0 : 3;
        }));
        const int sent = number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS' AND cstatusmov = 'N' AND creimprime = 'R'");
        EXPECT_TRUE(sent == 0 || sent == kCheques) << sent;
        EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 1000.0 - 10.0 * sent);
        EXPECT_CASH_INVARIANTS(conn());
        if (sent == kCheques) break;
    }
}

VELNOR_DB_TEST_SUITE(KilledChequeReprintTest);

}  // namespace
