// The report of the payroll sent, tried as a user would: opened from the menu over a
// generated cut-off, the lists chosen and the switches ticked with keys, the marks with
// their buttons, and each run printed (its layout rendered to PDF and read back) or
// written to a spreadsheet; the refusals with their messages.
#include "SentReportFixture.h"
#include "ScreenTestHelpers.h"
#include "formas/payroll/PayrollScreens.h"
#include "formas/payroll/report/plfrplaenv.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace sentfixture;

class PlfrplaenvTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    PdfRecorder reports;
    plfrplaenv* screen = nullptr;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("ANA");
        QString why;
        ASSERT_TRUE(build(conn(), &why)) << why.toStdString();
        const ScreenInfo* info = menulaunch::option(QStringLiteral("plfrplaenv"), registerPayrollScreens);
        ASSERT_TRUE(info);
        grantRights(QStringLiteral("ANA"), QStringLiteral("A") + info->optionCode + QStringLiteral("    "), {0, 1, 2, 3, 4});
        screen = menulaunch::launch<plfrplaenv>(*info);
        ASSERT_TRUE(screen) << dialogs.texts().join(u'\n').toStdString();
    }
    void TearDown() override {
        globalsForUpdate().velnor.pcodigocliente.clear();
        closeAllScreens();
        DbTest::TearDown();
    }
    template <class W>
    W* get(const char* name) {
        W* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void click(const char* button) { get<QPushButton>(button)->click(); }
    // Focus on a control, then keys as the user types them.
    void keys(const char* control, std::initializer_list<Qt::Key> pressed) {
        get<QWidget>(control)->setFocus();
        for (Qt::Key k : pressed) pressOnFocus(k);
    }
    void print() { click("Botonimpresora1"); }
};

