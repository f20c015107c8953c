// The cashier window's lines page on a running window: an extraordinary line distributed
// through the real cost-centre distribution screen and saved with keys, the grid's
// columns, the lines limit, a draft's line refused for modify but deleted together with
// the current form of payment and the receipt's debit notes of this desk.
#include "../header/HeaderFixture.h"

#include "Keys.h"
#include "ModalScript.h"
#include "Screenshots.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"
#include "formas/accounting/entries/cofpmodcco.h"
#include "formas/cashdesk/capture/DatosTrans.h"
#include "formas/cashdesk/capture/LinePanel.h"
#include "formas/cashdesk/window/cafpcajero.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

// Runs each test on a live cashier window driven by focus, keys and clicks, then reads the
// window's capture, its widgets and the database tables. SetUp seeds one extraordinary concept
// with its accounts; the tests open and activate the window, enter the member, and then add or
// delete lines. Dialog answers are registered on modal before the action that opens the dialog,
// while plain messages are read back from dialogs.
class WindowLinesPageTest : public CashierWindowTest {
protected:
    void SetUp() override {
        CashierWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // checked here before the inserts need what the base prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows hang together by key: concept T1 points at account 4-101-01-01, and the next
        // insert pairs T1 with user CAJ01. cmodicuent 'S' with the other flags at 'N' gives an
        // ordinary concept that is distributed and whose account, document and amount boxes stay
        // enabled; the tab walk and the typed document depend on that. The two 6-101 accounts
        // receive the shares.
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, ccuentacon, cmodicuent, cesungasto, cgeneracxp, cfactoreos,"
             " ccodoperad) VALUES ('T1', 'Timbres', '4-101-01-01', 'S', 'N', 'N', 'N', 'D')");
        exec("INSERT INTO caderconex (ccodusuaca, ccodconcep) VALUES ('CAJ01', 'T1')");
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, cutidispor) VALUES ('4-101-01-01', 'Timbres fiscales', 'S', 'S'),"
             " ('6-101-01-01', 'Gastos uno', 'S', 'N'), ('6-101-01-02', 'Gastos dos', 'S', 'N')");
    }
    // Enters member M1 as a cashier would: Tab moves the focus out of the box, so whatever the
    // window does on leaving it happens too. Call it after activateWindow, because a widget gets
    // the keyboard focus only inside an active window.
    void member(cafpcajero* window) {
        child<QLineEdit>(window, "Txtcidasociad")->setFocus();
        typeOnFocus(QStringLiteral("M1"));
        pressOnFocus(Qt::Key_Tab);
    }
    ModalScript modal;
};
VELNOR_DB_TEST_SUITE(WindowLinesPageTest);

