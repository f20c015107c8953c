// A credit line's amount applied to the loan's administrative-arrangement plan, oldest
// instalment first, and two desks paying one plan at once.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loanupdate/LoanArrangement.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace cashdesk::apply::loanupdate;

QString q(const char* text) { return QString::fromUtf8(text); }

// The fixture holds one loan, OP1, marked 'S', with a current arrangement '2' of three instalments
// of 100 due in January, February and March, so 300 clears it.
class LoanArrangementTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it is checked
        // again here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, carregload) VALUES ('OP1', '100', 'S')");
        // An earlier arrangement, never touched, and the current one of three instalments.
        exec("INSERT INTO crarregadm (cnumoperac, cconsearre) VALUES ('OP1', '1'), ('OP1', '2')");
        // With 100 open here, any part of an excess payment that spilled out of arrangement '2'
        // would show up in this row.
        plan("1", 5, 100, 0);
        plan("2", 1, 100, 0);
        plan("2", 2, 100, 0);
        plan("2", 3, 100, 0);
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    void plan(const char* consecutive, int month, int due, int paid) {
        exec("INSERT INTO crplanarre (cnumoperac, cconsearre, dfechapago, nmontopago, nmontocanc) VALUES ('OP1', ?, ?, ?, ?)",
             {q(consecutive), QDateTime(QDate(2026, month, 1), QTime(0, 0)), due, paid});
    }
    // "paid/date" per instalment of the current plan, then the loan's mark.
    QString state() {
        // An instalment without a cancellation date prints nothing after the slash, so "50.00/"
        // reads as part-paid and "100.00/10/03" as settled on 10 March.
        Cursor r;
        EXPECT_TRUE(conn().exec(q("SELECT nmontocanc, dfechacanc FROM crplanarre WHERE cconsearre = '2' ORDER BY dfechapago"),
                                {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toDecimal().toString(2) + u'/' + r.value(i, 1).toDate().toString(q("dd/MM"));
        out << conn().scalar(q("SELECT carregload FROM crprestamo")).toString().trimmed();
        return out.join(u' ');
    }
    // Each call is its own transaction, committed only when the update succeeds. The mark comes
    // from the caller, not from the loan's row, so a test can pass "N" while the table says 'S'.
    bool pay(int amount, Connection* on = nullptr, const char* mark = "S") {
        Connection& c = on ? *on : conn();
        mensaje.clear();
        Transaction t(c);
        const bool ok = actualizar_arreglo(c, {q("OP1"), q(mark), Decimal(amount), today}, &mensaje);
        if (ok) EXPECT_TRUE(t.commit());
        return ok;
    }
    const QDate today = QDate(2026, 3, 10);
    QString mensaje;
};

TEST_P(LoanArrangementTest, PaysTheOldestInstalmentsFirst) {
    // The amounts of a case are paid one after another and add up: 50 then 60 settles the first
    // instalment and leaves 10 on the second.
    struct Case {
        const char* name;
        std::vector<int> amounts;
        const char* expected;
    } cases[] = {
        {"exact instalment", {100}, "100.00/10/03 0.00/ 0.00/ S"},
        {"two and a half", {250}, "100.00/10/03 100.00/10/03 50.00/ S"},
        {"the rest of a part-paid one", {50, 60}, "100.00/10/03 10.00/ 0.00/ S"},
        {"the last clears the mark", {250, 50}, "100.00/10/03 100.00/10/03 100.00/10/03 N"},
        {"an excess stays nowhere", {500}, "100.00/10/03 100.00/10/03 100.00/10/03 N"},
    };
    for (const Case& c : cases) {
        // Payments are committed, so each case must start from a cleared plan. This clears
        // arrangement '1' too, so the check after the loop sees what the last case did, the 500
        // with its excess of 200.
        exec("UPDATE crplanarre SET nmontocanc = 0, dfechacanc = NULL");
        exec("UPDATE crprestamo SET carregload = 'S'");
        for (int amount : c.amounts) ASSERT_TRUE(pay(amount)) << c.name << ": " << mensaje.toStdString();
        EXPECT_EQ(state(), q(c.expected)) << c.name;
    }
    // The earlier arrangement is left as it was.
    EXPECT_EQ(conn().scalar(q("SELECT nmontocanc FROM crplanarre WHERE cconsearre = '1'")).toDecimal(), Decimal());
    // A line not under an arrangement writes nothing; a paid plan refuses the line.
    exec("UPDATE crprestamo SET carregload = 'S'");
    // The last case left all three instalments settled, so the mark alone decides here: "N"
    // succeeds without looking for a plan, "S" finds nothing left to pay.
    EXPECT_TRUE(pay(100, nullptr, "N"));
    EXPECT_FALSE(pay(100));
    EXPECT_EQ(mensaje, q("No fue posible encontrar el plan de pagos del arreglo administrativo"));
}

// Two workstations paying one plan at once never pay an instalment beyond its amount,
// and every payment that succeeded is counted once.
TEST_P(LoanArrangementTest, TwoConnectionsNeverPayThePlanBeyondItsAmount) {
    if (!isPg()) GTEST_SKIP() << "two workstations need the server";
    constexpr int kPayments = 15;   // 2 x 15 x 10 = 300, the whole plan
    // Each thread gets a connection of its own, so the two transactions really overlap on the
    // server.
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    struct Outcome {
        int paid = 0;
        QString failure;
    };
    Outcome oa, ob;
    // The thread writes only to its own Outcome and a local message, never to the fixture's
    // mensaje, which both threads would share.
    auto run = [this](Connection* c, Outcome* out) {
        for (int i = 0; i < kPayments; ++i) {
            QString why;
            Transaction t(*c);
            // A payment counts only once its commit succeeds; a refused one is not retried, and
            // the last reason is kept for the failure text.
            if (actualizar_arreglo(*c, {q("OP1"), q("S"), Decimal(10), today}, &why) && t.commit())
                out->paid += 10;
            else
                out->failure = why;
        }
    };
    std::thread ta(run, a.get(), &oa);
    std::thread tb(run, b.get(), &ob);
    ta.join();
    tb.join();
    Cursor r;
    ASSERT_TRUE(conn().exec(q("SELECT nmontopago, nmontocanc FROM crplanarre WHERE cconsearre = '2'"), {}, &r));
    Decimal total;
    for (int i = 0; i < r.rowCount(); ++i) {
        EXPECT_LE(r.value(i, 1).toDecimal(), r.value(i, 0).toDecimal());
        total = total + r.value(i, 1).toDecimal();
    }
    // A lost update shows here: if both desks read 20 and both wrote 30, 20 would be counted but
    // only 10 stored.
    EXPECT_EQ(total, Decimal(oa.paid + ob.paid)) << oa.failure.toStdString() << " / " << ob.failure.toStdString();
    // Without this, a run in which every payment failed would pass with 0 equal to 0.
    EXPECT_GT(oa.paid + ob.paid, 0);
}

VELNOR_DB_TEST_SUITE(LoanArrangementTest);

}  // namespace
