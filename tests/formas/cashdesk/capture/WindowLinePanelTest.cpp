// The line panel on the cashier window: the new-line button of a member without pending
// charges opens it in place of the lower pages, its first kind chosen and focused; Esc
// leaves it and the pages come back.
#include "../header/HeaderFixture.h"

#include "Keys.h"
#include "Screenshots.h"
#include "formas/cashdesk/capture/DatosTrans.h"
#include "clases/controls/txtmontost.h"
#include "formas/cashdesk/window/cafpcajero.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class WindowLinePanelTest : public CashierWindowTest {};
VELNOR_DB_TEST_SUITE(WindowLinePanelTest);

TEST_P(WindowLinePanelTest, NewLineOpensThePanelAndEscLeavesIt) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    child<QLineEdit>(window, "Txtcidasociad")->setFocus();
    typeOnFocus(QStringLiteral("M1"));
    pressOnFocus(Qt::Key_Tab);
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_trans"), Qt::LeftButton);
    auto* panel = window->linePanel();
    ASSERT_TRUE(panel->isVisible()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(child<QTabWidget>(window, "Pageframe2")->isVisible());
    EXPECT_EQ(panel->cmbTipoTransac->count(), 2);
    EXPECT_EQ(panel->cmbTipoTransac->itemText(0), QStringLiteral("Créditos"));
    EXPECT_EQ(QApplication::focusWidget(), panel->cmbTipoTransac);
    EXPECT_TRUE(window->capture().editando_transaccion);
    saveScreenshot(window, QStringLiteral("cafpcajero-DatosTrans"));
    pressOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(child<QTabWidget>(window, "Pageframe2")->isVisible());
    EXPECT_FALSE(window->capture().editando_transaccion);
}

// A member with a loan: the new line comes with his loan chosen (the first kind, line and
// operation) and shows the loan's instalment and balance at once; the kind shown taken
// again from its list keeps them.
TEST_P(WindowLinePanelTest, APrefilledLoanLineShowsItsInstalmentAndBalance) {
    exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, cautoricaj, cmodcalcin) VALUES"
         " ('L01', 'Personal', '001', 'S', 'CN')");
    exec("INSERT INTO calinxcaja (ccodigolin, ccodigocaj) VALUES ('L01', '001')");
    exec("INSERT INTO crcodgesti (ccodigoges, cbloqacaja) VALUES ('G1', 'N')");
    exec("INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('0001', 'Abono')");
    exec("INSERT INTO crconcxlin (ccodconcep, ccodigolin) VALUES ('0001', 'L01')");
    exec("INSERT INTO caderconce (ccodusuaca, ccodconcep) VALUES ('CAJ01', '0001')");
    // The payment types every database has: "0001" normal payment and "0006" cancellation.
    exec("INSERT INTO cadeusuabo (ccodusuaca, ccodtipabo) VALUES ('CAJ01', '0001'), ('CAJ01', '0006')");
    exec("INSERT INTO caaboxconc (ccodconcep, ccodtipabo) VALUES ('0001', '0001'), ('0001', '0006')");
    // The loan as the organisation lays it: the columns it names, every other at its default.
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, ccodigoges, nmontoapro, nsaldocred, ntasainter,"
         " nnumcuotas, ncuotapres, npagosefec, nfrecupago, cfrecupago, cformapago, dfechaform, dfepagreal, dfeproxabo,"
         " dfeprimabo, ctipasient, cnumasient)"
         " VALUES ('OP1', 'M1', 'L01', 'G1', 500000, 476463.26, 12, 24, 23536.74, 1, 30, '01', 'V', ?, ?, ?, ?, 'DES',"
         " '0000000001')",
         {at(today.addDays(-40)), at(today.addDays(-10)), at(today.addDays(20)), at(today.addDays(-10))});

    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    child<QLineEdit>(window, "Txtcidasociad")->setFocus();
    typeOnFocus(QStringLiteral("M1"));
    pressOnFocus(Qt::Key_Tab);
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_trans"), Qt::LeftButton);
    auto* panel = window->linePanel();
    ASSERT_TRUE(panel->isVisible()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(panel->cmbTipoTransac->currentText(), QStringLiteral("Créditos"));
    ASSERT_EQ(panel->cmbDocumento->currentText().trimmed(), QStringLiteral("OP1"));
    EXPECT_EQ(panel->txtsaldocr->value(), Decimal::fromString(QStringLiteral("476463.26")));
    EXPECT_GT(panel->txtcuota->value(), Decimal()) << "the instalment and the period's charges";
    const Decimal quota = panel->txtcuota->value();
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    // The cashier opens the kind list and takes "Créditos", the kind already shown: the
    // loan stays chosen and so do its figures.
    panel->cmbTipoTransac->setFocus();
    QTest::keyClick(panel->cmbTipoTransac, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(panel->cmbTipoTransac->view()->isVisible()) << "the list opened";
    QTest::keyClick(panel->cmbTipoTransac->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(panel->cmbTipoTransac->currentText(), QStringLiteral("Créditos"));
    EXPECT_EQ(panel->cmbDocumento->currentText().trimmed(), QStringLiteral("OP1"));
    EXPECT_EQ(panel->txtsaldocr->value(), Decimal::fromString(QStringLiteral("476463.26")));
    EXPECT_EQ(panel->txtcuota->value(), quota);
    EXPECT_EQ(panel->txtmonto->value(), quota);
    saveScreenshot(window, QStringLiteral("cafpcajero-DatosTrans-loan"));
}
