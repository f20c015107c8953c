// The cash-desk users (cafpusrcaj): a new cashier typed as a user would, the code's check,
// the password kept as a hash and retyped on modify, the save checks in order, the type
// and character-mode rules, the delete refused by each related record in order with the
// employers going along, the five pages of what the cashier may use, and the print.
#include "formas/cashdesk/CashdeskFixture.h"

#include "Keys.h"
#include "clases/controls/TwoListPicker.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/cashdesk/setup/AssignmentPage.h"
#include "formas/cashdesk/setup/CashierRules.h"
#include "formas/cashdesk/setup/cafpusrcaj.h"
#include "services/Passwords.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using cashdesk::AssignmentPage;

class CashierScreenTest : public CashdeskTest {
protected:
    void SetUp() override {
        CashdeskTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501002", "cafpusrcaj", "Usuarios de Cajas");
        addUser("CAJ01", "Carla Jiménez");
        addUser("CAJ02", "Mario Soto");
        addCashier("CAJ01");
    }
    QLineEdit* box(cafpusrcaj& s, const char* name) { return child<QLineEdit>(&s, name); }
    checkboxqx* check(cafpusrcaj& s, const char* name) { return child<checkboxqx>(&s, name); }
    void chooseType(cafpusrcaj& s, const char* code) {
        auto* type = child<cmbingrsql>(&s, "cmbTipousuar");
        type->setFocus();
        const int index = type->findText(QString::fromUtf8(cashdesk::cashier::userType(QString::fromLatin1(code)).caption));
        // The list is chosen with the keyboard, as a user picks an item.
        while (type->currentIndex() < index) QTest::keyClick(type, Qt::Key_Down);
        while (type->currentIndex() > index) QTest::keyClick(type, Qt::Key_Up);
    }
    QString storedPassword(const QString& code) { return text("SELECT cclaveusua FROM causuarios WHERE ccodusuaca = ?", {code}); }
};
VELNOR_DB_TEST_SUITE(CashierScreenTest);

// A new cashier typed from the keyboard: the code left with Tab shows the user's name,
// the password is stored as a hash that verifies and is never shown again.
TEST_P(CashierScreenTest, ANewCashierTypedByKeys) {
    cafpusrcaj s;
    ASSERT_TRUE(s.start());
    if (!activateWindow(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    EXPECT_FALSE(s.pages()->isEnabled());
    EXPECT_FALSE(check(s, "chkModoCarac")->isEnabled());
    typeOnFocus("CAJ02");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(box(s, "txtCnomcajero")->text(), "Mario Soto");
    // Tab leaves the code for the password, past the search button; Shift+Tab comes back.
    ASSERT_EQ(QApplication::focusWidget(), box(s, "txtCclaveusua"));
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txtCcodusuaca"));
    pressOnFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box(s, "txtCclaveusua"));
    typeOnFocus("s3cr3t");
    EXPECT_EQ(box(s, "txtCclaveusua")->echoMode(), QLineEdit::Password);
    QTest::mouseClick(check(s, "chkcvedetcred"), Qt::LeftButton);
    EXPECT_TRUE(check(s, "chkModoCarac")->isEnabled());
    saveScreenshot(&s, QStringLiteral("cafpusrcaj"));
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    const QString stored = storedPassword("CAJ02");
    EXPECT_FALSE(stored.contains("s3cr3t"));
    EXPECT_TRUE(passwords::verify("s3cr3t", stored));
    EXPECT_TRUE(cashdesk::cashier::passwordMatches(conn(), "CAJ02", "s3cr3t"));
    EXPECT_FALSE(cashdesk::cashier::passwordMatches(conn(), "CAJ02", "s3cr3T"));
    EXPECT_EQ(rows("SELECT ctipousuar, creimprime, cvedetcred, cimpricara FROM causuarios WHERE ccodusuaca = 'CAJ02'"),
              QStringList{"C/N/S/N"});
    EXPECT_TRUE(box(s, "txtCclaveusua")->text().isEmpty()) << "the password is never shown";
    EXPECT_EQ(auditLines("cafpusrcaj", "1"), 1);
}

// Only an active person who is not yet a cashier can be chosen for a new row.
TEST_P(CashierScreenTest, TheCodeOfANewCashier) {
    addUser("INACT", "Inactivo", "I");
    addUser("GRUPO", "Grupo de cajas", "A", "S");
    const struct { const char* code; bool accepted; } cases[] = {
        {"CAJ02", true}, {"CAJ01", false}, {"INACT", false}, {"GRUPO", false}, {"NADIE", false},
    };
    cafpusrcaj s;
    ASSERT_TRUE(s.start());
    if (!activateWindow(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        const int shown = dialogs.texts().size();
        typeOnFocus(QString::fromLatin1(c.code));
        pressOnFocus(Qt::Key_Tab);
        EXPECT_EQ(box(s, "txtCcodusuaca")->text(), c.accepted ? c.code : "");
        if (!c.accepted) {
            ASSERT_EQ(dialogs.texts().size(), shown + 1);
            EXPECT_EQ(dialogs.last().text, "No existe el usuario seleccionado ó ya está definido como cajero");
            EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
        }
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Cancel));
    }
}

