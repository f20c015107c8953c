// The authorisation screen bafporden opened from the menu and driven with keys: the
// opening refusal without the default bank's account, the list of a state, "Marcar" and
// the marked total, the refusals of an empty list and of one without marks, the run with
// its message and the report bareautsol rendered to PDF, and the list read again.
#include "PdfRecorder.h"
#include "ScreenTestHelpers.h"
#include "Screenshots.h"
#include "formas/banks/requests/RequestsFixture.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "formas/banks/runs/bafporden.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class BafpordenTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1304001", "bafporden", "Autorización de Solicitudes");
        exec("UPDATE bactasbanc SET cautorizar = 'S' WHERE cctabancar IN ('1', '10')");
        for (qint64 n : {120, 121, 122}) addRequest(QStringLiteral("1"), n, n == 121 ? "250.50" : n == 122 ? "49.50" : "100.00");
        exec("UPDATE baencadocu SET cautorizar = 'N'");
    }
    void TearDown() override {
        closeAllScreens();
        RequestsTest::TearDown();
    }
    bafporden* open() { return openFromMenu<bafporden>(QStringLiteral("bafporden")); }
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
};

TEST_P(BafpordenTest, AuthorisesTheMarkedRequestsAndPrintsThem) {
    // Without the default bank's default account among the accounts that authorise.
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(dialogs.last().text, "No se encuentra definida la cuenta predeterminada de la institución predeterminada/  \n"
                                   " o no existen cuentas bancarias que usen autorización .\nGracias");
    EXPECT_EQ(dialogs.last().title, "Control");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);

    exec("UPDATE bainstbanc SET cctabancar = '1' WHERE ccodibanca = '01'");
    bafporden* s = open();
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(s->rows().rowCount(), 3);
    EXPECT_EQ(s->rows().value(0, QStringLiteral("nnumdocume")).toInt(), 122) << "highest first";
    auto* total = s->findChild<txtdetalle*>("txtMontoSeleccionado");
    auto* process = s->findChild<QPushButton*>("Botonprocesa1");

    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.last().text, "No existen datos marcados para realizar la aplicación");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Error");
    // "Marcar" marks every row; the total follows.
    auto* mark = s->findChild<checkboxqx*>("Check1");
    space(mark);
    EXPECT_EQ(total->value(), Decimal::fromString(u"400.00"));
    space(mark);
    EXPECT_EQ(total->value(), Decimal());
    space(mark);
    saveScreenshot(s, QStringLiteral("bafporden"));

    PdfRecorder reports;
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.texts().value(0), "Proceso realizado satisfactoriamente");
    for (qint64 n : {120, 121, 122}) EXPECT_EQ(request("cautorizar", "1", "ORD", n), "S");
    ASSERT_EQ(reports.layouts, QStringList{"bareautsol"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("Informe de Cheques Autorizados")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("Total Autorizado")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("400.00")) << reports.lastText().toStdString();
    EXPECT_EQ(s->findChild<QLabel*>("LblPorcen")->text(), "Progreso de la Actualización de Movimientos 0.00%");
    EXPECT_EQ(s->rows().rowCount(), 0) << "the list read again";

    // Under "Autorizados" they are listed, and a run denies them.
    auto* state = s->findChild<optiongroupqx*>("opgtransito");
    state->option(1)->setFocus();
    QTest::mouseClick(state->option(1), Qt::LeftButton);
    ASSERT_EQ(s->rows().rowCount(), 3);
    space(mark);
    dialogs.clear();
    space(process);
    EXPECT_EQ(request("cautorizar", "1", "ORD", 121), "D");
    EXPECT_TRUE(reports.lastText().contains("Total Denegado:")) << reports.lastText().toStdString();

    // Nothing listed: refused.
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.last().text, "No existen datos para realizar la aplicación");
}

VELNOR_DB_TEST_SUITE(BafpordenTest);

}  // namespace
