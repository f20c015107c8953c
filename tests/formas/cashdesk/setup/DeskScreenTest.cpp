// The desk screen (cafpdefcaj): a new desk typed as a user would with the new desk's
// values, the save checks, the print kind and numbering rules, the delete refused by each
// related record in order, the occupation check of the pages, the three list pages and
// the desk report.
#include "formas/cashdesk/CashdeskFixture.h"

#include "Keys.h"
#include "clases/controls/TwoListPicker.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/cashdesk/setup/AssignmentPage.h"
#include "formas/cashdesk/setup/DeskCurrencyPage.h"
#include "formas/cashdesk/setup/cafpdefcaj.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using cashdesk::AssignmentPage;

class DeskScreenTest : public CashdeskTest {
protected:
    void SetUp() override {
        CashdeskTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501001", "cafpdefcaj", "Definición de Cajas");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('CAJ', 'Cajas', 'S'), ('ZZZ', 'Otro', 'N')");
        addCurrency("COL", "Colones");
    }
    void addDesk(const QString& code, const QString& occupation = QStringLiteral("D")) {
        exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca, ctipasient, cocupacion) VALUES (?, ?, 'CAJ', ?)",
             {code, QStringLiteral("Caja ") + code, occupation});
    }
    QLineEdit* box(cafpdefcaj& s, const char* name) { return child<QLineEdit>(&s, name); }
    checkboxqx* check(cafpdefcaj& s, const char* name) { return child<checkboxqx>(&s, name); }
};
VELNOR_DB_TEST_SUITE(DeskScreenTest);

// A new desk typed from the keyboard: "7" becomes "007"; the boxes take the new desk's
// values and the desk starts free.
TEST_P(DeskScreenTest, ANewDeskTypedByKeys) {
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    if (!activateWindow(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    EXPECT_FALSE(s.pages()->widget(0)->isEnabled()) << "the list pages wait for a saved desk";
    EXPECT_EQ(s.pages()->currentIndex(), 4) << "\"Parámetros Varios\" comes to the front";
    EXPECT_FALSE(box(s, "TxtReportefrx")->isEnabled());
    typeOnFocus("7");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(box(s, "txtccodigocaj")->text(), "007");
    box(s, "txtcdetalleca")->setFocus();
    typeOnFocus("Caja central");
    saveScreenshot(&s, QStringLiteral("cafpdefcaj"));
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(rows("SELECT ccodigocaj, cdetalleca, ctipasient, ccierredia, cmanegiros, cutilgloba, cautocanje, ccajaseca,"
                   " cretifondo, cpermovext, ctiporepor, cnombrepor, carqueacaj, cmuestprev, ctipcharec, cconsecman, cocupacion"
                   " FROM cadefcajas"),
              QStringList{"007/Caja central/CAJ/S/S/N/N/N/S/S/1//N/N/C/N/D"});
    EXPECT_EQ(auditLines("cafpdefcaj", "1"), 1);
    EXPECT_TRUE(s.pages()->widget(0)->isEnabled());
}

// After a new desk is saved its pages show it at once, not the desk shown before New nor
// nothing: the cashiers, products and lines it may take are offered.
TEST_P(DeskScreenTest, TheSavedDeskFillsItsPages) {
    addDesk("001");
    addUser("CAJ01", "CAJ01", "A");
    addCashier("CAJ01", "C");
    exec("INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES ('CAJ01', '001')");
    addProduct("0001", "Ahorro");
    addLine("LIN01", "Consumo");
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    if (!activateWindow(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_EQ(s.listPage(0)->picker()->assignedCodes(), QStringList{"CAJ01"});
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    typeOnFocus("2");
    pressOnFocus(Qt::Key_Tab);
    box(s, "txtcdetalleca")->setFocus();
    typeOnFocus("Caja dos");
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(s.deskCode(), "002");
    EXPECT_EQ(s.listPage(0)->picker()->availableCodes(), QStringList{"CAJ01"});
    EXPECT_TRUE(s.listPage(0)->picker()->assignedCodes().isEmpty()) << "the cashiers of desk 001 are not shown for 002";
    EXPECT_EQ(s.listPage(1)->picker()->availableCodes(), QStringList{"0001"});
    EXPECT_EQ(s.listPage(2)->picker()->availableCodes(), QStringList{"LIN01"});
}

// The save checks in order, each with its focus; a desk switched to character printing
// saves an empty file name and no preview.
TEST_P(DeskScreenTest, SaveChecksAndThePrintKind) {
    addDesk("001");
    exec("UPDATE cadefcajas SET ctiporepor = 2, cnombrepor = 'recibo.frx', cmuestprev = 'S'");
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(box(s, "TxtReportefrx")->isEnabled());
    box(s, "TxtReportefrx")->clear();
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "Nombre del reporte grafico NO INGRESADO");
    EXPECT_EQ(dialogs.last().title, "Falta Información");
    box(s, "txtcdetalleca")->clear();
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "La descripción de la caja está vacia");
    box(s, "txtcdetalleca")->setText("Caja 1");
    QTest::mouseClick(child<optiongroupqx>(&s, "OptImpresion")->findChildren<QRadioButton*>().value(0), Qt::LeftButton);
    EXPECT_FALSE(check(s, "chkcmuestprev")->isEnabled());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(rows("SELECT ctiporepor, cnombrepor, cmuestprev FROM cadefcajas"), QStringList{"1//N"});

    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    box(s, "txtccodigocaj")->setText("000");
    box(s, "txtcdetalleca")->setText("Cero");
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "El código de la caja está vacio");
}

// Global and manual numbering exclude each other; the counter is typed only with neither,
// and a negative counter is saved as 0.
TEST_P(DeskScreenTest, TheNumberingBoxes) {
    addDesk("001");
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    auto* global = check(s, "chkcutilgloba");
    auto* manual = check(s, "chkconsman");
    auto* counter = child<QWidget>(&s, "txtnnumrecibo");
    QTest::mouseClick(global, Qt::LeftButton);
    EXPECT_FALSE(manual->isEnabled());
    EXPECT_FALSE(counter->isEnabled());
    QTest::mouseClick(global, Qt::LeftButton);
    EXPECT_TRUE(manual->isEnabled());
    EXPECT_TRUE(counter->isEnabled());
    QTest::mouseClick(manual, Qt::LeftButton);
    EXPECT_FALSE(global->isEnabled());
    EXPECT_FALSE(global->isChecked());
    QTest::mouseClick(manual, Qt::LeftButton);
    s.fields()->setValue("nnumrecibo", Value(Decimal(-5)));
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(number("SELECT nnumrecibo FROM cadefcajas"), 0);
}

// Each of the nine records refuses the delete, looked at in order; with none left the
// desk goes.
TEST_P(DeskScreenTest, TheDeleteCheckInOrder) {
    addDesk("001");
    for (const char* table : {"camonecaja", "causrxcaja", "casaldocaj", "cahenctran", "cahsaldoca", "caprodxcaj", "calinxcaja",
                              "caenctrans", "caencadepo"})
        exec(QStringLiteral("INSERT INTO %1 (ccodigocaj) VALUES ('001')").arg(table));
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    for (const char* table : {"camonecaja", "causrxcaja", "casaldocaj", "cahenctran", "cahsaldoca", "caprodxcaj", "calinxcaja",
                              "caenctrans", "caencadepo"}) {
        SCOPED_TRACE(table);
        dialogs.answer(Dialogs::Yes);
        EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Delete));
        EXPECT_EQ(dialogs.last().text, "No se puede borrar la caja ya que posee registros relacionados");
        exec(QStringLiteral("DELETE FROM %1").arg(table));
    }
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Delete)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM cadefcajas"), 0);
}

