// The line panel on the cashier window: the new-line button of a member without pending
// charges opens it in place of the lower pages, its first kind chosen and focused; Esc
// leaves it and the pages come back.
#include "../header/HeaderFixture.h"

#include "Keys.h"
#include "Screenshots.h"
#include "formas/cashdesk/capture/DatosTrans.h"
#include "formas/cashdesk/window/cafpcajero.h"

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
