// Global availability by savings product: which products are listed, what a save writes
// (two decimals, products outside the list untouched, the basis codes), the one
// transaction with its audit, and the screen's states, right and keys.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/grid/EditingGrid.h"
#include "formas/credit/parameters/GlobalAvailability.h"
#include "formas/credit/parameters/crfpdisglo.h"
#include "services/GlobalState.h"

namespace {

using namespace credittest;
namespace av = credit::availability;

// Seeds five savings products, two of which qualify for the list, and a single parameter row of
// 20.00 with basis N. Some tests then call the availability functions directly with a stored and
// an edited copy of the data, while others drive the screen opened from the menu; both kinds end
// by reading the tables. Failures are provoked by renaming a table, which has to get its name back
// before the tables are compared.
class CrfpdisgloTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Products: each flag off alone keeps a product out of the list.
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cacumcuota, cactivoaso, cdispocred, ndispgloba) VALUES"
             " ('0003', 'Ahorro navideño', 'S', 'S', 'S', NULL),"
             " ('0001', 'Aporte obrero', 'S', 'S', 'S', 10.00),"
             " ('0002', 'Inactivo', 'S', 'N', 'S', 4.00),"
             " ('0004', 'No acumula', 'N', 'S', 'S', 5.00),"
             " ('0005', 'Sin crédito', 'S', 'S', 'N', 6.00)");
        // The tests read crparametr without a WHERE and expect one row, so whatever is there goes
        // first.
        exec("DELETE FROM crparametr");
        exec("INSERT INTO crparametr (ndispxsala, cglosalbru) VALUES (20.00, 'N')");
    }
    // Kept out of SetUp so that a test can open the screen without the rights.
    void grant() { grantRights("ANA", credit::kOptionDisponibilidad, {1, 2, 3, 4, 5}); }
    crfpdisglo* open() { return openFromMenu<crfpdisglo>("crfpdisglo"); }
    // Covers the unlisted products too; ordered by code, so value(0) is product 0001.
    QStringList percentages() { return rowsOf("SELECT ccoddeducc, ndispgloba FROM decdeducci ORDER BY ccoddeducc"); }
};

TEST_P(CrfpdisgloTest, ListsOnlyActiveAccumulatingCreditProductsAndSavesThemWithTwoDecimals) {
    Cursor list;
    ASSERT_TRUE(av::loadProducts(conn(), &list));
    // 0002, 0004 and 0005 each have a single flag at N, so a count of 2 proves that all three
    // flags filter.
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.value(0, "ccoddeducc").toString(), "0001");
    EXPECT_EQ(list.value(1, "ccoddeducc").toString(), "0003");
    EXPECT_TRUE(list.value(1, "ndispgloba").isNull()) << "never set";

    // Copied before the edit, since save takes the rows as read beside the rows as changed: 0001
    // goes from 10.00 to 7.25.
    const Cursor stored = list;
    list.replace(0, "ndispgloba", Decimal::fromString(u"7.25"));
    QString error;
    ASSERT_TRUE(av::save(conn(), "crfpdisglo", stored, list, {Decimal::fromString(u"20"), "N"},
                         {Decimal::fromString(u"12.5"), "N"}, &error))
        << error.toStdString();
    EXPECT_EQ(percentages(), QStringList({"0001|7.25", "0002|4.00", "0003|0.00", "0004|5.00", "0005|6.00"}))
        << "an empty percentage is written as 0; unlisted products keep theirs";
    EXPECT_EQ(rowsOf("SELECT ndispxsala, cglosalbru FROM crparametr"), QStringList({"12.50|N"}));
    // Ordering by nidbitaco also checks the sequence: products by code, then the parameters. The
    // old side for 0003 has a column name and no figure, because its percentage was NULL.
    EXPECT_EQ(rowsOf("SELECT caccioneje, cvaloranter, cdetallesi FROM gebitacora WHERE cformasist = 'crfpdisglo'"
                     " ORDER BY nidbitaco"),
              QStringList({"2|0001 ndispgloba 10.00|0001 ndispgloba 7.25", "2|0003 ndispgloba|0003 ndispgloba 0.00",
                           "2|ndispxsala 20.00 cglosalbru N|ndispxsala 12.50 cglosalbru N"}));
}

TEST_P(CrfpdisgloTest, WithNoProductListedASaveWritesOnlyTheParameters) {
    // 0001 and 0003 qualified until now; losing this one flag empties the list.
    exec("UPDATE decdeducci SET cdispocred = 'N'");
    Cursor list;
    ASSERT_TRUE(av::loadProducts(conn(), &list));
    EXPECT_TRUE(list.isEmpty());
    const QStringList before = percentages();
    // The old percentage given here is not the 20.00 in the row, and the save must still succeed.
    // It must also accept a null error pointer.
    ASSERT_TRUE(av::save(conn(), "crfpdisglo", list, list, {Decimal(), "N"}, {Decimal::fromString(u"3"), "B"}, nullptr));
    EXPECT_EQ(percentages(), before);
    EXPECT_EQ(rowsOf("SELECT ndispxsala, cglosalbru FROM crparametr"), QStringList({"3.00|B"}));
}

