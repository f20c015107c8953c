// The two financial analysis screens opened from the menu and driven with the keyboard
// and the mouse: the ratios' entry checks, process, rights and print (units per row read
// back from the PDF); the indicators' loading with its checks, the line recomputed when
// an earlier term changes, the save and the print from variables alone.
#include "formas/accounting/AccountingScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/accounting/ratios/FinancialAnalysisScreens.h"
#include "formas/accounting/ratios/cofpindifi.h"
#include "formas/accounting/ratios/cofrfinanc.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/ModalScript.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtmontost.h"
#include "services/GlobalState.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace finanalysis;

namespace {

// Builds the amount from its text, so expected figures are exact decimals and never pass through a
// binary floating-point value.
Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// Fixture for the database tests. Each test gets a signed-in user, an account mask and a
// seven-account chart whose balances are chosen so that the expected ratios come out as short
// figures. Changing an amount in the chart changes the expected results in several tests at once.
class FinancialScreensTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    // Declared after dialogs because it is built from it; members are destroyed in reverse order,
    // so the installer goes first and the dialogs object outlives it.
    DialogsInstaller installed{dialogs};
    PdfRecorder reports;
    ModalScript script;

    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the connection is used.
        if (IsSkipped()) return;
        signIn("ANA");
        // The mask is set both in the global state and in the parameters row below. It is what
        // turns typed digits such as 11010101 into 1-101-01-01. The month '01' is what the
        // indicators' headings later show as Enero, with Diciembre as the month before.
        globalsForUpdate().vpbc_imputmasca = QStringLiteral("9-999-99-99");
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '01'"));
        // The four figures are debits and credits before the month, then debits and credits of the
        // month. Assets count debits minus credits, the other accounts credits minus debits. For
        // 4-101-01-01 that gives 500 - 100 = 400 before, 50 - 20 = 30 in the month and 430 in
        // total.
        const struct { const char *code, *range, *figures[4]; } chart[] = {
            {"1-101-01-01", "A1", {"1200", "0", "400", "100"}},   // assets 1,500: 1,200 before, 300 in the month
            {"1-102-01-01", "A1", {"300", "0", "0", "0"}},        // inventories
            {"2-101-01-01", "P1", {"0", "600", "0", "0"}},        // liabilities 600
            {"2-102-01-01", "P1", {"0", "300", "0", "0"}},
            {"3-101-01-01", "C1", {"0", "1000", "0", "0"}},       // equity 1,000
            {"3-901-01-01", "U1", {"0", "40", "0", "10"}},        // profit 50
            {"4-101-01-01", "I1", {"100", "500", "20", "50"}},    // income: 430, 30, 400
        };
        for (const auto& a : chart)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, crangocont, ndebmesant, ncremesant,"
                                    " nmtodebito, nmtocredit) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                    {a.code, QStringLiteral("Cuenta ") + a.code, a.range, dec(a.figures[0]), dec(a.figures[1]),
                                     dec(a.figures[2]), dec(a.figures[3])}))
                << conn().lastError().toStdString();
    }
    void TearDown() override {
        // Screens are closed first, so none is still open when the base fixture tears down.
        closeAllScreens();
        DbTest::TearDown();
    }

    // Opens a screen through its menu option, after granting ANA the given rights on that option.
    // Returns null when the option is not registered or the screen refuses to open, so callers
    // assert on the result before using it. By default rights 1 to 6 are granted; a test of
    // refusals passes a shorter list.
    template <class Screen>
    Screen* launch(const char* name, std::initializer_list<int> rights = {1, 2, 3, 4, 5, 6}) {
        const ScreenInfo* info = menulaunch::option(QString::fromLatin1(name), registerAccountingScreens);
        EXPECT_TRUE(info);
        if (!info) return nullptr;
        grantRights("ANA", info->optionCode, rights);
        return menulaunch::launch<Screen>(*info);
    }
    // Counts the audit lines with this action code. The count is not reset between steps, so the
    // expected values within a test add up: three refusals read as 1, 2 and 3.
    int audits(const char* action) {
        return int(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ?", {action}).toInt());
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Searches inside one page and not the whole screen, because names such as txttotal are used
    // again on several pages.
    template <class W = QWidget>
    static W* on(QWidget* page, const char* name) {
        auto* w = page->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Types a code into a box with the keyboard after clicking it.
    static void typeInto(QWidget* box, const char* keys) {
        click(box);
        // Select all and delete, so the new code replaces the old one instead of being added to
        // it. The keys go to the widget that holds the focus after the click, which need not be
        // the box passed in.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        typeOnFocus(QString::fromLatin1(keys));
    }
    // The column name is put into the text of the query because a name cannot be bound as a
    // parameter. There is no WHERE clause, as the table is expected to hold a single row; the
    // tests check that count separately.
    QString stored(const QString& column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM corazonfin").arg(column)).toString();
    }
};
VELNOR_DB_TEST_SUITE(FinancialScreensTest);

TEST(FinancialScreensRegistration, MenuHoldsBothScreens) {
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    const ScreenInfo* menu = registry.findOption(QString::fromLatin1(kMenuAnalisis));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->caption, "Análisis Financiero");
    EXPECT_EQ(menu->parentCode, accounting::kMenuContabilidad);
    // The first entry spells out std::pair to fix the element type, which the second entry then
    // takes.
    for (const auto& [name, code] : {std::pair{"cofrfinanc", "0010110"}, {"cofpindifi", "0104001"}}) {
        const ScreenInfo* info = registry.find(QString::fromLatin1(name));
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->optionCode, code);
        EXPECT_EQ(info->parentCode, QString::fromLatin1(kMenuAnalisis));
    }
}

