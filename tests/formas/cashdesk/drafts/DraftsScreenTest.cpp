// The drafts pages of the cashier window as a cashier uses them: the member's page opened
// from its tab, drafts marked with the space bar and "Marcar Todos", the pass button; the
// all-members page with its sixteen columns, a refusal and the member taken from the
// drafts; what reaches the receipt's lines and new payroll instalments; screenshots and
// the pages' tab order.
#include "DraftsFixture.h"

#include "Keys.h"
#include "MenuLaunch.h"
#include "formas/cashdesk/drafts/DraftsPage.h"
#include "formas/cashdesk/window/cafpcajero.h"
#include "clases/controls/optiongroupqx.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace {

using cashdesk::drafts::DraftsPage;

QString s(const char* t) { return QString::fromUtf8(t); }

class DraftsScreenTest : public DraftsTest {
protected:
    void SetUp() override {
        DraftsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        menulaunch::option(QStringLiteral("cafpentrar"), registerCashdeskScreens);
        addDraft(1, "M1", "CR", "L1", "C1", "150");
        addDraft(2, "M1", "PR", "P1", "01", "40", "001");
        addDraft(3, "M1", "CD", "", "D1", "1000");
        addDraft(4, "M2", "CR", "L1", "C1", "70");
        addDraft(5, "M1", "PR", "P2", "02", "25", "002");
        exec("INSERT INTO cagiroplan (nconstrans, cidasociad, cnumoperac, ccodigolin, dfechacort, ncuotareal, cstatuspla)"
             " VALUES (1, 'M1', 'OP1', 'L1', ?, 75, 'P'), (1, 'M1', 'OP1', 'L1', ?, 75, 'P')",
             {at(today.addMonths(1)), at(today.addMonths(2))});
        addBalance("001", "5000", today);
    }
    cafpcajero* openWindow() { return openCashierWindow(); }
    // The tab of a page of Pageframe2 clicked.
    static void clickTab(cafpcajero* window, int page) {
        QTabBar* bar = child<QTabWidget>(window, "Pageframe2")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }
    // The space bar on the mark of `row`.
    static void markWithSpace(QTableView* grid, int row) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, 0));
        pressOnFocus(Qt::Key_Space);
    }
    static QStringList headings(QTableView* grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c) out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The widgets a Tab walk from `start` reaches, by object name, until it comes back.
    static QStringList tabWalk(QWidget* start, int steps) {
        QStringList out;
        start->setFocus();
        for (int i = 0; i < steps; ++i) {
            pressOnFocus(Qt::Key_Tab);
            out << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        return out;
    }
};
VELNOR_DB_TEST_SUITE(DraftsScreenTest);

// The member's drafts marked with the space bar and "Marcar Todos", passed with the
// button: the lines, their draft numbers and the loan's plan reach the receipt.
TEST_P(DraftsScreenTest, TheMembersDraftsMarkedAndPassedWithKeys) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* pages = child<QTabWidget>(window, "Pageframe2");
    EXPECT_FALSE(pages->widget(1)->isEnabled()) << "no member yet";
    child<QLineEdit>(window, "Txtcidasociad")->setFocus();
    typeOnFocus(QStringLiteral("M1"));
    pressOnFocus(Qt::Key_Tab);
    ASSERT_TRUE(pages->widget(1)->isEnabled());
    clickTab(window, 1);
    ASSERT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(window->capture().cargando_giros);
    EXPECT_FALSE(child<QLineEdit>(window, "Txtcidasociad")->isEnabled()) << "the member field is locked";
    EXPECT_FALSE(child<QPushButton>(window, "cmdnueva_trans")->isEnabled());

    DraftsPage* page = window->memberDraftsPage();
    QTableView* grid = page->grid();
    EXPECT_EQ(headings(grid), (QStringList{" ", "# Giro", "Tipo Giro", s("# Operación"), s("Línea / Producto"), "Concepto",
                                           "Tipo de Abono", "Monto del Giro", s("Amortización"), s("Int. Período"),
                                           "Int. Morat.", "Poliza", "Cargos", "Int Corr. Mora", "Fecha"}));
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->model()->index(3, 4).data().toString(), QStringLiteral("Mi ahorro"));
    EXPECT_EQ(grid->model()->index(0, 7).data().toString(), QStringLiteral("150.00"));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);

    markWithSpace(grid, 0);
    EXPECT_EQ(window->capture().cur_girotran[0].marcado, 1);
    markWithSpace(grid, 0);
    EXPECT_EQ(window->capture().cur_girotran[0].marcado, 0) << "the space bar clears it again";
    markWithSpace(grid, 1);
    QCoreApplication::processEvents();
    saveScreenshot(window, QStringLiteral("cafpcajero-giros-cliente"));

    QTest::mouseClick(page->markAllBox(), Qt::LeftButton);
    for (const auto& r : window->capture().cur_girotran) EXPECT_EQ(r.marcado, 1) << r.nconstrans;
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // The withdrawal of draft 5 is left out of this deposit receipt, with its message.
    QTest::mouseClick(page->passButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{s("El giro en tránsito 5 es un Retiro y el recibo es un Depósito\n\n"
                                              "Este giro en tránsito no se aplicará en este recibo")});
    const auto& lines = window->capture().cur_catransacc;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].nconstrans, 1);
    EXPECT_EQ(lines[0].origen, QStringLiteral("OT"));
    EXPECT_EQ(lines[0].cplanitran, true);
    EXPECT_EQ(lines[1].nconstrans, 2);
    EXPECT_EQ(lines[2].ctipotrans, QStringLiteral("Certificados"));
    ASSERT_EQ(window->capture().cur_plenvitran_nuevo.size(), 2u);
    EXPECT_EQ(window->capture().cur_plenvitran_nuevo[0].cnumoperac, QStringLiteral("OP1"));
    EXPECT_EQ(pages->currentIndex(), 0) << "\"Formas de Pago\" brought forward";
    EXPECT_FALSE(window->capture().cargando_giros);
    EXPECT_EQ(child<QLineEdit>(window, "txtnmonto_total")->text(), QStringLiteral("1,190.00"));
    EXPECT_EQ(child<QLineEdit>(window, "txtDescripcion")->text(), QStringLiteral("  Giro 1.Giro 2.Giro 3."));
    EXPECT_EQ(child<QTableView>(window, "grdTransac")->model()->rowCount(), 3);
}

