// The entries report's screen opened from the menu and driven as the user drives it: its
// initial state and lists, the rules as a table of "action -> state of the controls"
// (real clicks and keys), the client boxes, the number and date checks, the opening
// failures, the bank lists under the user's account scope, and a print from the button.
#include "EntriesReportFixture.h"
#include "ScreenTestHelpers.h"
#include "Keys.h"
#include "MenuLaunch.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/PublicVariables.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/entriesreport/cofrasient.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

using namespace entriestest;

// The boxes whose state the rules change, in the order of the state text.
const char* const kBoxes[] = {"chkemiasie",     "chkexctpas", "ChkImpAsiePag", "ChkEmiDesc",    "chkencacomp",
                              "chkDetaAsie",    "chbusucrador", "ChkDescripcion", "chkModificados", "chknombre",
                              "chkrescta",      "chkmonedaorig", "chkforaneo",   "chkusuario"};

// Each test opens the screen through open(), acts on it with click, choose and typeInto, and
// compares widgets found by name. The fixture gathers the messages in dialogs, so a test that
// expects none checks that it is empty, and one that expects a second message clears it first.
class CofrasientTest : public EntriesReportFixture {
protected:
    // The screens are closed before the base fixture tears down, so none of them is still open
    // while the state it was opened over is taken away.
    void TearDown() override {
        closeAllScreens();
        EntriesReportFixture::TearDown();
    }
    // Ends one screen in the middle of a test so that the next open() starts from a new one. The
    // tests do not touch the old pointer after this call.
    static void shut(QWidget* s) {
        s->close();
        closeAllScreens();
    }
    // Sets the client code in the shared globals. The tests call it before open(), because which
    // client boxes are shown is checked as soon as the screen is up.
    void client(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }
    // Launches the screen through its menu option and returns null when it refuses to open. A
    // missing option also returns null but records a failure first, so it cannot pass for the
    // refusal that OpeningFailuresKeepTheScreenClosed expects. The checks are EXPECT because the
    // ASSERT macros cannot be used in a function that returns a value.
    cofrasient* open() {
        const ScreenInfo* info = menulaunch::option(QStringLiteral("cofrasient"), registerAccountingScreens);
        EXPECT_TRUE(info);
        if (!info) return nullptr;
        EXPECT_EQ(info->optionCode, "0010301");
        EXPECT_EQ(info->caption, "Reporte de Asientos");
        return menulaunch::launch<cofrasient>(*info);
    }
    // Finds a child at any depth by object name and type together, so a right name with the wrong
    // T is not found either. The failure names the widget, which tells a renamed control from a
    // broken rule.
    template <class T = QWidget>
    static T* get(QWidget* s, const char* name) {
        T* w = s->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Sends a real click, so a check box toggles: naming the same box twice ticks it and unticks
    // it again. QAbstractButton covers the check boxes, the options and the print button alike.
    static void click(QWidget* s, const char* name) { QTest::mouseClick(get<QAbstractButton>(s, name), Qt::LeftButton); }
    // A list's entry chosen with the keyboard: Up or Down from the current one.
    static void choose(QWidget* s, const char* name, int index) {
        auto* list = get<cmbingrsql>(s, name);
        // The keys go to whatever has the focus, which is why the tests that use this helper first
        // make sure that the window can be activated.
        list->setFocus();
        // The starting index is read once, before the keys move it. Only one of the two loops
        // runs: from 0 to 1 sends one Down, from 1 to 0 one Up, and an index already current sends
        // nothing.
        const int from = list->currentIndex();
        for (int i = from; i < index; ++i) pressOnFocus(Qt::Key_Down);
        for (int i = from; i > index; --i) pressOnFocus(Qt::Key_Up);
    }
    // The old text is selected so that typing replaces it, and Tab leaves the box, which is the
    // moment the number and date checks run.
    static void typeInto(QWidget* s, const char* name, const QString& text) {
        auto* box = get<QLineEdit>(s, name);
        box->setFocus();
        box->selectAll();
        typeOnFocus(text);
        pressOnFocus(Qt::Key_Tab);
    }
    // Each box: x ticked, o unticked, X / - the same but disabled; then the include list
    // ("!" when disabled) and "+" for each of the type list, the excepted type's list and
    // the bank group that is shown or enabled as named.
    static QString state(QWidget* s) {
        QString out;
        for (const char* name : kBoxes) {
            auto* b = get<checkboxqx>(s, name);
            // In the opening state "xo--ooooo-oooo" the first box is ticked, the third, fourth and
            // tenth (ChkImpAsiePag, ChkEmiDesc, chknombre) are locked and unticked, and the others
            // are free and unticked. Adding a box to kBoxes shifts the letters of every expected
            // text.
            out += b->isEnabled() ? (b->isChecked() ? u'x' : u'o') : (b->isChecked() ? u'X' : u'-');
        }
        auto* include = get<cmbingrsql>(s, "cmbincluir");
        // Any text other than "Con Detalle" counts as E, an empty list included.
        out += include->currentText() == QLatin1String("Con Detalle") ? QStringLiteral(" D") : QStringLiteral(" E");
        if (!include->isEnabled()) out += u'!';
        auto* types = get<cmbingrsql>(s, "cmbtipoasien");
        // A disabled list gives "t-" whatever its index, while an enabled one gives the index
        // itself: "t0" is the first type and "t-1" an enabled list with nothing chosen.
        out += QStringLiteral(" t") + (types->isEnabled() ? QString::number(types->currentIndex()) : QStringLiteral("-"));
        // isHidden() looks at the widget's own flag and not at its parents, so the answer does not
        // depend on whether the containers around it are on view.
        out += get<QWidget>(s, "cmbtipasi2")->isHidden() ? "" : " x2";
        out += get<QWidget>(s, "cntmovbanc")->isHidden() ? "" : " banco";
        return out;
    }
};
VELNOR_DB_TEST_SUITE(CofrasientTest);

TEST_P(CofrasientTest, OpensFromTheMenuWithItsLists) {
    cofrasient* s = open();
    ASSERT_TRUE(s);
    // The types list is locked because chkemiasie starts ticked, and the include list starts on
    // the headers.
    EXPECT_EQ(state(s), "xo--ooooo-oooo E t-");
    EXPECT_EQ(get<QLineEdit>(s, "txtasiento1")->text(), "1");
    EXPECT_EQ(get<QLineEdit>(s, "txtasiento2")->text(), "9999999999");
    EXPECT_EQ(get<cmbingrsql>(s, "cmbmovimiento")->currentText(), "Aplicados del Mes");
    EXPECT_EQ(get<cmbingrsql>(s, "cmbcorigen")->currentText(), "TODOS LOS NUCLEOS");
    auto* types = get<cmbingrsql>(s, "cmbtipoasien");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "001  Diario");
    // The date box already holds today's date although it is hidden until the date filter is
    // ticked.
    EXPECT_EQ(get<txtfechas>(s, "txtfechaini")->date(), globals().vpbdfechahoy);
    for (const char* hidden : {"cmbtipasi2", "txtfechaini", "txtfechafin", "optmovsfora", "cmbusuarios", "cntmovbanc", "fraCentro",
                               "Check_centro", "chkespecialdeta", "chkRepEspeVESTRANO", "chkEmiDetaEsp", "chkEmiResuEsp",
                               "chkauditoria", "chk_emitirexcel"})
        EXPECT_TRUE(get<QWidget>(s, hidden)->isHidden()) << hidden;
    EXPECT_EQ(s->prp_cuticueusu, "N");
    // The variable lives as long as the screen: it is declared once the screen is open and gone
    // after close(), as the last check of this test confirms.
    EXPECT_TRUE(PublicVariables::isDeclared("vpbc_numasiento1_0102"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    // A skip leaves the test at this point, so the checks that need no focus come first and still
    // count on a platform without one.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    saveScreenshot(s, QStringLiteral("cofrasient"));
    s->close();
    EXPECT_FALSE(PublicVariables::isDeclared("vpbc_numasiento1_0102"));
}

TEST_P(CofrasientTest, RulesTieTheOptions) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> act;
        const char* expected;
    };
    // The names are copied into a vector held by the returned function, because the array behind
    // an initializer_list is gone by the time the case runs.
    const auto seq = [](std::initializer_list<const char*> names) {
        return [names = std::vector<const char*>(names)](QWidget* s) { for (const char* n : names) click(s, n); };
    };
    // Each expected text is the whole state after the action, so a rule that changes a box it
    // should leave alone fails too. For "R6 with lines", "xo--ooooo-oooo E" becomes
    // "xoo-oooooooooo D": ChkImpAsiePag and chknombre are freed and ChkEmiDesc stays locked. In R5
    // it is ChkEmiDesc, the fourth letter, that the history frees.
    const std::vector<Case> cases = {
        {"R1 every type unticked", seq({"chkemiasie"}), "o---ooooo-oooo E t0"},
        {"R1 ticked again", seq({"chkemiasie", "chkemiasie"}), "xo--ooooo-oooo E t-"},
        {"R3 one type excepted", seq({"chkexctpas"}), "xx--ooooo-oooo E t- x2"},
        {"R1 unticks the exception", seq({"chkexctpas", "chkemiasie"}), "o---ooooo-oooo E t0"},
        {"R5 history enables the unbalanced test", [](QWidget* s) { choose(s, "cmbmovimiento", 1); }, "xo-oooooo-oooo E t-"},
        {"R5 summary by account keeps it locked", [&](QWidget* s) { click(s, "chkrescta"); choose(s, "cmbmovimiento", 1); },
         "xo--oo----x-oo D! t-"},
        {"R6 with lines", [](QWidget* s) { choose(s, "cmbincluir", 1); }, "xoo-oooooooooo D t-"},
        {"R6 back to headers", [](QWidget* s) { choose(s, "cmbincluir", 1); choose(s, "cmbincluir", 0); }, "xo--ooooo-oooo E t-"},
        {"R11 full header", seq({"chkencacomp"}), "xoo-xoooo--ooo E t-"},
        {"R11 full header off", seq({"chkencacomp", "chkencacomp"}), "xo--ooooo-oooo E t-"},
        {"R12 complete detail", seq({"chkDetaAsie"}), "x-x-ox-X------ D! t-"},
        // Unticking enables every box it locked, the type list included, whatever "Todos" says.
        {"R12 complete detail off", seq({"chkDetaAsie", "chkDetaAsie"}), "xoxooooxoooooo D t-1"},
        {"R14 summary by account", seq({"chkrescta"}), "xo--oo----x-oo D! t-"},
        {"R14 off", seq({"chkrescta", "chkrescta"}), "xoooooooo-oooo E t-"},
        {"R15 currency of origin", seq({"chkmonedaorig"}), "xo---o-----xoo D! t-"},
        {"R15 off while applied", seq({"chkmonedaorig", "chkmonedaorig"}), "xoo-oooooooooo D t-"},
        {"R16 bank documents", [](QWidget* s) { choose(s, "cmbcorigen", 1); }, "xo--ooooo-oooo E t- banco"},
        {"R16 all origins again", [](QWidget* s) { choose(s, "cmbcorigen", 1); choose(s, "cmbcorigen", 0); },
         "xo--ooooo-oooo E t-"},
    };
    // Every case gets its own screen, so the order of the table does not matter and no case
    // inherits ticks from the one before.
    for (const Case& c : cases) {
        cofrasient* s = open();
        ASSERT_TRUE(s);
        if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
        c.act(s);
        EXPECT_EQ(state(s), QString::fromLatin1(c.expected)) << c.what;
        EXPECT_TRUE(dialogs.empty()) << c.what << ": " << dialogs.texts().join('|').toStdString();
        shut(s);
        // Without this a message raised by one case would be reported again under the names of the
        // following ones.
        dialogs.clear();
    }
}

