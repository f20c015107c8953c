// The products and credits panels on the running inquiry: filled at each member, the
// filter and the currency switch driven with keys and clicks, the row colours, the
// totals and the detail buttons' messages.
#include "InquiryFixture.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtmontost.h"
#include "clases/forms/ColourCodes.h"
#include "clases/grid/CursorGrid.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "support/Keys.h"
#include "support/Screenshots.h"
#include "support/MenuLaunch.h"
#include "formas/members/MembersScreens.h"
#include "formas/members/inquiry/views/ASFRCRPRGR.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Amounts are built from text, so expected values never pass through binary floating point.
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Gives each test member A1 with two instances of one product and two loans, where one of each
// pair has a zero amount. That pairing makes the filters visible: a panel opened on balances lists
// one row of the two. The totals the tests expect, 250 and 800, come from the other row of each
// pair.
class InquiryPanelsScreenTest : public InquiryTest {
protected:
    void SetUp() override {
        InquiryTest::SetUp();
        // A return inside the base set-up leaves only the base, so the check is repeated here.
        // Without it the inserts below would run after a skipped or failed set-up.
        if (IsSkipped() || HasFatalFailure()) return;
        condition();
        member(QStringLiteral("A1"), QStringLiteral("SOLIS VEGA ANA"));
        insert(QStringLiteral("decdeducci"), {{QStringLiteral("ccoddeducc"), QStringLiteral("0001")},
                                              {QStringLiteral("cdesdeducc"), QStringLiteral("Ahorro ordinario")},
                                              {QStringLiteral("cconsultus"), QStringLiteral("N")}});
        // The colour code of this procedure is what the row colour check rests on. Instance 001
        // below points to it through ccodigoges.
        insert(QStringLiteral("plgestione"), {{QStringLiteral("ccodigoges"), QStringLiteral("0001")},
                                              {QStringLiteral("ccolorgest"), QStringLiteral("1")},
                                              {QStringLiteral("cdetagesti"), QStringLiteral("Cobro judicial")}});
        // Instance 001 has a principal of 250 and procedure 0001. Instance 002 has zero and
        // procedure 0000, for which this set-up adds no row.
        for (const auto& [number, principal, procedure] : {std::tuple{"001", "250", "0001"}, std::tuple{"002", "0", "0000"}})
            insert(QStringLiteral("dededucaso"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                                  {QStringLiteral("ccoddeducc"), QStringLiteral("0001")},
                                                  {QStringLiteral("cnumdeducc"), QString::fromLatin1(number)},
                                                  {QStringLiteral("nmtoprinci"), dec(principal)},
                                                  {QStringLiteral("nmtocuotas"), dec("25")},
                                                  {QStringLiteral("ccodigoges"), QString::fromLatin1(procedure)}});
        insert(QStringLiteral("crcodlinea"), {{QStringLiteral("ccodigolin"), QStringLiteral("L")},
                                              {QStringLiteral("cdetalleli"), QStringLiteral("Personal")}});
        loan(QStringLiteral("OP1"), QStringLiteral("A1"), "800");
        loan(QStringLiteral("OP2"), QStringLiteral("A1"), "0");
        // The loan builder does not fill the credit line, so it is set afterwards. The statement
        // has no WHERE and reaches just the loans already inserted, which is why it comes last.
        conn().exec(QStringLiteral("UPDATE crprestamo SET ccodigolin = 'L'"));
    }
};

// The steps build on one another on a single screen: the filter moved here is what the later
// change of member must put back, so their order matters.
TEST_P(InquiryPanelsScreenTest, PanelsFillAtEachMemberAndFollowTheFilterAndSwitch) {
    auto screen = openFor(QStringLiteral("A1"));
    inquiry::InquiryPanel* products = screen->productsPanel();
    inquiry::InquiryPanel* credits = screen->creditsPanel();
    // Fatal, because both pointers are dereferenced from here on.
    ASSERT_TRUE(products && credits);
    EXPECT_EQ(products->grid()->model()->rowCount(), 1);
    EXPECT_EQ(products->grid()->model()->columnCount(), 21);
    EXPECT_EQ(credits->grid()->model()->rowCount(), 1);
    EXPECT_EQ(credits->grid()->model()->columnCount(), 32);
    EXPECT_EQ(credits->grid()->model()->headerData(31, Qt::Horizontal).toString(), "Factura");
    // The row of a procedure coded "1" is red.
    EXPECT_EQ(products->grid()->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), colourcodes::colourOf("1"));
    // Guards the check before it: if both codes gave the same colour, that equality would prove
    // nothing about the procedure.
    EXPECT_NE(colourcodes::colourOf("1"), colourcodes::colourOf("0"));
    EXPECT_EQ(screen->findChild<txtmontost*>(QStringLiteral("txtnmtoprinci"))->value(), dec("250"));
    EXPECT_EQ(screen->findChild<txtmontost*>(QStringLiteral("txtnsaldocred"))->value(), dec("800"));
    saveScreenshot(screen.get(), QStringLiteral("asfpconaso-panels"));

    // "Todos" chosen with the keyboard lists the loan without balance, lowest first.
    credits->filter()->option(1)->setFocus();
    // The arrow key moves the choice from the first option to the next, so the value goes from 1
    // to 2 by the same path a user takes.
    QTest::keyClick(credits->filter()->option(1), Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(credits->filter()->value(), 2);
    EXPECT_EQ(credits->grid()->model()->rowCount(), 2);
    // Both loans are listed now, and OP2 with 0 comes before OP1 with 800.
    EXPECT_EQ(credits->grid()->model()->index(0, 1).data().toString(), "OP2");
    EXPECT_FALSE(credits->notice()->isVisible());
    // The switch, toggled with the space bar, reloads what the filter shows.
    products->currency()->setFocus();
    QTest::keyClick(products->currency(), Qt::Key_Space);
    // The switch starts checked, so one toggle leaves it off. The products filter was not touched,
    // hence still one row below.
    EXPECT_FALSE(products->currency()->isChecked());
    EXPECT_EQ(products->grid()->model()->rowCount(), 1);
    // A click on "Local" toggles it back.
    QTest::mouseClick(screen->findChild<QLabel*>(QStringLiteral("Lbtetiquet7")), Qt::LeftButton);
    EXPECT_TRUE(products->currency()->isChecked());

    // A new member puts the filters back to "Con saldos"; the switch keeps its state.
    member(QStringLiteral("B2"), QStringLiteral("MORA ROJAS LUIS"));
    // The same screen is moved to another member instead of opening a new one. Only so can the
    // filter be seen to return from 2 to 1.
    ASSERT_TRUE(screen->showMember(QStringLiteral("B2"), asfpconaso::Way::Opening));
    EXPECT_EQ(credits->filter()->value(), 1);
    EXPECT_EQ(products->grid()->model()->rowCount(), 0);
    dialogs.clear();
    QTest::mouseClick(products->detail(), Qt::LeftButton);
    QTest::mouseClick(credits->detail(), Qt::LeftButton);
    // The whole list is compared, in click order, so an extra message from either button would
    // fail too.
    EXPECT_EQ(dialogs.texts(), QStringList({"El asociado no posee productos.", "No existen créditos, no se puede continuar"}));
}

