// "Ver créditos" and "Ver productos" from the cashier window's lines page: each opens the
// member's loans with a balance or the member's product instances, none of another member,
// the window held while it is open, and "Salir" closes it with the keys.
#include "../header/HeaderFixture.h"

#include "Keys.h"
#include "Screenshots.h"
#include "clases/grid/CursorGrid.h"
#include "formas/cashdesk/views/MemberHoldingsView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cashdesk::views::MemberHoldingsView;

// Opens the two holdings screens from the cashier window by keyboard and compares what they list
// with rows seeded for two members. The path runs through the window: windowFor enters the member,
// press works the button, shown finds the resulting screen among those ScreenHost has open, and
// column reads its grid. Both screens are the same class, told apart only by object name. The
// cashier window is disabled while one is up, so a holdings screen has to be closed before the
// next button can be pressed.
class MemberHoldingsViewTest : public CashierWindowTest {
protected:
    // A skip or fatal failure in the base SetUp returns only from that function, so it is checked
    // again before any row is written.
    void SetUp() override {
        CashierWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE causuarios SET cvedetprod = 'S' WHERE ccodusuaca = 'CAJ01'");
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda) VALUES ('L01', 'Vivienda', '001'),"
             " ('L02', 'Consumo', '001')");
        // OP0 is paid up, OP9 belongs to another member.
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, nmontoapro, ncuotapres, dfepagreal)"
             " VALUES ('OP2', 'M1', 'L02', 1500.5, 2000, 120, ?), ('OP1', 'M1', 'L01', 0.01, 900, 90, ?),"
             " ('OP0', 'M1', 'L01', 0, 500, 50, ?), ('OP9', 'M2', 'L01', 800, 800, 80, ?)",
             {today, today, today, today});
        // M1 and M2 hold the same product, so only the member filter keeps the 99 out. Principal
        // and interest differ (2500 and 12.5) so that the expected "2,500.00" shows the interest
        // is not added in.
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda) VALUES ('0002', 'Ahorro a la vista', '001')");
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, nmtocuotas)"
             " VALUES ('M1', '0002', '001', 2500, 12.5, 25), ('M2', '0002', '001', 99, 0, 9)");
    }
    // Null means either no window or no focus, and the tests skip on both. The member is typed and
    // left with Tab, since keys go to whichever widget holds the focus.
    cafpcajero* windowFor(const char* member) {
        cafpcajero* window = openWindow();
        if (!window) return nullptr;
        if (!activateWindow(window)) return nullptr;
        child<QLineEdit>(window, "Txtcidasociad")->setFocus();
        typeOnFocus(QString::fromLatin1(member));
        pressOnFocus(Qt::Key_Tab);
        return window;
    }
    // The button pressed with the space bar, as a cashier tabbing to it would.
    static void press(QWidget* window, const char* button) {
        auto* b = child<QPushButton>(window, button);
        // A failed assertion returns from press alone, not from the test, so callers still check
        // that the screen was found.
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << button;
        b->setFocus();
        pressOnFocus(Qt::Key_Space);
    }
    static MemberHoldingsView* shown(const char* name) {
        MemberHoldingsView* found = nullptr;
        int count = 0;
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (w->objectName() == QLatin1String(name)) {
                found = qobject_cast<MemberHoldingsView*>(w);
                ++count;
            }
        // A non-fatal check, because a function returning a value cannot use ASSERT; with
        // duplicates the last one found is returned.
        EXPECT_LE(count, 1) << name << " opened twice";
        return found;
    }
    static QStringList column(MemberHoldingsView* view, int c) {
        QStringList out;
        auto* m = child<CursorGrid>(view, "grdDetalle")->model();
        // Reads the display text, so amounts compare as formatted: 1500.5 becomes "1,500.50".
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
        return out;
    }
};
VELNOR_DB_TEST_SUITE(MemberHoldingsViewTest);

TEST_P(MemberHoldingsViewTest, CreditsAndProductsOfTheMember) {
    cafpcajero* window = windowFor("M1");
    if (!window) GTEST_SKIP() << "no window or no focus: " << dialogs.texts().join(u'|').toStdString();
    press(window, "cmdgirocred");
    MemberHoldingsView* credits = shown("cbfpgirocr");
    ASSERT_NE(credits, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(credits->windowTitle(), QStringLiteral("Ver créditos"));
    // OP2 is inserted before OP1, so the expected order is not that of insertion.
    EXPECT_EQ(column(credits, 0), (QStringList{"OP1", "OP2"})) << "a cent still owed lists, paid-up and others' do not";
    EXPECT_EQ(column(credits, 1), (QStringList{"Vivienda", "Consumo"}));
    EXPECT_EQ(column(credits, 3), (QStringList{"0.01", "1,500.50"}));
    EXPECT_TRUE(child<QLabel>(credits, "lblAsociado")->text().startsWith(QStringLiteral("M1 - Luis Mora")));
    // The desk's flag is false after the credits button and true after the products one.
    EXPECT_FALSE(window->desk().values.vplc_producto);
    saveScreenshot(credits, QStringLiteral("cbfpgirocr"));
    EXPECT_FALSE(window->isEnabled()) << "the window waits for the screen";
    // "Salir" with the keys.
    QPointer<MemberHoldingsView> closing = credits;
    if (!activate(credits)) GTEST_SKIP() << "the platform gives the screen no focus";
    child<QPushButton>(credits, "cmdSalir")->setFocus();
    pressOnFocus(Qt::Key_Space);
    // Deferred deletions wait for the event loop; sending them now lets the QPointer turn null
    // before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(shown("cbfpgirocr"), nullptr);

    // The focus was on the closed screen, so the window is activated again before the next key
    // press.
    ASSERT_TRUE(activateWindow(window));
    press(window, "cmdgiroprod");
    MemberHoldingsView* products = shown("cbfpgiropr");
    ASSERT_NE(products, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(products->windowTitle(), QStringLiteral("Ver productos"));
    EXPECT_EQ(column(products, 0), QStringList{"Ahorro a la vista"});
    EXPECT_EQ(column(products, 3), QStringList{"2,500.00"});
    EXPECT_TRUE(window->desk().values.vplc_producto);
    saveScreenshot(products, QStringLiteral("cbfpgiropr"));
    products->close();
}

TEST_P(MemberHoldingsViewTest, AMemberWithNothingToShowIsToldSo) {
    // No loan is seeded for M3: the screen still opens, with an empty grid and the message at the
    // end of its label.
    cafpcajero* window = windowFor("M3");
    if (!window) GTEST_SKIP() << "no window or no focus: " << dialogs.texts().join(u'|').toStdString();
    press(window, "cmdgirocred");
    MemberHoldingsView* credits = shown("cbfpgirocr");
    ASSERT_NE(credits, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(column(credits, 0).isEmpty());
    EXPECT_TRUE(child<QLabel>(credits, "lblAsociado")->text().endsWith(
        MemberHoldingsView::noRowsMessage(MemberHoldingsView::Kind::Credits)));
    credits->close();
}
