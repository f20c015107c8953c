// The rate-tier screen defptiptas: the next code of a product (claimed again inside the
// save), the labels and masks by the product's kind, the checks on leaving and at save
// (a product required, ranges that do not meet another tier, no rate of 0 or below), the
// history row of a real change written with the update or not at all, the tiers window
// and the search over products and tiers.
#include "formas/savings/ProductsTestSupport.h"

#include "ModalScript.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/savings/catalogue/FrmTipotas.h"
#include "formas/savings/catalogue/defptiptas.h"

#include <QLabel>
#include <QPushButton>

namespace {

class RateTiersTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // One product of each kind is stored, P, C and T, because labels and masks depend on it.
        // No tier is stored here, so each test starts with free codes and ranges.
        openOption("0401007", "defptiptas", "Tipos de Tasa por Producto");
        addProduct("0001", "Ahorro a la vista", {{"caplicacuo", "P"}});
        addProduct("0002", "Ahorro navideño", {{"caplicacuo", "C"}});
        addProduct("0003", "Plazo fijo", {{"caplicacuo", "T"}});
    }
    // Writes the tier straight to the table, past the screen's checks, so a test can store ranges
    // the screen would refuse. The amounts pass as text into Decimal, which keeps values such as
    // 0.01 exact. A failed ASSERT leaves only this helper, not the test that called it.
    void addTier(const QString& product, const QString& code, const char* start, const char* end, const char* rate) {
        ASSERT_TRUE(conn().exec("INSERT INTO detipotasa (ccoddeducc, ccoditasas, cdestiptas, nrangoinic, nrangofina,"
                                " nporcetasa) VALUES (?, ?, ?, ?, ?, ?)",
                                {product, code, "Tramo " + code, Decimal::fromString(QString(start)),
                                 Decimal::fromString(QString(end)), Decimal::fromString(QString(rate))}))
            << conn().lastError().toStdString();
    }
    // The client code is fixed per form, because one of the checks on leaving a box depends on it.
    // EXPECT is used since ASSERT cannot return from a function that gives back a value.
    std::unique_ptr<defptiptas> open(const QString& client = "0101") {
        auto s = std::make_unique<defptiptas>(nullptr, Installation::fixed(client));
        EXPECT_TRUE(s->start()) << dialogs.texts().join(" / ").toStdString();
        return s;
    }
    // A new tier of the product, its fields typed.
    static void fill(defptiptas& s, const QString& product, const char* start, const char* end, const char* rate,
                     const QString& description = "Tramo") {
        // Leaves the form in New mode, so the caller must save or cancel before calling this
        // again.
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        auto* chooser = child<cmbingrsql>(&s, "CmbDeducci");
        // An empty product leaves the list without a choice, which is how the save check for a
        // missing product is reached.
        if (!product.isEmpty()) {
            chooser->setValue(product);
            // The signal is sent by hand to stand for the user's pick; the tests expect the next
            // code and the labels of the kind to be there as soon as this helper returns.
            emit chooser->userChanged();
        }
        child<txttexcarc>(&s, "TxtDesTasa")->setText(description);
        // The values are set without typing or tabbing, so a start of -1 or an end of 0 stays in
        // its box for the save to judge.
        child<txtdetalle>(&s, "TxtMontIni")->setText(start);
        child<txtdetalle>(&s, "TxtMontFin")->setText(end);
        child<txtdetalle>(&s, "TxtTasaAnu")->setText(rate);
    }
    QStringList tiers() {
        return rows("SELECT ccoddeducc, ccoditasas, cdestiptas, nrangoinic, nrangofina, nporcetasa FROM detipotasa ORDER BY 1, 2");
    }
    // Same columns as tiers() plus the day of the change, so a history row can be compared with
    // the tier as it was.
    QStringList history() {
        return rows("SELECT ccoddeducc, ccoditasas, cdestiptas, nrangoinic, nrangofina, nporcetasa, dfechamodi FROM dehTipoTas"
                    " ORDER BY 1, 2");
    }
};
VELNOR_DB_TEST_SUITE(RateTiersTest);

