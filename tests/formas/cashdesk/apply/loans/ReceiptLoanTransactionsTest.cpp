// The receipt's loan transactions through the whole apply, on both engines: written by the
// receipt's last step with their numbers, and found by whatever reads them before then as
// if each line had written its own (a later line of the same loan, a server routine of a
// line); a refusal at its line or after the lines leaving nothing behind.
#include "LoanReceiptFixture.h"

#include "db/ValueChecks.h"
#include "formas/cashdesk/apply/loans/LoanMark.h"
#include "formas/cashdesk/apply/loans/LoanMovements.h"
#include "formas/cashdesk/apply/loans/LoanPosting.h"

namespace {

class ReceiptLoanTransactionsTest : public LoanReceiptTest {
protected:
    window::TransactionLine lineOf(const char* operation, const char* type = "0001") {
        window::TransactionLine l = loanLine(type);
        l.cdocumento = QString::fromLatin1(operation);
        return l;
    }
    // The lines paid in cash, applied without the cashier's checks.
    apply::ApplyResult applyLines(std::vector<window::TransactionLine> lines, const apply::ApplyDesk& d) {
        Decimal total;
        for (const window::TransactionLine& l : lines) total += l.nmontotran;
        capture = {};
        capture.header.cinstuasoc = QStringLiteral("E1");
        capture.header.ctipoplani = QStringLiteral("01");
        deposit(std::move(lines), {form("01", total.toString(2), total.toString(2))});
        dialogs.clear();
        return run(d);
    }
    // "operation/consecutive/entry/payer/balance after/paid up to/next payment", oldest first.
    QStringList transactions() {
        return rows("SELECT cnumoperac, nnumconsec, cnumasient, cidasociad, nsaldoactu, dfepagreal, dfeproxabo"
                    " FROM crregitran ORDER BY nnumconsec");
    }
};

// A later line of a loan an earlier line of the receipt paid finds that line's transaction
// as written: by the loan's mark or by its stamp, the loan was changed after the later
// line was computed (by this cashier), so the receipt is refused and nothing is kept.
TEST_P(ReceiptLoanTransactionsTest, ALaterLineOfTheSameLoanCountsTheEarlierLinesTransaction) {
    const struct {
        const char* name;
        bool marked;
    } cases[] = {{"judged on the stamps", false}, {"judged on the mark", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        window::TransactionLine second = loanLine("0001", "0", "50");
        second.nnumcuotas = 0;
        if (k.marked) {
            second.loanMark = apply::loans::readLoanMark(conn(), kOp);
            ASSERT_TRUE(second.loanMark.has_value());
        }
        const QString before = testdb::snapshot(conn());
        const apply::ApplyResult r = applyLines({loanLine("0001"), second}, desk());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, apply::loans::changedSinceMessage(kOp, QStringLiteral("ANA")));
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// The receipt's transactions take their concept's numbers in line order and the receipt's
// entry number; the payroll dates a line found due are on its loan's transactions of the
// receipt paid by the member, not on one a guarantor paid.
TEST_P(ReceiptLoanTransactionsTest, TheTransactionsTakeTheirNumbersTheEntryAndTheMembersDates) {
    copyLoan();
    window::TransactionLine byGuarantor = lineOf("OP2");
    byGuarantor.cidfiadore = QStringLiteral("2-0202-0202");
    const struct {
        const char* name;
        window::TransactionLine second;
        const char* expected;   // OP2's: payer/balance/paid up to/next payment
    } cases[] = {
        {"the member pays both", lineOf("OP2"), "1-0101-0101/920/28/02/2026 00:00:00/28/03/2026 00:00:00"},
        {"a guarantor pays the second", byGuarantor, "2-0202-0202/920/31/01/2026 00:00:00/28/02/2026 00:00:00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        const apply::ApplyResult r = applyLines({lineOf("OP1"), k.second}, desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(transactions(), (QStringList{"OP1/5/" + r.asiento + "/1-0101-0101/920/28/02/2026 00:00:00/28/03/2026 00:00:00",
                                               "OP2/6/" + r.asiento + u'/' + QString::fromLatin1(k.expected)}));
        EXPECT_EQ(rows("SELECT nnumconsec FROM catransacc ORDER BY nnumconsec"), (QStringList{"5", "6"}));
        EXPECT_EQ(number("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = '0001'"), 7);
        EXPECT_CASH_INVARIANTS(conn());
    }
}

// A server routine a line runs finds the line's transaction (and the earlier lines') in
// the table, with its placeholder, as when each line wrote its own: the payroll
// recalculation of a draft in transit (client 0325). The receipt's last step then gives
// it its number.
TEST_P(ReceiptLoanTransactionsTest, ARoutineOfTheLineFindsItsTransactionWritten) {
    QStringList seen;
    struct Unregister {
        ~Unregister() { ServerCatalog::instance().remove(QStringLiteral("usp_Recalculo_Planillas")); }
    } unregister;
    ServerCatalog::instance().addProcedure(QStringLiteral("usp_Recalculo_Planillas"), [&seen](const ServerCall& call) {
        Cursor r;
        if (!call.conn.exec(QStringLiteral("SELECT cnumoperac, nnumconsec FROM crregitran ORDER BY nnumconsec DESC"), {}, &r))
            return false;
        for (int i = 0; i < r.rowCount(); ++i) seen << r.value(i, 0).toString() + u'/' + r.value(i, 1).toString();
        return call.conn.exec(QStringLiteral("SELECT 1 AS ok"), {}, call.out);
    });
    copyLoan();
    apply::ApplyDesk d = desk();
    d.installation = Installation::fixed(QStringLiteral("032500"));
    // The draft's line of OP1 runs the routine twice (with its transaction and with the
    // loan's update), the line of OP2 after it once (its update takes the marked draft's
    // in-transit mark).
    captureDraft7(QStringLiteral("S"));
    capture.cur_catransacc.push_back(lineOf("OP2"));
    capture.cur_formapago = {form("01", "200.00", "200.00")};
    const apply::ApplyResult r = run(d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(seen, (QStringList{"OP1/-2", "OP1/-2", "OP1/-2", "OP2/-3"}));
    EXPECT_EQ(rows("SELECT cnumoperac, nnumconsec, cnumasient, cconplatra FROM crregitran ORDER BY nnumconsec"),
              (QStringList{"OP1/5/" + r.asiento + "/S", "OP2/6/" + r.asiento + "/N"}));
}

// A line's transaction the layer refuses to send (a text holding the NUL character) is
// refused at its line, before a later line's own refusal, as when each line wrote its own.
TEST_P(ReceiptLoanTransactionsTest, ATransactionTheLayerRefusesIsRefusedAtItsLine) {
    window::TransactionLine first = loanLine("0001");
    first.cobservaci = QStringLiteral("Abono") + QChar(0);
    const QString before = testdb::snapshot(conn());
    const apply::ApplyResult r = applyLines({first, lineOf("OP9")}, desk());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(valuechecks::nulMessage())) << r.message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A refusal after the first loan line, at a later line or at the receipt's last step,
// leaves nothing of the transactions the receipt held or wrote.
TEST_P(ReceiptLoanTransactionsTest, ARefusalAfterTheFirstLineLeavesNothing) {
    copyLoan();
    window::TransactionLine uncounted = lineOf("OP2");
    uncounted.ccodconcep = QStringLiteral("0009");
    const struct {
        const char* name;
        std::vector<window::TransactionLine> lines;
        QString message;
    } cases[] = {
        {"a later line's loan is missing", {lineOf("OP1"), lineOf("OP9")}, apply::loans::noLoanMessage(QStringLiteral("OP9"))},
        {"two loans, then a missing one",
         {lineOf("OP1"), lineOf("OP2"), lineOf("OP9")},
         apply::loans::noLoanMessage(QStringLiteral("OP9"))},
        {"a concept without numbers, drawn last",
         {lineOf("OP1"), uncounted},
         apply::loans::noLoanConsecutiveMessage(QStringLiteral("0009"))},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString before = testdb::snapshot(conn());
        const apply::ApplyResult r = applyLines(k.lines, desk());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, k.message);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

VELNOR_DB_TEST_SUITE(ReceiptLoanTransactionsTest);

}  // namespace
