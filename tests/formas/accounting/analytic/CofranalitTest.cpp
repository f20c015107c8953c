// The analytic ledger's screen opened from the menu and driven as the user drives it:
// the rules as a table of "action -> state of the controls" (real clicks and keys), the
// account boxes, the client variants, the exclusion rule and its forgetting, client
// 0044's cost-centre rule, the opening failures, the effective month and the print path.
#include "AnalyticLedgerFixture.h"
#include "ScreenTestHelpers.h"
#include "Keys.h"
#include "MenuLaunch.h"
#include "ModalScript.h"
#include "PdfRecorder.h"
#include "Screenshots.h"
#include "XlsxReader.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/PublicVariables.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/analytic/AnalyticLedgerGatherer.h"
#include "formas/accounting/analytic/AnalyticLedgerOutput.h"
#include "formas/accounting/analytic/cofranalit.h"
#include "office/WorkbookOpener.h"
#include "schema/ServerCatalog.h"
#include "services/PrintFolder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using namespace analytictest;

// The order is the order of the letters in state(): in "-------xoooo" the eighth letter is
// chkmonedaorig, ticked and enabled. A box added or moved here shifts the letters of the expected
// texts below.
const char* const kBoxes[] = {"ChkAgrTipo", "ChkAgruFec", "ChkAgrCuen", "chkemicuen", "chknombre", "chkSaldoInicial",
                              "chkobservasi", "chkmonedaorig", "chkexportarexcel", "chkEmiteEspec", "ChkTipAsie",
                              "chkexctpas"};

// Opens the screen through its menu option and drives it with mouse and key events, so that the
// rules run as they do for a user. The helpers record a missing control as a failure with its
// name, and state() puts the options into one line of text to compare.
class CofranalitTest : public AnalyticLedgerFixture {
protected:
    void TearDown() override {
        // The screens go first, while the fixture they were opened on still stands.
        closeAllScreens();
        AnalyticLedgerFixture::TearDown();
    }
    // Closed for good, so that the menu opens a new one.
    static void shut(QWidget* s) {
        s->close();
        closeAllScreens();
    }
    // The tests call this before open(), since the screen shows its client's controls from its
    // opening on.
    void client(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }

    // Returns null when the menu has no such option or the screen refuses to open; the tests of a
    // normal opening assert on the result, the one of the failures expects the null.
    cofranalit* open() {
        const ScreenInfo* info = menulaunch::option(QStringLiteral("cofranalit"), registerAccountingScreens);
        EXPECT_TRUE(info);
        // EXPECT_TRUE records the failure but lets the function go on, so the null has to be
        // caught here before it is used.
        if (!info) return nullptr;
        EXPECT_EQ(info->optionCode, "0010304");
        return menulaunch::launch<cofranalit>(*info);
    }
    template <class T = QWidget>
    static T* get(QWidget* s, const char* name) {
        // Finds the control by object name and by type, so a control of another type counts as
        // missing. The check cannot be an ASSERT, which returns without a value and does not
        // compile in a function that returns a pointer.
        T* w = s->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    static void click(QWidget* s, const char* name) { QTest::mouseClick(get<QAbstractButton>(s, name), Qt::LeftButton); }
    // The format chosen with the keyboard: Home then Down as often as needed.
    static void chooseFormat(QWidget* s, int index) {
        auto* format = get<cmbingrsql>(s, "cmbformat");
        format->setFocus();
        // Read once, before the first key, because the index moves with the keys. From index 0 to
        // 2 this sends Down twice, from 1 to 0 Up once, and nothing when the format is already
        // chosen.
        const int from = format->currentIndex();
        for (int i = from; i < index; ++i) pressOnFocus(Qt::Key_Down);
        for (int i = from; i > index; --i) pressOnFocus(Qt::Key_Up);
    }
    // The cash account and a span of January up to its last day typed in.
    static void typeJanuary(QWidget* s, const char* start = "01012024") {
        // The digits are typed without separators and the mask 9-999-99-99 places them:
        // 1-101-01-01. The end account is not typed, as an empty end box takes the accepted start.
        typeInto(s, "txtcuenta1", "11010101");
        typeInto(s, "txtfechaini", start);
        typeInto(s, "txtfechafin", "31012024");
    }
    static void typeInto(QWidget* s, const char* name, const QString& text) {
        auto* box = get<QLineEdit>(s, name);
        box->setFocus();
        // The text already in the box is selected so that the typing replaces it, and the Tab
        // afterwards leaves the box, which is when its value is checked.
        box->selectAll();
        typeOnFocus(text);
        pressOnFocus(Qt::Key_Tab);
    }
    // Each box: x ticked, o unticked, X / - the same but disabled; then the format ("!"
    // when disabled) and the orientation's value, G when the group is locked and L when
    // its options are.
    static QString state(QWidget* s) {
        QString out;
        for (const char* name : kBoxes) {
            // For an enabled box the letter is small, for a disabled one X or a dash, so a tick
            // that survives the locking of its box can still be seen.
            auto* b = get<checkboxqx>(s, name);
            out += b->isEnabled() ? (b->isChecked() ? u'x' : u'o') : (b->isChecked() ? u'X' : u'-');
        }
        auto* format = get<cmbingrsql>(s, "cmbformat");
        auto* form = get<optiongroupqx>(s, "OpgFormRep");
        out += QStringLiteral(" f") + format->currentText() + (format->isEnabled() ? "" : "!");
        // isEnabledTo looks at the option as if the group itself were enabled. G and L are
        // therefore told apart: a locked group does not by itself add the L of locked options.
        out += QStringLiteral(" o") + QString::number(form->value()) + (form->isEnabled() ? "" : "G") +
               (form->option(1)->isEnabledTo(form) ? "" : "L");
        return out;
    }
};
VELNOR_DB_TEST_SUITE(CofranalitTest);

// Checks the state a user meets before touching anything, then the first step of the keyboard
// order, and last that closing the screen takes its public variables away again.
TEST_P(CofranalitTest, OpensFromTheMenuWithItsInitialState) {
    cofranalit* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle().isEmpty(), false);
    // Twelve enabled boxes without a tick, format 1, and orientation 1 with neither the group nor
    // its options locked.
    EXPECT_EQ(state(s), "oooooooooooo f1 o1");
    EXPECT_EQ(get<cmbingrsql>(s, "cmbmovimiento")->currentText(), "Aplicados del Mes");
    // Both entry types are loaded, but none is chosen for the user.
    EXPECT_EQ(get<cmbingrsql>(s, "cmbtipasie")->currentIndex(), -1);
    EXPECT_EQ(get<cmbingrsql>(s, "cmbtipasie")->count(), 2);
    EXPECT_EQ(get<cmbingrsql>(s, "cmbtipasie")->itemText(0), "Apertura");   // ordered by the description
    EXPECT_EQ(s->prp_imputmasca, "9-999-99-99");
    EXPECT_EQ(s->prp_cmesconact, "01");
    // "N" is the value without the account-description procedure; with it on offer the screen
    // reads "S" and opens horizontal.
    EXPECT_EQ(s->prp_cmostcolad, "N");
    EXPECT_EQ(get<QWidget>(s, "chkutilirecat")->isEnabled(), false);
    EXPECT_EQ(get<QWidget>(s, "chkSaldoInicial")->toolTip(), "Solo se habilita cuando la fecha inicial es el primer día del mes.");
    for (const char* hidden : {"chksinsaldo", "chkCentroCosto", "Combo1", "chkEmitResume", "chkutilirecat", "chkFormatoEsp",
                               "btnexclucuen", "txtarchivo", "cmdbuscardirectorio"})
        EXPECT_FALSE(get<QWidget>(s, hidden)->isVisibleTo(s)) << hidden;
    EXPECT_TRUE(PublicVariables::isDeclared("vpbc_cdescrepor"));
    // The skip stands after the checks that need no focus, so those still count on a platform that
    // gives none.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_TRUE(get<QWidget>(s, "txtcuenta1")->hasFocus());
    saveScreenshot(s, QStringLiteral("cofranalit"));
    // The keyboard order starts with the account boxes, their searches and the movement kind.
    pressOnFocus(Qt::Key_Tab);
    // Despite its number this is the search button of the start account's box.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Botonbuscacuenta2");
    s->close();
    // The variables live as long as the screen: close() must take away what the opening declared.
    EXPECT_FALSE(PublicVariables::isDeclared("vpbc_cdescrepor"));
    EXPECT_FALSE(PublicVariables::isDeclared("vpbc_cemisaldos"));
}

