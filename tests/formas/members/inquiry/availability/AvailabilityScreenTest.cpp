// The credit availability as a user reaches it: the inquiry's option "Disponible de
// créditos" opens asfpdispon for the member on display, whose buttons show the one-line
// view (a line chosen with the keys in its picker) and the all-lines view; from the menu
// it refuses.
#include "AvailabilityFixture.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/txtmontost.h"
#include "clases/forms/FormGroup.h"
#include "clases/grid/CursorGrid.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "formas/members/inquiry/availability/asfpdispon.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace availability;

namespace {

// One global line, one line with its own settings, one product and one loan are enough to make the
// two views show different figures for the same savings. The expected numbers in the first test
// all derive from the rows in SetUp().
class AvailabilityScreenTest : public AvailabilityTest {
protected:
    void SetUp() override {
        AvailabilityTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The launcher's registry opens what the inquiry's options name.
        if (!ScreenRegistry::instance().find(QStringLiteral("asfpdispon"))) ScreenRegistry::instance().add(info(QStringLiteral("asfpdispon")));
        grantRights(QStringLiteral("ANA"), info(QStringLiteral("asfpdispon")).optionCode, {1, 2, 3, 4, 5});
        // The date is bound as a parameter, which avoids an engine-specific date literal, and it
        // is the same 100 days that ana() uses by default. If the update fails, the assertion
        // leaves SetUp() and the remaining rows are not inserted.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ccondasoci = '01', dfechainga = ? WHERE cidasociad = 'A1'"),
                                {kToday.addDays(-100)}));
        line("G1", "S");
        // For L1 the capacity is 40 % of the 500000 salary, 200000, less the 150000 instalment of
        // the loan below: 50000.
        line("L1", "N", {{QStringLiteral("ccapacpago"), QStringLiteral("S")}, {QStringLiteral("nporccapag"), dec("40")}});
        product("0001", "80");
        // L1 has its own 90 % for the product, while G1 falls back on the product's global 80 %.
        percent("L1", "0001", "90");
        instance("0001", "001", "1000", "50");
        credit("OP1", "L1", "1200", "150000");
    }
    // ScreenHost is a singleton that outlives the test, so its screens are closed here; one left
    // open could be returned by openAvailability() in the next run.
    void TearDown() override {
        ScreenHost::instance().closeAll();
        AvailabilityTest::TearDown();
    }
    // Gives the first open screen of this type, or null when the option opened none, which lets
    // the test print the dialogs that explain why.
    static asfpdispon* openAvailability() {
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (auto* s = qobject_cast<asfpdispon*>(w)) return s;
        return nullptr;
    }
};

TEST_P(AvailabilityScreenTest, TheOptionOpensTheViewsOfTheMemberOnDisplay) {
    auto inquiry = inquiryOnAna();
    ASSERT_TRUE(inquiry->isVisible()) << dialogs.texts().join(u'|').toStdString();
    dialogs.clear();   // the inquiry's own notices (no exchange rate today)
    auto* option = inquiry->findChild<QWidget*>(QStringLiteral("cmgOpciones"))->findChild<QPushButton*>(QStringLiteral("Command2"));
    QTest::mouseClick(option, Qt::LeftButton);
    // Lets events posted by the click run before the host's open screens are searched.
    QApplication::processEvents();
    asfpdispon* screen = openAvailability();
    ASSERT_TRUE(screen) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(screen->findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->text(), "A1");
    EXPECT_EQ(screen->findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))->text(), "SOLIS VEGA ANA");
    saveScreenshot(screen, QStringLiteral("asfpdispon"));

    // By line: the first line (G1, global) is computed; the keys in the picker choose L1.
    QTest::keyClick(screen->findChild<QPushButton*>(QStringLiteral("cmdporlinea")), Qt::Key_Space);
    frmdispocredi* one = screen->oneLineView();
    ASSERT_TRUE(one && one->isVisible());
    EXPECT_TRUE(inquiry->group()->members().contains(one));
    EXPECT_EQ(one->kind()->text(), "GLOBAL");
    // G1 takes the product's global percentage: 80 % of the 1000 principal is 800.
    EXPECT_EQ(one->box("txttotalpro2")->value(), dec("800"));
    // The picker only receives the focus in an active window; one Down key then moves from G1 to
    // L1, and the change alone must recompute the view.
    QApplication::setActiveWindow(one);
    one->lines()->setFocus();
    QTest::keyClick(one->lines(), Qt::Key_Down);
    EXPECT_EQ(one->lines()->currentData().toString(), "L1");
    EXPECT_EQ(one->kind()->text(), "POR LINEA");
    // The first total is principal plus interest, 1000 + 50. The second applies L1's 90 % to the
    // principal only, giving 900; with the interest included it would be 945.
    EXPECT_EQ(one->box("txttotalpro1")->value(), dec("1050"));
    EXPECT_EQ(one->box("txttotalpro2")->value(), dec("900"));
    EXPECT_EQ(one->box("txttotalcredi")->value(), dec("1200"));
    // 900 available less the 1200 loan balance leaves -300. Negative amounts are painted red, and
    // the positive capacity below is blue.
    EXPECT_EQ(one->box("txtdisponeto")->value(), dec("-300"));
    EXPECT_EQ(one->box("txtdisponeto")->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(one->box("txtcapapago")->value(), dec("50000"));
    EXPECT_EQ(one->box("txtcapapago")->palette().color(QPalette::Text), QColor(Qt::blue));
    CursorGrid* available = one->grid("grdproductos2");
    EXPECT_EQ(available->model()->headerData(2, Qt::Horizontal).toString(), "% Disponible");
    EXPECT_EQ(available->rows()->displayText(0, 3), "900.00");
    EXPECT_EQ(one->grid("grdcreditos")->rows()->displayText(0, 0), "OP1");
    saveScreenshot(one, QStringLiteral("frmdispocredi"));
    QTest::mouseClick(one->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    // The view is hidden and not destroyed by its exit button, since the pointer is still used
    // here.
    EXPECT_FALSE(one->isVisible());

    // All lines.
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdtodaslineas")), Qt::LeftButton);
    frmtodasdispo* all = screen->allLinesView();
    ASSERT_TRUE(all->isVisible());
    EXPECT_EQ(all->grid()->rows()->rowCount(), 2);
    EXPECT_EQ(all->grid()->model()->headerData(6, Qt::Horizontal).toString(), "Dispo_Neto");
    // The second row shows 90 % of 1000; the 1200 balance that gives L1 a net of -300 in the
    // one-line view is not deducted from this figure.
    EXPECT_EQ(all->grid()->rows()->displayText(1, 6), "900.00");
    saveScreenshot(all, QStringLiteral("frmtodasdispo"));
    // Covers everything since the clear() above: neither view may have raised a dialog.
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_P(AvailabilityScreenTest, FromTheMenuWithoutAMemberItRefuses) {
    Screen s = make(QStringLiteral("asfpdispon"));
    auto* screen = s.as<asfpdispon>();
    EXPECT_FALSE(screen->start({}));
    EXPECT_EQ(dialogs.last().text, asfpdispon::kNoMember);
    // A member id without the inquiry behind it is refused too.
    Screen again = make(QStringLiteral("asfpdispon"));
    // A second screen object is used so that the first refusal leaves no state behind, and the
    // count of two shows that each refusal raises exactly one dialog.
    EXPECT_FALSE(again.as<asfpdispon>()->start({QStringLiteral("A1")}));
    EXPECT_EQ(dialogs.count(), 2);
}

VELNOR_DB_TEST_SUITE(AvailabilityScreenTest);

}  // namespace
