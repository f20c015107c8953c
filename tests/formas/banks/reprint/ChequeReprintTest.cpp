// Sending cheques back to printing on both engines: the list by status and window, the
// transit by cformconti and the former status as a table, an annulled cheque listed
// earlier not sent back, the issue then printing the cheque again without a second entry,
// and a failure at each step leaving every table as it was.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "ForwardingConnection.h"
#include "SpoolerStandIn.h"
#include "TestDb.h"
#include "formas/banks/cheques/ChequeIssue.h"
#include "formas/banks/reprint/ChequeReprint.h"

namespace {

using namespace reprint;

// Passed to the list as its current day, so the window does not depend on the clock.
const QDate kToday(2026, 5, 20);

// Five cheques of 100 on account 1, each with a journal entry already, differing in status and
// age. The transit starts at 1000, which the expected balances below build on.
class ChequeReprintTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Two days back from 20 May reaches the 18th: 302 is just inside and 303, of the 17th,
        // just outside. 304 and 305 are of the day itself, so only their status leaves them out.
        exec("UPDATE gesegurban SET nnumdiarei = 2");
        exec("UPDATE bactasbanc SET nsaldtran = 1000, nsaldactu = 5000, cformconti = 'S' WHERE cctabancar = '1'");
        const struct { qint64 n; const char* status; int daysAgo; } rows[] = {
            {301, "A", 0}, {302, "I", 2}, {303, "A", 3}, {304, "U", 0}, {305, "N", 0},
        };
        for (const auto& r : rows)
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cstatusmov, ctransitom,"
                 " cusuariosi, nnumdocanu, nnumeorden, ctipasient, cnumasient) VALUES ('1', 'CKS', ?, 'JUAN', ?, 100, ?, 'N', 'ANA', 0, 0,"
                 " 'CHQ', '0000000007')",
                 {r.n, QDateTime(kToday.addDays(-r.daysAgo), QTime(23, 0)), QString::fromLatin1(r.status)});
    }
    double transit() { return accountColumn("nsaldtran", "1").toDouble(); }
};

TEST_P(ChequeReprintTest, ListsPrintedChequesWithinTheWindow) {
    Cursor c;
    QString error;
    ASSERT_TRUE(ChequeReprint(conn()).list(QStringLiteral("1"), kToday, &c, &error)) << error.toStdString();
    ASSERT_EQ(c.rowCount(), 2);
    EXPECT_EQ(c.value(0, 0).toInt(), 302) << "highest first";
    EXPECT_EQ(c.value(1, 0).toInt(), 301);
    // With zero days the window shrinks to kToday, which leaves 301 and drops 302.
    exec("UPDATE gesegurban SET nnumdiarei = 0");
    ASSERT_TRUE(ChequeReprint(conn()).list(QStringLiteral("1"), kToday, &c, &error));
    EXPECT_EQ(c.rowCount(), 1) << "the day alone";
}

TEST_P(ChequeReprintTest, TransitByFormAndFormerStatus) {
    // Both conditions are needed: only form S together with former status A takes the cheque's 100
    // out of the transit.
    const struct { const char* form; const char* status; double lowered; } cases[] = {
        {"S", "A", 100}, {"S", "I", 0}, {"N", "A", 0}, {"N", "I", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.form) + k.status);
        // Rolled back at the end of each case, so the next one starts again from a transit of 1000
        // and cheque 301 as seeded. The run therefore has to work inside a transaction that is
        // already open.
        Transaction keep(conn());
        exec("UPDATE bactasbanc SET cformconti = ? WHERE cctabancar = '1'", {QString::fromLatin1(k.form)});
        exec("UPDATE baencadocu SET cstatusmov = ? WHERE nnumdocume = 301", {QString::fromLatin1(k.status)});
        const double before = transit();
        const ReprintResult r = ChequeReprint(conn()).run(QStringLiteral("1"), {{301, Decimal(100), QString::fromLatin1(k.status)}});
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(transit(), before - k.lowered);
        EXPECT_EQ(request("cstatusmov", "1", "CKS", 301), "N");
        EXPECT_EQ(request("creimprime", "1", "CKS", 301), "R");
        EXPECT_EQ(request("cnumasient", "1", "CKS", 301), "0000000007") << "nothing else changed";
        keep.rollback();
    }
}