// All members' drafts: sixteen columns with "Cliente"; two members refused; one member's
// withdrawal drafts make the receipt a withdrawal for that member.
TEST_P(DraftsScreenTest, AllMembersDraftsTakeTheirMember) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* pages = child<QTabWidget>(window, "Pageframe2");
    clickTab(window, 3);
    ASSERT_EQ(pages->currentIndex(), 3);
    DraftsPage* page = window->allDraftsPage();
    QTableView* grid = page->grid();
    EXPECT_EQ(headings(grid).size(), 16);
    EXPECT_EQ(headings(grid).mid(0, 3), (QStringList{" ", "Cliente", "# Giro"}));
    ASSERT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), s("Ana Solís"));
    QCoreApplication::processEvents();
    saveScreenshot(window, QStringLiteral("cafpcajero-giros-pendientes"));
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    saveScreenshot(page, QStringLiteral("cafpcajero-giros-pendientes-columnas-finales"));
    grid->horizontalScrollBar()->setValue(0);

    markWithSpace(grid, 0);   // Ana Solís's
    markWithSpace(grid, 1);   // Luis Mora's
    QTest::mouseClick(page->passButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{s("Debe seleccionar los giros de un solo asociado")});
    EXPECT_TRUE(window->capture().cur_catransacc.empty());

    dialogs.clear();
    markWithSpace(grid, 0);
    markWithSpace(grid, 1);   // Luis Mora's loan deposit off
    markWithSpace(grid, 4);   // his product withdrawal on
    QTest::mouseClick(page->passButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(child<optiongroupqx>(window, "optTipmov")->value(), 2);
    EXPECT_EQ(child<QLineEdit>(window, "Txtcidasociad")->text(), QStringLiteral("M1"));
    EXPECT_EQ(child<QLineEdit>(window, "txtcnombre")->text(), QStringLiteral("Luis Mora"));
    ASSERT_EQ(window->capture().cur_catransacc.size(), 1u);
    EXPECT_EQ(window->capture().cur_catransacc[0].nconstrans, 5);
    EXPECT_EQ(window->capture().cur_catransacc[0].nsaldoactu, Decimal::fromString(QStringLiteral("300")));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(child<QPushButton>(window, "cmdaplitran")->isEnabled()) << "a withdrawal with lines may be applied";

    // Shown again while the window holds the member: the marks are locked.
    clickTab(window, 3);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsUserCheckable);
}

// Tab walks through each page: the grid, "Marcar Todos", the pass and refresh buttons.
TEST_P(DraftsScreenTest, TheTabOrderOfThePages) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    child<QLineEdit>(window, "Txtcidasociad")->setFocus();
    typeOnFocus(QStringLiteral("M1"));
    pressOnFocus(Qt::Key_Tab);
    clickTab(window, 1);
    EXPECT_EQ(tabWalk(window->memberDraftsPage()->grid(), 3).mid(0, 3),
              (QStringList{"chkMarcarTodos", "cmdgrabar_giros", "cmdgirosocio"}));
    EXPECT_EQ(window->memberDraftsPage()->refreshButton()->toolTip(), QStringLiteral("Refresca los datos "));
    clickTab(window, 3);
    EXPECT_EQ(tabWalk(window->allDraftsPage()->grid(), 2), (QStringList{"cmdgrabar_giros", "cmdtodosgiros"}));
}

}  // namespace
