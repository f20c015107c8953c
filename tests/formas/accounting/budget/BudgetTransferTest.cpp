// Budget transfers on both engines: the variants as a table (to another account, to the
// same account across months, the installation that moves and spreads the budgeted
// amount, the installations with cost centres, an older database without the transferred
// column or the year of the rows), a failure injected at each step leaving all as it
// was, and two workstations taking from one month.
#include "formas/accounting/budget/BudgetTransfer.h"
#include "formas/accounting/budget/MonthLock.h"
#include "services/GlobalState.h"

#include "support/BudgetInvariants.h"
#include "support/ForwardingConnection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

using namespace budget;

namespace {

// Amounts are parsed from decimal text, so values such as 25.50 and 66.67 are compared exactly,
// with no binary rounding.
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Fixture for the transfer tests. A test seeds `copresup` with `row()`, sets the budget period in
// `coparametr` with `calendar()`, and passes a `request()` to `BudgetTransfer::run`. It then reads
// the outcome back from the tables with `amount()` and `documentRows()`, not only from the
// returned result.
class BudgetTransferTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base `SetUp` only returns from that function, so it has to be asked
        // for here before the connection is used.
        if (IsSkipped()) return;
        // The default is May as budget month in a period that is 2027 alone and closes in
        // December. A test that needs another period calls `calendar()` again before it reads the
        // calendar.
        calendar("05", "12", "2027", "2027");
    }
    void TearDown() override {
        // The client code is global state that outlives a test. Left at "E039", it would carry
        // that installation's variant into the next test.
        globalsForUpdate().velnor.pcodigocliente.clear();
        DbTest::TearDown();
    }
    // Months are two-digit text and years four-digit text. The update has no WHERE, so it applies
    // to whatever rows `coparametr` holds. An ASSERT in here returns from this helper only, and
    // the calling test goes on.
    void calendar(const char* month, const char* closing, const char* first, const char* last) {
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmespresup = ?, cmescierre = ?, ciniperpre = ?, cfinperpre = ?,"
                                " cciepremes = 'S'",
                                {month, closing, first, last}));
    }
    // A budget row with every month budgeted at `each`.
    void row(const char* account, const char* centre, const char* each) {
        // `cols`, `marks` and `p` must grow in step because the parameters are positional.
        // `ctransmonto` takes the literal 'S', so the finished statement has 15 columns but 14
        // parameters.
        QString cols = "ccuentacon, ccodcentro, ctransmonto", marks = "?, ?, 'S'";
        Params p{account, centre};
        for (int m = 1; m <= 12; ++m) cols += ", " + column(Stem::Budgeted, m), marks += ", ?", p.push_back(dec(each));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO copresup (%1) VALUES (%2)").arg(cols, marks), p))
            << conn().lastError().toStdString();
    }
    // Reads one row's figure, not a sum over centres: the default empty centre selects the row
    // stored with an empty `ccodcentro`.
    Decimal amount(Stem s, int m, const char* account, const char* centre = "") {
        return conn().scalar(QStringLiteral("SELECT %1 FROM copresup WHERE ccuentacon = ? AND ccodcentro = ?").arg(column(s, m)),
                             {account, centre}).toDecimal();
    }
    // ASSERT macros need a void function, so a failed read is recorded with EXPECT and a default
    // calendar is returned to let the test continue.
    TransferCalendar readCalendar(Connection& c) {
        QString message;
        const auto cal = readTransferCalendar(c, &message);
        EXPECT_TRUE(cal) << message.toStdString();
        return cal ? *cal : TransferCalendar{};
    }
    // Each pair is a month and the amount asked of it; the value between them stays a default
    // Decimal. The moment in `r.at` is fixed rather than the current time, so that the stored
    // `dfechatran` can be compared exactly.
    BudgetTransfer::Request request(const char* origin, const char* ocentre, const char* destination, const char* dcentre,
                                    std::vector<std::pair<int, const char*>> amounts, int destinationMonth) {
        BudgetTransfer::Request r;
        r.origin = {origin, ocentre, QStringLiteral("Origen")};
        r.destination = {destination, dcentre, QStringLiteral("Destino")};
        for (const auto& [m, a] : amounts) r.months.push_back({m, Decimal(), dec(a)});
        r.destinationMonth = destinationMonth;
        r.observation = QStringLiteral("Traslado de prueba");
        r.at = QDateTime(QDate(2027, 5, 20), QTime(10, 30));
        return r;
    }
    // Counts over the whole of `cotranpres`, "-" for the rows taking out and "+" for those putting
    // in. The result describes one transfer only if the table was empty before it.
    int documentRows(const char* action) {
        return int(conn().scalar("SELECT COUNT(*) FROM cotranpres WHERE cacciontra = ?", {action}).toInt());
    }
};
VELNOR_DB_TEST_SUITE(BudgetTransferTest);

