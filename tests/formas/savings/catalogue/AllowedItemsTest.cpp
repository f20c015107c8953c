// The charges and movement types allowed per product (defpdercar, defpdermov): which
// items each product is offered, the mixed-interest refusal, saving the right list as
// the product's detail rows and nothing else, the products reached, and the prints over
// every product.
#include "formas/savings/ProductsTestSupport.h"

#include "ModalScript.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/savings/catalogue/defpdercar.h"
#include "formas/savings/catalogue/defpdermov.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Drives the screens defpdercar and defpdermov, where a product's allowed items stand in a right
// list filled from the items available to it. A test sets the option with openOption(), inserts
// catalogue rows, starts the screen and works it through the buttons of its MaintenanceGroup and
// the arrows between the lists. What a save did is then read back by SQL from dederecarg or
// dederemovi, and the product table is compared as a whole to show that it stayed as it was. The
// prints are read from the recorder, which keeps their layouts and texts in the order they were
// made.
class AllowedItemsTest : public ProductsTest {
protected:
    // Lives for one test, so index 0 is that test's first print and index 1 its second.
    PdfRecorder recorder;

    // Takes every column of every product in code order, so comparing two results shows a change
    // in any field without naming the columns.
    QString products() { return rows("SELECT * FROM decdeducci ORDER BY ccoddeducc").join('|'); }
    // Takes the common base frmderechos, so the same helper serves both screens.
    static void press(frmderechos& s, const char* button) { QTest::mouseClick(child<QPushButton>(&s, button), Qt::LeftButton); }
};
VELNOR_DB_TEST_SUITE(AllowedItemsTest);

// The movement types offered follow the product's flags: both signs, withdrawals only,
// deposits only, or none.
TEST_P(AllowedItemsTest, MovementTypesOfferedByTheProductsFlags) {
    // Comes before the screen is built: it puts the option in the globals and grants the signed-in
    // user rights 1 to 5.
    openOption("0401003", "defpdermov", "Movimientos por Producto");
    addMovementType("0001", "RETIRO", "-");
    addMovementType("0002", "DEPOSITO", "+");
    addMovementType("0003", "AJUSTE", "+");
    // The withdrawals flag brings in the types signed "-" and the deposits flag those signed "+".
    // Product 0003 (N, S) is therefore offered 0002 and 0003, and product 0004 (N, N) gets an
    // empty list although it can still be reached.
    const struct { const char* code; const char* withdrawals; const char* deposits; QStringList offered; } cases[] = {
        {"0001", "S", "S", {"0001", "0002", "0003"}},
        {"0002", "S", "N", {"0001"}},
        {"0003", "N", "S", {"0002", "0003"}},
        {"0004", "N", "N", {}},
    };
    for (const auto& c : cases) addProduct(c.code, "Producto", {{"caceegreso", c.withdrawals}, {"caceingres", c.deposits}});
    defpdermov s;
    ASSERT_TRUE(s.start());
    // Relies on the screen opening at the first product and on Next following code order, the
    // order of the cases. The Next after the last case has no check on it.
    for (const auto& c : cases) {
        EXPECT_EQ(s.findChild<QLineEdit*>("txtcodigo")->text(), c.code);
        EXPECT_EQ(s.availableCodes(), c.offered) << c.code;
        s.group()->runButton(MaintenanceGroup::Next);
    }
    EXPECT_FALSE(s.group()->button(MaintenanceGroup::New)->isVisible());
    // openOption() granted all the rights, so this refusal comes from the screen and not from the
    // user's rights.
    EXPECT_FALSE(s.group()->buttonAllowed(MaintenanceGroup::Delete));
    EXPECT_EQ(child<QLabel>(&s, "lblcodigo")->text(), "Código del Producto");
    EXPECT_EQ(child<QLabel>(&s, "lbldisponibles")->text(), "Movimientos a seleccionar");
}

