// Availability by product of a credit line: lines with global availability out of reach,
// the kinds "Productos" and "Salario", the grid with its lists and right-click removal,
// the save and delete each in one transaction and audited once committed, a failure
// leaving the line and its rows as stored, the global-line path, the modify right for new
// and modify, client 0101's overdraft, search and print.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/grid/EditingGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/lineitems/LineItemAvailability.h"
#include "formas/credit/lineitems/crfpdisxli.h"

#include <QRadioButton>
#include <QRegularExpression>

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// The global line has the highest code, so stepping forward past kL2 would reach it if the
// navigation did not leave it out.
const QString kL1 = "0000000001", kL2 = "0000000002", kGlobal = "0000000009";
const QString kOption = "0502005";

// Each test starts from one stored product row, 0001 at 50% on the first line, and compares the
// product rows, the line's own settings and the audit lines separately, since a save touches all
// three.
class CrfpdisxliTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
        // The first line's settings are 10, 'B' and 'S', all different from what the salary test
        // saves, so a column left unwritten shows there. Only the last line has cdiscreglo 'S',
        // which makes it global.
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cdiscreglo, ndispxsala, clinsalbru, cmuesdispo)"
             " VALUES (?, 'Vivienda', 'N', 10, 'B', 'S'), (?, 'Consumo', 'N', 0, 'N', 'N'),"
             " (?, 'Global', 'S', 0, 'B', 'N')",
             {kL1, kL2, kGlobal});
        // 0001 and 0002 count for availability; 0003 does not accumulate quota.
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cacumcuota, cdispocred) VALUES"
             " ('0001', 'Ahorro ordinario', 'S', 'S'), ('0002', 'Ahorro navideño', 'S', 'S'),"
             " ('0003', 'Certificado', 'N', 'S')");
        exec("INSERT INTO crdispxlin (ccodigolin, cproductos, npordispon) VALUES (?, '0001', 50)", {kL1});
    }
    void TearDown() override {
        // The client code is global state: left set, it would make the next test run as that
        // client.
        globalsForUpdate().velnor.pcodigocliente.clear();
        CreditScreenTest::TearDown();
    }
    crfpdisxli* open() { return openFromMenu<crfpdisxli>("crfpdisxli"); }
    // Reads the rows of all lines, not just the one on screen, so a write to the wrong line fails
    // the comparison too.
    QStringList rows() { return rowsOf("SELECT ccodigolin, cproductos, npordispon FROM crdispxlin ORDER BY 1, 2"); }
    QStringList line(const QString& code) {
        // The overdraft comes last, which the overdraft test relies on when it cuts the string
        // from field 3 on.
        return rowsOf("SELECT ndispxsala, clinsalbru, cmuesdispo, nsobregiro FROM crcodlinea WHERE ccodigolin = ?",
                      {code});
    }
    QStringList audits() {
        // Lines with action '6' are left out, so an empty result means that no other action of
        // this screen was logged.
        return rowsOf("SELECT caccioneje, cdetallesi FROM gebitacora WHERE cformasist = 'crfpdisxli' AND caccioneje <> '6' ORDER BY 1");
    }
    static void chooseKind(crfpdisxli* s, int kind) {
        auto* option = s->findChild<optiongroupqx*>("opgtipodisp")->option(kind);
        // Clicks 8 pixels from the left edge, on the round button, because the centre of a control
        // wider than its text may not react.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
    // The user clicks a cell of the grid.
    static void clickCell(crfpdisxli* s, int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        EditingGrid* g = s->grid();
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the grid itself.
        const QRect at = g->visualRect(g->rows()->index(row, column));
        QTest::mouseClick(g->viewport(), button, {}, at.center());
    }
    // Chooses a product in the code column's list, then types the percentage.
    static void enterProduct(crfpdisxli* s, int row, const QString& code, const QString& percent) {
        // Column 0 holds the code and column 2 the percentage. Column 1, the description, is not
        // typed: it is filled from the product chosen.
        clickCell(s, row, 0);
        pressOnFocus(Qt::Key_F2);
        typeOnFocus(code);
        pressOnFocus(Qt::Key_Return);
        clickCell(s, row, 2);
        typeOnFocus(percent);
        pressOnFocus(Qt::Key_Return);
    }
};