// The variants as a table of cases: what each moves where, the rows of its document, its
// voucher's rows, and the budget's figures document by document.
TEST_P(BudgetTransferTest, VariantsMoveWhatTheyTake) {
    // One expected figure after the transfer. `value` is the column's full content, not the
    // change: a month budgeted at 100 that gives up 10 is listed as 90.
    struct Moved { Stem stem; int month; const char *account, *centre, *value; };
    struct Case {
        const char* name;
        const char* client;
        const char *first, *month;   // the budget period's first year, the budget month
        bool older;                  // no nmontran01..12 nor cannotrans
        const char *origin, *ocentre, *destination, *dcentre;
        std::vector<std::pair<int, const char*>> amounts;
        int destinationMonth;
        std::vector<Moved> moved;
        // Rows written with "-", rows written with "+", and the rows of `curmescpres`, which in
        // these cases is the sum of the two. A month asked for 0 writes no row: the first case
        // asks three months, one of them for 0, and expects 2 out, 1 in and 3 in the voucher.
        int out, in, voucher;
        // The origin rows come first, then the destination. In a 2026-2027 period closing in
        // September, November and December belong to 2026 and March to 2027, which gives
        // "2026,2027,2026". An empty string means the years are not compared.
        const char* years;           // cannotrans of the rows, in order of writing
    };
    // In the first E039 case, 120 from January is 10 a month over twelve months and 60 from July
    // is 10 a month over six, so March falls to 90 and September to 80. The 180 arrives from July
    // on at 30 a month, hence 130, while June keeps 100. In the second, 100 over October to
    // December is 33.33, 33.33 and 33.34: the last month takes the odd cent on both sides, leaving
    // 66.66 and 133.34.
    const Case cases[] = {
        {"to another account", "0001", "2027", "05", false, "5-101", "", "5-102", "", {{5, "100"}, {6, "0"}, {7, "25.50"}}, 8,
         {{Stem::Transferred, 5, "5-101", "", "100"}, {Stem::Transferred, 7, "5-101", "", "25.50"},
          {Stem::Transferred, 6, "5-101", "", "0"}, {Stem::Adjustment, 8, "5-102", "", "125.50"}},
         2, 1, 3, "2027,2027,2027"},
        {"the same account across months", "0001", "2027", "05", false, "5-101", "", "5-101", "", {{5, "30"}}, 5,
         {{Stem::Transferred, 5, "5-101", "", "30"}, {Stem::Adjustment, 5, "5-101", "", "30"}}, 1, 1, 2, "2027,2027"},
        {"October to September, the first year's months", "0001", "2026", "11", false, "5-101", "", "5-102", "",
         {{11, "10"}, {3, "5"}}, 12,
         {{Stem::Transferred, 11, "5-101", "", "10"}, {Stem::Transferred, 3, "5-101", "", "5"},
          {Stem::Adjustment, 12, "5-102", "", "15"}},
         2, 1, 3, "2026,2027,2026"},
        {"E039 spreads up to the closing month", "E039", "2027", "01", false, "5-101", "", "5-102", "",
         {{1, "120"}, {7, "60"}}, 7,
         {{Stem::Budgeted, 3, "5-101", "", "90"}, {Stem::Budgeted, 9, "5-101", "", "80"},
          {Stem::Budgeted, 6, "5-102", "", "100"}, {Stem::Budgeted, 7, "5-102", "", "130"},
          {Stem::Budgeted, 12, "5-102", "", "130"}, {Stem::Transferred, 9, "5-101", "", "0"}},
         12, 6, 18, ""},
        {"E039, the remainder to the last month", "E039", "2027", "01", false, "5-101", "", "5-102", "", {{10, "100"}}, 10,
         {{Stem::Budgeted, 10, "5-101", "", "66.67"}, {Stem::Budgeted, 12, "5-101", "", "66.66"},
          {Stem::Budgeted, 12, "5-102", "", "133.34"}, {Stem::Budgeted, 9, "5-102", "", "100"}},
         3, 3, 6, ""},
        {"0047 by cost centres", "0047", "2027", "05", false, "5-101", "C1", "5-102", "C2", {{6, "40"}}, 6,
         {{Stem::Transferred, 6, "5-101", "C1", "40"}, {Stem::Adjustment, 6, "5-102", "C2", "40"},
          {Stem::Transferred, 6, "5-101", "", "0"}},
         1, 1, 2, "2027,2027"},
        {"0104 by cost centres", "0104", "2027", "05", false, "5-102", "C2", "5-101", "C1", {{5, "1"}}, 9,
         {{Stem::Transferred, 5, "5-102", "C2", "1"}, {Stem::Adjustment, 9, "5-101", "C1", "1"}}, 1, 1, 2, "2027,2027"},
        {"an older database", "0001", "2027", "05", true, "5-101", "", "5-102", "", {{5, "60"}}, 6,
         {{Stem::Real, 5, "5-101", "", "60"}, {Stem::Adjustment, 6, "5-102", "", "60"}}, 1, 1, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database. `row()` inserts the same accounts and centres each time,
        // and the document checks read all of `cotranpres`, so both tables start empty.
        ASSERT_TRUE(conn().exec("DELETE FROM copresup"));
        ASSERT_TRUE(conn().exec("DELETE FROM cotranpres"));
        // Must be set before `transferVariant()` is called below, as the variant under test
        // follows from the client code.
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(c.client);
        // A period over two years closes in September.
        calendar(c.month, QString::fromLatin1(c.first) == "2027" ? "12" : "09", c.first, "2027");
        // Each account gets a row without centre and one each for C1 and C2, so an amount landing
        // on the wrong centre shows up. The 0047 case checks that the row without centre still has
        // 0 transferred.
        for (const char* a : {"5-101", "5-102"})
            for (const char* centre : {"", "C1", "C2"}) row(a, centre, "100");
        // The columns are dropped before the invariants and the transfer are built, so both work
        // against the older shape from the start.
        if (c.older) {
            for (int m = 1; m <= 12; ++m)
                ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE copresup DROP COLUMN ") + column(Stem::Transferred, m)))
                    << conn().lastError().toStdString();
            ASSERT_TRUE(conn().exec("ALTER TABLE cotranpres DROP COLUMN cannotrans")) << conn().lastError().toStdString();
        }
        // The spreading variant changes the budgeted columns themselves, while the others leave
        // them alone and add to the adjustment. The check has to be told which one to expect.
        BudgetInvariants invariants(conn(), transferVariant() == TransferVariant::SpreadBudgeted
                                                ? BudgetInvariants::Transfers::IntoBudgeted
                                                : BudgetInvariants::Transfers::IntoAdjustment);
        BudgetTransfer transfer(conn(), transferVariant(), readCalendar(conn()));
        const BudgetTransfer::Result r =
            transfer.run(request(c.origin, c.ocentre, c.destination, c.dcentre, c.amounts, c.destinationMonth));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        for (const Moved& m : c.moved) {
            // The older shape has no transferred columns, so reading one would be a failing SELECT
            // rather than a zero.
            if (c.older && m.stem == Stem::Transferred) continue;
            EXPECT_EQ(amount(m.stem, m.month, m.account, m.centre), dec(m.value))
                << column(m.stem, m.month).toStdString() << " " << m.account << "/" << m.centre;
        }
        EXPECT_EQ(documentRows("-"), c.out);
        EXPECT_EQ(documentRows("+"), c.in);
        EXPECT_EQ(r.curmescpres.rowCount(), c.voucher);
        // Both sides of the transfer, origin and destination, carry the same document number.
        EXPECT_EQ(conn().scalar("SELECT COUNT(DISTINCT cnumdocume) FROM cotranpres").toInt(), 1);
        // Equal MIN and MAX prove that every row has the same `cconseccom`: "TRANSFE" twice,
        // followed by the lowest `corigetran`, "01".
        EXPECT_EQ(conn().scalar("SELECT MIN(cconseccom) || MAX(cconseccom) || MIN(corigetran) FROM cotranpres").toString(),
                  "TRANSFETRANSFE01");
        EXPECT_EQ(conn().scalar("SELECT MIN(dfechatran) FROM cotranpres").toDateTime(), QDateTime(QDate(2027, 5, 20), QTime(10, 30)));
        if (!c.older && *c.years) {
            Cursor years;
            // The expected list is in order of writing, which ordering by `nidtranpre` reproduces.
            ASSERT_TRUE(conn().exec("SELECT cannotrans FROM cotranpres ORDER BY nidtranpre", {}, &years));
            QStringList got;
            for (int i = 0; i < years.rowCount(); ++i) got << years.value(i, 0).toString();
            EXPECT_EQ(got.join(u','), c.years);
        }
        EXPECT_EQ(invariants.check().toStdString(), "");
        if (c.older) {
            // Back to the current shape for the cases after it.
            for (int m = 1; m <= 12; ++m)
                ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE copresup ADD COLUMN %1 NUMERIC(18,2) NOT NULL DEFAULT 0")
                                            .arg(column(Stem::Transferred, m))));
            ASSERT_TRUE(conn().exec("ALTER TABLE cotranpres ADD COLUMN cannotrans VARCHAR(4) NOT NULL DEFAULT ''"));
        }
    }
}

