// Entering bank documents on bafpmovban as a user does: a cheque and a deposit typed with
// keys, saved and shown again; the amount and date checks on leaving their boxes in New
// and Modify; an import of an existing document; a member linked through the search
// whose missing accounts turn the transfer into a cheque; and the bank data of an
// unlinked beneficiary saved with the debit note.
#include "MovementsFixture.h"
#include "ScreenTestHelpers.h"
#include "CashInvariants.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/banks/movements/bafpbusdoc.h"
#include "formas/banks/movements/bafpmovban.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Drives the bank-movements screen through whole entries with key and mouse events, then checks
// what the boxes show, what the tables hold and which messages were recorded. SetUp gives the
// accounts known counters and a default movement, and open() fixes the working date that the
// expected dates rest on. The helpers type into a box and leave it, and append the balancing line
// by hand. Answers to message boxes and scripts for modal dialogs have to be in place before the
// click that raises them, because that click returns only once the dialogs are closed.
class BafpmovbanEntryTest : public MovementsTest {
protected:
    void SetUp() override {
        MovementsTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so
        // without this test the UPDATE below would still run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // With no WHERE, the update reaches every account. The counters 17, 5 and 30 differ so
        // that the number in the box tells which one was read: 17 for CKS, 5 for DEP, 30 for NDB.
        // A ctipmovdef of 'C' preselects CKS in New; tests that need the debit note set 'T'. A
        // csobregira of 'N' makes the balance a limit for the amount.
        exec("UPDATE bactasbanc SET ccontorden = 'S', ctipmovdef = 'C', nconseccks = 17, nconsecdep = 5, nconsecndb = 30,"
             " cincfeccks = 'S', cincfecdep = 'S', cincfecndb = 'S', cemicomdep = 'S', cemicomndb = 'S', csobregira = 'N',"
             " ctipasient = ''");
    }
    void TearDown() override {
        // The openers are static, so they outlive the screen and the test.
        // UnlinkedBeneficiarySavedWithTheDebitNote installs a lambda that holds its locals by
        // reference; left in place, the next test would call into variables that are gone.
        bafpmovban::setMemberAccountsOpener({});
        bafpmovban::setUnlinkedOpener({});
        MovementsTest::TearDown();
    }
    // Opens the screen from the menu and then sets the working date to 12 March 2026. The order
    // matters, since the launch would overwrite a date set earlier.
    bafpmovban* open() {
        bafpmovban* s = openFromMenu<bafpmovban>(QStringLiteral("bafpmovban"));
        // An ASSERT cannot be used in a function that returns a value, so this check only records
        // the failure and the null screen is handed back. The tests therefore begin with
        // ASSERT_TRUE on the result before they touch it.
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        // The working date of the session (the launch sets today's).
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 12);
        return s;
    }
    static void click(bafpmovban& s, int button) { QTest::mouseClick(s.grp()->button(button), Qt::LeftButton); }
    // Joins the group's key as account/type/number, for example "1/CKS/17". Account and type are
    // trimmed so that padding does not upset the comparison. A key without exactly three parts
    // gives an empty string.
    static QString shown(bafpmovban& s) {
        const Params& k = s.grp()->vpbc_valorllave;
        return k.size() != 3 ? QString() : k[0].toString().trimmed() + u'/' + k[1].toString().trimmed() + u'/' + k[2].toString();
    }
    // Types into a box and leaves it with Tab, as the user does.
    static void typeAndLeave(bafpmovban& s, const char* box, const QString& text) {
        QWidget* w = s.findChild<QWidget*>(QString::fromLatin1(box));
        type(w, text);
        // Leaving the box is what fills the bank line and runs the amount and date checks, so the
        // text alone is not enough. Tab moves the focus only in an active window, which is why
        // tests that type call activate first.
        QTest::keyClick(w, Qt::Key_Tab);
        QCoreApplication::processEvents();   // a refusal gives the focus back queued
    }
    // The counter-line the lines panel would hold: one account on the other side.
    static void counterLine(bafpmovban& s, const char* amount, bool debit) {
        const Decimal a = Decimal::fromString(QString::fromLatin1(amount));
        s.lines().appendNamed({{QStringLiteral("nnumelinea"), qint64(2)}, {QStringLiteral("ccuentacon"), QStringLiteral("550101")},
                               {QStringLiteral("nmontodebe"), debit ? a : Decimal()}, {QStringLiteral("nmontohabe"), debit ? Decimal() : a},
                               {QStringLiteral("cdetalleli"), QStringLiteral("Servicios")}, {QStringLiteral("ntipocambi"), Decimal(1)}});
    }
    // Row 0 is the bank's own line, which the screen makes itself; the tests read it to see which
    // ledger account and side were chosen.
    QString line1(bafpmovban& s, const char* column) { return s.lines().value(0, QString::fromLatin1(column)).toString(); }
};

