// The capture of a member's bank transfer, tried with real keys: opened from the menu
// through the member search, the default bank and account offered, the warnings when a
// box is left, the save's checks in order with their focus, the row written and audited,
// and the refusals (a duplicate, an id that names no member, the missing right), the
// dialog closing after every attempt.
#include "formas/payroll/PayrollScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/payroll/PriorityTransferScreens.h"
#include "formas/payroll/transfers/TransferCapture.h"
#include "formas/payroll/transfers/cbfptransf.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/ModalScript.h"
#include "formas/payroll/RowsText.h"
#include "support/PayrollBuilders.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/cmbingrsql.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Lists the stored columns the tests care about, ordered by transfer number, so one text
// comparison covers both the number of rows and their contents.
const QString kTransfers = QStringLiteral("SELECT cnumtransf, cidasociad, ccodibanca, cctabancar, nmontotran, nmontoapli,"
                                          " dfechatran, ccodigousu, cstatustra, ccodmoneda FROM catransfer ORDER BY 1");

// Drives the dialog through real mouse and key events. The scripted dialogs take the place of
// message boxes and keep their texts, which the tests read back through last() and texts().
class CbfptransfTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("ANA");
        globalsForUpdate().vpbdfechahoy = QDate(2026, 6, 15);
        // Needed before a screen can be opened by name through the host.
        registerPayrollScreens(ScreenRegistry::instance());
        // Right 1 is the one needed to include a transfer; the refusal test takes it away by
        // granting just 4 and 6.
        grantRights("ANA", QString::fromLatin1(payroll::kOptionTransferencias), {1, 4, 6});
        payrollbuild::Builder b(conn());
        // The chain stops at the first builder call that fails, so the printed error belongs to
        // that call. The repeated blanks in the name are deliberate data: the dialog is expected
        // to show "Mora Vargas Ana".
        ASSERT_TRUE(b.payrollType("01", "Mensual", 30) && b.employer("0000000001", "Ministerio", {{"01", QDate(2026, 6, 30)}}) &&
                    b.member("A1", "0000000001", "01", "Mora        Vargas      Ana"))
            << b.error().toStdString();
        // Three banks for three situations: 0002 is marked S and names 200-2 as its account, with
        // two accounts in different currencies; 0001 has one account; 0003 has none.
        for (const char* sql : {
                 "INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólares', 'D')",
                 "INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban, cctabancar) VALUES"
                 " ('0001', 'Atlántico', 'N', ''), ('0002', 'Nacional', 'S', '200-2'), ('0003', 'Sin cuentas', 'N', '')",
                 "INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda) VALUES"
                 " ('0002', '200-1', '001'), ('0002', '200-2', '002'), ('0001', '100-1', '001')",
             })
            ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql << conn().lastError().toStdString();
    }
    // Screens are closed while the connection still exists, before the base class takes its part
    // down.
    void TearDown() override {
        closeAllScreens();
        DbTest::TearDown();
    }
    // Opens the dialog for a given id without the menu and the member search. A failed expectation
    // here does not stop the test, so the result may be null and callers must check it.
    cbfptransf* open(const QString& member) {
        auto* s = qobject_cast<cbfptransf*>(ScreenHost::instance().open(QStringLiteral("cbfptransf"), {member}));
        EXPECT_TRUE(s) << dialogs.texts().join('|').toStdString();
        return s;
    }
    // A widget released with deleteLater is destroyed when its deferred event is handled. Sending
    // those events first makes the host's answer reflect the close; after this call a pointer to a
    // closed dialog must not be used.
    static bool isOpen() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ScreenHost::instance().isOpen(QStringLiteral("cbfptransf"));
    }
    // Looks the child up by object name and type; a wrong name or another type gives null.
    template <class W = QWidget>
    static W* child(QWidget* s, const char* name) {
        return s->findChild<W*>(QString::fromLatin1(name));
    }
    // The user clicks a box, types over it and leaves it with Tab.
    static void typeInto(QWidget* s, const char* box, const QString& text) {
        auto* w = child<QLineEdit>(s, box);
        // On failure this leaves the helper only, and the calling test goes on.
        ASSERT_TRUE(w) << box;
        QTest::mouseClick(w, Qt::LeftButton);
        // Without the selection the new text would be added to what the box already holds.
        w->selectAll();
        typeOnFocus(text);
        // Leaving the box is what triggers its warning, so Tab is part of the step and not just a
        // move to the next box.
        pressOnFocus(Qt::Key_Tab);
    }
    // Clicks the button as the user would, so the save's checks, messages and focus changes run
    // exactly as on screen.
    static void save(QWidget* s) { QTest::mouseClick(child<QPushButton>(s, "cmdgrabar"), Qt::LeftButton); }
    QString transfers() { return rowsText(conn(), kTransfers); }
};
VELNOR_DB_TEST_SUITE(CbfptransfTest);