// The offered months: the open months in the budget year's order with a balance above
// zero, the transferred amount taken off; December alone once it is the budget month.
TEST_P(BudgetTransferTest, OriginMonthsOffered) {
    row("5-101", "", "10");
    // June's 10 is wholly transferred, leaving 0, and July has spent 4 of its 10, leaving 6.
    ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontran06 = 10, nmontrea07 = 4"));
    // This period runs from October 2026 to September 2027 with November as budget month, so
    // October is already behind it and must not be offered.
    calendar("11", "09", "2026", "2027");
    BudgetTransfer transfer(conn(), TransferVariant::Standard, readCalendar(conn()));
    QStringList errors;
    QStringList got;
    for (const TransferMonth& m : transfer.originMonths({"5-101", "", ""}, &errors))
        got << QStringLiteral("%1:%2").arg(m.month).arg(m.balance.toString(2));
    // The order is the budget year's, not the calendar's: 11 and 12 come before 1. June is missing
    // because its balance is 0, and October because it is closed.
    EXPECT_EQ(got.join(u' '), "11:10.00 12:10.00 1:10.00 2:10.00 3:10.00 4:10.00 5:10.00 7:6.00 8:10.00 9:10.00");
    EXPECT_TRUE(errors.isEmpty());
    // With the budget month equal to the closing month, one month is left open. The calendar is
    // read again below because the earlier one was taken before this change.
    calendar("12", "12", "2027", "2027");
    const auto december = BudgetTransfer(conn(), TransferVariant::Standard, readCalendar(conn())).originMonths({"5-101", "", ""}, &errors);
    ASSERT_EQ(december.size(), 1u);
    EXPECT_EQ(december[0].month, 12);
    // June has 10 budgeted and 10 transferred, so nothing is available.
    EXPECT_EQ(transfer.destinationAvailable({"5-101", "", ""}, 6), Decimal());
}

