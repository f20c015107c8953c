// The ledger account of each product movement type: only the account is edited, the
// save's two refusals in order, the lookup on leaving a wrong account, no new or delete,
// the search and the print of the listing.
#include "AccountScreensFixture.h"
#include "Screenshots.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbuscuen.h"
#include "formas/savings/catalogue/ProductsScreens.h"
#include "formas/savings/product/defpctatip.h"

#include <QPushButton>

namespace {

// Drives the account screen over three seeded movement types and a small chart of accounts, partly
// with real mouse clicks and keys and partly by running the group's buttons directly. Real keys
// are used where leaving the box matters, because that is what refreshes the description or opens
// the lookup. Saves are judged by comparing the whole table as text before and after, so a change
// to an unrelated column fails too. Refusals are read from the scripted dialogs, in the order
// shown.
const QString kRequired =
    QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar");
const QString kWrongAccount = QStringLiteral("Existe alguna Cuenta Contable Incorrecta");

class DefpctatipTest : public AccountScreensTest {
protected:
    void SetUp() override {
        AccountScreensTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        prepare("0402001", "defpctatip");
        // The last value is the account: two different posting accounts and one empty, so moving
        // between rows has to change the description each time.
        const char* types[][7] = {{"0005", "Depósito", "Depósito en ventanilla", "+", "S", "17", "1-01-001"},
                                  {"0006", "Retiro", "Retiro en ventanilla", "-", "N", "0", "1-01-002"},
                                  {"0007", "Traslado", "Traslado entre productos", "-", "S", "3", ""}};
        // The user LUIS and the 2023 dates differ from the signed-in ANA and today, so a save that
        // stamped the row would show in the table comparison.
        for (auto& t : types)
            ASSERT_TRUE(conn().exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse,"
                                    " nnumconsec, dfechacrea, dfechamodi, cnombusuar, cnumeconse, ccuentacon)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'LUIS', ?, ?)",
                                    {t[0], t[1], t[2], t[3], t[4], QString(t[5]).toInt(),
                                     QDateTime(QDate(2023, 1, 9), QTime(8, 0)), QDateTime(QDate(2023, 2, 1), QTime(9, 30)),
                                     QString(t[4]) == "N" ? "nConsecu02" : "", t[6]}))
                << conn().lastError().toStdString();
    }
    QString types() { return rows("detipmovim", "ccodmovimi"); }
};

TEST_P(DefpctatipTest, OnlyTheAccountIsEditedAndSaved) {
    defpctatip s;
    ASSERT_TRUE(s.start());
    // Focus changes and typed keys need an active window; without one the test is skipped, not
    // failed.
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s.control<txttexcarc>("txtcodigo");
    auto* name = s.control<txttexcarc>("txtnombre");
    auto* account = s.accountBox("txtcuenta");
    EXPECT_EQ(code->value(), "0005");
    EXPECT_EQ(name->value(), "Depósito");
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA GENERAL");
    EXPECT_EQ(s.windowTitle(), "Cuentas de prueba");
    for (QWidget* w : {static_cast<QWidget*>(code), static_cast<QWidget*>(account), static_cast<QWidget*>(s.lookup("Command1"))})
        EXPECT_FALSE(w->isEnabled());
    // No new movement type and no deletion from here.
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        EXPECT_FALSE(s.grp()->button(b)->isVisible());
        // Hiding the button is not enough: running it from code must be refused as well.
        EXPECT_FALSE(s.grp()->runButton(b));
    }
    saveScreenshot(&s, "defpctatip");

    const QString before = types();
    QTest::mouseClick(s.grp()->button(MaintenanceGroup::Modify), Qt::LeftButton);
    EXPECT_TRUE(account->isEnabled());
    EXPECT_TRUE(s.lookup("Command1")->isEnabled());
    for (const char* locked : {"txtcodigo", "txtnombre", "txtdescripci", "Txtdesccue"})
        EXPECT_FALSE(s.control<QWidget>(locked)->isEnabled()) << locked;
    EXPECT_EQ(QApplication::focusWidget(), account);
    typeOver(account, "1-01-002");
    // Tab leaves the box, and leaving is what looks up the new description.
    QTest::keyClick(account, Qt::Key_Tab);
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA CHICA");
    QTest::mouseClick(s.grp()->button(MaintenanceGroup::Save), Qt::LeftButton);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(s.grp()->mode(), MaintenanceGroup::Mode::Browse);
    QString expected = before;
    // This text occurs in the row of 0005 alone, since 0006 holds 1-01-002 and 0007 nothing, so
    // the replacement describes a change of one cell.
    expected.replace("ccuentacon=1-01-001", "ccuentacon=1-01-002");
    EXPECT_EQ(types(), expected) << "sign, consecutives, dates and user stay as they were";
    EXPECT_FALSE(account->isEnabled());
}