// Runs each case on a newly opened screen and compares the whole state, not just the control the
// case is about, so a rule that also changes something else is noticed.
TEST_P(CofranalitTest, RulesTieTheOptions) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> act;
        const char* expected;
    };
    const auto seq = [](std::initializer_list<const char*> names) {
        // The names are copied into a vector because the array behind an initializer_list ends
        // with the expression that made it, while the returned function runs later, inside the
        // loop.
        return [names = std::vector<const char*>(names)](QWidget* s) { for (const char* n : names) click(s, n); };
    };
    // In the first case three boxes are ticked before format 2 is chosen. The result "---X---ooooo
    // f2 o1G" says that the first seven boxes are locked, that chkemicuen, the fourth, keeps its
    // tick while the grouping and the observations lose theirs, and that the orientation goes to 1
    // with its group locked.
    const std::vector<Case> cases = {
        {"format 2 over a grouping, observations and accounts without movement",
         [&](QWidget* s) { seq({"chkemicuen", "ChkAgrTipo", "chkobservasi"})(s); chooseFormat(s, 1); },
         "---X---ooooo f2 o1G"},
        {"format 3", [](QWidget* s) { chooseFormat(s, 2); }, "oooooooooooo f3 o1G"},
        {"format 3 then 1 unlocks the group", [](QWidget* s) { chooseFormat(s, 2); chooseFormat(s, 0); },
         "oooooooooooo f1 o1"},
        {"origin currency", seq({"chkemicuen", "chkobservasi", "chkmonedaorig"}), "-------xoooo f1! o1G"},
        {"origin currency off again", seq({"chkmonedaorig", "chkmonedaorig"}), "oooooooooooo f1 o1"},
        {"origin currency after format 2 takes format 1",
         [&](QWidget* s) { chooseFormat(s, 1); click(s, "chkmonedaorig"); }, "-------xoooo f1! o1G"},
        {"detailed special over the export", seq({"chkexportarexcel", "chkEmiteEspec"}), "-------o-xoo f2! o1G"},
        {"detailed special off keeps format 2", seq({"chkEmiteEspec", "chkEmiteEspec"}), "-------ooooo f2 o1G"},
        {"a grouping box", seq({"ChkAgruFec"}), "oxooo-oooooo f1 o0L"},
        {"another grouping box unticks the first", seq({"ChkAgruFec", "ChkAgrCuen"}), "ooxoo-oooooo f1 o0L"},
        {"a grouping box off", seq({"ChkAgruFec", "ChkAgruFec"}), "oooooooooooo f1 o1"},
        {"observations keep the ticks of the boxes they lock", seq({"ChkAgrTipo", "chkobservasi"}),
         "X--o--xooooo f1 o0L"},
        {"by entry type locks the exception", seq({"chkexctpas", "ChkTipAsie"}), "oooooooooox- f1 o1"},
        {"opening balance on the first of the month",
         [&](QWidget* s) { typeInto(s, "txtfechaini", "01032024"); click(s, "chkSaldoInicial"); }, "oooooxoooooo f1 o0L"},
        {"opening balance off on the first of the month: still locked",
         [&](QWidget* s) { typeInto(s, "txtfechaini", "01032024"); seq({"chkSaldoInicial", "chkSaldoInicial"})(s); },
         "oooooooooooo f1 o0L"},
        {"then a grouping box ticked and unticked",
         [&](QWidget* s) {
             typeInto(s, "txtfechaini", "01032024");
             // Ticking the opening balance sets the orientation to 0 and locks its options, and
             // unticking it does not undo that. The grouping box does when it is unticked, so the
             // state ends with "o1" and no L.
             seq({"chkSaldoInicial", "chkSaldoInicial", "ChkAgrTipo", "ChkAgrTipo"})(s);
         },
         "oooooooooooo f1 o1"},
        {"a start on the 15th unticks and locks the opening balance",
         [&](QWidget* s) {
             typeInto(s, "txtfechaini", "01032024");
             click(s, "chkSaldoInicial");
             // The second date has to be typed after the tick: it shows that leaving the first of
             // the month both clears the tick and locks the box, which is the dash in sixth place.
             typeInto(s, "txtfechaini", "15032024");
         },
         "ooooo-oooooo f1 o1"},
    };
    for (const Case& c : cases) {
        cofranalit* s = open();
        ASSERT_TRUE(s);
        if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
        c.act(s);
        EXPECT_EQ(state(s), QString::fromLatin1(c.expected)) << c.what;
        // The rules act without a message, so a dialog here means that a typed value or a
        // combination was refused.
        EXPECT_TRUE(dialogs.empty()) << c.what << ": " << dialogs.texts().join('|').toStdString();
        shut(s);
        dialogs.clear();
    }
}

