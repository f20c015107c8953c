// The bank-account screen bafpctaban.
#include "formas/banks/BanksFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/forms/FieldValid.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/banks/setup/bafpctaban.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Runs the bank-account screen through its buttons and controls against a scratch database, then
// reads the stored rows back to see what a save, a delete or a refusal really did. SetUp lays down
// two banks with one account each and the lookup rows the combos and checks need. A test first
// puts its switches, client or user scope in place and only then opens the screen. Data changed
// behind an open screen reaches it by reloading the account or by a second connection. Messages
// are collected in dialogs, so a refusal is checked by its text as well as by an unchanged
// database.
class BafpctabanTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this test the inserts below would still run with no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1301002", "bafpctaban", "Cuentas Bancarias");
        addBank("0001", "Banco Uno", "S");
        addBank("0002", "Banco Dos");
        addAccount("0001", "100-1");
        addAccount("0002", "200-1");
        // The two entry types differ in cmanconsec: 010 numbers its entries and 020 does not. The
        // entry-type combo is expected to list 010 alone, so another row with 'S' here would
        // change its count.
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec) VALUES ('010', 'Bancos', 'S', 'S')");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec) VALUES ('020', 'Manual', 'S', 'N')");
        addPostingAccount("1-101-01-01", "Banco Uno");
        addPostingAccount("1-101-01-02", "Sobregiro");
        // Added with "N", so it exists but is no posting account. The ledger check needs such a
        // row to be refused for its kind and not for being unknown.
        addPostingAccount("1-101-01-", "Bancos", "N");
        // Two formats are needed so that choosing index 1 stores F2, which can be told apart from
        // the first entry.
        exec("INSERT INTO baformaenv (ccodformat, cnomformat) VALUES ('F1', 'Formato uno'), ('F2', 'Formato dos')");
    }
    std::unique_ptr<bafpctaban> open() { return openScreen<bafpctaban>(); }
    // The bank security switches and the accounting parameter the screen follows.
    void security(const char* counters, const char* liquidation = "S", const char* period = "N", const char* balances = "N") {
        // There is no WHERE, so the switches apply to whatever row is there. With the defaults,
        // security("N") writes N, S, N, N: the liquidation switch is on and the other three are
        // off.
        exec("UPDATE gesegurban SET csegurbanc = ?, cutifecliq = ?, cmodconcil = ?, cmodsalcon = ?",
             {counters, liquidation, period, balances});
    }
    void ledgerChanges(bool allowed) { exec("UPDATE coparametr SET cmodctacon = ?", {allowed ? "S" : "N"}); }

    static void setAmount(bafpctaban& s, const char* name, qint64 v) { get<txtdetalle>(s, name)->setValue(Decimal(v)); }
    static bool ticked(bafpctaban& s, const char* name) { return get<checkboxqx>(s, name)->isChecked(); }
    QString column(const char* col, const QString& account = QStringLiteral("100-1")) { return accountColumn(col, account); }
    // Fills what a new account needs beyond the defaults.
    static void fillNew(bafpctaban& s, const QString& account) {
        // Only these three fields are filled; bank, currency and counters stay as New set them.
        // For "300-2" the second field becomes "CR300-2".
        get<txttexcarc>(s, "txtctabanca")->setText(account);
        get<txttexcarc>(s, "txtcCtaBcaCom")->setText("CR" + account);
        get<txttexcarc>(s, "txtanombre")->setText("Asociación Solidaria");
    }
    // Every control of the lock table is open exactly as the table says for the state
    // the screen is in.
    static void expectLocksApplied(bafpctaban& s, const char* what) {
        // The state comes from the screen itself, so this proves that the controls obey the table,
        // not that the table is right. ASSERT_NE returns from this helper only; the calling test
        // goes on after a missing control.
        const banks::AccountLockState state = s.lockState();
        for (const QString& name : banks::lockedControls()) {
            QWidget* w = s.findChild<QWidget*>(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            EXPECT_EQ(w->isEnabled(), banks::isOpen(name, state)) << what << ": " << name.toStdString();
        }
    }
};

