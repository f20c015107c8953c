// The cash parameters screen cafpparame: the one row created for an empty table (also by
// two workstations at once), the field checks and the save's order, the counters the
// desks advance meanwhile, the "NO APLICA" lists, the deposit counter shown only, and
// client 0027's quick-credit flag.
#include "CataloguesFixture.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/maintenance/cmgmantsim.h"
#include "formas/cashdesk/catalogues/CashParameterRow.h"
#include "formas/cashdesk/catalogues/cafpparame.h"

#include <QPushButton>
#include <thread>

namespace {

// Tests a screen that edits a single shared row, caparametr, which desks may update while it is
// open. SetUp makes sure that the row exists and fills the tables behind the lists with one usable
// code or more for each required list. Most tests then go through Modify, fillRequired and Save,
// and compare the row with what was typed. Extra connections play the other workstations, both for
// creating the row and for advancing its counters.
class CafpparameTest : public CataloguesTest {
protected:
    void SetUp() override {
        CataloguesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501010", "cafpparame", "Parámetros Generales de Cajas");
        // The row has to exist before the tests run, since several of them prepare it with an
        // UPDATE, which would change nothing in an empty table.
        ASSERT_TRUE(cashdesk::ensureCashParameterRow(conn())) << conn().lastError().toStdString();
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('0101', 'Anula depósito'), ('0102', 'Anula retiro')");
        exec("INSERT INTO caaboxconc (ccodconcep, ccodtipabo) VALUES ('0101', '0015'), ('0102', '0016')");
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('0201', 'Débito', '-'), ('0202', 'Crédito', '+')");
        // One concept of each operation, so that a list filtered by operation holds exactly one
        // entry.
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, ccodoperad) VALUES ('0301', 'Egreso', 'R'), ('0302', 'Ingreso', 'D')");
        // NOC is there to be left out: with its N it must not appear among the entry types.
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('CAJ', 'Cajas', 'S'), ('NOC', 'No', 'N')");
    }
    static txtdetalle* box(cafpparame& s, const char* column) {
        // The control name is the column name with a prefix, so nnumrecibo gives txtnnumrecibo.
        // The temporary string lives until the end of the full expression, long enough for the
        // lookup.
        return get<txtdetalle>(s, (std::string("txt") + column).c_str());
    }
    static cmbingrsql* list(cafpparame& s, const char* column) {
        return get<cmbingrsql>(s, (std::string("cmb") + column).c_str());
    }
    // Every required list filled.
    static void fillRequired(cafpparame& s) {
        // The codes must be among those SetUp inserts and of the kind each list admits; change
        // them together. Callers run this after Modify and then blank or alter only what they
        // test.
        for (const auto& [column, value] :
             std::initializer_list<std::pair<const char*, const char*>>{{"ctipmovcie", "0202"}, {"ctipasicie", "CAJ"},
                                                                         {"cconcingre", "0101"}, {"cconcegres", "0102"},
                                                                         {"cmoviingre", "0201"}, {"cmoviegres", "0202"},
                                                                         {"cconeingre", "0301"}, {"cconeegres", "0302"},
                                                                         {"ctipasient", "CAJ"}})
            list(s, column)->setValue(QString::fromLatin1(value));
    }
};

// An empty table gets its row at opening, at the defaults, and the lists hold what each
// kind allows.
TEST_P(CafpparameTest, OpensOnAnEmptyTableWithOneRow) {
    // Removes the row SetUp created, so the one counted below can only come from opening the
    // screen.
    exec("DELETE FROM caparametr");
    cafpparame* s = openFromMenu<cafpparame>("cafpparame");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    saveScreenshot(s, "cafpparame");
    EXPECT_EQ(number("SELECT COUNT(*) FROM caparametr"), 1);
    EXPECT_EQ(box(*s, "nnumrecibo")->value(), Decimal(1));
    EXPECT_EQ(get<optiongroupqx>(*s, "opgcretirinte")->value(), 1);
    EXPECT_EQ(list(*s, "cconeingre")->count(), 1) << "withdrawal concepts annul deposits";
    EXPECT_EQ(list(*s, "ctipasient")->count(), 1) << "only entry types usable by the modules";
    EXPECT_EQ(list(*s, "ccodmovimi")->itemText(0), "NO APLICA");
    EXPECT_FALSE(s->grp()->button(MaintenanceGroup::New)->isVisible());
}

// Two workstations opening an empty table at once create one row between them.
TEST_P(CafpparameTest, TwoConnectionsCreateOneRow) {
    exec("DELETE FROM caparametr");
    // Each thread gets its own connection, so the two calls compete in the database as separate
    // workstations do.
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    bool okA = false, okB = false;
    // The lambdas write to local flags by reference, so both threads must be joined before the
    // function can return; no ASSERT may be placed between here and the joins.
    std::thread ta([&] { okA = cashdesk::ensureCashParameterRow(*a); });
    std::thread tb([&] { okB = cashdesk::ensureCashParameterRow(*b); });
    ta.join();
    tb.join();
    // The connection that finds the row already made must report success too, not a duplicate
    // error.
    EXPECT_TRUE(okA) << a->lastError().toStdString();
    EXPECT_TRUE(okB) << b->lastError().toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM caparametr"), 1);
}

