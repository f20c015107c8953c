// The desk banks screen cafpinsban: a bank typed from the menu, its code while adding, the
// field and save checks of the limits (a maximum of 0 refused at the save), the new row
// taking the previous bank's limits, the opening without system banks and the print.
#include "CataloguesFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/cashdesk/catalogues/cafpinsban.h"

namespace {

// Exercises the desk banks screen at three levels: real key and mouse events, direct calls to a
// box's check, and whole saves compared with the stored row. SetUp leaves one system bank, 0001,
// and one desk bank, 0003, whose limits of 5000, 10, 100 and 2 days are the starting values the
// expectations are worked out from. The static helpers find controls by name, and bank() reads a
// stored row back as one string.
class CafpinsbanTest : public CataloguesTest {
protected:
    void SetUp() override {
        CataloguesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501012", "cafpinsban", "Entidades Emisoras");
        exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca) VALUES ('0001', 'Banco Nacional')");
        exec("INSERT INTO cainstbanc (ccodibanca, cnombbanca, nmontomaxi, nmontomini, nvueltomax, ndiastrans, cbanactivo,"
             " cdesconaut) VALUES ('0003', 'BANCO TRES', 5000, 10, 100, 2, 'N', 'S')");
    }
    static txttexcarc* box(cafpinsban& s, const char* name) { return get<txttexcarc>(s, name); }
    static txtdetalle* amount(cafpinsban& s, const char* name) { return get<txtdetalle>(s, name); }
    // Joins the ten columns with bars in the order of the SELECT, so an empty column shows as two
    // bars together; a change to the column list shifts every expected string.
    QString bank(const QString& code) {
        return row("SELECT ccodibanca, cnombbanca, cdirebanca, cbanactivo, nmontomaxi, nmontomini, nvueltomax, ndiastrans,"
                   " cbancorefe, cdesconaut FROM cainstbanc WHERE ccodibanca = ?",
                   {code});
    }
};

// A user opens "Entidades Emisoras" from the menu and types a bank with the keyboard.
TEST_P(CafpinsbanTest, NewBankTypedFromTheMenu) {
    cafpinsban* s = openFromMenu<cafpinsban>("cafpinsban");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(box(*s, "txtccodibanca")->text(), "0003");
    saveScreenshot(s, "cafpinsban");
    // Typing and leaving a box depend on keyboard focus, so a platform that cannot give it skips
    // the rest instead of failing.
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::New), Qt::LeftButton);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    // The new row starts with the previous bank's limits and choices.
    EXPECT_EQ(amount(*s, "txtnmontomaxi")->value(), Decimal(5000));
    EXPECT_EQ(get<optiongroupqx>(*s, "opgopcion")->value(), 2);
    type(box(*s, "txtccodibanca"), "7");
    // Tab leaves the box, and it is on leaving that the typed 7 is padded to 0007.
    QTest::keyClick(box(*s, "txtccodibanca"), Qt::Key_Tab);
    EXPECT_EQ(box(*s, "txtccodibanca")->text(), "0007");
    QTest::keyClicks(box(*s, "txtcnombbanca"), "banco siete");
    type(amount(*s, "txtnmontomaxi"), "9000");
    auto* related = get<cmbingrsql>(*s, "cmbbanco");
    related->setFocus();
    QTest::keyClick(related, Qt::Key_Down);
    EXPECT_EQ(related->value().toString(), "0001");
    // Focus goes back to the name so that Return is pressed in that box, which here saves the row
    // without a click on Save.
    box(*s, "txtcnombbanca")->setFocus();
    QTest::keyClick(box(*s, "txtcnombbanca"), Qt::Key_Return);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    // The name is stored in capitals and the address stays empty. 9000 and 0001 were entered here,
    // while 10, 100 and 2 came over from bank 0003.
    EXPECT_EQ(bank("0007"), "0007|BANCO SIETE||N|9000|10|100|2|0001|S");
}

TEST_P(CafpinsbanTest, CodeWhileAdding) {
    auto s = openScreen<cafpinsban>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    box(*s, "txtccodibanca")->setText("3");
    // Setting the text does not run the check; this call does, as leaving the box would. The 3 is
    // matched with the stored 0003, and the refusal empties the box.
    EXPECT_FALSE(box(*s, "txtccodibanca")->interactiveValid());
    EXPECT_EQ(dialogs.texts(), QStringList{"El código del Banco ya existe"});
    EXPECT_EQ(box(*s, "txtccodibanca")->text(), "");
    // While modifying, the code is locked and not checked.
    s->grp()->runButton(MaintenanceGroup::Cancel);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(box(*s, "txtccodibanca")->isEnabled());
}

