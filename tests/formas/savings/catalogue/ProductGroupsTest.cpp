// The product-group screen defpgruded: codes padded (blank refused as "0000"), the
// priority bounded and unique (on leaving the box, at save, inside the save's transaction
// and in the database), every save check shown, the delete refused while a product names
// the group, the search.
#include "formas/savings/ProductsTestSupport.h"

#include "ModalScript.h"

#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/savings/catalogue/defpgruded.h"

#include <QSpinBox>

namespace {

// The same words are expected on leaving the priority box, from the save checks and from the check
// inside the save's transaction. Only the title tells them apart: "Falta Información" on leaving
// the box, "Validando..." at save.
const QString kPriorityUsed = QStringLiteral("El Número de Prioridad ya esta siendo Usada, Favor Verificar");

class ProductGroupsTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        openOption("0401004", "defpgruded", "Grupos de Productos");
        // The tests build on this single row: priority 3 is the one already taken, and the user
        // "Luis" with a day in 2020 differs from the session's user and day, so a rewritten value
        // would show.
        ASSERT_TRUE(conn().exec("INSERT INTO degrupdedu (ccodigrupo, cdescripci, cprioridad, cnombusuar, dfechadedu)"
                                " VALUES ('0001', 'Ahorros', 3, 'Luis', ?)",
                                {QDate(2020, 1, 2)}));
    }
    // The columns are joined by "/", and dates are printed with slashes too, so
    // "0001/Ahorros/3/Luis/02/01/2020" is five columns and not seven.
    QStringList groups() { return rows("SELECT ccodigrupo, cdescripci, cprioridad, cnombusuar, dfechadedu FROM degrupdedu ORDER BY 1"); }
};
VELNOR_DB_TEST_SUITE(ProductGroupsTest);

TEST_P(ProductGroupsTest, NewGroupTypedWithTheKeyboard) {
    defpgruded s;
    ASSERT_TRUE(s.start());
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    auto* code = child<txttexcarc>(&s, "txtccodigrupo");
    auto* priority = child<QSpinBox>(&s, "spncprioridad");
    EXPECT_EQ(priority->value(), 1);
    EXPECT_EQ(priority->minimum(), 1);
    EXPECT_EQ(priority->maximum(), 100);
    EXPECT_FALSE(child<txttexcarc>(&s, "txtcnombusuar")->isEnabled());
    // Nobody types the user's name or the day: both come from the session when New starts, and the
    // saved row below must carry them.
    EXPECT_EQ(child<txttexcarc>(&s, "txtcnombusuar")->text(), "Ana Mora");
    EXPECT_EQ(child<txtfechas>(&s, "txtdfechadedu")->date(), QDate(2024, 5, 20));
    QTest::keyClicks(code, "5");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0005");
    QTest::keyClicks(QApplication::focusWidget(), "Aportes");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(priority->hasFocus());
    priority->selectAll();
    // 3 is the priority of the seeded group, so leaving the box must complain.
    QTest::keyClicks(priority, "3");
    QTest::keyClick(priority, Qt::Key_Tab);
    // Pending events run before the focus is checked, so a focus change that was queued has taken
    // place.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.last().text, kPriorityUsed);
    EXPECT_EQ(dialogs.last().title, "Falta Información");
    EXPECT_TRUE(priority->hasFocus()) << "a priority in use keeps the focus";
    priority->selectAll();
    // A QSpinBox drops the keystroke that would pass its maximum, so "250" would stop at 25; the
    // test asks only that the bound holds.
    QTest::keyClicks(priority, "250");
    EXPECT_LE(priority->value(), 100) << "no priority above 100 can be typed";
    priority->selectAll();
    QTest::keyClicks(priority, "7");
    // Return in the priority box saves without the Save button; the return to Browse mode shows
    // that the save went through.
    QTest::keyClick(priority, Qt::Key_Return);
    EXPECT_EQ(s.grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(groups(), QStringList({"0001/Ahorros/3/Luis/02/01/2020", "0005/Aportes/7/Ana Mora/20/05/2024"}));
    saveScreenshot(&s, "defpgruded_new");
}

// Every save check runs and shows its message; a group keeps its own priority; the
// update leaves the user's name and the day of creation as they were.
TEST_P(ProductGroupsTest, SaveChecksAndUpdate) {
    defpgruded s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    child<txttexcarc>(&s, "txtccodigrupo")->setText("0000");
    // The value is set without leaving the box, so the complaint about priority 3 comes from the
    // save and not from the box's own check.
    child<QSpinBox>(&s, "spncprioridad")->setValue(3);
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    // The checks do not stop at the first fault: priority, code and description each give their
    // message, in this order.
    EXPECT_EQ(dialogs.texts(),
              QStringList({kPriorityUsed, "El código del grupo de productos no puede ser 0000, Favor Verificar",
                           "La descripción del grupo de productos no puede quedar vacía, Favor Verificar"}));
    EXPECT_EQ(dialogs.titles(), QStringList(3, "Validando..."));
    dialogs.clear();
    // Set by code and never left, the box is not padded to "0000", so the message for an empty
    // code is reached. Priority 4 is free and a description is given, which leaves one fault.
    child<txttexcarc>(&s, "txtccodigrupo")->setText("");
    child<txttexcarc>(&s, "txtcdescripci")->setText("Otro");
    child<QSpinBox>(&s, "spncprioridad")->setValue(4);
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.texts(), QStringList{"El código del grupo de productos no puede quedar vacío, Favor Verificar"});
    s.grp()->runButton(MaintenanceGroup::Cancel);

    dialogs.clear();
    // Another user makes the change, so "Luis" in the row afterwards shows that the update does
    // not write the name.
    globalsForUpdate().vpbc_nomusuario = "Otra Persona";
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    child<txttexcarc>(&s, "txtcdescripci")->setText("Ahorros varios");
    // The group is saved with its own priority 3, so the uniqueness check has to leave out the row
    // being changed.
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(groups(), QStringList{"0001/Ahorros varios/3/Luis/02/01/2020"});
}

