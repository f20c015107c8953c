// The freezing screen as a user works it: the product chosen with the keyboard, rows
// marked in the grid, the run with its question, messages and report (rendered to PDF
// and read back), the release run's report, the refusals before the run and the exit.
#include "formas/savings/MemberProductsFixture.h"

#include "Keys.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "formas/savings/runs/FreezeRun.h"
#include "formas/savings/runs/defpconpro.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

class DefpconproTest : public MemberProductsTest {
protected:
    PdfRecorder reports;

    void SetUp() override {
        MemberProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addProduct("0005", "AHORRO NAVIDEÑO", "cutilplazo", {QStringLiteral("N")});
        addMember("1-100", "ANA MARIA   MORA SOLIS  VARGAS");
        addMember("1-200", "LUIS PEREZ");
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci) VALUES"
             " ('1-100', '0005', '001', 1500.25), ('1-200', '0005', '001', 80)");
    }
    defpconpro* open() {
        auto* s = openFromMenu<defpconpro>("defpconpro");
        EXPECT_TRUE(s) << dialogs.texts().join('|').toStdString();
        return s;
    }
    // The product chosen from the list with the keyboard.
    void chooseProduct(defpconpro& s) {
        get<cmbingrsql>(s, "cmbDeducci")->setFocus();
        pressOnFocus(Qt::Key_Down);
    }
    int rows(defpconpro& s) { return get<QTableView>(s, "Grdaplicar")->model()->rowCount(); }
    void run(defpconpro& s) { press(s, "cmdAplicar"); }
};
VELNOR_DB_TEST_SUITE(DefpconproTest);

// Freeze one member's instance, marked with the space bar in the grid, then release it;
// each run's report is rendered and read back.
TEST_P(DefpconproTest, FreezeAndReleaseAsANewUser) {
    defpconpro* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Congelación de Productos");
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(get<QLabel>(*s, "LblPorcen")->text(), "Progreso de la Congelación de Productos 0.00%");
    EXPECT_EQ(get<checkboxqx>(*s, "chkSeleAso")->text(), "Filtrar por Asociado");
    chooseProduct(*s);
    ASSERT_EQ(rows(*s), 2);
    saveScreenshot(s, "defpconpro");

    auto* grid = get<QTableView>(*s, "Grdaplicar");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 5));
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(s->CurDetMovi_0019.value(0, "lmarcadoas").toInt(), 1);

    dialogs.answer(Dialogs::Yes);      // ¿Realmente desea realizar el proceso?
    dialogs.answer(Dialogs::Ok);       // Proceso realizado satisfactoriamente
    dialogs.answer(Dialogs::Cancel);   // Desea reimprimir el reporte?
    run(*s);
    ASSERT_GE(dialogs.count(), 3) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.texts().mid(0, 3),
              (QStringList{"¿Realmente desea realizar el proceso?", "Proceso realizado satisfactoriamente",
                           "Desea reimprimir el reporte?"}));
    EXPECT_EQ(dialogs.shown()[1].message.title, "Mensaje");
    EXPECT_EQ(number("SELECT COUNT(*) FROM deprodcong WHERE cidasociad = '1-100' AND cproconged = 'S' AND ctipconged = 'N'"), 1);
    ASSERT_EQ(reports.layouts, QStringList{"dereconpro"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("ANA MARIA MORA SOLIS VARGAS")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("1,500.25"));
    EXPECT_FALSE(reports.lastText().contains("LUIS"));
    EXPECT_EQ(rows(*s), 1) << "the frozen instance is no longer offered";
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '9' AND cformasist = 'defpconpro'"), 1);

    // Release: the mode box with the keyboard, every row marked with "Marcar".
    get<checkboxqx>(*s, "ChkSelePro")->setFocus();
    pressOnFocus(Qt::Key_Space);
    ASSERT_EQ(rows(*s), 1);
    EXPECT_FALSE(get<checkboxqx>(*s, "chkPorFecha")->isEnabled());
    get<checkboxqx>(*s, "Check1")->setFocus();
    pressOnFocus(Qt::Key_Space);
    get<optiongroupqx>(*s, "OpgTiporep")->setValue(3);   // Mostrar Desbloqueados
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::Ok);       // print again
    dialogs.answer(Dialogs::Cancel);
    run(*s);
    EXPECT_EQ(number("SELECT COUNT(*) FROM deprodcong WHERE cproconged = 'N' AND dfecdescod IS NOT NULL"), 1);
    ASSERT_EQ(reports.layouts.size(), 3) << "printed twice: the reprint asked for";
    EXPECT_TRUE(reports.lastText().contains("ANA MARIA MORA SOLIS VARGAS")) << "the released instance is in the report";
    EXPECT_FALSE(get<checkboxqx>(*s, "Check1")->isChecked());
}