// The ratios screen from its first opening (the row created, the boxes empty) through
// the entry checks, a run of three ratios and their print.
TEST_P(FinancialScreensTest, RatiosEnteredProcessedAndPrinted) {
    auto* s = launch<cofrfinanc>("cofrfinanc");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    // The table starts empty, so this row was created by opening the screen.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 1);
    auto* pages = s->findChild<QTabWidget*>("pgfRazones");
    // An assertion and not an expectation, since the lines below rely on page index 4.
    ASSERT_EQ(pages->count(), 5);
    EXPECT_EQ(pages->tabText(4), "Liquidez");
    EXPECT_EQ(pages->currentIndex(), 0);
    // Printing stays disabled until a run has finished.
    EXPECT_FALSE(s->findChild<QPushButton*>("Botonimpresora1")->isEnabled());
    EXPECT_EQ(s->findChild<QPushButton*>("cmdaceptar")->toolTip(), "Realizar Proceso");
    // Without an active window there is no focus widget, and the rest of the test types and clicks
    // through the focus.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    saveScreenshot(s, QStringLiteral("cofrfinanc"));

    QWidget* liquidez = s->page(4);
    pages->setCurrentIndex(4);
    auto* search = on<QPushButton>(liquidez, "cmdbusque1");
    EXPECT_FALSE(search->isEnabled());
    // Ticking a ratio enables its search button and puts the focus in its first term, so the test
    // can type at once without clicking the box.
    click(on(liquidez, "chkrazon"));
    EXPECT_TRUE(search->isEnabled());
    EXPECT_TRUE(s->termBox(1)->hasFocus());
    saveScreenshot(s, QStringLiteral("cofrfinanc_liquidez"));

    // An asset in the liabilities' box is refused at entry, and the focus moves on.
    typeOnFocus(QStringLiteral("11010101"));
    typeInto(s->termBox(2), "11020101");
    // The check of box 2 runs when the focus leaves it; this click is what triggers it.
    click(s->termBox(1));
    EXPECT_EQ(dialogs.texts(), QStringList{"La cuenta no pertenece a un pasivo"});
    EXPECT_EQ(dialogs.last().title, "Error al escribir cuenta");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_TRUE(s->termBox(1)->hasFocus());
    // The refused code stays visible in the box, but no balance is held for it. The indicators
    // screen differs: it empties a refused box.
    EXPECT_EQ(s->termBox(2)->value(), "1-102-01-01");
    // 1,200 before the month plus 400 - 100 within it.
    EXPECT_EQ(*s->held().balance[1], dec("1500"));
    EXPECT_FALSE(s->held().balance[2]);
    typeInto(s->termBox(2), "21010101");
    // Ticking the next ratio also takes the focus out of box 2, so the corrected liability is
    // checked and its 600 held before the focus lands on term 3.
    click(on(liquidez, "chkacida"));
    EXPECT_EQ(*s->held().balance[2], dec("600"));
    EXPECT_TRUE(s->termBox(3)->hasFocus());
    typeOnFocus(QStringLiteral("11010101"));
    typeInto(s->termBox(4), "11020101");
    typeInto(s->termBox(5), "21010101");
    pages->setCurrentIndex(3);
    click(on(s->page(3), "chkpatrimonio"));
    typeOnFocus(QStringLiteral("39010101"));
    typeInto(s->termBox(7), "31010101");
    // Ticked, then cleared at once: leaving its empty box tells that the account does not
    // exist, and the click still clears it.
    click(on(s->page(3), "chkactivo"));
    click(on(s->page(3), "chkactivo"));
    // One message from the refused asset and one from the empty box; the list has not been cleared
    // since the test began.
    EXPECT_EQ(dialogs.count(), 2) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.last().text, "La cuenta no existe, favor verificar");
    EXPECT_FALSE(s->ratioCheck(4)->isChecked());
    EXPECT_FALSE(s->termBox(8)->isEnabled());

    // Cleared so that the exact comparison below sees only the messages of the run.
    dialogs.clear();
    click(s->findChild<QPushButton*>("cmdaceptar"));
    EXPECT_EQ(dialogs.texts(), QStringList{"Realmente desea realizar el proceso"});
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(audits("17"), 1);
    // 1,500 / 600 = 2.50.
    EXPECT_EQ(on<QLineEdit>(liquidez, "txttotal")->text(), "2.50");
    // Inventories are taken off before dividing: (1,500 - 300) / 600 = 2.00.
    EXPECT_EQ(on<QLineEdit>(liquidez, "txttotal2")->text(), "2.00");
    // Profit over equity, shown as a percentage: 50 / 1,000 = 0.05, which is 5.00 %.
    EXPECT_EQ(on<QLineEdit>(s->page(3), "txttotal")->text(), "5.00");
    EXPECT_TRUE(s->findChild<QPushButton*>("Botonimpresora1")->isEnabled());
    // The column numbers do not follow the box numbers: terms 1, 2 and 4 go to columns 23, 24 and
    // 26, while terms 6 and 8 go to 17 and 19. Column 19 stays empty because its ratio was cleared
    // before the run.
    for (const auto& [column, code] : {std::pair{"crazones23", "1-101-01-01"}, {"crazones24", "2-101-01-01"},
                                       {"crazones26", "1-102-01-01"}, {"crazones17", "3-901-01-01"}, {"crazones19", ""}})
        EXPECT_EQ(stored(QString::fromLatin1(column)), code) << column;

    click(s->findChild<QPushButton*>("Botonimpresora1"));
    EXPECT_EQ(audits("12"), 1);
    ASSERT_EQ(reports.layouts, QStringList{"corefinanc"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    // One row for each ratio ticked.
    EXPECT_EQ(reports.rows.rowCount(), 3);
    EXPECT_EQ(reports.variables.value("vpcopci").toInt(), 1);
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains("BRIMATOLE")) << text.toStdString();
    EXPECT_TRUE(text.contains("Razón Corriente:")) << text.toStdString();
    EXPECT_TRUE(text.contains("Resultado: 2.50 Veces")) << text.toStdString();
    EXPECT_TRUE(text.contains("Resultado: 2.00 Veces")) << text.toStdString();
    EXPECT_TRUE(text.contains("Resultado: 5.00 %")) << text.toStdString();
    EXPECT_TRUE(text.contains("Menos Dividido entre")) << text.toStdString();
    // The liquidity ratios print first, although their page is the last tab and the equity ratio
    // sits on the one before it.
    EXPECT_LT(text.indexOf("Prueba ácida"), text.indexOf("Cálculo Rendimiento del Patrimonio")) << text.toStdString();
}

