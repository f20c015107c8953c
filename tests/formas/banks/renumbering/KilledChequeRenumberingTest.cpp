// A renumbering run killed at any point (SIGKILL of a child process on its own
// connection) leaves all of it or nothing: every marked cheque annulled with its new
// cheque, annulment, entries and counters, the transit lowered by all of them; or none
// and every counter and balance as it was.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "KilledChild.h"
#include "TestDb.h"
#include "formas/banks/renumbering/ChequeRenumbering.h"
#include "services/GlobalState.h"

#include <QRandomGenerator>

namespace {

// Seeds a batch of issued cheques, then repeats the same renumbering in a child process under
// different delays before the kill. After each round the parent counts the rows through its own
// connection and derives every expected counter and balance from the number annulled. Rounds share
// one database without reseeding, so a later round relies on the earlier ones having left nothing
// behind.
constexpr int kCheques = 40;

class KilledChequeRenumberingTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it must be
        // tested before using the database.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        exec("UPDATE bactasbanc SET nsaldtran = 1000, cformconti = 'S', ctipasient = 'CHQ', nconseccks = 200, nconsancks = 40"
             " WHERE cctabancar = '1'");
        for (int i = 0; i < kCheques; ++i) {
            // Numbers 900 to 939 stay clear of the new cheques, which are counted from 200.
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cstatusmov, ctransitom,"
                 " cusuariosi, nnumdocanu, nnumeorden, cnumoperac) VALUES ('1', 'CKS', ?, 'JUAN', ?, 10, 'A', 'N', 'ANA', 0, 0, '')",
                 {900 + i, QDateTime(QDate(2026, 5, 1), QTime(9, 0))});
            for (const auto& [ledger, side] : {std::pair{"1-101-01", "CR"}, std::pair{"5-501-01", "DB"}})
                exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
                     " cdetalleli, ntipocambi, ccodcentro) VALUES ('1', 'CKS', ?, ?, ?, 10, 'FAC', 'Detalle', 1, '')",
                     {900 + i, QString::fromLatin1(ledger), QString::fromLatin1(side)});
        }
    }
};

TEST_P(KilledChequeRenumberingTest, AllOrNothing) {
    for (int delay : {0, 10, 40, int(QRandomGenerator::global()->bounded(300)), 2000}) {
        // Names the delay in a failure message; the random one could not be known otherwise.
        SCOPED_TRACE(delay);
        ASSERT_TRUE(::runKilledAfter(delay, [&] {
            // Exit code 2 means no connection, 3 a refused run.
            auto own = scratch().openAnother();
            if (!own) return 2;
            globalsForUpdate().vpbn_conexionqx = own.get();
            renumbering::RenumberInput in;
            in.account = QStringLiteral("1");
            for (int i = kCheques - 1; i >= 0; --i) in.cheques.push_back(900 + i);
            in.user = QStringLiteral("ANA");
            in.workingDate = QDate(2026, 5, 1);
            return renumbering::ChequeRenumbering(*own, Installation::fixed({})).run(in).ok ? 0 : 3;
        }));
        const int annulled = number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS' AND cstatusmov = 'U'");
        EXPECT_TRUE(annulled == 0 || annulled == kCheques) << annulled;
        // The seeded numbers also pass the 200 limit; status 'N' is what keeps them out of this
        // count.
        EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS' AND cstatusmov = 'N' AND nnumdocume >= 200"), annulled);
        EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKA'"), annulled);
        EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), annulled);
        EXPECT_EQ(accountColumn("nconseccks", "1").toInt(), 200 + annulled);
        EXPECT_EQ(accountColumn("nconsancks", "1").toInt(), 40 + annulled);
        // Exact comparison holds because the amounts are whole: 1000 with none annulled, 600 with
        // all 40.
        EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 1000.0 - 10.0 * annulled);
        EXPECT_CASH_INVARIANTS(conn());
        // No cheque in status 'A' is left for another round.
        if (annulled == kCheques) break;
    }
}

VELNOR_DB_TEST_SUITE(KilledChequeRenumberingTest);

}  // namespace
