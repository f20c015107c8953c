// The accounts of a product (dcfpctacon): the stored entry settings and entry type shown
// and kept, the accounts locked unless the accounting switch allows them, the checks of
// each account box, the save refusing accounts that are not posting accounts, the search
// limited to the product's currency, the lists read at opening and the print.
#include "formas/savings/ProductsTestSupport.h"

#include "ModalScript.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/frmbuscuen.h"
#include "formas/savings/catalogue/dcfpctacon.h"

#include <QPushButton>

namespace {

class ProductAccountsTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        openOption("0401005", "dcfpctacon", "Cuentas Contables de Productos");
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar estadounidense', 'U')"));
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('001', 'Diario', 'S'),"
                                " ('002', 'Caja', 'S'), ('009', 'Interno', 'N')"));
        addAccount("1-101-01", "Caja colones");
        addAccount("1-102-01", "Caja dólares", true, "002");
        addAccount("1-101-", "Activo", false);
        addProduct("0001", "Ahorro a la vista",
                   {{"ccuentacon", "1-101-01"}, {"ccuentacoi", "1-102-01"}, {"ctipasient", "009"}, {"caplicasco", "S"},
                    {"cascotrans", "N"}});
        addProduct("0002", "Aporte", {{"ctipasient", "002"}});
    }
    std::unique_ptr<dcfpctacon> open() {
        auto s = std::make_unique<dcfpctacon>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join(" / ").toStdString();
        return s;
    }
    QString product(const QString& code) {
        return rows("SELECT ccuentacon, ccuentacoi, ccuengasto, ctipasient, caplicasco, cascotrans, cdesdeducc FROM decdeducci"
                    " WHERE ccoddeducc = ?",
                    {code})
            .value(0);
    }
};
VELNOR_DB_TEST_SUITE(ProductAccountsTest);

// The row as stored: the entry settings as "SI"/"NO" from their columns, the names of the
// accounts, the currency by its text; a save writes only the accounts, so an entry type
// outside the list and the entry settings stay as they were.
TEST_P(ProductAccountsTest, ShowsAndKeepsWhatItDoesNotEdit) {
    setAccountSwitch(true);
    auto s = open();
    EXPECT_FALSE(s->grp()->button(MaintenanceGroup::New)->isVisible());
    EXPECT_FALSE(s->grp()->buttonAllowed(MaintenanceGroup::Delete));
    EXPECT_EQ(child<lbtetiquet>(s.get(), "lblcaplicasco")->text(), "SI");
    EXPECT_EQ(child<lbtetiquet>(s.get(), "lblcascotrans")->text(), "NO");
    EXPECT_EQ(child<txttexcarc>(s.get(), "txtdesccuentacon")->text(), "Caja colones");
    EXPECT_EQ(child<txttexcarc>(s.get(), "txtdesccuentacoi")->text(), "Caja dólares");
    EXPECT_EQ(child<cmbingrsql>(s.get(), "cmbccodmoneda")->currentText(), "Moneda local  ($)");
    EXPECT_EQ(child<cmbingrsql>(s.get(), "cmbctipasient")->count(), 2) << "only entry types usable outside the editor";
    EXPECT_EQ(child<cmbingrsql>(s.get(), "cmbctipasient")->currentIndex(), -1);

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(child<cmbingrsql>(s.get(), "cmbctipasient")->isEnabled());
    EXPECT_FALSE(child<cmbingrsql>(s.get(), "cmbccodmoneda")->isEnabled());
    EXPECT_FALSE(child<txttexcarc>(s.get(), "txtcdesdeducc")->isEnabled());
    child<txtcuecont>(s.get(), "txtccuentacoi")->setText("1-101-01");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(product("0001"), "1-101-01/1-101-01//009/S/N/Ahorro a la vista");
    s->grp()->runButton(MaintenanceGroup::Next);
    EXPECT_EQ(child<cmbingrsql>(s.get(), "cmbctipasient")->currentText(), "Caja");
    EXPECT_EQ(child<lbtetiquet>(s.get(), "lblcascotrans")->text(), "SI");
}

