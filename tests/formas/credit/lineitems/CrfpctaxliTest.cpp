// Ledger accounts of a credit line: modify only, the update writing only the screen's
// columns, the account checks (missing, header and foreign-currency accounts refused on
// leaving and again at the save), the warning switch while lines are shown, the blank
// accounts under the accounting switch, the two entry flags, the entry-type lists and
// the search.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/lineitems/crfpctaxli.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

const char* const kAccounts = "ccuentinte, ccuentmora, ccuentacxc, ccuentadxc, ccuentacxp, cinterxcob";

// Seeds two lines and a small chart of accounts. The tests work the screen with keys and buttons
// and then compare the stored row, so a column written by mistake shows as well as one left out.
class CrfpctaxliTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be tested here before the seeding goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", credit::kOptionCuentasLinea, {1, 2, 3, 4, 5});
        // CON carries cutilconta 'N', so it must not turn up in the entry-type lists.
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('CRE', 'Créditos', 'S'),"
             " ('ANU', 'Anulaciones', 'S'), ('CON', 'Contabilidad', 'N')");
        // One account for each outcome of the checks: two auxiliary accounts in currency 001, one
        // auxiliary in 002 and one header, whose cauxiliarc is 'N'. A code absent from these four
        // serves as the missing account.
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccodmoneda) VALUES"
             " ('1-101-01-01', 'Intereses', 'S', '001'), ('1-101-01-02', 'Moratorios', 'S', '001'),"
             " ('1-101-01-09', 'Intereses en dólares', 'S', '002'), ('1-101-00-00', 'Activo', 'N', '001')");
        // The first line has all its accounts, the closing flag on and a policy account to lose.
        // The second has six blank accounts and the two flags the other way round.
        exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, %1, ctipasient, ctipasianu,"
                            " caplasiban, cgenasicon, ccuentapol) VALUES"
                            " ('0000000001', 'Vivienda', '001', '1-101-01-01', '1-101-01-02', '1-101-01-01', '1-101-01-01',"
                            "  '1-101-01-01', '1-101-01-02', 'CRE', 'ANU', 'S', 'N', 'POLIZA'),"
                            " ('0000000002', 'Consumo', '001', '', '', '', '', '', '', 'CRE', 'CRE', 'N', 'S', '')")
                 .arg(QString::fromLatin1(kAccounts)));
    }
    // Also returns null when the screen opened but its window is not the active one: the tests
    // type into the focused box and read the focus, which means nothing without an active window.
    crfpctaxli* open() {
        auto* s = openFromMenu<crfpctaxli>("crfpctaxli");
        return s && s->isActiveWindow() ? s : nullptr;
    }
    // A box is named "txt" plus its column, so the names in kAccounts also find the boxes.
    static txtcuecont* account(QWidget* s, const char* column) {
        return s->findChild<txtcuecont*>(QStringLiteral("txt") + QString::fromLatin1(column));
    }
    // Gives the row as one string with its fields parted by bars. A blank account leaves nothing
    // between two bars, so six blank ones after the name read "Consumo|||||||CRE".
    QStringList line(const char* code) {
        return rowsOf(QStringLiteral("SELECT cdetalleli, %1, ctipasient, ctipasianu, caplasiban, cgenasicon, ccuentapol"
                                     " FROM crcodlinea WHERE ccodigolin = ?")
                          .arg(QString::fromLatin1(kAccounts)),
                      {QString::fromLatin1(code)});
    }
};

