// The sign-in and the cashier window as a cashier uses them: the desk chosen and the
// password typed with keys from the menu option, the window opened on its desk with the
// desk claimed, freed when it closes; the refusals of the sign-in; a second sign-in only
// bringing the open window forward; the pages and header of the empty window.
#include "WindowFixture.h"
#include "ScreenTestHelpers.h"

#include "Keys.h"
#include "clases/controls/cmbingrsql.h"
#include "formas/cashdesk/window/cafpcajero.h"
#include "formas/cashdesk/window/cafpentrar.h"
#include "formas/cashdesk/window/cafpfirmas.h"

#include <QImage>
#include <QTemporaryDir>

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

class CashierWindowScreenTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The signed-in application user is the cashier, and the desk is free.
        signIn(QStringLiteral("CAJ01"));
        globalsForUpdate().vpbdfechahoy = today;
        exec("UPDATE cadefcajas SET cocupacion = 'D', ccodigousu = ''");
        exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca) VALUES ('002', 'Caja Dos')");
        exec("INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES ('CAJ01', '002')");
        addDeskCurrency("002", "001");
        grantRights(QStringLiteral("CAJ01"), QStringLiteral("1502001"), {1, 2, 3, 4, 5, 6});
        menulaunch::option(QStringLiteral("cafpentrar"), registerCashdeskScreens);
    }
    cafpentrar* openSignIn() {
        const ScreenInfo* info = menulaunch::option(QStringLiteral("cafpentrar"), registerCashdeskScreens);
        EXPECT_NE(info, nullptr);
        if (!info) return nullptr;
        return menulaunch::launch<cafpentrar>(*info);
    }
    cafpcajero* cashierWindow() {
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (auto* c = qobject_cast<cafpcajero*>(w)) return c;
        return nullptr;
    }
    QString occupationOf(const char* desk) {
        return text("SELECT cocupacion || '/' || ccodigousu FROM cadefcajas WHERE ccodigocaj = ?", {QString::fromLatin1(desk)});
    }
};
VELNOR_DB_TEST_SUITE(CashierWindowScreenTest);