// Types accounts into both boxes in turn and follows the rule between them: the end moves with the
// start while it is empty or would come before it, and stays otherwise. The last part is what
// happens to a code the chart lacks.
TEST_P(CofranalitTest, AccountBoxesCheckTheirAccount) {
    // The blanks at the end of the description are there to show that the description boxes get it
    // trimmed.
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET cdescripci = 'Caja General  ' WHERE ccuentacon = ?", {kCash}));
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    // A start account accepted fills the empty end account, with its description.
    typeInto(s, "txtcuenta1", "11010101");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta1")->value(), kCash);
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta2")->value(), kCash);
    EXPECT_EQ(get<QLineEdit>(s, "TxtDesCue1")->text(), "Caja General");
    EXPECT_EQ(get<QLineEdit>(s, "TxtDesCue2")->text(), "Caja General");
    // An end account leaves the start alone.
    typeInto(s, "txtcuenta2", "11010201");
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta1")->value(), kCash);
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta2")->value(), kInvestments);
    // A new start keeps the end the user chose while it does not lie before it, and
    // replaces it when it would.
    typeInto(s, "txtcuenta1", "11010102");
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta1")->value(), kDollars);
    // The dollar account lies before the end chosen above, so that end is kept.
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta2")->value(), kInvestments);
    typeInto(s, "txtcuenta1", "22010101");
    // The new start, 2-201-01-01, lies after the end 1-101-02-01; keeping that end would turn the
    // range round, so both boxes now hold the savings account.
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta2")->value(), kSavings);
    EXPECT_EQ(get<QLineEdit>(s, "TxtDesCue2")->text(), "Cuenta " + kSavings);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    // A header account is a bound too (its branch); an account the chart lacks is refused,
    // naming its box, and that side's two boxes are emptied.
    typeInto(s, "txtcuenta2", "2201");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    // A short code is filled up with blanks to the mask, "2-201-  -", and is found in the chart
    // under that form.
    EXPECT_EQ(get<QLineEdit>(s, "TxtDesCue2")->text(), "Cuenta 2-201-  -");
    typeInto(s, "txtcuenta2", "9999");
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Cuenta ingresada no válida\nCuenta Contable Final");
    EXPECT_EQ(dialogs.last().title, "Mensaje del validación");
    EXPECT_TRUE(get<txtcuecont>(s, "txtcuenta2")->value().isEmpty());
    EXPECT_TRUE(get<QLineEdit>(s, "TxtDesCue2")->text().isEmpty());
    // The refusal empties the end account and its description only; the start keeps its value.
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta1")->value(), kSavings);
    typeInto(s, "txtcuenta1", "8");
    // The earlier refusal is still in the list, as nothing has been cleared, so the newest message
    // is the one to read.
    EXPECT_EQ(dialogs.last().text, "Cuenta ingresada no válida\nCuenta Contable Inicial");
}

// The level-1 account "1" typed as the start: the end follows it, and the ledger holds
// the lines of every account of its branch and of no other.
TEST_P(CofranalitTest, ALevelOneAccountBoundsItsBranch) {
    // Put in place before the print button is pressed, so that the layouts and the text of the
    // report can be read afterwards.
    PdfRecorder reports;
    write("001", QDate(2024, 1, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}}, "Depósito inicial");
    // This entry moves money between two accounts of the branch, the first one has savings on its
    // other side. Together they show that the branch is complete and that the savings line is left
    // out.
    write("001", QDate(2024, 1, 6), {{kInvestments, "DB", "7.00"}, {kCash, "CR", "7.00"}}, "Inversión");
    // The screen opens with the movement kind "Aplicados del Mes", so the entries have to be
    // posted for the ledger to hold them.
    post();
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    typeInto(s, "txtcuenta1", "1");
    typeInto(s, "txtfechaini", "01012024");
    typeInto(s, "txtfechafin", "31012024");
    ASSERT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(get<QLineEdit>(s, "TxtDesCue1")->text(), "Cuenta 1-   -  -");
    EXPECT_EQ(get<QLineEdit>(s, "TxtDesCue2")->text(), "Cuenta 1-   -  -");
    // The end account was never typed: it followed the start, so the level-1 code is both bounds
    // and stands for the accounts below it.
    click(s, "Botonimpresora1");
    ASSERT_EQ(reports.layouts, QStringList{"coreanali1"}) << reports.error.toStdString() << " "
                                                          << dialogs.texts().join('|').toStdString();
    const QString text = reports.lastText();
    for (const QString& part : {kCash, kInvestments, QStringLiteral("Depósito inicial"), QStringLiteral("Inversión")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(kSavings));
}

