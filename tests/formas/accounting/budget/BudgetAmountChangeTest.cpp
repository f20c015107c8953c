// The budget amount change on both engines: the dialog's refusals and the new amounts as
// tables of cases, the months the lock leaves open (both parts of a fiscal year over two
// calendar years), one centre in cost-centre mode, a failing update that leaves the
// database as it was, and a change another workstation saves meanwhile, built upon.
#include "formas/accounting/budget/BudgetAmountChange.h"
#include "formas/accounting/budget/BudgetFigures.h"
#include "formas/accounting/budget/MonthLock.h"

#include "support/BudgetInvariants.h"
#include "support/ForwardingConnection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace budget;

namespace {

// Checks the pure rules directly, then runs runAmountChange against seeded copresup rows and reads
// the months back. The fixture signs in, inserts one account without a centre and one with two
// centres, and checks the budget invariants after each database test, including those where the
// run is refused or fails. Whole-database snapshots taken before and after show that such a run
// leaves no trace. The last test needs separate connections, because one session cannot wait for
// its own lock.
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

TEST(BudgetAmountChangeRules, RefusalsAndNewAmounts) {
    // The limits themselves are accepted: 100 and -100 pass, 100.5 and -100.5 do not. An amount
    // may be 0 but not below it.
    const struct { ChangeKind kind; const char* v; bool refused; } values[] = {
        {ChangeKind::Percent, "100", false},   {ChangeKind::Percent, "-100", false}, {ChangeKind::Percent, "100.5", true},
        {ChangeKind::Percent, "-100.5", true}, {ChangeKind::Amount, "0", false},     {ChangeKind::Amount, "-0.01", true},
        {ChangeKind::Amount, "1000000", false},
    };
    // A refusal is the message text itself, so an empty string means accepted.
    for (const auto& c : values) EXPECT_EQ(!valueRefusal(c.kind, d(c.v)).isEmpty(), c.refused) << c.v;
    EXPECT_EQ(valueRefusal(ChangeKind::Percent, d("101")), "El procentaje debe de estar entre 0 y 100");
    EXPECT_EQ(valueRefusal(ChangeKind::Amount, d("-1")), "El monto debe de ser mayor a 0");
    EXPECT_EQ(monthRefusal(d("-1")), "La cantidad ingresada debe ser mayor o igual a cero");
    // A default Decimal has to pass, since the fixture's change() leaves it in the closed months.
    EXPECT_TRUE(monthRefusal(Decimal()).isEmpty());
    // Lowered from 10 to 4 is accepted; raised from 4 to 8 is refused.
    EXPECT_TRUE(raisedRefusal(ChangeKind::Percent, d("4"), d("10")).isEmpty());
    // The new value comes first and the one it replaces second; swapped, a reduction would be
    // refused and a rise accepted.
    EXPECT_EQ(raisedRefusal(ChangeKind::Percent, d("8"), d("4")), "Supera el porcentaje de distribución");
    EXPECT_EQ(raisedRefusal(ChangeKind::Amount, d("8"), d("4")), "Supera el monto de distribución");

    // Percentages come out in two decimals: 10.01 plus 7.5 % is 10.76075 and gives 10.76, 10.07
    // plus 5 % is 10.5735 and gives 10.57. Minus 100 % ends at exactly 0. The sum of 0.10 and 0.20
    // must be exactly 0.30, which binary floating point would miss.
    const struct { ChangeKind kind; const char *a, *v, *expected; } amounts[] = {
        {ChangeKind::Percent, "100", "10", "110"},   {ChangeKind::Percent, "100", "-10", "90"},
        {ChangeKind::Percent, "100", "-100", "0"},   {ChangeKind::Percent, "100", "100", "200"},
        {ChangeKind::Percent, "10.01", "7.5", "10.76"}, {ChangeKind::Percent, "10.07", "5", "10.57"},
        {ChangeKind::Amount, "100", "500", "600"},   {ChangeKind::Amount, "0.10", "0.20", "0.30"},
        {ChangeKind::Percent, "250", "0", "250"},
    };
    for (const auto& c : amounts) EXPECT_EQ(changedAmount(c.kind, d(c.a), d(c.v)), d(c.expected)) << c.a << " " << c.v;
}

class BudgetAmountChangeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp ends that function alone, so this one has to return by
        // itself before touching the connection.
        if (IsSkipped()) return;
        signIn("ANA");
        for (const auto& [account, centre, amount] : {std::tuple{"5-101", "", "100"}, {"5-102", "A1", "200"}, {"5-102", "B1", "200"}}) {
            // Twelve month columns follow the account and the centre, so names, question marks and
            // parameters must each come to fourteen.
            QString sets;
            for (int m = 1; m <= 12; ++m) sets += QStringLiteral(", %1").arg(column(Stem::Budgeted, m));
            Params p{account, centre};
            for (int m = 1; m <= 12; ++m) p.push_back(d(amount));
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO copresup (ccuentacon, ccodcentro") + sets +
                                        QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                    p))
                << conn().lastError().toStdString();
        }
        // Set last, once the rows are in. If SetUp leaves early it stays empty, and TearDown then
        // has nothing to check.
        invariants.emplace(conn());
    }
    void TearDown() override {
        // Checked before the base class tears down, as the invariants were built on its
        // connection.
        if (invariants) EXPECT_EQ(invariants->check().toStdString(), "");
        DbTest::TearDown();
    }
    std::optional<BudgetInvariants> invariants;
    // Index 0 is unused, so that months 1 to 12 index the arrays directly. Closed months carry a
    // default value, and the centre stays unset, which means every centre of the account.
    AmountChange change(const char* account, ChangeKind kind, const char* value, std::array<bool, 13> open) {
        AmountChange c;
        c.account = QString::fromLatin1(account);
        c.kind = kind;
        c.open = open;
        for (int m = 1; m <= 12; ++m) c.value[size_t(m)] = open[size_t(m)] ? d(value) : Decimal();
        return c;
    }
    // Lists January first whatever the fiscal year, so a position in the text is the calendar
    // month. The column name goes in as text because a bound parameter can stand for a value but
    // not for a column.
    QString months(const char* account, const char* centre) {
        QStringList out;
        for (int m = 1; m <= 12; ++m)
            out << conn().scalar(QStringLiteral("SELECT %1 FROM copresup WHERE ccuentacon = ? AND ccodcentro = ?")
                                     .arg(column(Stem::Budgeted, m)),
                                 {account, centre})
                       .toDecimal()
                       .toString(0);
        return out.join(u' ');
    }
    int runs() { return int(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '17'").toInt()); }
};
VELNOR_DB_TEST_SUITE(BudgetAmountChangeTest);

// A calendar year from January, 10 %, March lowered to 5 %; then an October-September
// year in November with 500: November to September grow, October keeps its amount.
TEST_P(BudgetAmountChangeTest, OpenMonthsOnly) {
    // All twelve months are open. March takes its own value, so 100 becomes 105 there and 110
    // elsewhere.
    AmountChange c = change("5-101", ChangeKind::Percent, "10", openMonths(1, 12, true));
    c.value[3] = d("5");
    auto out = runAmountChange(conn(), c, "prfpmanpre");
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.message, "La operación se realizo con exito");
    EXPECT_EQ(months("5-101", ""), "110 110 105 110 110 110 110 110 110 110 110 110");
    EXPECT_EQ(runs(), 1);

    // The range from 11 to 9 wraps over the year end and leaves October closed. The amounts build
    // on the first run: 110 + 500 is 610, March 105 + 500 is 605, and October, tenth in the list,
    // stays at 110.
    out = runAmountChange(conn(), change("5-101", ChangeKind::Amount, "500", openMonths(11, 9, false)), "prfpmanpre");
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(months("5-101", ""), "610 610 605 610 610 610 610 610 610 110 610 610");
    EXPECT_EQ(months("5-102", "A1"), "200 200 200 200 200 200 200 200 200 200 200 200");
}