TEST_P(CafpparameTest, FieldChecks) {
    auto s = openScreen<cafpparame>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(box(*s, "nconsdepos")->isEnabled()) << "the deposit counter is only shown";
    // A check can end in four ways here: accept the value, refuse it and leave it, refuse it and
    // put 1, or put 1 and let the focus go. Thus 0 in ntranxreci holds the user with a 1 in the
    // box, while 0 in nnumrecibo also becomes 1 but lets him leave.
    const struct {
        const char* column;
        int typed;
        bool leaves;
        int after;
        const char* message;
    } cases[] = {
        {"ndiareimpr", 0, true, 0, nullptr},
        {"ndiareimpr", -1, false, -1, "Debe incluir una cantidad de días mayor que cero"},
        {"ndiasinret", -1, false, -1, "Debe incluir un monto mayor que cero"},
        {"ntranxreci", 0, false, 1, "Debe incluir un monto mayor o igual a uno"},
        {"nnumrecibo", 0, true, 1, "Debe incluir un monto mayor o igual a uno"},
        {"nconstraef", -3, true, 1, "Debe incluir un monto mayor o igual a uno"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        box(*s, c.column)->setValue(Decimal(c.typed));
        EXPECT_EQ(box(*s, c.column)->interactiveValid(), c.leaves);
        // Read after the check, because the check itself may have replaced the typed value.
        EXPECT_EQ(box(*s, c.column)->value(), Decimal(c.after));
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        box(*s, c.column)->setValue(Decimal(5));
    }
}

// The required lists in their order: emptying two shows only the first's message.
TEST_P(CafpparameTest, SaveChecksInOrder) {
    auto s = openScreen<cafpparame>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    fillRequired(*s);
    // Blanked in the reverse of the order in which the save looks at them, so the message expected
    // below follows the save's order and not the order of these calls.
    list(*s, "ctipasient")->setCurrentIndex(-1);
    list(*s, "cconcegres")->setCurrentIndex(-1);
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe seleccionar el concepto para anular retiros de crédito"});
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    list(*s, "cconcegres")->setValue(QStringLiteral("0102"));
    dialogs.clear();
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe seleccionar el tipo de asiento de las anulaciones de recibos"});
    list(*s, "ctipasient")->setValue(QStringLiteral("CAJ"));
    get<optiongroupqx>(*s, "opgcretirinte")->setValue(3);
    s->grp()->runButton(MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    // Option 3 is stored as N, and the two lists this test never fills are stored empty.
    EXPECT_EQ(row("SELECT cretirinte, ctipasient, ccoddeduc1, ccodmovimi FROM caparametr"), "N|CAJ||");
}

// A desk takes receipt numbers while the screen is open: a save that did not change the
// counter leaves the desk's number; one that changed it is refused, nothing written.
TEST_P(CafpparameTest, CountersAdvancedMeanwhileSurviveASave) {
    // Distinct starting values let the final row show which counters moved and which were kept.
    exec("UPDATE caparametr SET nnumrecibo = 100, nconstraef = 7, nconsdepos = 12.5");
    auto desk = scratch().openAnother();
    ASSERT_TRUE(desk);
    auto s = openScreen<cafpparame>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    fillRequired(*s);
    box(*s, "ndiareimpr")->setValue(Decimal(3));
    // Runs after the screen has loaded the row, so its boxes still hold 100 and 12.5 while the
    // table has 101 and 13. A save that wrote back all its boxes would undo the desk's numbers.
    ASSERT_TRUE(desk->exec("UPDATE caparametr SET nnumrecibo = nnumrecibo + 1, nconsdepos = 13"));
    s->grp()->runButton(MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(row("SELECT ndiareimpr, nnumrecibo, nconstraef, nconsdepos FROM caparametr"), "3|101|7|13");

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    box(*s, "nnumrecibo")->setValue(Decimal(500));
    box(*s, "ndiareimpr")->setValue(Decimal(9));
    // The user has typed 500 over 101, and the desk now moves the stored counter to 102, so the
    // value the screen started from is gone.
    ASSERT_TRUE(desk->exec("UPDATE caparametr SET nnumrecibo = nnumrecibo + 1"));
    dialogs.clear();
    s->grp()->runButton(MaintenanceGroup::Save);
    // The days stay at 3, not 9: refusing the counter must also hold back the other changes of the
    // same save.
    EXPECT_EQ(row("SELECT ndiareimpr, nnumrecibo FROM caparametr"), "3|102");
    EXPECT_FALSE(dialogs.texts().isEmpty());
}

// Client 0027 sees and saves the quick-credit flag; the others keep the stored value.
TEST_P(CafpparameTest, QuickCreditFlagOfOneClient) {
    for (const bool client : {true, false}) {
        SCOPED_TRACE(client);
        // The first pass stores N, so the flag is set again for the second to start from the same
        // value.
        exec("UPDATE caparametr SET caplgirusu = 'S'");
        // Set before the screen opens, so that it opens under that client.
        setClient(client ? "0027" : "0001");
        auto s = openScreen<cafpparame>();
        auto* flag = get<checkboxqx>(*s, "chkcaplgirusu");
        // Asks whether the box would show if the screen did, so the answer does not depend on the
        // window being on display.
        EXPECT_EQ(flag->isVisibleTo(s.get()), client);
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        fillRequired(*s);
        if (client) flag->setChecked(false);
        s->grp()->runButton(MaintenanceGroup::Save);
        ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
        // Client 0027 cleared the box and stores N; for 0001 the hidden box must leave the S
        // alone.
        EXPECT_EQ(text("SELECT caplgirusu FROM caparametr"), client ? "N" : "S");
    }
}

VELNOR_DB_TEST_SUITE(CafpparameTest);

}  // namespace