TEST_P(DefpctatipTest, EmptyAccountShowsBothRefusalsInOrder) {
    defpctatip s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    s.accountBox("txtcuenta")->setValue(QString());
    const QString before = types();
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    // The empty account fails both checks, and the first refusal does not stop the second; the
    // save reports both and the screen stays in Modify.
    EXPECT_EQ(dialogs.texts(), (QStringList{kRequired, kWrongAccount}));
    EXPECT_EQ(dialogs.titles(), (QStringList{"Falta Información", "Validando..."}));
    EXPECT_EQ(dialogs.shown().front().message.icon, Dialogs::Icon::Information);
    EXPECT_EQ(s.grp()->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_EQ(types(), before);
}

// A header account typed in the box opens the lookup; cancelled, the box keeps the code
// and the save refuses it. Accepted, the lookup's account and description are taken.
TEST_P(DefpctatipTest, WrongAccountOpensTheLookup) {
    defpctatip s;
    ASSERT_TRUE(s.start());
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    auto* account = s.accountBox("txtcuenta");
    int looked = 0;
    typeOver(account, "1-01");
    // Set up before the Tab, because the lookup is modal: the key click does not return until this
    // handler has closed it.
    script.onModal<frmbuscuen>([&](frmbuscuen* look) {
        ++looked;
        look->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(2)->click();
    });
    QTest::keyClick(account, Qt::Key_Tab);
    EXPECT_EQ(looked, 1);
    EXPECT_EQ(account->value(), "1-01");
    EXPECT_TRUE(dialogs.empty()) << "no message on leaving";
    const QString before = types();
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save));
    // The box is not empty, so the required-field message stays away and the account check alone
    // refuses.
    EXPECT_EQ(dialogs.texts(), QStringList{kWrongAccount});
    EXPECT_EQ(types(), before);

    QStringList offered;
    // No account of the chart has this code, so leaving the box opens the lookup again, this time
    // to be accepted.
    typeOver(account, "9");
    script.onModal<frmbuscuen>([&](frmbuscuen* look) {
        // The rows are read before the click, while the lookup is still open.
        for (int r = 0; r < look->results().rowCount(); ++r) offered << look->results().value(r, 0).toString();
        look->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(1)->click();
    });
    QTest::keyClick(account, Qt::Key_Tab);
    // An empty list would pass here too; the account taken in the next check shows that there was
    // something to choose.
    EXPECT_FALSE(offered.contains("1-01")) << "only posting accounts are offered";
    EXPECT_EQ(account->value(), "1-01-001");
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA GENERAL");
}

TEST_P(DefpctatipTest, BrowsingShowsEachRowsDescription) {
    defpctatip s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    s.accountBox("txtcuenta")->setValue("1-01-002");
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save));
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Next));
    EXPECT_EQ(s.control<txttexcarc>("txtcodigo")->value(), "0006");
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA CHICA");
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Next));
    // The previous row's CAJA CHICA must be cleared, not left standing.
    EXPECT_EQ(s.descriptionBox()->value(), "") << "0007 has no account";
    s.met_ingredatbus("0006");
    EXPECT_EQ(s.control<txttexcarc>("txtcodigo")->value(), "0006");
    // An empty code goes to the first row instead of staying on 0006.
    s.met_ingredatbus("");
    EXPECT_EQ(s.control<txttexcarc>("txtcodigo")->value(), "0005");
}

TEST_P(DefpctatipTest, SearchAndPrint) {
    defpctatip s;
    ASSERT_TRUE(s.start());
    SearchSeen seen;
    // The pick counts from 0, so 1 is the second type, 0006. It is prepared first because the
    // search is modal.
    pickInSearch(script, seen, 1);
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Search));
    EXPECT_EQ(seen.title, "Busqueda de los Tipos de Movimientos");
    EXPECT_EQ(seen.headers, (QStringList{"Cód. Tipo de Movimiento", "Descripción"}));
    EXPECT_EQ(seen.widths, (QList<int>{195, 300}));
    EXPECT_EQ(s.control<txttexcarc>("txtcodigo")->value(), "0006");
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA CHICA");

    // Print opens the movement types' listing by its name.
    registerProductsScreens(ScreenRegistry::instance());
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Print));
    EXPECT_TRUE(ScreenHost::instance().isOpen(QStringLiteral("defrtipmov"))) << dialogs.texts().join(u'|').toStdString();
    // The host is a single shared instance, so a listing left open would still be there for later
    // tests.
    ScreenHost::instance().closeAll();
}

VELNOR_DB_TEST_SUITE(DefpctatipTest);

}  // namespace