// Calls the row check directly on a list built in memory, with no screen or database. An empty
// message means the rows may be saved.
TEST(LineAvailabilityChecks, RowsInCodeOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> rows;
        QString message;
    };
    const QString percent = "Porcentaje de disponibilidad debe ser mayor a cero";
    const QString twice = "Error, existe duplicidad de datos, favor revisar";
    // The cases fix which message wins. A percentage of zero or less is reported before a
    // duplicate or a missing product: 0002 at 5 and again at 0 gives the percentage message, while
    // 0002 at 5 and at 7 gives the duplicate one, even with 0001 listed between them.
    const Case cases[] = {
        {"all above zero", {{"0002", 5}, {"0001", 10}}, {}},
        {"a blank row left at zero", {{"0001", 10}, {"", 0}}, percent},
        {"twice above zero", {{"0002", 5}, {"0001", 10}, {"0002", 7}}, twice},
        {"twice, one at zero", {{"0002", 5}, {"0002", 0}}, percent},
        {"twice, the first at zero", {{"0002", 0}, {"0002", 5}}, percent},
        {"a percentage without product", {{"", 10}}, "Debe seleccionar el producto de cada disponibilidad"},
        {"below zero", {{"0001", -1}}, percent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cursor list(credit::lineavailability::listColumns());
        // The values follow the list's column order of code, description and percentage; the check
        // needs no description.
        for (const auto& [code, p] : c.rows) list.append({Value(QString(code)), Value(QString()), Value(Decimal(p))});
        EXPECT_EQ(credit::lineavailability::checkRows(list), c.message);
    }
}

