// The budget maintenance on both engines: what it reads of the budget calendar, block,
// centres and transfer right; the balances of a row; and the screen opened from the menu
// on a fresh database, a row typed in with the keyboard, the lock, the block, the
// transfer flag, the duplicate refusal, the amount-change dialog driven by keys, the
// balances view and the chart page.
#include "formas/accounting/AccountingScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/accounting/budget/BudgetFigures.h"
#include "formas/accounting/budget/BudgetScreens.h"
#include "formas/accounting/budget/BudgetSettings.h"
#include "formas/accounting/budget/frmcambmon.h"
#include "formas/accounting/budget/frmsaldocue.h"
#include "formas/accounting/budget/prfpmanpre.h"

#include "support/BudgetInvariants.h"
#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/ModalScript.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "services/GlobalState.h"
#include "clases/ScreenHost.h"
#include "clases/controls/BudgetChart.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace budget;

namespace {

Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class BudgetMaintenanceTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    std::optional<BudgetInvariants> invariants;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("ANA");
        // The chart's mask as the sign-in takes it from the accounting parameters.
        globalsForUpdate().vpbc_imputmasca = conn().scalar("SELECT cmascaraco FROM coparametr").toString().trimmed();
        calendar("2027", "2027", "01", "12", "S");
        ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cdescringl, cauxiliarc, cpresupue, crangocont)"
                                " VALUES ('5-101-01-01', 'Gastos de oficina', 'Office expenses', 'S', 'S', 'G1'),"
                                " ('5-102-01-01', 'Viáticos', 'Travel', 'S', 'S', 'G1'), ('5-100-00-00', 'Gastos', 'Expenses', 'N', 'S', 'G1')"));
        invariants.emplace(conn());
    }
    void TearDown() override {
        if (invariants) EXPECT_EQ(invariants->check().toStdString(), "");
        closeAllScreens();
        DbTest::TearDown();
    }
    void calendar(const char* first, const char* last, const char* budgetMonth, const char* closing, const char* block) {
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET ciniperiod = ?, cfinperiod = ?, cmespresup = ?, cmescierre = ?, cblockpres = ?",
                                {first, last, budgetMonth, closing, block}));
    }
    QString months(const char* account, const char* centre = "") {
        QStringList out;
        for (int m = 1; m <= 12; ++m)
            out << conn().scalar(QStringLiteral("SELECT %1 FROM copresup WHERE ccuentacon = ? AND ccodcentro = ?")
                                     .arg(column(Stem::Budgeted, m)),
                                 {account, centre})
                       .toDecimal()
                       .toString(0);
        return out.join(u' ');
    }
    void budgetRow(const char* account, const char* amount, const char* centre = "") {
        QString cols;
        Params p{account, centre};
        for (int m = 1; m <= 12; ++m) cols += QStringLiteral(", ") + column(Stem::Budgeted, m), p.push_back(d(amount));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO copresup (ccuentacon, ccodcentro") + cols +
                                    QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                p));
    }
    prfpmanpre* open() {
        const ScreenInfo* info = menulaunch::option("prfpmanpre", registerAccountingScreens);
        if (!info) return nullptr;
        grantRights("ANA", info->optionCode, {1, 2, 3, 4, 6});
        return menulaunch::launch<prfpmanpre>(*info);
    }
    template <class T>
    static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    // The focus given as a click would give it, the box's whole text selected.
    static void focusOn(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    static void press(prfpmanpre* s, int option) { s->group()->pressButton(option); }
};
VELNOR_DB_TEST_SUITE(BudgetMaintenanceTest);

