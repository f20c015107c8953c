// "Email" from the cashier window's voucher e-mail button: the member's address shown, a
// new one typed and kept as the member's (the voucher reads it from there), an address
// that is not one refused with nothing written, "Cancelar" changing nothing.
#include "../payments/ReceiptWindowFixture.h"

#include "Screenshots.h"
#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/views/cbfpcorreo.h"

#include <QTabWidget>

class VoucherMailScreenTest : public ReceiptWindowTest {
protected:
    // The button as the window shows it once a listed loan's draft was passed, pressed
    // with the space bar.
    cashdesk::views::cbfpcorreo* openFrom(cafpcajero* window) {
        auto* button = child<QPushButton>(window, "cmdcenvcorreo");
        auto* pages = child<QTabWidget>(window, "Pageframe2");
        for (int k = 0; k < pages->count(); ++k)
            if (pages->widget(k)->isAncestorOf(button)) pages->setCurrentIndex(k);
        button->setVisible(true);
        button->setFocus();
        pressOnFocus(Qt::Key_Space);
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (auto* mail = qobject_cast<cashdesk::views::cbfpcorreo*>(w)) return mail;
        return nullptr;
    }
};
VELNOR_DB_TEST_SUITE(VoucherMailScreenTest);

TEST_P(VoucherMailScreenTest, TheMembersAddressChangedWithKeys) {
    exec("UPDATE asmaestras SET cemailasoc = 'luis@correo.cr' WHERE cidasociad = 'M1'");
    struct Case { const char* label; const char* typed; Qt::Key button; const char* stored; bool stillOpen; };
    const Case cases[] = {
        {"not an address", "luis-correo", Qt::Key_Tab, "luis@correo.cr", true},
        {"Cancelar", "otro@correo.cr", Qt::Key_Backtab, "luis@correo.cr", false},
        {"a new address", " nuevo@correo.co.cr ", Qt::Key_Tab, "nuevo@correo.co.cr", false},
    };
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    for (const Case& c : cases) {
        dialogs.clear();
        ASSERT_TRUE(activateWindow(window)) << c.label;
        cashdesk::views::cbfpcorreo* mail = openFrom(window);
        ASSERT_NE(mail, nullptr) << c.label << dialogs.texts().join(u'|').toStdString();
        QPointer<QWidget> alive = mail;
        auto* box = child<QLineEdit>(mail, "txtcemailasoc");
        EXPECT_EQ(box->text(), text("SELECT cemailasoc FROM asmaestras WHERE cidasociad = 'M1'"))
            << c.label << ": the member's address is shown";
        if (!activate(mail)) GTEST_SKIP() << "the platform gives the screen no focus";
        EXPECT_EQ(QApplication::focusWidget(), box);
        typeOnFocus(QString::fromLatin1(c.typed));   // replaces the selected address
        if (c.button == Qt::Key_Backtab) {
            pressOnFocus(Qt::Key_Tab);
            pressOnFocus(Qt::Key_Tab);   // to "Cancelar"
        } else {
            pressOnFocus(Qt::Key_Tab);   // to "Aceptar"
        }
        if (c.stillOpen) saveScreenshot(mail, QStringLiteral("cbfpcorreo"));
        pressOnFocus(Qt::Key_Space);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(text("SELECT cemailasoc FROM asmaestras WHERE cidasociad = 'M1'"), QString::fromLatin1(c.stored)) << c.label;
        EXPECT_EQ(!alive.isNull(), c.stillOpen) << c.label;
        if (c.stillOpen) {
            EXPECT_EQ(dialogs.last().text, cashdesk::apply::CashTransactionApply::invalidAddressMessage()) << c.label;
            alive->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