TEST_P(CofrasientTest, TheBankFiltersFollowTheirBoxes) {
    // B3 gets no account below, so it must be absent from the list of banks.
    ASSERT_TRUE(conn().exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca) VALUES ('B1', 'Banco Uno'), ('B2', 'Banco Dos'),"
                            " ('B3', 'Banco sin cuentas')"));
    // Banco Dos has two accounts, one of them marked "N". Without an account scope that mark does
    // not hold it back, which is why two accounts are expected for this bank.
    ASSERT_TRUE(conn().exec("INSERT INTO bactasbanc (cctabancar, ccodibanca, ccuentacon, ccontorden) VALUES"
                            " ('CTA1', 'B1', ?, 'S'), ('CTA2', 'B2', ?, 'S'), ('CTA3', 'B2', ?, 'N')",
                            {kCash, kCash, kCash}));
    // The documents have three types, and ORD is the one that must not reach the list of types.
    ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, ctipasient, cnumasient) VALUES"
                            " ('CTA1', 'DEP', 1, '001', '1'), ('CTA1', 'ORD', 2, '001', '1'), ('CTA2', 'CKS', 3, '001', '2')"));
    cofrasient* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* banks = get<cmbingrsql>(s, "cmbinstban");
    auto* accounts = get<cmbingrsql>(s, "cmbcuenban");
    auto* types = get<cmbingrsql>(s, "cmbtipodoc");
    ASSERT_EQ(banks->count(), 2);   // the banks with an account, by name
    EXPECT_EQ(banks->itemText(0), "Banco Dos");
    EXPECT_EQ(accounts->count(), 2);   // the first bank's accounts before any choice
    EXPECT_EQ(types->count(), 2);      // CKS and DEP: no request
    // Choosing the bank origin shows the group, but its lists stay locked until their own boxes
    // are ticked.
    choose(s, "cmbcorigen", 1);
    for (const char* list : {"cmbinstban", "cmbcuenban", "cmbtipodoc"}) EXPECT_FALSE(get<QWidget>(s, list)->isEnabled()) << list;
    click(s, "chkinstban");
    // Lets pending events run, so that the screenshot shows the group as it is after the click.
    QTest::qWait(50);
    saveScreenshot(s, QStringLiteral("cofrasient-bancos"));
    EXPECT_TRUE(banks->isEnabled());
    EXPECT_EQ(banks->value().toString(), "B2");
    EXPECT_EQ(accounts->count(), 2);
    // One step down from Banco Dos reaches Banco Uno. The account list is refilled for the new
    // bank with nothing chosen, so an account of the former bank cannot remain selected.
    choose(s, "cmbinstban", 1);
    EXPECT_EQ(banks->value().toString(), "B1");
    ASSERT_EQ(accounts->count(), 1);
    EXPECT_EQ(accounts->itemText(0), "CTA1");
    EXPECT_EQ(accounts->currentIndex(), -1);
    click(s, "chkinstban");   // unticked: no bank, no account
    EXPECT_EQ(banks->currentIndex(), -1);
    EXPECT_EQ(accounts->count(), 0);
    // The account box is ticked on purpose before leaving the bank origin, to show that going back
    // to all origins clears it as well as hiding the group.
    click(s, "chkcuenban");
    choose(s, "cmbcorigen", 0);
    EXPECT_FALSE(get<checkboxqx>(s, "chkcuenban")->isChecked());
    EXPECT_TRUE(get<QWidget>(s, "cntmovbanc")->isHidden());
    shut(s);

    // Under the account scope: the banks of the user's accounts marked "S".
    ASSERT_TRUE(conn().exec("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES ('CONTA', 'CTA1'), ('CONTA', 'CTA3'),"
                            " ('OTRO', 'CTA2')"));
    s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->prp_cuticueusu, "S");
    banks = get<cmbingrsql>(s, "cmbinstban");
    // Of the user's two accounts only CTA1 is marked "S"; CTA3 is marked "N" and CTA2 belongs to
    // OTRO. That leaves Banco Dos without any account for this user, so one bank and one account
    // remain.
    ASSERT_EQ(banks->count(), 1);
    EXPECT_EQ(banks->itemText(0), "Banco Uno");
    EXPECT_EQ(get<cmbingrsql>(s, "cmbcuenban")->count(), 1);
    shut(s);
    // A user who may operate no account sees no bank and no account.
    ASSERT_TRUE(conn().exec("DELETE FROM bactasusua WHERE ccodigousu = 'CONTA'"));
    s = open();
    ASSERT_TRUE(s);
    // The row of OTRO is still in the table, so this is a user without accounts and not a system
    // without a scope: the lists must be empty and not open to every bank.
    EXPECT_EQ(get<cmbingrsql>(s, "cmbinstban")->count(), 0);
    EXPECT_EQ(get<cmbingrsql>(s, "cmbcuenban")->count(), 0);
}