// A new tier typed with the keyboard: the product chosen in the list, its next code and
// the labels of its kind, the tier written.
TEST_P(RateTiersTest, NewTierTypedWithTheKeyboard) {
    // Code 002 is left out on purpose, to tell "highest plus one" (005) from "first free" (002).
    for (const char* code : {"001", "003", "004"}) addTier("0001", code, "0", "1", "1");
    // The three tiers were stored with the same range 0 to 1. This spreads them by code, 001 to
    // 1000-1999, 003 to 3000-3999 and 004 to 4000-4999, so the range typed below, 5000 to 9999.99,
    // meets none of them.
    ASSERT_TRUE(conn().exec("UPDATE detipotasa SET nrangoinic = CAST(ccoditasas AS INTEGER) * 1000,"
                            " nrangofina = CAST(ccoditasas AS INTEGER) * 1000 + 999"));
    auto s = open();
    if (!activate(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    auto* chooser = child<cmbingrsql>(s.get(), "CmbDeducci");
    ASSERT_TRUE(chooser->hasFocus());
    EXPECT_EQ(chooser->currentIndex(), -1);
    EXPECT_FALSE(child<txttexcarc>(s.get(), "TxtCodTasa")->isEnabled());
    QTest::keyClick(chooser, Qt::Key_Down);   // the first product by description: "Ahorro a la vista"
    QTest::keyClick(chooser, Qt::Key_Tab);
    EXPECT_EQ(chooser->value().toString(), "0001");
    EXPECT_EQ(child<txttexcarc>(s.get(), "TxtCodTasa")->text(), "005") << "the highest plus one, gaps left";
    EXPECT_EQ(child<lbtetiquet>(s.get(), "Label5")->text(), "Principal");
    QTest::keyClicks(QApplication::focusWidget(), "Tramo alto");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* start = child<txtdetalle>(s.get(), "TxtMontIni");
    ASSERT_TRUE(start->hasFocus());
    start->selectAll();
    QTest::keyClicks(start, "5000");
    QTest::keyClick(start, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "9999.99");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "4.25");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    // tiers() is ordered by product and code, so the new 005 comes last.
    EXPECT_EQ(tiers().last(), "0001/005/Tramo alto/5000/9999.99/4.25");
    EXPECT_TRUE(history().isEmpty()) << "a new tier writes no history";
    saveScreenshot(s.get(), "defptiptas_new");
}

// What the bounds measure follows the product's kind.
TEST_P(RateTiersTest, LabelsMasksAndNoteByKind) {
    auto s = open();
    // The product with the note comes first, so the cases after it also show that the note and the
    // tooltip are cleared when the kind changes.
    const struct { const char* product; const char* word; bool note; const char* startLabel; const char* mask; } cases[] = {
        {"0002", "Cuota", true, "Monto Inicial:", "999,999,999.99"},
        {"0001", "Principal", false, "Monto Inicial:", "999,999,999.99"},
        {"0003", "Tiempo", false, "Dias Inicio:", "999"},
    };
    for (const auto& c : cases) {
        fill(*s, c.product, "0", "1", "1");
        EXPECT_EQ(child<lbtetiquet>(s.get(), "Label5")->text(), c.word);
        EXPECT_EQ(!child<QLabel>(s.get(), "Label6")->text().isEmpty(), c.note) << c.product;
        EXPECT_EQ(!child<txtdetalle>(s.get(), "TxtMontIni")->toolTip().isEmpty(), c.note);
        EXPECT_EQ(child<QLabel>(s.get(), "lblMontIni")->text(), c.startLabel);
        // For the kind measured in days the mask has three digits, so the largest bound that fits
        // is 999; the other two kinds take amounts with two decimals.
        EXPECT_EQ(child<txtdetalle>(s.get(), "TxtMontFin")->entryMask(), c.mask);
        EXPECT_EQ(child<txttexcarc>(s.get(), "TxtCodTasa")->text(), "001") << "the first tier of a product";
        // Cancelling stores nothing, so the products keep no tiers and 001 is proposed each time.
        s->grp()->runButton(MaintenanceGroup::Cancel);
    }
    EXPECT_EQ(child<QLabel>(s.get(), "Label6")->text().isEmpty(), true);
    // The note must come back after a kind without it, not only appear on the first choice.
    fill(*s, "0002", "0", "1", "1");
    EXPECT_EQ(child<QLabel>(s.get(), "Label6")->text(),
              "Tenga presente el valor del rango Monto Inicial comience por 0.01 de manera que no quede valores que esten en "
              "punto muerto.");
}

// The save checks, the first that fails shown; a range that meets another tier of the
// product, bounds included, is refused.
TEST_P(RateTiersTest, SaveChecks) {
    addTier("0001", "001", "0", "1000", "2");
    // This tier of another product covers 0 to 5000. The save accepted at the end, 1000.01 to 3000
    // for product 0001, lies inside it, so ranges are compared only within one product.
    addTier("0002", "001", "0", "5000", "2");
    // Each row is built to draw one message. A rate of 0 counts as not entered while -1 counts as
    // wrong, and a start equal to the end is refused. Of the last two, 1000 touches the stored
    // tier 0-1000 at its bound, and 500-600 lies wholly inside it, which a test of the stored
    // bounds alone would miss.
    const struct { const char* product; const char* start; const char* end; const char* rate; const char* description;
                   const char* refusal; } cases[] = {
        {"", "0", "10", "1", "A", "Debe seleccionar la deducción"},
        {"0001", "2000", "3000", "0", "A", "Debe ingresar la tasa anual"},
        {"0001", "2000", "3000", "-1", "A", "Monto de tasa incorrecto"},
        {"0001", "-1", "3000", "1", "A", "Debe ingresar el monto inicial"},
        {"0001", "2000", "0", "1", "A", "Debe ingresar el monto final"},
        {"0001", "2000", "3000", "1", "", "Debe ingresar la descripción del tipo de tasa"},
        {"0001", "3000", "3000", "1", "A", "Ingreso de montos incorrectos"},
        {"0001", "1000", "3000", "1", "A",
         "El rango del tipo de tasa se traslapa con el de otro tipo de tasa del producto, Favor Verificar"},
        {"0001", "500", "600", "1", "A",
         "El rango del tipo de tasa se traslapa con el de otro tipo de tasa del producto, Favor Verificar"},
    };
    // A client whose code begins with 0233 gets the same refusals at save; the difference between
    // clients is only in the check on leaving the rate box.
    for (const char* client : {"0101", "023300"}) {
        auto s = open(client);
        for (const auto& c : cases) {
            fill(*s, c.product, c.start, c.end, c.rate, c.description);
            dialogs.clear();
            EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save)) << c.refusal;
            // Exactly one message is expected, unlike the product groups, whose save shows all its
            // complaints.
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.refusal)}) << client;
            EXPECT_EQ(dialogs.last().title, "Mensaje de validación");
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
            s->grp()->runButton(MaintenanceGroup::Cancel);
        }
    }
    auto s = open();
    fill(*s, "0001", "1000.01", "3000", "1");
    EXPECT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << "a start of 0 or just above the other's end is accepted";
    // Two stored tiers and the one just accepted; the refused saves added none.
    EXPECT_EQ(tiers().size(), 3);
}

