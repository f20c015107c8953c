// What a receipt's loan lines share: the employer's in-transit setting, read once for
// the receipt and never for a line whose own mark answers, and with the member's facts
// when the memo has them (one read for both).
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loans/ReceiptLoanMemo.h"

namespace {

using namespace cashdesk::apply::loans;
using cashdesk::CurrentLine;
using cashdesk::apply::MemberFacts;

class ReceiptLoanMemoTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, cconsitran) VALUES ('E1', 'Ministerio', 'S'),"
                                " ('E2', 'Banco', 'N')"));
        ASSERT_TRUE(conn().exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ndiasxano, ccalcperio)"
                                " VALUES ('01', 'Mensual', 30, 365, 'N')"));
        // Member 100 works for E2, whose setting is "N".
        ASSERT_TRUE(conn().exec("INSERT INTO asmaestras (cidasociad, cinstuasoc, ctipoplani) VALUES ('100', 'E2', '01')"));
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

// The capture's employer may be another than the member's own: its setting comes with
// the member's row, and the facts the loan lines take are those of the same read. An
// employer other than the one joined, or a member without a row, is read on its own.
TEST_P(ReceiptLoanMemoTest, TheCapturesEmployerIsReadWithTheMember) {
    const struct {
        const char* member;
        const char* joined;    // the capture's employer given to the member's facts
        const char* asked;     // the employer the loan lines ask about
        bool answer;
        qint64 statements;     // for the member's facts and the setting together
    } cases[] = {
        {"100", "E1", "E1", true, 1},    // another employer than the member's own
        {"100", "E2", "E2", false, 1},   // the member's own
        {"100", "E9", "E9", false, 1},   // an employer without a row
        {"100", "E1", "E2", false, 2},   // asked about another than the one joined
        {"999", "E1", "E1", true, 2},    // no member row: the employer read on its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + "/" + c.joined + "/" + c.asked);
        MemberFacts facts(conn(), QString::fromLatin1(c.member), QString::fromLatin1(c.joined));
        ReceiptLoanMemo memo(&facts);
        const qint64 start = conn().statementCount();
        EXPECT_EQ(memo.considera_planitran(conn(), QString::fromLatin1(c.asked), deskLine()), c.answer);
        EXPECT_EQ(memo.considera_planitran(conn(), QString::fromLatin1(c.asked), deskLine()), c.answer);
        const MemberFacts::Facts* f = memo.memberFacts();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(conn().statementCount() - start, c.statements);
        EXPECT_EQ(f->found, QString::fromLatin1(c.member) == u"100");
        if (f->found) {
            EXPECT_EQ(f->ndiasxano, 365);
            EXPECT_EQ(f->ccalcperio, QStringLiteral("N"));
            EXPECT_FALSE(f->employerTransit) << "the member's own employer E2";
        }
    }
}

VELNOR_DB_TEST_SUITE(ReceiptLoanMemoTest);

}  // namespace