TEST_P(CofrasientTest, ClientBoxesAndTheirRules) {
    struct Case {
        const char* client;
        std::vector<const char*> shown;
    };
    // The full set is tested for each client, so a box that appears for the wrong client fails as
    // much as one that is missing. A new client box has to be added both here and to its case.
    const char* boxes[] = {"chkespecialdeta", "chkRepEspeVESTRANO", "chkEmiDetaEsp", "chkEmiResuEsp", "chkauditoria", "chk_emitirexcel"};
    const std::vector<Case> cases = {{"", {}},
                                     {"028801", {"chkespecialdeta"}},
                                     {"0513", {"chkRepEspeVESTRANO"}},
                                     {"0225", {"chkEmiDetaEsp", "chkEmiResuEsp"}},
                                     {"0004", {"chkauditoria"}},
                                     {"0008", {"chk_emitirexcel"}}};
    for (const Case& c : cases) {
        client(c.client);
        cofrasient* s = open();
        ASSERT_TRUE(s) << c.client;
        for (const char* name : boxes) {
            // The names are compared through QByteArray, because comparing two const char* would
            // compare addresses and not text.
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* n) { return QByteArray(n) == name; }) !=
                                  c.shown.end();
            EXPECT_EQ(!get<QWidget>(s, name)->isHidden(), expected) << c.client << " " << name;
        }
        shut(s);
    }
    // 0008: the spreadsheet only for the creator and the description alone.
    client("0008");
    cofrasient* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* excel = get<checkboxqx>(s, "chk_emitirexcel");
    // The creator box alone does not free the spreadsheet; it takes the description box as well,
    // as the next click shows.
    click(s, "chbusucrador");
    EXPECT_FALSE(excel->isEnabled());
    click(s, "ChkDescripcion");
    EXPECT_TRUE(excel->isEnabled());
    EXPECT_FALSE(get<QWidget>(s, "chkencacomp")->isEnabled());
    // Ticked while it is allowed, so that unticking the creator afterwards has to clear the tick
    // as well as lock the box.
    click(s, "chk_emitirexcel");
    click(s, "chbusucrador");
    EXPECT_FALSE(excel->isEnabled());
    EXPECT_FALSE(excel->isChecked());
    EXPECT_TRUE(get<QWidget>(s, "chkencacomp")->isEnabled());
    shut(s);
    // 0288: the special detailed form locks the options and keeps the lines.
    client("0288");
    s = open();
    ASSERT_TRUE(s);
    // Clicks are sent straight to the widget, so the parts from here on do not ask for the window
    // focus.
    click(s, "chkespecialdeta");
    EXPECT_EQ(state(s), "x------------- D! t-");
    click(s, "chkespecialdeta");
    EXPECT_EQ(state(s), "xoo-oooooooooo D t-");   // the unbalanced test stays off while applied
    shut(s);
    // 0513: the special report locks twelve options and keeps their values.
    client("0513");
    s = open();
    ASSERT_TRUE(s);
    // The currency box is ticked first so that there is a value to keep: it shows as X, ticked and
    // locked, under the special report and as x once that is unticked.
    click(s, "chkmonedaorig");
    click(s, "chkRepEspeVESTRANO");
    EXPECT_EQ(state(s), "x----------X-- D! t-");
    click(s, "chkRepEspeVESTRANO");
    EXPECT_EQ(state(s), "xoo-ooooo-oxoo D t-");   // what R15 locked stays locked
    shut(s);
    // 0225: the special summary unticks the special detail and locks the first number.
    client("0225");
    s = open();
    ASSERT_TRUE(s);
    // The detail is ticked first because the summary must be seen to untick it.
    click(s, "chkEmiDetaEsp");
    click(s, "chkEmiResuEsp");
    EXPECT_FALSE(get<checkboxqx>(s, "chkEmiDetaEsp")->isChecked());
    EXPECT_FALSE(get<QWidget>(s, "txtasiento1")->isEnabled());
    EXPECT_EQ(get<cmbingrsql>(s, "cmbincluir")->currentText(), "Con Detalle");
    click(s, "chkEmiResuEsp");
    EXPECT_TRUE(get<QWidget>(s, "txtasiento1")->isEnabled());
    EXPECT_FALSE(get<QWidget>(s, "chkencacomp")->isEnabled());   // unticking leaves it locked
}

