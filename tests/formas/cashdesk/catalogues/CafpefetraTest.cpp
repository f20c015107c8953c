// The in-transit cash accounts screen cafpefetra: a new row offers the currencies without
// one, modify changes the account only, the save checks, and its print lists the
// accounts themselves.
#include "CataloguesFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/cashdesk/catalogues/cafpefetra.h"

#include <QLineEdit>

namespace {

// Drives the in-transit accounts screen through its button group and reads caefectran back with
// SQL to see what was stored. SetUp gives currency 001 an account and leaves 002 without one, and
// both tests start from that state. One test adds the missing row until no currency is left; the
// other modifies, prints and deletes the existing row.
class CafpefetraTest : public CataloguesTest {
protected:
    void SetUp() override {
        CataloguesTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501014", "cafpefetra", "Cuentas de Efectivo en Tránsito");
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar', '$')");
        addPostingAccount("1-01", "Efectivo en tránsito");
        // Stored with N, this is the summary account the tests type to show that the save takes
        // it.
        addPostingAccount("1-00", "Activo", "N");
        exec("INSERT INTO caefectran (ccodmoneda, ccuentacon) VALUES ('001', '1-01')");
    }
};

TEST_P(CafpefetraTest, NewRowOffersTheCurrenciesWithoutOne) {
    cafpefetra* s = openFromMenu<cafpefetra>("cafpefetra");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    saveScreenshot(s, "cafpefetra");
    EXPECT_EQ(get<QLineEdit>(*s, "txtcdescripci")->text(), "Efectivo en tránsito");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    auto* currencies = get<cmbingrsql>(*s, "cmbccodmoneda");
    // Currency 001 has its row from SetUp, so 002 is the single one left.
    ASSERT_EQ(currencies->count(), 1);
    EXPECT_EQ(currencies->value().toString(), "002");
    // A summary account of another currency is accepted when typed; one missing from the
    // chart is refused.
    get<txtcuecont>(*s, "Txtccuentacon")->setText("9-99");
    s->grp()->runButton(MaintenanceGroup::Save);
    // Comparing the whole list, not just its last entry, also catches a second message raised by
    // the same save.
    EXPECT_EQ(dialogs.texts(), QStringList{"El número de cuenta no está definido"});
    get<txtcuecont>(*s, "Txtccuentacon")->setText("1-00");
    s->grp()->runButton(MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(text("SELECT ccuentacon FROM caefectran WHERE ccodmoneda = '002'"), "1-00");

    // Every currency has its account: the list is empty and the save refuses.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    EXPECT_EQ(currencies->count(), 0);
    // The refusal of 9-99 is still in the list and would break the exact comparison below.
    dialogs.clear();
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe seleccionar un tipo de moneda"});
}

TEST_P(CafpefetraTest, ModifyChangesTheAccountOnlyAndPrintListsTheAccounts) {
    PdfRecorder reports;
    auto s = openScreen<cafpefetra>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(get<cmbingrsql>(*s, "cmbccodmoneda")->isEnabled());
    get<txtcuecont>(*s, "Txtccuentacon")->setText("1-00");
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(row("SELECT ccodmoneda, ccuentacon FROM caefectran"), "001|1-00");
    s->grp()->runButton(MaintenanceGroup::Print);
    ASSERT_EQ(reports.layouts.size(), 1) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(reports.lastText().contains("1-00")) << reports.lastText().toStdString();
    // Set before the button runs, so that the delete's question finds its Yes waiting.
    dialogs.answer(Dialogs::Yes);
    s->grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(number("SELECT COUNT(*) FROM caefectran"), 0);
}

VELNOR_DB_TEST_SUITE(CafpefetraTest);

}  // namespace
