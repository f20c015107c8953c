// The log of a loan before a payment in the accrued-interest mode: written with the
// receipt, the line's loan and the process, only in that mode, and never stopping the
// loan's update when it fails (both engines end alike).
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loanupdate/DescendingPaymentLog.h"
#include "formas/cashdesk/apply/loanupdate/LoanUpdate.h"
#include "schema/ServerCatalog.h"

#include <gtest/gtest.h>

namespace {

using namespace cashdesk::apply::loanupdate;

QString q(const char* text) { return QString::fromUtf8(text); }

class DescendingPaymentLogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO crcodlinea (ccodigolin) VALUES ('L1')");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, nintacudev) VALUES"
             " ('OP1', '100', 'L1', 1000, 20)");
        ServerCatalog::instance().addProcedure(kDescendingPaymentLogProcedure, [this](const ServerCall& call) {
            QStringList args;
            for (const Value& v : call.args) args << v.toString();
            calls << args.join(u'|');
            if (!fails) return true;
            // A row written, then a failing statement: the savepoint takes both back.
            call.conn.exec(q("INSERT INTO crcodlinea (ccodigolin) VALUES ('LX')"));
            return call.conn.exec(q("SELECT * FROM tabla_que_no_existe"));
        });
        ctx.installation = Installation::fixed(q("036200"));
        ctx.receiptNumber = q("R-7");
        ctx.fecha_hora = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        line.member = q("100");
        line.operation = q("OP1");
        line.lineCode = q("L1");
        line.choice.paymentType = q("0006");
        line.choice.amortizaci = Decimal(80);
        line.choice.accruedInterest = true;
        line.nmontotran = Decimal(85);
        line.intcorrmor = Decimal(5);
    }
    void TearDown() override {
        ServerCatalog::instance().remove(kDescendingPaymentLogProcedure);
        DbTest::TearDown();
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    QStringList calls;
    bool fails = false;
    LoanUpdateContext ctx;
    LoanUpdateLine line;
};

TEST_P(DescendingPaymentLogTest, WrittenOnlyInTheAccruedInterestModeWithTheLinesLoan) {
    EXPECT_TRUE(met_bitacdevdescred(conn(), {false, q("R-7"), q("OP1"), q("100"), q("L1")}));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(met_bitacdevdescred(conn(), {true, q("R-7"), q("OP1 "), q("100"), q("L1")}));
    EXPECT_EQ(calls, QStringList{q("R-7|OP1||100|L1||0|0|0|0|0|0|||||0|||CA")});
    // A failure answers false and takes back what the procedure wrote; the transaction
    // goes on.
    fails = true;
    Transaction tx(conn());
    EXPECT_FALSE(met_bitacdevdescred(conn(), {true, q("R-7"), q("OP1"), q("100"), q("L1")}));
    EXPECT_EQ(conn().scalar(q("SELECT COUNT(*) FROM crcodlinea WHERE ccodigolin = 'LX'")).toInt(), 0);
    EXPECT_TRUE(conn().exec(q("UPDATE crprestamo SET ncuotapres = 101"))) << conn().lastError().toStdString();
    EXPECT_TRUE(tx.commit());
}

// The loan's update calls the log before it writes the loan, and goes on when it fails.
TEST_P(DescendingPaymentLogTest, TheLoanUpdateGoesOnWhenTheLogFails) {
    for (bool failing : {false, true}) {
        fails = failing;
        calls.clear();
        exec("UPDATE crprestamo SET nsaldocred = 1000, nintacudev = 20");
        QString mensaje;
        Transaction tx(conn());
        ASSERT_TRUE(actualizar_prestamo(conn(), ctx, line, &mensaje)) << mensaje.toStdString();
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(calls.size(), 1) << failing;
        EXPECT_EQ(conn().scalar(q("SELECT nsaldocred FROM crprestamo")).toDecimal(), Decimal(920)) << failing;
        EXPECT_EQ(conn().scalar(q("SELECT nintacudev FROM crprestamo")).toDecimal(), Decimal(15)) << failing;
    }
    // A line outside the mode writes no log.
    calls.clear();
    line.choice.accruedInterest = false;
    QString mensaje;
    Transaction tx(conn());
    ASSERT_TRUE(actualizar_prestamo(conn(), ctx, line, &mensaje)) << mensaje.toStdString();
    EXPECT_TRUE(calls.isEmpty());
}

VELNOR_DB_TEST_SUITE(DescendingPaymentLogTest);

}  // namespace