// Follows one line from the New button to the grid: distribution, panel, save with Return,
// capture, then what the grid and the total show.
TEST_P(WindowLinesPageTest, ADistributedExtraordinaryLineOnTheGrid) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr) << dialogs.texts().join(u'|').toStdString();
    // Keys go to the focused widget, so on a platform that refuses activation the test is skipped
    // rather than failed.
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    member(window);
    QTest::mouseClick(child<optiongroupqx>(window, "opgTipoTran")->option(2), Qt::LeftButton);
    ASSERT_EQ(window->capture().header.kind, cashdesk::TransactionKind::Extraordinary);
    // The concept's account opens the distribution: 60 and 40 by amounts.
    modal.onModal<cofpmodcco>([](cofpmodcco* d) {
        // This handler is in place before the click below, since a modal dialog holds that click
        // until it closes. An ASSERT in here leaves the lambda and not the test; a failed share
        // therefore also surfaces later, in the amount check.
        d->setKind(distribution::kByAmount);
        ASSERT_TRUE(d->addShare(QStringLiteral("6-101-01-01"), Decimal(60)));
        ASSERT_TRUE(d->addShare(QStringLiteral("6-101-01-02"), Decimal(40)));
        ASSERT_TRUE(d->aceptar());
    });
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_trans"), Qt::LeftButton);
    auto* panel = window->linePanel();
    ASSERT_TRUE(panel->isVisible()) << dialogs.texts().join(u'|').toStdString();
    // Nobody typed this amount: the shares 60 + 40 became it, the same rule that amountAfter is
    // tested for.
    EXPECT_EQ(panel->txtmonto->value(), Decimal(100));
    // The text comes from the account's row in cocatalogo, not from the concept, which is called
    // just "Timbres".
    EXPECT_EQ(panel->txtcdescripci->text(), QStringLiteral("Timbres fiscales"));
    // The tab order from the kind through the account to the amount.
    QStringList order;
    ASSERT_TRUE(activateWindow(window)) << "the window again, after the distribution's dialog";
    panel->cmbTipoTransac->setFocus();
    // (Leaving the amount would open the distribution again: the walk stops on it.)
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << order.join(u',').toStdString();
        order << QApplication::focusWidget()->objectName();
        // Six names need five Tabs: each round records the focused box first, and the round that
        // records txtmonto sends no key.
        if (i < 5) pressOnFocus(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"cmbTipoTransac", "txtDocumento", "cmbconcepto", "Txtccuentacon", "cmdBuscar", "txtmonto"}));
    panel->txtDocumento->setFocus();
    typeOnFocus(QStringLiteral("R-77"));
    saveScreenshot(window, QStringLiteral("cafpcajero-extraordinario"));
    // Enter saves; the next line's concept opens the distribution again and is left.
    modal.onModal<cofpmodcco>([](cofpmodcco* d) { d->reject(); });
    panel->txtDocumento->setFocus();
    pressOnFocus(Qt::Key_Return);
    // Return stored the first line and began a second one, whose distribution was rejected; that
    // second line must not reach the capture, so the size is 1 and not 2.
    ASSERT_EQ(window->capture().cur_catransacc.size(), 1u) << dialogs.texts().join(u'|').toStdString();
    // A reference into the vector: read it before anything adds or removes lines, as that could
    // leave it dangling.
    const auto& line = window->capture().cur_catransacc[0];
    EXPECT_EQ(line.nmontotran, Decimal(100));
    EXPECT_EQ(line.ccuentacon, QStringLiteral("4-101-01-01"));
    EXPECT_FALSE(line.cnombrcurs.isEmpty());
    EXPECT_TRUE(window->session().has(line.cnombrcurs)) << "the shares stay among the window's cursors";
    ASSERT_TRUE(activateWindow(window));
    // Escape is delivered to the focused widget, so the focus is first put inside the panel that
    // it should close.
    panel->cmbTipoTransac->setFocus();
    pressOnFocus(Qt::Key_Escape);
    ASSERT_FALSE(panel->isVisible());
    auto* grid = child<CursorGrid>(window, "grdTransac");
    QTableView* view = grid;
    ASSERT_NE(view, nullptr);
    QStringList headers;
    for (int c = 0; c < view->model()->columnCount(); ++c) headers << view->model()->headerData(c, Qt::Horizontal).toString();
    // The order is a contract for the cell checks, which go by position: column 2 is "Documento"
    // here, and column 7, "Intereses", is read in the next test.
    EXPECT_EQ(headers, (QStringList{"Transacción por", "Producto", "Documento", "Concepto", "Tipo de Abono", "Monto",
                                    "Amortización", "Intereses"}));
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), QStringLiteral("R-77"));
    EXPECT_EQ(child<txtmontost>(window, "txtnmonto_total")->value(), Decimal(100));
    saveScreenshot(window, QStringLiteral("cafpcajero-lineas"));
}