// A stored account that left the chart opens in its box and stops the run at its term
// with the message that names it, on its page, the earlier ratios stored.
TEST_P(FinancialScreensTest, StoredAccountGoneStopsTheRun) {
    // Terms 1, 2 and 7 exist in the chart; term 6, 3-999-99-99, does not.
    ASSERT_TRUE(conn().exec("INSERT INTO corazonfin (nid, crazones23, crazones24, crazones17, crazones18)"
                            " VALUES (1, '1-101-01-01', '2-101-01-01', '3-999-99-99', '3-101-01-01')"));
    auto* s = launch<cofrfinanc>("cofrfinanc");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->termBox(6)->value(), "3-999-99-99");
    // Opening the screen does not check the stored accounts against the chart, so the unknown one
    // raises no message until the run.
    EXPECT_TRUE(dialogs.empty());
    // Ticked and run by direct calls, so this test does not depend on the window having the focus.
    s->ratioCheck(1)->setChecked(true);
    s->ratioCheck(3)->setChecked(true);
    s->process();
    EXPECT_EQ(dialogs.last().text, "La cuenta Utilidad Neta no existe, favor verificar");
    // Ratio 3 is on page index 3, and the run brings that page forward when it stops.
    EXPECT_EQ(s->findChild<QTabWidget*>("pgfRazones")->currentIndex(), 3);
    // Ratio 1 was worked out before the stop: 1,500 / 600 = 2.50.
    EXPECT_EQ(s->resultBox(1)->text(), "2.50");
    EXPECT_FALSE(s->findChild<QPushButton*>("Botonimpresora1")->isEnabled());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 1);
}