// From the menu with keys: the second desk chosen with Down, Tab to the password, typed,
// Enter; the window opens on that desk, which is now the cashier's; closing frees it.
TEST_P(CashierWindowScreenTest, SignInWithKeysOpensTheWindowOnItsDesk) {
    cafpentrar* signIn = openSignIn();
    ASSERT_NE(signIn, nullptr);
    if (!activateWindow(signIn)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(signIn->windowTitle(), QStringLiteral("Entrar a caja"));
    EXPECT_EQ(child<QLineEdit>(signIn, "txtusuario")->text(), QStringLiteral("CAJ01"));
    EXPECT_EQ(QApplication::focusWidget(), child<cmbingrsql>(signIn, "cmbCaja"));
    saveScreenshot(signIn, QStringLiteral("cafpentrar"));
    pressOnFocus(Qt::Key_Down);
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(signIn, "txtclave"));
    typeOnFocus(QStringLiteral("errada"));
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Clave incorrecta"));
    EXPECT_EQ(signIn->intento, 1);
    EXPECT_TRUE(child<QLineEdit>(signIn, "txtclave")->text().isEmpty()) << "the typed text is not kept";
    typeOnFocus(QStringLiteral("clave-1"));
    pressOnFocus(Qt::Key_Return);
    QCoreApplication::processEvents();

    cafpcajero* window = cashierWindow();
    ASSERT_NE(window, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Caja Dos"));
    EXPECT_EQ(window->desk().codcaja, QStringLiteral("002"));
    EXPECT_EQ(window->desk().cajero, QStringLiteral("Carla Jiménez"));
    EXPECT_EQ(occupationOf("002"), QStringLiteral("O/CAJ01"));
    EXPECT_EQ(occupationOf("001"), QStringLiteral("D/"));
    EXPECT_FALSE(ScreenHost::instance().isOpen(QStringLiteral("cafpentrar")));
    EXPECT_EQ(number("SELECT nintentos FROM causuarios WHERE ccodusuaca = 'CAJ01'"), 0);

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(occupationOf("002"), QStringLiteral("D/"));
}

// A supervisor with the right password is refused and no desk is taken; no free desk
// means no window; with a cashier window open a second sign-in only brings it forward.
TEST_P(CashierWindowScreenTest, RefusalsAndTheOneWindow) {
    exec("UPDATE causuarios SET ctipousuar = 'S'");
    cafpentrar* signIn = openSignIn();
    ASSERT_NE(signIn, nullptr);
    child<QLineEdit>(signIn, "txtclave")->setText(QStringLiteral("clave-1"));
    signIn->enter();
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El usuario no esta definido como cajero"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(occupationOf("001"), QStringLiteral("D/"));
    EXPECT_EQ(cashierWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    exec("UPDATE causuarios SET ctipousuar = 'A'");
    signIn = openSignIn();
    ASSERT_NE(signIn, nullptr);
    child<QLineEdit>(signIn, "txtclave")->setText(QStringLiteral("clave-1"));
    signIn->enter();
    ASSERT_NE(cashierWindow(), nullptr);
    EXPECT_EQ(occupationOf("001"), QStringLiteral("O/CAJ01"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The second desk is still offered, but entering it only brings the open window up.
    signIn = openSignIn();
    ASSERT_NE(signIn, nullptr);
    child<cmbingrsql>(signIn, "cmbCaja")->setCurrentIndex(0);
    child<QLineEdit>(signIn, "txtclave")->setText(QStringLiteral("clave-1"));
    signIn->enter();
    EXPECT_EQ(occupationOf("002"), QStringLiteral("D/"));
    EXPECT_EQ(cashierWindow()->desk().codcaja, QStringLiteral("001"));
    closeAllScreens();

    exec("UPDATE cadefcajas SET cocupacion = 'O'");
    dialogs.clear();
    EXPECT_EQ(openSignIn(), nullptr);
    EXPECT_EQ(dialogs.last().text, cafpentrar::noDeskMessage());
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
}

// A desk taken by another workstation after the list was read: told so, the list read
// again without it, the window stays for another choice.
TEST_P(CashierWindowScreenTest, ADeskTakenMeanwhileIsToldAndTheListReadAgain) {
    cafpentrar* signIn = openSignIn();
    ASSERT_NE(signIn, nullptr);
    exec("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = 'OTRO' WHERE ccodigocaj = '001'");
    child<QLineEdit>(signIn, "txtclave")->setText(QStringLiteral("clave-1"));
    signIn->enter();
    EXPECT_TRUE(dialogs.anyContains(cafpentrar::deskTakenMessage()));
    EXPECT_EQ(occupationOf("001"), QStringLiteral("O/OTRO"));
    EXPECT_EQ(cashierWindow(), nullptr);
    auto* desks = child<cmbingrsql>(signIn, "cmbCaja");
    ASSERT_EQ(desks->count(), 1);
    EXPECT_EQ(desks->value().toString(), QStringLiteral("002"));
}

// A refused opening frees the desk the sign-in claimed, and the sign-in closes.
TEST_P(CashierWindowScreenTest, ARefusedOpeningFreesTheDesk) {
    // The launcher sets the working date from the server's clock.
    exec("UPDATE caparametr SET dproxcierr = ?", {at(QDate::currentDate().addDays(30))});
    cafpentrar* signIn = openSignIn();
    ASSERT_NE(signIn, nullptr);
    child<QLineEdit>(signIn, "txtclave")->setText(QStringLiteral("clave-1"));
    signIn->enter();
    EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("No es posible entrar a la caja")));
    EXPECT_EQ(cashierWindow(), nullptr);
    EXPECT_EQ(occupationOf("001"), QStringLiteral("D/"));
}

// The empty window: header, the two page frames with their pages in order, the day's
// receipts and the balances loaded; a screenshot of each page of the lower frame, and
// the header's tab order.
TEST_P(CashierWindowScreenTest, TheEmptyWindowAndItsPages) {
    addBalance("001", "10000", today);
    addReceipt("0000000001", at(today, 9), "D", "250");
    exec("UPDATE camonecaja SET nmontoidea = 20000");
    exec("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = 'CAJ01' WHERE ccodigocaj = '001'");
    cafpcajero* window = openCashierWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Caja Central"));
    auto* pages = child<QTabWidget>(window, "Pageframe2");
    ASSERT_EQ(pages->count(), 5);
    const QStringList captions = {QStringLiteral("Formas de Pago"), QStringLiteral("Giros en Tránsito del Cliente"),
                                  QStringLiteral("Transacciones del día"), QStringLiteral("Giros en tránsito pendientes"),
                                  QStringLiteral("Saldo Actual y Cierre")};
    const QStringList objects = {QStringLiteral("Page1"), QStringLiteral("Page4"), QStringLiteral("Page6"),
                                 QStringLiteral("Page2"), QStringLiteral("Page3")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pages->tabText(i), captions[i]);
        EXPECT_EQ(pages->widget(i)->objectName(), objects[i]);
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        saveScreenshot(window, QStringLiteral("cafpcajero-%1").arg(objects[i]));
    }
    EXPECT_EQ(child<QStackedWidget>(window, "Pageframe1")->count(), 2);
    EXPECT_FALSE(pages->widget(1)->isEnabled()) << "no member chosen yet";
    EXPECT_TRUE(pages->widget(2)->isEnabled());
    // The balances and the red cash field of a fund above the cash.
    EXPECT_EQ(child<QLineEdit>(window, "txtnsaldoefec")->text(), QStringLiteral("10,000.00"));
    EXPECT_TRUE(child<QLineEdit>(window, "txtnsaldoefec")->styleSheet().contains(QStringLiteral("red")));
    EXPECT_FALSE(child<QPushButton>(window, "cmdaplitran")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(window, "cmdnueva_trans")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(window, "cmdgirocred")->isVisibleTo(window));
    EXPECT_FALSE(child<QPushButton>(window, "cmdgiroprod")->isVisibleTo(window));

    // The header in the order a cashier types it.
    child<QLineEdit>(window, "txtnsigrec")->setEnabled(true);
    child<QLineEdit>(window, "Txtcidasociad")->setFocus();
    QCoreApplication::processEvents();
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        order << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        pressOnFocus(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("Txtcidasociad"), QStringLiteral("cmdBuscaSocio"),
                                  QStringLiteral("Botoninfoaso1"), QStringLiteral("txtcnombre"), QStringLiteral("combomoneda1")}));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(occupationOf("001"), QStringLiteral("D/"));
}