// Without the accounting switch the accounts and their searches stay locked in a change.
TEST_P(ProductAccountsTest, AccountsLockedWithoutTheSwitch) {
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    for (const char* name : {"txtccuentacon", "txtccuentacoi", "txtccuengasto"})
        EXPECT_FALSE(child<txtcuecont>(s.get(), name)->isEnabled()) << name;
    for (const char* name : {"cmdccuentacon", "cmdccuentacoi", "cmdccuengasto"})
        EXPECT_FALSE(child<QPushButton>(s.get(), name)->isEnabled()) << name;
    setAccountSwitch(true);
    s->grp()->runButton(MaintenanceGroup::Cancel);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(child<txtcuecont>(s.get(), "txtccuentacon")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(s.get(), "cmdccuengasto")->isEnabled());
}

// Leaving the boxes: a principal account of another currency asks whether to search (No
// empties it); an interest account of another currency that is a posting account is
// taken; the save refuses an account that is no posting account, the expense one too.
TEST_P(ProductAccountsTest, AccountBoxesAndTheSave) {
    setAccountSwitch(true);
    auto s = open();
    if (!activate(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    auto* principal = child<txtcuecont>(s.get(), "txtccuentacon");
    ASSERT_TRUE(principal->hasFocus());
    principal->selectAll();
    QTest::keyClicks(principal, "1-102-01");
    dialogs.answer(Dialogs::No);
    QTest::keyClick(principal, Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "Cuenta contable no existe, ¿Desea realizar la búsqueda?");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(dialogs.last().buttons, int(Dialogs::YesNo));
    EXPECT_EQ(dialogs.last().defaultButton, int(Dialogs::No));
    EXPECT_EQ(principal->text().trimmed(), "");
    auto* interest = child<txtcuecont>(s.get(), "txtccuentacoi");
    interest->setFocus();
    interest->selectAll();
    QTest::keyClicks(interest, "1-102-01");
    QTest::keyClick(interest, Qt::Key_Tab);
    EXPECT_EQ(child<txttexcarc>(s.get(), "txtdesccuentacoi")->text(), "Caja dólares");
    auto* expense = child<txtcuecont>(s.get(), "txtccuengasto");
    QTest::keyClicks(expense, "9-999-99");
    QTest::keyClick(expense, Qt::Key_Tab);
    EXPECT_EQ(child<txttexcarc>(s.get(), "txtdesccuengasto")->text(), "");

    dialogs.clear();
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "Existe alguna Cuenta Contable Incorrecta");
    expense->clear();
    principal->setText("1-101-");
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save)) << "a heading account";
    principal->setText("1-101-01");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(product("0001"), "1-101-01/1-102-01//009/S/N/Ahorro a la vista");
}

// Each search button offers only the posting accounts of the product's currency.
TEST_P(ProductAccountsTest, SearchLimitedToTheProductsCurrency) {
    setAccountSwitch(true);
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    ModalScript script;
    QStringList offered;
    script.onModal<frmbuscuen>([&offered](frmbuscuen* w) {
        const Cursor& rows = w->results();
        for (int r = 0; r < rows.rowCount(); ++r) offered << rows.value(r, "ccuentacon").toString();
        w->reject();
    });
    auto* button = child<botonbuscacuenta>(s.get(), "cmdccuentacoi");
    button->click();
    EXPECT_EQ(offered, QStringList{"1-101-01"});
    EXPECT_EQ(button->filtro_params, Params{Value("001")});
}

// The lists are read when the screen opens: without them it does not open.
TEST_P(ProductAccountsTest, RefusesToOpenWithoutItsLists) {
    ASSERT_TRUE(conn().exec("ALTER TABLE comoneda RENAME TO comonedaxx"));
    dcfpctacon s;
    EXPECT_FALSE(s.start());
    EXPECT_EQ(dialogs.last().text, "Error al seleccionar las monedas");
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

TEST_P(ProductAccountsTest, PrintsEveryProduct) {
    PdfRecorder recorder;
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(recorder.layouts, QStringList{"decdeducci"}) << recorder.error.toStdString();
    const QStringList lines = reporttest::normalizedLines(recorder.texts.value(0));
    EXPECT_TRUE(lines.contains("0001 Ahorro a la vista 001 009 1-101-01 1-102-01")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("0002 Aporte 001 002"));
}

}  // namespace