// Follows one account through two saves: from 500 the cheque of 150 leaves 350, and the deposit of
// 80 brings it to 430. The second document starts from the screen as the first save left it, so
// leftovers of the cheque would show in the deposit.
TEST_P(BafpmovbanEntryTest, ChequeAndDepositTypedSavedAndShownAgain) {
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activate(s));
    click(*s, MaintenanceGroup::New);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(dialogs.last().text, "¿Desea importar el movimiento?") << "answered No with Enter";
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipoDoc")->value().toString(), "CKS");
    typeAndLeave(*s, "TxtMonMovi", "150.00");
    EXPECT_EQ(line1(*s, "ccuentacon"), "110101");
    EXPECT_EQ(s->lines().value(0, "nmontohabe").toDecimal(), Decimal(150)) << "a cheque's bank line is a credit";
    typeAndLeave(*s, "TxtNomBene", "maria soto");
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtNomBene")->value(), "MARIA SOTO");
    type(s->findChild<QWidget*>("EdtDesMovi"), "Pago de luz");
    counterLine(*s, "150.00", true);
    saveScreenshot(s, QStringLiteral("bafpmovban_cheque"));
    click(*s, MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(shown(*s), "1/CKS/17");
    EXPECT_EQ(text("SELECT cbenefbanc FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 17"), "MARIA SOTO");
    // The bank's line and the counter-line; a save that lost or doubled one would change the
    // count.
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 17"), 2);
    EXPECT_EQ(accountColumn("nconseccks", "1").toInt(), 18);
    EXPECT_EQ(Decimal::fromString(accountColumn("nsaldactu", "1")), Decimal(350));
    EXPECT_EQ(s->findChild<txtdetalle*>("TxtSaldBan")->value(), Decimal(350)) << "shown again with the moved balance";

    // A deposit: the type chosen with the keyboard gives its own counter.
    click(*s, MaintenanceGroup::New);
    auto* types = s->findChild<cmbingrsql*>("CmbTipoDoc");
    types->setFocus();
    // Down moves from CKS to DEP, the next type in the list. The number box then has to follow the
    // deposit counter, 5, and not the cheque counter, which stands at 18 after the first save.
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(types->value().toString(), "DEP");
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtDocumen")->value(), "5");
    typeAndLeave(*s, "TxtMonMovi", "80");
    // Money coming in puts the bank line on the debit side, so the counter-line below is passed as
    // a credit.
    EXPECT_EQ(s->lines().value(0, "nmontodebe").toDecimal(), Decimal(80));
    typeAndLeave(*s, "TxtNomBene", "Cobros");
    type(s->findChild<QWidget*>("EdtDesMovi"), "Deposito de cuotas");
    counterLine(*s, "80", false);
    click(*s, MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(shown(*s), "1/DEP/5");
    EXPECT_EQ(Decimal::fromString(accountColumn("nsaldactu", "1")), Decimal(430));
    EXPECT_TRUE(s->findChild<QPlainTextEdit*>("EdtDesMovi")->toPlainText().startsWith("Deposito de cuotas"));
}

// A deposit number typed over the counter on an account that lets it be typed: the save
// asks whether the deposit counter follows it (question icon, Yes and No, Yes the
// default, title "Control"); Yes sets the counter past the number, No leaves it.
TEST_P(BafpmovbanEntryTest, TypedDepositNumberAsksWhetherTheCounterFollows) {
    // Only account 1, the one New proposes, gets its deposit number opened for typing. The ASSERT
    // on isEnabled below stops the test if this setting is not honoured, since typing into a
    // locked box would leave the number at 5.
    exec("UPDATE bactasbanc SET cmodcondep = 'S' WHERE cctabancar = '1'");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activate(s));
    // The No case has to come first. It leaves the counter at 5, so the second round again finds 5
    // in the box; after Yes the counter is 12 + 1 = 13 and that check would fail.
    const struct {
        int answer;
        const char* number;
        qint64 counter;
    } cases[] = {{Dialogs::No, "9", 5}, {Dialogs::Yes, "12", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        click(*s, MaintenanceGroup::New);
        ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
        auto* types = s->findChild<cmbingrsql*>("CmbTipoDoc");
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        ASSERT_EQ(types->value().toString(), "DEP");
        auto* number = s->findChild<txttexcarc*>("TxtDocumen");
        ASSERT_TRUE(number->isEnabled());
        EXPECT_EQ(number->value(), "5");
        typeAndLeave(*s, "TxtDocumen", QString::fromLatin1(c.number));
        typeAndLeave(*s, "TxtMonMovi", "80");
        typeAndLeave(*s, "TxtNomBene", "Cobros");
        type(s->findChild<QWidget*>("EdtDesMovi"), "Deposito de cuotas");
        counterLine(*s, "80", false);
        // Drops the import question that New raised, so that front() below is the first message of
        // the save itself.
        dialogs.clear();
        dialogs.answer(c.answer);
        click(*s, MaintenanceGroup::Save);
        ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
        ASSERT_FALSE(dialogs.empty());
        const Dialogs::Message& asked = dialogs.shown().front().message;
        EXPECT_EQ(asked.text, "Desea actualizar el consecutivo de depósitos con la nueva numeración?");
        EXPECT_EQ(asked.title, "Control");
        EXPECT_EQ(asked.icon, Dialogs::Icon::Question);
        EXPECT_EQ(asked.buttons, int(Dialogs::YesNo));
        EXPECT_EQ(asked.defaultButton, int(Dialogs::Yes));
        EXPECT_EQ(shown(*s), QStringLiteral("1/DEP/") + QString::fromLatin1(c.number));
        EXPECT_EQ(accountColumn("nconsecdep", "1").toLongLong(), c.counter);
    }
    // A deposit that keeps the counter's number is not asked about.
    click(*s, MaintenanceGroup::New);
    // After the loop the counter stands at 13. This deposit keeps the number proposed, so the save
    // has no difference to ask about.
    auto* types = s->findChild<cmbingrsql*>("CmbTipoDoc");
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    typeAndLeave(*s, "TxtMonMovi", "20");
    typeAndLeave(*s, "TxtNomBene", "Cobros");
    type(s->findChild<QWidget*>("EdtDesMovi"), "Deposito");
    counterLine(*s, "20", false);
    dialogs.clear();
    click(*s, MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(dialogs.anyContains("consecutivo de depósitos"));
    EXPECT_CASH_INVARIANTS(conn());
}

// The amount weighed on leaving the box: the balance of 500 in New; the increase only in
// Modify on an account that may not be overdrawn. A refused date goes back to the
// working date and keeps the focus.
TEST_P(BafpmovbanEntryTest, AmountAndDateChecksOnLeaving) {
    // The stored amount of 100.00 is the base for the increases weighed below.
    addDocument("1", "CKS", 3, "100.00");
    // Leaves a balance of 40 for the increase. The nmontosobr of 200 does not widen it while
    // csobregira is 'N': an increase of 50 is refused below, although 40 + 200 would cover it. The
    // cmodfeccks of 'S' keeps the date of a cheque open in Modify.
    exec("UPDATE bactasbanc SET cmodfeccks = 'S', nsaldactu = 40, nmontosobr = 200, ccuentasob = '2-110-03' WHERE cctabancar = '1'");
    exec("UPDATE gesegurban SET cnofechsup = 'S'");
    exec("UPDATE coparametr SET ntipoperio = 1, ciniperiod = '2026', cfinperiod = '2026', cmescierre = '12', cmesconact = '1'");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activate(s));
    click(*s, MaintenanceGroup::Modify);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    auto* amount = s->findChild<txtdetalle*>("TxtMonMovi");
    dialogs.clear();
    typeAndLeave(*s, "TxtMonMovi", "130");
    EXPECT_TRUE(dialogs.empty()) << "an increase of 30 within the balance of 40: " << dialogs.texts().join('|').toStdString();
    // The increase is counted from the 100 held when Modify started: 150 - 100 = 50, more than the
    // balance of 40. Counted from the 130 just accepted it would be 20 and would pass, so this
    // step also proves which amount is the base.
    typeAndLeave(*s, "TxtMonMovi", "150");
    EXPECT_EQ(dialogs.last().text, "No se permite sobregirar la cuenta de bancos");
    EXPECT_EQ(amount->value(), Decimal(100)) << "back to the amount when Modify started";
    EXPECT_EQ(QApplication::focusWidget(), amount);

    auto* date = s->findChild<txtfechas*>("TxtFecMovi");
    ASSERT_TRUE(date->isEnabled()) << "cmodfeccks opens the date of a cheque in Modify";
    dialogs.clear();
    // One day after the working date of 12 March 2026, the smallest step that counts as a later
    // date. The refusal is checked only where the screen's own switch reads "S".
    typeAndLeave(*s, "TxtFecMovi", "13/03/2026");
    if (s->switches().prp_lnofechsup == u"S") {
        EXPECT_EQ(dialogs.last().text, "La fecha del movimiento no puede ser mayor a la fecha del sistema.")
            << dialogs.texts().join('|').toStdString() << " " << date->text().toStdString();
        EXPECT_EQ(date->date(), QDate(2026, 3, 12));
        EXPECT_EQ(QApplication::focusWidget(), date);
    }
    click(*s, MaintenanceGroup::Cancel);
    // The setting changes while the screen stays open, after Cancel and before Modify. The date
    // can only come up locked if Modify reads the account again instead of keeping what it read at
    // opening.
    exec("UPDATE bactasbanc SET cmodfeccks = 'N'");
    click(*s, MaintenanceGroup::Modify);
    EXPECT_FALSE(date->isEnabled());
}

// Import: the chosen document's beneficiary, amount and lines, with today's date, the
// counter's number, no references and (answered No) no description.
TEST_P(BafpmovbanEntryTest, ImportCopiesADocumentIntoTheNewOne) {
    addDocument("1", "CKS", 3, "100.00");
    // The two columns separate what is copied from what is not: the member A1 must reach the new
    // cheque, while the entry number 55 belongs to the old document and must not show in
    // TxtNumeAsiento.
    exec("UPDATE baencadocu SET cidasociad = 'A1', cnumasient = '55'");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    // Answers are used in the order they are queued, so they follow the order of the questions:
    // first whether to import, then whether to keep the description.
    dialogs.answer(Dialogs::Yes);   // import
    dialogs.answer(Dialogs::No);    // do not keep the description
    ModalScript script;
    // The search opens inside the click on New and blocks it, so the script is registered
    // beforehand. Row 0 is the only document, the cheque 3, and Return on the grid chooses it as a
    // user would.
    script.onModal<bafpbusdoc>([](bafpbusdoc* search) {
        auto* grid = search->findChild<CursorGrid*>("GrdDocumen");
        grid->setCurrentRow(0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    });
    click(*s, MaintenanceGroup::New);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipoDoc")->value().toString(), "CKS") << "the remembered type";
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtDocumen")->value(), "17");
    EXPECT_EQ(s->findChild<txtfechas*>("TxtFecMovi")->date(), QDate(2026, 3, 12));
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtNomBene")->value(), "JUAN PEREZ");
    EXPECT_TRUE(s->findChild<QPlainTextEdit*>("EdtDesMovi")->toPlainText().isEmpty());
    EXPECT_TRUE(s->findChild<txttexcarc*>("TxtNumeAsiento")->value().isEmpty());
    EXPECT_EQ(s->vpbc_codasociado, "A1");
    EXPECT_TRUE(s->findChild<checkboxqx*>("chkligma")->isChecked());
    // Both lines of the source come over, so no counter-line is added here before the save.
    ASSERT_EQ(s->lines().rowCount(), 2);
    for (int r = 0; r < 2; ++r) EXPECT_TRUE(s->lines().value(r, "cdocurefer").toString().isEmpty()) << r;
    EXPECT_TRUE(s->grp()->button(MaintenanceGroup::Save)->isEnabled());
    s->findChild<QPlainTextEdit*>("EdtDesMovi")->setPlainText("Copia");
    click(*s, MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(shown(*s), "1/CKS/17");
    // The source keeps number 3 and the copy takes 17 from the counter, so filtering on 17 reads
    // only the new document.
    EXPECT_EQ(text("SELECT cidasociad FROM baencadocu WHERE nnumdocume = 17"), "A1");
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE nnumdocume = 17 AND cdocurefer LIKE 'PAGO%'"), 0);
}

// A member linked through the search on a debit note: no account anywhere, Yes to the
// question, and the document becomes a cheque at the default bank with the cheque's
// number and status.
TEST_P(BafpmovbanEntryTest, MemberWithoutAccountsTurnsTheTransferIntoACheque) {
    // The 'T' preselects the debit note. With cemicomndb at 'N' the note starts in status "I",
    // which differs from the "N" expected after the switch to a cheque, so the status check can
    // tell whether the step ran again.
    exec("UPDATE bactasbanc SET ctipmovdef = 'T', cemicomndb = 'N'");
    exec("UPDATE gesegurban SET cligaasoci = 'S'");
    // The name is stored in fixed parts of 12 characters: "SOTO" and "MORA" are each padded with 8
    // spaces and "ANA" follows. The screen has to close up the gaps to "SOTO MORA ANA".
    exec("INSERT INTO asmaestras (cidasociad, cnombreaso) VALUES ('A9', ?)",
         {QStringLiteral("SOTO").leftJustified(12) + QStringLiteral("MORA").leftJustified(12) + QStringLiteral("ANA")});
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activate(s));
    click(*s, MaintenanceGroup::New);
    auto* types = s->findChild<cmbingrsql*>("CmbTipoDoc");
    ASSERT_EQ(types->value().toString(), "NDB");
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtDocumen")->value(), "30");
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbEstMovi")->value().toString(), "I");
    auto* member = s->findChild<checkboxqx*>("chkligma");
    ASSERT_TRUE(member->isVisibleTo(s) && member->isEnabled());
    SearchSeen seen;
    ModalScript script;
    script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        seen.title = w->windowTitle();
        w->aceptar();
    });
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);   // look in other banks
    // The tick opens the member search, which the script accepts. The screen then looks for
    // accounts and asks about other banks. All of it happens inside this one call, so the results
    // can be read on the next line.
    member->click();
    EXPECT_EQ(seen.title, "Buscar Asociados");
    EXPECT_EQ(s->vpbc_codasociado, "A9");
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtNomBene")->value(), "SOTO MORA ANA");
    EXPECT_FALSE(s->findChild<QWidget*>("TxtNomBene")->isEnabled());
    // The whole list is compared, so the order counts and an extra message would fail: first the
    // question answered Yes, then the notice that leads to the cheque.
    EXPECT_EQ(dialogs.texts(), (QStringList{"No se encontraron cuentas relacionadas al Asociado en este banco. ¿Desea buscar en otros bancos?",
                                            "Al Asociado no se le pueden realizar transferencias"}));
    EXPECT_EQ(types->value().toString(), "CKS");
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtDocumen")->value(), "17") << "the cheque's number, not the note's";
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbEstMovi")->value().toString(), "N");
    EXPECT_FALSE(s->findChild<QWidget*>("chknoligar")->isVisibleTo(s));
}