// The list pages: cashiers of type "C" or "A" with an active user only; moves saved in
// one transaction with one audit line; cancel restores; an occupied or unreadable desk
// and a missing right are refused; a failed insert leaves the stored rows.
TEST_P(DeskScreenTest, TheListPages) {
    addDesk("001");
    for (const auto& [code, type, status] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"CAJ01", "C", "A"}, {"CAJ02", "A", "A"}, {"SUP01", "S", "A"}, {"AUD01", "U", "A"}, {"COB01", "O", "A"},
             {"CAJ09", "C", "I"}}) {
        addUser(code, code, status);
        addCashier(code, type);
    }
    exec("INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES ('CAJ09', '001')");
    addProduct("0001", "Ahorro");
    addLine("LIN01", "Consumo");
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    AssignmentPage* cashiers = s.listPage(0);
    EXPECT_EQ(cashiers->picker()->availableCodes(), QStringList({"CAJ01", "CAJ02"}));
    EXPECT_TRUE(cashiers->picker()->assignedCodes().isEmpty()) << "an inactive user shows in neither list";
    EXPECT_EQ(s.listPage(1)->picker()->availableCodes(), QStringList{"0001"});
    EXPECT_EQ(s.listPage(2)->picker()->availableCodes(), QStringList{"LIN01"});

    QTest::mouseClick(cashiers->modifyButton(), Qt::LeftButton);
    ASSERT_TRUE(cashiers->isEditing());
    EXPECT_FALSE(s.listPage(1)->isEnabled());
    EXPECT_FALSE(s.currencyPage()->isEnabled());
    cashiers->picker()->addAll();
    QTest::mouseClick(cashiers->modifyButton(), Qt::LeftButton);
    EXPECT_TRUE(cashiers->picker()->assignedCodes().isEmpty()) << "cancel shows the stored assignment";
    QTest::mouseClick(cashiers->modifyButton(), Qt::LeftButton);
    cashiers->picker()->addAll();
    QTest::mouseClick(cashiers->saveButton(), Qt::LeftButton);
    EXPECT_EQ(rows("SELECT ccodusuaca FROM causrxcaja ORDER BY 1"), QStringList({"CAJ01", "CAJ02"}))
        << "the inactive user's assignment ended";
    EXPECT_EQ(auditLines("cafpdefcaj", "2"), 1);

    // A failure after the delete leaves the stored rows and the page editing.
    exec("DELETE FROM causrxcaja WHERE ccodusuaca = 'CAJ02'");
    exec("CREATE UNIQUE INDEX ix_test_one_cashier ON causrxcaja (ccodigocaj)");
    QTest::mouseClick(cashiers->modifyButton(), Qt::LeftButton);
    cashiers->picker()->addAll();
    QTest::mouseClick(cashiers->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(cashiers->isEditing());
    EXPECT_EQ(rows("SELECT ccodusuaca FROM causrxcaja ORDER BY 1"), QStringList{"CAJ01"});
    QTest::mouseClick(cashiers->modifyButton(), Qt::LeftButton);
    exec("DROP INDEX ix_test_one_cashier");

    // Occupied: no page edit, while the head may still change.
    exec("UPDATE cadefcajas SET cocupacion = 'O'");
    QTest::mouseClick(s.listPage(1)->modifyButton(), Qt::LeftButton);
    EXPECT_FALSE(s.listPage(1)->isEditing());
    EXPECT_EQ(dialogs.last().text, "La caja está siendo utilizada por un usuario y no puede ser modificada");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(s.grp()->runButton(MaintenanceGroup::Cancel));

    // Occupied after the edit began: the save's own check refuses.
    exec("UPDATE cadefcajas SET cocupacion = 'D'");
    QTest::mouseClick(s.listPage(1)->modifyButton(), Qt::LeftButton);
    s.listPage(1)->picker()->addAll();
    exec("UPDATE cadefcajas SET cocupacion = 'O'");
    QTest::mouseClick(s.listPage(1)->saveButton(), Qt::LeftButton);
    EXPECT_EQ(number("SELECT COUNT(*) FROM caprodxcaj"), 0);
    EXPECT_EQ(dialogs.last().text, "La caja está siendo utilizada por un usuario y no puede ser modificada");
    EXPECT_TRUE(s.listPage(1)->isEditing()) << "the refused save keeps the moves";
    exec("UPDATE cadefcajas SET cocupacion = 'D'");
    QTest::mouseClick(s.listPage(1)->modifyButton(), Qt::LeftButton);
    ASSERT_FALSE(s.listPage(1)->isEditing());

    // Without right 3: refused and logged.
    grantRights("ANA", "1501001", {1, 2, 4, 5});
    QTest::mouseClick(s.listPage(2)->modifyButton(), Qt::LeftButton);
    EXPECT_FALSE(s.listPage(2)->isEditing());
    EXPECT_EQ(dialogs.last().text, "Usted no está autorizado para modificar registros");
    EXPECT_EQ(auditLines("cafpdefcaj", "20"), 1);
}