// Charges are offered when they apply on the quota, the balance or interest movements, or
// are percentages; only products that use charges are reached.
TEST_P(AllowedItemsTest, ChargesOfferedAndProductsReached) {
    openOption("0401002", "defpdercar", "Cargos por Producto");
    // 0003 and 0004 share the base "movement" and differ in kind: the fixed amount is left out,
    // the percentage is offered. 0005 is left out as a fixed amount on the interest balance, while
    // 0006, a fixed amount on interest movements, is offered.
    addCharge("0001", "Cuota fija", "M", 2);
    addCharge("0002", "Saldo fijo", "M", 1);
    addCharge("0003", "Movimiento fijo", "M", 5);
    addCharge("0004", "Movimiento porcentual", "P", 5);
    addCharge("0005", "Interes saldo fijo", "M", 3);
    addCharge("0006", "Interes movs fijo", "M", 4);
    // Base 0 equals none of the bases 1 to 5, so all five flag columns are stored as "N".
    addCharge("0007", "Sin base", "M", 0);
    // First in code order, so a screen that ignored cutilrecar would open here instead of at 0002.
    addProduct("0001", "Sin cargos", {{"cutilrecar", "N"}});
    addProduct("0002", "Con cargos", {{"cutilrecar", "S"}});
    addProduct("0003", "Con cargos 2", {{"cutilrecar", "S"}});
    defpdercar s;
    ASSERT_TRUE(s.start());
    EXPECT_TRUE(s.windowModality() == Qt::ApplicationModal);
    EXPECT_EQ(s.findChild<QLineEdit*>("txtcodigo")->text(), "0002");
    EXPECT_EQ(s.availableCodes(), QStringList({"0001", "0002", "0004", "0006"}));
    // The two steps go 0002, 0003, 0002. With 0001 among the products the second Next would not
    // end on 0002.
    s.group()->runButton(MaintenanceGroup::Next);
    s.group()->runButton(MaintenanceGroup::Next);
    EXPECT_EQ(s.findChild<QLineEdit*>("txtcodigo")->text(), "0002") << "navigation wraps within the products with charges";

    // Row 1 is the second row, counted from zero. The list holds 0002 and 0003, so 0003 is picked;
    // with 0001 in it the same row would be 0002.
    searchAndPick(s.group(), 1, "Buscar Producto",
                  QStringList({"Código Deducción", "Descripción del Producto"}), QList<int>({150, 345}));
    EXPECT_EQ(s.findChild<QLineEdit*>("txtcodigo")->text(), "0003") << "the search offers only products with charges";
}

// A product may have charges on the interest balance or on interest movements, never
// both; a refused save leaves the product's charges as they were. Either one with others
// is saved, an empty right list removes every charge, and the product row is never
// written.
TEST_P(AllowedItemsTest, SavingTheRightList) {
    openOption("0401002", "defpdercar", "Cargos por Producto");
    // 0003 and 0004 are the pair that cannot go together. Both are percentages because a fixed
    // amount on the interest balance would not be offered at all.
    addCharge("0001", "Cuota", "P", 2);
    addCharge("0003", "Intereses saldo", "P", 3);
    addCharge("0004", "Intereses movs", "P", 4);
    addProduct("0002", "Con cargos", {{"cutilrecar", "S"}});
    ASSERT_TRUE(conn().exec("INSERT INTO dederecarg (ccodcargos, ccoddeducc) VALUES ('0001', '0002')"));
    const QString product = products();
    defpdercar s;
    ASSERT_TRUE(s.start());
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s.assignedCodes(), QStringList{"0001"});

    // Taken before Modify, so it would also show something written while the list is being changed
    // and not just by the refused save.
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Modify));
    press(s, "cmdpasatodos");
    // The refusal has to leave the screen in change mode with its right list full: the steps below
    // take 0004 out and save again without another Modify.
    EXPECT_FALSE(s.group()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "No se puede aplicar al producto cargos sobre el saldo de intereses y cargos cálculados "
                                   "sobre movimientos de intereses.");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_EQ(testdb::snapshot(conn()), before);

    auto* right = child<QTreeWidget>(&s, "lstderecho");
    right->setFocus();
    // Starts from the first row so that End has to move the current item. The charge's code is
    // kept in the item's Qt::UserRole data, which is what the next check reads.
    right->setCurrentItem(right->topLevelItem(0));
    QTest::keyClick(right, Qt::Key_End);   // the last one: "0004"
    ASSERT_EQ(right->currentItem()->data(0, Qt::UserRole).toString(), "0004");
    press(s, "cmdquitauno");
    EXPECT_EQ(s.assignedCodes(), QStringList({"0001", "0003"}));
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    // The exact list also shows that 0001, already stored before the change, is neither lost nor
    // written twice.
    EXPECT_EQ(rows("SELECT ccodcargos, ccoddeducc FROM dederecarg ORDER BY 1"), QStringList({"0001/0002", "0003/0002"}));

    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Modify));
    press(s, "cmdquitatodos");
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Save));
    EXPECT_TRUE(rows("SELECT ccodcargos FROM dederecarg").isEmpty()) << "an empty right list removes every charge";
    EXPECT_EQ(products(), product) << "the product is never written";
}

