// The budget closings run by the accounting closings, each inside the caller's
// transaction: the monthly carry-over of every row's unspent balance, the cases that do
// nothing or move the budget month alone, the locked budget of client "0002" (nothing
// carried, so no transactions either), the yearly close into history with the renewal
// from the projected budget, and failures that the caller rolls back whole.
#include "TestDb.h"
#include "support/BudgetInvariants.h"

#include "formas/accounting/closings/BudgetClosing.h"
#include "schema/ServerCatalog.h"
#include "services/AccountingPeriod.h"
#include "services/GlobalState.h"

#include <map>
#include <optional>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// One budget row: account, cost centre and the amounts named by column.
struct BudgetRow {
    const char* account;
    const char* centre;
    std::map<QString, const char*> amounts;
};

// Budget month April. The balance B of April is carried + budgeted - real - committed:
//   5-101-01-01 / 0001: 100 + 1000 - 600 - 150 = 350.00
//   5-101-01-01 / 0002:   0 +  500 - 125.25 - 0 = 374.75 (the same account, another cost centre)
//   5-102-01-01 / none:   0 +  200 - 250 - 30 = -80.00 (overspent: carried as such)
// April's differences and May's carried amounts already hold something, which the
// closing adds to.
const BudgetRow kApril[] = {
    {"5-101-01-01", "0001", {{"nmontret04", "100"}, {"nmontpre04", "1000"}, {"nmontrea04", "600"},
                             {"nmontcop04", "150"}, {"nmontdif04", "10"}, {"nmontret05", "5"}}},
    {"5-101-01-01", "0002", {{"nmontpre04", "500"}, {"nmontrea04", "125.25"}}},
    {"5-102-01-01", "", {{"nmontpre04", "200"}, {"nmontrea04", "250"}, {"nmontcop04", "30"}}},
};
struct Carried { const char* account; const char* centre; const char* balance; const char* dif; const char* ret; };
const Carried kAprilCarried[] = {
    {"5-101-01-01", "0001", "350.00", "360.00", "355.00"},
    {"5-101-01-01", "0002", "374.75", "374.75", "374.75"},
    {"5-102-01-01", "", "-80.00", "-80.00", "-80.00"},
};

class BudgetClosingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        setParameters("04", "04", "12", "2024", "2024", "S", "S");
        for (const BudgetRow& r : kApril) insertRow("copresup", r);
        invariants.emplace(conn());
    }
    void TearDown() override {
        if (invariants) EXPECT_EQ(invariants->check().toStdString(), "");
        DbTest::TearDown();
    }
    // The budget as a test's own fixture left it, before the closing runs.
    void fixtureDone() { invariants.emplace(conn()); }
    std::optional<BudgetInvariants> invariants;

    void setParameters(const char* cmespresup, const char* cmesconact, const char* cmescierre, const char* ciniperiod,
                       const char* cfinperiod, const char* cciepremes, const char* cblockpres) {
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmespresup = ?, cmesconact = ?, cmescierre = ?, ciniperiod = ?,"
                                " cfinperiod = ?, cciepremes = ?, cblockpres = ?",
                                {cmespresup, cmesconact, cmescierre, ciniperiod, cfinperiod, cciepremes, cblockpres}))
            << conn().lastError().toStdString();
    }
    void insertRow(const char* table, const BudgetRow& r) {
        QString columns = "ccuentacon, ccodcentro, ciniperpre, cfinperpre";
        QString marks = "?, ?, '2024', '2024'";
        Params p{r.account, r.centre};
        for (const auto& [column, amount] : r.amounts) {
            columns += ", " + column;
            marks += ", ?";
            p.push_back(dec(amount));
        }
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks), p))
            << conn().lastError().toStdString();
    }
    AccountingParameters parameters() {
        AccountingPeriod period;
        EXPECT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        return period.parameters();
    }
    Decimal amount(const char* column, const char* account, const char* centre, const char* table = "copresup") {
        return conn().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ccuentacon = ? AND ccodcentro = ?").arg(column, table),
                             {account, centre}).toDecimal();
    }
    QString parameter(const char* column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM coparametr").arg(column)).toString();
    }
    int count(const QString& sql) { return int(conn().scalar(sql).toInt()); }

    // Runs the monthly closing as the monthly accounting closing does, committing on success.
    BudgetClosing::Result closeMonth(const QDate& closing) {
        Transaction tx(conn());
        BudgetClosing closing_(conn());
        auto r = closing_.closeMonth(BudgetClosing::monthInput(parameters(), closing));
        if (r.ok) {
            EXPECT_TRUE(tx.commit());
        }
        return r;
    }
    BudgetClosing::Result closeYear() {
        Transaction tx(conn());
        auto r = BudgetClosing(conn()).closeYear(BudgetClosing::yearInput(parameters()));
        if (r.ok) {
            EXPECT_TRUE(tx.commit());
        }
        return r;
    }
    void setClient(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }
};