// A new user opens "Cuentas Bancarias" from the menu and types a new account with the
// keyboard; with "Modificar consecutivos" off and ledger changes not allowed it is saved
// with every counter at 1, the defaults of a new account and the year 2000.
TEST_P(BafpctabanTest, NewAccountTypedFromTheMenu) {
    security("N");
    ledgerChanges(false);
    exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('LUIS', 'Luis Soto')");
    signIn("LUIS");
    bafpctaban* s = openFromMenu<bafpctaban>("bafpctaban");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Cuentas Bancarias");
    // The steps below type into whichever widget has the focus. Where the platform gives none they
    // would prove nothing, so the test is skipped instead of failing.
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::New), Qt::LeftButton);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    expectLocksApplied(*s, "new");
    EXPECT_EQ(QApplication::focusWidget(), get<txttexcarc>(*s, "txtctabanca"));
    EXPECT_FALSE(get<txtdetalle>(*s, "txtcheques")->isEnabled());
    // Sent to the focus widget and not to a named box, so the text lands in the account number
    // only if New put the focus there.
    QTest::keyClicks(QApplication::focusWidget(), "300-1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(get<txttexcarc>(*s, "txtcCtaBcaCom"), "CR05010200300");
    type(get<txttexcarc>(*s, "txtanombre"), "  Asociacion Solidaria  ");
    // Return in this box saves, which the change to Browse mode shows. The name was typed with
    // blanks on both sides and is expected in the table without them.
    QTest::keyClick(get<txttexcarc>(*s, "txtanombre"), Qt::Key_Return);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    Cursor row;
    ASSERT_TRUE(conn().exec("SELECT * FROM bactasbanc WHERE cctabancar = '300-1'", {}, &row));
    ASSERT_EQ(row.rowCount(), 1);
    const struct { const char* column; const char* value; } expected[] = {
        {"ccodibanca", "0001"}, {"ccodmoneda", "001"}, {"cbenefbanc", "Asociacion Solidaria"}, {"cctabcacom", "CR05010200300"},
        {"nconseccks", "1"}, {"nconsanord", "1"}, {"ncontranfe", "1"}, {"nconslotck", "1"}, {"nconsecomp", "1"},
        {"nconsancom", "1"}, {"nconsncinv", "0"}, {"nconsndinv", "0"}, {"ccontorden", "S"}, {"cgenasicon", "S"},
        {"caplasiban", "N"}, {"cformconti", "N"}, {"nmesconcil", "1"}, {"nanoconcil", "2000"}, {"ctipmovdef", "T"},
        {"ctipasient", ""}, {"ccuentacon", ""}, {"nsaldactu", "0"}, {"cusaformat", "N"}, {"cformalote", ""},
    };
    for (const auto& e : expected) EXPECT_EQ(row.value(e.column).toString(), e.value) << e.column;
    EXPECT_FALSE(row.value("dfechacier").isNull());
    EXPECT_TRUE(row.value("nnumeroiuc").isNull());
}

// With ledger changes allowed a new account starts at the first numbered entry type, an
// empty year (stored as 1994) and the focus on its number; New never keeps the movement
// of the account shown before.
TEST_P(BafpctabanTest, NewAccountWhenTheLedgerMayChange) {
    security("S");
    ledgerChanges(true);
    // Every account gets these values, so it does not matter which one the screen shows first.
    // Movement 'C' reads as option 2, while a new account must start at option 1, stored as 'T'.
    exec("UPDATE bactasbanc SET ctipmovdef = 'C', ctipasient = '020', nanoconcil = 2023");
    auto s = open();
    EXPECT_EQ(get<optiongroupqx>(*s, "opgmovdefa")->value(), 2);
    auto* types = get<cmbingrsql>(*s, "cmbasiento");
    // The account shown stores 020, yet that type does not join the list, because its cmanconsec
    // is 'N'.
    EXPECT_EQ(types->count(), 1) << "only the entry types that number their entries";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    expectLocksApplied(*s, "new");
    EXPECT_EQ(types->value().toString(), "010");
    EXPECT_EQ(get<optiongroupqx>(*s, "opgmovdefa")->value(), 1);
    // The year box shows a blank and no number, although the save below writes 1994 for it. The
    // blank is therefore a value of its own and not a missing one.
    EXPECT_EQ(get<QSpinBox>(*s, "txtanoconci")->text(), " ");
    fillNew(*s, "300-2");
    get<txtcuecont>(*s, "txtctacont")->setText("1-101-01-01");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("nanoconcil", "300-2"), "1994");
    EXPECT_EQ(column("ctipasient", "300-2"), "010");
    EXPECT_EQ(column("ccuentacon", "300-2"), "1-101-01-01");
    EXPECT_EQ(column("ctipmovdef", "300-2"), "T");
}