TEST_P(CofrasientTest, NumberAndDateChecksOnLeavingTheirBoxes) {
    cofrasient* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    // A first number of zero locks the second box, and 50 frees it again so that the bounds can
    // then be entered in the wrong order.
    typeInto(s, "txtasiento1", "0");
    EXPECT_FALSE(get<QWidget>(s, "txtasiento2")->isEnabled());
    typeInto(s, "txtasiento1", "50");
    EXPECT_TRUE(get<QWidget>(s, "txtasiento2")->isEnabled());
    // With 50 as the first number, 20 is refused on leaving the box. Exactly one message is
    // expected, so a check that ran twice would fail here.
    typeInto(s, "txtasiento2", "20");
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text,
              "El Asiento 1 no puede ser mayor que el Asiento 2 favor llenar los campos con la información requerida");
    EXPECT_EQ(dialogs.last().title, "Falta Información");
    EXPECT_EQ(get<QLineEdit>(s, "txtasiento2")->text(), "20");   // the value stays
    dialogs.clear();
    // The date boxes are hidden until this box is ticked, and they have to be on view to take the
    // focus.
    click(s, "chkfechas");
    EXPECT_FALSE(get<QWidget>(s, "txtfechaini")->isHidden());
    typeInto(s, "txtfechaini", "10022024");
    typeInto(s, "txtfechafin", "10022024");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();   // equal dates are accepted
    // The end now falls before the start. Unlike the numbers, which stay as typed, both dates go
    // back to today's date.
    typeInto(s, "txtfechafin", "09022024");
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Fecha Invalida");
    EXPECT_EQ(dialogs.last().title, "Validando");
    EXPECT_EQ(get<txtfechas>(s, "txtfechaini")->date(), globals().vpbdfechahoy);
    EXPECT_EQ(get<txtfechas>(s, "txtfechafin")->date(), globals().vpbdfechahoy);
    EXPECT_EQ(PublicVariables::value("vpbc_resultado0102").toInt(), 1);
}