// The movements screen saves its right list the same way, and leaves the product alone.
TEST_P(AllowedItemsTest, MovementTypesSaved) {
    openOption("0401003", "defpdermov", "Movimientos por Producto");
    addMovementType("0001", "RETIRO", "-");
    addMovementType("0002", "DEPOSITO", "+");
    // Both flags are on so that both types are offered and cmdpasatodos can move them to the right
    // list.
    addProduct("0001", "Ahorro", {{"caceegreso", "S"}, {"caceingres", "S"}});
    const QString product = products();
    defpdermov s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Modify));
    press(s, "cmdpasatodos");
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Save));
    // Each row reads type/product, so "0002/0001" is movement type 0002 allowed in product 0001.
    EXPECT_EQ(rows("SELECT ccodmovimi, ccoddeducc FROM dederemovi ORDER BY 1"), QStringList({"0001/0001", "0002/0001"}));
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Modify));
    press(s, "cmdquitatodos");
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Save));
    EXPECT_TRUE(rows("SELECT ccodmovimi FROM dederemovi").isEmpty());
    EXPECT_EQ(products(), product);
}

// Each print lists the assignments of every product, whichever is shown.
TEST_P(AllowedItemsTest, PrintsListEveryProduct) {
    addCharge("0001", "Comision cuota", "P", 2);
    addCharge("0002", "Cargo saldo", "P", 1);
    addMovementType("0005", "RETIRO", "-");
    addProduct("0001", "Ahorro a la vista", {{"cutilrecar", "S"}, {"caceegreso", "S"}});
    addProduct("0002", "Aporte obrero", {{"cutilrecar", "S"}});
    // Charge 0001 belongs to both products and 0002 to the second alone, which is why the print
    // must hold the line of 0001 twice.
    ASSERT_TRUE(conn().exec("INSERT INTO dederecarg (ccodcargos, ccoddeducc) VALUES ('0001', '0001'), ('0002', '0002'),"
                            " ('0001', '0002')"));
    ASSERT_TRUE(conn().exec("INSERT INTO dederemovi (ccodmovimi, ccoddeducc) VALUES ('0005', '0001')"));

    openOption("0401002", "defpdercar", "Cargos por Producto");
    defpdercar charges;
    ASSERT_TRUE(charges.start());
    ASSERT_TRUE(charges.group()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(recorder.layouts, QStringList{"deredercar"}) << recorder.error.toStdString();
    QStringList lines = reporttest::normalizedLines(recorder.texts.value(0));
    EXPECT_TRUE(lines.contains("Producto: 0001 Ahorro a la vista")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Producto: 0002 Aporte obrero"));
    EXPECT_EQ(lines.count("0001 Comision cuota"), 2);
    EXPECT_TRUE(lines.contains("0002 Cargo saldo"));

    // The globals hold one option at a time, so they are set again before the second screen is
    // built, while the first one still exists.
    openOption("0401003", "defpdermov", "Movimientos por Producto");
    defpdermov movements;
    ASSERT_TRUE(movements.start());
    // Moves to product 0002, which has no movement types, so the lines of product 0001 found below
    // cannot come from the product on display.
    movements.group()->runButton(MaintenanceGroup::Last);
    ASSERT_TRUE(movements.group()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(recorder.layouts.size(), 2);
    EXPECT_EQ(recorder.layouts.last(), "deredermov");
    lines = reporttest::normalizedLines(recorder.texts.value(1));
    EXPECT_TRUE(lines.contains("Producto: 0001 Ahorro a la vista")) << lines.join('\n').toStdString();
    // addMovementType() stores "Desc " plus the name as the description, so this line shows that
    // the print uses the description and not the short name.
    EXPECT_TRUE(lines.contains("0005 Desc RETIRO"));
}

}  // namespace