// The lock table as the screen applies it, for every mode under each setting.
TEST_P(BafpctabanTest, LocksFollowTheTableOnTheScreen) {
    // The first row has every switch off, the second every switch on, and the third mixes them, so
    // a control tied to the wrong switch shows up even if it passes the two extremes.
    const struct { const char* counters; const char* liquidation; const char* period; const char* balances; bool ledger; } settings[] = {
        {"N", "N", "N", "N", false}, {"S", "S", "S", "S", true}, {"S", "N", "S", "N", false},
    };
    // The overdraft amount depends on the account's own option as well as on the mode, so the
    // option is stored as on before the locks are compared.
    exec("UPDATE bactasbanc SET cconsmantr = 'S', csobregira = 'S' WHERE cctabancar = '100-1'");
    for (const auto& c : settings) {
        security(c.counters, c.liquidation, c.period, c.balances);
        ledgerChanges(c.ledger);
        auto s = open();
        expectLocksApplied(*s, "browse");
        for (int button : {MaintenanceGroup::New, MaintenanceGroup::Modify}) {
            ASSERT_TRUE(s->grp()->runButton(button));
            expectLocksApplied(*s, button == MaintenanceGroup::New ? "new" : "modify");
            // Going back to browse lets the next button start from the same state, so the locks of
            // New cannot linger into Modify.
            ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Cancel));
        }
    }
    // The security parameters unread open nothing they govern.
    exec("DELETE FROM gesegurban");
    auto s = open();
    // The last pass of the loop left the counters and period switches at 'S'. With the row still
    // there both boxes would be open, so finding them locked is due to the missing row.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(get<txtdetalle>(*s, "txtcheques")->isEnabled());
    EXPECT_FALSE(get<QSpinBox>(*s, "txtmesconci")->isEnabled());
}

// Saving an account leaves its entry mode, closing entry and reconciliation date as
// stored (the ledger-links screen and the monthly close own them); the box shows what
// is stored, locked.
TEST_P(BafpctabanTest, UpdateKeepsEntryModeAndReconciliationDate) {
    const QDateTime closed(QDate(2020, 5, 31), QTime(18, 0));
    // Both flags are the opposite of what a new account gets ('S' and 'N'), so a save that wrote
    // the defaults over them would be noticed.
    exec("UPDATE bactasbanc SET cgenasicon = 'N', caplasiban = 'S', dfechacier = ? WHERE cctabancar = '100-1'", {closed});
    auto s = open();
    EXPECT_FALSE(ticked(*s, "chkcgenasicon"));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(get<checkboxqx>(*s, "chkcgenasicon")->isEnabled());
    get<txttexcarc>(*s, "txtanombre")->setText("Nuevo Titular");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("cbenefbanc"), "Nuevo Titular");
    EXPECT_EQ(column("cgenasicon"), "N");
    EXPECT_EQ(column("caplasiban"), "S");
    // Compared with its time of day: 31 May 2020 at 18:00 must come back whole, so a save that
    // kept only the day would fail here.
    EXPECT_EQ(conn().scalar("SELECT dfechacier FROM bactasbanc WHERE cctabancar = '100-1'").toDateTime(), closed);
}