// Cost-centre mode changes its centre only; without it every centre of the account,
// each from its own amounts; an account without rows writes nothing.
TEST_P(BudgetAmountChangeTest, CentresAndMissingRows) {
    // Gives B1 a May amount unlike A1's, so that computing one centre from the other's figures
    // would show.
    ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontpre05 = 300 WHERE ccodcentro = 'B1'"));
    AmountChange c = change("5-102", ChangeKind::Percent, "-50", openMonths(5, 12, true));
    // The trailing blank must not keep the centre from matching the row stored as "A1".
    c.centre = QStringLiteral("A1 ");
    ASSERT_TRUE(runAmountChange(conn(), c, "prfpmanpre").ok);
    EXPECT_EQ(months("5-102", "A1"), "200 200 200 200 100 100 100 100 100 100 100 100");
    EXPECT_EQ(months("5-102", "B1"), "200 200 200 200 300 200 200 200 200 200 200 200");
    c.centre.reset();
    const auto out = runAmountChange(conn(), c, "prfpmanpre");
    ASSERT_TRUE(out.ok);
    // One row for each centre. B1's May goes from its own 300 to 150, while its other open months
    // go from 200 to 100.
    EXPECT_EQ(out.rows, 2);
    EXPECT_EQ(months("5-102", "B1"), "200 200 200 200 150 100 100 100 100 100 100 100");

    const QString before = testdb::snapshot(conn());
    const auto none = runAmountChange(conn(), change("9-999", ChangeKind::Amount, "5", openMonths(1, 12, true)), "prfpmanpre");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "No se seleccionaron cuentas de presupuesto");
    EXPECT_EQ(testdb::snapshot(conn()), before) << "not even the audit line stays";
}