// Leaving an amount: refusals keep the focus, warnings let it go.
TEST_P(CafpinsbanTest, FieldChecksOfTheLimits) {
    auto s = openScreen<cafpinsban>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    // The order of the rows matters. The maximum of 5 is tested while the minimum is still the
    // stored 10; the later minimum case ends by setting it to 0, after which 5 would raise no
    // warning. The last row shows a valid maximum passing silently.
    const struct {
        const char* box;
        const char* typed;
        bool leaves;
        const char* message;
    } cases[] = {
        {"txtnmontomaxi", "0", false, "El monto máximo debe ser mayor a 0"},
        {"txtnmontomaxi", "5", true, "El monto máximo de permisible debe ser mayor al mínimo"},
        {"txtnmontomini", "-1", false, "El monto mínimo debe ser mayor o igual a 0"},
        {"txtnvueltomax", "-1", false, "El vuelto máximo debe ser mayor o igual a 0"},
        {"txtndiastrans", "-1", false, "El número de días debe ser mayor o igual a 0"},
        {"txtnmontomaxi", "100", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        amount(*s, c.box)->setValue(Decimal::fromString(QString::fromLatin1(c.typed)));
        EXPECT_EQ(amount(*s, c.box)->interactiveValid(), c.leaves);
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // Puts back a valid amount so that a refused value does not leak into the next case.
        // Comparing with a QLatin1String compares the characters, not the pointers.
        amount(*s, c.box)->setValue(Decimal(c.box == QLatin1String("txtnmontomaxi") ? 5000 : 0));
    }
}

// The save's checks in order; the signs count at the save too, so a maximum of 0 that
// never passed through its box is refused, while equal limits pass.
TEST_P(CafpinsbanTest, SaveChecks) {
    // Each refused row breaks one rule and satisfies those tested before it. With 10, 0 and 20 the
    // minimum passes and only the change is too high; with three zeros both comparisons hold, as 0
    // is not below 0, and only the sign check is left to refuse.
    const struct {
        const char* what;
        const char* name;
        int max, min, change;
        const char* message;
    } cases[] = {
        {"no name", "", 10, 0, 0, "Debe ingresar la descripción del banco"},
        {"below minimum", "B", 10, 20, 0, "El monto máximo de permisible debe ser mayor al mínimo"},
        {"below change", "B", 10, 0, 20, "El monto máximo debe ser mayor al vuelto máximo"},
        {"maximum 0", "B", 0, 0, 0, "El monto máximo debe ser mayor a 0"},
        {"equal", "B", 10, 10, 10, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused save leaves its screen in Modify, so each case opens a new one on the stored
        // row, which stays unchanged until the last case.
        auto s = openScreen<cafpinsban>();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        box(*s, "txtcnombbanca")->setText(QString::fromLatin1(c.name));
        amount(*s, "txtnmontomaxi")->setValue(Decimal(c.max));
        amount(*s, "txtnmontomini")->setValue(Decimal(c.min));
        amount(*s, "txtnvueltomax")->setValue(Decimal(c.change));
        dialogs.clear();
        s->grp()->runButton(MaintenanceGroup::Save);
        if (c.message) {
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
        } else {
            EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
            // The three limits become 10 while the 2 days, the N and the S, untouched here, keep
            // their stored values.
            EXPECT_EQ(bank("0003"), "0003|B||N|10|10|10|2||S");
        }
    }
}

TEST_P(CafpinsbanTest, RefusesToOpenWithoutSystemBanks) {
    exec("DELETE FROM bainstbanc");
    // Built and started by hand because the point is the false that start() returns.
    cafpinsban s;
    EXPECT_FALSE(s.start());
    EXPECT_EQ(dialogs.texts(), QStringList{"No se han definido los bancos del sistema."});
    EXPECT_EQ(dialogs.last().title, "Control");
}

TEST_P(CafpinsbanTest, PrintsTheBanks) {
    PdfRecorder reports;
    auto s = openScreen<cafpinsban>();
    s->grp()->runButton(MaintenanceGroup::Print);
    ASSERT_EQ(reports.layouts, QStringList{"crreinsban"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(reports.lastText().contains("BANCO TRES")) << reports.lastText().toStdString();
    // The stored 5000 must be printed with a thousands separator and two decimals.
    EXPECT_TRUE(reports.lastText().contains("5,000.00")) << reports.lastText().toStdString();
}

VELNOR_DB_TEST_SUITE(CafpinsbanTest);

}  // namespace