// The lock as a table: a calendar year, October-September with the budget month in
// either year, and December alone; then the block states and the opening refusals.
TEST_P(BudgetMaintenanceTest, LockBlockAndPeriod) {
    const struct { const char *first, *last, *b, *c, *open; } cases[] = {
        {"2027", "2027", "01", "12", "111111111111"},
        {"2027", "2027", "12", "12", "000000000001"},
        {"2026", "2027", "11", "09", "111111111011"},
        {"2026", "2027", "03", "09", "001111111000"},
    };
    for (const auto& c : cases) {
        calendar(c.first, c.last, c.b, c.c, "S");
        const auto lock = readLock(conn());
        ASSERT_TRUE(lock);
        QString got;
        for (int m = 1; m <= 12; ++m) got += lock->open()[size_t(m)] ? u'1' : u'0';
        EXPECT_EQ(got, c.open) << c.b << "/" << c.c;
    }
    for (const char* block : {"S", "N", ""}) {
        calendar("2027", "2027", "01", "12", block);
        EXPECT_EQ(readBlock(conn()), QString::fromLatin1(block));
    }
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cfinperiod = ''"));
    EXPECT_EQ(readPeriod(conn()).refusal, "No se han definido los periodos para el presupuesto");
    EXPECT_FALSE(open());
    EXPECT_EQ(dialogs.last().text, "No se han definido los periodos para el presupuesto");
}

// Centre mode, the transfer right, and the balances: the "Saldo" takes the transferred
// amount off, one centre's months only.
TEST_P(BudgetMaintenanceTest, CentresRightAndBalances) {
    EXPECT_EQ(readCentreMode(conn()), false);
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifpres) VALUES ('C1', 'N')"));
    EXPECT_EQ(readCentreMode(conn()), false);
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifpres) VALUES ('C2', 'S')"));
    EXPECT_EQ(readCentreMode(conn()), true);

    EXPECT_FALSE(mayTransfer(conn(), "ANA"));
    ASSERT_TRUE(conn().exec("INSERT INTO copreusude (ccodigousu) VALUES ('ANA')"));
    EXPECT_TRUE(mayTransfer(conn(), "ANA "));
    EXPECT_FALSE(mayTransfer(conn(), "O'NEIL"));

    budgetRow("5-101-01-01", "100", "C1");
    budgetRow("5-101-01-01", "900", "C2");
    ASSERT_TRUE(conn().exec("UPDATE copresup SET nmontret02 = 10, nmontrea02 = 20, nmontcop02 = 5, nmontran02 = 30"
                            " WHERE ccodcentro = 'C1'"));
    invariants.emplace(conn());   // the amounts above are the fixture's, not a process's
    Cursor rows;
    ASSERT_TRUE(readBalances(conn(), "5-101-01-01", QStringLiteral("C1"), &rows));
    ASSERT_EQ(rows.rowCount(), 12);
    EXPECT_EQ(rows.value(1, "mes").toString(), "Febrero");
    EXPECT_EQ(rows.value(1, "presua").toDecimal(), d("110"));
    EXPECT_EQ(rows.value(1, "realg").toDecimal(), d("25"));
    EXPECT_EQ(rows.value(1, "saldo").toDecimal(), d("55")) << "110 - (20 + 5 + 30 transferred out)";
    EXPECT_EQ(rows.value(0, "saldo").toDecimal(), d("100"));
    EXPECT_FALSE(readBalances(conn(), "5-101-01-01", QStringLiteral("C1' OR '1'='1"), &rows));
}