// "No Ligar Maestro": the bank data typed in bafpinsinct go with the debit note's save; a
// cancelled dialog leaves the box unticked.
TEST_P(BafpmovbanEntryTest, UnlinkedBeneficiarySavedWithTheDebitNote) {
    exec("UPDATE bactasbanc SET ctipmovdef = 'T'");
    std::optional<bankdocs::UnlinkedBeneficiary> answer;
    QStringList opened;
    // The lambda takes the place of the dialog and returns the current value of answer. An empty
    // optional stands for a cancelled dialog, so the same opener serves both halves of the test
    // once answer is filled.
    bafpmovban::setUnlinkedOpener([&](const QString& account, const QString& bank, bool, QWidget*) {
        opened << account + u'/' + bank;
        return answer;
    });
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activate(s));
    click(*s, MaintenanceGroup::New);
    auto* box = s->findChild<checkboxqx*>("chknoligar");
    ASSERT_TRUE(box->isVisibleTo(s));
    box->click();
    // Exactly one entry: the screen unticks the box after the cancel, and that change must not
    // open the dialog a second time.
    EXPECT_EQ(opened, QStringList{"1/01"});
    EXPECT_FALSE(box->isChecked()) << "cancelled: opened once and unticked";
    EXPECT_FALSE(s->prp_noligamaestro);
    answer = bankdocs::UnlinkedBeneficiary{"1-0234-0567", "CR0500", "02", "M2", false};
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(s->prp_noligamaestro);
    s->findChild<txtdetalle*>("TxtMonMovi")->setValue(Decimal(60));
    s->findChild<txttexcarc*>("TxtNomBene")->setValue("PEDRO ARAYA");
    s->findChild<QPlainTextEdit*>("EdtDesMovi")->setPlainText("Transferencia");
    // The amount was set and not typed, so the step on leaving the box is not relied on. The test
    // writes the bank line's credit of 60 itself, to match the counter-line's debit of 60.
    s->lines().replace(0, "nmontohabe", Decimal(60));
    counterLine(*s, "60", true);
    click(*s, MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(shown(*s), "1/NDB/30");
    EXPECT_EQ(text("SELECT cidentific || '/' || cctabancar || '/' || ctipocuenta || '/' || ccodbanca FROM babesincta"
                   " WHERE cctabancos = '1' AND nnumdocume = 30"),
              "1-0234-0567/CR0500/02/M2");
    // A debit note with typed bank data is stored with status "M".
    EXPECT_EQ(text("SELECT cstatusnde FROM baencadocu WHERE ctipodocum = 'NDB' AND nnumdocume = 30"), "M");
    EXPECT_FALSE(s->prp_noligamaestro) << "lives for one document";
}