// A desk whose occupation cannot be read is refused with the server's text.
TEST_P(DeskScreenTest, AnUnreadableDeskIsRefused) {
    addDesk("001");
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    exec("ALTER TABLE cadefcajas RENAME COLUMN cocupacion TO cocupacio2");
    const int before = dialogs.texts().size();
    QTest::mouseClick(s.listPage(0)->modifyButton(), Qt::LeftButton);
    EXPECT_FALSE(s.listPage(0)->isEditing());
    ASSERT_EQ(dialogs.texts().size(), before + 1);
    EXPECT_TRUE(dialogs.last().text.contains("cocupacion")) << dialogs.last().text.toStdString();
}

// The desk report: its four blocks, or an empty set; the print dialog opens either way.
TEST_P(DeskScreenTest, TheDeskReport) {
    addDesk("001");
    addDesk("002");
    addUser("CAJ01", "Carla Jiménez");
    addCashier("CAJ01");
    addProduct("0001", "Ahorro navideño");
    addLine("LIN01", "Consumo");
    exec("INSERT INTO camonecaja (ccodigocaj, ccodmoneda, nminefecti, nmaxefecti, nmontoidea, ccuentacon)"
         " VALUES ('001', 'COL', 100, 5000, 250, '1-01')");
    exec("INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES ('CAJ01', '001')");
    exec("INSERT INTO caprodxcaj (ccoddeducc, ccodigocaj) VALUES ('0001', '001')");
    exec("INSERT INTO calinxcaja (ccodigolin, ccodigocaj) VALUES ('LIN01', '001')");
    PdfRecorder reports;
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(reports.layouts, QStringList{"crredefcaj"}) << reports.error.toStdString();
    EXPECT_EQ(reports.rows.rowCount(), 4);
    const QString text = reports.lastText();
    for (const char* shown : {"COL-Colones", "5,000.00", "Carla Jiménez", "Ahorro navideño", "Consumo", "Usuarios asignados",
                              "Líneas por caja"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    s.grp()->runButton(MaintenanceGroup::Next);
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Print));
    EXPECT_EQ(reports.layouts.size(), 2);
    EXPECT_EQ(reports.rows.rowCount(), 0);
}

}  // namespace