// Each row's April balance is added to April's difference and to May's carried amount, and
// recorded as two transactions of one document dated the closing day at 00:00: the balance
// out of April, into May. The budget month moves to May; the next closing draws the next
// document number.
TEST_P(BudgetClosingTest, CarriesEachRowsBalanceIntoTheNextMonth) {
    std::vector<int> progress;
    BudgetClosing::Result r;
    {
        Transaction tx(conn());
        BudgetClosing closing(conn());
        closing.onProgress([&](int p) { progress.push_back(p); });
        r = closing.closeMonth(BudgetClosing::monthInput(parameters(), QDate(2024, 4, 30)));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(parameter("cmespresup"), "05");
    EXPECT_EQ(progress.back(), 100);

    for (const Carried& c : kAprilCarried) {
        EXPECT_EQ(amount("nmontdif04", c.account, c.centre), dec(c.dif)) << c.account << " " << c.centre;
        EXPECT_EQ(amount("nmontret05", c.account, c.centre), dec(c.ret)) << c.account << " " << c.centre;
        Cursor t;
        ASSERT_TRUE(conn().exec("SELECT cnumdocume, dfechatran, corigetran, nmonttrans, cdetatrans, cconseccom,"
                                " cmestransa, cacciontra, cannotrans FROM cotranpres"
                                " WHERE ccuentacon = ? AND ccodcentro = ? ORDER BY cmestransa",
                                {c.account, c.centre}, &t));
        ASSERT_EQ(t.rowCount(), 2) << c.account << " " << c.centre;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(t.value(i, "cnumdocume").toString(), r.document);
            EXPECT_EQ(t.value(i, "dfechatran").toDateTime(), QDateTime(QDate(2024, 4, 30), QTime(0, 0)));
            EXPECT_EQ(t.value(i, "corigetran").toString(), "01");
            EXPECT_EQ(t.value(i, "cdetatrans").toString(), "TRASPASO DE SALDOS DE CIERRE DEL MES NUMERO: 04");
            EXPECT_EQ(t.value(i, "cconseccom").toString(), "CIERRE");
            EXPECT_EQ(t.value(i, "cannotrans").toString(), "");
        }
        EXPECT_EQ(t.value(0, "cmestransa").toString(), "04");
        EXPECT_EQ(t.value(0, "cacciontra").toString(), "-");
        EXPECT_EQ(t.value(0, "nmonttrans").toDecimal(), -dec(c.balance));
        EXPECT_EQ(t.value(1, "cmestransa").toString(), "05");
        EXPECT_EQ(t.value(1, "cacciontra").toString(), "+");
        EXPECT_EQ(t.value(1, "nmonttrans").toDecimal(), dec(c.balance));
    }

    // May: the carried amount plus May's own figures, under a new document.
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '05'"));
    const QString first = r.document;
    r = closeMonth(QDate(2024, 5, 31));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.document.toInt(), first.toInt() + 1);
    EXPECT_EQ(amount("nmontret06", "5-102-01-01", ""), dec("-80.00"));
    EXPECT_EQ(amount("nmontdif05", "5-101-01-01", "0001"), dec("355.00"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM cotranpres"), 12);
    EXPECT_EQ(parameter("cmespresup"), "06");
}

// December follows into January of a fiscal year closing in September.
TEST_P(BudgetClosingTest, DecemberCarriesIntoJanuary) {
    setParameters("12", "12", "09", "2024", "2025", "S", "S");
    insertRow("copresup", {"5-103-01-01", "", {{"nmontpre12", "70"}, {"nmontrea12", "20"}}});
    fixtureDone();
    const auto r = closeMonth(QDate(2024, 12, 31));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(amount("nmontret01", "5-103-01-01", ""), dec("50.00"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM cotranpres WHERE cmestransa = '01' AND cacciontra = '+'"), 4);
    EXPECT_EQ(parameter("cmespresup"), "01");
}

// What a transfer took out of April is no longer available: the closing carries the
// balance less it, so a budget transferred away is not carried a second time.
TEST_P(BudgetClosingTest, TransferredOutIsNotCarried) {
    ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontran04 = 300 WHERE ccuentacon = '5-101-01-01' AND ccodcentro = '0001'"));
    fixtureDone();
    const auto r = closeMonth(QDate(2024, 4, 30));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(amount("nmontret05", "5-101-01-01", "0001"), dec("55.00"));   // 5 + (350 - 300)
    EXPECT_EQ(amount("nmontdif04", "5-101-01-01", "0001"), dec("60.00"));
    EXPECT_EQ(amount("nmontret05", "5-101-01-01", "0002"), dec("374.75"));
}

// The monthly closing's cases that write nothing, or move the budget month alone.
TEST_P(BudgetClosingTest, CasesThatCarryNothing) {
    enum class Expect { Nothing, MonthOnly, Refused };
    struct Case {
        const char* name;
        const char* setup;      // a statement run before the closing, or empty
        QDate closing;
        Expect expect;
        const char* message;
    };
    const Case cases[] = {
        // The fiscal year's last month is closed by the yearly closing.
        {"budget month is the fiscal closing month", "UPDATE coparametr SET cmescierre = '04'", QDate(2024, 4, 30),
         Expect::Nothing, ""},
        {"budget module runs its own closings", "UPDATE coparametr SET cAplCiePre = 'S'", QDate(2024, 4, 30),
         Expect::Nothing, ""},
        {"no budget row", "DELETE FROM copresup", QDate(2024, 4, 30), Expect::Nothing, ""},
        // The closing date moved by the user to the end of the fiscal year.
        {"closing date at the end of the fiscal year", "", QDate(2024, 12, 31), Expect::Nothing,
         "Por estar en el ultimo mes del periodo anual, no se traspasaran los saldos al siguiente mes"},
        {"closing date after the end of the fiscal year", "", QDate(2025, 1, 15), Expect::Nothing,
         "Por estar en el ultimo mes del periodo anual, no se traspasaran los saldos al siguiente mes"},
        {"budget not closed month by month", "UPDATE coparametr SET cciepremes = 'N'", QDate(2024, 4, 30),
         Expect::MonthOnly, ""},
        {"accounting month after the budget month", "UPDATE coparametr SET cmesconact = '05'", QDate(2024, 5, 31),
         Expect::Refused, "El mes contable debe ser igual al mes de presupuesto."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.setup) {
            ASSERT_TRUE(conn().exec(c.setup));
        }
        const QString before = testdb::snapshot(conn());
        const auto r = closeMonth(c.closing);
        EXPECT_EQ(r.ok, c.expect != Expect::Refused);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(count("SELECT COUNT(*) FROM cotranpres"), 0);
        if (c.expect == Expect::MonthOnly) {
            EXPECT_EQ(parameter("cmespresup"), "05");
            ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmespresup = '04'"));
        }
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // Back to the fixture's state for the next case.
        setParameters("04", "04", "12", "2024", "2024", "S", "S");
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cAplCiePre = 'N'"));
        ASSERT_TRUE(conn().exec("DELETE FROM copresup"));
        for (const BudgetRow& r : kApril) insertRow("copresup", r);
    }
}

// Client "0002" carries nothing into the next month while the budget is locked
// (cblockpres "N"): the difference is recorded, the next month's carried amount stays, and
// no transaction records an amount that never moved. Other clients carry whatever the lock.
TEST_P(BudgetClosingTest, LockedBudgetOfClient0002CarriesNothing) {
    struct Case { const char* client; const char* cblockpres; bool carried; };
    const Case cases[] = {
        {"0002", "N", false},
        {"000201", "N", false},
        {"0002", "S", true},
        {"0001", "N", true},
        {"0001", "S", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " cblockpres " + c.cblockpres);
        setClient(c.client);
        ASSERT_TRUE(conn().exec("DELETE FROM cotranpres"));
        ASSERT_TRUE(conn().exec("DELETE FROM copresup"));
        for (const BudgetRow& r : kApril) insertRow("copresup", r);
        setParameters("04", "04", "12", "2024", "2024", "S", c.cblockpres);

        const auto r = closeMonth(QDate(2024, 4, 30));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(parameter("cmespresup"), "05");
        EXPECT_EQ(count("SELECT COUNT(*) FROM cotranpres"), c.carried ? 6 : 0);
        for (const Carried& k : kAprilCarried) {
            EXPECT_EQ(amount("nmontdif04", k.account, k.centre), dec(k.dif)) << k.account << " " << k.centre;
            const Decimal before = QString::fromLatin1(k.centre) == "0001" ? dec("5") : Decimal();
            EXPECT_EQ(amount("nmontret05", k.account, k.centre), c.carried ? dec(k.ret) : before)
                << k.account << " " << k.centre;
        }
    }
}

// Where the server's carry procedure exists it carries each row's account (given the
// month, the next month and the account) instead of the closing's own update; client
// "0002" always carries by the update. The transactions are written either way.
TEST_P(BudgetClosingTest, CarryProcedureCarriesWhereItExists) {
    std::vector<QStringList> calls;
    ServerCatalog::instance().addProcedure(BudgetClosing::carryProcedure(), [&](const ServerCall& call) {
        QStringList args;
        for (const Value& v : call.args) args << v.toString();
        calls.push_back(args);
        return true;
    });
    // Unregistered however the test ends, so no other test sees the procedure.
    struct Unregister { ~Unregister() { ServerCatalog::instance().remove(BudgetClosing::carryProcedure()); } } unregister;
    invariants.reset();   // the stand-in procedure carries nothing, so the rows cannot match the documents
    for (const char* client : {"0001", "0002"}) {
        SCOPED_TRACE(client);
        setClient(client);
        calls.clear();
        ASSERT_TRUE(conn().exec("DELETE FROM cotranpres"));
        ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontret05 = 0"));
        setParameters("04", "04", "12", "2024", "2024", "S", "S");
        Transaction tx(conn());
        auto in = BudgetClosing::monthInput(parameters(), QDate(2024, 4, 30));
        EXPECT_TRUE(in.actunmontret);
        const auto r = BudgetClosing(conn()).closeMonth(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(tx.commit());
        const bool byProcedure = std::string(client) != "0002";
        ASSERT_EQ(calls.size(), byProcedure ? 3u : 0u);
        if (byProcedure) {
            EXPECT_EQ(calls[0], QStringList({"04", "05", "5-101-01-01"}));
            EXPECT_EQ(calls[2], QStringList({"04", "05", "5-102-01-01"}));
        }
        EXPECT_EQ(amount("nmontret05", "5-102-01-01", ""), byProcedure ? Decimal() : dec("-80.00"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM cotranpres"), 6);
    }
}

// A statement that fails half-way (the transactions table is gone after the differences
// were written) fails the closing with its message, and the caller's rollback leaves the
// database exactly as it was.
TEST_P(BudgetClosingTest, FailedMonthIsRolledBackWhole) {
    ASSERT_TRUE(conn().exec("DROP TABLE cotranpres"));
    invariants.reset();   // no documents to read; the snapshot below says that nothing moved
    const QString before = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        const auto r = BudgetClosing(conn()).closeMonth(BudgetClosing::monthInput(parameters(), QDate(2024, 4, 30)));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Se produjo una inconsistencia al ingresar la transacción de presupuesto");
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The yearly closing in the fiscal closing month: the year's rows go to history as they
// stand, the monthly amounts start again from zero while differences and transfers stay,
// the budget month moves into the new year, the budget is unlocked and takes the next
// budget period.
TEST_P(BudgetClosingTest, YearClosesIntoHistory) {
    setParameters("12", "13", "12", "2024", "2024", "S", "N");
    ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontdif12 = 7, nmontran03 = 40, ctransmonto = 'S'"));
    fixtureDone();
    const auto r = closeYear();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.done);

    EXPECT_EQ(count("SELECT COUNT(*) FROM copresuhist"), 3);
    EXPECT_EQ(amount("nmontpre04", "5-101-01-01", "0001", "copresuhist"), dec("1000"));
    EXPECT_EQ(amount("nmontret05", "5-101-01-01", "0001", "copresuhist"), dec("5"));
    EXPECT_EQ(amount("nmontdif04", "5-101-01-01", "0001", "copresuhist"), dec("10"));
    EXPECT_EQ(conn().scalar("SELECT cfinperpre FROM copresuhist WHERE ccuentacon = '5-102-01-01'").toString(), "2024");
    EXPECT_EQ(conn().scalar("SELECT ctransmonto FROM copresuhist WHERE ccodcentro = '0002'").toString(), "S");

    EXPECT_EQ(count("SELECT COUNT(*) FROM copresup"), 3);
    for (const char* column : {"nmontpre04", "nmontrea04", "nmontcop04", "nmontret04", "nmontret05"})
        EXPECT_EQ(amount(column, "5-101-01-01", "0001"), Decimal()) << column;
    EXPECT_EQ(amount("nmontdif04", "5-101-01-01", "0001"), dec("10"));
    EXPECT_EQ(amount("nmontdif12", "5-102-01-01", ""), dec("7"));
    // What was transferred out counts against the available amount: it starts again
    // with the year, so last year's transfers do not reduce the new budget.
    EXPECT_EQ(amount("nmontran03", "5-102-01-01", ""), Decimal());
    EXPECT_EQ(count("SELECT COUNT(*) FROM copresup WHERE ciniperpre = '2025' AND cfinperpre = '2025'"), 3);
    EXPECT_EQ(parameter("cmespresup"), "01");
    EXPECT_EQ(parameter("cblockpres"), "S");
    EXPECT_EQ(parameter("cmodipresu"), "S");
}

// With ctraprepro "S" the projected budget, transfers included, replaces the current one
// after the current one went to history.
TEST_P(BudgetClosingTest, YearRenewsFromTheProjectedBudget) {
    setParameters("09", "09", "09", "2023", "2024", "S", "N");
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET ctraprepro = 'S'"));
    insertRow("copresutra", {"5-101-01-01", "0001", {{"nmontpre01", "1200"}, {"nmontran02", "15"}}});
    insertRow("copresutra", {"5-200-01-01", "", {{"nmontpre10", "300"}}});
    fixtureDone();
    const auto r = closeYear();
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    EXPECT_EQ(count("SELECT COUNT(*) FROM copresuhist"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM copresup"), 2);
    EXPECT_EQ(amount("nmontpre01", "5-101-01-01", "0001"), dec("1200"));
    EXPECT_EQ(amount("nmontran02", "5-101-01-01", "0001"), dec("15"));
    EXPECT_EQ(amount("nmontpre04", "5-101-01-01", "0001"), Decimal());
    EXPECT_EQ(amount("nmontpre10", "5-200-01-01", ""), dec("300"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM copresup WHERE ciniperpre = '2024' AND cfinperpre = '2025'"), 2);
    EXPECT_EQ(parameter("cmespresup"), "10");
}

// Databases that keep the insertion date of a budget row carry it into history and from
// the projected budget.
TEST_P(BudgetClosingTest, YearCarriesTheInsertionDateWhereKept) {
    for (const char* table : {"copresup", "copresuhist", "copresutra"})
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN \"dañoinsert\" DATE").arg(table)))
            << conn().lastError().toStdString();
    setParameters("12", "13", "12", "2024", "2024", "S", "N");
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET ctraprepro = 'S'"));
    ASSERT_TRUE(conn().exec("UPDATE copresup SET \"dañoinsert\" = ?", {QDate(2024, 1, 3)}));
    insertRow("copresutra", {"5-200-01-01", "", {{"nmontpre01", "300"}}});
    ASSERT_TRUE(conn().exec("UPDATE copresutra SET \"dañoinsert\" = ?", {QDate(2024, 11, 20)}));
    const auto r = closeYear();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM copresuhist WHERE \"dañoinsert\" = '2024-01-03'"), 3);
    EXPECT_EQ(conn().scalar("SELECT \"dañoinsert\" FROM copresup").toDate(), QDate(2024, 11, 20));
}

// The yearly closing does nothing outside the fiscal closing month or without rows.
TEST_P(BudgetClosingTest, YearDoesNothingOutsideItsMonthOrWithoutRows) {
    setParameters("11", "13", "12", "2024", "2024", "S", "N");
    QString before = testdb::snapshot(conn());
    auto r = closeYear();
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(testdb::snapshot(conn()), before);

    setParameters("12", "13", "12", "2024", "2024", "S", "N");
    ASSERT_TRUE(conn().exec("DELETE FROM copresup"));
    before = testdb::snapshot(conn());
    r = closeYear();
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A failure at the renewal, after history, the cleared amounts and the parameters were
// written, is rolled back whole by the caller.
TEST_P(BudgetClosingTest, FailedYearIsRolledBackWhole) {
    setParameters("12", "13", "12", "2024", "2024", "S", "N");
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET ctraprepro = 'S'"));
    ASSERT_TRUE(conn().exec("DROP TABLE copresutra"));
    const QString before = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        const auto r = BudgetClosing(conn()).closeYear(BudgetClosing::yearInput(parameters()));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Se produjo una inconsistencia al pasar los datos del presupuesto proyectado al actual");
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace

VELNOR_DB_TEST_SUITE(BudgetClosingTest);