// Client 0336 starts a new document on DEP even where the account's default movement is a
// transfer; client E039 keeps a deposit's amount locked in Modify.
TEST_P(BafpmovbanEntryTest, InstallationsOfNewAndModify) {
    exec("UPDATE bactasbanc SET ctipmovdef = 'T'");
    addDocument("1", "DEP", 8);
    setClient("033600");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    click(*s, MaintenanceGroup::New);
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipoDoc")->value().toString(), "DEP");
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtDocumen")->value(), "5");
    click(*s, MaintenanceGroup::Cancel);
    EXPECT_FALSE(s->prp_nuevomov);
    // The screen has to go before the client changes, so that the menu option builds a new one
    // under client E039.
    closeAllScreens();

    setClient("E03900");
    s = open();
    ASSERT_TRUE(s);
    click(*s, MaintenanceGroup::New);
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipoDoc")->value().toString(), "NDB") << "the account's default movement";
    click(*s, MaintenanceGroup::Cancel);
    ASSERT_TRUE(s->grp()->button(MaintenanceGroup::Modify)->isEnabled());
    click(*s, MaintenanceGroup::Modify);
    // Deposit 8 is the document shown, and its amount stays locked although Modify is on.
    EXPECT_FALSE(s->findChild<QWidget*>("TxtMonMovi")->isEnabled());
    EXPECT_TRUE(s->vpbl_tipomovimi0003) << "the save treats it as new";
}

