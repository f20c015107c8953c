// The document-type options screen bafpconban: the grid of next numbers and per-type
// options of one account, edited with the keyboard from the menu; the voucher options
// written back as stored; the check of the numbers; counters moved meanwhile; and the
// user's account scope, which this screen now follows too.
#include "formas/banks/BanksFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/banks/setup/bafpconban.h"

#include <QLabel>
#include <QPushButton>

namespace {

class BafpconbanTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1301003", "bafpconban", "Consecutivos y Opciones de Cuentas Bancarias");
        addBank("0001", "Banco Uno", "S");
        addAccount("0001", "100-1");
        addAccount("0001", "100-2");
        exec("UPDATE gesegurban SET csegurbanc = 'N'");   // locks them on the account screen, not here
    }
    std::unique_ptr<bafpconban> open() { return openScreen<bafpconban>(); }
    QString column(const char* col, const QString& account = QStringLiteral("100-1")) { return accountColumn(col, account); }
};

// A new user whose accounts are limited opens the options from the menu, reaches only
// that account and changes a number and an option with the keyboard.
TEST_P(BafpconbanTest, OptionsTypedFromTheMenuWithinTheUsersScope) {
    exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('LUIS', 'Luis Soto')");
    exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES ('LUIS', '100-2')");
    signIn("LUIS");
    bafpconban* s = openFromMenu<bafpconban>("bafpconban");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(get<txttexcarc>(*s, "txtctabanca")->text(), "100-2");
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete, MaintenanceGroup::Print})
        EXPECT_TRUE(s->grp()->button(b)->isHidden()) << b;
    s->grp()->runButton(MaintenanceGroup::Next);
    EXPECT_EQ(get<txttexcarc>(*s, "txtctabanca")->text(), "100-2") << "the other account is not the user's";
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::Modify), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), get<txtdetalle>(*s, "txtncre"));
    EXPECT_FALSE(get<txttexcarc>(*s, "txtanombre")->isEnabled());
    EXPECT_FALSE(get<checkboxqx>(*s, "chkemidep")->isEnabled());
    type(get<txtdetalle>(*s, "txtncre"), "15");
    auto* typedDeposits = get<checkboxqx>(*s, "chkmoddep");
    typedDeposits->setFocus();
    QTest::keyClick(typedDeposits, Qt::Key_Space);
    QTest::keyClick(typedDeposits, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // Enter in a box saves
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("nconsecncd", "100-2"), "15");
    EXPECT_EQ(column("cmodcondep", "100-2"), "S");
    EXPECT_EQ(column("nconsecncd", "100-1"), "1");
}

// The grid's headings and tips; the voucher options shown as stored, locked, and
// written back as they are; the numbers open whatever the security setting says.
TEST_P(BafpconbanTest, GridAndVoucherOptions) {
    exec("UPDATE bactasbanc SET cemicomdep = 'S', cemicomncr = 'N', cemicomndb = 'S' WHERE cctabancar = '100-1'");
    auto s = open();
    const struct { const char* name; const char* text; } headings[] = {
        {"lbtconsec", "Consec."}, {"lbtanula", "Anulación"}, {"lbtemitir", "Emitir "}, {"lbtcomprob", "Comprob."},
        {"lbtmodificar", "Modificar"}, {"lbtconsec2", "Consec."}, {"lbtmodfecha", "Modif. Fecha"},
        {"lbtalincluir", "al Incluir"}, {"lbtactfecha", "Actua. Fecha"}, {"lbtalmodif", "al Modificar"},
        {"lbtndeb", "Transferencias:"},
    };
    for (const auto& h : headings) EXPECT_EQ(get<lbtetiquet>(*s, h.name)->text(), QString::fromUtf8(h.text)) << h.name;
    EXPECT_EQ(get<checkboxqx>(*s, "chkemincd")->toolTip(), "Emite Comprobante de Nota Crédito");
    EXPECT_EQ(get<checkboxqx>(*s, "chkmodford")->toolTip(), "Modifica Fecha al Modificar Orden");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    for (const char* open : {"txtcheques", "txtanulorden", "chkmodndb", "chkincck", "chkmodfdep"})
        EXPECT_TRUE(s->findChild<QWidget*>(open)->isEnabled()) << open;
    for (const char* locked : {"cmbbanco", "txtctabanca", "cmbmoneda", "txtanombre", "chkemidep", "chkemincd", "chkemindb"})
        EXPECT_FALSE(s->findChild<QWidget*>(locked)->isEnabled()) << locked;
    get<checkboxqx>(*s, "chkincord")->click();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("cincfecord"), "S");
    EXPECT_EQ(column("cemicomdep") + column("cemicomncr") + column("cemicomndb"), "SNS");
    if (!isPg()) {
        s->show();
        saveScreenshot(s.get(), "bafpconban");
    }
}

