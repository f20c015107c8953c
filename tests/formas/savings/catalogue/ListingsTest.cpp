// The product catalogue's column-choice listings: the movement types, the product groups
// (with their products, modal from the group screen) and the charges, their default and
// chosen columns, translations and order, rendered to PDF and read back.
#include "formas/savings/ProductsTestSupport.h"

#include "ModalScript.h"

#include "clases/controls/checkboxqx.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/savings/catalogue/ProductListings.h"
#include "formas/savings/catalogue/defpgruded.h"

#include <QFrame>
#include <QPushButton>

namespace {

// Each test drives a real listing screen and checks it at two levels: lastOutput() holds the
// heading and padded lines the screen composed, while the recorder holds what reached the PDF.
class ListingsTest : public ProductsTest {
protected:
    // Gathers every print of one test in order, so a check on the whole layouts list holds only
    // right after the first print; later checks take the last entry.
    PdfRecorder recorder;

    // Ticks or unticks a box as the user does, with the space bar.
    static void click(ColumnChoiceScreen& s, int box) {
        // Keyboard focus is only granted in an active window, which is why the tests that call
        // this first run activate() and skip when it fails.
        s.box(box)->setFocus();
        QTest::keyClick(s.box(box), Qt::Key_Space);
    }
    // Reads the newest PDF only. Runs of spaces come back as one, so expected text is written
    // "0001 AHORRO" here but fully padded against lastOutput().
    QStringList printed() { return reporttest::normalizedLines(recorder.texts.value(recorder.texts.size() - 1)); }
};
VELNOR_DB_TEST_SUITE(ListingsTest);

// Default boxes: the code and the name, under TIPO and NOMBRE; the sign and the kind of
// consecutive print as words; with the name unticked each line is the code alone.
TEST_P(ListingsTest, MovementTypes) {
    openOption("0401001", "defptipmov", "Tipos de Movimientos");
    addMovementType("0001", "AHORRO", "+");
    // The name has 25 characters, more than its 15-wide column, so this row shows the cut: "RETIRO
    // DE AHORR".
    addMovementType("0002", "RETIRO DE AHORROS DE CAJA", "-", "N", 0, "nConsecu02");
    defrtipmov s;
    ASSERT_TRUE(s.start());
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    // The width adds up the columns without the gaps between them: 4 for the code plus 15 for the
    // name.
    EXPECT_EQ(s.lineWidth(), 19);
    saveScreenshot(&s, "defrtipmov");
    ASSERT_TRUE(s.print());
    // The heading ends with a gap of three that the lines lack: 4+3+15+3 = 25 characters against
    // 22 in each line.
    EXPECT_EQ(s.lastOutput().heading, "TIPO   NOMBRE" + QString(12, ' '));
    EXPECT_EQ(s.lastOutput().texts, QStringList({"0001   AHORRO         ", "0002   RETIRO DE AHORR"}));
    EXPECT_EQ(recorder.layouts, QStringList{"deretipmov"});
    EXPECT_EQ(recorder.variables.value("etiqueta").toString().trimmed(), "TIPO   NOMBRE");
    EXPECT_TRUE(printed().contains("TIPO NOMBRE")) << printed().join('\n').toStdString();
    EXPECT_TRUE(printed().contains("0001 AHORRO"));
    EXPECT_TRUE(printed().contains("0002 RETIRO DE AHORR"));
    EXPECT_FALSE(s.session().has("Cur0149")) << "closed after a print";

    click(s, 2);
    EXPECT_EQ(s.lineWidth(), 4);
    // The width returns to 19 by other columns than the default ones: 4 for the code, 8 for the
    // operator and 7 for the consecutive.
    for (int box : {4, 5}) click(s, box);
    EXPECT_EQ(s.lineWidth(), 19);
    ASSERT_TRUE(s.print());
    EXPECT_EQ(s.lastOutput().heading, "TIPO   OPERADOR   CONSEC.   ");
    EXPECT_EQ(s.lastOutput().texts, QStringList({"0001   Suma       Normal ", "0002   Resta      Global "}));

    // With all seven boxes ticked the columns add up to 4+15+20+8+7+8+8 = 70. The last one is 8
    // wide, so "nConsecu02" loses its digits.
    s.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(s.lineWidth(), 70);
    ASSERT_TRUE(s.print());
    EXPECT_EQ(s.lastOutput().texts.value(1),
              "0002   RETIRO DE AHORR   Desc RETIRO DE AHORR   Resta      Global    0          nConsecu");
    s.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(s.lineWidth(), 19);
    EXPECT_EQ(s.tickedBoxes(), std::vector<bool>({true, true, false, false, false, false, false}));
}

// Groups with and without products, by priority or by the whole line; the product boxes
// go together.
TEST_P(ListingsTest, ProductGroups) {
    openOption("0401004", "defpgruded", "Grupos de Productos");
    // The priorities are picked so that the orders differ: as numbers 2 comes before 10, as text
    // "10" would come before "2", and by code 0001 comes first.
    ASSERT_TRUE(conn().exec("INSERT INTO degrupdedu (ccodigrupo, cdescripci, cprioridad) VALUES"
                            " ('0001', 'Ahorros', 10), ('0002', 'Aportes', 2), ('0003', 'Vacio', 5)"));
    addProduct("0010", "Ahorro a la vista", {{"cgrupdeduc", "0001"}});
    addProduct("0011", "Aporte obrero", {{"cgrupdeduc", "0002"}});
    addProduct("0012", "Ahorro navideño", {{"cgrupdeduc", "0001"}});
    defrgruded s;
    ASSERT_TRUE(s.start());
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s.lineWidth(), 33);
    saveScreenshot(&s, "defrgruded");
    ASSERT_TRUE(s.print());
    EXPECT_EQ(s.lastOutput().heading, "GRUPO DEDUC." + QString(8, ' ') + "DESCRIPCIÓN DEL GRUPO" + QString(12, ' '));
    EXPECT_EQ(s.lastOutput().texts.size(), 3) << "each group once, with or without products";
    // The code fills a field of 17, then four spaces follow, so descriptions start at position 21
    // while their heading starts at 20.
    EXPECT_TRUE(s.lastOutput().texts.value(0).startsWith("0001" + QString(13, ' ') + "    Ahorros"))
        << "the line gap of four against the heading gap of three";