TEST_P(CrfpdisxliTest, ProductsEditedAndSavedInOneGo) {
    crfpdisxli* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcdetalleli")->text(), "Vivienda");
    EXPECT_EQ(s->list().rowCount(), 1);
    // The global line is out of reach of the navigation.
    press(s->group(), G::Next);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcdetalleli")->text(), "Consumo");
    // From the last line within reach the navigation goes round to the first instead of stopping
    // at the global line.
    press(s->group(), G::Next);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcdetalleli")->text(), "Vivienda");

    // New edits the line shown and starts with a blank row at 0%, refused unchanged.
    press(s->group(), G::New);
    auto* kinds = s->findChild<optiongroupqx*>("opgtipodisp");
    // Until a kind is chosen the grid stays locked. Choosing one locks both options, so the kind
    // cannot change within the same edit.
    EXPECT_TRUE(kinds->isOptionEnabled(1));
    EXPECT_FALSE(s->grid()->isEnabled());
    chooseKind(s, 1);
    EXPECT_FALSE(kinds->isOptionEnabled(1));
    EXPECT_FALSE(kinds->isOptionEnabled(2));
    EXPECT_TRUE(s->grid()->isEnabled());
    EXPECT_EQ(s->grid()->toolTip(), "Con click derecho permite borrar el producto");
    // The stored row of 0001 plus the blank one that New adds.
    ASSERT_EQ(s->list().rowCount(), 2);
    dialogs.clear();
    press(s->group(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Porcentaje de disponibilidad debe ser mayor a cero");
    // New puts the screen in modify mode, and the refused save leaves it there with the rows still
    // open to correction.
    EXPECT_EQ(s->group()->mode(), G::Mode::Modify);

    // Row 0 holds the stored 0001, so the blank row to fill is row 1.
    enterProduct(s, 1, "0002", "25");
    EXPECT_EQ(s->list().value(1, "cdesdeducc").toString(), "Ahorro navideño");
    EXPECT_EQ(s->list().value(1, "npordispon").toDecimal().toString(2), "25.00");
    saveScreenshot(s, "crfpdisxli");
    dialogs.clear();
    press(s->group(), G::Save);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(rows(), QStringList({kL1 + "|0001|50.00", kL1 + "|0002|25.00"}));
    EXPECT_EQ(s->group()->mode(), G::Mode::Browse);
    EXPECT_FALSE(s->grid()->isEnabled());
    const QStringList logged = audits();
    // One audit line stands for the whole save, although it writes both the line's settings and
    // its product rows.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith("17|")) << logged[0].toStdString();
}

TEST_P(CrfpdisxliTest, RightClickRemovesRowsNeverSaved) {
    exec("INSERT INTO crdispxlin (ccodigolin, cproductos, npordispon) VALUES (?, '0002', 20)", {kL1});
    crfpdisxli* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Modify);
    chooseKind(s, 1);
    // Modify of a line with rows adds no blank row.
    ASSERT_EQ(s->list().rowCount(), 2);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    dialogs.answer(Dialogs::No);
    clickCell(s, 1, 1, Qt::RightButton);
    EXPECT_EQ(dialogs.last().text, "¿Desea borrar producto?");
    EXPECT_EQ(dialogs.last().title, "Confirmación");
    EXPECT_EQ(dialogs.last().defaultButton, Dialogs::No);
    EXPECT_EQ(s->list().rowCount(), 2);
    // Goes from the last row up, so removing row 1 does not move row 0 before its own click.
    for (int row : {1, 0}) {
        dialogs.answer(Dialogs::Yes);
        clickCell(s, row, 2, Qt::RightButton);
    }
    EXPECT_TRUE(s->list().isEmpty());
    // A list with no rows passes the checks, and saving it takes both stored rows off the line.
    press(s->group(), G::Save);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_P(CrfpdisxliTest, SalaryKeepsTheProductRows) {
    crfpdisxli* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->group(), G::Modify);
    // The salary kind keeps the grid locked and puts the focus in the salary box, ready for
    // typing.
    chooseKind(s, 2);
    EXPECT_FALSE(s->grid()->isEnabled());
    auto* salary = s->findChild<txtdetalle*>("txtndispxsala");
    EXPECT_TRUE(salary->hasFocus());
    // Below zero keeps the focus; zero is accepted.
    dialogs.clear();
    // Selects what the box holds, so the typed text replaces it instead of being added to it.
    QTest::keyClick(salary, Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("-5");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "Disponibilidad debe ser un valor mayor o igual a cero");
    EXPECT_TRUE(salary->hasFocus());
    QTest::keyClick(salary, Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("0");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_FALSE(salary->hasFocus());
    auto* basis = s->findChild<optiongroupqx*>("opgclinsalbru");
    // The second option stores 'N' where the line had 'B'; the click on the check box below turns
    // its 'S' into 'N'.
    QTest::mouseClick(basis->option(2), Qt::LeftButton, {}, QPoint(8, basis->option(2)->height() / 2));
    auto* show = s->findChild<checkboxqx*>("chkcmuesdispo");
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(8, show->height() / 2));
    press(s->group(), G::Save);
    EXPECT_EQ(line(kL1), QStringList({"0.00|N|N|0.00"}));
    // The salary kind must not take the product rows away, even though it is saved from the same
    // screen.
    EXPECT_EQ(rows(), QStringList({kL1 + "|0001|50.00"}));
}

// Makes the second half of the save fail, to show that the line's settings, the product rows and
// the audit stand or fall together.
TEST_P(CrfpdisxliTest, FailedSaveLeavesTheLineAsStored) {
    crfpdisxli* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Modify);
    chooseKind(s, 2);
    s->findChild<txtdetalle*>("txtndispxsala")->setValue(Decimal(33));
    // The rows cannot be replaced: the line's settings are rolled back with them.
    exec("ALTER TABLE crdispxlin RENAME TO zz_crdispxlin");
    dialogs.clear();
    press(s->group(), G::Save);
    // Renamed back before the checks, since rows() reads this very table.
    exec("ALTER TABLE zz_crdispxlin RENAME TO crdispxlin");
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(line(kL1), QStringList({"10.00|B|S|0.00"}));
    EXPECT_EQ(rows(), QStringList({kL1 + "|0001|50.00"}));
    EXPECT_TRUE(audits().isEmpty());
    // Unlike a refused check, a failed save ends the edit: the 33 entered is dropped and the box
    // shows the stored 10.00 again.
    EXPECT_EQ(s->group()->mode(), G::Mode::Browse);
    EXPECT_EQ(s->findChild<txtdetalle*>("txtndispxsala")->value().toString(2), "10.00");
}