// The four checks in their order, as data.
TEST(TransferCaptureChecks, InOrder) {
    using F = payroll::TransferCapture::Field;
    // A transfer with every field given. Each case changes its own copy, so no case inherits the
    // fault of another.
    const payroll::BankTransfer full{"A1", "TR-1", "0002", "200-1", "001", Decimal(10), QDate(2026, 6, 15)};
    // Several cases break two fields at once to prove the order: amount before number, number
    // before bank, bank before account. A number made of blanks counts as not given.
    const struct {
        const char* what;
        std::function<void(payroll::BankTransfer&)> change;
        F field;
        const char* message;
    } cases[] = {
        {"all given", [](payroll::BankTransfer&) {}, F::None, ""},
        {"zero and no number", [](payroll::BankTransfer& t) { t.amount = Decimal(0); t.number.clear(); }, F::Amount,
         "El monto de la transferencia debe ser mayor a cero"},
        {"negative", [](payroll::BankTransfer& t) { t.amount = Decimal(-1); }, F::Amount,
         "El monto de la transferencia debe ser mayor a cero"},
        {"blanks for a number", [](payroll::BankTransfer& t) { t.number = "   "; t.bank.clear(); }, F::Number,
         "Debe incluir el número de transferencia"},
        {"no bank", [](payroll::BankTransfer& t) { t.bank.clear(); t.account.clear(); }, F::Bank,
         "Debe incluir la institución bancaria"},
        {"no account", [](payroll::BankTransfer& t) { t.account.clear(); }, F::Account, "Debe incluir la cuenta bancaria"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        payroll::BankTransfer t = full;
        c.change(t);
        const auto check = payroll::TransferCapture::check(t);
        EXPECT_EQ(check.field, c.field);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    }
}

// From the menu the user picks the member; the dialog offers the default bank and its
// default account; the warnings, the checks with their focus, then the row written.
TEST_P(CbfptransfTest, FromTheMenuTypedChecksAndSaved) {
    // The option is fetched through the menu registry, so the test also covers the screen's
    // registration and its option code.
    const ScreenInfo* info = menulaunch::option(QStringLiteral("cbfptransf"), registerPayrollScreens);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->optionCode, "1002002");
    EXPECT_EQ(ScreenRegistry::instance().findOption("1002000")->caption, "Procesos");
    ModalScript script;
    SearchSeen seen;
    // Prepared before the launch because the member search is modal: it has to be answered while
    // launch() is still waiting. Row 0 is the seeded member A1.
    pickInSearch(script, seen, 0);
    auto* s = menulaunch::launch<cbfptransf>(*info);
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(seen.headers, QStringList({"Identif.", "Cedula", "Nombre"}));
    EXPECT_EQ(s->cidasociad(), "A1");
    EXPECT_EQ(s->windowTitle(), "Tranferencias Bancarias");
    EXPECT_FALSE(s->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(s->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(child<QLineEdit>(s, "txtcidasociad")->text(), "Mora Vargas Ana");
    // The launcher took the working date from the server's clock.
    const QDate today = globals().vpbdfechahoy;
    EXPECT_EQ(child<QLineEdit>(s, "txtfechas1")->text(), today.toString("dd/MM/yyyy"));
    auto* bank = child<cmbingrsql>(s, "cmbbanco");
    auto* account = child<cmbingrsql>(s, "cmbctabancar");
    auto* currency = child<cmbingrsql>(s, "combomoneda1");
    // The bank marked S is offered, not the first code. Its own default account follows, 200-2 and
    // not 200-1, and the currency comes from that account.
    EXPECT_EQ(bank->value().toString(), "0002");
    EXPECT_EQ(account->value().toString(), "200-2");
    EXPECT_EQ(currency->value().toString(), "002");
    // The currency is derived from the account, so the user cannot set it.
    EXPECT_FALSE(currency->isEnabled());
    // Typed keys go to the widget with the focus, so the rest cannot be tried without an active
    // window. The expectations above have been checked by then.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    saveScreenshot(s, QStringLiteral("cbfptransf"));

    // Leaving the boxes warns and lets the user go on.
    const QDate later = today.addDays(5);
    // A date five days ahead brings a warning but is kept: the same date is expected in the saved
    // row at the end.
    typeInto(s, "txtfechas1", later.toString("dd/MM/yyyy"));
    EXPECT_EQ(dialogs.last().text, "La fecha de la transferencia es posterior a la fecha de trabajo.");
    typeInto(s, "txtnmtotransf", QStringLiteral("0"));
    // The box says "mayor que cero" and the save says "mayor a cero", so the text tells which of
    // the two checks spoke.
    EXPECT_EQ(dialogs.last().text, "El monto de la transferencia debe ser mayor que cero");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    typeInto(s, "txtcnumtranfe", QStringLiteral("  "));
    EXPECT_EQ(dialogs.last().text, "Debe incluir el número de transferencia");

    // The save's checks, each with its focus; the dialog stays open.
    save(s);
    // Amount and number are both wrong at this point, and the save reports the amount alone. Once
    // it is corrected, the next save reaches the number.
    EXPECT_EQ(dialogs.last().text, "El monto de la transferencia debe ser mayor a cero");
    EXPECT_TRUE(child<QWidget>(s, "txtnmtotransf")->hasFocus());
    typeInto(s, "txtnmtotransf", QStringLiteral("1500.5"));
    save(s);
    EXPECT_EQ(dialogs.last().text, "Debe incluir el número de transferencia");
    EXPECT_TRUE(child<QWidget>(s, "txtcnumtranfe")->hasFocus());
    typeInto(s, "txtcnumtranfe", QStringLiteral("TR-778"));
    // A bank without accounts of the association offers none.
    bank->setFocus();
    // The typed letter selects "Sin cuentas", bank 0003, by the start of its name.
    typeOnFocus(QStringLiteral("S"));
    EXPECT_EQ(bank->value().toString(), "0003");
    // Changing the bank refills the accounts, so 200-2 must not remain from the bank before; an
    // empty list is what makes the save ask for an account.
    EXPECT_EQ(account->count(), 0);
    save(s);
    EXPECT_EQ(dialogs.last().text, "Debe incluir la cuenta bancaria");
    EXPECT_TRUE(account->hasFocus());
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(transfers().isEmpty());

    // The other bank and its account; the currency follows the account.
    bank->setFocus();
    // From 0003 the key lands on bank 0001, as its account 100-1 and the saved row confirm.
    pressOnFocus(Qt::Key_Up);
    EXPECT_EQ(account->value().toString(), "100-1");
    EXPECT_EQ(currency->value().toString(), "001");
    save(s);
    EXPECT_EQ(dialogs.last().text, "Transferencia aplicada correctamente") << dialogs.texts().join('|').toStdString();
    // The typed 1500.5 is stored as 1500.50 with 0.00 applied, under the signed-in user and with
    // status P. The date is the later one typed, at midnight, and the currency is that of account
    // 100-1.
    EXPECT_EQ(transfers().toStdString(),
              ("TR-778/A1/0001/100-1/1500.50/0.00/" + later.toString("dd/MM/yyyy") + " 00:00:00/ANA/P/001").toStdString());
    // Exactly one entry of action 1: the attempts stopped by the checks left none.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '1' AND cformasist = 'cbfptransf'").toInt(), 1);
    // A completed save closes the dialog, unlike the failed checks above, which left it open.
    EXPECT_FALSE(isOpen());
}

// A transfer already captured, an id that names no member and the missing right are
// refused with their own messages; nothing is written and the dialog closes each time.
TEST_P(CbfptransfTest, RefusalsCloseTheDialog) {
    ASSERT_TRUE(conn().exec("INSERT INTO catransfer (cnumtransf, cidasociad, ccodibanca, cctabancar, nmontotran, nmontoapli,"
                            " dfechatran, ccodigousu, cstatustra, ccodmoneda) VALUES"
                            " ('TR-1', 'A1', '0002', '200-2', 10, 0, '2026-06-01', 'ANA', 'P', '002')"));
    // Taken after the seed row, so the comparison at the end covers that row as well as any added
    // one.
    const QString before = transfers();
    const struct {
        const char* what;
        const char* member;
        std::initializer_list<int> rights;
        const char* message;
    } cases[] = {
        {"the same member, number and bank", "A1", {1}, "La transferencia TR-1 del banco 0002 ya está registrada para este asociado."},
        {"an id that names no member", "ZZ", {1},
         "La identificación ZZ no corresponde a ningún asociado: la transferencia no se registró."},
        {"no right to include", "A1", {4, 6}, "No posee derecho de incluir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Granted anew in each pass: the last case depends on right 1 being gone after the second
        // case had it.
        grantRights("ANA", QString::fromLatin1(payroll::kOptionTransferencias), c.rights);
        // The dialog opens even for ZZ, an id without a member; the refusal comes at the save.
        cbfptransf* s = open(QString::fromLatin1(c.member));
        ASSERT_TRUE(s);
        if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
        // The amount of 25 and the date differ from the stored 10 and 01/06/2026, yet the first
        // case is still a duplicate: member, number and bank decide. Bank and account stay as
        // offered.
        typeInto(s, "txtnmtotransf", QStringLiteral("25"));
        typeInto(s, "txtcnumtranfe", QStringLiteral("TR-1"));
        save(s);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        // Also handles the pending deletion, so the next pass opens a new dialog and not the one
        // just closed.
        EXPECT_FALSE(isOpen());
    }
    EXPECT_EQ(transfers(), before);
    // Only the refused right was audited.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt(), 1);
    // The seed row went straight into the table by SQL and left no entry, so zero here means that
    // no refused attempt was logged as an inclusion.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '1'").toInt(), 0);
}

}  // namespace
