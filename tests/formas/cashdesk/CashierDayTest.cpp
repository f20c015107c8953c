// A whole cashier day with real keys from the menu, on both engines. The cashier signs in
// from "Entrar a caja", the desk opens with its balance; a loan instalment and a savings
// deposit are taken, each paid in cash with change; the day's transactions report, a move
// of cash to the transit account for the bank and, at a desk that must be counted, the
// cash count and the closing; the window then shows
// the desk closed. The next day the desk opens from the closing's balances, takes a
// deposit and closes without a count; the day after opens from that closing. The desk's
// records hold (CashInvariants) after every step, and the reports are read back from
// their PDF.
#include "formas/cashdesk/closing/DeskKeys.h"
#include "formas/cashdesk/payments/ReceiptWindowFixture.h"

#include "CashInvariants.h"
#include "MenuLaunch.h"
#include "PdfRecorder.h"
#include "formas/cashdesk/closing/cafpcierre.h"
#include "formas/cashdesk/closing/cafrtransa.h"
#include "formas/cashdesk/moves/MoveOutForm.h"
#include "formas/cashdesk/payments/PaymentEntryPage.h"
#include "formas/cashdesk/window/cafpentrar.h"

#include <QTabWidget>
#include <QTableWidget>

using deskkeys::countWithKeys;
using deskkeys::openScreen;
using deskkeys::pressWithKeys;
using deskkeys::settle;
using deskkeys::whenCountOpens;