// The save checks in order, each with its focus; a modify always needs the password
// again and replaces the stored hash.
TEST_P(CashierScreenTest, SaveChecksInOrder) {
    cafpusrcaj s;
    ASSERT_TRUE(s.start());
    const QString before = storedPassword("CAJ01");
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "Debe introducir la clave del usuario");
    EXPECT_EQ(dialogs.last().title, "Falta Información");
    exec("DELETE FROM geadminusu WHERE ccodigousu = 'CAJ01'");
    box(s, "txtCclaveusua")->setText("nueva");
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "El código del usuario no existe") << "the user must exist, whatever its status";
    addUser("CAJ01", "Carla Jiménez", "I");
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << "an inactive user may still be modified";
    EXPECT_NE(storedPassword("CAJ01"), before);
    EXPECT_TRUE(passwords::verify("nueva", storedPassword("CAJ01")));
    EXPECT_EQ(auditLines("cafpusrcaj", "2"), 1);

    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "El código del usuario está vacio");
}

// The type rule: which plain boxes stay open and which are forced, and the ticks saved.
TEST_P(CashierScreenTest, TheTypeRule) {
    using cashdesk::cashier::PlainBoxes;
    const struct { const char* type; PlainBoxes boxes; bool desks; } types[] = {
        {"C", PlainBoxes::Free, true},  {"A", PlainBoxes::Free, true}, {"S", PlainBoxes::Locked, false},
        {"U", PlainBoxes::Locked, false}, {"O", PlainBoxes::DetailForced, false},
    };
    ASSERT_EQ(cashdesk::cashier::userTypes().size(), std::size(types));
    exec("UPDATE causuarios SET creimprime = 'S'");
    cafpusrcaj s;
    ASSERT_TRUE(s.start());
    if (!activateWindow(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        EXPECT_EQ(cashdesk::cashier::userType(t.type).boxes, t.boxes);
        EXPECT_EQ(cashdesk::cashier::userType(t.type).worksAtDesks, t.desks);
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
        chooseType(s, t.type);
        EXPECT_EQ(check(s, "chkcreimprime")->isEnabled(), t.boxes != PlainBoxes::Locked);
        EXPECT_EQ(check(s, "chkcvedetprod")->isEnabled(), t.boxes == PlainBoxes::Free);
        box(s, "txtCclaveusua")->setText("x1");
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
        const QString saved = rows("SELECT ctipousuar, creimprime, ctransmora, cvedetprod, cvedetcred FROM causuarios").value(0);
        if (t.boxes == PlainBoxes::DetailForced) EXPECT_EQ(saved, "O/S/S/S/S");
        else EXPECT_EQ(saved.left(3), QString::fromLatin1(t.type) + "/S") << "the ticks are saved as they stand";
    }
    // From "O" back to "C": the forced ticks may be cleared again, and clearing both
    // detail boxes clears and locks the character mode.
    exec("UPDATE causuarios SET cimpricara = 'S'");
    s.grp()->runButton(MaintenanceGroup::First);
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    chooseType(s, "C");
    EXPECT_TRUE(check(s, "chkModoCarac")->isEnabled());
    QTest::mouseClick(check(s, "chkcvedetprod"), Qt::LeftButton);
    EXPECT_TRUE(check(s, "chkModoCarac")->isChecked());
    QTest::mouseClick(check(s, "chkcvedetcred"), Qt::LeftButton);
    EXPECT_FALSE(check(s, "chkModoCarac")->isChecked());
    EXPECT_FALSE(check(s, "chkModoCarac")->isEnabled());
    box(s, "txtCclaveusua")->setText("x1");
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(rows("SELECT cvedetprod, cvedetcred, cimpricara FROM causuarios"), QStringList{"N/N/N"});
}

// Each of the eight records refuses the delete, looked at in order; a cashier with only
// employers is deleted, and its employers with it.
TEST_P(CashierScreenTest, TheDeleteCheckInOrder) {
    const char* const order[] = {"caencadepo", "caderconex", "caderconce", "cadeusuabo",
                                 "caenctrans", "cahenctran", "causrxcaja", "cadertipmo"};
    for (const char* table : order) exec(QStringLiteral("INSERT INTO %1 (ccodusuaca) VALUES ('CAJ01')").arg(table));
    exec("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('CAJ01', '001'), ('CAJ01', '002')");
    cafpusrcaj s;
    ASSERT_TRUE(s.start());
    for (const char* table : order) {
        SCOPED_TRACE(table);
        dialogs.answer(Dialogs::Yes);
        EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Delete));
        EXPECT_EQ(dialogs.last().text, "No se puede borrar el cajero ya que posee registros relacionados");
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
        // Removing this table's row leaves the next one to refuse.
        exec(QStringLiteral("DELETE FROM %1").arg(table));
    }
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Delete)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM causuarios"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM cainstxcaj"), 0) << "a user re-created later inherits no employers";
    EXPECT_EQ(auditLines("cafpusrcaj", "3"), 1);
}