// The search of the start box: the chart's posting accounts with their currency; the
// accepted account is checked as if typed, and the end box follows it.
TEST_P(CofranalitTest, SearchFillsTheStartAccount) {
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QString title;
    ModalScript script;
    // Registered before the click, because the click does not return until the search has been
    // closed.
    script.onModal<BUSQUEDAS>([&](BUSQUEDAS* search) {
        title = search->windowTitle();
        EXPECT_EQ(search->prp_encabezados, "Cuenta Contable,Descripción de la Cuenta,Moneda,Rango Contable");
        EXPECT_EQ(search->prp_anchos, "120,250,100,100");
        // Return goes to the control that has the focus, or to the search itself when none has it,
        // and accepts the row it stands on, the cash account.
        QTest::keyClick(search->focusWidget() ? search->focusWidget() : search, Qt::Key_Return);
    });
    click(s, "Botonbuscacuenta2");
    // The title was kept by the script while the search was open; an empty one here would mean
    // that it never appeared.
    EXPECT_EQ(title, "Buscar Cuentas Contables");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta1")->value(), kCash);
    EXPECT_EQ(get<txtcuecont>(s, "txtcuenta2")->value(), kCash);
    EXPECT_EQ(get<QLineEdit>(s, "TxtDesCue2")->text(), "Cuenta " + kCash);
}

// Which client sees which control.
TEST_P(CofranalitTest, ClientVariantsShowTheirControls) {
    struct Case {
        const char* client;
        std::vector<const char*> shown;
    };
    // The whole list is checked for each client, so a control that appears for a client it does
    // not belong to fails as much as one that is absent.
    const char* variants[] = {"btnexclucuen", "lblexclu1", "lblexclu2", "chkCentroCosto", "Combo1", "chkEmitResume", "chkutilirecat",
                              "chkFormatoEsp"};
    // E039 shows nothing extra at the opening: its own box, chksinsaldo, appears only after
    // chkemicuen is ticked and is not part of the list above.
    const std::vector<Case> cases = {
        {"", {}},
        {"016001", {"btnexclucuen", "lblexclu1", "lblexclu2"}},
        {"0044", {"chkCentroCosto", "Combo1"}},
        {"0225", {"chkEmitResume"}},
        {"0071", {"chkutilirecat"}},
        {"0032", {"chkFormatoEsp"}},
        {"E039", {}},
    };
    for (const Case& c : cases) {
        client(c.client);
        cofranalit* s = open();
        ASSERT_TRUE(s) << c.client;
        for (const char* name : variants) {
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* n) {
                                      // Compared by content, since two equal literals need not
                                      // share one address.
                                      return qstrcmp(n, name) == 0;
                                  }) != c.shown.end();
            EXPECT_EQ(get<QWidget>(s, name)->isVisibleTo(s), expected) << c.client << " " << name;
        }
        // Of the clients in the table only 016001 has the exclusion switched on.
        EXPECT_EQ(s->prp_exclucuentas, qstrcmp(c.client, "016001") == 0) << c.client;
        if (*c.client) saveScreenshot(s, QStringLiteral("cofranalit-") + c.client);
        shut(s);
    }
}

