// The two priority screens tried as a user would, from the menu: the lists loaded for the
// employer and for the member typed in, items moved with the mouse, the employer's save
// refused while candidates are left, the save refused after a failed load, the saves and
// both prints rendered to PDF.
#include "formas/payroll/PayrollScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/payroll/PriorityTransferScreens.h"
#include "formas/payroll/priorities/plpriorida.h"
#include "formas/payroll/priorities/plprioraso.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/ModalScript.h"
#include "formas/payroll/RowsText.h"
#include "support/PayrollBuilders.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/forms/DragListPair.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kEmployer = QStringLiteral("0000000001");

QString texts(const DragList* list) {
    QStringList out;
    for (int r = 0; r < list->count(); ++r) out << list->item(r)->text();
    return out.join(u'|');
}

class PriorityScreensTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    PdfRecorder reports;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("ANA");
        globalsForUpdate().vpbdfechahoy = QDate(2026, 6, 15);
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.payrollType("01", "Mensual", 30) && b.employer(kEmployer, "Ministerio", {{"01", QDate(2026, 6, 30)}}) &&
                    b.employer("0000000002", "Banco", {{"01", QDate(2026, 6, 30)}}) &&
                    b.member("A1", kEmployer, "01", "Mora        Vargas      Ana") && b.member("A2", kEmployer, "01") &&
                    b.line("0000000015", "Vivienda") && b.line("0000000016", "Consumo") && b.product("0001", "Ahorro") &&
                    b.product("0002", "Navideño") && b.instance("A1", "0001", "001", Decimal(10)) &&
                    b.loan({.operation = "VIVI000001", .member = "A1", .line = "0000000015", .balance = 100}))
            << b.error().toStdString();
        ASSERT_TRUE(conn().exec("UPDATE asparamete SET cinstidefa = '0000000001'"));
        ASSERT_TRUE(conn().exec("INSERT INTO plpriorida (cinstuasoc, cordenprio, ccodigoori, cidentiori) VALUES"
                                " ('0000000001', '001', '0002', 'PR')"));
    }
    void TearDown() override {
        closeAllScreens();
        DbTest::TearDown();
    }
    template <class Screen>
    Screen* launch(const char* name) {
        const ScreenInfo* info = menulaunch::option(QString::fromLatin1(name), registerPayrollScreens);
        EXPECT_TRUE(info);
        if (!info) return nullptr;
        grantRights("ANA", info->optionCode, {1, 2, 3, 4, 5, 6});
        return menulaunch::launch<Screen>(*info);
    }
    QString rows(const char* sql) { return rowsText(conn(), QString::fromLatin1(sql)); }
    static void click(QWidget* screen, const char* button) {
        auto* b = screen->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QPoint at(DragList* list, int row) { return list->visualItemRect(list->item(row)).center(); }
    // The user drags the selected items of `from` onto the empty part of `to`.
    static void dragAcross(DragList* from, int row, DragList* to) {
        const QPoint start = at(from, row);
        const QPoint over = from->viewport()->mapFromGlobal(to->viewport()->mapToGlobal(QPoint(20, to->viewport()->height() - 8)));
        QTest::mousePress(from->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(from->viewport(), start + QPoint(2, 12));
        QTest::mouseMove(from->viewport(), start + QPoint(4, 30));
        QTest::mouseMove(from->viewport(), over);
        QTest::mouseRelease(from->viewport(), Qt::LeftButton, {}, over);
    }
};
VELNOR_DB_TEST_SUITE(PriorityScreensTest);

// The employer screen opens on the default employer; the save is refused while
// candidates are left; moved across by double-click and by dragging, the order is saved
// and printed.
TEST_P(PriorityScreensTest, TheEmployersOrderMovedSavedAndPrinted) {
    plpriorida* s = launch<plpriorida>("plpriorida");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Prioridades de Aplicación por Institución");
    EXPECT_TRUE(s->staysOnTop());
    auto* left = s->findChild<DragList*>("lstorigen");
    auto* right = s->findChild<DragList*>("lstdestino");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(s->findChild<cmbingrsql*>("cmbinstitucion")->value().toString(), kEmployer);
    EXPECT_EQ(texts(right), "[PR] Navideño");
    EXPECT_EQ(texts(left), "[CR] Vivienda|[CR] Consumo|[PR] Ahorro");
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    saveScreenshot(s, QStringLiteral("plpriorida"));

    QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, at(left, 1));
    click(s, "botonprocesa1");
    EXPECT_EQ(dialogs.last().text, "Es obligatorio que defina todas las prioridades de créditos y productos");
    EXPECT_EQ(rows("SELECT ccodigoori FROM plpriorida"), "0002");

    left->clearSelection();
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, at(left, 0));
    QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::ControlModifier, at(left, 1));
    dragAcross(left, 0, right);
    EXPECT_EQ(left->count(), 0);
    EXPECT_EQ(texts(right), "[PR] Navideño|[CR] Consumo|[CR] Vivienda|[PR] Ahorro");
    click(s, "botonprocesa1");
    EXPECT_EQ(dialogs.last().title, "LAS PRIORIDADES FUERON ACTUALIZADAS CORRECTAMENTE") << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(rows("SELECT cordenprio, ccodigoori, cidentiori FROM plpriorida ORDER BY 1"),
              "001/0002/PR 002/0000000016/CR 003/0000000015/CR 004/0001/PR");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plpriorgar").toInt(), 8);

    click(s, "cmdemiteprioridades");
    ASSERT_EQ(reports.layouts, QStringList{"plrepriori"}) << reports.error.toStdString();
    EXPECT_EQ(reports.variables.value("vlocinstitucion").toString(), "Ministerio");
    EXPECT_TRUE(reports.lastText().contains("Institución: Ministerio")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("2 CR 0000000016 Consumo")) << reports.lastText().toStdString();
    EXPECT_TRUE(s->staysOnTop());
}

