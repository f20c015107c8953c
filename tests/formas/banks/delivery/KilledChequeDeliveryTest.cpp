// A delivery run killed at any point (SIGKILL of a child process that runs it on its own
// connection) leaves all of it or nothing: every marked cheque delivered with the transit
// lowered by all of them, or none delivered and the transit as it was.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "KilledChild.h"
#include "TestDb.h"
#include "formas/banks/delivery/ChequeDelivery.h"
#include "services/GlobalState.h"

#include <QRandomGenerator>

namespace {

constexpr int kCheques = 60;

class KilledChequeDeliveryTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE bactasbanc SET nsaldtran = 1000 WHERE cctabancar = '1'");
        for (int i = 0; i < kCheques; ++i)
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cstatusmov, ctransitom,"
                 " cusuariosi, nnumdocanu, nnumeorden) VALUES ('1', 'CKS', ?, 'JUAN', ?, 10, 'A', 'N', 'ANA', 0, 0)",
                 {900 + i, QDateTime(QDate(2026, 5, 1), QTime(9, 0))});
    }
};

TEST_P(KilledChequeDeliveryTest, AllOrNothing) {
    for (int delay : {0, 10, 40, int(QRandomGenerator::global()->bounded(300)), 2000}) {
        SCOPED_TRACE(delay);
        ASSERT_TRUE(::runKilledAfter(delay, [&] {
            auto own = scratch().openAnother();
            if (!own) return 2;
            globalsForUpdate().vpbn_conexionqx = own.get();
            std::vector<delivery::MarkedCheque> marked;
            for (int i = 0; i < kCheques; ++i) marked.push_back({900 + i, Decimal(10)});
            return delivery::ChequeDelivery(*own).run(QStringLiteral("1"), delivery::DeliveryList::NotDelivered, marked, QDate(2026, 5, 20)).ok
                       ? 0
                       : 3;
        }));
        const int delivered = number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS' AND ctransitom = 'S'");
        EXPECT_TRUE(delivered == 0 || delivered == kCheques) << delivered;
        EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 1000.0 - 10.0 * delivered);
        EXPECT_CASH_INVARIANTS(conn());
        if (delivered == kCheques) break;
    }
}

VELNOR_DB_TEST_SUITE(KilledChequeDeliveryTest);

}  // namespace
