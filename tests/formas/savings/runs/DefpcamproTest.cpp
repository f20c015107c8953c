// The change of product's screen as a user works it: the member typed, the destination
// chosen and the principal ticked with the keyboard, the amount typed, the comment turned
// to upper case, the run with its question and message, the voucher printed at once
// (rendered to PDF: debits first) and the member reloaded.
#include "ProductChangeFixture.h"

#include "Keys.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "formas/savings/runs/DEFPCAMPRO.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

class DefpcamproTest : public ProductChangeTest {
protected:
    PdfRecorder reports;
    void SetUp() override {
        ProductChangeTest::SetUp();
        reports.recordPrints = true;
    }
};
VELNOR_DB_TEST_SUITE(DefpcamproTest);

TEST_P(DefpcamproTest, ChangeAsANewUser) {
    auto* s = openFromMenu<DEFPCAMPRO>("DEFPCAMPRO");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Cambio de Productos");
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_EQ(QApplication::focusWidget(), get<txttexcarc>(*s, "txtcidasociad"));
    typeOnFocus("1-100");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(get<txttexcarc>(*s, "txtcnombreaso")->text(), "ANA MORA SOLIS");
    EXPECT_EQ(get<cmbingrsql>(*s, "CmbOrigen")->currentText(), "0005-001 AHORRO VOLUNTARIO");
    EXPECT_EQ(get<txtdetalle>(*s, "nmtoprinci")->value(), dec("1000.80"));

    // Run without a destination of its own: the same instance is refused.
    auto* run = get<botonprocesa>(*s, "CmdAplica");
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Debe elegir productos diferentes.");
    EXPECT_EQ(dialogs.last().title, "Cambio de Productos");

    get<cmbingrsql>(*s, "CmbDestino")->setFocus();
    pressOnFocus(Qt::Key_Down);
    EXPECT_EQ(get<cmbingrsql>(*s, "CmbDestino")->currentText(), "0006-001  AHORRO NAVIDEÑO");
    EXPECT_EQ(get<QLabel>(*s, "LblOrigen")->text(), "RETI RETIRO POR CAMBIO, CAMBIO DE PRODUCTO (-)");
    get<checkboxqx>(*s, "ChkPrincipal")->setFocus();
    pressOnFocus(Qt::Key_Space);
    auto* amount = get<txtdetalle>(*s, "TxtMtoPrincipal");
    EXPECT_EQ(amount->value(), dec("1000.80"));
    ASSERT_TRUE(amount->isEnabled());
    amount->setFocus();
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("1000.40");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(s->model().principal, dec("1000.40"));
    EXPECT_EQ(get<txtdetalle>(*s, "TxtMtoPOrig")->value(), dec("-1000.40"));
    EXPECT_EQ(get<txtdetalle>(*s, "TxtMtoPDest")->value(), dec("1000.40"));
    get<QPlainTextEdit>(*s, "EdtComentario")->setFocus();
    typeOnFocus("pedido de la asociada");
    EXPECT_EQ(get<QPlainTextEdit>(*s, "EdtComentario")->toPlainText(), "PEDIDO DE LA ASOCIADA");
    saveScreenshot(s, "defpcampro");

    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Ok);
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts(), (QStringList{"¿Realmente desea realizar el proceso?",
                                            "El cambio de productos se realizó satisfactoriamente."}));
    EXPECT_EQ(dialogs.last().title, "Cambio de Productos");
    EXPECT_EQ(balances("0005"), std::make_pair(dec("0.40"), dec("25.5")));
    EXPECT_EQ(text("SELECT cobsevaci FROM decambprod"), "PEDIDO DE LA ASOCIADA");

    // The voucher, printed at once: the debit line before the credit line.
    ASSERT_EQ(reports.layouts, QStringList{"derecampro"}) << reports.error.toStdString();
    const QString voucher = reports.lastText();
    EXPECT_TRUE(voucher.contains("ANA MORA SOLIS")) << voucher.toStdString();
    const auto debit = voucher.indexOf("AHORRO ORIGEN");
    const auto credit = voucher.indexOf("AHORRO DESTINO");
    ASSERT_GE(debit, 0) << voucher.toStdString();
    EXPECT_LT(debit, credit) << "debits first";
    EXPECT_EQ(reports.rows.value(0, "ctipomovim").toString(), "DB");

    // The member reloaded: the amounts at 0, the new balances.
    EXPECT_EQ(s->model().principal, Decimal(0));
    EXPECT_EQ(get<txtdetalle>(*s, "nmtoprinci")->value(), dec("0.40"));
    EXPECT_FALSE(get<checkboxqx>(*s, "ChkPrincipal")->isChecked());
}

// A run that fails (the destination's account was made inactive meanwhile) shows its
// message under the screen's title, writes nothing and leaves the screen as it was.
TEST_P(DefpcamproTest, FailedRunKeepsTheScreen) {
    auto* s = openFromMenu<DEFPCAMPRO>("DEFPCAMPRO");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    typeOnFocus("1-100");
    pressOnFocus(Qt::Key_Tab);
    get<cmbingrsql>(*s, "CmbDestino")->setFocus();
    pressOnFocus(Qt::Key_Down);
    get<checkboxqx>(*s, "ChkInteres")->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(get<checkboxqx>(*s, "chkcapitaliza")->isEnabled());
    get<QPlainTextEdit>(*s, "EdtComentario")->setFocus();
    typeOnFocus("x");
    exec("UPDATE cocatalogo SET cctaactiva = 'N' WHERE ccuentacon = '2-202'");
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(get<botonprocesa>(*s, "CmdAplica"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "\nLa cuenta contable del producto destino es incorrecta o está inactiva.");
    EXPECT_EQ(dialogs.last().title, "Cambio de Productos");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(get<txtdetalle>(*s, "TxtMtoInteres")->value(), dec("25.50"));
    EXPECT_EQ(get<txtdetalle>(*s, "TxtMtoIDest")->value(), dec("25.50"));
    EXPECT_TRUE(reports.layouts.isEmpty());
}

}  // namespace