// The second row's update fails: the first row and the audit line are rolled back.
TEST_P(BudgetAmountChangeTest, FailingUpdateLeavesEverythingAsItWas) {
    const QString before = testdb::snapshot(conn());
    ForwardingConnection fwd(conn());
    fwd.failing.setPattern("^UPDATE copresup");
    // Account 5-102 has two rows. The first update goes through and the second fails, so there is
    // a real change to roll back.
    fwd.passFirst = 1;
    const auto out = runAmountChange(fwd, change("5-102", ChangeKind::Amount, "5", openMonths(1, 12, true)), "prfpmanpre");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, "Se produjo una inconsistencia en la consulta SQL, la operación se canceló");
    // The failed run must also have closed its transaction, or later work on this connection would
    // join it.
    EXPECT_FALSE(fwd.inTransaction());
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // Here the reading of the rows fails, before any update, and has a message of its own.
    ForwardingConnection reads(conn());
    reads.failing.setPattern("FROM copresup");
    const auto unread = runAmountChange(reads, change("5-102", ChangeKind::Amount, "5", openMonths(1, 12, true)), "prfpmanpre");
    EXPECT_EQ(unread.message, "Se produjo una inconsistencia al seleccionar las cuentas del presupuesto");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Another workstation raises January while the run waits for its row: the run builds on
// the saved amount instead of overwriting it.
TEST_P(BudgetAmountChangeTest, ChangeSavedMeanwhileIsKept) {
    auto other = scratch().openAnother();
    auto mine = scratch().openAnother();
    ASSERT_TRUE(other && mine);
    // The transaction stays open after the update, so the row remains locked while the run starts.
    ASSERT_TRUE(other->begin());
    ASSERT_TRUE(other->exec("UPDATE copresup SET nmontpre01 = 400 WHERE ccuentacon = '5-101'"));
    ChangeOutcome out;
    // The thread writes the outcome, so it may be read only after join.
    std::thread run([&] { out = runAmountChange(*mine, change("5-101", ChangeKind::Percent, "10", openMonths(1, 12, true)), "prfpmanpre"); });
    // Gives the run time to arrive at the locked row. If it came later, it would find 400 already
    // committed and the expected amounts would be the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(other->commit());
    run.join();
    ASSERT_TRUE(out.ok) << out.message.toStdString() << mine->lastError().toStdString();
    // January is 400 plus 10 %, or 440. A run working from the amount before the other change
    // would have written 110.
    EXPECT_EQ(months("5-101", ""), "440 110 110 110 110 110 110 110 110 110 110 110");
}

}  // namespace
