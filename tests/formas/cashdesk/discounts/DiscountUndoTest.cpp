// Closing the window with a prepared, unapplied invoice-discount payment (clients 0044
// and 0362): what the discount screens wrote is taken back in one transaction, the
// retention liquidation of this payment only, the liquidations' counter lowered only
// while it stands at that number; any failure leaves every table as it was and is told.
// An applied payment leaves nothing to undo.
#include "DiscountFixture.h"

#include "formas/accounting/entries/EntryAnnulment.h"
#include "MenuLaunch.h"
#include "formas/cashdesk/window/cafpcajero.h"

#include <QRegularExpression>

namespace {

using cashdesk::discounts::undoPreparedPayment;

class DiscountUndoTest : public DiscountTest {
protected:
    void SetUp() override {
        DiscountTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        writtenByTheScreens();
    }
    // What the discount screens wrote beforehand: the provisional entry (under both
    // types, so the one left shows which was annulled), the payment order on CTA-1 (another
    // account's order of the same number stays), the invoices' new balances, S1's
    // retention, the retention log, the liquidation 7 with its lines, and a liquidation 8
    // another desk numbered since.
    void writtenByTheScreens() {
        for (const char* table : {"coasientos", "codesgnoapli", "baencadocu", "fsbitarete", "seliquiret", "sedetliqre"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        for (const char* type : {"FAT", "FAC"}) {
            const QString t = QString::fromLatin1(type);
            exec("INSERT INTO coasientos (ctipasient, cnumasient, cstatusasi, dfechaasie) VALUES (?, '0000000031', 'N', ?)",
                 {t, at(today)});
            exec("INSERT INTO codesgnoapli (ctipasient, cnumasient, ccuentacon, ctipomovim, nmontomovi) VALUES"
                 " (?, '0000000031', '2-20', 'DB', 100), (?, '0000000031', '2-10', 'CR', 100)",
                 {t, t});
        }
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cstatusmov) VALUES ('CTA-1', 'ORD', 12, 'P'),"
             " ('CTA-2', 'ORD', 12, 'P')");
        exec("UPDATE sefacturas SET nsaldofact = CASE cnumfactur WHEN 'F2' THEN 10 ELSE 0 END");
        exec("UPDATE sesesiones SET nsaldreten = CASE ccodsesion WHEN 'S1' THEN 95 ELSE 50 END");
        exec("INSERT INTO fsbitarete (ccodsesion, cnumfactur, nmontorete) VALUES ('S1', 'F1', 5)");
        exec("INSERT INTO seliquiret (cnumliqret) VALUES ('0000000007'), ('0000000008')");
        exec("INSERT INTO sedetliqre (cnumliqret) VALUES ('0000000007'), ('0000000007'), ('0000000008')");
        prepareCursors();
    }
    cashdesk::discounts::DiscountUndo undo(Connection& on, const char* client, const QString& applyKey = {}) {
        JournalEntryAnnulment annulment(on, QStringLiteral("cafpcajero"));
        return undoPreparedPayment(on, cursors, Installation::fixed(QString::fromLatin1(client)), annulment, applyKey);
    }
    QString entries() { return rows("SELECT ctipasient FROM coasientos ORDER BY ctipasient").join(u','); }
};
VELNOR_DB_TEST_SUITE(DiscountUndoTest);

TEST_P(DiscountUndoTest, TakesBackWhatTheScreensWroteForThisPaymentOnly) {
    struct Case {
        const char* client;
        const char* entryLeft;
        qint64 counter;       // nconliqret before
        qint64 counterAfter;
    };
    const Case cases[] = {
        {"036200", "FAT", 7, 6},   // 0362 annuls under FAC; the counter still stood at 7
        {"004400", "FAC", 8, 8},   // 0044 under FAT; liquidation 8 was numbered since
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        writtenByTheScreens();
        exec("UPDATE separametr SET nconliqret = ?", {c.counter});
        const auto u = undo(conn(), c.client);
        EXPECT_TRUE(u.prepared);
        ASSERT_TRUE(u.ok) << u.message.toStdString();
        EXPECT_EQ(entries(), QString::fromLatin1(c.entryLeft));
        EXPECT_EQ(rows("SELECT cctabancar, cstatusmov FROM baencadocu ORDER BY cctabancar"), (QStringList{"CTA-1/U", "CTA-2/P"}));
        EXPECT_EQ(rows("SELECT cnumfactur, nsaldofact FROM sefacturas ORDER BY cnumfactur"),
                  (QStringList{"F1/60", "F2/40", "F3/10"}));
        EXPECT_EQ(retained("S1"), Decimal(100));
        EXPECT_EQ(retained("S2"), Decimal(50));
        EXPECT_EQ(rows("SELECT cnumliqret FROM seliquiret"), QStringList{"0000000008"}) << "the other desk's stays";
        EXPECT_EQ(rows("SELECT cnumliqret FROM sedetliqre"), QStringList{"0000000008"});
        EXPECT_EQ(number("SELECT nconliqret FROM separametr"), c.counterAfter);
        EXPECT_EQ(number("SELECT COUNT(*) FROM fsbitarete"), 1) << "the retention log is not this undo's";
        EXPECT_FALSE(cursors.has(QStringLiteral("cur_numeasiento")));
        EXPECT_FALSE(undo(conn(), c.client).prepared) << "undone once, nothing is left to undo";
    }
}

// A payment whose screens numbered no liquidation deletes none.
TEST_P(DiscountUndoTest, NoLiquidationNumberedNoneDeleted) {
    cursors.cursor(QStringLiteral("cur_numeasiento")).replace(0, QStringLiteral("cnumliqret"), QString());
    const auto u = undo(conn(), "004400");
    ASSERT_TRUE(u.ok) << u.message.toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM seliquiret"), 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM sedetliqre"), 3);
    EXPECT_EQ(number("SELECT nconliqret FROM separametr"), 7);
    EXPECT_EQ(entries(), QStringLiteral("FAC"));
}

