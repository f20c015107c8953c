// What a receipt's loan lines share: the employer's in-transit setting, read once for
// the receipt and never for a line whose own mark answers; the staging tables named once.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loans/ReceiptLoanMemo.h"

namespace {

using namespace cashdesk::apply::loans;
using cashdesk::CurrentLine;

class ReceiptLoanMemoTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, cconsitran) VALUES ('E1', 'Ministerio', 'S'),"
                                " ('E2', 'Banco', 'N')"));
    }
    static CurrentLine deskLine() { return {true, QStringLiteral("CA"), QStringLiteral("Créditos"), true}; }
    static CurrentLine draftLine(bool mark) { return {true, QStringLiteral("OT"), QStringLiteral("Créditos"), mark}; }
};

TEST_P(ReceiptLoanMemoTest, TheEmployerIsAskedOnceAReceiptAndADraftsMarkAnswersForItsLine) {
    const struct {
        const char* employer;
        bool employerAnswer;
    } cases[] = {{"E1", true}, {"E2", false}, {"E9", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employer);
        ReceiptLoanMemo memo;
        const QString employer = QString::fromLatin1(c.employer);
        // A draft's line answers by its own mark, before anything is read.
        const qint64 start = conn().statementCount();
        EXPECT_FALSE(memo.considera_planitran(conn(), employer, draftLine(false)));
        EXPECT_TRUE(memo.considera_planitran(conn(), employer, draftLine(true)));
        EXPECT_EQ(conn().statementCount(), start);
        // Every other line takes the employer's setting, read at most once for the receipt.
        EXPECT_EQ(memo.considera_planitran(conn(), employer, deskLine()), c.employerAnswer);
        const qint64 afterFirst = conn().statementCount();
        EXPECT_EQ(memo.considera_planitran(conn(), employer, deskLine()), c.employerAnswer);
        EXPECT_EQ(memo.considera_planitran(conn(), employer, {}), c.employerAnswer);
        EXPECT_EQ(conn().statementCount(), afterFirst);
        EXPECT_EQ(memo.considera_planitran(conn(), employer, deskLine()),
                  cashdesk::considera_planitran(conn(), employer, deskLine()))
            << "the same answer as the line's own read";
    }
}

TEST_P(ReceiptLoanMemoTest, EachTableIsNamedFirstOnceAReceipt) {
    ReceiptLoanMemo receipt, next;
    EXPECT_TRUE(receipt.firstUse(QStringLiteral("tmp_a")));
    EXPECT_FALSE(receipt.firstUse(QStringLiteral("tmp_a")));
    EXPECT_TRUE(receipt.firstUse(QStringLiteral("tmp_b")));
    EXPECT_TRUE(next.firstUse(QStringLiteral("tmp_a"))) << "a new receipt makes its tables again";
}

VELNOR_DB_TEST_SUITE(ReceiptLoanMemoTest);

}  // namespace
