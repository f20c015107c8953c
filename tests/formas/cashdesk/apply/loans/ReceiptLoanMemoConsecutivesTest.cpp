// The loan transactions' consecutives of one receipt: the lines of a credit concept with
// its own counter take one run drawn at the first line, numbered as one draw per line
// would number them; a shared counter gives each line its own number; a lone line, a
// concept without a counter and a code the counters refuse answer as a single draw.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loans/ReceiptLoanMemo.h"

namespace {

using namespace cashdesk::apply::loans;

class ReceiptLoanMemoConsecutivesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom, cnumeconse)"
                                " VALUES ('0001', 'Abono', 'S', 41, ''), ('0002', 'Global', 'N', 0, 'nConsecu02'),"
                                " ('0003', 'Sin contador', 'N', 0, 'otra cosa')"));
        ASSERT_TRUE(conn().exec("DELETE FROM deparamgen"));
        ASSERT_TRUE(conn().exec("INSERT INTO deparamgen (nconsecu02) VALUES (7)"));
    }
};

TEST_P(ReceiptLoanMemoConsecutivesTest, EachConceptsLinesTakeTheirNumbersInOrder) {
    const struct {
        const char* code;
        int lines;
        std::vector<qint64> numbers;
        qint64 statements;   // for all the lines; -1: not counted
        int counterAfter;    // crconcepto.nconsecnom of the concept
    } cases[] = {
        {"0001", 3, {41, 42, 43}, 1, 44},
        {"0001", 1, {44}, 1, 45},
        {"0002", 2, {7, 8}, -1, 0},
        {"0003", 2, {-1}, -1, 0},
        {"0009", 2, {-1}, -1, 0},
        {"00001", 2, {-1, -1}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ReceiptLoanMemo reads;
        for (int i = 0; i < c.lines; ++i) reads.countLine(QString::fromLatin1(c.code) + u' ');
        const qint64 start = conn().statementCount();
        std::vector<qint64> got;
        for (size_t i = 0; i < c.numbers.size(); ++i) got.push_back(reads.consecutive(conn(), QString::fromLatin1(c.code)));
        EXPECT_EQ(got, c.numbers);
        if (c.statements >= 0) EXPECT_EQ(conn().statementCount() - start, c.statements);
        if (c.counterAfter > 0)
            EXPECT_EQ(conn().scalar("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = ?", {QString::fromLatin1(c.code)})
                          .toInt(),
                      c.counterAfter);
    }
    // A line beyond those counted still gets the concept's next number.
    ReceiptLoanMemo reads;
    reads.countLine(QStringLiteral("0001"));
    reads.countLine(QStringLiteral("0001"));
    EXPECT_EQ(reads.consecutive(conn(), QStringLiteral("0001")), 45);
    EXPECT_EQ(reads.consecutive(conn(), QStringLiteral("0001")), 46);
    EXPECT_EQ(reads.consecutive(conn(), QStringLiteral("0001")), 47);
}

VELNOR_DB_TEST_SUITE(ReceiptLoanMemoConsecutivesTest);

}  // namespace
