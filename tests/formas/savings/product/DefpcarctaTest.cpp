// The two ledger accounts of each product charge type: only the two accounts change,
// the one refusal of wrong accounts, an empty interest account accepted, each lookup
// filling its own box, no new or delete.
#include "AccountScreensFixture.h"
#include "Screenshots.h"

#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/savings/product/defpcarcta.h"

#include <QPushButton>

namespace {

const QString kWrongAccount = QStringLiteral("Existe alguna Cuenta Contable Incorrecta");

class DefpcarctaTest : public AccountScreensTest {
protected:
    void SetUp() override {
        AccountScreensTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prepare("0402002", "defpcarcta");
        const char* charges[][5] = {{"0001", "Comisión de retiro", "+", "1-01-001", "2-01-001"},
                                    {"0002", "Cargo anterior", "-", "1-01", ""},
                                    {"0003", "Seguro", "+", "1-01-002", ""}};
        for (auto& c : charges)
            ASSERT_TRUE(conn().exec("INSERT INTO decargosdec (ccodcargos, cdescripci, coperadore, ccuentacon, ccuentaint)"
                                    " VALUES (?, ?, ?, ?, ?)",
                                    {c[0], c[1], c[2], c[3], c[4]}))
                << conn().lastError().toStdString();
    }
    QString charges() { return rows("decargosdec", "ccodcargos"); }
};

TEST_P(DefpcarctaTest, TwoAccountsEditedAndSaved) {
    defpcarcta s;
    ASSERT_TRUE(s.start());
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* charge = s.accountBox("txtcuenta");
    auto* interest = s.accountBox("txtcuenta2");
    EXPECT_EQ(s.control<txttexcarc>("txtcodigo")->value(), "0001");
    EXPECT_EQ(charge->value(), "1-01-001");
    EXPECT_EQ(interest->value(), "2-01-001");
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA GENERAL");
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        EXPECT_FALSE(s.grp()->button(b)->isVisible());
        EXPECT_FALSE(s.grp()->runButton(b));
    }
    saveScreenshot(&s, "defpcarcta");

    const QString before = charges();
    QTest::mouseClick(s.grp()->button(MaintenanceGroup::Modify), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), charge);
    for (QWidget* open : {static_cast<QWidget*>(charge), static_cast<QWidget*>(interest),
                          static_cast<QWidget*>(s.lookup("Command1")), static_cast<QWidget*>(s.lookup("Command2"))})
        EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();
    for (const char* locked : {"txtcodigo", "txtdescripci", "Txtdesccue"})
        EXPECT_FALSE(s.control<QWidget>(locked)->isEnabled()) << locked;
    typeOver(charge, "1-01-002");
    QTest::keyClick(charge, Qt::Key_Tab);
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA CHICA");
    // An empty interest account is accepted and stored empty; leaving it opens nothing.
    typeOver(interest, "");
    QTest::keyClick(interest, Qt::Key_Tab);
    QTest::mouseClick(s.grp()->button(MaintenanceGroup::Save), Qt::LeftButton);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('\n').toStdString();
    QString expected = before;
    expected.replace("ccuentacon=1-01-001|", "ccuentacon=1-01-002|");
    expected.replace("ccuentaint=2-01-001|", "ccuentaint=|");
    EXPECT_EQ(charges(), expected);
}

// Refusals: an empty charge account, and a wrong charge and interest account, each
// refuse once; nothing is written.
TEST_P(DefpcarctaTest, WrongAccountsRefusedOnce) {
    defpcarcta s;
    ASSERT_TRUE(s.start());
    const QString before = charges();
    const struct {
        const char* charge;
        const char* interest;
    } cases[] = {{"", ""}, {"9-99", "8-88"}, {"1-01-001", "1-01"}, {"1-01", "2-01-001"}};
    for (const auto& c : cases) {
        dialogs.clear();
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
        s.accountBox("txtcuenta")->setValue(c.charge);
        s.accountBox("txtcuenta2")->setValue(c.interest);
        EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Save)) << c.charge << " " << c.interest;
        EXPECT_EQ(dialogs.texts(), QStringList{kWrongAccount}) << c.charge << " " << c.interest;
        EXPECT_EQ(dialogs.last().title, "Validando...");
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Cancel));
    }
    EXPECT_EQ(charges(), before);
}