// A document saved while the account is edited keeps its counter: the save writes a
// counter only when the user changed it, and refuses when the one changed moved meanwhile.
TEST_P(BafpctabanTest, CountersMovedMeanwhileSurviveTheSave) {
    security("S", "S", "S", "S");
    // A second connection to the same scratch database plays the other user; its updates reach the
    // table without the screen being told.
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    // Done after Modify, so the screen still holds the earlier numbers. If the save wrote all its
    // boxes, 7, 4 and 3 would be overwritten with those.
    ASSERT_TRUE(other->exec("UPDATE bactasbanc SET nconseccks = 7, nconsandep = 4, nmesconcil = 3 WHERE cctabancar = '100-1'"));
    get<txttexcarc>(*s, "txtanombre")->setText("Otro Titular");
    setAmount(*s, "txtdepositos", 30);   // a counter the document did not move
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("nconseccks"), "7");
    EXPECT_EQ(column("nconsandep"), "4");
    EXPECT_EQ(column("nmesconcil"), "3");
    EXPECT_EQ(column("nconsecdep"), "30");
    EXPECT_EQ(column("cbenefbanc"), "Otro Titular");

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    // When this edit began the stored number was 7. It is now 8 and the user asks for 20, so the
    // save can no longer tell that nothing was lost and must refuse.
    ASSERT_TRUE(other->exec("UPDATE bactasbanc SET nconseccks = 8 WHERE cctabancar = '100-1'"));
    setAmount(*s, "txtcheques", 20);
    get<txttexcarc>(*s, "txtanombre")->setText("Tercer Titular");
    // Taken after the other connection's update, so the comparison covers only the refused save.
    // The changed holder name must stay out too: the refusal is for the whole row, not for the
    // counter alone.
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("La cuenta no se guardó")) << dialogs.last().text.toStdString();
    // The screen stays in Modify after the refusal, so what the user typed is not thrown away.
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Cancel and a new Modify take 8 as the number to compare with, and the same 20 that was
    // refused is then accepted.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Cancel));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    setAmount(*s, "txtcheques", 20);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(column("nconseccks"), "20");
}

// The save check names the first missing field in the set of the security setting; the
// reconciliation month names itself over any other; a refused save writes nothing.
TEST_P(BafpctabanTest, SaveCheckNamesTheMissingField) {
    // The cheque number and the month are stored before the screen opens; the name is typed into
    // it. The first two rows differ in the capital of the label, which tells the two sets of
    // checks apart. In the last row the name is empty as well, yet only the month is named.
    const struct { const char* counters; const char* period; int cheques; const char* name; int month; const char* named; } cases[] = {
        {"N", "N", 0, "", 1, " Nombre del Beneficiario"},
        {"S", "N", 1, "", 1, " Nombre del beneficiario"},
        {"S", "N", 0, "Titular", 1, " Consecutivo cheques"},
        {"N", "N", 0, "Titular", 1, nullptr},             // counters locked: 0 is no missing field
        {"N", "S", 1, "", 0, " Mes de Conciliación"},     // stored so, the month open for change
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counters) + " " + std::to_string(c.cheques) + " '" + c.name + "'");
        security(c.counters, "S", c.period);
        exec("UPDATE bactasbanc SET nconseccks = ?, nmesconcil = ? WHERE cctabancar = '100-1'", {c.cheques, c.month});
        auto s = open();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        get<txttexcarc>(*s, "txtanombre")->setText(QString::fromUtf8(c.name));
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        const bool saved = s->grp()->runButton(MaintenanceGroup::Save);
        // A null label marks the row where the save must go through; there neither messages nor
        // the snapshot are compared, since the row does change.
        EXPECT_EQ(saved, c.named == nullptr);
        if (c.named) {
            EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Los Datos puestos en %1 no son validos o falta información")
                                                       .arg(QString::fromUtf8(c.named))});
            EXPECT_EQ(dialogs.last().title, "Datos no Validos");
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
}

// One attempt shows each failed step: a ledger account that is no posting account and
// investments without their account.
TEST_P(BafpctabanTest, LedgerAndInvestmentChecksEachShowTheirMessage) {
    ledgerChanges(true);
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    // This account is in the catalogue as a non-posting one, so the message comes from its kind.
    get<txtcuecont>(*s, "txtctacont")->setText("1-101-01-");
    get<checkboxqx>(*s, "chkincinv")->click();
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.texts(), QStringList({"Existe alguna cuenta contable incorrecta",
                                            "Debe ingresar la cuenta de inversiones temporales"}));
    dialogs.clear();
    // Both causes are put right before the second attempt: a posting account here, and the
    // investments account in the next box, which is stored in ccuentatra.
    get<txtcuecont>(*s, "txtctacont")->setText("1-101-01-01");
    get<txtcuecont>(*s, "txtctatra")->setText("1-101-01-02");
    EXPECT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("ccuentatra"), "1-101-01-02");
    EXPECT_EQ(column("cincinvtem"), "S");
}