TEST_P(CrfpdisgloTest, TheBasisShowsGrossForBothGrossCodesAndAnUntouchedChoiceKeepsTheStoredCode) {
    // Option 1 is gross, 2 is net and 0 is no choice. Stored S shows 1, and choosing 1 again
    // writes S back; stored N shows 2, and moving to 1 writes B. An empty code stays empty until
    // an option is chosen.
    struct Case {
        const char* stored;
        int shown;
        int chosen;
        const char* written;
    } cases[] = {
        {"B", 1, 1, "B"}, {"S", 1, 1, "S"}, {"N", 2, 2, "N"},
        {"S", 1, 2, "N"}, {"N", 2, 1, "B"}, {"", 0, 0, ""}, {"", 0, 1, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " chosen " + std::to_string(c.chosen));
        EXPECT_EQ(av::basisOption(c.stored), c.shown);
        EXPECT_EQ(av::basisToWrite(c.stored, c.chosen), c.written);
    }
}

TEST_P(CrfpdisgloTest, AFailedStatementLeavesBothTablesAsTheyWere) {
    Cursor list;
    ASSERT_TRUE(av::loadProducts(conn(), &list));
    const Cursor stored = list;
    // Both products change, so there are product updates to undo when the last statement fails.
    list.replace(0, "ndispgloba", Decimal::fromString(u"1"));
    list.replace(1, "ndispgloba", Decimal::fromString(u"2"));
    // Taken while crparametr has its own name and compared once the name is back, so the rename
    // itself cannot show as a difference.
    const QString before = testdb::snapshot(conn());
    // The parameters' update, the last statement, fails.
    exec("ALTER TABLE crparametr RENAME TO zz_crparametr");
    QString error;
    EXPECT_FALSE(av::save(conn(), "crfpdisglo", stored, list, {Decimal::fromString(u"20"), "N"},
                          {Decimal::fromString(u"25"), "B"}, &error));
    exec("ALTER TABLE zz_crparametr RENAME TO crparametr");
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before) << "no product update nor audit line stays";
}

TEST_P(CrfpdisgloTest, TheUserEditsWithKeysCancelsAndSaves) {
    grant();
    crfpdisglo* s = open();
    ASSERT_TRUE(s);
    // The keys below go to whichever widget has the focus, so they would be lost in an inactive
    // window.
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* salary = s->findChild<txtdetalle*>("TxtnDispxSala");
    auto* basis = s->findChild<optiongroupqx*>("optcglosalbru");
    auto* modify = s->findChild<QPushButton*>("cmdmodificar");
    auto* cancel = s->findChild<QPushButton*>("cmdcancelar");
    auto* save = s->findChild<QPushButton*>("cmdgrabar");
    // Viewing.
    EXPECT_EQ(basis->value(), 2) << "N shows Neto";
    EXPECT_EQ(salary->value(), Decimal::fromString(u"20"));
    EXPECT_FALSE(salary->isEnabled());
    EXPECT_FALSE(basis->isEnabled());
    EXPECT_TRUE(modify->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    // Column 2 holds the percentage; its cells must refuse editing until Modify is pressed.
    EXPECT_FALSE(s->grid()->rows()->flags(s->grid()->rows()->index(0, 2)) & Qt::ItemIsEditable);

    QTest::mouseClick(modify, Qt::LeftButton);
    ASSERT_TRUE(s->editing());
    EXPECT_TRUE(cancel->isEnabled() && save->isEnabled() && !modify->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->grid());
    EXPECT_EQ(s->grid()->currentIndex().column(), 2) << "the cursor in the percentage column";
    // Moving left leaves the cursor in the percentage column.
    pressOnFocus(Qt::Key_Left);
    // Runs the event loop briefly, so that a cursor move made after the key press would show in
    // the next check.
    QTest::qWait(20);
    EXPECT_EQ(s->grid()->currentIndex().column(), 2);
    typeOnFocus("8.5");
    pressOnFocus(Qt::Key_Return);
    // Return commits the cell to the screen's list; the table still holds 10.00, as the check
    // after Cancel confirms.
    EXPECT_EQ(s->list().value(0, "ndispgloba").toDecimal(), Decimal::fromString(u"8.5"));

    // A negative salary percentage is refused on leaving, the focus kept.
    salary->setFocus();
    salary->selectAll();
    typeOnFocus("-1");
    // Emptied so that last() can only be the message raised by leaving the box.
    dialogs.clear();
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "Disponibilidad debe ser un valor mayor o igual a cero");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(QApplication::focusWidget(), salary);
    // The focus never left the box, so the refused -1 is selected and typed over.
    salary->selectAll();
    typeOnFocus("12.5");
    pressOnFocus(Qt::Key_Tab);
    // With 8.5 in the grid and 12.5 in the salary box, choosing gross gives Cancel three edits to
    // undo.
    QTest::mouseClick(basis->option(1), Qt::LeftButton);
    saveScreenshot(s, "crfpdisglo");

    // Cancel brings the stored values back and writes nothing.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(s->editing());
    EXPECT_EQ(s->list().value(0, "ndispgloba").toDecimal(), Decimal::fromString(u"10"));
    EXPECT_EQ(salary->value(), Decimal::fromString(u"20"));
    EXPECT_EQ(basis->value(), 2);
    // The checks above read the screen; this one reads the table.
    EXPECT_EQ(percentages().value(0), "0001|10.00");

    // Edit again and save: the basis left untouched keeps "N".
    QTest::mouseClick(modify, Qt::LeftButton);
    // Needs no click on the grid, because Modify puts the focus in the percentage column.
    typeOnFocus("7.25");
    pressOnFocus(Qt::Key_Return);
    salary->setFocus();
    salary->selectAll();
    typeOnFocus("12.5");
    pressOnFocus(Qt::Key_Tab);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(s->editing());
    EXPECT_EQ(percentages().value(0), "0001|7.25");
    EXPECT_EQ(rowsOf("SELECT ndispxsala, cglosalbru FROM crparametr"), QStringList({"12.50|N"}));
    EXPECT_EQ(salary->value(), Decimal::fromString(u"12.5"));

    // Leaving while editing writes nothing.
    QTest::mouseClick(modify, Qt::LeftButton);
    typeOnFocus("99");
    pressOnFocus(Qt::Key_Return);
    // From here only the table is read, not the closed screen.
    s->close();
    EXPECT_EQ(percentages().value(0), "0001|7.25");
}

