// The budget module's own closings on both engines: the monthly closing of the budget
// month (its balances, its dates, its refusals, the claim that keeps two workstations from
// closing one month twice) and the yearly closing (the opening condition, the answer, the
// claim by the state expected, failures rolled back); and the two roads, the accounting
// closing's and the module's, never closing one month twice between them.
#include "formas/accounting/closings/BudgetClosing.h"
#include "services/AccountingPeriod.h"

#include "support/BudgetInvariants.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <thread>

namespace {

Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class BudgetModuleClosingTest : public DbTest {
protected:
    std::optional<BudgetInvariants> invariants;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // Fiscal and budget year 2027, budget month May, the accounting month past it.
        parameters("05", "06", "12", "2027", "2027", "2027", "2027");
    }
    void TearDown() override {
        if (invariants) EXPECT_EQ(invariants->check().toStdString(), "");
        DbTest::TearDown();
    }
    void parameters(const char* budgetMonth, const char* accountingMonth, const char* closing, const char* first,
                    const char* last, const char* firstBudget, const char* lastBudget) {
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmespresup = ?, cmesconact = ?, cmescierre = ?, ciniperiod = ?,"
                                " cfinperiod = ?, ciniperpre = ?, cfinperpre = ?, cciepremes = 'S', cblockpres = 'N',"
                                " cAplCiePre = 'S'",
                                {budgetMonth, accountingMonth, closing, first, last, firstBudget, lastBudget}));
    }
    void row(const char* account, const char* centre, std::map<QString, const char*> amounts, const char* table = "copresup") {
        QString cols = "ccuentacon, ccodcentro", marks = "?, ?";
        Params p{account, centre};
        for (const auto& [c, a] : amounts) cols += ", " + c, marks += ", ?", p.push_back(dec(a));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols, marks), p))
            << conn().lastError().toStdString();
    }
    Decimal amount(const QString& column, const char* account, const char* centre = "", const char* table = "copresup") {
        return conn().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ccuentacon = ? AND ccodcentro = ?").arg(column, table),
                             {account, centre}).toDecimal();
    }
    QString parameter(const char* column) { return conn().scalar(QStringLiteral("SELECT %1 FROM coparametr").arg(column)).toString(); }
    AccountingParameters read(Connection& c) {
        AccountingPeriod period;
        EXPECT_EQ(period.load(c), AccountingPeriod::Load::Ok);
        return period.parameters();
    }
    BudgetClosing::Result closeMonth(Connection& c) {
        const BudgetClosing::MonthInput in = BudgetClosing::budgetMonthInput(read(c));
        Transaction tx(c);
        BudgetClosing::Result r = BudgetClosing(c).closeMonth(in);
        if (r.ok) r.ok = tx.commit();
        return r;
    }
    BudgetClosing::Result closeYear(bool projected, const std::optional<AccountingParameters>& asOpened = {}) {
        const BudgetClosing::YearInput in = BudgetClosing::budgetYearInput(asOpened ? *asOpened : read(conn()), projected);
        Transaction tx(conn());
        BudgetClosing::Result r = BudgetClosing(conn()).closeYear(in);
        if (r.ok) r.ok = tx.commit();
        return r;
    }
    int documentRows(const char* where = "1 = 1") {
        return int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cotranpres WHERE %1").arg(QLatin1String(where))).toInt());
    }
};
VELNOR_DB_TEST_SUITE(BudgetModuleClosingTest);