TEST_P(CofranalitTest, ClientRulesOfTheirControls) {
    // E039: accounts with a balance only while accounts without movement are asked for.
    client("E039");
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    click(s, "chkemicuen");
    EXPECT_TRUE(get<QWidget>(s, "chksinsaldo")->isVisibleTo(s));
    // Ticked before its box is hidden, to show that hiding also clears it; otherwise a choice the
    // user no longer sees would remain in force.
    click(s, "chksinsaldo");
    click(s, "chkemicuen");
    EXPECT_FALSE(get<QWidget>(s, "chksinsaldo")->isVisibleTo(s));
    EXPECT_FALSE(get<checkboxqx>(s, "chksinsaldo")->isChecked());
    shut(s);

    // 0071: the reference catalogue only for history lines.
    client("0071");
    s = open();
    ASSERT_TRUE(s);
    // An assertion and no longer a skip: the first screen of this test has already shown that the
    // platform gives the focus.
    ASSERT_TRUE(activateWindow(s));
    auto* movement = get<cmbingrsql>(s, "cmbmovimiento");
    movement->setFocus();
    // The list opens on "Aplicados del Mes"; one step down is "Historicos", the next one leaves it
    // again.
    pressOnFocus(Qt::Key_Down);
    EXPECT_EQ(movement->currentText(), "Historicos");
    EXPECT_TRUE(get<QWidget>(s, "chkutilirecat")->isEnabled());
    click(s, "chkutilirecat");
    // The click on the box may have taken the focus, and the next key has to reach the movement
    // list.
    movement->setFocus();
    pressOnFocus(Qt::Key_Down);
    EXPECT_FALSE(get<QWidget>(s, "chkutilirecat")->isEnabled());
    // Leaving the history clears the tick as well as locking the box, so the reference catalogue
    // is not carried over to lines it is not meant for.
    EXPECT_FALSE(get<checkboxqx>(s, "chkutilirecat")->isChecked());
    shut(s);

    // 0032: the export box hides and unticks the special format; unticking shows it again.
    client("0032");
    s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activateWindow(s));
    click(s, "chkFormatoEsp");
    // The first three letters are the grouping boxes: locked under the special format, and free
    // again once the export has switched it off.
    EXPECT_EQ(state(s).left(3), "---");
    click(s, "chkexportarexcel");
    EXPECT_FALSE(get<QWidget>(s, "chkFormatoEsp")->isVisibleTo(s));
    EXPECT_FALSE(get<checkboxqx>(s, "chkFormatoEsp")->isChecked());
    EXPECT_EQ(state(s).left(3), "ooo");
    click(s, "chkexportarexcel");
    EXPECT_TRUE(get<QWidget>(s, "chkFormatoEsp")->isVisibleTo(s));
    // The box comes back without its tick; the user has to choose the special format again.
    EXPECT_FALSE(get<checkboxqx>(s, "chkFormatoEsp")->isChecked());
    shut(s);

    // 0225: the summarised special form as the detailed one, with the roles exchanged.
    client("0225");
    s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(activateWindow(s));
    click(s, "chkEmiteEspec");
    // With the detailed form ticked, the summarised one can still be clicked and takes its place,
    // so the two are never ticked together here.
    click(s, "chkEmitResume");
    EXPECT_TRUE(get<checkboxqx>(s, "chkEmitResume")->isChecked());
    EXPECT_FALSE(get<checkboxqx>(s, "chkEmiteEspec")->isChecked());
    // The ninth letter is the export, locked; the tenth is the detailed form, unticked but
    // enabled, so the user can change back. Format 2 is set and locked, as it is under the
    // detailed form.
    EXPECT_EQ(state(s), "-------o-ooo f2! o1G");
}

// Client 0044: one cost centre only for format 1, exported, with observations, vertical.
TEST_P(CofranalitTest, CostCentreRuleOf0044) {
    // Inserted with 0002 first, so that finding 0001 chosen below does not simply follow the order
    // of insertion.
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('0002', 'Sucursal'), ('0001', 'Central')"))
        << conn().lastError().toStdString();
    client("0044");
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* centre = get<checkboxqx>(s, "chkCentroCosto");
    auto* centres = get<cmbingrsql>(s, "Combo1");
    EXPECT_FALSE(centre->isEnabled());
    click(s, "chkexportarexcel");
    // Format 1 and the vertical orientation hold from the opening, and the export adds the third
    // condition; the box still waits for the observations.
    EXPECT_FALSE(centre->isEnabled());
    click(s, "chkobservasi");
    ASSERT_TRUE(centre->isEnabled());
    click(s, "chkCentroCosto");
    EXPECT_TRUE(centres->isEnabled());
    // Ticking the box enables the list and chooses its first centre, so the rule does not leave a
    // ticked box without a centre.
    EXPECT_EQ(centres->value().toString(), "0001");
    // Horizontal leaves the rule's case: the centre is dropped.
    QTest::mouseClick(get<QRadioButton>(s, "optHorizontal"), Qt::LeftButton);
    EXPECT_FALSE(centre->isEnabled());
    EXPECT_FALSE(centre->isChecked());
    EXPECT_FALSE(centres->isEnabled());
    // The chosen centre goes together with the tick, so that no cost centre stays behind in a
    // report that cannot use one.
    EXPECT_EQ(centres->currentIndex(), -1);
}

// Client 0160: the exclusion's two cases (print and export), the same account twice, and a choice forgotten as soon as
// the options leave the cases.
TEST_P(CofranalitTest, ExclusionRuleAndItsForgetting) {
    client("0160");
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* button = get<QPushButton>(s, "btnexclucuen");
    EXPECT_EQ(button->toolTip(), "Seleccionar cuentas contables a excluir en la emisión del reporte");
    // The start alone is typed; the end follows it, which gives the case of the same account in
    // both boxes.
    typeInto(s, "txtcuenta1", "11010101");
    EXPECT_FALSE(button->isEnabled()) << "the same account in both boxes";
    typeInto(s, "txtcuenta2", "11010201");
    ASSERT_TRUE(button->isEnabled()) << "the print case";

    // The picker: the first and the third account of the range marked and accepted.
    QTimer::singleShot(0, [&] {
        // Queued before the button is clicked, because that click stays inside the picker until it
        // closes; the timer fires while the picker is open. A failed ASSERT in here ends this
        // function only, and the checks after the click show the result.
        auto* picker = qobject_cast<cofpexclcu*>(QApplication::activeModalWidget());
        ASSERT_TRUE(picker);
        QListWidget* list = picker->accounts();
        ASSERT_EQ(list->count(), 3);
        // The marks are set on the items directly, as the keyboard is tested with the picker
        // itself.
        list->item(0)->setCheckState(Qt::Checked);
        list->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(picker->findChild<QPushButton*>("cmdaceptar"), Qt::LeftButton);
    });
    click(s, "btnexclucuen");
    EXPECT_EQ(s->prp_elemselected, "1,3");
    EXPECT_EQ(s->prp_cuentasel, (QStringList{kCash, kInvestments}));
    // The excluded codes have to reach the request, which is what the ledger is run with, and not
    // just the screen's own properties.
    EXPECT_EQ(s->request().cuentasel, (QStringList{kCash, kInvestments}));

    click(s, "chkobservasi");
    EXPECT_FALSE(button->isEnabled());
    // Leaving the print case drops the positions and the codes together, so neither can survive
    // and be applied to another set of options.
    EXPECT_TRUE(s->prp_elemselected.isEmpty());
    EXPECT_TRUE(s->prp_cuentasel.isEmpty());
    click(s, "chkobservasi");
    EXPECT_TRUE(button->isEnabled());
    // Going back to the print case enables the button but does not bring the choice back.
    EXPECT_TRUE(s->prp_cuentasel.isEmpty());

    // The export case: format 3 allowed, the print case refuses it.
    ASSERT_TRUE(activateWindow(s));
    chooseFormat(s, 2);
    ASSERT_EQ(get<cmbingrsql>(s, "cmbformat")->currentText(), "3");
    // Format 3 without the export meets neither case; ticking the export makes it the second one,
    // and a grouping box ends that too.
    EXPECT_FALSE(button->isEnabled());
    click(s, "chkexportarexcel");
    EXPECT_TRUE(button->isEnabled());
    click(s, "ChkAgrTipo");
    EXPECT_FALSE(button->isEnabled());
}