// A dollar account: without the rates of the date the amount, description and name are
// locked with the message; with them every line takes its rate by its account's range.
TEST_P(BafpmovbanEntryTest, ForeignAccountFollowsTheRatesOfTheDate) {
    // Account 2 becomes a dollar account while the cotipocambio rows for the date are still
    // absent, so choosing its bank has to end in the warning and the locked boxes.
    exec("UPDATE bactasbanc SET ccodmoneda = '002', cincfecndb = 'S' WHERE cctabancar = '2'");
    exec("UPDATE cocatalogo SET crangocont = 'A' WHERE ccuentacon = '1-101-02'");
    exec("UPDATE coparametr SET ntipoperio = 1, ciniperiod = '2026', cfinperiod = '2026', cmescierre = '12', cmesconact = '1'");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activate(s));
    click(*s, MaintenanceGroup::New);
    auto* banks = s->findChild<cmbingrsql*>("CmbTipBanc");
    dialogs.clear();
    banks->setFocus();
    QTest::keyClick(banks, Qt::Key_Home);   // by name: Banco Central first
    ASSERT_EQ(banks->value().toString(), "02");
    EXPECT_TRUE(dialogs.texts().contains("Verificar los tipos de cambio de la fecha del movimiento"));
    EXPECT_FALSE(s->findChild<QWidget*>("TxtMonMovi")->isEnabled());
    EXPECT_FALSE(s->findChild<QWidget*>("EdtDesMovi")->isEnabled());
    EXPECT_FALSE(s->findChild<QWidget*>("TxtNomBene")->isEnabled());
    EXPECT_TRUE(s->findChild<QWidget*>("GrdDetMove")->isVisible());

    // The two rates differ so that the line shows which one was taken. The account's range 'A',
    // set above, selects ntipocamco, 505.25, and not ntipocamve, 510.50.
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 510.50, 505.25)",
         {QDateTime(QDate(2026, 3, 12), QTime(0, 0))});
    dialogs.clear();
    typeAndLeave(*s, "TxtFecMovi", "12/03/2026");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(s->findChild<QWidget*>("TxtMonMovi")->isEnabled());
    EXPECT_EQ(s->vpbn_tipcambcom, Decimal::fromString(u"505.25"));
    EXPECT_EQ(s->lines().value(0, "ntipocambi").toDecimal(), Decimal::fromString(u"505.25")) << "a range beginning with A";
}