// A fresh database: the screen opens empty from the menu; a row typed in with the keys,
// the months the lock closes kept at 0, a user without the right cannot set the flag,
// the same account twice is refused, and the block closes every change.
TEST_P(BudgetMaintenanceTest, ScreenKeepsRows) {
    calendar("2027", "2027", "03", "12", "S");
    prfpmanpre* s = open();
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(child<txtcuecont>(s, "txtccuentacon")->value().isEmpty());
    ASSERT_TRUE(activateWindow(s));
    press(s, MaintenanceGroup::New);
    EXPECT_FALSE(s->monthBox(1)->isEnabled());
    EXPECT_FALSE(s->monthBox(2)->isEnabled());
    EXPECT_TRUE(s->monthBox(3)->isEnabled());
    EXPECT_EQ(s->monthLabel(12)->styleSheet(), "color: blue;");
    EXPECT_FALSE(child<QPushButton>(s, "cmdcambiar")->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(s, "txtccuentacon"));
    // Digits only, as the mask invites: the row keeps the account as the chart does.
    typeOnFocus("51010101");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>(s, "txtcdescripci")->text(), "Gastos de oficina");
    EXPECT_EQ(child<QLineEdit>(s, "txtcdescringl")->text(), "Office expenses");
    focusOn(s->monthBox(3));
    for (int m = 3; m <= 12; ++m) {
        typeOnFocus(QString::number(m * 100));
        pressOnFocus(Qt::Key_Tab);
    }
    focusOn(child<checkboxqx>(s, "chkctransmonto"));
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(dialogs.last().text, "Debe poseer Derechos para Transferir Montos, Favor Verificar");
    EXPECT_FALSE(child<checkboxqx>(s, "chkctransmonto")->isChecked());
    EXPECT_EQ(child<txtdetalle>(s, "txttotalpresu")->value(), Decimal()) << "not while typing";
    saveScreenshot(s, QStringLiteral("prfpmanpre"));
    press(s, MaintenanceGroup::Save);
    EXPECT_EQ(months("5-101-01-01"), "0 0 300 400 500 600 700 800 900 1000 1100 1200")
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(conn().scalar("SELECT ctransmonto || ciniperpre || cfinperpre FROM copresup").toString(), "N20272027");
    EXPECT_EQ(conn().scalar("SELECT ccuentacon FROM copresup").toString(), "5-101-01-01");
    EXPECT_EQ(child<txtdetalle>(s, "txttotalpresu")->value(), d("7500"));

    // The same account again is refused; a save with no account too.
    press(s, MaintenanceGroup::New);
    child<QLineEdit>(s, "txtccuentacon")->setText("5-101-01-01");
    press(s, MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.last().text, "La cuenta de presupuesto que desea guardar ya existe. Favor Verificar");
    child<QLineEdit>(s, "txtccuentacon")->clear();
    press(s, MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.last().text, "No es posible continuar, debe seleccionar una cuenta contable. Favor Verificar");
    press(s, MaintenanceGroup::Cancel);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM copresup").toInt(), 1);

    // With the right the flag is kept; a modification cannot reach a closed month.
    ASSERT_TRUE(conn().exec("INSERT INTO copreusude (ccodigousu) VALUES ('ANA')"));
    press(s, MaintenanceGroup::Modify);
    EXPECT_FALSE(s->monthBox(2)->isEnabled());
    focusOn(child<checkboxqx>(s, "chkctransmonto"));
    pressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(child<checkboxqx>(s, "chkctransmonto")->isChecked());
    press(s, MaintenanceGroup::Save);
    EXPECT_EQ(conn().scalar("SELECT ctransmonto FROM copresup").toString(), "S");

    // Blocked: no new, modify, delete nor change; the balances still open.
    calendar("2027", "2027", "03", "12", "N");
    press(s, MaintenanceGroup::First);
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Modify, MaintenanceGroup::Delete})
        EXPECT_FALSE(s->group()->button(b)->isEnabled()) << b;
    EXPECT_FALSE(child<QPushButton>(s, "cmdcambiar")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "cmddesglozar")->isEnabled());
    QTest::mouseClick(child<QPushButton>(s, "cmdsaldos"), Qt::LeftButton);
    ASSERT_TRUE(s->balances()->isVisible()) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(s->balances()->grid()->model()->rowCount(), 12);
    saveScreenshot(s->balances(), QStringLiteral("frmsaldocue"));
    QTest::mouseClick(child<QPushButton>(s->balances(), "cmdsalir"), Qt::LeftButton);
    EXPECT_TRUE(s->isEnabled());

    // The chart page: the group disabled, the amounts shown drawn.
    auto* pages = child<QTabWidget>(s, "Pageframe1");
    EXPECT_EQ(pages->tabText(1), "  Gráfica  ");
    pages->setCurrentIndex(1);
    EXPECT_FALSE(s->group()->isEnabled());
    auto* chart = child<BudgetChart>(s, "Grafica");
    ASSERT_EQ(chart->values().size(), 12u);
    EXPECT_EQ(chart->values()[11], 1200);
    saveScreenshot(s, QStringLiteral("prfpmanpre_grafica"));
    pages->setCurrentIndex(0);
    EXPECT_TRUE(s->group()->isEnabled());
}