namespace {

class CashierDayTest : public ReceiptWindowTest {
protected:
    void SetUp() override {
        ReceiptWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addLoan();
        addLedger();
        // The desk is free for the sign-in and must be counted before its first closing.
        exec("UPDATE cadefcajas SET cocupacion = 'D', ccodigousu = '', carqueacaj = 'S' WHERE ccodigocaj = '001'");
        exec("INSERT INTO gemonedas (cdenominac, ncifradeno, ccodmoneda) VALUES ('Billete de mil', 1000, '001'),"
             " ('Billete de cincuenta', 50, '001')");
        // The currency's transit account, where cash waits for the bank deposit.
        exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES ('1-90', 'A', 'Efectivo en tránsito')");
        exec("INSERT INTO caefectran (ccodmoneda, ccuentacon) VALUES ('001', '1-90')");
        grantRights(QStringLiteral("CAJ01"), QStringLiteral("1502001"), {1, 2, 3, 4, 5, 6});
    }
    void TearDown() override {
        ScreenHost::instance().closeAll();
        settle();
        ReceiptWindowTest::TearDown();
    }
    // "Entrar a caja" from the menu: the desk offered, Tab to the password, typed, Enter.
    // The launcher takes the working date from the server's clock; `day` replaces it
    // before the window opens (the days after the first).
    cafpcajero* signInFromMenu(const std::optional<QDate>& day = std::nullopt) {
        const ScreenInfo* info = menulaunch::option(QStringLiteral("cafpentrar"), registerCashdeskScreens);
        if (!info) return nullptr;
        auto* signIn = menulaunch::launch<cafpentrar>(*info);
        if (!signIn || !activateWindow(signIn)) return nullptr;
        if (day) globalsForUpdate().vpbdfechahoy = *day;
        pressOnFocus(Qt::Key_Tab);
        typeOnFocus(QStringLiteral("clave-1"));
        pressOnFocus(Qt::Key_Return);
        settle();
        auto* window = openScreen<cafpcajero>();
        return window && activateWindow(window) ? window : nullptr;
    }
    // The receipt's lines paid with `cash` in cash, then applied: the change is what
    // "Vuelto / Faltante" shows.
    bool payInCashAndApply(cafpcajero* window, const char* cash, const Decimal& change) {
        pressWithKeys(child<QPushButton>(window, "cmdnueva_fpago"));
        auto* entry = window->paymentEntry();
        if (!entry->isVisible()) return false;
        typeAmount(entry->txtMontoReci, cash);
        pressWithKeys(entry->Grabar1);
        EXPECT_EQ(shown(window, "txttotalvuelto"), change);
        const size_t before = size_t(number("SELECT COUNT(*) FROM caenctrans"));
        dialogs.answer(Dialogs::Yes);
        pressWithKeys(child<QPushButton>(window, "cmdaplitran"));
        settle();
        activateWindow(window);
        return size_t(number("SELECT COUNT(*) FROM caenctrans")) == before + 1;
    }
    void showBalancesPage(cafpcajero* window) {
        child<QTabWidget>(window, "Pageframe2")->setCurrentWidget(child<QWidget>(window, "Page3"));
        QCoreApplication::processEvents();
    }
    // "Cierre de Caja" pressed, the closing confirmed and its screen left; true when the
    // desk was closed. The report of the closing goes to `reports`.
    bool closeTheDesk(cafpcajero* window) {
        showBalancesPage(window);
        pressWithKeys(child<QPushButton>(child<QWidget>(window, "Page3"), "cmdCierre"));
        auto* closing = openScreen<cafpcierre>();
        if (!closing) return false;
        dialogs.answer(Dialogs::Yes);
        pressWithKeys(child<QPushButton>(closing, "cmdCerrar"));
        const bool closed = closing->deskClosed();
        pressWithKeys(child<QPushButton>(closing, "cmdSalir"));
        settle();
        return closed;
    }
    QString balances() { return rows("SELECT nsaldoinic, nsaldoefec, nsaldodocu FROM casaldocaj WHERE ccodmoneda = '001'").join(u'|'); }
    void leave(cafpcajero* window) {
        window->close();
        settle();
        EXPECT_EQ(occupation(), QStringLiteral("D/")) << "the window frees the desk";
    }
};
VELNOR_DB_TEST_SUITE(CashierDayTest);

TEST_P(CashierDayTest, FromSignInToTheClosingAndTheNextDays) {
    PdfRecorder reports;
    reports.recordPrints = true;

    // Day one: signed in from the menu, the desk opens on its 1,000.00.
    cafpcajero* window = signInFromMenu();
    if (!window) GTEST_SKIP() << "the platform gives no window the focus";
    const QDate dayOne = globals().vpbdfechahoy;
    EXPECT_EQ(occupation(), QStringLiteral("O/CAJ01"));
    EXPECT_EQ(shown(window, "txtnsaldoefec"), Decimal(1000));

    // The loan instalment of 150.00 paid with 200.00: 50.00 of change.
    chooseMember(window);
    ASSERT_TRUE(captureLoanInstalment(window, "150")) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(payInCashAndApply(window, "200", Decimal(50))) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(balances(), QStringLiteral("1000/1150/0"));
    EXPECT_CASH_INVARIANTS(conn());

    // A deposit of 300.00 to the savings product paid with 320.00: 20.00 of change.
    chooseMember(window);
    ASSERT_TRUE(captureProductDeposit(window, "300")) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(payInCashAndApply(window, "320", Decimal(20))) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(balances(), QStringLiteral("1000/1450/0"));
    EXPECT_CASH_INVARIANTS(conn());

    // The day's transactions: both receipts, their cash movement that of the desk.
    showBalancesPage(window);
    pressWithKeys(child<QPushButton>(child<QWidget>(window, "Page3"), "cmdReporte"));
    auto* report = openScreen<cafrtransa>();
    ASSERT_NE(report, nullptr) << dialogs.texts().join(u'|').toStdString();
    pressWithKeys(child<QPushButton>(report, "cmdImprimir"));
    ASSERT_EQ(reports.lastLayout(), QStringLiteral("caretransa")) << reports.error.toStdString();
    for (const char* expected : {"0000000041", "0000000042", "Luis Mora", "Vuelto entregado 70.00",
                                 "Movimiento de efectivo de los recibos 450.00", "Movimiento del saldo de la caja 450.00"})
        EXPECT_TRUE(reports.lastText().contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                              << reports.lastText().toStdString();
    pressWithKeys(child<QPushButton>(report, "cmdSalir"));
    settle();
    EXPECT_CASH_INVARIANTS(conn());

    // 200.00 of cash moved to the transit account with keys from "Traslado a efectivo en
    // tránsito": the desk keeps 1,250.00, the move has its entry.
    pressWithKeys(child<QPushButton>(child<QWidget>(window, "Page3"), "cmdDeposito"));
    auto* move = openScreen<cashdesk::moves::MoveOutForm>();
    ASSERT_NE(move, nullptr) << dialogs.texts().join(u'|').toStdString();
    move->txtnefectivo->setFocus();
    QCoreApplication::processEvents();
    typeOnFocus(QStringLiteral("200"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(move->txtntotal->value(), Decimal(200));
    dialogs.answer(Dialogs::Yes);
    pressWithKeys(move->cmdTrasladar);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Proceso realizado satisfactoriamente.")))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(reports.lastLayout(), QStringLiteral("caretrasla")) << reports.error.toStdString();
    pressWithKeys(move->cmdSalir);
    settle();
    activateWindow(window);
    EXPECT_EQ(balances(), QStringLiteral("1000/1250/0"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM catraslado WHERE ctipotras = 'T' AND nmontoefec = 200"), 1);
    EXPECT_CASH_INVARIANTS(conn());

    // The closing at a desk that must be counted: 1,250.00 counted with keys, one note of
    // a thousand and five of fifty.
    whenCountOpens([](frmdesgmoneda* count) { countWithKeys(count, {1, 5}); });
    ASSERT_TRUE(closeTheDesk(window)) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(reports.layouts.contains(QStringLiteral("carecierre")));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Arqueo de efectivo 1,250.00"))) << reports.lastText().toStdString();
    EXPECT_EQ(rows("SELECT nsaldoinic, nsaldoefec, carqueada, nmontoarq, ndiferenc FROM cahsaldoca"),
              QStringList{QStringLiteral("1000/1250/S/1250/0")});
    EXPECT_CASH_INVARIANTS(conn());
    // The window shows the desk closed: only the forms of payment and the balances.
    auto* pages = child<QTabWidget>(window, "Pageframe2");
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->widget(i)->isEnabled(), i == 0 || i == 4) << pages->tabText(i).toStdString();
    for (const char* hidden : {"cmdaplitran", "cmdnueva_trans", "cmdnueva_fpago"})
        EXPECT_FALSE(child<QPushButton>(window, hidden)->isVisibleTo(window)) << hidden;
    // What stayed in the drawer is still shown, as the closing left it.
    EXPECT_EQ(shown(window, "txtnsaldoefec"), Decimal(1250));
    leave(window);

    // Day two opens from the closing: 1,250.00 to start with; a deposit of 100.00 paid
    // exactly, then the closing of a desk no longer counted.
    exec("UPDATE cadefcajas SET carqueacaj = 'N'");
    window = signInFromMenu(dayOne.addDays(1));
    ASSERT_NE(window, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(balances(), QStringLiteral("1250/1250/0"));
    EXPECT_EQ(shown(window, "txtnsaldoefec"), Decimal(1250));
    EXPECT_CASH_INVARIANTS(conn());
    chooseMember(window);
    ASSERT_TRUE(captureProductDeposit(window, "100")) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(payInCashAndApply(window, "100", Decimal())) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(balances(), QStringLiteral("1250/1350/0"));
    EXPECT_CASH_INVARIANTS(conn());
    ASSERT_TRUE(closeTheDesk(window)) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT nsaldoinic, nsaldoefec, carqueada FROM cahsaldoca ORDER BY dfeccierre"),
              (QStringList{QStringLiteral("1000/1250/S"), QStringLiteral("1250/1350/N")}));
    EXPECT_CASH_INVARIANTS(conn());
    leave(window);

    // Day three opens from the second closing.
    window = signInFromMenu(dayOne.addDays(2));
    ASSERT_NE(window, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(balances(), QStringLiteral("1350/1350/0"));
    EXPECT_CASH_INVARIANTS(conn());
}

}  // namespace