    // Ticking box 5 ticks box 4 as well, yet the width grows only by 24, from 33 to 57.
    click(s, 5);
    EXPECT_TRUE(s.box(4)->isChecked()) << "the product name brings the product code";
    EXPECT_EQ(s.lineWidth(), 57) << "by the step of the box clicked only";
    ASSERT_TRUE(s.print());
    // Three again, but now one line per product: 0001 twice and 0002 once. The whole-line order
    // puts the 0002 line last, at index 2.
    EXPECT_EQ(s.lastOutput().texts.size(), 3) << "the group without products is left out";
    EXPECT_TRUE(s.lastOutput().texts.value(0).contains("0010"));
    EXPECT_TRUE(s.lastOutput().texts.value(2).contains("Aporte obrero"));
    click(s, 4);
    EXPECT_FALSE(s.box(5)->isChecked());

    // Marking everything includes the priority column, and that switches the sort. Group 0003,
    // with priority 5, would fall between the other two but has no product to list.
    s.findChild<QPushButton*>("Command1")->click();
    ASSERT_TRUE(s.print());
    QStringList codes;
    for (const QString& l : s.lastOutput().texts) codes << l.left(4);
    EXPECT_EQ(codes, QStringList({"0002", "0001", "0001"})) << "by priority: 2 before 10";
    EXPECT_TRUE(printed().join('\n').contains("PRIORIDAD")) << printed().join('\n').toStdString();
    EXPECT_EQ(recorder.layouts.last(), "deregrupos");
    EXPECT_EQ(s.focusWidget(), s.container()) << "the focus goes back to the boxes";
    // The defaults drop the product columns too, so 0003 is listed again and 0001 shrinks back to
    // one line.
    s.findChild<QPushButton*>("Command2")->click();
    ASSERT_TRUE(s.print());
    codes.clear();
    for (const QString& l : s.lastOutput().texts) codes << l.left(4);
    EXPECT_EQ(codes, QStringList({"0001", "0002", "0003"})) << "by the whole line again";
}