// The amount-change dialog driven by keys: 10 % proposed to every open month, March
// lowered to 5, a raise put back, a refused percentage, then the run.
TEST_P(BudgetMaintenanceTest, AmountChangeDialog) {
    calendar("2026", "2027", "11", "09", "S");
    budgetRow("5-101-01-01", "100");
    prfpmanpre* s = open();
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    QTest::mouseClick(child<QPushButton>(s, "cmdcambiar"), Qt::LeftButton);
    frmcambmon* dlg = s->amountChange();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(dlg->windowTitle(), "Cambio de porcentajes sobre los montos");
    EXPECT_FALSE(dlg->monthBox(10)->isEnabled()) << "October was closed";
    EXPECT_TRUE(dlg->monthBox(9)->isEnabled()) << "January to September of the second year are open";
    ASSERT_TRUE(activateWindow(dlg));
    focusOn(dlg->valueBox());
    typeOnFocus("100.5");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "El procentaje debe de estar entre 0 y 100");
    EXPECT_EQ(QApplication::focusWidget(), dlg->valueBox());
    pressOnFocus(Qt::Key_End);
    for (int i = 0; i < 8; ++i) pressOnFocus(Qt::Key_Backspace);
    typeOnFocus("10");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dlg->monthBox(1)->value(), d("10"));
    EXPECT_EQ(dlg->monthBox(10)->value(), Decimal());
    EXPECT_EQ(dlg->monthBox(12)->value(), d("10"));

    focusOn(dlg->monthBox(3));
    typeOnFocus("5");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dlg->monthBox(3)->value(), d("5"));
    focusOn(dlg->monthBox(3));
    typeOnFocus("8");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "Supera el porcentaje de distribución");
    EXPECT_EQ(dlg->monthBox(3)->value(), d("5"));
    saveScreenshot(dlg, QStringLiteral("frmcambmon"));

    QTest::mouseClick(dlg->findChild<QPushButton*>("Botonprocesa1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "La operación se realizo con exito") << dialogs.texts().join('|').toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(months("5-101-01-01"), "110 110 105 110 110 110 110 110 110 100 110 110");
    EXPECT_EQ(s->month(3), d("105")) << "the row shown again";

    // The amount mode refuses a negative amount; the exit writes nothing.
    QTest::mouseClick(child<QPushButton>(s, "cmddesglozar"), Qt::LeftButton);
    ASSERT_TRUE(activateWindow(dlg));
    EXPECT_EQ(dlg->windowTitle(), "Desglose de montos");
    focusOn(dlg->valueBox());
    typeOnFocus("-1");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "El monto debe de ser mayor a 0");
    EXPECT_EQ(QApplication::focusWidget(), dlg->valueBox());
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("500");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dlg->monthBox(12)->value(), d("500"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("Cmdsalirforma1"), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(months("5-101-01-01"), "110 110 105 110 110 110 110 110 110 100 110 110");
}

}  // namespace