// The controls' events: the overdraft refused on a negative balance and its account
// cleared when unticked, a negative overdraft amount, the investment counters with
// their box, the reconciliation month and the annulment account when left; an account
// already working with investments keeps its box locked.
TEST_P(BafpctabanTest, EventsOfTheControls) {
    ledgerChanges(true);
    security("S", "S", "S", "S");
    exec("UPDATE bactasbanc SET nsaldactu = -5, ccuentasob = '1-101-01-02' WHERE cctabancar = '100-1'");
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    auto* overdraft = get<checkboxqx>(*s, "chkcsobregira");
    // With a balance of -5 the screen takes the tick back and locks the box, so the click leaves
    // it unticked and the user cannot try again in the same edit.
    overdraft->click();
    EXPECT_FALSE(overdraft->isChecked());
    EXPECT_FALSE(overdraft->isEnabled());
    s->grp()->runButton(MaintenanceGroup::Cancel);

    exec("UPDATE bactasbanc SET nsaldactu = 50, csobregira = 'S' WHERE cctabancar = '100-1'");
    // The update went past the screen, which still holds the balance of -5. Passing the key as a
    // search result makes it read the account again; the lines that change the row later on need
    // the same step.
    s->grp()->met_actbusqueda({"100-1"});
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(get<txtdetalle>(*s, "txtmontosobr")->isEnabled());
    auto* amount = get<txtdetalle>(*s, "txtmontosobr");
    amount->setValue(Decimal(-10));
    // Setting the value from code does not leave the box, so its check is called by hand. The
    // refused -10 is not kept: the amount goes back to an empty Decimal.
    EXPECT_FALSE(amount->interactiveValid());
    EXPECT_EQ(amount->value(), Decimal());
    EXPECT_EQ(dialogs.last().text, "El monto del sobregiro debe ser mayor a cero");
    // The account was loaded with the option on, so this click unticks it. The overdraft account
    // stored at the start is still in its box, and finding it empty afterwards proves the
    // clearing.
    overdraft->click();
    EXPECT_FALSE(amount->isEnabled());
    EXPECT_EQ(get<txtcuecont>(*s, "txtctasob")->value(), "");

    // A child of a window that is not shown is never visible, so without this the first check
    // below would pass for the wrong reason and the one after the click would fail.
    s->show();
    auto* investments = get<checkboxqx>(*s, "chkincinv");
    EXPECT_FALSE(get<txtdetalle>(*s, "txtnconsci")->isVisible());
    investments->click();
    EXPECT_TRUE(get<txtdetalle>(*s, "txtnconsci")->isVisible());
    EXPECT_TRUE(get<txtcuecont>(*s, "txtctatra")->isEnabled());
    // Counter and account are filled before the box is unticked, so that the empty values
    // afterwards show a real clearing and not boxes that were never used.
    setAmount(*s, "txtnconsci", 5);
    get<txtcuecont>(*s, "txtctatra")->setText("1-101-01-02");
    investments->click();
    EXPECT_FALSE(get<txtdetalle>(*s, "txtnconsci")->isVisible());
    EXPECT_EQ(get<txtdetalle>(*s, "txtnconsci")->value(), Decimal());
    EXPECT_EQ(get<txtcuecont>(*s, "txtctatra")->value(), "");

    dialogs.clear();
    // A spin box pulls a value outside its range back to the limit. The box has to accept 13 for
    // the check to see it, so the refusal comes from the check on leaving and not from the range.
    get<QSpinBox>(*s, "txtmesconci")->setValue(13);
    EXPECT_FALSE(runValid(get<QSpinBox>(*s, "txtmesconci")));
    EXPECT_EQ(dialogs.last().text, "El mes de conciliación es incorrecto, favor verificar");
    get<QSpinBox>(*s, "txtmesconci")->setValue(12);
    EXPECT_TRUE(runValid(get<QSpinBox>(*s, "txtmesconci")));

    dialogs.clear();
    ModalScript script;
    // The handler is set before the check runs, because the search opens as a modal dialog and
    // would hold the test until something closes it.
    script.onModal<QDialog>([](QDialog* d) { d->reject(); });   // the account search that opens
    auto* annulment = get<txtcuecont>(*s, "ccuentarev");
    annulment->setText("1-999-99-99");
    // An unknown account gives its message and opens the search, but the check still returns true,
    // so the user is not kept in the box.
    EXPECT_TRUE(annulment->interactiveValid());
    EXPECT_EQ(dialogs.texts(), QStringList{"Cuenta contable incorrecta"});
    EXPECT_EQ(dialogs.last().title, "Control");
    s->grp()->runButton(MaintenanceGroup::Cancel);

    // An amount in nmontotran is enough to mark the account as working with investments; after the
    // reload the box stays locked even in Modify.
    exec("UPDATE bactasbanc SET nmontotran = 10 WHERE cctabancar = '100-1'");
    s->grp()->met_actbusqueda({"100-1"});
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(investments->isEnabled()) << "the account works with investments";
}