// A cheque annulled after it was listed is not sent back; the issue then prints the
// reprinted one without a second entry and raises the transit again.
TEST_P(ChequeReprintTest, AnnulledMeanwhileSkippedAndTheIssuePrintsAgain) {
    exec("UPDATE baencadocu SET cstatusmov = 'U' WHERE nnumdocume = 302");
    const ReprintResult r = ChequeReprint(conn()).run(QStringLiteral("1"), {{301, Decimal(100), QStringLiteral("A")}, {302, Decimal(100), QStringLiteral("I")}});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // A skipped cheque does not fail the run: the others go through, and its number is returned
    // for the notice.
    EXPECT_EQ(r.skipped, (std::vector<qint64>{302}));
    EXPECT_TRUE(r.skippedNotice().contains("302"));
    EXPECT_EQ(request("cstatusmov", "1", "CKS", 302), "U");
    // Only 301 counts: 1000 less 100.
    EXPECT_EQ(transit(), 900.0);

    // Entry generation is switched on, with a counter ready in the CHQ type, so that the zero
    // entries counted below come from the cheque already having one and not from the settings.
    exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
    exec("UPDATE bactasbanc SET ctipasient = 'CHQ', cgenasicon = 'S', caplasiban = 'N' WHERE cctabancar = '1'");
    exec("INSERT INTO baencachek (ccodibanca, cctabancar, cconsforma, ntotalines, ndetalines, nleftmargi, ncararelle)"
         " VALUES ('01', '1', '0001', 12, 4, 2, 3)");
    exec("INSERT INTO baformacks (cconsforma, cparametro, nrowparame, ncolparame) VALUES ('0001', '04', 3, 50)");
    SpoolerStandIn spooler;
    // Answers the issue's question in code, so the run needs no dialog.
    class Yes final : public cheques::IssueQuestions {
    public:
        bool useDefaultLayout() override { return true; }
    } yes;
    cheques::IssueInput in;
    in.bank = QStringLiteral("01");
    in.account = QStringLiteral("1");
    in.cheques = {301};
    in.printer = QStringLiteral("cheques");
    in.user = QStringLiteral("ANA");
    in.workingDate = kToday;
    const cheques::IssueResult issued = cheques::ChequeIssue(conn(), Installation::fixed({})).run(in, yes);
    ASSERT_TRUE(issued.ok) << issued.message.toStdString();
    EXPECT_EQ(request("cstatusmov", "1", "CKS", 301), "A");
    EXPECT_EQ(request("cnumasient", "1", "CKS", 301), "0000000007");
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 0);
    // The issue puts back the 100 that the reprint took out: 900 becomes 1000 again.
    EXPECT_EQ(transit(), 1000.0);
    EXPECT_TRUE(spooler.job().contains("100.00"));
    EXPECT_CASH_INVARIANTS(conn());
}

TEST_P(ChequeReprintTest, FailureAtEachStepLeavesEverything) {
    // `pass` is how many matching statements succeed before one fails. With 1 on the cheque
    // update, the first cheque is already changed when the second fails, so that change has to be
    // undone. The COMMIT case fails after all the other work is done.
    const struct { const char* failing; int pass; } cases[] = {
        {"FROM bactasbanc", 0}, {"creimprime = 'R'", 1}, {"nsaldtran", 0}, {"^COMMIT", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // Only the run uses the failing connection; the snapshots are read through the real one.
        ForwardingConnection fake(conn());
        fake.failing = QRegularExpression(QString::fromLatin1(c.failing));
        fake.passFirst = c.pass;
        const QString before = testdb::snapshot(conn());
        const ReprintResult r = ChequeReprint(fake).run(QStringLiteral("1"), {{301, Decimal(100), QStringLiteral("A")}, {302, Decimal(100), QStringLiteral("I")}});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith("Proceso no se realizó satisfactoriamente")) << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // A transaction left open here would carry over into the next case.
        EXPECT_FALSE(conn().inTransaction());
    }
}

VELNOR_DB_TEST_SUITE(ChequeReprintTest);

}  // namespace
