// An application run killed at any point (SIGKILL of a child process that runs it on its
// own connection) leaves every request either pending without a cheque or applied with
// its cheque, the cheque's lines and entry and the operation's record pointing at it:
// the run is one transaction.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "KilledChild.h"
#include "TestDb.h"
#include "formas/banks/runs/RequestsToCheques.h"
#include "services/GlobalState.h"

#include <QRandomGenerator>

namespace {

// Forty requests of 10.00 are prepared, each tied to an operation's record, and a child process is
// started to turn them all into cheques while a kill after a given delay hangs over it. The parent
// then reads the tables through its own connection and judges what the child left behind. The
// attempts share one database without resetting it, so an attempt that left everything pending is
// the starting point of the next, longer one.
constexpr int kRequests = 40;

class KilledChequeRunTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // tested here before any SQL runs.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        // The balance of 1000 covers the whole run, 40 x 10.00 = 400, since the account has no
        // overdraft to draw on.
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', nconseccks = 500, cformconti = 'N', cgenasicon = 'S', caplasiban = 'N',"
             " ccontorden = 'S', csobregira = 'N', nmontosobr = 0, nsaldactu = 1000, nsaldtran = 0 WHERE cctabancar = '1'");
        // Request 100 gets operation C-100 and credit record 100 pointing at ORD-100, and so on up
        // to 139; the run and the checks count on these same numbers.
        for (int i = 0; i < kRequests; ++i) {
            const qint64 n = 100 + i;
            addRequest(QStringLiteral("1"), n, "10.00");
            ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE baencadocu SET cnumoperac = ? WHERE ctipodocum = 'ORD' AND nnumdocume = ?"),
                                    {QStringLiteral("C-") + QString::number(n), n}));
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cccreditos (nidcredito, ctipodocum, nnumdocume) VALUES (?, 'ORD', ?)"),
                                    {QString::number(n), n}));
        }
    }
    void runKilledAfter(int delayMs) {
        // The leading :: is needed: the member of the same name hides the global helper.
        ASSERT_TRUE(::runKilledAfter(delayMs, [&] {
            auto own = scratch().openAnother();
            if (!own) return 2;
            // Set inside the child, so the parent's global connection stays as it was.
            globalsForUpdate().vpbn_conexionqx = own.get();
            runs::ChequeRunInput in;
            in.cctabancar = QStringLiteral("1");
            in.cnombbanca = QStringLiteral("Banco Nacional");
            for (int i = 0; i < kRequests; ++i) in.requests.push_back({100 + i, Decimal()});
            in.user = QStringLiteral("ANA");
            in.workingDate = QDate::currentDate();
            return runs::RequestsToCheques(*own, Installation::fixed({})).run(in).ok ? 0 : 3;
        }));
    }
};

TEST_P(KilledChequeRunTest, EachRequestPendingOrAppliedWithAllItsRecords) {
    // The random delay falls between 0 and 299 ms, so repeated test runs cut at different points.
    for (int delay : {0, 10, 40, 120, int(QRandomGenerator::global()->bounded(300)), 2000}) {
        SCOPED_TRACE(delay);
        runKilledAfter(delay);
        int applied = 0;
        for (int i = 0; i < kRequests; ++i) {
            const qint64 n = 100 + i;
            const QString status = request("cstatusmov", QStringLiteral("1"), QStringLiteral("ORD"), n);
            Cursor cheque;
            // The cheque is looked up by the request it came from, because its own number is drawn
            // during the run.
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT nnumdocume, cnumasient FROM baencadocu WHERE cctabancar = '1'"
                                                   " AND ctipodocum = 'CKS' AND nnumeorden = ?"),
                                    {n}, &cheque));
            const QString credit = conn().scalar(QStringLiteral("SELECT ctipodocum || '-' || nnumdocume FROM cccreditos WHERE nidcredito = ?"),
                                                 {QString::number(n)}).toString();
            // A pending request has no cheque row to read, so the checks below are skipped for it.
            if (status == u"O") {
                EXPECT_EQ(cheque.rowCount(), 0) << n;
                EXPECT_EQ(credit, QStringLiteral("ORD-") + QString::number(n)) << n;
                continue;
            }
            ++applied;
            ASSERT_EQ(status, "A") << n;
            ASSERT_EQ(cheque.rowCount(), 1) << n;
            const qint64 k = cheque.value(0, 0).toInt();
            const QString entry = cheque.value(0, 1).toString().trimmed();
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM badetadocu WHERE cctabancar = '1' AND ctipodocum = 'CKS'"
                                            " AND nnumdocume = %1").arg(k)),
                      2) << n;
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM coasientos WHERE ctipasient = 'CHQ' AND cnumasient = ?"), {entry})
                          .toInt(),
                      1) << n;
            EXPECT_EQ(credit, QStringLiteral("CKS-") + QString::number(k)) << n;
        }
        // Stricter than the checks per request: 17 complete cheques beside 23 pending requests
        // would still fail here.
        EXPECT_TRUE(applied == 0 || applied == kRequests) << applied;
        // With all 40 applied the balance must be 600; with none, still 1000.
        EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 1000.0 - 10.0 * applied);
        EXPECT_CASH_INVARIANTS(conn());
        // Nothing is left pending for a longer delay to apply.
        if (applied == kRequests) break;
    }
}

VELNOR_DB_TEST_SUITE(KilledChequeRunTest);

}  // namespace