// The pages: each loads its origin under its condition, moves and saves in one
// transaction with one audit line; cancel restores; a refused right is shown and logged;
// a failed insert after the delete leaves the stored rows and keeps the page editing.
TEST_P(CashierScreenTest, ThePagesOfACashier) {
    addPaymentType("0001", "Abono regular");
    addPaymentType("0004", "Ajuste interno", "I");
    addPaymentType("0010", "Abono de planilla");
    addEmployer("001", "Municipalidad");
    addEmployer("002", "Hospital");
    exec("INSERT INTO cadeusuabo (ccodtipabo, ccodusuaca) VALUES ('0004', 'CAJ01')");
    exec("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('CAJ01', '002')");
    cafpusrcaj s;
    ASSERT_TRUE(s.start());
    AssignmentPage* types = s.page(0);
    AssignmentPage* employers = s.page(4);
    EXPECT_EQ(types->picker()->availableCodes(), QStringList({"0001", "0010"}));
    EXPECT_TRUE(types->picker()->assignedCodes().isEmpty()) << "a type no longer usable at the desk shows in neither list";
    EXPECT_EQ(employers->picker()->availableCodes(), QStringList{"001"});
    EXPECT_EQ(employers->picker()->assignedCodes(), QStringList{"002"});
    EXPECT_EQ(employers->modifyButton()->objectName(), "cmdmodi_insti");

    // Cancel drops the moves.
    QTest::mouseClick(employers->modifyButton(), Qt::LeftButton);
    ASSERT_TRUE(employers->isEditing());
    EXPECT_FALSE(s.grp()->isVisible() && s.grp()->isVisibleTo(&s)) << "the command bar hides while a page is edited";
    EXPECT_FALSE(s.pages()->widget(0)->isEnabled());
    EXPECT_EQ(employers->modifyButton()->toolTip(), "Cancelar Cambios");
    employers->picker()->addAll();
    QTest::mouseClick(employers->modifyButton(), Qt::LeftButton);
    EXPECT_FALSE(employers->isEditing());
    EXPECT_EQ(employers->picker()->assignedCodes(), QStringList{"002"});
    EXPECT_TRUE(s.pages()->widget(0)->isEnabled());

    // A save replaces the rows (the unusable type goes too) with one audit line.
    QTest::mouseClick(types->modifyButton(), Qt::LeftButton);
    types->picker()->addAll();
    QTest::mouseClick(types->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(types->isEditing());
    EXPECT_EQ(rows("SELECT ccodtipabo FROM cadeusuabo ORDER BY 1"), QStringList({"0001", "0010"}));
    EXPECT_EQ(auditLines("cafpusrcaj", "2"), 1);

    // A failure after the delete: the second insert breaks a rule of the table.
    exec("CREATE UNIQUE INDEX ix_test_one_employer ON cainstxcaj (ccodusuaca)");
    QTest::mouseClick(employers->modifyButton(), Qt::LeftButton);
    employers->picker()->addAll();
    QTest::mouseClick(employers->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(employers->isEditing()) << "the page stays editing";
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(rows("SELECT cinstasoc FROM cainstxcaj"), QStringList{"002"}) << "the stored rows are left";
    EXPECT_EQ(auditLines("cafpusrcaj", "2"), 1);
    QTest::mouseClick(employers->modifyButton(), Qt::LeftButton);

    // Without right 3 the page stays as it is and the refusal is logged.
    grantRights("ANA", "1501002", {1, 2, 4, 5});
    QTest::mouseClick(types->modifyButton(), Qt::LeftButton);
    EXPECT_FALSE(types->isEditing());
    EXPECT_EQ(dialogs.last().text, "Usted no está autorizado para modificar registros");
    EXPECT_EQ(auditLines("cafpusrcaj", "20"), 1);
}

// The print of the user shown: one row per assigned item of the four kinds, then the
// user's own row; a user with no items prints that row alone.
TEST_P(CashierScreenTest, ThePrintOfACashier) {
    addPaymentType("0001", "Abono regular");
    addCreditConcept("0002", "Crédito rápido");
    exec("INSERT INTO cadeusuabo (ccodtipabo, ccodusuaca) VALUES ('0001', 'CAJ01')");
    exec("INSERT INTO caderconce (ccodusuaca, ccodconcep) VALUES ('CAJ01', '0002')");
    exec("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('CAJ01', '001')");
    PdfRecorder reports;
    cafpusrcaj s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(reports.layouts, QStringList{"crreusrcaj"}) << reports.error.toStdString();
    EXPECT_EQ(reports.rows.rowCount(), 3) << "two items and the user's row; employers are not printed";
    EXPECT_TRUE(reports.lastText().contains("Abono regular"));
    EXPECT_TRUE(reports.lastText().contains("Concéptos de créditos"));
    EXPECT_TRUE(reports.lastText().contains("Carla Jiménez"));
    exec("DELETE FROM cadeusuabo");
    exec("DELETE FROM caderconce");
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Print));
    EXPECT_EQ(reports.rows.rowCount(), 1);
}

}  // namespace