// When the line turns global during the edit, the save still writes the line's settings but leaves
// the stored product rows alone.
TEST_P(CrfpdisxliTest, LineMadeGlobalMeanwhileKeepsItsRows) {
    crfpdisxli* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Modify);
    chooseKind(s, 1);
    dialogs.answer(Dialogs::Yes);
    clickCell(s, 0, 0, Qt::RightButton);
    s->findChild<txtdetalle*>("txtndispxsala")->setValue(Decimal(12));
    // The screen has already read the line as not global, so only a fresh look at the save can
    // notice this change.
    exec("UPDATE crcodlinea SET cdiscreglo = 'S' WHERE ccodigolin = ?", {kL1});
    dialogs.clear();
    press(s->group(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Esta línea maneja disponibilidad Global, por lo que no se le pueden asignar "
                                   "productos para el cálculo del disponible.");
    EXPECT_EQ(dialogs.last().title, "CONTROL");
    // The row was removed in the grid, so a save that replaced the rows would have left none here.
    EXPECT_EQ(rows(), QStringList({kL1 + "|0001|50.00"}));
    // The first field is ndispxsala: 12.00 in place of the seeded 10.00 shows that the settings
    // were saved.
    EXPECT_EQ(line(kL1).value(0).section('|', 0, 0), "12.00");
}

TEST_P(CrfpdisxliTest, DeleteAsksItsRightThenTheQuestion) {
    crfpdisxli* s = open();
    ASSERT_TRUE(s);
    // Answered No: nothing deleted, the tip shown, nothing audited.
    dialogs.answer(Dialogs::No);
    press(s->group(), G::Delete);
    // Two dialogs appear: the question first, and the tip only after the answer No.
    EXPECT_EQ(dialogs.shown()[0].message.text, "Desea borrar todas las disponibilidades de la línea");
    EXPECT_EQ(dialogs.shown()[0].message.defaultButton, Dialogs::No);
    EXPECT_EQ(dialogs.last().text, "Si desea borrar una disponibilidad específica, ingrese al modo de\n"
                                   "  modificación y con click derecho seleccione el rango a borrar");
    EXPECT_EQ(dialogs.last().title, "Tip de ayuda del sistema");
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(audits().isEmpty());

    // A failed delete leaves the rows and writes no audit line.
    exec("ALTER TABLE crdispxlin RENAME TO zz_crdispxlin");
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    press(s->group(), G::Delete);
    exec("ALTER TABLE zz_crdispxlin RENAME TO crdispxlin");
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(rows().size(), 1);
    // The grid keeps its row as well, so the screen still agrees with the table after the failure.
    EXPECT_EQ(s->list().rowCount(), 1);
    EXPECT_TRUE(audits().isEmpty());

    dialogs.answer(Dialogs::Yes);
    press(s->group(), G::Delete);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(s->list().isEmpty());
    ASSERT_EQ(audits().size(), 1);
    EXPECT_TRUE(audits()[0].startsWith("3|"));
    // Only the availability rows go; the three credit lines stay.
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodlinea").value(0), "3");

    dialogs.clear();
    press(s->group(), G::Delete);
    EXPECT_EQ(dialogs.last().text, "No hay disponibilidades que borrar");
}