// May's balances, each carried on its own: zero, negative, cents, and two centres of one
// account (1,000 + 200 − 700 − 100 and a transfer out counted). Every row gets its two
// document rows under one number, dated 31 May 2027.
TEST_P(BudgetModuleClosingTest, MonthCarriesEachBalance) {
    row("5-101", "", {{"nmontpre05", "100"}, {"nmontrea05", "100"}});
    row("5-102", "", {{"nmontpre05", "49.75"}, {"nmontrea05", "150"}, {"nmontcop05", "50"}});
    row("5-103", "", {{"nmontpre05", "0.75"}});
    row("5-104", "X1", {{"nmontpre05", "1000"}, {"nmontret05", "200"}, {"nmontrea05", "700"}, {"nmontcop05", "100"}});
    row("5-104", "X2", {{"nmontpre05", "50"}, {"nmontran05", "40"}, {"nmontdif05", "1"}});
    invariants.emplace(conn());
    std::vector<int> progress;
    const BudgetClosing::MonthInput in = BudgetClosing::budgetMonthInput(read(conn()));
    Transaction tx(conn());
    BudgetClosing closing(conn());
    closing.onProgress([&](int p) { progress.push_back(p); });
    const BudgetClosing::Result r = closing.closeMonth(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(progress, (std::vector<int>{20, 40, 60, 80, 100}));

    const struct { const char *account, *centre, *balance, *dif; } cases[] = {
        {"5-101", "", "0.00", "0.00"},
        {"5-102", "", "-150.25", "-150.25"},
        {"5-103", "", "0.75", "0.75"},
        {"5-104", "X1", "400.00", "400.00"},
        {"5-104", "X2", "10.00", "11.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.account) + "/" + c.centre);
        EXPECT_EQ(amount("nmontret06", c.account, c.centre), dec(c.balance));
        EXPECT_EQ(amount("nmontdif05", c.account, c.centre), dec(c.dif));
        Cursor rows;
        ASSERT_TRUE(conn().exec("SELECT cacciontra, cmestransa, nmonttrans, cconseccom, cdetatrans, cnumdocume, dfechatran"
                                " FROM cotranpres WHERE ccuentacon = ? AND ccodcentro = ? ORDER BY cacciontra DESC",
                                {c.account, c.centre}, &rows));
        ASSERT_EQ(rows.rowCount(), 2);
        EXPECT_EQ(rows.value(0, "cmestransa").toString() + rows.value(1, "cmestransa").toString(), "0506");
        EXPECT_EQ(rows.value(0, "nmonttrans").toDecimal(), -dec(c.balance));
        EXPECT_EQ(rows.value(1, "nmonttrans").toDecimal(), dec(c.balance));
        EXPECT_EQ(rows.value(0, "cconseccom").toString(), "CIERRE");
        EXPECT_EQ(rows.value(0, "cdetatrans").toString(), "TRASPASO DE SALDOS DE CIERRE DEL MES NUMERO: 05");
        EXPECT_EQ(rows.value(0, "cnumdocume").toString(), r.document);
        EXPECT_EQ(rows.value(1, "dfechatran").toDateTime().date(), QDate(2027, 5, 31));
    }
    EXPECT_EQ(documentRows(), 10);
    EXPECT_EQ(parameter("cmespresup"), "06");
}

// The dates and the year-end test over the calendars: December of a calendar year goes
// into January, dated 31 December of its own year; a year from October to September dates
// December in its first year and March in its second, and (the year-end test kept)
// refuses November and the closing month.
TEST_P(BudgetModuleClosingTest, MonthsDatedInTheirCalendarYear) {
    const struct { const char *month, *accounting, *closing, *firstBudget, *next; QDate dated; const char* refusal; } cases[] = {
        {"12", "01", "12", "2027", "01", QDate(2027, 12, 31), ""},
        {"12", "01", "09", "2026", "01", QDate(2026, 12, 31), ""},
        {"03", "04", "09", "2026", "04", QDate(2027, 3, 31), ""},
        {"11", "12", "09", "2026", "", QDate(), "Por estar en el ultimo mes del periodo anual, no se traspasaran los saldos al siguiente mes"},
        {"09", "10", "09", "2026", "", QDate(), "Por estar en el ultimo mes del periodo anual, no se traspasaran los saldos al siguiente mes"},
    };
    row("5-101", "", {});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " closing " + c.closing + " from " + c.firstBudget);
        ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontpre01 = 5, nmontpre03 = 5, nmontpre09 = 5, nmontpre11 = 5, nmontpre12 = 5"));
        parameters(c.month, c.accounting, c.closing, c.firstBudget, "2027", c.firstBudget, "2027");
        invariants.emplace(conn());
        const QString before = testdb::snapshot(conn());
        const BudgetClosing::Result r = closeMonth(conn());
        EXPECT_EQ(r.message, QString::fromUtf8(c.refusal));
        if (*c.refusal) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(testdb::snapshot(conn()), before);
        } else {
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(parameter("cmespresup"), c.next);
            EXPECT_EQ(conn().scalar("SELECT MAX(dfechatran) FROM cotranpres").toDateTime().date(), c.dated);
            EXPECT_EQ(amount(QStringLiteral("nmontret") + c.next, "5-101"), dec("5"));
        }
        EXPECT_EQ(invariants->check().toStdString(), "");
        ASSERT_TRUE(conn().exec("DELETE FROM cotranpres"));
        ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontret01 = 0, nmontret04 = 0, nmontdif12 = 0, nmontdif03 = 0"));
    }
    invariants.reset();
}

