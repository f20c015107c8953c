// The loan transactions' consecutives of one receipt: the lines of a credit concept with
// its own counter take one run drawn at the first line, numbered as one draw per line
// would number them; a shared counter gives each line its own number; a lone line, a
// concept without a counter and a code the counters refuse answer as a single draw.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loans/LoanMovements.h"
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

// Drawn last: the receipt's loan transactions are written with placeholders, and the
// receipt's last step draws each concept's numbers (a run for a concept's several lines,
// in line order) and sets them, with the receipt's entry number, by one update, leaving
// other transactions alone; a concept
// that cannot be drawn is named.
TEST_P(ReceiptLoanMemoConsecutivesTest, PlaceholdersTakeTheNumbersDrawnLast) {
    ASSERT_TRUE(conn().exec("INSERT INTO crregitran (cnumoperac, ccodconcep, nnumconsec) VALUES ('OP-1', '0001', 40)"));
    Transaction tx(conn());
    ReceiptLoanMemo memo;
    memo.drawLast();
    const struct {
        const char* code;
        const char* operation;
    } lines[] = {{"0002", "OP-1"}, {"0001", "OP-1"}, {"0001 ", "OP-2"}};
    std::vector<qint64> placeholders;
    for (const auto& l : lines) {
        placeholders.push_back(memo.placeholder(QString::fromLatin1(l.code)));
        memo.written(placeholders.back(), QString::fromLatin1(l.operation));
        ASSERT_TRUE(conn().exec("INSERT INTO crregitran (cnumoperac, ccodconcep, nnumconsec) VALUES (?, ?, ?)",
                                {QString::fromLatin1(l.operation), QString::fromLatin1(l.code).trimmed(),
                                 placeholders.back()}));
    }
    EXPECT_EQ(placeholders, (std::vector<qint64>{-2, -3, -4}));
    // Nothing is claimed before the last step.
    EXPECT_EQ(conn().scalar("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = '0001'").toInt(), 41);
    QString failed;
    ASSERT_TRUE(memo.drawPlaceholders(conn(), &failed));
    EXPECT_EQ((std::vector<qint64>{memo.drawn(-2), memo.drawn(-3), memo.drawn(-4), memo.drawn(40)}),
              (std::vector<qint64>{7, 41, 42, 40}));
    QString error;
    ASSERT_TRUE(memo.sendDrawnNumbers(conn(), QStringLiteral("0000000042"), &error)) << error.toStdString();
    ASSERT_TRUE(tx.commit());
    Cursor rows;
    ASSERT_TRUE(conn().exec("SELECT cnumoperac, ccodconcep, nnumconsec, COALESCE(cnumasient, '') FROM crregitran"
                            " ORDER BY cnumoperac, nnumconsec", {}, &rows));
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r)
        got << rows.value(r, 0).toString().trimmed() + u'/' + rows.value(r, 1).toString().trimmed() + u'/'
                   + rows.value(r, 2).toString() + u'/' + rows.value(r, 3).toString().trimmed();
    EXPECT_EQ(got, (QStringList{"OP-1/0002/7/0000000042", "OP-1/0001/40/", "OP-1/0001/41/0000000042",
                                "OP-2/0001/42/0000000042"}));
    EXPECT_EQ(conn().scalar("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = '0001'").toInt(), 43);

    {
        // A transaction written with a placeholder that the update does not find refuses
        // the receipt rather than keep the placeholder.
        Transaction lostTx(conn());
        ReceiptLoanMemo lost;
        lost.drawLast();
        const qint64 p = lost.placeholder(QStringLiteral("0001"));
        lost.written(p, QStringLiteral("OP-9"));
        ASSERT_TRUE(lost.drawPlaceholders(conn(), &failed));
        const bool sent = lost.sendDrawnNumbers(conn(), QStringLiteral("0000000043"), &error);
        EXPECT_FALSE(sent && lostTx.commit());
        EXPECT_EQ(conn().aheadFailure().toStdString(),
                  "No se pudo asignar el consecutivo a las transacciones de los créditos del recibo.");
    }
    EXPECT_EQ(conn().scalar("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = '0001'").toInt(), 43);

    ReceiptLoanMemo without;
    without.drawLast();
    without.placeholder(QStringLiteral("0001"));
    without.placeholder(QStringLiteral("0003"));
    EXPECT_FALSE(without.drawPlaceholders(conn(), &failed));
    EXPECT_EQ(failed, QStringLiteral("0003"));
}

// Claimed with the receipt's other last claims, the placeholders take the numbers the
// draw gives them: a run of the concept's own counter, the shared counter's for the
// global concept; a concept without a counter refuses with its message.
TEST_P(ReceiptLoanMemoConsecutivesTest, PlaceholdersClaimedTogetherTakeTheSameNumbers) {
    Transaction tx(conn());
    ReceiptLoanMemo memo;
    memo.drawLast();
    for (const char* code : {"0002", "0001", "0001"}) memo.placeholder(QString::fromLatin1(code));
    cashdesk::apply::LastClaims claims;
    memo.claimPlaceholders(conn(), claims);
    QString error;
    ASSERT_TRUE(claims.send(conn(), &error)) << error.toStdString();
    EXPECT_EQ((std::vector<qint64>{memo.drawn(-2), memo.drawn(-3), memo.drawn(-4)}), (std::vector<qint64>{7, 41, 42}));
    EXPECT_EQ(conn().scalar("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = '0001'").toInt(), 43);
    EXPECT_EQ(conn().scalar("SELECT nconsecu02 FROM deparamgen").toInt(), 8);

    ReceiptLoanMemo without;
    without.drawLast();
    without.placeholder(QStringLiteral("0001"));
    without.placeholder(QStringLiteral("0003"));
    cashdesk::apply::LastClaims refused;
    without.claimPlaceholders(conn(), refused);
    EXPECT_FALSE(refused.send(conn(), &error));
    EXPECT_EQ(error, noLoanConsecutiveMessage(QStringLiteral("0003")));
}

VELNOR_DB_TEST_SUITE(ReceiptLoanMemoConsecutivesTest);

}  // namespace