// An account with a single document is not deleted; one without goes, taking the bank's
// default with it but leaving the users' rows.
TEST_P(BafpctabanTest, DeleteRules) {
    exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume) VALUES ('100-1', 'CKS', 1)");
    exec("UPDATE bainstbanc SET cctabancar = '200-1' WHERE ccodibanca = '0002'");
    // Once the table has rows, a user reaches only the accounts listed for them. ANA, the user of
    // this test, therefore needs both, or the screen could not show the accounts to delete.
    exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES ('ANA', '100-1'), ('ANA', '200-1')");
    auto s = open();
    // The answer is queued before the button runs, since the question is asked and answered inside
    // that call.
    dialogs.answer(Dialogs::Ok);
    s->grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(dialogs.last().text, "La cuenta bancaria posee movimientos, no se puede borrar.");
    EXPECT_EQ(number("SELECT COUNT(*) FROM bactasbanc WHERE cctabancar = '100-1'"), 1);
    s->grp()->met_actbusqueda({"200-1"});
    dialogs.answer(Dialogs::Ok);
    s->grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(number("SELECT COUNT(*) FROM bactasbanc WHERE cctabancar = '200-1'"), 0);
    EXPECT_EQ(text("SELECT cctabancar FROM bainstbanc WHERE ccodibanca = '0002'"), "");
    // Both rows remain, including the one that names the deleted 200-1.
    EXPECT_EQ(number("SELECT COUNT(*) FROM bactasusua"), 2);

    // Renaming the table makes the search for documents fail. The failure must stop the delete
    // with its own message and not count as an account without documents.
    exec("ALTER TABLE baencadocu RENAME TO baencadocu_fuera");
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    s->grp()->met_actbusqueda({"100-1"});
    s->grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(dialogs.last().text, "Error al validar si la cuenta bancaria posee movimientos.");
    EXPECT_EQ(number("SELECT COUNT(*) FROM bactasbanc WHERE cctabancar = '100-1'"), 1);
    exec("ALTER TABLE baencadocu_fuera RENAME TO baencadocu");
}