// The refusals write nothing: the accounting month still in the budget month, an empty
// budget, a document number that cannot be drawn.
TEST_P(BudgetModuleClosingTest, MonthRefusalsWriteNothing) {
    const struct { const char* name; const char* setup; const char* message; } cases[] = {
        {"accounting month not closed", "UPDATE coparametr SET cmesconact = '05'",
         "El mes contable actual no se ha cerrado por lo que no se puede cerrar el mes actual del presupuesto"},
        {"empty budget", "DELETE FROM copresup", "El cierre no se puede ejecutar, por que no existen cuentas en el presupuesto"},
        {"no number", "DROP TABLE coconspres", "Error al seleccionar el consecutivo de presupuesto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '06'"));
        ASSERT_TRUE(conn().exec("DELETE FROM copresup"));
        row("5-101", "", {{"nmontpre05", "10"}});
        ASSERT_TRUE(conn().exec(c.setup));
        invariants.emplace(conn());
        const QString before = testdb::snapshot(conn());
        const BudgetClosing::Result r = closeMonth(conn());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(parameter("cmespresup"), "05");
    }
}

// Two workstations close May at once: the second waits for the first and is refused; May
// is closed once.
TEST_P(BudgetModuleClosingTest, OneMonthClosedOnceFromTwoWorkstations) {
    row("5-101", "", {{"nmontpre05", "10"}});
    row("5-102", "", {{"nmontpre05", "20"}});
    invariants.emplace(conn());
    auto first = scratch().openAnother();
    auto second = scratch().openAnother();
    ASSERT_TRUE(first && second);
    const BudgetClosing::MonthInput in = BudgetClosing::budgetMonthInput(read(*first));
    const BudgetClosing::MonthInput in2 = BudgetClosing::budgetMonthInput(read(*second));
    ASSERT_TRUE(first->begin());
    const BudgetClosing::Result r1 = BudgetClosing(*first).closeMonth(in);
    ASSERT_TRUE(r1.ok) << r1.message.toStdString();
    BudgetClosing::Result r2;
    std::thread other([&] {
        if (!second->begin()) return;
        r2 = BudgetClosing(*second).closeMonth(in2);
        if (second->inTransaction()) second->rollback();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(first->commit());
    other.join();
    EXPECT_FALSE(r2.ok);
    EXPECT_TRUE(r2.refused) << r2.message.toStdString();
    EXPECT_EQ(documentRows(), 4);
    EXPECT_EQ(amount("nmontret06", "5-102"), dec("20"));
    EXPECT_EQ(parameter("cmespresup"), "06");
}

// The two roads over the states of the parameters: the accounting closing carries only
// while cAplCiePre is not "S" and the accounting month is the budget month; the module
// only while the accounting month has left it. No state lets both close the month.
TEST_P(BudgetModuleClosingTest, TheTwoRoadsNeverCloseOneMonthTwice) {
    row("5-101", "", {{"nmontpre05", "10"}});
    const struct { const char *apl, *accounting; bool byAccounting, byModule; } cases[] = {
        {"N", "05", true, false},
        {"N", "06", false, true},
        {"S", "05", false, false},
        {"S", "06", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("cAplCiePre ") + c.apl + ", accounting month " + c.accounting);
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cAplCiePre = ?, cmesconact = ?", {c.apl, c.accounting}));
        bool closed[2] = {false, false};
        for (int road = 0; road < 2; ++road) {
            const AccountingParameters p = read(conn());
            Transaction tx(conn());
            const BudgetClosing::Result r = BudgetClosing(conn()).closeMonth(
                road == 0 ? BudgetClosing::monthInput(p, QDate(2027, 5, 31)) : BudgetClosing::budgetMonthInput(p));
            closed[road] = r.ok && r.done && parameter("cmespresup") == "06";
            tx.rollback();
        }
        EXPECT_EQ(closed[0], c.byAccounting);
        EXPECT_EQ(closed[1], c.byModule);
        EXPECT_FALSE(closed[0] && closed[1]);
    }
}

// The yearly closing opens on budget month R with the budget period one year behind.
TEST_P(BudgetModuleClosingTest, YearOpeningCondition) {
    const struct { const char *month, *closing, *last, *lastBudget; bool ready; } cases[] = {
        {"01", "12", "2028", "2027", true},
        {"12", "12", "2028", "2027", false},
        {"09", "09", "2028", "2027", true},
        {"9", "09", "2028", "2027", true},
        {"10", "09", "2028", "2027", false},
        {"01", "12", "2027", "2027", false},
    };
    for (const auto& c : cases) {
        parameters(c.month, "01", c.closing, c.last, c.last, c.lastBudget, c.lastBudget);
        EXPECT_EQ(BudgetClosing::yearReady(read(conn())), c.ready) << c.month << "/" << c.closing << "/" << c.last;
    }
}

// Answer No: the rows stay with the year's 48 amounts and the transferred amounts at 0,
// the differences kept, stamped with the new period; Yes: the projected budget replaces
// them. The history holds the closed year; the parameters move on and unblock.
TEST_P(BudgetModuleClosingTest, YearClosesWithEitherAnswer) {
    for (bool projected : {false, true}) {
        SCOPED_TRACE(projected ? "Yes" : "No");
        ASSERT_TRUE(conn().exec("DELETE FROM copresup"));
        ASSERT_TRUE(conn().exec("DELETE FROM copresutra"));
        ASSERT_TRUE(conn().exec("DELETE FROM copresuhist"));
        parameters("01", "01", "12", "2028", "2028", "2027", "2027");
        row("5-101", "X1", {{"nmontpre03", "100"}, {"nmontret03", "5"}, {"nmontrea03", "7"}, {"nmontcop03", "1"},
                            {"nmontran03", "9"}, {"nmontdif03", "4"}});
        ASSERT_TRUE(conn().exec("UPDATE copresup SET ciniperpre = '2027', cfinperpre = '2027', ctransmonto = 'S'"));
        row("5-900", "", {{"nmontpre01", "300"}}, "copresutra");
        invariants.emplace(conn());
        const BudgetClosing::Result r = closeYear(projected);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM copresuhist WHERE cfinperpre = '2027'").toInt(), 1);
        EXPECT_EQ(amount("nmontpre03", "5-101", "X1", "copresuhist"), dec("100"));
        EXPECT_EQ(parameter("ciniperpre") + parameter("cfinperpre") + parameter("cmespresup") + parameter("cblockpres"),
                  "2028202801S");
        if (projected) {
            EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM copresup").toInt(), 1);
            EXPECT_EQ(amount("nmontpre01", "5-900"), dec("300"));
        } else {
            for (const char* c : {"nmontpre03", "nmontret03", "nmontrea03", "nmontcop03", "nmontran03"})
                EXPECT_EQ(amount(c, "5-101", "X1"), Decimal()) << c;
            EXPECT_EQ(amount("nmontdif03", "5-101", "X1"), dec("4"));
            EXPECT_EQ(conn().scalar("SELECT ctransmonto FROM copresup").toString(), "S");
        }
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM copresup WHERE ciniperpre <> '2028' OR cfinperpre <> '2028'").toInt(), 0);
        EXPECT_EQ(invariants->check().toStdString(), "");
    }
    invariants.reset();
}

// An empty budget closes too; a second run on the parameters read before the first (the
// same screen again, or another workstation) is refused with the opening message and
// changes nothing.
TEST_P(BudgetModuleClosingTest, YearClosedOnce) {
    parameters("01", "01", "12", "2028", "2028", "2027", "2027");
    const AccountingParameters asOpened = read(conn());
    const BudgetClosing::Result r = closeYear(false, asOpened);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.rows, 0);
    EXPECT_EQ(parameter("cfinperpre"), "2028");
    const QString before = testdb::snapshot(conn());
    const BudgetClosing::Result again = closeYear(false, asOpened);
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(again.message, "El sistema no se encuentra en el mes definido para generar el cierre anual del presupuesto");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A failing step rolls the whole year back (the history copy, the projected copy); a run
// once the cause is gone succeeds.
TEST_P(BudgetModuleClosingTest, FailedYearRolledBackThenRunAgain) {
    parameters("01", "01", "12", "2028", "2028", "2027", "2027");
    row("5-101", "", {{"nmontpre03", "100"}});
    const struct { const char *name, *breaks, *mends; bool projected; } cases[] = {
        {"history copy", "ALTER TABLE copresuhist RENAME TO zzhistoria", "ALTER TABLE zzhistoria RENAME TO copresuhist", false},
        {"projected copy", "ALTER TABLE copresutra RENAME TO zzproyectado", "ALTER TABLE zzproyectado RENAME TO copresutra", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec(c.breaks));
        const QString before = testdb::snapshot(conn());
        const BudgetClosing::Result r = closeYear(c.projected);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.refused);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        ASSERT_TRUE(conn().exec(c.mends));
    }
    invariants.emplace(conn());
    const BudgetClosing::Result r = closeYear(false);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(amount("nmontpre03", "5-101", "", "copresuhist"), dec("100"));
}

}  // namespace