// After a failed load the lists are empty and nothing is saved until a load succeeds;
// without the right to run, the save is refused and audited.
TEST_P(PriorityScreensTest, NoSaveAfterAFailedLoadNorWithoutTheRight) {
    plpriorida* s = launch<plpriorida>("plpriorida");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    auto* right = s->findChild<DragList*>("lstdestino");
    ASSERT_TRUE(conn().exec("ALTER TABLE plpriorida RENAME TO plpriorida_aparte"));
    s->met_cargaprioridades(QStringLiteral("0000000002"));
    EXPECT_TRUE(dialogs.last().text.startsWith("No fue posible consultar la tabla de prioridades.")) << dialogs.last().text.toStdString();
    EXPECT_EQ(right->count() + s->findChild<DragList*>("lstorigen")->count(), 0);
    ASSERT_TRUE(conn().exec("ALTER TABLE plpriorida_aparte RENAME TO plpriorida"));
    const QString before = testdb::snapshot(conn());
    click(s, "botonprocesa1");
    EXPECT_EQ(dialogs.last().text, "No hay un orden de prioridades cargado que grabar.");
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // A load that succeeds lets the save run, which asks its right.
    s->met_cargaprioridades(kEmployer);
    DragList* left = s->findChild<DragList*>("lstorigen");
    while (left->count()) QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, at(left, 0));
    grantRights("ANA", QString::fromLatin1(payroll::kOptionPrioridadesInstitucion), {1, 2, 3, 4, 5});
    click(s, "botonprocesa1");
    EXPECT_EQ(dialogs.last().text, "No posee derecho de procesar");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt(), 1);
    EXPECT_EQ(rows("SELECT ccodigoori FROM plpriorida"), "0002");
}

// The member screen: an id typed and left loads the member's lists; an id that names no
// member keeps the focus; the search fills the box; the save and the print.
TEST_P(PriorityScreensTest, TheMembersOrderTypedSavedAndPrinted) {
    plprioraso* s = launch<plprioraso>("plprioraso");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* id = s->findChild<QLineEdit*>("txtidasoci");
    auto* left = s->findChild<DragList*>("lstorigen");
    auto* right = s->findChild<DragList*>("lstdestino");
    ASSERT_TRUE(id && left && right);
    EXPECT_TRUE(id->hasFocus());
    typeOnFocus(QStringLiteral("ZZ"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "EL CODIGO DEL Asociado NO EXISTE\nPOR FAVOR VERIFIQUELO.");
    EXPECT_TRUE(id->hasFocus());
    id->selectAll();
    pressOnFocus(Qt::Key_Backspace);

    // The search: its headings, then the member chosen goes into the box.
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 1);   // by name: "Asociado A2", then "Mora ..."
    click(s, "cmdbuscaasoci");
    ASSERT_TRUE(activateWindow(s));   // the window is the active one again once the search closed
    EXPECT_EQ(seen.title, "Busqueda de Asociados ");
    EXPECT_EQ(seen.headers, QStringList({"Identif.", "Cedula", "Nombre", "Conocido"}));
    EXPECT_EQ(id->text(), "A1");
    EXPECT_TRUE(id->hasFocus());
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtnombasoci")->text(), "Mora Vargas Ana");
    // The line with a balance and the product with an instance; nothing stored yet.
    EXPECT_EQ(texts(left), "[CR] Vivienda|[PR] Ahorro");
    EXPECT_EQ(right->count(), 0);
    saveScreenshot(s, QStringLiteral("plprioraso"));

    QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, at(left, 1));
    click(s, "botonprocesa1");   // a candidate left is allowed
    EXPECT_EQ(dialogs.last().text, "LAS PRIORIDADES FUERON ACTUALIZADAS CORRECTAMENTE. ");
    EXPECT_EQ(dialogs.last().title, "Resultado del Proceso:");
    EXPECT_EQ(rows("SELECT cidasociad, cordenprio, ccodigoori, cidentiori FROM plprioraso"), "A1/001/0001/PR");

    click(s, "cmdemiteprioridades");
    ASSERT_EQ(reports.layouts, QStringList{"plreprioas"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("Asociado: A1 Mora Vargas Ana")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("1 PR 0001 Ahorro")) << reports.lastText().toStdString();

    // A member with nothing held or stored is told so.
    ASSERT_TRUE(activateWindow(s));   // shown again on top after the print
    id->setFocus();
    id->selectAll();
    typeOnFocus(QStringLiteral("A2"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "EL Asociado NO POSEE CREDITOS O PRODUCTOS ACTIVOS");
    right->clear();
    click(s, "cmdemiteprioridades");
    EXPECT_EQ(dialogs.last().text, "No hay datos que imprimir !!!");
}

}  // namespace
