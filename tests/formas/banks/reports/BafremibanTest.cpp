// The report of bank-account balances driven from the menu: the filters' interplay from
// the keyboard, both layouts rendered and read back (the balances and the listing's
// forms), the empty listing, the print right refused and audited, and a screen that does
// not open when no bank has an account.
#include "formas/banks/BanksFixture.h"
#include "Screenshots.h"
#include "support/PdfRecorder.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "formas/banks/reports/bafremiban.h"

namespace {

// Seeds three banks that differ in their accounts: 01 has two, 02 has one and 03 has none. The
// print checks rest on one balance and two documents, so a row added here can change both the
// totals and the absences the tests expect.
class BafremibanTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so
        // without this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1309002", "bafremiban", "Saldos de Cuentas Bancarias");
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) SELECT '001', 'Colones', 'C'"
             " WHERE NOT EXISTS (SELECT 1 FROM comoneda WHERE ccodmoneda = '001')");
        addBank("01", "Banco Nacional", "S");
        addBank("02", "Banco Popular");
        addBank("03", "Caja Sur");
        addAccount("01", "CTA-01");
        addAccount("01", "CTA-02");
        addAccount("02", "CTA-20");
        // The default is the bank's second account, so a combo that falls on the default can be
        // told from one that takes the first row.
        exec("UPDATE bainstbanc SET cctabancar = 'CTA-02' WHERE ccodibanca = '01'");
        exec("UPDATE bactasbanc SET nsaldactu = 1000 WHERE cctabancar = 'CTA-01'");
        // With 12 March as the working day, that morning's cheque is undone: 1000 + 40 = 1,040.00.
        // The deposit of the 11th is already in its balance and only gives CTA-20 the document it
        // needs to appear. CTA-02 gets none, so it stays out of the balances.
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cstatusmov, dfechacrea, nmontomovi) VALUES"
             " ('CTA-01', 'CKS', 1, 'A', ?, 40), ('CTA-20', 'DEP', 1, 'A', ?, 10)",
             {QDateTime(QDate(2026, 3, 12), QTime(9, 0)), QDateTime(QDate(2026, 3, 11), QTime(9, 0))});
    }
    // Goes through focus and a key press, so the control's own key handling runs as it does for a
    // user. Each call toggles the box.
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }
};

TEST_P(BafremibanTest, FiltersAndBothReports) {
    PdfRecorder reports;
    auto* s = openFromMenu<bafremiban>("bafremiban");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    // The heading's date and the limit between undone and kept documents depend on this value, so
    // it has to be set before the first print.
    globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 12);   // opening the option read the clock
    auto* byBank = get<checkboxqx>(*s, "chkInstBan");
    auto* byAccount = get<checkboxqx>(*s, "chkCuenBan");
    auto* banks = get<cmbingrsql>(*s, "cmbinstban");
    auto* accounts = get<cmbingrsql>(*s, "cmbcuenban");
    auto* print = get<botonimpresora>(*s, "Botonimpresora1");
    EXPECT_EQ(banks->count(), 2);   // Caja Sur has no account
    EXPECT_FALSE(banks->isEnabled());
    EXPECT_FALSE(byAccount->isEnabled());

    space(byBank);
    EXPECT_TRUE(banks->isEnabled());
    EXPECT_TRUE(byAccount->isEnabled());
    EXPECT_EQ(banks->value().toString(), "01");
    EXPECT_EQ(accounts->count(), 2);
    // A chosen bank loads its accounts, but none is picked while the account box is unchecked.
    EXPECT_EQ(accounts->currentIndex(), -1);
    space(byAccount);
    EXPECT_TRUE(accounts->isEnabled());
    // Checking the account box takes the first row, CTA-01, whereas moving back to bank 01 below
    // lands on its default, CTA-02.
    EXPECT_EQ(accounts->value().toString(), "CTA-01");
    banks->setFocus();
    QTest::keyClick(banks, Qt::Key_Down);
    EXPECT_EQ(banks->value().toString(), "02");
    EXPECT_EQ(accounts->count(), 1);
    EXPECT_EQ(accounts->value().toString(), "CTA-20");
    QTest::keyClick(banks, Qt::Key_Up);
    EXPECT_EQ(accounts->value().toString(), "CTA-02");   // the bank's default account
    saveScreenshot(s, QStringLiteral("bafremiban"));

    // The balances of the one account chosen (CTA-02 has no document), then of every account.
    space(get<checkboxqx>(*s, "chkEmiSaldos"));
    dialogs.clear();
    print->click();
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No se seleccionaron datos con los parámetros establecidos")});
    // Unchecking the bank also drops and disables the account filter, so the next print covers the
    // accounts of both banks.
    space(byBank);
    EXPECT_FALSE(byAccount->isChecked());
    EXPECT_FALSE(byAccount->isEnabled());
    EXPECT_EQ(banks->currentIndex(), -1);
    print->click();
    ASSERT_EQ(reports.lastLayout(), "baresalcue") << dialogs.texts().join('|').toStdString();
    const QString balances = reports.lastText();
    EXPECT_TRUE(balances.contains(QStringLiteral("Saldo de cuentas bancarias al 12/03/2026"))) << balances.toStdString();
    EXPECT_TRUE(balances.contains(QStringLiteral("1,040.00"))) << balances.toStdString();
    EXPECT_TRUE(balances.contains(QStringLiteral("CTA-20")));
    EXPECT_FALSE(balances.contains(QStringLiteral("CTA-02")));

    // The listing: with accounts, then the bank without accounts.
    space(get<checkboxqx>(*s, "chkEmiSaldos"));
    // CTA-02 is expected here although it was absent from the balances, because the listing does
    // not require documents.
    print->click();
    ASSERT_EQ(reports.lastLayout(), "bareemiban");
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("CTA-02")));
    EXPECT_FALSE(reports.lastText().contains(QStringLiteral("Caja Sur")));
    // Value 2 gives the form for banks without accounts, so Caja Sur comes in and no account
    // number may remain.
    get<optiongroupqx>(*s, "opgEmision")->setValue(2);
    print->click();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Caja Sur")));
    EXPECT_FALSE(reports.lastText().contains(QStringLiteral("CTA-")));
    const int printed = int(reports.layouts.size());
    // Bank 01 has accounts, so this filter and the form without accounts exclude each other: the
    // message is shown and the count of layouts stays the same.
    space(byBank);
    dialogs.clear();
    print->click();
    EXPECT_EQ(int(reports.layouts.size()), printed);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No se seleccionaron datos con los parámetros establecidos")});
}

TEST_P(BafremibanTest, RefusalsAtPrintAndAtOpening) {
    PdfRecorder reports;
    auto s = openScreen<bafremiban>();
    // The rights change while the screen is already open, and the click is still refused. The
    // refusal must leave one audit row and no rendered layout.
    grantRights(globals().vpbc_codusuario, QStringLiteral("1309002"), {1, 2, 3, 4});
    dialogs.clear();
    get<botonimpresora>(*s, "Botonimpresora1")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No posee derecho de imprimir")});
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1);
    EXPECT_TRUE(reports.layouts.isEmpty());

    // With no account left, no bank qualifies for the list and start() returns false. A second
    // instance is needed because the first one loaded its banks on opening.
    exec("DELETE FROM bactasbanc");
    dialogs.clear();
    bafremiban none;
    EXPECT_FALSE(none.start());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No se seleccionaron instituciones bancarias")});
}

VELNOR_DB_TEST_SUITE(BafremibanTest);

}  // namespace