TEST_P(DiscountUndoTest, WholeOrNotAtAll) {
    struct Case {
        const char* name;
        const char* failing;   // the statement that fails; empty: the entry is posted already
    };
    const Case cases[] = {
        {"a posted entry is not annulled", ""},
        {"the order's status", "^UPDATE baencadocu"},
        {"an invoice's balance", "^UPDATE sefacturas"},
        {"a session's retention", "^UPDATE sesesiones"},
        {"the liquidation's lines", "^DELETE FROM sedetliqre"},
        {"the liquidation", "^DELETE FROM seliquiret"},
        {"the counter", "^UPDATE separametr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writtenByTheScreens();
        if (!c.failing[0]) exec("UPDATE coasientos SET cstatusasi = 'A'");
        const QString before = testdb::snapshot(conn());
        FailingConnection failing(conn());
        if (c.failing[0]) failing.failing = QRegularExpression(QString::fromLatin1(c.failing));
        const auto u = undo(failing, "036200");
        EXPECT_TRUE(u.prepared);
        EXPECT_FALSE(u.ok);
        EXPECT_FALSE(u.message.isEmpty());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_TRUE(cursors.has(QStringLiteral("cur_numeasiento"))) << "still there for another try";
    }
    // The window's hook tells it, our line first.
    dialogs.clear();
    FailingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("^UPDATE sefacturas"));
    JournalEntryAnnulment annulment(failing, QStringLiteral("cafpcajero"));
    cashdesk::discounts::met_borrarpagofactura(failing, cursors, Installation::fixed(QStringLiteral("004400")), annulment);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith(cashdesk::discounts::undoFailedMessage())) << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
}

// Once a receipt applied the payment, clients 0044 and 0362 have nothing left to undo;
// other installations keep cur_numeasiento, which their closing never undoes.
TEST_P(DiscountUndoTest, AnAppliedPaymentLeavesNothingToUndo) {
    for (const char* client : {"004400", "036200", "001700"}) {
        SCOPED_TRACE(client);
        clearReceipts();
        capture = {};
        writtenByTheScreens();
        discountReceipt();
        const apply::ApplyResult r = applyDiscount(deskOf(client), source());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const bool closes = QByteArray(client).startsWith("0044") || QByteArray(client).startsWith("0362");
        EXPECT_EQ(cursors.has(QStringLiteral("cur_numeasiento")), !closes);
        if (!closes) continue;
        const QString before = testdb::snapshot(conn());
        EXPECT_FALSE(undo(conn(), client).prepared);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// The commit of the receipt landed but its answer was lost: the capture's key, which the
// receipt holds, tells the closing that the payment was applied; nothing is taken back.
TEST_P(DiscountUndoTest, ACommitWhoseAnswerWasLostIsNotUndone) {
    discountReceipt();
    FailingConnection lost(conn());
    lost.loseCommitAnswer = true;
    const apply::ApplyResult r = applyDiscount(deskOf("004400"), source(), &lost);
    ASSERT_FALSE(r.ok);
    ASSERT_EQ(number("SELECT COUNT(*) FROM caenctrans WHERE capplykey = ?", {capture.applyKey}), 1);
    EXPECT_TRUE(cursors.has(QStringLiteral("cur_numeasiento")));
    const QString before = testdb::snapshot(conn());
    const auto u = undo(conn(), "004400", capture.applyKey);
    EXPECT_TRUE(u.ok);
    EXPECT_TRUE(u.applied);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_FALSE(cursors.has(QStringLiteral("cur_numeasiento")));
    // Another capture's key finds no receipt: the prepared payment is undone.
    prepareCursors();
    const auto other = undo(conn(), "004400", QStringLiteral("otra-captura"));
    EXPECT_FALSE(other.applied);
    EXPECT_TRUE(other.ok) << other.message.toStdString();
    EXPECT_EQ(retained("S1"), Decimal(94)) << "95 less the receipt's 6, and F1's retention of 5 back";
}

// The cashier window of client 0044 closed with the payment prepared in its cursors: the
// desk is freed and the payment taken back.
TEST_P(DiscountUndoTest, ClosingTheWindowUndoesThePreparedPayment) {
    globalsForUpdate().vpbdfechahoy = today;
    setClient(QStringLiteral("004400"));
    menulaunch::option(QStringLiteral("cafpentrar"), registerCashdeskScreens);
    cafpcajero* window = openCashierWindow();
    ASSERT_NE(window, nullptr);
    prepareCursors(&window->session());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(occupation(), QStringLiteral("D/"));
    EXPECT_EQ(entries(), QStringLiteral("FAC")) << "the FAT entry annulled";
    EXPECT_EQ(rows("SELECT cnumliqret FROM seliquiret"), QStringList{"0000000008"});
    EXPECT_EQ(retained("S1"), Decimal(100));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

}  // namespace
