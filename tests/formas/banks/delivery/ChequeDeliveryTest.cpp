// The delivery of cheques and its reversal on both engines: the lists with their window
// and orders, the window's edge as a table (the last day inside reversible, the first
// outside not), the transit balance, a run wholly outside the window committing nothing
// and warning, a cheque delivered meanwhile by another workstation lowering the transit
// once, and a failure at each step leaving every table as it was.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "ForwardingConnection.h"
#include "TestDb.h"
#include "formas/banks/delivery/ChequeDelivery.h"

namespace {

using namespace delivery;

// Sets five cheques around a three-day window, then lists, delivers and reverses them through
// ChequeDelivery with a fixed date in place of the clock. The helpers read the results back from
// the tables, so a run is judged by the cheque's state, its delivery date and the account's
// transit balance as well as by what it returns. Where nothing may change, a snapshot taken before
// the run is compared with one taken after it. The last test puts a connection that fails on a
// chosen statement between the run and the database.
const QDate kToday(2026, 5, 20);

class ChequeDeliveryTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // With 3 days and 20 May as today, a delivery of 17 May can still be reversed and one of
        // 16 May cannot.
        exec("UPDATE gesegurban SET nnumdiaent = 3");
        exec("UPDATE bactasbanc SET nsaldtran = 1000, nsaldactu = 5000 WHERE cctabancar = '1'");
        // 701 and 702 can be delivered; 703 has another status and must be left out; 704 and 705
        // are already delivered, one on each side of the window's edge. A negative number of days
        // stands for a null delivery date.
        const struct { qint64 n; const char* name; const char* status; const char* transit; int deliveredDaysAgo; } rows[] = {
            {701, "CARLOS", "A", "N", -1}, {702, "ANA", "A", "N", -1}, {703, "BETO", "I", "N", -1},
            {704, "DORA", "A", "S", 3},    {705, "ELSA", "A", "S", 4},
        };
        for (const auto& r : rows)
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cstatusmov, ctransitom,"
                 " dfechaentr, cusuariosi, nnumdocanu, nnumeorden) VALUES ('1', 'CKS', ?, ?, ?, 100, ?, ?, ?, 'ANA', 0, 0)",
                 {r.n, QString::fromLatin1(r.name), QDateTime(QDate(2026, 5, 1), QTime(9, 0)), QString::fromLatin1(r.status),
                  QString::fromLatin1(r.transit),
                  r.deliveredDaysAgo < 0 ? Value() : Value(QDateTime(kToday.addDays(-r.deliveredDaysAgo), QTime(0, 0)))});
    }
    // Returns the cheque numbers in the order listed, taken from the first column. The defaults
    // are by number, descending.
    std::vector<qint64> listed(DeliveryList list, bool byName = false, bool descending = true) {
        Cursor c;
        QString error;
        EXPECT_TRUE(ChequeDelivery(conn()).list({QStringLiteral("1"), list, byName, descending, kToday}, &c, &error)) << error.toStdString();
        std::vector<qint64> out;
        for (int r = 0; r < c.rowCount(); ++r) out.push_back(c.value(r, 0).toInt());
        return out;
    }
    // Goes through the test's own connection unless another is given, which is how the failure
    // test inserts its forwarding one.
    DeliveryResult run(DeliveryList list, std::vector<MarkedCheque> marked, Connection* through = nullptr) {
        return ChequeDelivery(through ? *through : conn()).run(QStringLiteral("1"), list, marked, kToday);
    }
    double transit() { return accountColumn("nsaldtran", "1").toDouble(); }
    QString state(qint64 n) { return request("ctransitom", "1", "CKS", n); }
};

TEST_P(ChequeDeliveryTest, ListsByStateWindowAndOrder) {
    // 703 is missing for its status, 704 and 705 because they are already delivered.
    EXPECT_EQ(listed(DeliveryList::NotDelivered), (std::vector<qint64>{702, 701}));
    EXPECT_EQ(listed(DeliveryList::NotDelivered, false, false), (std::vector<qint64>{701, 702}));
    // The numbers come out as in the first check, but for another reason: here the order is by
    // name, ascending.
    EXPECT_EQ(listed(DeliveryList::NotDelivered, true, false), (std::vector<qint64>{702, 701})) << "ANA before CARLOS";
    EXPECT_EQ(listed(DeliveryList::NotDelivered, true, true), (std::vector<qint64>{701, 702}));
    EXPECT_EQ(listed(DeliveryList::Delivered), (std::vector<qint64>{704})) << "705 lies a day outside the window";
}