// A failure at each step leaves the database as it was: the number, the origin (its own
// refusal of a month that does not hold the amount, and a failing statement), the
// destination, the rows, the commit. The amount equal to the month's balance goes through.
TEST_P(BudgetTransferTest, FailureAtEachStepLeavesAllAsItWas) {
    row("5-101", "", "100");
    row("5-102", "", "100");
    // `failing` is a pattern matched against the SQL. Where it is empty nothing is injected, and
    // the transfer itself must refuse: 100.01 is one cent over May's 100, and 5-999 has no budget
    // row. The "number" case expects an empty message, the failure being told by `numberFailed`
    // instead.
    const struct { const char* name; const char* failing; const char* destination; const char* amount; const char* message; } cases[] = {
        {"number", "coconspres", "5-102", "10", ""},
        {"origin over its balance", "", "5-102", "100.01", "El monto solicitado en el mes: Mayo es mayor al saldo disponible"},
        {"origin", "UPDATE copresup SET nmontran", "5-102", "10", "no such table: simulated"},
        {"destination without a row", "", "5-999", "10", "La cuenta que va a recibir no tiene presupuesto: 5-999"},
        {"destination", "UPDATE copresup SET nmontret", "5-102", "10", "no such table: simulated"},
        {"rows", "INSERT INTO cotranpres", "5-102", "10", "no such table: simulated"},
        {"commit", "^COMMIT", "5-102", "10", "no such table: simulated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetInvariants invariants(conn());
        const QString before = testdb::snapshot(conn());
        ForwardingConnection fwd(conn());
        fwd.failing = QRegularExpression(QString::fromLatin1(c.failing));
        // The calendar is read through the plain connection, so the injected failure can only
        // strike inside `run`.
        BudgetTransfer transfer(fwd, TransferVariant::Standard, readCalendar(conn()));
        const BudgetTransfer::Result r = transfer.run(request("5-101", "", c.destination, "", {{5, c.amount}}, 6));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.numberFailed, QString::fromLatin1(c.name) == "number");
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        // A transaction left open would distort the snapshot, and PostgreSQL refuses every query
        // in an aborted one until it is rolled back. There a ROLLBACK with nothing open is only a
        // warning, so it is sent regardless; the other engine gets it only when a transaction is
        // open.
        if (conn().isPostgres() || conn().inTransaction()) conn().exec("ROLLBACK");
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(invariants.check().toStdString(), "");
    }
    // No month to apply it to (none is open): refused before anything is drawn.
    const QString before = testdb::snapshot(conn());
    BudgetTransfer none(conn(), TransferVariant::Standard, readCalendar(conn()));
    EXPECT_EQ(none.run(request("5-101", "", "5-102", "", {{5, "10"}}, 0)).message,
              "No hay un mes abierto del presupuesto en el cual aplicar la transferencia");
    EXPECT_EQ(testdb::snapshot(conn()), before);

    BudgetInvariants invariants(conn());
    BudgetTransfer transfer(conn(), TransferVariant::Standard, readCalendar(conn()));
    // The refusals above left May at its full 100, so this takes exactly the balance: 100 passes
    // where 100.01 did not.
    const BudgetTransfer::Result r = transfer.run(request("5-101", "", "5-102", "", {{5, "100"}}, 6));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.total, dec("100"));
    EXPECT_EQ(invariants.check().toStdString(), "");
}