// The restriction of accounts to users: none, another user's rows only, the user's own.
TEST_P(BafpctabanTest, AccountScopeOfTheUser) {
    // One row for anybody turns the restriction on for everybody: with only LUIS listed, ANA sees
    // no account at all, while an empty table leaves her both.
    const struct { const char* rows; QStringList seen; } cases[] = {
        {"", {"100-1", "200-1"}},
        {"LUIS:100-1", {}},
        {"LUIS:100-1 ANA:200-1", {"200-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        exec("DELETE FROM bactasusua");
        // Each entry is user:account, split at the blank and then at the colon, so "LUIS:100-1
        // ANA:200-1" gives two inserts. SkipEmptyParts makes the empty case insert nothing.
        for (const QString& pair : QString::fromLatin1(c.rows).split(' ', Qt::SkipEmptyParts))
            exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES (?, ?)", {pair.section(':', 0, 0), pair.section(':', 1)});
        auto s = open();
        // For the empty text the first character is the terminating zero, which reads as false and
        // expects "N".
        EXPECT_EQ(s->prp_cuticueusu(), c.rows[0] ? "S" : "N");
        QStringList seen;
        // Three rounds are more than the two accounts, so staying on the last one or coming round
        // again is harmless: repeats and an empty number are not added, and the order of the visit
        // is kept.
        for (int i = 0; i < 3; ++i) {
            const QString shown = get<txttexcarc>(*s, "txtctabanca")->text();
            if (!shown.isEmpty() && !seen.contains(shown)) seen << shown;
            s->grp()->runButton(MaintenanceGroup::Next);
        }
        EXPECT_EQ(seen, c.seen);
        ModalScript script;
        SearchSeen found;
        // Starts at -1 because 0 is a valid result for a user without accounts; a search that
        // never opened stays distinguishable.
        int rows = -1;
        script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
            found.title = w->windowTitle();
            rows = w->rows().rowCount();
            w->reject();
        });
        s->grp()->runButton(MaintenanceGroup::Search);
        EXPECT_EQ(found.title, "Búsqueda Cuentas");
        EXPECT_EQ(rows, c.seen.size());
    }
}

// The installation's variants: the IUC number of bank "0001" (client 0163 with the
// column, which the members' accounts carry), the default batch format (client 0008), the
// voucher row (client 0381).
TEST_P(BafpctabanTest, InstallationVariants) {
    setClient("016301");
    {
        auto s = open();
        s->show();
        // The flags pick the columns the screen works with: the first goes with the IUC number and
        // the second, used further down, with the default batch format.
        EXPECT_EQ(s->grp()->propcampostabla, banks::bankAccountColumnList({true, false, false}));
        EXPECT_TRUE(get<txttexcarc>(*s, "Txttiuc")->isVisible());
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        get<txttexcarc>(*s, "Txttiuc")->setText("1234567890");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(column("nnumeroiuc"), "1234567890");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        auto* bank = get<cmbingrsql>(*s, "cmbbanco");
        bank->setCurrentIndex(1);
        // Changing the index from code is not a choice by the user, so the signal is sent by hand.
        // It makes the screen hide the IUC number for a bank other than 0001.
        emit bank->userChanged();
        EXPECT_FALSE(get<txttexcarc>(*s, "Txttiuc")->isVisible());
        fillNew(*s, "200-9");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
        // The column is null for bank 0002 even under this client, so the number saved just before
        // for the other account has not been carried along.
        EXPECT_TRUE(conn().scalar("SELECT nnumeroiuc FROM bactasbanc WHERE cctabancar = '200-9'").isNull());
        EXPECT_EQ(column("ccodibanca", "200-9"), "0002");
    }
    setClient("000800");
    {
        auto s = open();
        s->show();
        EXPECT_EQ(s->grp()->propcampostabla, banks::bankAccountColumnList({false, true, false}));
        EXPECT_FALSE(get<txttexcarc>(*s, "Txttiuc")->isVisible());
        auto* formats = get<cmbingrsql>(*s, "cboFormatos");
        EXPECT_TRUE(formats->isVisible());
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        EXPECT_FALSE(formats->isEnabled());
        get<checkboxqx>(*s, "chk_cusaformat")->click();
        EXPECT_TRUE(formats->isEnabled());
        formats->setCurrentIndex(1);
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
        EXPECT_EQ(column("cusaformat"), "S");
        EXPECT_EQ(column("cformalote"), "F2");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        EXPECT_EQ(formats->value().toString(), "F2");
        // Unticking locks the list and puts it back on its first entry. That entry is only what
        // the box shows: the save below stores an empty format, not the first one.
        get<checkboxqx>(*s, "chk_cusaformat")->click();
        EXPECT_EQ(formats->currentIndex(), 0) << "locked at its first entry";
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
        EXPECT_EQ(column("cusaformat"), "N");
        EXPECT_EQ(column("cformalote"), "");
    }
    // The second client has no variant of its own here and serves as the contrast: the same five
    // controls and their caption must be hidden for it.
    for (const char* client : {"0381", "0020"}) {
        setClient(client);
        auto s = open();
        s->show();
        const bool voucher = qstrcmp(client, "0381") == 0;
        for (const char* name : {"txtcompro", "txtanucom", "chkmodcom", "chkincom", "chkmodfcom"})
            EXPECT_EQ(s->findChild<QWidget*>(name)->isVisible(), voucher) << client << " " << name;
        EXPECT_EQ(get<lbtetiquet>(*s, "lbtcompro")->isVisible(), voucher);
        EXPECT_FALSE(get<checkboxqx>(*s, "chk_cusaformat")->isVisible());
    }
}

