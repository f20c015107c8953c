// The bulk application's screen: the product picked, the amount typed with the keyboard
// and its sign's notice, the distribution shown first (dereredist rendered to PDF), "No"
// leaving everything as it was, then the run and the screen closing.
#include "formas/savings/MemberProductsFixture.h"

#include "Keys.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "formas/savings/runs/defpredist.h"

#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace {

class DefpredistTest : public MemberProductsTest {
protected:
    PdfRecorder reports;
    void SetUp() override {
        MemberProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'ACTIVO')");
        exec("INSERT INTO astipoplan (ctipoplani, cnombtipop) VALUES ('QU', 'QUINCENAL')");
        addProduct("0005", "AHORRO VOLUNTARIO", "cascotrans, cacumcuota, cactivoaso",
                   {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("S")});
        // The '-' in coperadora makes this movement a loss: it brings up the notice on leaving the
        // amount and gives the shares their minus sign.
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec)"
             " VALUES ('PERD', 'PERDIDA', 'REPARTO', '-', 'S', 5)");
        exec("INSERT INTO dederemovi (ccoddeducc, ccodmovimi) VALUES ('0005', 'PERD')");
        addMember("1-100", "ANA MORA", "01");
        addMember("1-200", "LUIS PEREZ", "01");
        // No WHERE, so it has to come after both addMember calls to reach the two members.
        exec("UPDATE asmaestras SET ctipoplani = 'QU'");
        // Principals of 100 and 300 split an amount 1 to 3. The interest, 20 and 40, is what the
        // loss is taken from: 60 in all.
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere) VALUES"
             " ('1-100', '0005', '001', 100, 20), ('1-200', '0005', '001', 300, 40)");
    }
};
VELNOR_DB_TEST_SUITE(DefpredistTest);

TEST_P(DefpredistTest, PreviewThenApply) {
    // A QPointer turns null if the screen is deleted when it closes after the run; a plain pointer
    // would dangle in the last check.
    QPointer<defpredist> s = openFromMenu<defpredist>("defpredist");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    s->chooseProduct("0005");
    // Without an instance number the label says "Ninguno"; with one, the rows counted.
    auto* count = get<QLabel>(*s, "Lbtetiquet9");
    auto* useNumber = get<optiongroupqx>(*s, "Optiongroup3");
    EXPECT_EQ(count->text(), "Ninguno");
    QTest::mouseClick(useNumber->option(1), Qt::LeftButton);
    EXPECT_EQ(count->text(), "2");
    EXPECT_EQ(QApplication::focusWidget(), get<QWidget>(*s, "cmbconsec"));
    // Back to no instance number, so the run below isn't tied to the one in cmbconsec.
    QTest::mouseClick(useNumber->option(2), Qt::LeftButton);
    EXPECT_EQ(count->text(), "Ninguno");
    get<txtdetalle>(*s, "txtmonto")->setFocus();
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("40");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "Usted va Aplicar una Perdida");
    saveScreenshot(s, "defpredist");
    // Taken just before the click, so the comparison after "No" covers only what the preview
    // itself did.
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(get<botonprocesa>(*s, "Grabar1"), Qt::LeftButton);
    ASSERT_EQ(reports.layouts, QStringList{"dereredist"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    const QString preview = reports.lastText();
    EXPECT_TRUE(preview.contains("LUIS PEREZ")) << preview.toStdString();
    // LUIS PEREZ holds 300 of the 400 principal: 40 * 300 / 400 = 30, negative for a loss. ANA
    // MORA's share is 10, and the two together give the -40.00 below.
    EXPECT_TRUE(preview.contains("-30.00"));
    EXPECT_TRUE(preview.contains("-40.00"));
    EXPECT_EQ(testdb::snapshot(conn()), before);

    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(get<botonprocesa>(*s, "Grabar1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "EL PROCESO SE REALIZO SATISFACTORIAMENTE");
    // 60 of interest less the 40 applied: 20 - 10 and 40 - 30 leave 10 for each member.
    EXPECT_EQ(number("SELECT SUM(nmtointere) FROM dededucaso"), 20);
    // A deferred delete normally waits for the event loop, which the test doesn't return to here,
    // so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The null test comes first, so isVisible() is never called on a deleted screen; one merely
    // hidden passes too.
    EXPECT_TRUE(!s || !s->isVisible()) << "the screen closes after the run";
}

}  // namespace