TEST_P(CofrasientTest, OpeningFailuresKeepTheScreenClosed) {
    // A distribution by cost centre for accounting without a centre: refused.
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifcont) VALUES ('C001', 'S')"));
    // The distribution row names C001, but cocentcdep has no centre yet, so the screen must refuse
    // to open. The row stays in place, and what lets the next open() succeed is the centres added
    // after it.
    EXPECT_FALSE(open());
    EXPECT_EQ(dialogs.last().text, "No hay Centros de Costo definidos, fabor revisar");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    // With centres: the filter is offered, the list ends with every centre.
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C002', 'Sucursal'), ('C001', 'Central')"));
    dialogs.clear();
    cofrasient* s = open();
    ASSERT_TRUE(s);
    EXPECT_FALSE(get<QWidget>(s, "Check_centro")->isHidden());
    auto* centres = get<cmbingrsql>(s, "cboccodcentro");
    // The two centres and the entry that stands for all of them. Central comes first although it
    // was inserted second.
    ASSERT_EQ(centres->count(), 3);
    EXPECT_EQ(centres->itemText(0), "Central");
    EXPECT_EQ(centres->itemText(2), "Todos los centros de costo");
    // An if and not a skip: the refusal without entry types at the end of the test needs no focus
    // and must still run.
    if (activateWindow(s)) {
        // The lines are chosen before Check_centro is ticked, because ticking it locks this list.
        choose(s, "cmbincluir", 1);
        click(s, "Check_centro");
        EXPECT_FALSE(get<QWidget>(s, "fraCentro")->isHidden());
        EXPECT_FALSE(get<QWidget>(s, "cmbincluir")->isEnabled());
        click(s, "optConCentro");
        QTest::qWait(50);
        saveScreenshot(s, QStringLiteral("cofrasient-centros"));
        EXPECT_FALSE(centres->isHidden());
        EXPECT_EQ(centres->currentText(), "Todos los centros de costo");
        // Unticking hides the frame and also puts the option group back, so the choice made with
        // optConCentro does not linger unseen.
        click(s, "Check_centro");
        EXPECT_TRUE(get<QWidget>(s, "fraCentro")->isHidden());
        EXPECT_EQ(get<optiongroupqx>(s, "Opt_centro")->value(), 2);
    }
    shut(s);
    // No entry types: refused.
    ASSERT_TRUE(conn().exec("DELETE FROM cotipasien"));
    // Cleared so that the message read below comes from this opening and not from an earlier one.
    dialogs.clear();
    EXPECT_FALSE(open());
    EXPECT_EQ(dialogs.last().text, "No existen tipos de asientos ingresados");
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
}