// The print folder with one suffix for the workbook; an empty setting (a new database)
// names the user's documents folder.
TEST_P(CofranalitTest, ExportBoxWritesThePrintPathWithOneSuffix) {
    const QString documents = printfolder::userDocuments();
    // "/tmp/ledger  " is shown without its blanks, and the export turns it into "/tmp/ledger/1":
    // first the missing separator, then the suffix. A setting of nothing but blanks counts as
    // empty.
    const struct { const char* setting; QString shown, exported; } cases[] = {
        {"/tmp/ledger  ", "/tmp/ledger", "/tmp/ledger/1"},
        {"", documents, documents + "/1"},
        {"   ", documents, documents + "/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Written before the screen opens, since the opening reads the folder and shows it in the
        // box before the export is touched.
        ASSERT_TRUE(conn().exec("UPDATE geparamgen SET crutaimpre = ?", {QString::fromLatin1(c.setting)}))
            << conn().lastError().toStdString();
        cofranalit* s = open();
        ASSERT_TRUE(s);
        if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
        auto* file = get<QLineEdit>(s, "txtarchivo");
        EXPECT_EQ(file->text(), c.shown);
        // The folder without its separator gets it: the file goes inside the folder.
        click(s, "chkexportarexcel");
        EXPECT_EQ(file->text(), c.exported);
        click(s, "chkexportarexcel");
        // Unticking the export hides the box but leaves its text alone, with the one suffix it
        // already has.
        EXPECT_EQ(file->text(), c.exported);
        EXPECT_FALSE(file->isVisibleTo(s));
        EXPECT_TRUE(dialogs.empty());
        closeAllScreens();
    }
}

// A print folder that does not exist: the export is refused before anything is read, and
// the refusal names the setting the folder comes from.
TEST_P(CofranalitTest, ExportRefusalNamesThePrintFolderSetting) {
    // The folder exists, but nothing creates "falta" inside it, so the path is well formed and
    // still leads nowhere.
    QTemporaryDir folder;
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET cutiopeofi = 'N', ceslanubec = 'N', crutaimpre = ?", {folder.filePath("falta")}));
    write("001", QDate(2024, 1, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}}, "Depósito inicial");
    // There is a posted entry in the range, so an empty ledger cannot be the reason for the
    // refusal.
    post();
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    typeJanuary(s);
    click(s, "chkexportarexcel");
    click(s, "Botonimpresora1");
    // Exactly one message: the question that follows a finished export must not appear after the
    // refusal.
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.texts().first().contains("no existe")) << dialogs.texts().first().toStdString();
    EXPECT_TRUE(dialogs.texts().first().endsWith("(geparamgen.crutaimpre).")) << dialogs.texts().first().toStdString();
}