// The exemption mode: groups of deexencgrp that hold a product, box 3 the kind of
// calculation in words, lines by the whole line; box 4 brings each group's products.
TEST_P(ListingsTest, ExemptionGroups) {
    openOption("0401004", "defpgruded", "Grupos de Productos");
    // E2 is inserted before E1 so that the order checked below comes from the listing's sort. Kind
    // '9' is neither '1' nor '2' and exercises the fallback word.
    ASSERT_TRUE(conn().exec("INSERT INTO deexencgrp (ccodigrupo, cdescripci, ctipocalcu) VALUES"
                            " ('E2', 'Creditos varios', '2'), ('E1', 'Inversiones', '1'), ('E3', 'Resto', '9'),"
                            " ('E4', 'Sin productos', '1')"));
    addProduct("0010", "Ahorro a la vista");
    addProduct("0011", "Aporte obrero");
    ASSERT_TRUE(conn().exec("INSERT INTO deexdetgrp (ccodigrupo, ccoddeducc) VALUES"
                            " ('E1', '0010'), ('E1', '0011'), ('E2', '0011'), ('E3', '0010')"));
    defrgruded s(nullptr, true);
    ASSERT_TRUE(s.start());
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s.box(3)->text(), "Modo De Calculo");
    saveScreenshot(&s, "defrgruded_exencion");
    click(s, 3);
    EXPECT_EQ(s.lineWidth(), 43);
    ASSERT_TRUE(s.print());
    EXPECT_TRUE(s.lastOutput().heading.contains("FORMA CALC ")) << s.lastOutput().heading.toStdString();
    QStringList cells;
    // Position 55 is where the calculation column starts: 17 for the code, 4 of gap, 30 for the
    // description and 4 of gap.
    for (const QString& l : s.lastOutput().texts) cells << l.left(2) + "|" + l.mid(55).trimmed();
    EXPECT_EQ(cells, QStringList({"E1|Inverciones", "E2|Creditos", "E3|Diferencia"}))
        << "each group with a product once, E4 without products left out";
    EXPECT_TRUE(printed().join('\n').contains("E2 Creditos varios Creditos")) << printed().join('\n').toStdString();

    // Box 3 stays ticked, so the product code starts after its 11-wide column and another gap:
    // 55+11+4 = 70.
    click(s, 4);
    ASSERT_TRUE(s.print());
    // Both modes share one screen class; this makes sure the exemption query does not touch the
    // ordinary groups' table.
    EXPECT_FALSE(s.lastOutput().sql.contains("degrupdedu"));
    cells.clear();
    for (const QString& l : s.lastOutput().texts) cells << l.left(2) + "|" + l.mid(70, 4);
    EXPECT_EQ(cells, QStringList({"E1|0010", "E1|0011", "E2|0011", "E3|0010"})) << "one line per group and product";
}

// The group screen hides while the listing runs modally, and shows itself again with the
// value the listing hands back.
TEST_P(ListingsTest, GroupScreenOpensItsListingModally) {
    openOption("0401004", "defpgruded", "Grupos de Productos");
    defpgruded screen;
    ASSERT_TRUE(screen.start());
    screen.show();
    ModalScript script;
    bool hiddenMeanwhile = false, modal = false;
    // The handler must be registered before the print button runs, because that call returns only
    // once the listing is closed. It notes the state while the listing is up, then leaves through
    // the exit button.
    script.onModal<defrgruded>([&](defrgruded* l) {
        hiddenMeanwhile = !screen.isVisible();
        modal = l->isModal();
        l->findChild<QPushButton*>("cmdsalir")->click();
    });
    ASSERT_TRUE(screen.grp()->runButton(MaintenanceGroup::Print));
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(screen.isVisible());
}

// Charges: the flags print as Sí and No, the sign as a word, the percentage with the
// installation's decimals; the caption is the option's; nothing to list says so.
TEST_P(ListingsTest, Charges) {
    openOption("0401006", "defpcargos", "Cargos de Productos");
    // Runs before any charge exists: the screen still starts, and only print() fails, with the
    // message checked below.
    defrcargos empty(nullptr, Installation::fixed("0101"));
    ASSERT_TRUE(empty.start());
    EXPECT_EQ(empty.windowTitle(), "Cargos de Productos");
    EXPECT_FALSE(empty.print());
    EXPECT_EQ(dialogs.last().text, "Los datos no coinciden, favor verificar");
    EXPECT_EQ(dialogs.last().title, "Error");

    // 1.125 tells the two settings apart: three decimals keep it, two round it to 1.13. The "P"
    // value lands under PORCENTAJE and the "M" value under MONTO, with zero in the other column; 2
    // sets CUOTA and 1 sets SALDO.
    addCharge("0001", "Comision cuota", "P", 2, Decimal::fromString(u"1.125"));
    addCharge("0002", "Cargo saldo", "M", 1, Decimal(25));
    // The order counts: "044400" prints last, so the PDF check after the loop finds 1.125 and not
    // 1.13.
    for (const char* client : {"0101", "044400"}) {
        defrcargos s(nullptr, Installation::fixed(client));
        ASSERT_TRUE(s.start());
        // Ticks the boxes by a direct call, without keys, so this test needs no active window and
        // has no skip.
        s.markAll();
        EXPECT_EQ(s.lineWidth(), 77);
        s.show();
        saveScreenshot(&s, "defrcargos");
        ASSERT_TRUE(s.print());
        EXPECT_EQ(s.lastOutput().heading,
                  "CARGO  DESCRIPCION           OPERADOR  PORCENTAJE  MONTO       SALDO  CUOTA  INTER.  ");
        const bool three = QString(client) != "0101";
        EXPECT_EQ(s.lastOutput().texts,
                  QStringList({"0001   Comision cuota        Suma      " + QString(three ? "1.125     " : "1.13      ") +
                                   "  0.00        No     Sí     No    ",
                               "0002   Cargo saldo           Resta     " + QString(three ? "0.000     " : "0.00      ") +
                                   "  25.00       Sí     No     No    "}))
            << client;
    }
    EXPECT_TRUE(printed().join('\n').contains("Comision cuota Suma 1.125 0.00 No Sí No")) << printed().join('\n').toStdString();
}

}  // namespace