// "E039": a month of the spread whose budget cannot carry its share refuses the whole
// transfer by that month's message, though the grid never held it.
TEST_P(BudgetTransferTest, SpreadRefusedByAMonthWithoutTheBudget) {
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("E039");
    row("5-101", "", "100");
    row("5-102", "", "100");
    // 100 taken from October spreads as 33.33 for each of October and November and 33.34 for
    // December. October can carry its share, but November holds only 10, so the message names
    // November although the request asked only for October.
    ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontpre11 = 10 WHERE ccuentacon = '5-101'"));
    const QString before = testdb::snapshot(conn());
    BudgetTransfer transfer(conn(), transferVariant(), readCalendar(conn()));
    const BudgetTransfer::Result r = transfer.run(request("5-101", "", "5-102", "", {{10, "100"}}, 12));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "El monto solicitado en el mes: Noviembre es mayor al saldo disponible");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Two workstations take 80 of May's 100 at once: the second waits for the first and is
// refused by the month's message; May never goes below zero.
TEST_P(BudgetTransferTest, TwoWorkstationsTakeFromOneMonth) {
    row("5-101", "", "100");
    row("5-102", "", "0");
    BudgetInvariants invariants(conn());
    // Each workstation needs its own connection to the same database, since two transactions
    // cannot be open at once on one.
    auto first = scratch().openAnother();
    auto second = scratch().openAnother();
    ASSERT_TRUE(first && second);
    ForwardingConnection paused(*first);
    BudgetTransfer::Result r2;
    // Also serves as the flag that the second transfer has started: once it is joinable, the hook
    // below does nothing more. `r2` is written by this thread and may be read only after the join.
    std::thread other;
    // Runs right after the first transfer has updated its origin month and before it commits, the
    // moment when the second must be made to wait.
    paused.afterStatement = [&](const QString& sql) {
        if (other.joinable() || !sql.startsWith(QLatin1String("UPDATE copresup SET nmontran"))) return;
        other = std::thread([&] {
            BudgetTransfer t(*second, TransferVariant::Standard, readCalendar(*second));
            r2 = t.run(request("5-101", "", "5-102", "", {{5, "80"}}, 6));
        });
        // Gives the second transfer time to reach the row held by the first. Joining here instead
        // could deadlock, as the second may be waiting for a commit that comes only after this
        // hook returns.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    BudgetTransfer t1(paused, TransferVariant::Standard, readCalendar(*first));
    const BudgetTransfer::Result r1 = t1.run(request("5-101", "", "5-102", "", {{5, "80"}}, 6));
    // If the hook never matched a statement, no thread exists and `join()` would throw.
    ASSERT_TRUE(other.joinable());
    // The join comes before any further ASSERT: returning from the test with a joinable thread
    // would terminate the whole program.
    other.join();
    ASSERT_TRUE(r1.ok) << r1.message.toStdString();
    EXPECT_FALSE(r2.ok);
    // The wording is required on PostgreSQL only; on the other engine any refusal will do.
    EXPECT_TRUE(r2.message == "El monto solicitado en el mes: Mayo es mayor al saldo disponible" || !isPg())
        << r2.message.toStdString();
    // One transfer's 80 out of 100. Had both gone through, this would read 160.
    EXPECT_EQ(amount(Stem::Transferred, 5, "5-101"), dec("80"));
    EXPECT_EQ(amount(Stem::Adjustment, 6, "5-102"), dec("80"));
    EXPECT_EQ(documentRows("-"), 1);
    EXPECT_EQ(invariants.check().toStdString(), "");
}

}  // namespace