// The first empty number (zero) refuses the save with its label; nothing is written.
TEST_P(BafpconbanTest, NumbersMustNotBeZero) {
    const struct { const char* zeroes; const char* label; } cases[] = {
        {"nconsanord", " Anulación Orden"},
        {"nconseccks,nconsecdep", " Consecutivo Cheques"},
        {"nconsecndb", " Consec. Nota Débito"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zeroes);
        exec("UPDATE bactasbanc SET nconseccks = 1, nconsecdep = 1, nconsecndb = 1, nconsanord = 1");
        for (const QString& col : QString::fromLatin1(c.zeroes).split(','))
            exec(QStringLiteral("UPDATE bactasbanc SET %1 = 0 WHERE cctabancar = '100-1'").arg(col));
        auto s = open();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        get<checkboxqx>(*s, "chkincck")->click();
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Los Datos puestos en %1 no son validos o falta Información")
                                                   .arg(QString::fromUtf8(c.label))});
        EXPECT_EQ(dialogs.last().title, "Datos no Validos");
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A document saved while the options are edited keeps its number; a number the user
// changed that moved meanwhile refuses the save.
TEST_P(BafpconbanTest, CounterAdvancedMeanwhileSurvivesTheOptionsSave) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(other->exec("UPDATE bactasbanc SET nconseccks = 41 WHERE cctabancar = '100-1'"));
    get<checkboxqx>(*s, "chkmodfck")->click();
    get<txtdetalle>(*s, "txtorden")->setValue(Decimal(9));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("nconseccks"), "41");
    EXPECT_EQ(column("nconseorde"), "9");
    EXPECT_EQ(column("cmodfeccks"), "S");

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(other->exec("UPDATE bactasbanc SET nconseorde = 10 WHERE cctabancar = '100-1'"));
    get<txtdetalle>(*s, "txtorden")->setValue(Decimal(3));
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().title, "Mensaje de Inconsistencia");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The search over the accounts in the user's scope.
TEST_P(BafpconbanTest, SearchWithinTheScope) {
    exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES ('LUIS', '100-1')");
    grantRights("LUIS", "1301003", {3, 4});
    for (const char* user : {"ANA", "LUIS"}) {
        signIn(user);
        auto s = open();
        ModalScript script;
        SearchSeen seen;
        int rows = -1;
        script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
            rows = w->rows().rowCount();
            seen.title = w->windowTitle();
            w->reject();
        });
        s->grp()->runButton(MaintenanceGroup::Search);
        EXPECT_EQ(seen.title, "Buscar las Cuentas bancarias");
        EXPECT_EQ(rows, qstrcmp(user, "LUIS") == 0 ? 1 : 0) << user;
    }
    exec("DELETE FROM bactasusua");
    auto s = open();
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    s->grp()->runButton(MaintenanceGroup::Search);
    EXPECT_EQ(seen.headers, QStringList({"Número de Cta. Bancaria", "Descripción"}));
    EXPECT_EQ(seen.widths, QList<int>({195, 300}));
    EXPECT_EQ(get<txttexcarc>(*s, "txtctabanca")->text(), "100-2");
}

VELNOR_DB_TEST_SUITE(BafpconbanTest);

}  // namespace