TEST_P(PlfrplaenvTest, ListsAtOpeningAndTheirReloads) {
    auto* employer = get<cmbingrsql>("cmbinstitucion");
    auto* dates = get<cmbingrsql>("cmbfechas");
    auto* budget = get<cmbingrsql>("Cmbpartidas");
    EXPECT_EQ(employer->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(get<cmbingrsql>("cmbproyeccion")->currentText(), QStringLiteral("Mensual"));
    // Every employer's dates, newest first; the budget items end with "TODAS", chosen.
    EXPECT_EQ(dates->count(), 2);
    EXPECT_EQ(dates->currentText(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(budget->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(get<cmbingrsql>("cmborden")->currentText(), QStringLiteral("Sin Agrupar"));
    EXPECT_FALSE(get<QCheckBox>("chkCompAplica")->isEnabled());
    EXPECT_FALSE(get<QWidget>("chkMostarDetalle")->isVisible());
    EXPECT_FALSE(get<QWidget>("txtarchivo")->isVisible());
    EXPECT_FALSE(get<QWidget>("TxtIDAsoci")->isEnabled());
    EXPECT_EQ(screen->prp_cidasociad, QStringLiteral(" "));
    saveScreenshot(screen, QStringLiteral("plfrplaenv"));

    ASSERT_TRUE(activateWindow(screen));
    // The bank has one date and one budget item.
    keys("cmbinstitucion", {Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(employer->currentText(), QStringLiteral("Banco"));
    EXPECT_EQ(dates->count(), 1);
    EXPECT_EQ(dates->currentText(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(budget->count(), 2);
    EXPECT_EQ(budget->itemText(0), QStringLiteral("P001"));
}

TEST_P(PlfrplaenvTest, EachLayoutPrinted) {
    ASSERT_TRUE(activateWindow(screen));
    keys("cmbfechas", {Qt::Key_Down});
    ASSERT_EQ(get<cmbingrsql>("cmbfechas")->currentText(), QStringLiteral("31/01/2024"));

    print();
    ASSERT_EQ(reports.lastLayout(), QStringLiteral("plreplaenv")) << reports.error.toStdString()
                                                                  << dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("PEREZ MORA JUAN"))) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Total 750.00"))) << reports.lastText().toStdString();
    EXPECT_EQ(screen->prp_dfechacorte1, QStringLiteral("31/01/2024 00:00:00 "));
    EXPECT_EQ(screen->prp_cpartidas, QString());

    // Grouping "Partida": the files' names and their records.
    keys("cmborden", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    print();
    ASSERT_EQ(reports.lastLayout(), QStringLiteral("plreplaen4")) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("ARCH10"))) << reports.lastText().toStdString();
    EXPECT_EQ(reports.variables.value(QStringLiteral("vlocplani")).toString(), QStringLiteral("01-Mensual"));

    // The validation with the instalments' parts.
    keys("cmborden", {Qt::Key_Home});
    get<cmbingrsql>("cmbinstitucion")->setFocus();
    pressOnFocus(Qt::Key_Down);
    keys("cmbfechas", {Qt::Key_Down});
    get<QCheckBox>("chkValidarArchivo")->setFocus();
    pressOnFocus(Qt::Key_Space);
    ASSERT_TRUE(get<QWidget>("chkMostarDetalle")->isVisible());
    get<QCheckBox>("chkMostarDetalle")->setFocus();
    pressOnFocus(Qt::Key_Space);
    print();
    ASSERT_EQ(reports.lastLayout(), QStringLiteral("plreplaen4")) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Amortización: 275.00"))) << reports.lastText().toStdString();
    get<QCheckBox>("chkValidarArchivo")->setFocus();
    pressOnFocus(Qt::Key_Space);

    // The comparison: offered once no line is marked.
    click("cmddescred");
    ASSERT_TRUE(get<QCheckBox>("chkCompAplica")->isEnabled());
    get<QCheckBox>("chkCompAplica")->setFocus();
    pressOnFocus(Qt::Key_Space);
    print();
    ASSERT_EQ(reports.lastLayout(), QStringLiteral("plreenvapl")) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("ARIAS SOTO ANA"))) << reports.lastText().toStdString();
    // The ministry: A1's savings were applied in full, its percentage product not at all.
    EXPECT_EQ(reports.rows.rowCount(), 2);

    // Client 0343's detailed layout shows the identity number.
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0343");
    click("cmdselcred");
    print();
    ASSERT_EQ(reports.lastLayout(), QStringLiteral("plreplaen5")) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("1-A1"))) << reports.lastText().toStdString();
}

TEST_P(PlfrplaenvTest, RefusalsAndTheMemberFilter) {
    ASSERT_TRUE(activateWindow(screen));
    click("cmddescred");
    click("cmddesprod");
    print();
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Debe seleccionar al menos un producto financiero."));
    EXPECT_TRUE(reports.layouts.isEmpty());
    click("cmdselprod");

    // An id that is not a member of the employer with rows sent: the message, the id stays,
    // and the run finds nothing.
    dialogs.clear();
    get<QCheckBox>("Check3")->setFocus();
    pressOnFocus(Qt::Key_Space);
    ASSERT_TRUE(get<QWidget>("TxtIDAsoci")->isEnabled());
    get<QWidget>("TxtIDAsoci")->setFocus();
    typeOnFocus(QStringLiteral("ZZ"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts().value(0),
              QString::fromUtf8("Código de asociado incorrecto ó pertenece a otra institución ó corresponde a otra planilla. "));
    EXPECT_EQ(get<txttexcarc>("TxtIDAsoci")->value(), QStringLiteral("ZZ"));
    print();
    EXPECT_EQ(dialogs.texts().value(1), QStringLiteral("No se procesaron datos para la consulta"));

    // A member with rows: the name is shown.
    get<QWidget>("TxtIDAsoci")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeOnFocus(QStringLiteral("A1"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(get<txttexcarc>("TxtNombAsoci")->value(), QStringLiteral("PEREZ MORA JUAN"));
    // Choosing the employer row "TODAS" turns the filter off.
    keys("cmbinstitucion", {Qt::Key_Down, Qt::Key_Up});
    EXPECT_FALSE(get<QCheckBox>("Check3")->isChecked());
    EXPECT_TRUE(get<txttexcarc>("TxtIDAsoci")->value().isEmpty());
}

TEST_P(PlfrplaenvTest, ExportedToASpreadsheet) {
    QTemporaryDir dir;
    ASSERT_TRUE(activateWindow(screen));
    keys("cmbfechas", {Qt::Key_Down});
    get<QCheckBox>("chkExcel")->setFocus();
    pressOnFocus(Qt::Key_Space);
    ASSERT_TRUE(get<QWidget>("txtarchivo")->isVisible());
    ASSERT_TRUE(get<QWidget>("chkformatocorto")->isVisible());
    EXPECT_FALSE(get<QWidget>("chkValidarArchivo")->isEnabled());
    // The folder picker fills the folder; the user types the name behind it.
    dialogs.answerFile(dir.path());
    click("cmdbuscardirectorio");
    typeOnFocus(QStringLiteral("envio.xls"));
    print();
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("envio.xlsx")))) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("El archivo fue guardado en ") + dir.filePath(QStringLiteral("envio.xlsx")) + QStringLiteral(" exitosamente "));
    EXPECT_TRUE(screen->notices.contains(QStringLiteral("Exportando a Excel...100 %")));
    // A folder that does not exist is refused before anything is read.
    dialogs.clear();
    get<txttexcarc>("txtarchivo")->setValue(dir.filePath(QStringLiteral("no/existe")));
    print();
    EXPECT_EQ(dialogs.titles().value(0), QString::fromUtf8("Reporte de la Cartera de Crédito"));
}

VELNOR_DB_TEST_SUITE(PlfrplaenvTest);

}  // namespace