TEST_P(CofranalitTest, EffectiveMonthAndOrientationOfTheOpening) {
    struct Case {
        const char* what;
        int type;
        const char* month;
        const char* period;   // dfechainic of period "05" of 2024, none when null
        const char* expected;
    };
    // With type 1 the month is taken as stored, except that the closing month 13 counts as 12.
    // With type 2 it is the month in which the period begins: period 05 starts on the 10th of
    // March and gives "3", without a leading zero. Period 07 has no row and gives an empty month,
    // but the screen still opens.
    const Case cases[] = {
        {"type 1", 1, "04", nullptr, "04"},
        {"type 1, the fiscal closing", 1, "13", nullptr, "12"},
        {"type 2, the period's start month", 2, "05", "2024-03-10", "3"},
        {"type 2, no such period", 2, "07", "2024-03-10", ""},
    };
    for (const Case& c : cases) {
        // Emptied on each pass, so that the period of one case cannot answer for the next.
        ASSERT_TRUE(conn().exec("DELETE FROM codetaperi"));
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET ntipoperio = ?, cmesconact = ?", {c.type, c.month}));
        if (c.period)
            ASSERT_TRUE(conn().exec("INSERT INTO codetaperi (nano, cperiodo, dfechainic, dfechafina) VALUES (2024, '05', ?, ?)",
                                    {QDateTime(QDate::fromString(c.period, Qt::ISODate), QTime(0, 0)),
                                     QDateTime(QDate(2024, 4, 9), QTime(0, 0))}))
                << conn().lastError().toStdString();
        cofranalit* s = open();
        ASSERT_TRUE(s) << c.what;
        EXPECT_EQ(s->prp_cmesconact, c.expected) << c.what;
        // Two properties with nearly the same name: prp_cmesconact holds the month worked out,
        // prp_cmescontac the one stored. In the closing case they are "12" and "13".
        EXPECT_EQ(s->prp_cmescontac, c.month) << c.what;
        shut(s);
    }
    // The account-description procedure offered: the screen opens horizontal.
    ServerCatalog::instance().addProcedure(QStringLiteral("Usp_Sel_Conta_GetDescriCtaCon_Filter"),
                                           [](const ServerCall&) { return true; });
    cofranalit* s = open();
    // Taken away right after the opening and before the first assertion, which could end the test
    // and leave the procedure registered for those that follow.
    ServerCatalog::instance().remove(QStringLiteral("Usp_Sel_Conta_GetDescriCtaCon_Filter"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->prp_cmostcolad, "S");
    EXPECT_EQ(get<optiongroupqx>(s, "OpgFormRep")->value(), 2);
}

// The print button over a posted entry of the current month: the vertical ledger by line.
TEST_P(CofranalitTest, PrintShowsTheLedgerOfTheRange) {
    PdfRecorder reports;
    write("001", QDate(2024, 1, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}}, "Depósito inicial");
    post();
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    typeJanuary(s);
    // Rules out a refused account or date, so that a report that fails to appear is the fault of
    // the printing and not of the typing.
    ASSERT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    click(s, "Botonimpresora1");
    ASSERT_EQ(reports.layouts, QStringList{"coreanali1"}) << reports.error.toStdString() << " "
                                                          << dialogs.texts().join('|').toStdString();
    const QString text = reports.lastText();
    for (const QString& part : {kCash, QStringLiteral("05/01/2024"), QStringLiteral("Depósito inicial"), QStringLiteral("10.00")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // Savings is the other side of the same entry, so its absence shows that the range picks lines
    // and not whole entries.
    EXPECT_FALSE(text.contains(kSavings));
    EXPECT_EQ(PublicVariables::value("vpbc_cemisaldos").toString(), "S");
}

// Client 0032 with its special format ticked: the question, then the special road's
// vertical layout by line with the record kind the answer chose.
TEST_P(CofranalitTest, SpecialFormatOf0032Prints) {
    client("0032");
    write("001", QDate(2024, 1, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}}, "Depósito inicial");
    post();
    // The same screen prints twice with different answers; the joining words "al" and "hasta el"
    // in the description tell which form was used.
    const struct { int answer; const char* description; } forms[] = {
        {Dialogs::No, "05/01/2024 al 31/01/2024 "}, {Dialogs::Yes, "05/01/2024 hasta el 31/01/2024 "}};
    cofranalit* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    // A start within the month, so the run does not begin on the first; the entry of the 5th lies
    // on the start itself and has to be printed.
    typeJanuary(s, "05012024");
    click(s, "chkFormatoEsp");
    ASSERT_TRUE(get<checkboxqx>(s, "chkFormatoEsp")->isChecked());
    for (const auto& f : forms) {
        SCOPED_TRACE(f.description);
        // A new recorder for each answer, so that its list of layouts holds this print alone.
        PdfRecorder reports;
        dialogs.clear();
        dialogs.answer(f.answer);
        click(s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"coreanali9"}) << reports.error.toStdString() << " "
                                                              << dialogs.texts().join('|').toStdString();
        ASSERT_GE(dialogs.count(), 1);
        // The question must be the first dialog of the run, whatever may be shown after it.
        EXPECT_EQ(dialogs.shown().front().message.text, QString::fromUtf8(analyticledger::kSummaryQuestion));
        EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Depósito inicial")));
        EXPECT_EQ(PublicVariables::value("vpbc_cdescrepor").toString(), QString::fromLatin1(f.description));
    }
}

// The export box ticked and the print pressed: the vertical sheet (format 2) handed to the
// desktop, then the question whether to print as well (answered No: nothing printed). The
// print folder set, or left empty as on a new database, where the user's documents folder
// stands in for it (a home folder of the test's own).
TEST_P(CofranalitTest, PrintExportsTheSheet) {
    QTemporaryDir folder, home;
    ASSERT_TRUE(folder.isValid() && home.isValid());
    // The folder has to exist, as the export refuses a print folder that does not.
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents"));
    // The home folder is the test's own while it runs, and the process's again after it.
    struct Variable {
        const char* name;
        // The members are set in the order they are declared, before the constructor's body runs:
        // name first, because the next two use it, then the old state, which the body would
        // otherwise have overwritten.
        bool was = qEnvironmentVariableIsSet(name);
        QByteArray before = qgetenv(name);
        Variable(const char* n, const QString& value) : name(n) { qputenv(name, QFile::encodeName(value)); }
        // A variable that was not set before is removed again and not left empty, which would be a
        // different state for the process.
        ~Variable() { was ? qputenv(name, before) : qunsetenv(name); }
    };
    // HOME alone is not enough: on Linux, Qt looks in the configuration folder for a file that may
    // name another documents folder, so that one is moved to the test's own home too.
    const Variable homeVar("HOME", home.path()), configVar("XDG_CONFIG_HOME", home.filePath("config"));
    write("001", QDate(2024, 1, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}}, "Depósito inicial");
    post();
    for (const QString& setting : {folder.path(), QString()}) {
        SCOPED_TRACE(setting.toStdString());
        ASSERT_TRUE(conn().exec("UPDATE geparamgen SET cutiopeofi = 'N', ceslanubec = 'N', crutaimpre = ?", {setting}));
        QStringList opened;
        // Takes the place of the desktop: it keeps the path and returns true as if the workbook
        // had been opened, so no program is started.
        office::setWorkbookOpener([&](const QString& path) {
            opened << path;
            return true;
        });
        cofranalit* s = open();
        ASSERT_TRUE(s);
        if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
        typeJanuary(s);
        click(s, "chkexportarexcel");
        // With the empty setting the path leads to Documents in the test's home, otherwise to the
        // temporary folder, with the same suffix in both cases.
        EXPECT_EQ(get<QLineEdit>(s, "txtarchivo")->text(), (setting.isEmpty() ? home.filePath("Documents") : setting) + "/1");
        PdfRecorder reports;
        dialogs.clear();
        dialogs.answer(Dialogs::No);
        click(s, "Botonimpresora1");
        // Taken out again before the assertions, because the function refers to the local list and
        // must not outlive this pass.
        office::setWorkbookOpener({});
        ASSERT_EQ(opened.size(), 1) << dialogs.texts().join('|').toStdString();
        const auto sheet = xlsxread::read(opened.front());
        // Deleted as soon as it has been read and before the checks, so that a failed one leaves
        // no workbook behind.
        QFile::remove(opened.front());
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        EXPECT_EQ(sheet.cell("A9").value, kCash + QStringLiteral("   Cuenta ") + kCash + QStringLiteral("  $"));
        // The 10.00 debit of the cash account; the cell holds the number itself, without the two
        // decimals of the printed report.
        EXPECT_EQ(sheet.cell("C10").value, "10");
        EXPECT_EQ(sheet.cell("A11").value, "SI");
        EXPECT_EQ(dialogs.texts(), QStringList{analyticledger::AnalyticLedgerOutput::exportedQuestion()});
        // The answer was No, so the workbook is the only output and no layout may have been
        // printed.
        EXPECT_TRUE(reports.layouts.isEmpty());
        closeAllScreens();
    }
}