// Two workstations cannot end with one priority: a group saved by another workstation
// between this one's check and its save is seen inside the transaction, and the database
// refuses the second of two equal priorities whoever writes them.
TEST_P(ProductGroupsTest, PriorityStaysUniqueAcrossWorkstations) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    // Stands for the second workstation at the worst moment: the form's own checks run first and
    // find 8 free, then the other connection stores a group with priority 8 before the save goes
    // on to write. The connection is borrowed and is declared before the form, so it outlives it.
    struct Racing : defpgruded {
        Connection* other = nullptr;
        bool met_validsalvar() override {
            const bool ok = defpgruded::met_validsalvar();
            other->exec("INSERT INTO degrupdedu (ccodigrupo, cdescripci, cprioridad) VALUES ('0009', 'Otra', 8)");
            return ok;
        }
    };
    Racing s;
    s.other = other.get();
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    child<txttexcarc>(&s, "txtccodigrupo")->setText("0002");
    child<txttexcarc>(&s, "txtcdescripci")->setText("Aportes");
    child<QSpinBox>(&s, "spncprioridad")->setValue(8);
    const QString before = rows("SELECT ccodigrupo FROM degrupdedu ORDER BY 1").join(',');
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, kPriorityUsed);
    EXPECT_EQ(dialogs.last().title, "Validando...");
    // 0009 stays because the other connection wrote it; 0002 must leave no trace.
    EXPECT_EQ(rows("SELECT ccodigrupo FROM degrupdedu ORDER BY 1"), QStringList({"0001", "0009"}));
    EXPECT_EQ(before, "0001");

    // This insert goes round the screen, and its code 0010 is new, so the clash is with the seeded
    // priority 3.
    EXPECT_FALSE(other->exec("INSERT INTO degrupdedu (ccodigrupo, cdescripci, cprioridad) VALUES ('0010', 'X', 3)"))
        << "the database keeps priorities unique";
}

TEST_P(ProductGroupsTest, DeleteRefusedWhileAProductNamesTheGroup) {
    addProduct("0010", "Ahorro", {{"cgrupdeduc", "0001"}});
    defpgruded s;
    ASSERT_TRUE(s.start());
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(dialogs.last().text, "El Grupo de Deducción no puede ser borrado");
    EXPECT_EQ(dialogs.last().title, "Error al Borrar");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    // Clearing the product's reference is the one change between the two attempts, so the refusal
    // depended on it.
    ASSERT_TRUE(conn().exec("UPDATE decdeducci SET cgrupdeduc = ''"));
    dialogs.answer(Dialogs::Ok);
    EXPECT_TRUE(s.grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_TRUE(groups().isEmpty());
}

TEST_P(ProductGroupsTest, Search) {
    ASSERT_TRUE(conn().exec("INSERT INTO degrupdedu (ccodigrupo, cdescripci, cprioridad) VALUES ('0002', 'Aportes', 9)"));
    defpgruded s;
    ASSERT_TRUE(s.start());
    // The row to pick is counted from 0: 1 is the second group, 0002.
    searchAndPick(s.grp(), 1, "Busqueda de los Grupos de Productos",
                  QStringList({"Código del Grupo", "Descripción"}), QList<int>({195, 300}));
    EXPECT_EQ(child<txttexcarc>(&s, "txtccodigrupo")->text(), "0002");
}

}  // namespace
