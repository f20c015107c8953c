// The payroll generation window as a user drives it: opened from the menu, employers
// chosen with the keyboard, the run with its bars and counts, Cancel rolling the employer
// back, the dates each set-up lists, the loans already calculated printed with plcalcinte.
#include "RunFixture.h"
#include "ScreenTestHelpers.h"

#include "formas/payroll/PayrollScreens.h"
#include "formas/payroll/run/plcalcinte.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"
#include "clases/ScreenHost.h"
#include "clases/controls/xpprogressbar.h"
#include "services/GlobalState.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace payroll::run;

// Drives the real window through its widgets. The base fixture supplies the database, the scripted
// dialogs and the helpers that read what is stored for an employer, so a test can compare what the
// screen shows with what was written.
class PlcalcinteTest : public runtest::RunTest {
protected:
    // The windows go first, so none is still open while the base fixture is being taken down.
    void TearDown() override {
        closeAllScreens();
        RunTest::TearDown();
    }
    // Gives null when the menu has no such option and also when the window refuses to open, so
    // callers must test the pointer. The right is granted on the option code found in the menu,
    // and before the launch.
    plcalcinte* open() {
        const ScreenInfo* info = menulaunch::option(QStringLiteral("plcalcinte"), registerPayrollScreens);
        if (!info) return nullptr;
        grantRights("ANA", info->optionCode, {6});
        return menulaunch::launch<plcalcinte>(*info);
    }
    // One "name|date" text for each top-level row, in the order shown. A row without a date still
    // appears, with nothing after the bar.
    QStringList listed(plcalcinte* s) {
        QStringList out;
        auto* list = s->findChild<QTreeWidget*>("LstInstitu");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1);
        return out;
    }
};

TEST_P(PlcalcinteTest, FromTheMenuTheRunWithKeysAndItsBars) {
    const ScreenInfo* info = menulaunch::option(QStringLiteral("plcalcinte"), registerPayrollScreens);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->optionCode, "1002001");
    EXPECT_EQ(ScreenRegistry::instance().findOption("1002000")->caption, "Procesos");
    plcalcinte* s = open();
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(listed(s), (QStringList{"Institución 1|31/01/2010", "Institución 2|31/01/2010", "Institución 3|31/01/2010"}));
    // The key presses below go to the widget with the focus, so without an active window they
    // would choose nothing. The menu and list checks above have already run by then.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    saveScreenshot(s, QStringLiteral("plcalcinte"));
    // The display is back at its start when the run ends, so a bar read afterwards could not show
    // that it was ever full. The highest value is collected as the signals arrive.
    std::map<QString, int> highest;
    for (const char* name : {"XPProgressBar", "XPProgressBar1"}) {
        auto* bar = s->findChild<xpprogressbar*>(name);
        // The name is captured by value because the loop variable changes on the next pass, while
        // the map is captured by reference so that both bars fill the same one.
        QObject::connect(bar, &QProgressBar::valueChanged, s, [&highest, name](int v) {
            highest[QString::fromLatin1(name)] = std::max(highest[QString::fromLatin1(name)], v);
        });
    }
    QStringList counts, captions;
    // The labels are sampled at each move of the second bar, since the click that starts the run
    // returns only when the run is over and the captions in between are gone by then.
    QObject::connect(s->findChild<xpprogressbar*>("XPProgressBar1"), &QProgressBar::valueChanged, s, [&] {
        counts << s->findChild<QLabel*>("LblCuenta1")->text();
        captions << s->findChild<QLabel*>("LblPorcen1")->text();
    });
    // The first and the third employer, chosen with Space.
    auto* list = s->findChild<QTreeWidget*>("LstInstitu");
    list->setFocus();
    pressOnFocus(Qt::Key_Space);
    pressOnFocus(Qt::Key_Down);
    // Down moves the current row without choosing it. Two presses lead from row 0 to row 2, and
    // the second employer stays out; the count of two selected rows confirms it.
    pressOnFocus(Qt::Key_Down);
    pressOnFocus(Qt::Key_Space);
    ASSERT_EQ(list->selectedItems().size(), 2);
    dialogs.clear();
    // Both answers are queued before the click, because the questions are asked while the click is
    // still being handled.
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(s->findChild<QPushButton*>("Botonprocesa1"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("fue realizado satisfactoriamente."))) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(highest["XPProgressBar"], 100);
    EXPECT_EQ(highest["XPProgressBar1"], 100);
    EXPECT_TRUE(counts.contains(QStringLiteral("1 de 2")));
    EXPECT_TRUE(counts.contains(QStringLiteral("2 de 2")));
    // The phase's caption keeps its accent.
    EXPECT_FALSE(captions.filter(QStringLiteral("Generando la Proyección ")).isEmpty()) << captions.join('|').toStdString();
    // The chosen employers move from one month end to the next, 31/01/2010 to 28/02/2010, and the
    // one left out keeps its date.
    EXPECT_EQ(storedDate(runtest::kEmployers[0]), QDate(2010, 2, 28));
    EXPECT_EQ(storedDate(runtest::kEmployers[1]), runtest::kCut);
    EXPECT_EQ(storedDate(runtest::kEmployers[2]), QDate(2010, 2, 28));
    // The display is reset and the list shows the new dates.
    EXPECT_EQ(s->findChild<QLabel*>("LblPorcen")->text(), QStringLiteral("0.00%"));
    EXPECT_FALSE(s->findChild<QLabel*>("LblNomIns")->isVisible());
    EXPECT_EQ(listed(s), (QStringList{"Institución 1|28/02/2010", "Institución 2|31/01/2010", "Institución 3|28/02/2010"}));
}