// Changes one account while another workstation changes the name, so the stored row tells which
// columns the update writes.
TEST_P(CrfpctaxliTest, ModifiesOnlyTheScreensColumnsOfAnExistingLine) {
    crfpctaxli* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    for (int hidden : {G::New, G::Delete, G::Print}) EXPECT_FALSE(s->grp()->button(hidden)->isVisible()) << hidden;
    EXPECT_EQ(s->findChild<txttexcarc*>("txtccodigolin")->text(), "0000000001");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtdesccuentmora")->text(), "Moratorios");
    auto* types = s->findChild<cmbingrsql*>("cmbctipasient");
    // The types are seeded with Créditos first, so the expected list also checks that they come
    // ordered by description.
    QStringList offered;
    for (int i = 0; i < types->count(); ++i) offered << types->itemText(i);
    EXPECT_EQ(offered, QStringList({"Anulaciones", "Créditos"})) << "no entry type with cutilconta N";
    EXPECT_EQ(s->findChild<cmbingrsql*>("cmbctipasianu")->value().toString(), "ANU");

    press(s->grp(), G::Modify);
    for (const char* open : {"txtccuentinte", "cmdccuentinte", "txtcinterxcob", "cmbctipasient", "cmbctipasianu",
                             "chkcgenasicon"})
        EXPECT_TRUE(s->findChild<QWidget*>(open)->isEnabled()) << open;
    // The closing box stays locked even while modifying, so the user can change it only through
    // the per-transaction box.
    for (const char* locked : {"txtccodigolin", "txtcdetalleli", "chkcaplasiban"})
        EXPECT_FALSE(s->findChild<QWidget*>(locked)->isEnabled()) << locked;
    EXPECT_TRUE(s->findChild<QLineEdit*>("txtdesccuentinte")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), account(s, "ccuentinte"));
    saveScreenshot(s, "crfpctaxli");
    // The digits are typed without dashes: 11010101 is account 1-101-01-01, and the description
    // beside the box follows it.
    type(account(s, "ccuentmora"), "11010101");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtdesccuentmora")->text(), "Intereses");
    // Another workstation renames the line meanwhile: this screen leaves the name alone.
    exec("UPDATE crcodlinea SET cdetalleli = 'Vivienda Nueva' WHERE ccodigolin = '0000000001'");
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    // The second account went from 1-101-01-02 to 1-101-01-01 and the other five stayed. The bar
    // at the end is followed by nothing because POLIZA was emptied.
    EXPECT_EQ(line("0000000001"),
              QStringList({"Vivienda Nueva|1-101-01-01|1-101-01-01|1-101-01-01|1-101-01-01|1-101-01-01|1-101-01-02|CRE|ANU|S|N|"}))
        << "the closing flag kept untouched, the policy account emptied";
}

// The cases run in order on one box within a single edit. The accepted account comes last, so the
// saves below start from a value that already passed the check on leaving.
TEST_P(CrfpctaxliTest, AnAccountTheLineCannotPostToIsRefusedOnLeavingAndAtTheSave) {
    crfpctaxli* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::Modify);
    auto* box = account(s, "ccuentinte");
    struct Case {
        const char* typed;
        const char* message;   // empty: accepted
        const char* description;
    } cases[] = {
        {"11010000", "Solamente se aceptan cuentas de auxiliar", "Activo"},
        {"99999999", "Cuenta contable no existe", ""},
        {"11010109", "La cuenta contable no corresponde a la moneda de la línea", "Intereses en dólares"},
        {"11010102", "", "Moratorios"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        type(box, c.typed);
        // Lets the event loop run, so that a focus change still queued is settled before the focus
        // is read.
        QTest::qWait(1);
        // A refused account still shows its description when the chart has it. Only the missing
        // one leaves the description empty.
        EXPECT_EQ(s->findChild<QLineEdit*>("txtdesccuentinte")->text(), c.description);
        if (*c.message) {
            ASSERT_EQ(dialogs.count(), 1);
            EXPECT_EQ(dialogs.last().text, c.message);
            EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
            EXPECT_EQ(QApplication::focusWidget(), box) << "the focus stays in the box";
        } else {
            EXPECT_EQ(dialogs.count(), 0) << dialogs.texts().join(" / ").toStdString();
            EXPECT_NE(QApplication::focusWidget(), box);
        }
    }
    // The chart changes before the save: the account is checked again and the line kept.
    const QStringList before = line("0000000001");
    // The box was left while 1-101-01-02 was still an auxiliary account, so only a new read of the
    // chart at the save can refuse it.
    exec("UPDATE cocatalogo SET cauxiliarc = 'N' WHERE ccuentacon = '1-101-01-02'");
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Solamente se aceptan cuentas de auxiliar");
    EXPECT_EQ(s->grp()->mode(), G::Mode::Modify);
    EXPECT_EQ(line("0000000001"), before);
    // The refused save left the screen in modify mode, so the same edit can be saved again, now
    // with the account gone from the chart.
    exec("DELETE FROM cocatalogo WHERE ccuentacon = '1-101-01-02'");
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Cuenta contable no existe");
    EXPECT_EQ(line("0000000001"), before);
}

