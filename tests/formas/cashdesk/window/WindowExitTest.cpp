// Leaving the cashier window with keys: Esc while a cheque form of payment is typed (the
// focus in an empty bank list) only ends that entry; with a captured, unapplied receipt
// Esc and "Salir" ask before the capture is dropped (No stays with the receipt whole, Yes
// leaves and frees the desk); an empty receipt is left without a question, and a window
// whose exit is disabled is not closed at all.
#include "../payments/ReceiptWindowFixture.h"

#include "clases/controls/cmbingrsql.h"
#include "formas/cashdesk/payments/PaymentEntryPage.h"
#include "formas/cashdesk/window/WindowClosing.h"

#include <QPointer>

using cashdesk::payments::PaymentEntryPage;

namespace {

class WindowExitTest : public ReceiptWindowTest {
protected:
    bool stillOpen(const QPointer<cafpcajero>& window) {
        QCoreApplication::processEvents();
        return window && window->isVisible();
    }
    int questionsAsked() const { return int(dialogs.texts().count(cashdesk::window::unappliedReceiptQuestion())); }
};
VELNOR_DB_TEST_SUITE(WindowExitTest);

TEST_P(WindowExitTest, EscEndsTheEntryThenAsksBeforeDroppingTheReceipt) {
    // No active bank: the cheque's "Inst. bancaria" list is empty.
    exec("UPDATE cainstbanc SET cbanactivo = 'N'");
    QPointer<cafpcajero> window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    PaymentEntryPage* entry = beginPaymentAfterADeposit(window);
    ASSERT_NE(entry, nullptr);
    pressOnFocus(Qt::Key_Down);   // the cheque
    ASSERT_EQ(entry->form(), QStringLiteral("02"));
    entry->cmbBanco->setFocus();
    ASSERT_EQ(entry->cmbBanco->count(), 0);
    EXPECT_FALSE(child<QPushButton>(window, "Cmdsalirforma1")->isEnabled());
    // Closing from outside the window's exit is refused too while the entry is open.
    window->close();
    ASSERT_TRUE(stillOpen(window));
    EXPECT_EQ(questionsAsked(), 0);

    pressOnFocus(Qt::Key_Escape);
    ASSERT_TRUE(stillOpen(window)) << "Esc in the entry closed the window";
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(window->capture().editando_formapago);
    EXPECT_EQ(window->capture().cur_catransacc.size(), 1u);
    EXPECT_EQ(questionsAsked(), 0);
    EXPECT_EQ(occupation(), QStringLiteral("O/CAJ01"));

    // The window's exit, by Esc: asked, No keeps the receipt.
    dialogs.answer(Dialogs::No);
    pressOnFocus(Qt::Key_Escape);
    ASSERT_TRUE(stillOpen(window));
    ASSERT_EQ(questionsAsked(), 1);
    EXPECT_EQ(dialogs.last().buttons, Dialogs::YesNo);
    EXPECT_EQ(dialogs.last().defaultButton, Dialogs::No);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Salir de la caja"));
    EXPECT_EQ(window->capture().cur_catransacc.size(), 1u);
    EXPECT_EQ(occupation(), QStringLiteral("O/CAJ01"));

    // "Salir" clicked: asked again, Yes leaves and frees the desk.
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(child<QPushButton>(window, "Cmdsalirforma1"), Qt::LeftButton);
    EXPECT_FALSE(stillOpen(window));
    EXPECT_EQ(questionsAsked(), 2);
    EXPECT_EQ(occupation(), QStringLiteral("D/"));
}

// A line being typed: the window's exit is disabled and Esc stays the panel's; an empty
// receipt is left by Esc with no question.
TEST_P(WindowExitTest, NoQuestionForAnEmptyReceiptAndNoExitWhileALineIsTyped) {
    QPointer<cafpcajero> window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_trans"), Qt::LeftButton);
    ASSERT_TRUE(window->capture().editando_transaccion);
    window->close();
    ASSERT_TRUE(stillOpen(window));
    pressOnFocus(Qt::Key_Escape);
    ASSERT_TRUE(stillOpen(window)) << "Esc in the line panel closed the window";
    EXPECT_FALSE(window->capture().editando_transaccion);
    EXPECT_TRUE(window->capture().cur_catransacc.empty());
    ASSERT_TRUE(activateWindow(window));
    child<QWidget>(window, "grdTransac")->setFocus();

    pressOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(stillOpen(window));
    EXPECT_EQ(questionsAsked(), 0);
    EXPECT_EQ(occupation(), QStringLiteral("D/"));
}

}  // namespace