TEST_P(CrfpdisxliTest, RightsRefusedAreAudited) {
    // Leaves out 2 and 3 of the rights granted in the set-up, after which both New and Delete are
    // refused.
    grantRights("ANA", kOption, {1, 4, 5});
    crfpdisxli* s = open();
    ASSERT_TRUE(s);
    // New edits the line shown: the include right alone does not open it.
    dialogs.clear();
    press(s->group(), G::New);
    EXPECT_EQ(dialogs.last().text, "No posee derechos de Modificar Línea de Crédito");
    EXPECT_EQ(s->group()->mode(), G::Mode::Browse);
    dialogs.clear();
    press(s->group(), G::Delete);
    EXPECT_EQ(dialogs.last().text, "No posee derechos de Borrar Línea de Crédito");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(rows().size(), 1);
    const QStringList logged = audits();
    EXPECT_TRUE(logged.contains("20|SIN DERECHO A BORRAR")) << logged.join(" / ").toStdString();
    // Each refusal is audited under action 20, one for New and one for Delete.
    EXPECT_EQ(logged.filter(QRegularExpression("^20\\|")).size(), 2);
}

TEST_P(CrfpdisxliTest, OverdraftOnlyForClient0101) {
    for (const char* client : {"010101", "020201"}) {
        SCOPED_TRACE(client);
        globalsForUpdate().velnor.pcodigocliente = client;
        // Only the first four digits of the client code decide: 010101 has the overdraft and
        // 020201 does not.
        const bool shown = QString(client).startsWith("0101");
        crfpdisxli* s = open();
        ASSERT_TRUE(s);
        auto* overdraft = s->findChild<txtdetalle*>("txtnsobregiro");
        EXPECT_EQ(s->prp_existecamposobregiro(), shown);
        EXPECT_EQ(overdraft->isVisible(), shown);
        press(s->group(), G::Modify);
        EXPECT_EQ(overdraft->isEnabled(), shown);
        // The value is set even where the box is hidden and disabled, so a save that wrote it for
        // the other client would store 1500.00 instead of 0.00.
        overdraft->setValue(Decimal(1500));
        chooseKind(s, 2);
        press(s->group(), G::Save);
        // Takes everything from the fourth field on: "10.00|B|S|1500.00" gives "1500.00".
        EXPECT_EQ(line(kL1).value(0).section('|', 3), shown ? "1500.00" : "0.00");
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without this the second client would start with the 1500 stored by the first, and its
        // expected 0.00 could not hold.
        exec("UPDATE crcodlinea SET nsobregiro = 0");
    }
}

TEST_P(CrfpdisxliTest, SearchAndPrint) {
    // Gives the second line a product too, so the report has rows of two lines to print.
    exec("INSERT INTO crdispxlin (ccodigolin, cproductos, npordispon) VALUES (?, '0002', 12.5)", {kL2});
    crfpdisxli* s = open();
    ASSERT_TRUE(s);
    const SearchSeen seen = search(s->group(), 1);
    EXPECT_EQ(seen.title, "Buscar Línea de Crédito");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código de Línea", "Detalle de la Línea"}));
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcdetalleli")->text(), "Consumo");
    EXPECT_EQ(s->list().value(0, "cproductos").toString(), "0002");

    // The screen now stands on Consumo, yet the report must also hold Vivienda: it covers the
    // lines with rows, not just the one shown.
    press(s->group(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crredispli"}));
    const QString& t = reports.texts[0];
    EXPECT_TRUE(t.contains("Línea de Crédito: 0000000001 Vivienda")) << t.toStdString();
    EXPECT_TRUE(t.contains("0001 Ahorro ordinario 50.00"));
    EXPECT_TRUE(t.contains("0002 Ahorro navideño 12.50"));

    // The rows vanish from the table while the screen stays open, so the print has to find out for
    // itself that there is nothing to report.
    exec("DELETE FROM crdispxlin");
    dialogs.clear();
    press(s->group(), G::Print);
    EXPECT_EQ(dialogs.last().text, "Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
}

VELNOR_DB_TEST_SUITE(CrfpdisxliTest);

}  // namespace
