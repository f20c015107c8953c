// The ledger-links screen bafpctacon: an account's ledger accounts, entry type and the
// two entry flags, edited with the keyboard from the menu; the flags locking each other;
// the holder's name under the accounting parameter; both checks always run; leaving an
// account box that names no posting account opens its search; and the user's scope.
#include "formas/banks/BanksFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/frmbuscuen.h"
#include "formas/banks/setup/bafpctacon.h"

#include <QPushButton>

namespace {

class BafpctaconTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1301004", "bafpctacon", "Cuentas Contables de Cuentas Bancarias");
        addBank("0001", "Banco Uno", "S");
        addAccount("0001", "100-1");
        addAccount("0001", "100-2");
        addPostingAccount("1-101-01-01", "Banco");
        addPostingAccount("1-101-01-02", "Inversiones");
        addPostingAccount("1-101-01-03", "Sobregiro");
        addPostingAccount("1-101-01-", "Bancos", "N");
        exec("UPDATE bactasbanc SET ccuentacon = '1-101-01-01', ccuentatra = '1-101-01-02', ccuentasob = '1-101-01-03'");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec) VALUES"
             " ('010', 'Bancos', 'S', 'S'), ('020', 'Manual', 'S', 'N'), ('030', 'Editor', 'N', 'S')");
    }
    std::unique_ptr<bafpctacon> open() { return openScreen<bafpctacon>(); }
    QString column(const char* col, const QString& account = QStringLiteral("100-1")) { return accountColumn(col, account); }
};

// A new user opens the ledger links from the menu, ticks the closing entry (which locks
// entries per transaction) and saves with the keyboard.
TEST_P(BafpctaconTest, LedgerLinksTypedFromTheMenu) {
    exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('LUIS', 'Luis Soto')");
    signIn("LUIS");
    bafpctacon* s = openFromMenu<bafpctacon>("bafpctacon");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) EXPECT_TRUE(s->grp()->button(b)->isHidden());
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::Modify), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), get<txtcuecont>(*s, "txtctacont"));
    auto* closing = get<checkboxqx>(*s, "chkaplasi");
    auto* perDocument = get<checkboxqx>(*s, "chkcgenasicon");
    EXPECT_TRUE(perDocument->isChecked());
    EXPECT_FALSE(closing->isEnabled()) << "entries per transaction are ticked";
    perDocument->setFocus();
    QTest::keyClick(perDocument, Qt::Key_Space);
    EXPECT_TRUE(closing->isEnabled());
    closing->setFocus();
    QTest::keyClick(closing, Qt::Key_Space);
    EXPECT_FALSE(perDocument->isEnabled());
    auto* types = get<cmbingrsql>(*s, "cmbasiento");
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    get<txtcuecont>(*s, "txtctacont")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("caplasiban") + column("cgenasicon"), "SN");
    EXPECT_FALSE(column("ctipasient").isEmpty());
}

// The entry types usable outside the editor, numbered or not, as "type   description".
TEST_P(BafpctaconTest, EntryTypesOffered) {
    auto s = open();
    auto* types = get<cmbingrsql>(*s, "cmbasiento");
    ASSERT_EQ(types->count(), 2);
    types->setCurrentIndex(1);
    EXPECT_EQ(types->currentText(), "020   Manual");
    EXPECT_EQ(types->value().toString(), "020");
}

// Both checks always run: a missing field (the ledger account among them) and any of the
// three accounts that is no posting account, an empty one included.
TEST_P(BafpctaconTest, ChecksBeforeSaving) {
    const struct { const char* box; const char* value; QStringList texts; } cases[] = {
        {"txtctasob", "", {"Existe alguna Cuenta Contable Incorrecta"}},
        {"txtctatra", "1-101-01-", {"Existe alguna Cuenta Contable Incorrecta"}},
        {"txtctacont", "1-101-01-", {"Existe alguna Cuenta Contable Incorrecta"}},
        {"txtctacont", "", {"Los Datos puestos en  Cuenta Contable no son validos o falta Información",
                            "Existe alguna Cuenta Contable Incorrecta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.value + "'");
        auto s = open();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        get<txtcuecont>(*s, c.box)->setText(QString::fromLatin1(c.value));
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
        EXPECT_EQ(dialogs.texts(), c.texts);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    // Both flags unticked store "N" and "N"; stored both "S", both show locked and stay.
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    get<checkboxqx>(*s, "chkcgenasicon")->click();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("caplasiban") + column("cgenasicon"), "NN");
    exec("UPDATE bactasbanc SET caplasiban = 'S', cgenasicon = 'S' WHERE cctabancar = '100-1'");
    s->grp()->met_actbusqueda({"100-1"});
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(get<checkboxqx>(*s, "chkaplasi")->isEnabled());
    EXPECT_FALSE(get<checkboxqx>(*s, "chkcgenasicon")->isEnabled());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(column("caplasiban") + column("cgenasicon"), "SS");
}

// The holder's name changes here only while the ledger may not be changed elsewhere.
TEST_P(BafpctaconTest, HoldersNameFollowsTheAccountingParameter) {
    for (const char* allowed : {"S", "N"}) {
        exec("UPDATE coparametr SET cmodctacon = ?", {allowed});
        auto s = open();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        auto* name = get<txttexcarc>(*s, "txtanombre");
        EXPECT_EQ(name->isEnabled(), qstrcmp(allowed, "N") == 0) << allowed;
        EXPECT_EQ(name->maxLength(), 40);
        if (name->isEnabled()) name->setText("Nuevo Titular");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    }
    EXPECT_EQ(column("cbenefbanc"), "Nuevo Titular");
}

// Leaving an account box that names no posting account, an empty box included, opens
// that box's account search; the account chosen there fills the box.
TEST_P(BafpctaconTest, LeavingAnAccountBoxLooksItUp) {
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    auto* overdraft = get<txtcuecont>(*s, "txtctasob");
    int searches = 0;
    ModalScript script;
    script.onModal<frmbuscuen>([&](frmbuscuen* w) {
        ++searches;
        w->reject();
    });
    overdraft->clear();
    EXPECT_TRUE(overdraft->interactiveValid());
    EXPECT_EQ(searches, 1);
    overdraft->setText("1-101-01-03");
    EXPECT_TRUE(overdraft->interactiveValid());
    EXPECT_EQ(searches, 1) << "a posting account opens nothing";
    EXPECT_EQ(get<QPushButton>(*s, "cmdctasob")->toolTip(), "Buscar Cuenta Contable");
}

// The accounts reached are the user's, as on the bank-account screen.
TEST_P(BafpctaconTest, NavigationWithinTheUsersScope) {
    const struct { const char* rows; QStringList seen; } cases[] = {
        {"", {"100-1", "100-2"}}, {"LUIS:100-1", {}}, {"ANA:100-2", {"100-2"}},
    };
    for (const auto& c : cases) {
        exec("DELETE FROM bactasusua");
        for (const QString& pair : QString::fromLatin1(c.rows).split(' ', Qt::SkipEmptyParts))
            exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES (?, ?)", {pair.section(':', 0, 0), pair.section(':', 1)});
        auto s = open();
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            const QString shown = get<txttexcarc>(*s, "txtctabanca")->text();
            if (!shown.isEmpty() && !seen.contains(shown)) seen << shown;
            s->grp()->runButton(MaintenanceGroup::Next);
        }
        EXPECT_EQ(seen, c.seen) << c.rows;
    }
    if (!isPg()) {
        auto s = open();
        s->show();
        saveScreenshot(s.get(), "bafpctacon");
    }
}

VELNOR_DB_TEST_SUITE(BafpctaconTest);

}  // namespace