TEST_P(PlcalcinteTest, CancelRollsTheEmployerInCourseBack) {
    plcalcinte* s = open();
    ASSERT_TRUE(s);
    auto* list = s->findChild<QTreeWidget*>("LstInstitu");
    list->topLevelItem(0)->setSelected(true);
    auto* cancel = s->findChild<QPushButton*>("cmdCancelar");
    EXPECT_FALSE(cancel->isEnabled());
    bool lockedWhileRunning = false;
    // Cancel has to be pressed while the run is in progress, so the click is made from inside the
    // bar's own signal. Values of zero or less, and those that come while Cancel is disabled, are
    // passed over. The locked state of the other controls is read before the click, which could
    // itself change it.
    QObject::connect(s->findChild<xpprogressbar*>("XPProgressBar"), &QProgressBar::valueChanged, s, [&](int v) {
        if (v <= 0 || !cancel->isEnabled()) return;
        lockedWhileRunning = !s->findChild<QPushButton*>("Botonprocesa1")->isEnabled() && !list->isEnabled();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    // A picture of the employer's stored data before the run; finding the same text afterwards is
    // the proof of the rollback.
    const QString before = employerState(runtest::kEmployers[0]);
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    // Called directly and not through the button, because the test needs the result it returns.
    const PayrollRunResult r = s->met_procesar();
    EXPECT_TRUE(lockedWhileRunning);
    ASSERT_EQ(r.employers.size(), 1u);
    EXPECT_EQ(r.employers[0].outcome, EmployerResult::Outcome::Stopped);
    EXPECT_EQ(employerState(runtest::kEmployers[0]), before);
    EXPECT_TRUE(dialogs.last().text.endsWith(PayrollRun::reversalLine()));
    EXPECT_FALSE(cancel->isEnabled());
}

// The list shows the date the next run processes: the stored one when the slot holds the
// next cut-off, the cut-off after it when it holds the last one processed.
TEST_P(PlcalcinteTest, DatesByTheStoredDateMode) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET cFCorteAde = 'N'")));
    // An employer without a stored date is still listed, with an empty date. Both updates come
    // before the window opens, as the list is read from what it finds then.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = NULL WHERE cinstasoc = ?"),
                            {runtest::kEmployers[1]}));
    plcalcinte* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(listed(s), (QStringList{"Institución 1|28/02/2010", "Institución 2|", "Institución 3|28/02/2010"}));
}

TEST_P(PlcalcinteTest, OpeningRefusedWithoutPayrollParameters) {
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM plparametr")));
    // A missing menu option would give null as well, so the message and title below are what show
    // that the parameters were the cause.
    EXPECT_FALSE(open());
    EXPECT_EQ(dialogs.last().text, QStringLiteral("No fue posible consultar la tabla de parámetros de la proyección."));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Cargando el Formulario"));
}

// A second run of the same cut-off offers the loans already calculated: Yes prints them
// with plcalcinte, which is read back from its PDF.
TEST_P(PlcalcinteTest, CalculatedLoansPrintedWithTheLayout) {
    plcalcinte* s = open();
    ASSERT_TRUE(s);
    auto* list = s->findChild<QTreeWidget*>("LstInstitu");
    list->topLevelItem(0)->setSelected(true);
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    ASSERT_EQ(s->met_procesar().employers[0].outcome, EmployerResult::Outcome::Run);
    // The first run moved the stored date on to 28/02/2010. Putting it back to the cut-off makes
    // the next run process the same period again, and the reload brings the window in line with
    // the table.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = ?"), {QDateTime(runtest::kCut, QTime(0, 0))}));
    s->met_cargainstituciones();
    s->findChild<QTreeWidget*>("LstInstitu")->topLevelItem(0)->setSelected(true);
    PdfRecorder reports;
    // Four answers against two for the first run, because this one also has to deal with the loans
    // it finds already calculated.
    for (int a : {Dialogs::Yes, Dialogs::Yes, Dialogs::Yes, Dialogs::No}) dialogs.answer(a);
    const PayrollRunResult r = s->met_procesar();
    EXPECT_EQ(r.employers[0].outcome, EmployerResult::Outcome::Run) << r.employers[0].message.toStdString();
    EXPECT_TRUE(s->prp_vlolskip());
    // Exactly one report, and of this layout. The check is an assertion because the text read next
    // would mean nothing without it.
    ASSERT_EQ(reports.layouts, QStringList{"plcalcinte"}) << reports.error.toStdString();
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("Créditos con Intereses ya Calculados en este Periodo"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VIVI000011"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("101.92"))) << text.toStdString();
}

VELNOR_DB_TEST_SUITE(PlcalcinteTest);

}  // namespace
