// The adjustment of rising instalments as the payroll run opens it: the run of one
// employer whose loans are of a rising-instalment line opens the window with that
// payroll's loan items; an instalment typed in its cell and saved moves the item's
// amortisation and balance, the other parts kept; an instalment below those parts is
// refused and nothing is written.
#include "RunFixture.h"
#include "ScreenTestHelpers.h"

#include "formas/payroll/PayrollScreens.h"
#include "formas/payroll/risinginstalments/CRFPAjuPla.h"
#include "formas/payroll/risinginstalments/RisingInstalments.h"
#include "formas/payroll/run/plcalcinte.h"

#include "clases/ScreenHost.h"
#include "clases/grid/EditingGrid.h"
#include "support/MenuLaunch.h"
#include "support/Screenshots.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Reaches the adjustment window in two ways: as the payroll run opens it, and directly with its
// arguments, which lets a test prepare the items first.
class RisingInstalmentsScreenTest : public runtest::RunTest {
protected:
    // The payroll window and the adjustment opened from it are both closed here, ahead of the base
    // fixture.
    void TearDown() override {
        closeAllScreens();
        RunTest::TearDown();
    }
    // The run of the first employer from the payroll window; the adjustment it opened.
    payroll::CRFPAjuPla* runFirstEmployer() {
        // Null can mean a missing option, a payroll window that did not open or a run that opened
        // no adjustment; the callers print the dialog texts to tell them apart.
        const ScreenInfo* info = menulaunch::option(QStringLiteral("plcalcinte"), registerPayrollScreens);
        if (!info) return nullptr;
        grantRights("ANA", info->optionCode, {6});
        auto* s = menulaunch::launch<plcalcinte>(*info);
        if (!s) return nullptr;
        s->findChild<QTreeWidget*>("LstInstitu")->topLevelItem(0)->setSelected(true);
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::Yes);
        QTest::mouseClick(s->findChild<QPushButton*>("Botonprocesa1"), Qt::LeftButton);
        // The adjustment is modal but does not hold up the click, which has returned by now with
        // the window still open. It is therefore looked for among the open screens.
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (auto* a = qobject_cast<payroll::CRFPAjuPla*>(w)) return a;
        return nullptr;
    }
    // The loan items whose instalment is not the sum of its parts or whose balance is not
    // the instalment less what was paid.
    QString inconsistent() {
        // An empty text means that every loan item adds up. The sum has five parts: amortisation,
        // interest, policy, charges and arrears.
        return rows(QStringLiteral("SELECT cnumoperac FROM plenvitran WHERE corigdeduc = 'CR' AND (ncuotareal <>"
                                   " nmtoamorti + nmtointere + nmtopoliza + nmtocargos + nmtomorato OR"
                                   " nsaldoactu <> ncuotareal - ncuotapaga)"));
    }
    // Types `text` into the instalment cell of row 0 with keys, its first key included,
    // and Enter.
    static void typeInstalment(EditingGrid* grid, const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 7));
        // The first key goes to the grid, which opens the editor with it, and the rest go to the
        // editor. For "9876.50" that is 9 and then 876.50. The text must have at least one
        // character.
        QTest::keyClick(grid, text.at(0).toLatin1());
        QWidget* editor = grid->openEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        // Enter ends the edit; the check after it makes sure the value is no longer held in an
        // open editor when the test goes on to save.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid->openEditor(), nullptr) << "Enter closes the cell";
    }
};

TEST_P(RisingInstalmentsScreenTest, OpenedByTheRunTheTypedInstalmentIsSaved) {
    // Marks every credit line as rising before the run, which is what makes the run open the
    // adjustment.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET ccuotacrec = 'S'")));
    payroll::CRFPAjuPla* screen = runFirstEmployer();
    ASSERT_NE(screen, nullptr) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(screen->isModal());
    EXPECT_EQ(screen->windowTitle(), "Ajuste de Cuotas Crecientes");
    // A reference to the window's own rows, so the values read after the typing are the edited
    // ones.
    const Cursor& items = screen->items();
    ASSERT_GT(items.rowCount(), 0);
    EXPECT_EQ(inconsistent(), "");
    const QString op = items.value(0, "cnumoperac").toString().trimmed();
    // Taken before the typing. The parts other than the amortisation must not move, so the new
    // amortisation has to be 9876.50 less this amount.
    const Decimal fixed = payroll::RisingInstalments::fixedPart(items, 0);
    auto* grid = screen->findChild<EditingGrid*>("grdCuotas");
    typeInstalment(grid, QStringLiteral("9876.50"));
    EXPECT_EQ(items.value(0, "ncuotareal").toDecimal(), Decimal::fromString(QStringLiteral("9876.50")));
    EXPECT_EQ(items.value(0, "nmtoamorti").toDecimal(), Decimal::fromString(QStringLiteral("9876.50")) - fixed);
    saveScreenshot(screen, QStringLiteral("CRFPAjuPla"));
    dialogs.clear();
    // Space presses the button that has the key event, as a keyboard user would.
    QTest::keyClick(screen->findChild<QPushButton*>("cmdGuardar"), Qt::Key_Space);
    EXPECT_EQ(dialogs.texts(), QStringList{"Las cuotas fueron guardadas."});
    // Read from the table, because the rows in the window already showed the new value before it
    // was saved.
    EXPECT_EQ(rows(QStringLiteral("SELECT ncuotareal FROM plenvitran WHERE corigdeduc = 'CR' AND cnumoperac = '%1' AND"
                                  " cinstuasoc = '%2'").arg(op, runtest::kEmployers[0])),
              "9876.50");
    EXPECT_EQ(inconsistent(), "");
}