// Leaving the boxes: a negative start or an end of 0 keep the focus; a rate of 0 or below
// is said (but for client 0233) and the user may go on.
TEST_P(RateTiersTest, ChecksOnLeavingTheBoxes) {
    // Both clients go through the same steps, and only the last expectation, on the rate, differs.
    for (const char* client : {"0101", "023301"}) {
        auto s = open(client);
        if (!activate(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
        // All three amounts start at 0, so the end and the rate are already wrong when the focus
        // reaches them and need no typing.
        fill(*s, "0001", "0", "0", "0");
        dialogs.clear();
        auto* start = child<txtdetalle>(s.get(), "TxtMontIni");
        start->setFocus();
        start->selectAll();
        QTest::keyClicks(start, "-5");
        QTest::keyClick(start, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{"Ingreso de monto incorrecto"});
        EXPECT_TRUE(start->hasFocus());
        start->selectAll();
        QTest::keyClicks(start, "0");
        QTest::keyClick(start, Qt::Key_Tab);
        QApplication::processEvents();
        auto* end = child<txtdetalle>(s.get(), "TxtMontFin");
        ASSERT_TRUE(end->hasFocus());
        QTest::keyClick(end, Qt::Key_Tab);
        QApplication::processEvents();
        // The messages are not cleared after the start's, so 2 means one for the start of -5 and
        // one for the end of 0; the corrected start of 0 added none.
        EXPECT_EQ(dialogs.count(), 2);
        EXPECT_TRUE(end->hasFocus()) << "an end of 0 keeps the focus";
        end->selectAll();
        QTest::keyClicks(end, "10");
        QTest::keyClick(end, Qt::Key_Tab);
        auto* rate = child<txtdetalle>(s.get(), "TxtTasaAnu");
        ASSERT_TRUE(rate->hasFocus());
        // Cleared so that what follows holds only what leaving the rate box says.
        dialogs.clear();
        QTest::keyClick(rate, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(rate->hasFocus()) << "the user may go on";
        EXPECT_EQ(dialogs.texts(), QString(client) == "0101" ? QStringList{"Monto de tasa incorrecto"} : QStringList{})
            << client;
        s->grp()->runButton(MaintenanceGroup::Cancel);
    }
}

// A change that alters the tier writes one history row with the values before it, in the
// update's transaction; a change that alters nothing and a cancelled one write none; a
// failed history insert leaves tier and history as they were.
TEST_P(RateTiersTest, HistoryOfRealChanges) {
    addTier("0001", "001", "0", "1000", "2");
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(s->vpbl_proceso());
    // Product and code identify the tier, so the product cannot be changed while modifying.
    EXPECT_FALSE(child<cmbingrsql>(s.get(), "CmbDeducci")->isEnabled());
    child<txtdetalle>(s.get(), "TxtTasaAnu")->setText("2.5");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_FALSE(s->vpbl_proceso());
    // The history keeps the old rate 2 with the session's day as its last column, while the tier
    // itself now holds 2.5.
    EXPECT_EQ(history(), QStringList{"0001/001/Tramo 001/0/1000/2/20/05/2024"});
    EXPECT_EQ(tiers(), QStringList{"0001/001/Tramo 001/0/1000/2.5"});

    // Saving without touching a box must succeed and still leave the history at one row.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    child<txtdetalle>(s.get(), "TxtTasaAnu")->setText("9");
    s->grp()->runButton(MaintenanceGroup::Cancel);
    // The range starts just above the 1000 where tier 001 ends, so the overlap check lets this new
    // tier through.
    fill(*s, "0001", "1000.01", "2000", "3");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(history().size(), 1) << "no change, a cancelled change and a new tier write none";

    // Goes back to tier 001, since a second tier has just been added.
    s->grp()->runButton(MaintenanceGroup::First);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    // A new description alone is a real change too, so this save has to write history and will
    // meet the missing table.
    child<txttexcarc>(s.get(), "TxtDesTasa")->setText("Renombrado");
    ASSERT_TRUE(conn().exec("ALTER TABLE dehTipoTas RENAME TO dehtipotax"));
    // Taken after the rename, so the comparison covers the data as it stood just before the save,
    // and the rename itself does not count as a difference.
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Only the beginning is compared; the text after the line break is left open.
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo guardar el historial del tipo de tasa.\n"))
        << dialogs.last().text.toStdString();
    // The form stays in the change, so what the user typed can be saved again or cancelled.
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
}

// The code is claimed inside the save's transaction: a tier another workstation saved
// meanwhile moves this one to the next code; a product's 999th tier is its last.
TEST_P(RateTiersTest, CodeClaimedInTheTransaction) {
    auto s = open();
    fill(*s, "0001", "0", "100", "1");
    // The code shown now is only a proposal; nothing is reserved until the save.
    ASSERT_EQ(child<txttexcarc>(s.get(), "TxtCodTasa")->text(), "001");
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    // The range 200 to 300 does not meet 0 to 100, so the two tiers clash over their code alone
    // and the save can go on with 002.
    ASSERT_TRUE(other->exec("INSERT INTO detipotasa (ccoddeducc, ccoditasas, cdestiptas, nrangoinic, nrangofina, nporcetasa)"
                            " VALUES ('0001', '001', 'Otra', 200, 300, 1)"));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(tiers(), QStringList({"0001/001/Otra/200/300/1", "0001/002/Tramo/0/100/1"}));
    EXPECT_EQ(child<txttexcarc>(s.get(), "TxtCodTasa")->text(), "002") << "the claimed code is shown";

    // One tier with code 999 is enough to fill the product: the limit follows the highest code and
    // not the number of tiers, as the next would be 1000 and codes have three digits.
    addTier("0003", "999", "0", "10", "1");
    fill(*s, "0003", "20", "30", "1");
    EXPECT_EQ(child<txttexcarc>(s.get(), "TxtCodTasa")->text(), "");
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "El producto ya tiene 999 tipos de tasa, no se pueden agregar más");
    // An empty string is how nextCode() says that no code is left, so a caller must test for it
    // before using the result.
    EXPECT_EQ(defptiptas::nextCode(conn(), "0003"), "");
}

// The tiers window lists the chosen product's tiers while the main form is locked and off
// the top; its exit gives the main form back.
TEST_P(RateTiersTest, TiersWindow) {
    // Stored in reverse order, and with the lower range under the higher code, so the rows show
    // that the window sorts by code.
    addTier("0002", "002", "0.01", "500", "3");
    addTier("0002", "001", "500.01", "1000", "4");
    addTier("0001", "001", "0", "1", "1");
    auto s = open();
    s->show();
    // Checked beforehand, so that losing the flag and getting it back below are real changes.
    ASSERT_TRUE(s->staysOnTop());
    s->grp()->runButton(MaintenanceGroup::Last);
    ASSERT_EQ(child<cmbingrsql>(s.get(), "CmbDeducci")->value().toString(), "0002");
    QTest::mouseClick(child<QPushButton>(s.get(), "CmdBusTasa"), Qt::LeftButton);
    FrmTipotas* w = s->tiersWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Tipos de Tasas");
    EXPECT_FALSE(s->isEnabled());
    EXPECT_FALSE(s->staysOnTop());
    EXPECT_EQ(w->productLabel()->text(), "   Deducción: Ahorro navideño   ");
    const Cursor* rows = w->grid()->rows()->source();
    // Three tiers are stored, but the one of product 0001 must not be listed.
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->value(0, "ccoditasas").toString(), "001");
    EXPECT_EQ(rows->value(0, "ccuotprinc").toString(), "CUOTA");
    // Row 1 is tier 002 and column 3 its start, 0.01.
    EXPECT_EQ(w->grid()->rows()->displayText(1, 3), "0.01");
    EXPECT_EQ(w->grid()->model()->headerData(3, Qt::Horizontal).toString(), "Monto incial");
    saveScreenshot(w, "FrmTipotas");
    QTest::mouseClick(child<QPushButton>(w, "CmdSalirOp"), Qt::LeftButton);
    // The pointer is still used after the exit, so this relies on the window being hidden and not
    // destroyed when it closes.
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(s->staysOnTop());
}

// The search over products and their tiers shows the chosen tier; no tier is ever
// refused its delete.
TEST_P(RateTiersTest, SearchAndDelete) {
    addTier("0001", "001", "0", "1", "1");
    addTier("0002", "001", "0", "1", "1");
    addTier("0002", "002", "2", "3", "1");
    auto s = open();
    // Counted from 0, row 2 is the third tier, 0002/002. Code 001 exists under two products, so
    // product and code are both checked afterwards.
    searchAndPick(s->grp(), 2, "Búsqueda de Tipos de Tasas",
                  QStringList({"Código Producto", "Descripción", "Código de la tasa", "Descripción"}),
                  QList<int>({100, 150, 95, 150}));
    EXPECT_EQ(child<cmbingrsql>(s.get(), "CmbDeducci")->value().toString(), "0002");
    EXPECT_EQ(child<txttexcarc>(s.get(), "TxtCodTasa")->text(), "002");
    dialogs.answer(Dialogs::Ok);
    EXPECT_TRUE(s->grp()->runButton(MaintenanceGroup::Delete));
    // Three tiers less the one deleted; a delete writes no history row either.
    EXPECT_EQ(tiers().size(), 2);
    EXPECT_TRUE(history().isEmpty());
}

}  // namespace