// Each refused right writes one audit line "20" and shows its message; nothing is run.
TEST_P(FinancialScreensTest, RefusedRightsOfTheRatios) {
    // Right 1 alone is enough to open the screen, but not to search, process or print.
    auto* s = launch<cofrfinanc>("cofrfinanc", {1});
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    s->ratioCheck(1)->setChecked(true);
    s->findChild<QTabWidget*>("pgfRazones")->setCurrentIndex(4);
    QWidget* liquidez = s->page(4);
    // A click on a disabled button does nothing, so the button is enabled by hand to make sure the
    // click reaches the check of the right.
    on<QPushButton>(liquidez, "cmdbusque1")->setEnabled(true);
    click(on(liquidez, "cmdbusque1"));
    EXPECT_EQ(dialogs.last().text, "No posee derecho de buscar la cuenta");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(audits("20"), 1);
    click(s->findChild<QPushButton*>("cmdaceptar"));
    EXPECT_EQ(dialogs.last().text, "No posee derecho de procesar las razones financieras ");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(audits("20"), 2);
    // A refused run leaves the refusal's line "20" but none for the process itself.
    EXPECT_EQ(audits("17"), 0);

    // May run, may not print: nothing ticked still enables the print, which is refused.
    s->ratioCheck(1)->setChecked(false);
    // The grant changes while the screen is open and the next click must follow it, so rights have
    // to be read at the click and not kept from the opening.
    grantRights("ANA", cofrfinanc::kOption, {6});
    dialogs.clear();
    click(s->findChild<QPushButton*>("cmdaceptar"));
    EXPECT_EQ(audits("17"), 1);
    ASSERT_TRUE(s->findChild<QPushButton*>("Botonimpresora1")->isEnabled());
    click(s->findChild<QPushButton*>("Botonimpresora1"));
    EXPECT_EQ(dialogs.last().text, "No posee derecho de imprimir");
    EXPECT_EQ(audits("20"), 3);
    EXPECT_EQ(audits("12"), 0);
    grantRights("ANA", cofrfinanc::kOption, {5, 6});
    click(s->findChild<QPushButton*>("Botonimpresora1"));
    EXPECT_EQ(dialogs.last().text, "No hay ningún dato para generar el Reporte de Razones Financieras, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error Al Generar el Reporte");
    // The print is audited even though no report comes out of it for lack of rows.
    EXPECT_EQ(audits("12"), 1);
    EXPECT_TRUE(reports.layouts.isEmpty());
}

// The settings row unreadable: the screen does not open, with the three buttons and no icon.
TEST_P(FinancialScreensTest, RatiosRefuseToOpenWithoutTheirSettings) {
    ASSERT_TRUE(conn().exec("ALTER TABLE corazonfin RENAME TO corazonfin_aparte"));
    EXPECT_FALSE(launch<cofrfinanc>("cofrfinanc"));
    EXPECT_FALSE(launch<cofpindifi>("cofpindifi"));
    // The name is put back before the checks, because the count at the end of the test reads the
    // table again.
    ASSERT_TRUE(conn().exec("ALTER TABLE corazonfin_aparte RENAME TO corazonfin"));
    // Must hold before the next line, which indexes the list at count - 2.
    ASSERT_GE(dialogs.count(), 2);
    // The ratios were tried first, so their message is the one before last and the indicators' is
    // the last.
    const auto& ratiosMessage = dialogs.shown()[size_t(dialogs.count() - 2)].message;
    EXPECT_EQ(ratiosMessage.text, "Error al seleccionar las razones financieras");
    EXPECT_EQ(ratiosMessage.buttons, Dialogs::CancelTryContinue);
    EXPECT_EQ(ratiosMessage.icon, Dialogs::Icon::None);
    EXPECT_TRUE(dialogs.last().text.startsWith("Error al seleccionar los indicadores financieros")) << dialogs.last().text.toStdString();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 0);
}