// The refusals before the run, each with its text and title, and nothing written.
TEST_P(DefpconproTest, RefusalsBeforeTheRun) {
    defpconpro* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    dialogs.answer(Dialogs::Yes);
    run(*s);
    EXPECT_EQ(dialogs.last().text, "No existen datos para realizar la aplicación");
    EXPECT_EQ(dialogs.last().title, "Mensaje de inconsistencia");

    chooseProduct(*s);
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    run(*s);
    EXPECT_EQ(dialogs.last().text, "No existen datos marcados para realizar la aplicación");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);

    // Until a date, with the date box emptied: the date is required.
    get<checkboxqx>(*s, "chkPorFecha")->setFocus();
    pressOnFocus(Qt::Key_Space);
    auto* limit = get<txtfechas>(*s, "txtdfechaFin");
    ASSERT_TRUE(limit->isEnabled());
    limit->setDate(QDate(2024, 5, 1));
    limit->setFocus();
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "Esta fecha no puede ser menor a la fecha actual del sistema");
    EXPECT_EQ(limit->date(), globals().vpbdfechahoy);
    limit->setDate({});
    get<checkboxqx>(*s, "Check1")->setChecked(true);
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    run(*s);
    EXPECT_EQ(dialogs.last().text, savings::freezing::FreezeRun::limitDateMessage());
    EXPECT_EQ(number("SELECT COUNT(*) FROM deprodcong"), 0);

    // An unknown member id under the member filter.
    get<checkboxqx>(*s, "chkSeleAso")->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(rows(*s), 0) << "member filter without an id";
    ASSERT_EQ(QApplication::focusWidget(), get<txttexcarc>(*s, "TxtCodAsoc"));
    typeOnFocus("9-999");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "Código de Asociado no existe");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
    get<txttexcarc>(*s, "TxtCodAsoc")->setFocus();
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("1-200");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(get<txttexcarc>(*s, "TxtNomAsoc")->text(), "LUIS PEREZ");
    EXPECT_EQ(rows(*s), 1);

    // Exit with Escape: audit "7".
    pressOnFocus(Qt::Key_Escape);
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '7' AND cformasist = 'defpconpro'"), 1);
}

// The employer filter with its list, and the member filter that switches it off.
TEST_P(DefpconproTest, EmployerAndMemberFilters) {
    exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'BANCO CENTRAL'), ('E2', 'MINISTERIO')");
    exec("UPDATE asmaestras SET cinstuasoc = 'E2' WHERE cidasociad = '1-200'");
    defpconpro* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseProduct(*s);
    auto* employers = get<cmbingrsql>(*s, "cmbInstitucion");
    EXPECT_FALSE(employers->isVisible());
    get<checkboxqx>(*s, "chkInstitucion")->setFocus();
    pressOnFocus(Qt::Key_Space);
    ASSERT_TRUE(employers->isVisible());
    EXPECT_EQ(employers->currentIndex(), -1);
    employers->setFocus();
    pressOnFocus(Qt::Key_Down);
    pressOnFocus(Qt::Key_Down);
    EXPECT_EQ(employers->currentText(), "MINISTERIO");
    ASSERT_EQ(rows(*s), 1);
    EXPECT_EQ(s->CurDetMovi_0019.value(0, "cidasociad").toString(), "1-200");
    get<checkboxqx>(*s, "chkSeleAso")->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_FALSE(get<checkboxqx>(*s, "chkInstitucion")->isChecked());
    EXPECT_FALSE(employers->isVisible());
}

// With the switch on and no products granted to the user: the no-rights message.
TEST_P(DefpconproTest, NoProductsGranted) {
    exec("DELETE FROM deparamgen");
    exec("INSERT INTO deparamgen (cvalidausu) VALUES ('S')");
    defpconpro* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(dialogs.last().text, defpconpro::noRightsMessage());
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbDeducci")->count(), 0);
}

}  // namespace
