// The header of the cashier window as a cashier uses it: a member id typed and left with
// Tab, the member search confirmed with Enter, the withdrawal's authorised person, the
// signature viewer from the header, the pending charges from the new-line button, and the
// tab order through the header; screenshots of a deposit's and a withdrawal's header.
#include "HeaderFixture.h"

#include "Keys.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/cashdesk/window/cafpcajero.h"
#include "formas/cashdesk/window/cafpfirmas.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class HeaderScreenTest : public CashierWindowTest {
protected:
    QWidget* focused() { return QApplication::focusWidget(); }
    // A click on an option's caption, where the option takes it.
    static void clickOption(optiongroupqx* group, int n) {
        QRadioButton* option = group->option(n);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
};
VELNOR_DB_TEST_SUITE(HeaderScreenTest);

// The id typed and left with Tab: the member's name, locked; an unknown id told and
// emptied. "Retiro" clicked: the authorised person's section; "Depósito" hides it again.
TEST_P(HeaderScreenTest, TheMemberTypedAndLeftAndTheWithdrawalsSection) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* id = child<QLineEdit>(window, "Txtcidasociad");
    auto* name = child<QLineEdit>(window, "txtcnombre");
    EXPECT_EQ(child<QLabel>(window, "lbtetiquet4")->text(), s("Identificación del  Asociado "));
    id->setFocus();
    typeOnFocus(QStringLiteral("M9"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, s("El  Asociado  no está definido"));
    EXPECT_TRUE(id->text().isEmpty());
    EXPECT_FALSE(name->isReadOnly());

    id->setFocus();
    typeOnFocus(QStringLiteral("M1"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(name->text(), QStringLiteral("Luis Mora"));
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(focused(), child<QPushButton>(window, "cmdBuscaSocio"));
    auto* pages = child<QTabWidget>(window, "Pageframe2");
    EXPECT_TRUE(pages->widget(1)->isEnabled()) << "the member's drafts";
    EXPECT_TRUE(pages->widget(3)->isEnabled()) << "the pending drafts";
    QCoreApplication::processEvents();
    saveScreenshot(window, QStringLiteral("cafpcajero-header-deposito"));

    auto* movement = child<optiongroupqx>(window, "optTipmov");
    dialogs.clear();
    clickOption(movement, 2);
    EXPECT_EQ(movement->value(), 2) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(child<QLabel>(window, "lbtetiquet3")->isVisibleTo(window));
    EXPECT_TRUE(child<QLineEdit>(window, "txtccedulaaut")->isVisibleTo(window));
    EXPECT_TRUE(child<QPushButton>(window, "cmdBucaAut")->isVisibleTo(window));
    EXPECT_FALSE(child<QPushButton>(window, "cmdnueva_fpago")->isEnabled()) << "a withdrawal takes no forms of payment";
    EXPECT_EQ(name->text(), QStringLiteral("Luis Mora")) << "the member validated again";
    QCoreApplication::processEvents();
    saveScreenshot(window, QStringLiteral("cafpcajero-header-retiro"));
    clickOption(movement, 1);
    EXPECT_FALSE(child<QLabel>(window, "lbtetiquet3")->isVisibleTo(window));
    EXPECT_FALSE(child<QLineEdit>(window, "txtccedulaaut")->isVisibleTo(window));

    // On a closed desk the choice is refused and the option goes back.
    exec("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre) VALUES ('001', '001', ?)", {at(today, 19)});
    clickOption(movement, 2);
    EXPECT_EQ(dialogs.last().text, s("La caja está cerrada por lo que no puede realizar este proceso"));
    EXPECT_EQ(movement->value(), 1);
}

// The member search opened with its button and confirmed with Enter on the chosen row:
// only the served employer's members, the id taken and validated.
TEST_P(HeaderScreenTest, TheMemberSearchConfirmedWithEnter) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    ModalScript script;
    QString title;
    QStringList shown;
    script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        title = w->windowTitle();
        for (int r = 0; r < w->rows().rowCount(); ++r) shown << w->rows().value(r, "cidasociad").toString();
        auto* grid = w->findChild<QTableView*>(QStringLiteral("grdbusqueda"));
        if (!grid || !activateWindow(w)) return w->reject();
        grid->setFocus();
        const int m3 = shown.indexOf(QStringLiteral("M3"));
        grid->setCurrentIndex(grid->model()->index(m3, 0));
        pressOnFocus(Qt::Key_Return);
    });
    QTest::mouseClick(child<QPushButton>(window, "cmdBuscaSocio"), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Buscar  Asociados "));
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("M1"), QStringLiteral("M3")})) << "M2's employer is not served";
    EXPECT_EQ(child<QLineEdit>(window, "Txtcidasociad")->text(), QStringLiteral("M3"));
    EXPECT_EQ(child<QLineEdit>(window, "txtcnombre")->text(), QStringLiteral("Eva Ruiz"));
}