// The indicators from stored accounts: the checks at loading, the month headings, a line
// recomputed when its first term changes, the save and the print from variables.
TEST_P(FinancialScreensTest, IndicatorsLoadedChangedSavedAndPrinted) {
    // Column numbers match box numbers here. Accounts 28 and 29 form one line, 30 and 31 another,
    // and 11 deliberately holds an account of the wrong class.
    ASSERT_TRUE(conn().exec("INSERT INTO corazonfin (nid, cindicad01, cindicad10, cindicad11, cindicad28, cindicad29,"
                            " cindicad30, cindicad31) VALUES (1, '4-101-01-01', '3-901-01-01', '1-101-01-01',"
                            " '2-101-01-01', '1-101-01-01', '2-101-01-01', '3-101-01-01')"));
    auto* s = launch<cofpindifi>("cofpindifi");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    // Box 11 (equity) holds an asset: refused and emptied at loading; its line stays at zero.
    EXPECT_EQ(dialogs.texts(), QStringList{"La cuenta no pertenece al Patrimonio"});
    EXPECT_EQ(s->accountBox(11)->value(), "");
    EXPECT_EQ(s->amountBox(25)->text(), "0.00");
    EXPECT_EQ(s->pages()->count(), 3);
    EXPECT_EQ(s->pages()->widget(0)->findChild<QLabel*>("actual")->text(), "Enero");
    EXPECT_EQ(s->pages()->widget(2)->findChild<QLabel*>("anterior")->text(), "Diciembre");
    // Three amounts per line, in the order total, month, before: 430 = 400 + 30.
    EXPECT_EQ(static_cast<txtmontost*>(s->amountBox(1))->value(), dec("430"));
    EXPECT_EQ(static_cast<txtmontost*>(s->amountBox(2))->value(), dec("30"));
    EXPECT_EQ(static_cast<txtmontost*>(s->amountBox(3))->value(), dec("400"));
    // Liabilities 600 over assets 1,500, 300 moved this month, 1,200 before.
    EXPECT_EQ(s->amountBox(61)->text(), "40.00 % ");
    // The liability did not move in the month: 0 / 300.
    EXPECT_EQ(s->amountBox(62)->text(), "0.00 % ");
    // 600 / 1,200, the balances before the month.
    EXPECT_EQ(s->amountBox(63)->text(), "50.00 % ");
    // This line is shown as a number of times and not as a percentage: 600 / 1,000 = 0.60.
    EXPECT_EQ(s->amountBox(65)->text(), "0.60");
    // Neither account moved in the month, so the divisor is zero and a text replaces the figure. A
    // line with one of its accounts missing shows 0.00 instead, as box 25 does above.
    EXPECT_EQ(s->amountBox(66)->text(), "Div. / 0");
    EXPECT_EQ(s->amountBox(21)->text(), "0.00");
    // Placed after the checks that need no focus, so those still run on a platform that gives
    // none.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    saveScreenshot(s, QStringLiteral("cofpindifi"));
    s->pages()->setCurrentIndex(2);
    EXPECT_TRUE(s->accountBox(28)->hasFocus());
    saveScreenshot(s, QStringLiteral("cofpindifi_page3"));

    // The first term changes and the line's last box is not passed again: the line shows
    // the new account's figures, on the screen and in the print.
    dialogs.clear();
    typeInto(s->accountBox(28), "21020101");
    // The click goes straight to box 30, skipping box 29, so the line must be recomputed on
    // leaving its first term alone: 300 / 1,500 = 20.00 %.
    click(s->accountBox(30));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->amountBox(61)->text(), "20.00 % ");
    // Box 29 takes an asset only: a liability is refused, emptied and keeps the focus.
    typeInto(s->accountBox(29), "21010101");
    click(s->accountBox(30));
    EXPECT_EQ(dialogs.last().text, "La cuenta no pertenece a un Activo");
    EXPECT_TRUE(s->accountBox(29)->hasFocus());
    EXPECT_EQ(s->accountBox(29)->value(), "");
    // With its divisor's account emptied the line falls back to zero and does not keep the
    // previous 20.00 %.
    EXPECT_EQ(s->amountBox(61)->text(), "0.00");
    // The refusal left the focus in the emptied box, so the code is typed without clicking it
    // again.
    typeOnFocus(QStringLiteral("11010101"));
    click(s->accountBox(30));
    EXPECT_EQ(s->amountBox(61)->text(), "20.00 % ");

    dialogs.clear();
    click(s->findChild<QPushButton*>("Grabar1"));
    EXPECT_EQ(dialogs.texts(), (QStringList{"Realmente desea realizar el proceso", "Los Datos han sido Actualizados Satisfactoriamente"}));
    EXPECT_EQ(dialogs.last().title, "Informando...");
    EXPECT_EQ(stored("cindicad28"), "2-102-01-01");
    // The save writes what the boxes hold, so the account refused at loading is replaced by an
    // empty value in the row.
    EXPECT_EQ(stored("cindicad11"), "");
    EXPECT_EQ(stored("cindicad01"), "4-101-01-01");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 1);

    click(s->findChild<QPushButton*>("Botonimpresora1"));
    ASSERT_EQ(reports.layouts, QStringList{"coreindifi"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    // The report carries no rows; the figures in its text arrive as variables.
    EXPECT_EQ(reports.rows.rowCount(), 0);
    const QString text = reports.lastText();
    // The changed line prints with its new account: 300 / 1,500, 0 / 300 and 300 / 1,200. Lines
    // without accounts are still printed, with empty brackets.
    for (const char* part : {"DETALLE DE INGRESOS Y GASTOS", "Ingresos Totales (4-101-01-01) 430.00 30.00 400.00",
                             "Pasivo Total (2-102-01-01) ( / ) Activo Total (1-101-01-01) 20.00 % 0.00 % 25.00 %",
                             "Pasivo Total (2-101-01-01) ( / ) Patrimonio Total (Veces) (3-101-01-01) 0.60 Div. / 0 0.60",
                             "Margen Financiero ( / ) Ingresos Financieros ()", "Acumulado Enero Diciembre"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// Answering No writes nothing; only the margin's extra terms filled: nothing to print.
TEST_P(FinancialScreensTest, IndicatorsWithNothingToPrint) {
    auto* s = launch<cofpindifi>("cofpindifi");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    // Unlike the ratios screen, this one creates no row on opening, so the table is still empty
    // here and stays so after the No.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 0);
    s->accountBox(7)->setValue(QStringLiteral("4-101-01-01"));
    s->accountBox(8)->setValue(QStringLiteral("4-101-01-01"));
    click(s->findChild<QPushButton*>("Botonimpresora1"));
    EXPECT_EQ(dialogs.last().text, "No hay datos para imprimir");
    EXPECT_EQ(dialogs.last().title, "Validando...");
    EXPECT_TRUE(reports.layouts.isEmpty());
    // Set before the click, as the question is asked while the click is being handled.
    dialogs.answer(Dialogs::No);
    click(s->findChild<QPushButton*>("Grabar1"));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 0);
    // A code the chart lacks shows its message and opens the search; cancelled, it stays.
    SearchSeen seen;
    // Prepared before the validation, because the search opens as a modal window inside that call.
    pickInSearch(script, seen, -1);
    s->accountBox(2)->setValue(QStringLiteral("9-999-99-99"));
    // The box passes its check even though the chart lacks the code: cancelling the search neither
    // rejects nor empties it.
    EXPECT_TRUE(s->validateBox(2));
    EXPECT_EQ(dialogs.last().text, "La Cuenta no existe, Favor Verificar");
    EXPECT_EQ(seen.title, "Búsqueda de las cuentas contables");
    EXPECT_EQ(seen.headers, (QStringList{"Cuenta Contable", "Descripción de la Cta."}));
    EXPECT_EQ(s->accountBox(2)->value(), "9-999-99-99");
}

}  // namespace
