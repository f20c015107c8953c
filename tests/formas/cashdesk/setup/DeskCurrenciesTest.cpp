// The page "Parámetros por Moneda" driven by keys: the row checks on the down arrow and on
// other moves, negative cells, duplicates, one audit line per save, a failure after the
// delete that leaves the stored rows, the delete of an edited row by desk and currency,
// the balance that keeps a currency, the withdrawal account locked outside editing, and the
// account cells under the chart's mask with the save refusing an account the chart lacks.
#include "formas/cashdesk/CashdeskFixture.h"

#include "Keys.h"
#include "clases/grid/EditingGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/cashdesk/setup/AssignmentPage.h"
#include "formas/cashdesk/setup/DeskCurrencyPage.h"
#include "formas/cashdesk/setup/cafpdefcaj.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

using cashdesk::DeskCurrencyPage;

class DeskCurrenciesTest : public CashdeskTest {
protected:
    void SetUp() override {
        CashdeskTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501001", "cafpdefcaj", "Definición de Cajas");
        addCurrency("COL", "Colones");
        addCurrency("USD", "Dólares");
        exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca) VALUES ('001', 'Caja 1')");
        exec("INSERT INTO camonecaja (ccodigocaj, ccodmoneda, nminefecti, nmaxefecti, nmontoidea, dfechacrea)"
             " VALUES ('001', 'USD', 10, 500, 20, ?)",
             {QDate(2026, 1, 5)});
    }
    // The cell of `row` and `field` current, then keys typed into it and Tab.
    void typeCell(DeskCurrencyPage* page, int row, const char* field, const QString& keys) {
        EditingGrid* g = page->grid();
        g->setFocus();
        g->setCurrentIndex(g->rows()->index(row, g->rows()->columnOf(QString::fromLatin1(field))));
        typeOnFocus(keys);
        pressOnFocus(Qt::Key_Tab);
    }
    void chooseCurrency(DeskCurrencyPage* page, int row, int downs) {
        EditingGrid* g = page->grid();
        g->setFocus();
        g->setCurrentIndex(g->rows()->index(row, 0));
        pressOnFocus(Qt::Key_F2);
        for (int i = 0; i < downs; ++i) pressOnFocus(Qt::Key_Down);
        pressOnFocus(Qt::Key_Return);
    }
    static void press(DeskCurrencyPage* page, const char* button) {
        QTest::mouseClick(page->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
};
VELNOR_DB_TEST_SUITE(DeskCurrenciesTest);

TEST_P(DeskCurrenciesTest, RowChecksByKeys) {
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    if (!activateWindow(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    DeskCurrencyPage* page = s.currencyPage();
    ASSERT_EQ(page->rows().rowCount(), 1);
    EXPECT_FALSE(page->grid()->rows()->flags(page->grid()->rows()->index(0, 2)) & Qt::ItemIsEditable)
        << "the withdrawal account is locked outside editing";
    press(page, "cmdModiMoneda");
    ASSERT_TRUE(page->isEditing());
    EXPECT_FALSE(s.grp()->isVisibleTo(&s));
    EXPECT_FALSE(s.listPage(0)->isEnabled());

    // Down from the last, valid row appends a row dated today.
    EditingGrid* g = page->grid();
    g->setFocus();
    g->setCurrentIndex(g->rows()->index(0, 3));
    pressOnFocus(Qt::Key_Down);
    ASSERT_EQ(page->rows().rowCount(), 2);
    EXPECT_EQ(page->rows().value(1, "dfechacrea").toDate(), globals().vpbdfechahoy);
    chooseCurrency(page, 1, int(number("SELECT COUNT(*) FROM comoneda WHERE ccodmoneda < 'COL'")) + 1);
    EXPECT_EQ(page->rows().value(1, "ccodmoneda").toString(), "COL");
    typeCell(page, 1, "nminefecti", "100");
    typeCell(page, 1, "nmaxefecti", "50");
    // Another move checks quietly and brings the user back.
    const int shown = dialogs.texts().size();
    g->setCurrentIndex(g->rows()->index(0, 3));
    QTest::qWait(20);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(dialogs.texts().size(), shown);
    // The down arrow says why and stays.
    pressOnFocus(Qt::Key_Down);
    EXPECT_EQ(dialogs.last().text, "El máximo de efectivo en caja debe ser mayor al mínimo");
    EXPECT_EQ(page->rows().rowCount(), 2);
    EXPECT_EQ(g->currentRow(), 1);

    // A negative cell is refused with its own message.
    typeCell(page, 1, "nmaxdocume", "-5");
    EXPECT_EQ(dialogs.last().text, "El valor debe ser mayor a cero");
    EXPECT_EQ(dialogs.last().title, "Error en datos");
    EXPECT_EQ(page->rows().value(1, "nmaxdocume").toDecimal(), Decimal(0));

    typeCell(page, 1, "nmaxefecti", "500");
    typeCell(page, 1, "nmontoidea", "99");
    press(page, "cmdAgregaMoneda");
    EXPECT_EQ(dialogs.last().text, "El monto ideal debe ser mayor al mínimo de efectivo en caja");
    EXPECT_TRUE(page->isEditing());
    typeCell(page, 1, "nmontoidea", "100");
    press(page, "cmdAgregaMoneda");
    EXPECT_FALSE(page->isEditing()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(rows("SELECT ccodmoneda, nminefecti, nmaxefecti, nmontoidea FROM camonecaja ORDER BY 1"),
              QStringList({"COL/100/500/100", "USD/10/500/20"}));
    EXPECT_EQ(auditLines("cafpdefcaj", "2"), 1) << "one audit line per save";
    EXPECT_TRUE(s.grp()->isVisibleTo(&s));
    saveScreenshot(&s, QStringLiteral("cafpdefcaj_monedas"));
}

// Two rows of one currency are not saved; a failure after the delete leaves the stored
// rows and the page editing.
TEST_P(DeskCurrenciesTest, DuplicatesAndAFailedSave) {
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    DeskCurrencyPage* page = s.currencyPage();
    const QString before = testdb::snapshot(conn());
    press(page, "cmdAgregaMoneda");
    ASSERT_EQ(page->rows().rowCount(), 2);
    page->rows().replace(1, "ccodmoneda", QString("USD"));
    page->rows().replace(1, "nmaxefecti", Decimal(10));
    press(page, "cmdAgregaMoneda");
    EXPECT_EQ(dialogs.last().text, "Hay registros repetidos");
    EXPECT_EQ(dialogs.last().title, "Error");
    EXPECT_EQ(testdb::snapshot(conn()), before);

    exec("CREATE UNIQUE INDEX ix_test_one_currency ON camonecaja (ccodigocaj)");
    page->rows().replace(1, "ccodmoneda", QString("COL"));
    press(page, "cmdAgregaMoneda");
    EXPECT_TRUE(page->isEditing());
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(rows("SELECT ccodmoneda, nminefecti FROM camonecaja"), QStringList{"USD/10"}) << "the stored rows are left";
    EXPECT_EQ(auditLines("cafpdefcaj", "1") + auditLines("cafpdefcaj", "2"), 0);
}

// The delete takes the desk's row of the currency even after its amounts were edited,
// with one audit line; a balance keeps it; the last row gone, a fresh row is offered.
TEST_P(DeskCurrenciesTest, DeletingACurrency) {
    exec("INSERT INTO casaldocaj (ccodigocaj, ccodmoneda, nsaldoefec, nsaldodocu) VALUES ('001', 'USD', 0, 5)");
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    DeskCurrencyPage* page = s.currencyPage();
    press(page, "cmdBorraMoneda");
    EXPECT_EQ(dialogs.last().text, "La moneda no se puede eliminar ya que posee saldo");
    EXPECT_EQ(number("SELECT COUNT(*) FROM camonecaja"), 1);
    exec("UPDATE casaldocaj SET nsaldodocu = 0");

    press(page, "cmdModiMoneda");
    page->rows().replace(0, "nminefecti", Decimal(15));
    press(page, "cmdBorraMoneda");
    EXPECT_EQ(number("SELECT COUNT(*) FROM camonecaja"), 0) << "deleted by desk and currency, whatever was edited";
    EXPECT_EQ(auditLines("cafpdefcaj", "3"), 1);
    EXPECT_TRUE(page->isEditing());
    ASSERT_EQ(page->rows().rowCount(), 1) << "a fresh row to fill";
    EXPECT_TRUE(page->rows().value(0, "ccodmoneda").toString().isEmpty());

    // A row never stored leaves no audit line.
    press(page, "cmdBorraMoneda");
    EXPECT_EQ(auditLines("cafpdefcaj", "3"), 1);
}

// The account cells are typed under the chart's mask; an account the chart lacks stays
// as typed when the search is declined, and the save refuses it, naming it.
TEST_P(DeskCurrenciesTest, AccountCellsTakeTheMaskAndTheSaveRefusesAnUnknownAccount) {
    if (number("SELECT COUNT(*) FROM coparametr") == 0) exec("INSERT INTO coparametr (cmascaraco) VALUES ('9-99-99')");
    exec("UPDATE coparametr SET cmascaraco = '9-99-99'");
    exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccodmoneda) VALUES ('1-01-01', 'Caja', 'S', 'USD')");
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    if (!activateWindow(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    DeskCurrencyPage* page = s.currencyPage();
    press(page, "cmdModiMoneda");
    ASSERT_TRUE(page->isEditing());
    // "No" to the search, twice at most: an account typed without the mask would be asked
    // about as well.
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::No);
    const int shown = dialogs.texts().size();
    typeCell(page, 0, "ccuentacon", "10101");
    EXPECT_EQ(page->rows().value(0, "ccuentacon").toString(), "1-01-01");
    EXPECT_EQ(dialogs.texts().size(), shown) << "the account is in the chart: " << dialogs.texts().join(" / ").toStdString();

    const QString before = testdb::snapshot(conn());
    typeCell(page, 0, "ccuentacon", "19999");
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("La cuenta contable no existe en el catálogo\n\n¿desea buscar la cuenta?"));
    EXPECT_EQ(page->rows().value(0, "ccuentacon").toString(), "1-99-99") << "the typed account stays";
    press(page, "cmdAgregaMoneda");
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("La cuenta contable 1-99-99 no existe en el catálogo"));
    EXPECT_TRUE(page->isEditing());
    EXPECT_EQ(page->grid()->currentIndex().column(), page->grid()->rows()->columnOf("ccuentacon"));
    EXPECT_EQ(testdb::snapshot(conn()), before) << "nothing saved";

    typeCell(page, 0, "ccuentacon", "10101");
    press(page, "cmdAgregaMoneda");
    EXPECT_FALSE(page->isEditing()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(rows("SELECT ccuentacon FROM camonecaja"), QStringList{"1-01-01"});
}

// Without right 1 the add is refused and logged; with the desk occupied nothing opens.
TEST_P(DeskCurrenciesTest, RefusedButtons) {
    cafpdefcaj s;
    ASSERT_TRUE(s.start());
    DeskCurrencyPage* page = s.currencyPage();
    exec("UPDATE cadefcajas SET cocupacion = 'O'");
    press(page, "cmdModiMoneda");
    EXPECT_FALSE(page->isEditing());
    EXPECT_EQ(dialogs.last().text, "La caja está siendo utilizada por un usuario y no puede ser modificada");
    exec("UPDATE cadefcajas SET cocupacion = 'D'");
    grantRights("ANA", "1501001", {2, 3, 4, 5});
    press(page, "cmdAgregaMoneda");
    EXPECT_FALSE(page->isEditing());
    EXPECT_EQ(dialogs.last().text, "Usted no está autorizado para agregar registros");
    EXPECT_EQ(auditLines("cafpdefcaj", "20"), 1);
}

}  // namespace