// The products panel's detail button, pressed with the keys on the row: the instance's
// figures in "Detalle de productos", closed with "Salir".
TEST_P(InquiryPanelsScreenTest, TheProductDetailOfTheRow) {
    ASSERT_NE(menulaunch::option(QStringLiteral("asfpconpro"), registerMembersScreens), nullptr);
    auto screen = openFor(QStringLiteral("A1"));
    inquiry::InquiryPanel* products = screen->productsPanel();
    ASSERT_EQ(products->grid()->model()->rowCount(), 1);
    // The key presses below go to whatever holds the focus. Where the platform activates no window
    // they would reach nothing, so the test is skipped instead of failing.
    if (!activateWindow(screen.get())) GTEST_SKIP() << "no window takes the focus on this platform";
    products->grid()->setFocus();
    pressOnFocus(Qt::Key_Down);
    products->detail()->setFocus();
    pressOnFocus(Qt::Key_Space);
    QWidget* detail = nullptr;
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (w->objectName() == QLatin1String("asfpconpro")) detail = w;
    // The detail may be refused with a message instead of opening, so the texts of the dialogs are
    // printed to show why it is missing.
    ASSERT_NE(detail, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Detalle de productos"));
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("lblProducto"))->text(),
              QStringLiteral("0001 - Ahorro ordinario, número 001"));
    // The set-up's 250 and 25 must appear with two decimals, in boxes that cannot be edited.
    for (const auto& [box, value] : {std::pair{"txtnmtoprinci", "250.00"}, std::pair{"txtnmtocuotas", "25.00"}}) {
        auto* edit = detail->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        EXPECT_EQ(edit->text(), QString::fromLatin1(value)) << box;
        EXPECT_TRUE(edit->isReadOnly()) << box;
    }
    saveScreenshot(detail, QStringLiteral("asfpconpro"));
    // A QPointer turns null when its widget is destroyed, while the plain pointer would be left
    // dangling. It has to be taken before the key that closes the detail.
    QPointer<QWidget> alive = detail;
    if (!activateWindow(detail)) GTEST_SKIP() << "the platform gives the detail no focus";
    pressOnFocus(Qt::Key_Space);   // "Salir" has the focus
    // A widget released with deleteLater is destroyed only when its deferred delete event is
    // handled. Sending those events here makes the check below independent of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// "Posición financiera" pressed with the keys: the panels' totals in the chart and the
// net position.
TEST_P(InquiryPanelsScreenTest, TheFinancialPositionOfTheTotals) {
    ASSERT_NE(menulaunch::option(QStringLiteral("ASFRCRPRGR"), registerMembersScreens), nullptr);
    auto screen = openFor(QStringLiteral("A1"));
    if (!activateWindow(screen.get())) GTEST_SKIP() << "no window takes the focus on this platform";
    screen->findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
    pressOnFocus(Qt::Key_Space);
    inquiry::views::ASFRCRPRGR* chart = nullptr;
    // The chart is found among the open screens by its type, since the test needs its savings and
    // debts and not just its widgets.
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (auto* c = qobject_cast<inquiry::views::ASFRCRPRGR*>(w)) chart = c;
    ASSERT_NE(chart, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(chart->windowTitle(), QString::fromUtf8("Posición financiera"));
    // Comparing with a filled optional makes a total that was never set fail, instead of passing
    // for some number.
    EXPECT_EQ(chart->savings(), std::optional<Decimal>(dec("250")));
    EXPECT_EQ(chart->debts(), std::optional<Decimal>(dec("800")));
    // The net position is 250 - 800 = -550, so the label must keep the minus sign and two
    // decimals.
    EXPECT_EQ(chart->findChild<QLabel*>(QStringLiteral("lblPosicion"))->text(),
              QStringLiteral("Posición neta (ahorros menos créditos): -550.00"));
    EXPECT_TRUE(chart->findChild<QLabel*>(QStringLiteral("lblAsociado"))->text().endsWith(QStringLiteral("SOLIS VEGA ANA")));
    saveScreenshot(chart, QStringLiteral("ASFRCRPRGR"));
    chart->close();
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so a new
// fixture of this kind needs its own line here.
VELNOR_DB_TEST_SUITE(InquiryPanelsScreenTest);

}  // namespace
