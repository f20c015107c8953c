// The closing and the day's transactions report as the cashier reaches them with keys
// from the window's "Saldo Actual y Cierre": the closing screen with the day's figures,
// closed with confirmation and its report read back; the window then closed for the day
// (only "Formas de Pago" and "Saldo Actual y Cierre" usable, no apply, new-line or new
// form-of-payment button) while the transactions report still opens; a second closing
// refused. At a desk that requires a cash count: leaving the count stops the closing, a
// recorded count goes into the closing with its difference.
#include "ClosingFixture.h"

#include "DeskKeys.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/grid/CursorGrid.h"
#include "formas/cashdesk/closing/cafpcierre.h"
#include "formas/cashdesk/closing/cafrtransa.h"
#include "formas/cashdesk/payments/frmdesgmoneda.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using deskkeys::countWithKeys;
using deskkeys::openScreen;
using deskkeys::pressWithKeys;
using deskkeys::settle;
using deskkeys::whenCountOpens;

namespace {

class ClosingScreenTest : public ClosingTest {
protected:
    cafpcajero* window = nullptr;

    void SetUp() override {
        ClosingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('002', ?, 500, 510)",
             {at(today)});
        signIn(QStringLiteral("CAJ01"));
        globalsForUpdate().vpbdfechahoy = today;
        if (!ScreenRegistry::instance().find(QStringLiteral("cafpcajero"))) registerCashdeskScreens(ScreenRegistry::instance());
    }
    void TearDown() override {
        ScreenHost::instance().closeAll();
        settle();
        ClosingTest::TearDown();
    }
    bool openOnBalances() {
        window = openCashierWindow();
        if (!window || !activateWindow(window)) return false;
        child<QTabWidget>(window, "Pageframe2")->setCurrentWidget(child<QWidget>(window, "Page3"));
        QCoreApplication::processEvents();
        return true;
    }
    void pressDayButton(const char* name) { pressWithKeys(child<QPushButton>(child<QWidget>(window, "Page3"), name)); }
    QStringList figures(const Cursor& rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, "cconcepto").toString() + u'=' + rows.value(r, "nmonto").toDecimal().toString(2);
        return out;
    }
};
VELNOR_DB_TEST_SUITE(ClosingScreenTest);