TEST_P(CofrasientTest, ThePrintButtonPrintsTheChosenEntries) {
    // Stops the test if the ledger cannot be written, since the prints below would then have no
    // entries to show.
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    // Created before the first print so that it takes in every layout of this test; layouts keeps
    // them in order and lastText() gives the text of the latest.
    PdfRecorder reports;
    cofrasient* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    choose(s, "cmbmovimiento", 2);   // Transitos
    click(s, "CmdImprime");
    // The whole list is compared, so one click must print exactly one report. With the include
    // list still on the headers, that is the header layout.
    ASSERT_EQ(reports.layouts, QStringList{"coreasieenc"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(reports.lastText().contains("0000000005"));
    EXPECT_TRUE(reports.lastText().contains("Movimiento: Transitos"));
    EXPECT_EQ(PublicVariables::value("vpbc_movimiento0102").toString(), "Transitos");
    // With lines, answered No: the lines in coreasiedet.
    choose(s, "cmbincluir", 1);
    // The answer is set before the click, because the question comes up while the click is still
    // being handled.
    dialogs.answer(Dialogs::No);
    click(s, "CmdImprime");
    ASSERT_EQ(reports.lastLayout(), "coreasiedet") << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains(kExpenses));
    EXPECT_TRUE(reports.lastText().contains("45.25"));
}

}  // namespace