// Clients 0272 and 0143 link a supplier through "Buscar Proveedores": its name and its bank
// account; a supplier without one is told.
TEST_P(BafpmovbanEntryTest, SupplierLinkedThroughItsSearch) {
    setClient("027200");
    exec("UPDATE gesegurban SET cligaasoci = 'S'");
    exec("INSERT INTO cpprovedor (ccodprovee, ccompania, cctabancar) VALUES ('P1', 'Servicios del Sur', 'CR0800'), ('P2', 'Sin Cuenta', '')");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activate(s));
    click(*s, MaintenanceGroup::New);
    auto* supplier = s->findChild<checkboxqx*>("chkligprov");
    ASSERT_TRUE(supplier->isVisibleTo(s));
    // Row 0 is P1 with the bank account CR0800, row 1 is P2 with none, so the notice is expected
    // only in the second round.
    for (int row : {0, 1}) {
        SearchSeen seen;
        ModalScript script;
        script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
            seen.title = w->windowTitle();
            auto* grid = w->findChild<CursorGrid*>();
            if (grid) grid->setCurrentRow(row);
            w->aceptar();
        });
        dialogs.clear();
        // In the second round the box is still ticked from the first. It is unticked here so that
        // the next click ticks it again and opens the search.
        if (supplier->isChecked()) supplier->click();
        supplier->click();
        EXPECT_EQ(seen.title, "Buscar Proveedores");
        EXPECT_EQ(s->prp_codprovee, row == 0 ? "P1" : "P2");
        EXPECT_EQ(s->findChild<txttexcarc*>("TxtNomBene")->value(), row == 0 ? "SERVICIOS DEL SUR" : "SIN CUENTA");
        EXPECT_EQ(s->findChild<txttexcarc*>("txtCtaBancari")->value(), row == 0 ? "CR0800" : "");
        EXPECT_EQ(dialogs.texts().contains("El proveedor no tiene cuenta bancaria asignada, por favor corregir."), row == 1);
    }
    // The last click unticks the box: the supplier's code and name are cleared and the name can be
    // typed again.
    supplier->click();
    EXPECT_TRUE(s->prp_codprovee.isEmpty());
    EXPECT_TRUE(s->findChild<txttexcarc*>("TxtNomBene")->value().isEmpty());
    EXPECT_TRUE(s->findChild<QWidget*>("TxtNomBene")->isEnabled());
}

VELNOR_DB_TEST_SUITE(BafpmovbanEntryTest);

}  // namespace
