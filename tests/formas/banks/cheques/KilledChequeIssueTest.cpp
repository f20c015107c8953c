// A cheque issue killed at any point (SIGKILL of a child process that runs it on its own
// connection) leaves every cheque either pending without an entry or issued with it, its
// credit's record taking the entry, the counter and the transit moved with them: the run
// is one transaction, and the files of the text-file output come after its commit.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "KilledChild.h"
#include "TestDb.h"
#include "formas/banks/cheques/ChequeIssue.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Prepares forty pending cheques, lets a child process issue them all in one run, kills it after a
// growing delay and reads the database from the parent's connection. Each cheque's status selects
// what is expected of its entry and its credit, and the number issued then fixes the expected
// counter, transit balance and files. The passes share one database: a run that left everything
// pending gives the next delay the same starting point, and the first complete issue ends the
// loop.
constexpr int kCheques = 40;

// Stands in for the user, since nobody can answer a question in the child; the default layout is
// declined.
class Never final : public cheques::IssueQuestions {
public:
    bool useDefaultLayout() override { return false; }
};

class KilledChequeIssueTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before using the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // The counter starts at 40, the base of the later check: forty issued cheques must leave
        // it at 80.
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', cformconti = 'S', cgenasicon = 'S', caplasiban = 'N', nsaldtran = 0"
             " WHERE cctabancar = '1'");
        // The cheques are numbered 600 to 639, and the child's input and the final checks use the
        // same range.
        for (int i = 0; i < kCheques; ++i) {
            const qint64 n = 600 + i;
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cdescripc1, cstatusmov,"
                 " cusuariosi, nnumdocanu, nnumeorden, cnumoperac) VALUES ('1', 'CKS', ?, 'JUAN PEREZ', ?, 10, 'Pago', 'N', 'ANA', 0, 0, ?)",
                 {n, QDateTime(QDate(2026, 3, 10), QTime(9, 30)), QStringLiteral("C-") + QString::number(n)});
            // Two lines of 10, one on each side, keep every cheque's detail balanced.
            for (const auto& [ledger, side] : {std::pair{"1-101-01", "CR"}, std::pair{"5-501-01", "DB"}})
                exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
                     " cdetalleli, ntipocambi, ccodcentro) VALUES ('1', 'CKS', ?, ?, ?, 10, 'REF', 'Detalle', 1, '')",
                     {n, QString::fromLatin1(ledger), QString::fromLatin1(side)});
            // The credit starts without an entry, and its identifier is the cheque's number as
            // text, which is how the test finds it again.
            exec("INSERT INTO cccreditos (nidcredito, ctipodocum, nnumdocume) VALUES (?, 'CKS', ?)", {QString::number(n), n});
        }
    }
    void runKilledAfter(int delayMs, const QString& folder) {
        // The leading :: is needed: this method has the same name and would otherwise hide the
        // free function.
        ASSERT_TRUE(::runKilledAfter(delayMs, [&] {
            // The child works on a connection of its own, also placed in the global state, so that
            // the parent's is left alone for the checks. It returns 2 when no connection opens, 3
            // when the run is refused and 0 when it finishes.
            auto own = scratch().openAnother();
            if (!own) return 2;
            globalsForUpdate().vpbn_conexionqx = own.get();
            cheques::IssueInput in;
            in.bank = QStringLiteral("01");
            in.account = QStringLiteral("1");
            for (int i = 0; i < kCheques; ++i) in.cheques.push_back(600 + i);
            in.toFiles = true;
            in.folder = folder;
            in.user = QStringLiteral("ANA");
            in.workingDate = QDate::currentDate();
            Never never;
            return cheques::ChequeIssue(*own, Installation::fixed({})).run(in, never).ok ? 0 : 3;
        }));
    }
};

TEST_P(KilledChequeIssueTest, EachChequePendingOrIssuedWithItsEntry) {
    QTemporaryDir folder;
    // The short and random delays aim at different moments of the run; 2000 ms gives it time to
    // finish. The assertions accept either outcome for every delay.
    for (int delay : {0, 10, 40, 120, int(QRandomGenerator::global()->bounded(300)), 2000}) {
        SCOPED_TRACE(delay);
        runKilledAfter(delay, folder.path());
        int issued = 0;
        for (int i = 0; i < kCheques; ++i) {
            const qint64 n = 600 + i;
            const QString status = request("cstatusmov", QStringLiteral("1"), QStringLiteral("CKS"), n);
            const QString entry = request("cnumasient", QStringLiteral("1"), QStringLiteral("CKS"), n);
            // COALESCE and the trim make a null, an empty and a space-padded entry compare alike.
            const QString credit = conn().scalar(QStringLiteral("SELECT COALESCE(cnumasient, '') FROM cccreditos WHERE nidcredito = ?"),
                                                 {QString::number(n)}).toString().trimmed();
            if (status == u"N") {
                EXPECT_EQ(entry, "") << n;
                EXPECT_EQ(credit, "") << n;
                continue;
            }
            ++issued;
            ASSERT_EQ(status, "A") << n;
            // The count must be exactly 1: 0 would mean a cheque naming an entry that was not
            // saved, 2 a duplicated one.
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM coasientos WHERE ctipasient = 'CHQ' AND cnumasient = ?"), {entry})
                          .toInt(),
                      1) << n;
            EXPECT_EQ(credit, entry) << n;
        }
        // With a single transaction, a partial count such as 17 is a failure even when each of
        // those cheques is consistent in itself.
        EXPECT_TRUE(issued == 0 || issued == kCheques) << issued;
        EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CHQ'"), 40 + (issued ? kCheques : 0));
        // The balance was set to 0 and each cheque is for 10, so the only values possible here are
        // 0 and 400.
        EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 10.0 * issued);
        // No file of a cheque that was not issued.
        if (issued == 0) EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        EXPECT_CASH_INVARIANTS(conn());
        // Once all are issued no pending cheque remains for another pass.
        if (issued == kCheques) break;
    }
}

VELNOR_DB_TEST_SUITE(KilledChequeIssueTest);

}  // namespace