// Leaves out grant(), so the click on Modify meets a user without the right.
TEST_P(CrfpdisgloTest, ModifyWithoutTheRightIsRefusedAndLogged) {
    crfpdisglo* s = open();
    ASSERT_TRUE(s);
    QTest::mouseClick(s->findChild<QPushButton*>("cmdmodificar"), Qt::LeftButton);
    EXPECT_FALSE(s->editing());
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    // Expecting exactly one row also proves that the refusal is logged once.
    EXPECT_EQ(rowsOf("SELECT caccioneje FROM gebitacora WHERE cformasist = 'crfpdisglo' AND caccioneje = '20'"),
              QStringList({"20"}));
}

TEST_P(CrfpdisgloTest, AFailedSaveShowsTheServerTextAndTheStoredValues) {
    grant();
    crfpdisglo* s = open();
    ASSERT_TRUE(s);
    QTest::mouseClick(s->findChild<QPushButton*>("cmdmodificar"), Qt::LeftButton);
    // Edits the list directly, so unlike the keyboard test this one does not depend on the window
    // having the focus.
    s->list().replace(0, "ndispgloba", Decimal::fromString(u"50"));
    // Renamed only after the screen has opened, since opening reads the parameters; the failure
    // then falls on the save.
    exec("ALTER TABLE crparametr RENAME TO zz_crparametr");
    dialogs.clear();
    QTest::mouseClick(s->findChild<QPushButton*>("cmdgrabar"), Qt::LeftButton);
    exec("ALTER TABLE zz_crparametr RENAME TO crparametr");
    // One message for the whole failed save; the assertion is fatal because last() needs a dialog
    // to read.
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(percentages().value(0), "0001|10.00");
    EXPECT_EQ(s->list().value(0, "ndispgloba").toDecimal(), Decimal::fromString(u"10")) << "the reload shows what is stored";
}

TEST_P(CrfpdisgloTest, UnreadableProductsCloseTheScreenWithItsMessage) {
    exec("ALTER TABLE decdeducci RENAME TO zz_decdeducci");
    // Uses launch, whose result can be compared, because here the screen is expected not to open.
    EXPECT_NE(launch("crfpdisglo"), OptionLauncher::Result::Opened);
    // The name is restored before the dialog checks, so the table is back even if they fail.
    exec("ALTER TABLE zz_decdeducci RENAME TO decdeducci");
    EXPECT_EQ(dialogs.last().text, "No hay disponibilidad global de productos");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
}

VELNOR_DB_TEST_SUITE(CrfpdisgloTest);

}  // namespace
