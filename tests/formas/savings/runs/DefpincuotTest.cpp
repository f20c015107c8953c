// The bulk quota change's screen with the keyboard: the box ticked with the space bar,
// the quota typed, a refused maximum keeping the focus, "No" to the question (audit "17"
// written, nothing changed), then the run and the reset.
#include "formas/savings/MemberProductsFixture.h"

#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "formas/savings/runs/DEFPINCUOT.h"

#include <QPushButton>

namespace {

class DefpincuotTest : public MemberProductsTest {
protected:
    void SetUp() override {
        MemberProductsTest::SetUp();
        // The base SetUp can skip or fail, and neither leaves this function by itself. Without
        // this return the inserts below would still run on a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Quota on, percentage off and a maximum of 50,000: the two refusals in the test come from
        // these values.
        addProduct("0005", "AHORRO VOLUNTARIO", "cutilcuota, cutilporce, nmtomaximo",
                   {QStringLiteral("S"), QStringLiteral("N"), Decimal(50000)});
        exec("DELETE FROM deparamgen");
        // With cvalidausu 'N' the product is offered although no rights to it are granted here.
        exec("INSERT INTO deparamgen (ccodigoges, ccodtipacc, cvalidausu) VALUES ('0000', '07', 'N')");
        addMember("1-100", "ANA MORA");
        // The only row in dededucaso, so the test can read nmtocuotas without a WHERE: 10 until a
        // run is confirmed.
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtocuotas) VALUES ('1-100', '0005', '001', 10)");
    }
};
VELNOR_DB_TEST_SUITE(DefpincuotTest);

TEST_P(DefpincuotTest, QuotaChangedWithTheKeyboard) {
    auto* s = openFromMenu<DEFPINCUOT>("DEFPINCUOT");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbDeduccion")->currentText(), "0005  AHORRO VOLUNTARIO");
    auto* run = get<QPushButton>(*s, "CmdAplica");
    EXPECT_FALSE(run->isEnabled());
    // A product without percentage: the box is refused and unticked.
    get<checkboxqx>(*s, "DefinePlanilla")->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(dialogs.last().text, "ESTE CODIGO DE DEDUCCION NO UTILIZA PORCENTAJE");
    EXPECT_FALSE(get<checkboxqx>(*s, "DefinePlanilla")->isChecked());
    get<checkboxqx>(*s, "DefineCuota")->setFocus();
    pressOnFocus(Qt::Key_Space);
    auto* quota = get<txtdetalle>(*s, "TxtMtoPrincipal");
    ASSERT_EQ(QApplication::focusWidget(), quota);
    EXPECT_TRUE(run->isEnabled());
    // Ctrl+A selects what the box holds, so the typed digits replace it instead of joining it.
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("60000");
    pressOnFocus(Qt::Key_Tab);
    // 60000 is above the 50,000 maximum. The amount in the message is padded to 13 characters,
    // hence the four spaces.
    EXPECT_EQ(dialogs.last().text, "EL VALOR NO PUEDE SOBREPASAR EL MONTO MAXIMO (    50,000.00)");
    EXPECT_EQ(QApplication::focusWidget(), quota);
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("25");
    saveScreenshot(s, "defpincuot");

    dialogs.clear();
    // Answers are queued before the click, because the question comes up while the click is being
    // handled.
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(run, Qt::LeftButton);
    // The audit row is written even when the question is answered "No"; only the quota stays at
    // 10.
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '17' AND cformasist = 'defpincuot'"), 1);
    EXPECT_EQ(number("SELECT nmtocuotas FROM dededucaso"), 10);
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "TRANSACCION REALIZADA SATISFACTORIAMENTE");
    EXPECT_EQ(number("SELECT nmtocuotas FROM dededucaso"), 25);
    EXPECT_EQ(number("SELECT COUNT(*) FROM crbitsegge"), 1);
    // After a run the screen is back as it opened: box unticked, button disabled, quota at zero.
    EXPECT_FALSE(get<checkboxqx>(*s, "DefineCuota")->isChecked());
    EXPECT_FALSE(run->isEnabled());
    EXPECT_EQ(quota->value(), Decimal(0));
}

}  // namespace
