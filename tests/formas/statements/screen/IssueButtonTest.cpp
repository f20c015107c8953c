// The statement screen's issue button, pressed with the keyboard, runs the whole issue:
// the right, the preparation, the selection and the run, whose first question is the
// print confirmation.
#include "../StatementsTestSupport.h"
#include "ScreenTestHelpers.h"

#include "ScreenDriver.h"
#include "clases/ScreenHost.h"
#include "formas/statements/StatementsScreens.h"
#include "clases/controls/txtfechas.h"
#include "formas/statements/screen/defrestcue.h"
#include "Keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace statements;

namespace {

// Exercises the statement screen end to end, with key events in and two kinds of evidence out: the
// dialog texts shown and the audit rows in gebitacora. The fixture seeds one institution with one
// member; press() then opens the screen, lets the test adjust the state, sends Space to the button
// and closes everything. The first two tests go through press() and read the dialogs afterwards.
// The date-range test drives the screen itself, because it has to look at the focus while the
// screen is still open.
QString s(const char* t) { return QString::fromUtf8(t); }

class IssueButtonTest : public ScreenDriver {
protected:
    IssueButtonTest() : ScreenDriver(registerStatementsScreens) {}

    void SetUp() override {
        ScreenDriver::SetUp();
        // GTEST_SKIP and ASSERT leave just the function they stand in, so a skipped or failed base
        // SetUp has to be noticed here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'MINISTERIO')");
        exec("INSERT INTO asmaestras (cidasociad, cnombreaso, cinstuasoc) VALUES ('A1', 'SOLIS ANA', 'E1')");
        // The UPDATE below needs a row to act on, so one is added when the table is empty.
        if (conn().scalar(s("SELECT COUNT(*) FROM asparamete")).toInt() == 0) exec("INSERT INTO asparamete (crepestcta) VALUES (1)");
        exec("UPDATE asparamete SET crepestcta = 1");
    }
    // Counts one action's audit rows for this form. The tests expect "12" once the run has begun
    // and "20" when the right is refused.
    int audits(const char* action) {
        return conn().scalar(s("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ? AND cformasist = ?"),
                             {s(action), s("defrestcue")}).toInt();
    }
    // Opens the screen (which grants the user every right on it), runs `before`, and
    // presses the button.
    void press(const std::function<void()>& before) {
        auto* screen = openFromMenu<defrestcue>(s("defrestcue"));
        // A failed ASSERT returns from press() alone; the calling test still goes on to its own
        // checks.
        ASSERT_NE(screen, nullptr) << dialogs.texts().join('|').toStdString();
        // Cleared before the callback, so that messages from opening the screen do not count and
        // answers queued by `before` belong to the button press.
        dialogs.clear();
        before();
        screen->Botonimpresora1->setFocus();
        QTest::keyClick(screen->Botonimpresora1, Qt::Key_Space);
        closeAllScreens();
    }
};

TEST_P(IssueButtonTest, PressedRunsTheIssueUpToThePrintQuestion) {
    press([&] { dialogs.answer(Dialogs::Cancel); });   // the print confirmation
    const QStringList texts = dialogs.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), s("¿Desea imprimir los estados de cuenta?")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(s("El proceso ha sido abortado."))) << texts.join('|').toStdString();
    // The row is there although the print question was cancelled: "12" records that the issue
    // started, not that anything was printed.
    EXPECT_EQ(audits("12"), 1);
}

TEST_P(IssueButtonTest, WithoutThePrintRightNothingRuns) {
    // The deletion has to run inside the callback, because opening the screen would grant the
    // right again.
    press([&] { exec("DELETE FROM gederechos WHERE nnivelder = 5"); });
    EXPECT_EQ(dialogs.texts(), QStringList{s("No posee derechos para emitir los estados de cuenta.")});
    EXPECT_EQ(audits("20"), 1);
    EXPECT_EQ(audits("12"), 0);
}

// "Movimientos desde" with its start after its end: the run stops before anything is
// read and the user is put back on the start date.
TEST_P(IssueButtonTest, AnInvertedMovementRangeStopsWithTheFocusOnItsStart) {
    auto* screen = openFromMenu<defrestcue>(s("defrestcue"));
    ASSERT_NE(screen, nullptr) << dialogs.texts().join('|').toStdString();
    // The last checks depend on the focus widget, which means nothing unless the window can become
    // active.
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    QCheckBox* movements = screen->box(s("chkMov"));
    movements->setFocus();
    QTest::keyClick(movements, Qt::Key_Space);
    // The date fields can be typed into once the check box is on, so this confirms the Space took
    // effect.
    ASSERT_TRUE(screen->txtfechas1->isEnabled());
    type(screen->txtfechas1, s("20/03/2026"));
    pressOnFocus(Qt::Key_Tab);
    type(screen->txtfechas2, s("10/03/2026"));
    pressOnFocus(Qt::Key_Tab);
    // Confirms the premise: both fields hold the typed dates, 20 March after 10 March, so the
    // refusal below has the intended cause.
    ASSERT_GT(screen->txtfechas1->date(), screen->txtfechas2->date());
    dialogs.clear();
    screen->Botonimpresora1->setFocus();
    QTest::keyClick(screen->Botonimpresora1, Qt::Key_Space);
    EXPECT_EQ(dialogs.texts(), QStringList{s("El rango de fechas de los movimientos es incorrecto.")});
    EXPECT_EQ(dialogs.last().title, s("Inconsistencia"));
    QWidget* focus = QApplication::focusWidget();
    // The date control may hand its focus to an inner widget, so a descendant of the start field
    // counts too.
    EXPECT_TRUE(focus == screen->txtfechas1 || screen->txtfechas1->isAncestorOf(focus))
        << (focus ? focus->objectName().toStdString() : std::string("none"));
    EXPECT_EQ(audits("12"), 0) << "nothing was issued";
    closeAllScreens();
}

}  // namespace

VELNOR_DB_TEST_SUITE(IssueButtonTest);