TEST_P(RisingInstalmentsScreenTest, AnInstalmentBelowItsOtherPartsIsRefusedAndNothingWritten) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET ccuotacrec = 'S'")));
    payroll::CRFPAjuPla* first = runFirstEmployer();
    ASSERT_NE(first, nullptr) << dialogs.texts().join('|').toStdString();
    // The run served only to create the loan items. Its window is closed before they are
    // overwritten, and each case opens a new one that reads the prepared amounts.
    first->close();
    // Every loan item: 100.00, of which 40.00 interest and 10.00 charges.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plenvitran SET ncuotareal = 100, nsaldoactu = 100, ncuotapaga = 0,"
                                           " nmtoamorti = 50, nmtointere = 40, nmtocargos = 10, nmtopoliza = 0,"
                                           " nmtomorato = 0 WHERE corigdeduc = 'CR'")));
    // The window is opened by payroll type, so the type is taken from the items the run wrote and
    // not assumed.
    const QString type = rows(QStringLiteral("SELECT DISTINCT ctipoplani FROM plenvitran WHERE cinstuasoc = '%1'")
                                  .arg(runtest::kEmployers[0]))
                             .trimmed();
    const QString all = QStringLiteral("SELECT cnumoperac, ncuotareal, nmtoamorti, nsaldoactu FROM plenvitran"
                                       " WHERE corigdeduc = 'CR' ORDER BY cinstuasoc, cidasociad, cnumoperac");
    // Interest 40 and charges 10 make a floor of 50. An instalment of 49.99 falls below it and is
    // refused, leaving the amortisation at 50.00; one of exactly 50 is accepted and leaves 0.00.
    struct Case { const char* typed; bool saved; const char* amortisation; };
    // The refused case comes first and must leave the table as it was, so the second starts from
    // the same amounts.
    for (const Case& c : {Case{"49.99", false, "50.00"}, Case{"50", true, "0.00"}}) {
        SCOPED_TRACE(c.typed);
        // Covers the loan items of every employer, so a refusal that changed some other row would
        // show too.
        const QString before = rows(all);
        auto* screen = qobject_cast<payroll::CRFPAjuPla*>(ScreenHost::instance().open(
            QStringLiteral("CRFPAjuPla"),
            {QStringLiteral("false"), runtest::kEmployers[0], type, runtest::kCut.toString("dd/MM/yyyy")}));
        ASSERT_NE(screen, nullptr) << dialogs.texts().join('|').toStdString();
        ASSERT_GT(screen->items().rowCount(), 0);
        const QString op = screen->items().value(0, "cnumoperac").toString().trimmed();
        typeInstalment(screen->findChild<EditingGrid*>("grdCuotas"), QString::fromLatin1(c.typed));
        dialogs.clear();
        QTest::keyClick(screen->findChild<QPushButton*>("cmdGuardar"), Qt::Key_Space);
        // One message in either case, the refusal or the confirmation.
        ASSERT_EQ(dialogs.count(), 1);
        if (!c.saved) {
            EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("La cuota de la operación"))) << dialogs.last().text.toStdString();
            EXPECT_EQ(rows(all), before);
        }
        // Checked for both cases: the old amortisation after the refusal, the new one after the
        // save.
        EXPECT_EQ(rows(QStringLiteral("SELECT nmtoamorti FROM plenvitran WHERE corigdeduc = 'CR' AND cnumoperac = '%1' AND"
                                      " cinstuasoc = '%2'").arg(op, runtest::kEmployers[0])),
                  c.amortisation);
        EXPECT_EQ(inconsistent(), "");
        // Closed at the end of each pass, so the next one opens afresh and the refused value is
        // not carried over.
        screen->close();
    }
}

VELNOR_DB_TEST_SUITE(RisingInstalmentsScreenTest);

}  // namespace