// The signature viewer: the member's own or the authorised person's picture; a missing
// path or file is told and nothing opens; F10 twice gives the normal size back.
TEST_P(CashierWindowScreenTest, SignatureOfTheMemberOrTheAuthorisedPerson) {
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("firma.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture));
    exec("INSERT INTO asmaestras (cidasociad, cnombrecom, crutafirma) VALUES ('M1', 'Luis', ''), ('M2', 'Ana', ?)",
         {folder.filePath(QStringLiteral("no-esta.png"))});
    exec("INSERT INTO caretiross (cidasociad, ccedulaaut, cnombreaut, crutafirma) VALUES ('M1', 'A1', 'Rosa', ?)", {picture});
    struct Case {
        const char *member, *authorised, *mode;
        bool opens;
    } cases[] = {{"M1", "", "1", false}, {"M2", "", "1", false}, {"M1", "A1", "2", true}, {"", "", "1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + "/" + c.authorised);
        dialogs.clear();
        QWidget* w = ScreenHost::instance().open(QStringLiteral("cafpfirmas"),
                                                 {QString::fromLatin1(c.member), QString::fromLatin1(c.authorised),
                                                  QString::fromLatin1(c.mode)});
        EXPECT_EQ(w != nullptr, c.opens);
        if (!c.opens && *c.member) EXPECT_EQ(dialogs.last().text, cafpfirmas::notFoundMessage());
        if (!c.opens && !*c.member) EXPECT_TRUE(dialogs.empty());
        if (auto* viewer = qobject_cast<cafpfirmas*>(w)) {
            saveScreenshot(viewer, QStringLiteral("cafpfirmas"));
            const QSize normal = viewer->size();
            QTest::keyClick(viewer, Qt::Key_F10);
            QTest::keyClick(viewer, Qt::Key_F10);
            EXPECT_FALSE(viewer->isMaximized());
            EXPECT_EQ(viewer->size(), normal);
            QTest::keyClick(viewer, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(ScreenHost::instance().isOpen(QStringLiteral("cafpfirmas")));
        }
    }
}

}  // namespace