TEST_P(ClosingScreenTest, ClosingFromTheWindowThenTheDeskStaysClosed) {
    if (!openOnBalances()) GTEST_SKIP() << "the platform gives no window the focus";
    PdfRecorder reports;
    // The menu option the window was entered by: the day's screens keep their own names.
    globalsForUpdate().vpbc_detaaplica = QStringLiteral("Entrar a caja");
    pressDayButton("cmdCierre");
    auto* closing = openScreen<cafpcierre>();
    ASSERT_NE(closing, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(closing->windowTitle(), QStringLiteral("Cierre de Caja"));
    EXPECT_FALSE(window->isEnabled()) << "the window waits for its closing screen";
    EXPECT_EQ(child<CursorGrid>(closing, "grdCierre")->model()->rowCount(), closing->figures().rowCount());
    EXPECT_TRUE(figures(closing->figures()).contains(QStringLiteral("Saldo en efectivo=1170.00")));
    EXPECT_EQ(number("SELECT COUNT(*) FROM cahsaldoca"), 0) << "shown, not yet closed";
    ASSERT_TRUE(activateWindow(closing));
    saveScreenshot(closing, QStringLiteral("cafpcierre"));

    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    pressWithKeys(child<QPushButton>(closing, "cmdCerrar"));
    EXPECT_EQ(dialogs.texts().value(0), cafpcierre::confirmation());
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("Proceso realizado satisfactoriamente.")));
    EXPECT_TRUE(closing->deskClosed());
    EXPECT_EQ(number("SELECT COUNT(*) FROM cahsaldoca WHERE ccodigocaj = '001'"), 2);
    ASSERT_EQ(reports.layouts, QStringList{QStringLiteral("carecierre")}) << reports.error.toStdString();
    EXPECT_EQ(reports.documents.last(), QStringLiteral("Cierre de caja 001 ") + today.toString(Qt::ISODate));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Saldo en efectivo 1,170.00"))) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Caja 001 - Caja Central - Caja cerrada")));
    EXPECT_FALSE(child<QPushButton>(closing, "cmdCerrar")->isEnabled());
    saveScreenshot(closing, QStringLiteral("cafpcierre-cerrada"));
    pressWithKeys(child<QPushButton>(closing, "cmdSalir"));
    settle();
    ASSERT_EQ(openScreen<cafpcierre>(), nullptr);

    // The window now as the opening shows a desk closed today.
    auto* pages = child<QTabWidget>(window, "Pageframe2");
    EXPECT_TRUE(window->isEnabled());
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->widget(i)->isEnabled(), i == 0 || i == 4) << pages->tabText(i).toStdString();
    for (const char* hidden : {"cmdaplitran", "cmdnueva_trans", "cmdnueva_fpago"})
        EXPECT_FALSE(child<QPushButton>(window, hidden)->isVisibleTo(window)) << hidden;

    // The day's report opens on the closed desk and prints.
    pressDayButton("cmdReporte");
    auto* report = openScreen<cafrtransa>();
    ASSERT_NE(report, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Reporte de Transacciones"));
    EXPECT_EQ(report->totals().value(QStringLiteral("nmovcaja")).toDecimal(), Decimal(170));
    EXPECT_GT(child<CursorGrid>(report, "grdTransacciones")->model()->rowCount(), 0);
    ASSERT_TRUE(activateWindow(report));
    saveScreenshot(report, QStringLiteral("cafrtransa"));
    pressWithKeys(child<QPushButton>(report, "cmdImprimir"));
    ASSERT_EQ(reports.lastLayout(), QStringLiteral("caretransa")) << reports.error.toStdString();
    EXPECT_EQ(reports.documents.last(), QStringLiteral("Transacciones de caja 001 ") + today.toString(Qt::ISODate));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Movimiento del saldo de la caja 170.00")))
        << reports.lastText().toStdString();
    pressWithKeys(child<QPushButton>(report, "cmdSalir"));
    settle();

    // A second closing is refused by the window.
    dialogs.clear();
    pressDayButton("cmdCierre");
    EXPECT_EQ(dialogs.last().text, QStringLiteral("La caja está cerrada por lo que no se pueden realizar transacciones"));
    EXPECT_EQ(openScreen<cafpcierre>(), nullptr);
    EXPECT_CASH_INVARIANTS(conn());
}

TEST_P(ClosingScreenTest, AtADeskThatMustBeCountedTheCountGoesIntoTheClosing) {
    exec("UPDATE cadefcajas SET carqueacaj = 'S'");
    exec("INSERT INTO gemonedas (cdenominac, ncifradeno, ccodmoneda) VALUES ('Billete de mil', 1000, '001'),"
         " ('Moneda de cien', 100, '001')");
    if (!openOnBalances()) GTEST_SKIP() << "the platform gives no window the focus";
    PdfRecorder reports;
    // Left without a count: the closing stops.
    whenCountOpens([](frmdesgmoneda* count) { pressWithKeys(count->cmdSalir); });
    pressDayButton("cmdCierre");
    EXPECT_EQ(dialogs.last().text, QStringLiteral("La caja requiere estar arqueada para poder ser cerrada!"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Control"));
    EXPECT_EQ(openScreen<cafpcierre>(), nullptr);

    // 1,100.00 counted with keys: one note and one coin.
    bool windowHidden = false;
    whenCountOpens([&](frmdesgmoneda* count) {
        windowHidden = !window->isVisible();
        countWithKeys(count, {1, 1});
    });
    pressDayButton("cmdCierre");
    EXPECT_TRUE(windowHidden) << "the window is hidden while the count is up";
    auto* closing = openScreen<cafpcierre>();
    ASSERT_NE(closing, nullptr) << dialogs.texts().join(u'|').toStdString();
    const QStringList shown = figures(closing->figures());
    EXPECT_TRUE(shown.contains(QStringLiteral("Arqueo de efectivo=1100.00"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Diferencia (arqueo - efectivo)=-70.00")));
    ASSERT_TRUE(activateWindow(closing));
    dialogs.answer(Dialogs::Yes);
    pressWithKeys(child<QPushButton>(closing, "cmdCerrar"));
    ASSERT_TRUE(closing->deskClosed()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(closings().value(0), QStringLiteral("001/1170/100/1000/S/1100/-70"));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Arqueo de efectivo 1,100.00"))) << reports.lastText().toStdString();
    EXPECT_CASH_INVARIANTS(conn());
}

}  // namespace