// Both rounds use the same line and neither may change it, so the second starts from the same data
// as the first.
TEST_P(CrfpctaxliTest, BlankAccountsAreRefusedOnceUnderTheAccountingSwitchOnly) {
    for (const char* flag : {"S", "N"}) {
        SCOPED_TRACE(flag);
        // Set before the screen is opened; each round opens a new one.
        exec("UPDATE coparametr SET cmodctacon = ?", {QString::fromLatin1(flag)});
        crfpctaxli* s = open();
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        press(s->grp(), G::Next);   // the line with six blank accounts
        ASSERT_EQ(s->findChild<txttexcarc*>("txtccodigolin")->text(), "0000000002");
        press(s->grp(), G::Modify);
        dialogs.clear();
        press(s->grp(), G::Save);
        if (*flag == 'S') {
            // The whole list is compared: six blank accounts must give one message, not six.
            EXPECT_EQ(dialogs.texts(), QStringList({"Cuentas de Contabilidad no pueden quedar en blanco"}));
            EXPECT_EQ(s->grp()->mode(), G::Mode::Modify);
            press(s->grp(), G::Cancel);
        } else {
            EXPECT_EQ(dialogs.count(), 0) << dialogs.texts().join(" / ").toStdString();
            EXPECT_EQ(s->grp()->mode(), G::Mode::Browse);
        }
        EXPECT_EQ(line("0000000002"), QStringList({"Consumo|||||||CRE|CRE|N|S|"}));
        s->close();
        // Carries out the pending deletion of the closed screen now, so the next round does not
        // find the old one still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(CrfpctaxliTest, MissingAccountsOfAShownLineAreReportedOnlyOnceTheUserValidatedABox) {
    // No account 9-999-99-99 is in the chart, so stepping to this line meets a missing account;
    // the line added next names a header account instead.
    exec("UPDATE crcodlinea SET ccuentacxp = '9-999-99-99' WHERE ccodigolin = '0000000002'");
    exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, ccuentinte) VALUES ('0000000003', 'Header', '001',"
         " '1-101-00-00')");
    crfpctaxli* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_FALSE(s->warningSwitch());
    dialogs.clear();
    press(s->grp(), G::Next);
    EXPECT_EQ(dialogs.count(), 0) << "missing accounts are not reported yet";
    press(s->grp(), G::Next);
    EXPECT_EQ(dialogs.texts(), QStringList({"Solamente se aceptan cuentas de auxiliar"})) << "a header account always";
    EXPECT_EQ(s->findChild<txttexcarc*>("txtccodigolin")->text(), "0000000003") << "and the line is shown";

    press(s->grp(), G::Modify);
    // Leaving the box with a valid account turns the switch on, and cancelling the edit does not
    // turn it off again.
    type(account(s, "ccuentinte"), "11010101");
    EXPECT_TRUE(s->warningSwitch());
    press(s->grp(), G::Cancel);
    dialogs.clear();
    press(s->grp(), G::Previous);
    EXPECT_EQ(dialogs.texts(), QStringList({"Cuenta contable no existe"})) << dialogs.texts().join(" / ").toStdString();
}

// The link between the two flags works one way: ticking the per-transaction box clears the closing
// one, and unticking it does not bring the closing one back.
TEST_P(CrfpctaxliTest, AnEntryPerTransactionClearsTheEntryAtClosing) {
    crfpctaxli* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    auto* closing = s->findChild<checkboxqx*>("chkcaplasiban");
    auto* perTransaction = s->findChild<checkboxqx*>("chkcgenasicon");
    ASSERT_TRUE(closing->isChecked());
    press(s->grp(), G::Modify);
    perTransaction->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(perTransaction->isChecked());
    EXPECT_FALSE(closing->isChecked());
    pressOnFocus(Qt::Key_Space);
    EXPECT_FALSE(perTransaction->isChecked());
    EXPECT_FALSE(closing->isChecked()) << "unticking leaves it as it was";
    press(s->grp(), G::Save);
    // The closing flag was 'S' in the table, so its cleared state is saved although the user
    // cannot reach that box.
    EXPECT_EQ(rowsOf("SELECT caplasiban, cgenasicon FROM crcodlinea WHERE ccodigolin = '0000000001'"),
              QStringList({"N|N"}));

    const SearchSeen seen = search(s->grp(), 1);
    EXPECT_EQ(seen.title, "Buscar Líneas");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código de Línea", "Descripción"}));
    EXPECT_EQ(seen.widths.mid(0, 2), QList<int>({195, 300}));
    EXPECT_EQ(s->findChild<txttexcarc*>("txtccodigolin")->text(), "0000000002");
}

VELNOR_DB_TEST_SUITE(CrfpctaxliTest);

}  // namespace