TEST_P(ChequeDeliveryTest, DeliveryAndReversalAtTheWindowsEdge) {
    const DeliveryResult d = run(DeliveryList::NotDelivered, {{701, Decimal(100)}, {702, Decimal(100)}});
    ASSERT_TRUE(d.ok) << d.message.toStdString();
    EXPECT_EQ(state(701), "S");
    // The date saved is the one passed to the run, not the server's.
    EXPECT_EQ(conn().scalar("SELECT dfechaentr FROM baencadocu WHERE nnumdocume = 702").toDateTime().date(), kToday);
    // Delivering lowers the transit by each amount: 1000 - 100 - 100 = 800.
    EXPECT_EQ(transit(), 800.0);
    const struct { qint64 n; int daysAgo; bool reversed; } edge[] = {{704, 3, true}, {705, 4, false}};
    for (const auto& e : edge) {
        SCOPED_TRACE(e.n);
        const double before = transit();
        // A reversal also needs the delivery date of each marked cheque, here the same as in its
        // row. For 704 the transit goes from 800 to 900; for 705 it stays at 900 and the cheque is
        // named in outsideWindow.
        const DeliveryResult r = run(DeliveryList::Delivered, {{e.n, Decimal(100), kToday.addDays(-e.daysAgo)}});
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(state(e.n), e.reversed ? "N" : "S");
        EXPECT_EQ(transit(), before + (e.reversed ? 100.0 : 0.0));
        EXPECT_EQ(r.outsideWindow.empty(), e.reversed);
        // A reversal also clears the date, so the cheque is again as it was before delivery.
        if (e.reversed) EXPECT_TRUE(conn().scalar("SELECT dfechaentr FROM baencadocu WHERE nnumdocume = ?", {e.n}).isNull());
    }
    // Only the transit balance moves; the current balance keeps its initial 5000.
    EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 5000.0);
    EXPECT_CASH_INVARIANTS(conn());
}

TEST_P(ChequeDeliveryTest, OutsideTheWindowCommitsNothing) {
    const QString before = testdb::snapshot(conn());
    const DeliveryResult r = run(DeliveryList::Delivered, {{705, Decimal(100), kToday.addDays(-4)}});
    // A cheque outside the window is a warning and not an error: the run returns ok, and the
    // caller has to look at outsideWindow.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outsideWindow, (std::vector<qint64>{705}));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(DeliveryResult::outsideWindowNotice(),
              "Alguno o algunos de los cheques marcados no fueron reversados(su entrega), ver seguridad de Bancos  ");
}

// Two workstations deliver the same listed cheque: the second finds it changed, skips
// it and names it; the transit balance is lowered once.
TEST_P(ChequeDeliveryTest, TwoWorkstationsLowerTheTransitOnce) {
    ASSERT_TRUE(run(DeliveryList::NotDelivered, {{701, Decimal(100)}}).ok);
    // The marks are those of a screen loaded before the first delivery, so 701 is still among them
    // although its state is already S.
    const DeliveryResult late = run(DeliveryList::NotDelivered, {{701, Decimal(100)}, {702, Decimal(100)}, {703, Decimal(100)}});
    ASSERT_TRUE(late.ok) << late.message.toStdString();
    EXPECT_EQ(late.skipped, (std::vector<qint64>{701, 703})) << "703 is not applied";
    EXPECT_TRUE(late.skippedNotice().contains("701, 703"));
    // The first run leaves 900 and the second subtracts only 702. Taking all three marks at face
    // value would have left 600.
    EXPECT_EQ(transit(), 800.0);
}

TEST_P(ChequeDeliveryTest, FailureAtEachStepLeavesEverything) {
    // The pattern picks the statement that fails, and pass is how many matches go through first.
    // With 1, the first cheque's update succeeds and the second's fails, so there is work to roll
    // back.
    const struct { DeliveryList list; const char* failing; int pass; const char* message; } cases[] = {
        {DeliveryList::NotDelivered, "SET ctransitom = 'S'", 1, "Error al Registrando la entrega del Cheque"},
        {DeliveryList::NotDelivered, "nsaldtran", 0, "Error al actualizar el saldo en tránsito de la cuenta bancaria"},
        {DeliveryList::Delivered, "FROM gesegurban", 0, "Error al seleccionar parámetros de bancos"},
        {DeliveryList::Delivered, "SET ctransitom = 'N'", 0, "Error al reversar la entrega del cheque"},
        {DeliveryList::NotDelivered, "^COMMIT", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // A new wrapper for each case starts the count of passed statements again.
        ForwardingConnection fake(conn());
        fake.failing = QRegularExpression(QString::fromLatin1(c.failing));
        fake.passFirst = c.pass;
        const QString before = testdb::snapshot(conn());
        // The reversal uses 704, the last day inside the window, so that the run gets as far as
        // its update instead of leaving the cheque out.
        const std::vector<MarkedCheque> marked = c.list == DeliveryList::Delivered
                                                     ? std::vector<MarkedCheque>{{704, Decimal(100), kToday.addDays(-3)}}
                                                     : std::vector<MarkedCheque>{{701, Decimal(100)}, {702, Decimal(100)}};
        const DeliveryResult r = run(c.list, marked, &fake);
        EXPECT_FALSE(r.ok);
        // The commit case has an empty message, and every text starts with an empty one, so there
        // only the result and the tables are checked.
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << r.message.toStdString();
        // The snapshot reads through the underlying connection, which would also show its own
        // uncommitted changes; equality therefore means they were rolled back.
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // A transaction left open would carry over into the next case on this same connection.
        EXPECT_FALSE(conn().inTransaction());
    }
}

VELNOR_DB_TEST_SUITE(ChequeDeliveryTest);

}  // namespace