// Fills the capture directly instead of through the panel, to reach in one step a state with a
// draft's line, two forms of payment and stored debit notes.
TEST_P(WindowLinesPageTest, LimitDraftLinesAndDeletion) {
    // The limit equals the two lines placed below, so the window stands exactly at it; deleting
    // one line leaves 1 of 2 and frees the button again.
    exec("UPDATE caparametr SET ntranxreci = 2");
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr) << dialogs.texts().join(u'|').toStdString();
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    member(window);
    // A draft's line and a line of the desk, two forms of payment, debit notes of this
    // receipt at this desk and at another.
    auto draft = cashdesk::window::ReceiptCapture::draftLine(17, false, at(today, 9));
    draft.ctipotrans = QStringLiteral("Créditos");
    draft.cdocumento = QStringLiteral("OP-9");
    draft.nmontotran = Decimal(40);
    // Interest 3 and interest in arrears 2 share one grid column, which must read 5.00.
    draft.intereses = Decimal(3);
    draft.intcorrmor = Decimal(2);
    auto desk = cashdesk::window::ReceiptCapture::deskLine(at(today, 10));
    desk.ctipotrans = QStringLiteral("Extraordinarios");
    desk.nmontotran = Decimal(10);
    window->capture().cur_catransacc = {draft, desk};
    cashdesk::window::PaymentLine cash, cheque;
    cash.nmontoreci = cash.nmontoapli = Decimal(30);
    cheque.nmontoreci = cheque.nmontoapli = Decimal(20);
    window->capture().cur_formapago = {cash, cheque};
    // The number is taken from the window, so the notes inserted next belong to the receipt being
    // captured.
    const QString receipt = child<QLineEdit>(window, "txtnsigrec")->text().trimmed();
    // Both notes carry the same receipt number and differ in the desk. A deletion that went by
    // receipt alone would also remove the note of desk 002.
    exec("INSERT INTO senotasdeb (ccodigocaj, cnumrecibo, cnumenota, nmontonota) VALUES ('001', ?, 'N1', 5), ('002', ?, 'N2', 5)",
         {receipt, receipt});
    // Assigning the capture's vectors tells the widgets nothing: the lines are redrawn and the
    // buttons recalculated by these two calls before anything is checked.
    window->refreshLines();
    window->applyControlStates();
    // At the limit new line is disabled; reaching the panel another way says why.
    EXPECT_FALSE(child<QPushButton>(window, "cmdnueva_trans")->isEnabled());
    // Calls the panel directly, past the disabled button, to show that the limit is also enforced
    // there.
    window->openLinePanel();
    EXPECT_FALSE(window->linePanel()->isVisible());
    EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("El máximo número de transacciones por recibo es 2")));
    QTableView* view = child<CursorGrid>(window, "grdTransac");
    EXPECT_EQ(view->model()->index(0, 7).data().toString(), QStringLiteral("5.00")) << "interest and interest in arrears";
    // The draft's line, chosen with the keys, cannot be modified but is deleted.
    view->setFocus();
    // Ctrl+Home makes the first row current, which is the draft's line; both buttons below act on
    // that row.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QTest::mouseClick(child<QPushButton>(window, "cmdmodi_trans"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("La transacción corresponde a un giro en tránsito y no puede ser modificada"));
    EXPECT_FALSE(window->linePanel()->isVisible());
    // One click has three effects to check: the draft's line goes, two forms of payment become
    // one, and the note of desk 001 is deleted.
    QTest::mouseClick(child<QPushButton>(window, "cmdborra_trans"), Qt::LeftButton);
    ASSERT_EQ(window->capture().cur_catransacc.size(), 1u);
    EXPECT_EQ(window->capture().cur_catransacc[0].ctipotrans, QStringLiteral("Extraordinarios"));
    EXPECT_EQ(window->capture().cur_formapago.size(), 1u) << "the current form of payment went with the line";
    EXPECT_EQ(child<txtmontost>(window, "txttotalrecibido")->value(), Decimal());
    EXPECT_EQ(rows("SELECT ccodigocaj FROM senotasdeb"), QStringList{"002"}) << "the other desk keeps its notes";
    EXPECT_TRUE(child<QPushButton>(window, "cmdnueva_trans")->isEnabled()) << "below the limit again";
    saveScreenshot(window, QStringLiteral("cafpcajero-lineas-borrado"));
    // "Ver créditos" for the member opens the member's credits.
    auto* credits = child<QPushButton>(window, "cmdgirocred");
    // Asserted rather than expected, because the click below needs a button that is on screen.
    ASSERT_TRUE(credits->isVisible()) << "the cashier may see credits (cvedetcred)";
    EXPECT_FALSE(child<QPushButton>(window, "cmdgiroprod")->isVisible()) << "but not products";
    QTest::mouseClick(credits, Qt::LeftButton);
    EXPECT_TRUE(ScreenHost::instance().isOpen(QStringLiteral("cbfpgirocr")));
    EXPECT_FALSE(window->desk().values.vplc_producto);
}