namespace {

// Two workstations insert one account at once: the second waits for the first and is
// refused with the message of a row that exists; one row stays.
TEST_P(BudgetMaintenanceTest, OneAccountInsertedTwiceAtOnce) {
    auto first = scratch().openAnother();
    auto second = scratch().openAnother();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->begin());
    ASSERT_TRUE(claimBudgetKey(*first, "5-101-01-01", ""));
    ASSERT_TRUE(first->exec("INSERT INTO copresup (ccuentacon, ccodcentro, nmontpre01) VALUES ('5-101-01-01', '', 5)"));
    bool claimed = true;
    std::thread other([&] {
        claimed = second->begin() && claimBudgetKey(*second, "5-101-01-01", "");
        if (second->inTransaction()) second->rollback();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(first->commit());
    other.join();
    EXPECT_FALSE(claimed);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM copresup").toInt(), 1);
    EXPECT_EQ(months("5-101-01-01"), "5 0 0 0 0 0 0 0 0 0 0 0");
    // Another centre of the account is a row of its own.
    ASSERT_TRUE(conn().begin());
    EXPECT_TRUE(claimBudgetKey(conn(), "5-101-01-01", "C1"));
    ASSERT_TRUE(conn().rollback());
}

}  // namespace

namespace {

QStringList searched(Connection& c, const BusquedaSpec& b, const QString& key) {
    Cursor rows;
    QStringList out;
    if (!c.exec(QStringLiteral("SELECT %1 AS k FROM %2 WHERE %3 ORDER BY 1").arg(key, b.prp_nombtabla, b.prp_filtrardatos),
                b.prp_filtrarparams, &rows))
        return {QStringLiteral("failed: ") + c.lastError()};
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, QStringLiteral("k")).toString().trimmed();
    return out;
}

// The account search offers the centre's budgetable accounts that have no row for the
// centre typed, the centre bound however it is quoted; the group's search shows the row
// it chose by the pair (account, centre).
TEST_P(BudgetMaintenanceTest, SearchesBindTheCentreAndKeyThePair) {
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifpres) VALUES ('C1', 'S')"));
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Centro uno')"));
    // C1 carries three accounts, one not budgetable; C2 two.
    ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, cpresupue, crangocont)"
                            " VALUES ('5-103-01-01', 'Sin presupuesto', 'S', 'N', 'G1')"));
    ASSERT_TRUE(conn().exec("INSERT INTO codisdptcd (ccodcentro, ccuentadis) VALUES ('C1', '5-101-01-01'),"
                            " ('C1', '5-102-01-01'), ('C1', '5-103-01-01'), ('C2', '5-101-01-01'), ('C2', '5-100-00-00')"));
    budgetRow("5-101-01-01", "1", "C1");
    prfpmanpre* s = open();
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    ASSERT_TRUE(s->usesCentres());
    EXPECT_EQ(s->findChild<QLineEdit*>("Txtcdescen")->text(), "Centro uno");
    press(s, MaintenanceGroup::New);
    auto* centreBox = s->findChild<QLineEdit*>("Txtccencos");
    const struct { const char* centre; QStringList offered; } cases[] = {
        {"C1", {"5-102-01-01"}},
        {"C2", {"5-100-00-00", "5-101-01-01"}},
        {"C1' OR '1'='1", {}},
        {"C9", {}},
    };
    for (const auto& c : cases) {
        centreBox->setText(QString::fromLatin1(c.centre));
        EXPECT_EQ(searched(conn(), s->accountSearch(), QStringLiteral("ccuentacon")), c.offered) << c.centre;
    }
    EXPECT_EQ(s->accountSearch().prp_nombtabla, "vr_nucleo_cuentasxccostoxdepto");
    press(s, MaintenanceGroup::Cancel);
    const BusquedaSpec rows = s->rowSearch();
    EXPECT_EQ(rows.prp_encabezados, "Cuenta,Detalle de la cuenta,Código,Centro de Costo ");

    // Two centres of one account: the row chosen in the group's search is shown by its
    // pair, whichever of the two it is.
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C2', 'Centro dos')"));
    budgetRow("5-101-01-01", "2", "C2");
    for (int pick : {0, 1}) {
        QString chosenCentre;
        ModalScript script;
        script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
            auto* grid = w->findChild<CursorGrid*>();
            if (!grid || grid->model()->rowCount() != 2) return w->reject();
            grid->setCurrentRow(pick);
            chosenCentre = grid->model()->index(pick, 2).data().toString().trimmed();
            w->aceptar();
        });
        press(s, MaintenanceGroup::Search);
        ASSERT_FALSE(chosenCentre.isEmpty()) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(s->centre(), chosenCentre);
        EXPECT_EQ(s->month(1), chosenCentre == "C1" ? d("1") : d("2"));
    }
}

}  // namespace