// Takes one table at a time away from the opening, or empties it, and expects no screen. The table
// is put back before the dialogs are checked, so a wrong message does not spoil the cases after
// it.
TEST_P(CofranalitTest, OpeningFailuresRefuseTheScreen) {
    struct Case {
        const char* what;
        const char* client;
        const char* table;   // renamed away for the opening, or emptied when `empty`
        const char* text;    // the message's start; null: no message
        const char* title;
        bool empty = false;
    };
    const Case cases[] = {
        {"parameters", "", "coparametr", "Inconsistencia al leer los parámetros contables.\n",
         "Inconsistencia ejecutando sentencia SQL"},
        {"entry types unreadable", "", "cotipasien", "Inconsistencia al seleccionar los tipos de asiento\n",
         "Mensaje del sistema"},
        {"no entry type", "", "cotipasien", "No hay tipos de asiento seleccionados", "Mensaje del sistema", true},
        {"0044's cost centres", "0044", "cocentcdep", "Inconsistencia al seleccionar los centros de costo\n",
         "Mensaje del sistema"},
        {"user-defined period", "", "codetaperi", nullptr, nullptr},
        {"print path", "", "geparamgen", nullptr, nullptr},
    };
    // The period table matters to the opening only when periods are user-defined, so without type
    // 2 that case would not fail.
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET ntipoperio = 2"));
    for (const Case& c : cases) {
        client(c.client);
        const QString table = QString::fromLatin1(c.table);
        if (c.empty) {
            // The rows are set aside in a table of their own, since this case needs the table
            // present but empty; they are copied back after the opening.
            ASSERT_TRUE(conn().exec("CREATE TABLE kept_rows AS SELECT * FROM " + table));
            ASSERT_TRUE(conn().exec("DELETE FROM " + table));
        } else {
            // The name is joined into the text because a table's name cannot be passed as a
            // parameter; the names come from the list above.
            ASSERT_TRUE(conn().exec("ALTER TABLE " + table + " RENAME TO " + table + "_x")) << c.what;
        }
        EXPECT_FALSE(open()) << c.what;
        if (c.empty) {
            ASSERT_TRUE(conn().exec("INSERT INTO " + table + " SELECT * FROM kept_rows"));
            ASSERT_TRUE(conn().exec("DROP TABLE kept_rows"));
        } else {
            ASSERT_TRUE(conn().exec("ALTER TABLE " + table + "_x RENAME TO " + table)) << c.what;
        }
        if (!c.text) {
            // Two of the cases refuse the screen without a word, and this makes sure that it stays
            // so.
            EXPECT_TRUE(dialogs.empty()) << c.what << ": " << dialogs.texts().join('|').toStdString();
        } else {
            ASSERT_EQ(dialogs.count(), 1) << c.what;
            // Compared by its beginning only, as the texts that end in a line break are followed
            // by details that are not laid down here.
            EXPECT_TRUE(dialogs.last().text.startsWith(QString::fromUtf8(c.text))) << c.what << ": "
                                                                                  << dialogs.last().text.toStdString();
            EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title)) << c.what;
        }
        dialogs.clear();
    }
}

// A fresh database with one entry type: the screen opens from the menu with the chart's
// parameters as the schema left them.
class CofranalitFreshTest : public DbTest {
protected:
    // Declared before the installer, which refers to it: members are destroyed in reverse order,
    // so the installer goes while the dialogs still exist.
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    void TearDown() override {
        closeAllScreens();
        DbTest::TearDown();
    }
};
VELNOR_DB_TEST_SUITE(CofranalitFreshTest);

TEST_P(CofranalitFreshTest, OpensFromTheMenuOnAFreshDatabase) {
    // This class stands on the plain database test, so the user and the rights to the menu option
    // have to be set up here.
    signIn(QStringLiteral("CONTA"));
    grantRights(QStringLiteral("CONTA"), QStringLiteral("0010304"), {1, 5});
    // The one row the screen cannot do without: with no entry type the opening is refused with a
    // message.
    ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('001', 'Diario', 1, 'S')"));
    const ScreenInfo* info = menulaunch::option(QStringLiteral("cofranalit"), registerAccountingScreens);
    ASSERT_TRUE(info);
    auto* s = menulaunch::launch<cofranalit>(*info);
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    // The screen must also open without complaint, so that a missing default in the new schema
    // shows up here as a dialog.
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(s->isVisible());
}

}  // namespace