// Each lookup fills its own box: the interest lookup leaves the charge account and its
// description alone; the charge lookup shows the chosen account's description.
TEST_P(DefpcarctaTest, EachLookupFillsItsOwnBox) {
    defpcarcta s;
    ASSERT_TRUE(s.start());
    if (!activate(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    QTest::mouseClick(s.lookup("Command2"), Qt::LeftButton);
    EXPECT_EQ(seen.title, "Búsqueda de las Cuentas Bancarias");
    EXPECT_EQ(seen.headers, (QStringList{"Cuenta Contable", "Descripción"}));
    EXPECT_EQ(seen.widths, (QList<int>{150, 345}));
    EXPECT_EQ(s.accountBox("txtcuenta2")->value(), "1-01-002");
    EXPECT_EQ(s.accountBox("txtcuenta")->value(), "1-01-001");
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA GENERAL");

    SearchSeen charge;
    pickInSearch(script, charge, 2);
    QTest::mouseClick(s.lookup("Command1"), Qt::LeftButton);
    EXPECT_EQ(s.accountBox("txtcuenta")->value(), "2-01-001");
    EXPECT_EQ(s.descriptionBox()->value(), "INTERESES POR PAGAR");
    EXPECT_EQ(s.accountBox("txtcuenta2")->value(), "1-01-002");

    // Leaving the interest box with a wrong account opens its lookup; a leading blank
    // means no interest account and opens nothing.
    auto* interest = s.accountBox("txtcuenta2");
    SearchSeen left;
    typeOver(interest, "7");
    pickInSearch(script, left, 0);
    QTest::keyClick(interest, Qt::Key_Tab);
    EXPECT_EQ(left.title, "Búsqueda de las Cuentas Bancarias");
    EXPECT_EQ(interest->value(), "1-01-001");
    EXPECT_EQ(s.accountBox("txtcuenta")->value(), "2-01-001");
}

// A stored account that is not a posting account shows with an empty description and
// opens no search; the search of charge types and the group's print.
TEST_P(DefpcarctaTest, BrowsingSearchAndPrint) {
    defpcarcta s;
    ASSERT_TRUE(s.start());
    int searches = 0;
    script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        ++searches;
        w->reject();
    });
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Next));
    QApplication::processEvents();
    EXPECT_EQ(s.accountBox("txtcuenta")->value(), "1-01");
    EXPECT_EQ(s.descriptionBox()->value(), "");
    EXPECT_EQ(searches, 0);

    SearchSeen seen;
    pickInSearch(script, seen, 2);
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Search));
    EXPECT_EQ(seen.title, "Búsqueda de los tipos de cargos");
    EXPECT_EQ(seen.headers, (QStringList{"Código del Cargo", "Descripción"}));
    EXPECT_EQ(seen.widths, (QList<int>{150, 345}));
    EXPECT_EQ(s.control<txttexcarc>("txtcodigo")->value(), "0003");
    EXPECT_EQ(s.descriptionBox()->value(), "CAJA CHICA");

    // The print is the group's own: the right is asked, nothing else is shown.
    dialogs.clear();
    EXPECT_TRUE(s.grp()->button(MaintenanceGroup::Print)->isVisible() || !s.isVisible());
    EXPECT_TRUE(s.grp()->runButton(MaintenanceGroup::Print));
    EXPECT_TRUE(dialogs.empty());
    grantRights("ANA", "0402002", {3, 4});
    EXPECT_FALSE(s.grp()->runButton(MaintenanceGroup::Print));
    EXPECT_TRUE(dialogs.last().text.startsWith("No posee derechos de Imprimir Tipos de Cargos"));
}

VELNOR_DB_TEST_SUITE(DefpcarctaTest);

}  // namespace

#include "clases/ScreenRegistry.h"
#include "formas/savings/SavingsScreens.h"

// Both screens hang from the savings-products menu of the products area.
TEST(SavingsScreens, RegisteredUnderTheSavingsProductsMenu) {
    ScreenRegistry registry;
    registry.addMenu("0400000", "", "Productos");   // as another library of the area may have
    registerSavingsScreens(registry);
    const ScreenInfo* area = registry.findOption("0400000");
    const ScreenInfo* menu = registry.findOption("0402000");
    ASSERT_TRUE(area && menu);
    EXPECT_EQ(area->caption, "Productos");
    EXPECT_EQ(menu->parentCode, "0400000");
    int menus = 0;
    for (const ScreenInfo& i : registry.all()) menus += i.optionCode == "0400000";
    EXPECT_EQ(menus, 1);
    for (const auto& [name, option] : {std::pair{"defpctatip", "0402001"}, std::pair{"defpcarcta", "0402002"}}) {
        const ScreenInfo* s = registry.find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->optionCode, option);
        EXPECT_EQ(s->parentCode, "0402000");
    }
}