// The screen does not open without the users' accounts (no message) nor without the
// sending formats (its message).
TEST_P(BafpctabanTest, OpeningNeedsTheRestrictionAndTheFormats) {
    exec("ALTER TABLE bactasusua RENAME TO bactasusua_fuera");
    {
        // Built by hand instead of through open, so that the false result of start can be read.
        bafpctaban s;
        EXPECT_FALSE(s.start());
        EXPECT_TRUE(dialogs.empty());
    }
    // Put back before the formats are taken away, so that the second refusal can come only from
    // the formats.
    exec("ALTER TABLE bactasusua_fuera RENAME TO bactasusua");
    exec("ALTER TABLE baformaenv RENAME TO baformaenv_fuera");
    {
        bafpctaban s;
        EXPECT_FALSE(s.start());
        EXPECT_EQ(dialogs.texts(), QStringList{"Inconsistencia al consultar la tabla de formatos de envío"});
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    }
    exec("ALTER TABLE baformaenv_fuera RENAME TO baformaenv");
}

// Resting the pointer on a caption puts its help text into the tip label.
TEST_P(BafpctabanTest, CaptionsShowTheirTips) {
    exec("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES ('bafpctaban001', 'Banco de la cuenta'),"
         " ('00000', 'Cuentas bancarias de la organización')");
    auto s = open();
    auto* tip = get<QLabel>(*s, "lbtDescripTip");
    auto* caption = get<lbtetiquet>(*s, "lbtbanco");
    EXPECT_EQ(caption->tipKey(), "bafpctaban001");
    // The events are sent straight to the widgets, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(caption, &enter);
    EXPECT_EQ(tip->text(), "Banco de la cuenta");
    QEvent enterFrame(QEvent::Enter);
    // Entering the frame must replace the caption's text with the general one stored under 00000,
    // so the tip of a caption the pointer has left does not stay.
    QApplication::sendEvent(s->findChild<QWidget*>("shacuadro31"), &enterFrame);
    EXPECT_EQ(tip->text(), "Cuentas bancarias de la organización");
}

// Each client shows a different set of controls, so the layout is measured for all three. A
// visible label or button must lie inside the window and be at least as wide as its text needs.
TEST_P(BafpctabanTest, LayoutKeepsEveryCaptionWhole) {
    for (const char* client : {"0381", "0008", "0163"}) {
        setClient(client);
        auto s = open();
        s->show();
        // Lets the pending show and layout events run first; the sizes read below would otherwise
        // not be the final ones.
        QApplication::processEvents();
        const QRect window(QPoint(0, 0), s->size());
        for (QWidget* w : s->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
            // A label that wraps may be narrower than its hint, because its text goes on to the
            // next line, so the width rule does not apply to it.
            if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) continue;
            EXPECT_TRUE(window.contains(QRect(w->mapTo(s.get(), QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
            // A push button's hint includes the style's own padding, which a narrow button may not
            // have. Its text plus 8 pixels is enough: a text 20 wide needs a button of 28.
            if (auto* b = qobject_cast<QPushButton*>(w))   // a narrow search button: its text fits
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << w->objectName().toStdString();
            else
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
        if (!isPg() && qstrcmp(client, "0381") == 0) saveScreenshot(s.get(), "bafpctaban");
    }
}

// TEST_P only defines the tests; they run once the suite is instantiated for its parameters, which
// this line does for the class.
VELNOR_DB_TEST_SUITE(BafpctabanTest);

}  // namespace