// The authorised person's signature from the header, not the member's; F10 twice and a
// double click toggle the size, Esc closes.
TEST_P(HeaderScreenTest, TheSignatureOfTheAuthorisedPersonFromTheHeader) {
    QTemporaryDir folder;
    const QString own = folder.filePath(QStringLiteral("socio.png")), other = folder.filePath(QStringLiteral("autorizado.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(own));
    QImage wide(90, 30, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    ASSERT_TRUE(wide.save(other));
    exec("UPDATE asmaestras SET crutafirma = ? WHERE cidasociad = 'M1'", {own});
    exec("INSERT INTO caretiross (cidasociad, ccedulaaut, cnombreaut, crutafirma) VALUES ('M1', 'A1', 'Rosa Solano', ?)", {other});
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* id = child<QLineEdit>(window, "Txtcidasociad");
    id->setFocus();
    typeOnFocus(QStringLiteral("M1"));
    pressOnFocus(Qt::Key_Tab);
    clickOption(child<optiongroupqx>(window, "optTipmov"), 2);
    ModalScript script;
    script.onModal<BUSQUEDAS>([](BUSQUEDAS* w) { w->aceptar(); });
    QTest::mouseClick(child<QPushButton>(window, "cmdBucaAut"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(window, "txtcnombreaut")->text(), QStringLiteral("Rosa Solano"));

    QTest::mouseClick(child<QPushButton>(window, "cmdFirma"), Qt::LeftButton);
    cafpfirmas* viewer = nullptr;
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (auto* v = qobject_cast<cafpfirmas*>(w)) viewer = v;
    ASSERT_NE(viewer, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(child<QLabel>(viewer, "Image1")->pixmap().size(), QSize(90, 30)) << "the authorised person's picture";
    saveScreenshot(viewer, QStringLiteral("cafpfirmas-autorizado"));
    const QSize normal = viewer->size();
    QTest::keyClick(viewer, Qt::Key_F10);
    EXPECT_TRUE(viewer->isMaximized());
    QTest::keyClick(viewer, Qt::Key_F10);
    EXPECT_FALSE(viewer->isMaximized());
    EXPECT_EQ(viewer->size(), normal);
    QTest::mouseDClick(child<QLabel>(viewer, "Image1"), Qt::LeftButton);
    EXPECT_TRUE(viewer->isMaximized());
    QTest::mouseDClick(child<QLabel>(viewer, "Image1"), Qt::LeftButton);
    EXPECT_FALSE(viewer->isMaximized());
    QTest::keyClick(viewer, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ScreenHost::instance().isOpen(QStringLiteral("cafpfirmas")));
}

// The new-line button of a member with pending charges: the lines come in once, whatever
// the presses.
TEST_P(HeaderScreenTest, PendingChargesFromTheNewLineButtonOnce) {
    exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, ccuentacon, cligasocio, ccodoperad) VALUES ('A', 'Afiliación', '1',"
         " 'S', 'D')");
    exec("INSERT INTO caderconex (ccodusuaca, ccodconcep) VALUES ('CAJ01', 'A')");
    exec("INSERT INTO caextraxso (cidasociad, ccodconcep, nmontocarg) VALUES ('M1', 'A', 12.5)");
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    child<QLineEdit>(window, "Txtcidasociad")->setFocus();
    typeOnFocus(QStringLiteral("M1"));
    pressOnFocus(Qt::Key_Tab);
    auto* newLine = child<QPushButton>(window, "cmdnueva_trans");
    QTest::mouseClick(newLine, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Control"));
    EXPECT_EQ(child<optiongroupqx>(window, "opgTipoTran")->value(), 2);
    if (newLine->isEnabled()) QTest::mouseClick(newLine, Qt::LeftButton);
    EXPECT_EQ(window->capture().cur_catransacc.size(), 1u);
    EXPECT_EQ(child<QLineEdit>(window, "txtnmonto_total")->text(), QStringLiteral("12.50"));
    EXPECT_FALSE(child<QLineEdit>(window, "Txtcidasociad")->isEnabled()) << "the header is locked once the receipt has lines";
}

// The keyboard order through the header, and the receipt number typed at a desk that
// numbers by hand: refused while taken, padded when new.
TEST_P(HeaderScreenTest, TheTabOrderAndTheReceiptNumberTypedByHand) {
    exec("UPDATE cadefcajas SET cconsecman = 'S'");
    addReceipt("0000000123", at(today, 9));
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* number = child<QLineEdit>(window, "txtnsigrec");
    ASSERT_TRUE(number->isEnabled());
    number->setFocus();
    typeOnFocus(QStringLiteral("123"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, s("El número ya existe."));
    EXPECT_EQ(focused(), number);
    number->selectAll();
    typeOnFocus(QStringLiteral("124"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(number->text(), QStringLiteral("0000000124"));
    // A click on the next receipt's label shows the desk's counter.
    exec("UPDATE cadefcajas SET nnumrecibo = 125");
    auto* next = child<QLabel>(window, "lblnextrec");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(next->text(), QStringLiteral("Siguiente recibo :       125"));

    number->setFocus();
    QStringList order;
    for (int i = 0; i < 9; ++i) {
        order << (focused() ? focused()->objectName() : QString());
        pressOnFocus(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("txtnsigrec"), QStringLiteral("Option1"), QStringLiteral("Option1"),
                                  QStringLiteral("Txtcidasociad"), QStringLiteral("cmdBuscaSocio"),
                                  QStringLiteral("Botoninfoaso1"), QStringLiteral("txtcnombre"), QStringLiteral("combomoneda1"),
                                  QStringLiteral("txtDescripcion")}));
}

}  // namespace