namespace {

// Cost-centre mode: a centre typed while browsing shows the shown account's row of that
// centre, a centre without a row leaves the row shown, and the centre search enters its
// pick the same way; a modification keeps its row's centre. Opening without the centres'
// view says so and opens all the same.
TEST_P(BudgetMaintenanceTest, CentreEnteredShowsItsRow) {
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifpres) VALUES ('C1', 'S'), ('C2', 'S'), ('C3', 'N')"));
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Centro uno'),"
                            " ('C2', 'Centro dos'), ('C3', 'Centro tres'), ('C4', 'Centro cuatro')"));
    budgetRow("5-101-01-01", "1", "C1");
    budgetRow("5-101-01-01", "2", "C2");
    budgetRow("5-102-01-01", "3", "C1");
    prfpmanpre* s = open();
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    auto* centreBox = child<QLineEdit>(s, "Txtccencos");
    ASSERT_TRUE(activateWindow(s));
    ASSERT_EQ(s->centre(), "C1");
    ASSERT_EQ(s->month(1), d("1"));

    const struct { const char* typed; const char* account; const char* centre; const char* amount; const char* name; } cases[] = {
        {"C2", "5-101-01-01", "C2", "2", "Centro dos"},
        {"C4", "5-101-01-01", "C2", "2", "Centro dos"},   // no row of that centre: the row stays
        {"C1", "5-101-01-01", "C1", "1", "Centro uno"},
    };
    for (const auto& c : cases) {
        focusOn(centreBox);
        pressOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(QString::fromLatin1(c.typed));
        pressOnFocus(Qt::Key_Tab);
        EXPECT_EQ(s->account(), c.account) << c.typed;
        EXPECT_EQ(s->centre(), c.centre) << c.typed;
        EXPECT_EQ(s->month(1), d(c.amount)) << c.typed;
        EXPECT_EQ(child<QLineEdit>(s, "Txtcdescen")->text(), c.name) << c.typed;
    }

    // The centre search lists the budget's centres; its pick shows that centre's row.
    const BusquedaSpec centres = s->centreSearch();
    EXPECT_EQ(searched(conn(), centres, QStringLiteral("ccodcentro")), QStringList({"C1", "C2"}));
    ModalScript script;
    script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        auto* grid = w->findChild<CursorGrid*>();
        if (!grid || grid->model()->rowCount() != 2) return w->reject();
        grid->setCurrentRow(1);
        w->aceptar();
    });
    auto* centreButton = child<QPushButton>(s, "Cmdbuscace");
    ASSERT_TRUE(centreButton->isVisible());
    QTest::mouseClick(centreButton, Qt::LeftButton);
    EXPECT_EQ(s->centre(), "C2");
    EXPECT_EQ(s->month(1), d("2"));

    // A modification keeps the row's centre.
    press(s, MaintenanceGroup::Modify);
    EXPECT_FALSE(centreButton->isEnabled());
    EXPECT_TRUE(centreBox->isReadOnly());
    press(s, MaintenanceGroup::Cancel);
    EXPECT_TRUE(centreButton->isEnabled());
    saveScreenshot(s, QStringLiteral("prfpmanpre_centros"));
    closeAllScreens();

    // Without the view of the usable centres the screen says so and opens in centre mode.
    ASSERT_TRUE(conn().exec(isPg() ? "DROP VIEW vr_modulos_ccostoxdepto CASCADE" : "DROP VIEW vr_modulos_ccostoxdepto"));
    prfpmanpre* again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(dialogs.last().text, "Se produjo una inconsistencia al seleccionar el periodo inicial y final de presupuesto");
    EXPECT_TRUE(again->usesCentres());
}

}  // namespace
