// The three listing screens of the ledger's reports menu, opened from the menu and driven
// as the user drives them: the chart listing's choices (the account boxes typed, the
// balance kinds, the linked check boxes), its messages, the print right refused on every
// screen (one audit line, nothing read), the empty and unreadable tables of the entry
// types and ranges, and each of the four layouts read back from its PDF.
#include "formas/accounting/AccountingScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/accounting/listings/cofrcatalo.h"
#include "formas/accounting/listings/cofrclasie.h"
#include "formas/accounting/listings/cofrrangos.h"
#include "formas/accounting/reports/ReportPrint.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/clscomentario.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/forms/PublicVariables.h"
#include "services/GlobalState.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Figures are parsed from text, so no amount passes through a binary floating-point value on its
// way to the database.
Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// Fixture for the screen tests: it signs in ANA, seeds the three tables the listings read and
// captures both dialogs and printed reports. A test opens a screen with launch, presses its
// buttons with click, then compares what the two recorders hold. No right is granted in SetUp;
// launch does that for each screen.
class ListingScreensTest : public DbTest {
protected:
    // Declared before the installer, which refers to it. Members are destroyed in reverse order,
    // so the installer goes first and never refers to a dead object.
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    // Adds one entry to layouts per printed report, so an unchanged size after a click proves that
    // nothing more was printed.
    PdfRecorder reports;

    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be tested
        // again here before the database is used.
        if (IsSkipped()) return;
        signIn("ANA");
        // The same mask is set in the globals and in coparametr. The seeded codes follow it too: a
        // higher-level account leaves its lower groups blank, as in "1-101-  -".
        globalsForUpdate().vpbc_imputmasca = QStringLiteral("9-999-99-99");
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '03'"));
        // The figures are debits and credits before the month, then debits and credits of the
        // month. For the assets the month gives 40 - 10 = 30; for the liabilities 10 - 40 = -30,
        // which a credit account shows as 30. The parents' figures are written by hand to agree
        // with their sub-accounts. 1-101-01-02 is both inactive and all zero, so it reveals
        // whether either filter is at work.
        const struct { const char *code, *aux, *range; int level; const char* figures[4]; const char* active; } chart[] = {
            {"1-   -  -", "N", "A1", 1, {"100", "0", "40", "10"}, "S"},
            {"1-101-  -", "N", "A1", 2, {"100", "0", "40", "10"}, "S"},
            {"1-101-01-", "N", "A1", 3, {"100", "0", "40", "10"}, "S"},
            {"1-101-01-01", "S", "A1", 4, {"100", "0", "40", "10"}, "S"},
            {"1-101-01-02", "S", "A1", 4, {"0", "0", "0", "0"}, "N"},
            {"2-   -  -", "N", "P1", 1, {"0", "100", "10", "40"}, "S"},
            {"2-201-01-01", "S", "P1", 4, {"0", "100", "10", "40"}, "S"},
        };
        for (const auto& a : chart)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont, nnivelcont,"
                                    " ndebmesant, ncremesant, nmtodebito, nmtocredit, cctaactiva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    {a.code, QStringLiteral("Cuenta ") + a.code, a.aux, a.range, a.level,
                                     dec(a.figures[0]), dec(a.figures[1]), dec(a.figures[2]), dec(a.figures[3]), a.active}))
                << conn().lastError().toStdString();
        // Inserted as 010, 001, 005 so that a listing in code order cannot come merely from the
        // insertion order.
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES"
                                " ('010', 'Planillas', 7, 'N'), ('001', 'Diario General', 42, 'S'), ('005', 'Caja', 3, 'S')"));
        // corderango deliberately disagrees with the code: it gives P1, A1, G1, while sorting by
        // ctiporango would give A1, G1, P1.
        ASSERT_TRUE(conn().exec("INSERT INTO corangos (ctiporango, cdescripci, cctainicia, cctafinal, corderango) VALUES"
                                " ('A1', 'Activos', '1-   -  -', '1-999-99-99', '02'),"
                                " ('P1', 'Pasivos', '2-   -  -', '2-999-99-99', '01'),"
                                " ('G1', 'Gastos', '5-   -  -', '5-999-99-99', '03')"));
    }
    // The screens close while the base fixture is still up, before its own teardown runs.
    void TearDown() override {
        closeAllScreens();
        DbTest::TearDown();
    }

    // Opens a screen through its menu option and returns it, or null when the option is not
    // registered; callers assert on the result. The lookup uses EXPECT because a fatal ASSERT
    // cannot be used in a function that returns a value.
    template <class Screen>
    Screen* launch(const char* name, std::initializer_list<int> rights = {1, 2, 3, 4, 5, 6}) {
        const ScreenInfo* info = menulaunch::option(QString::fromLatin1(name), registerAccountingScreens);
        EXPECT_TRUE(info);
        if (!info) return nullptr;
        // Granted before the launch, under the option code found in the registry. Right 5 is
        // printing: the refusal test passes the list without it.
        grantRights("ANA", info->optionCode, rights);
        return menulaunch::launch<Screen>(*info);
    }
    // Counts the refusal lines of the whole audit table, whatever the screen, so a test opening
    // several screens must expect a running total.
    int refusals() { return int(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt()); }
    // Works for push buttons, option buttons and check boxes alike, since it looks for their
    // common base class. The ASSERT ends only this helper; the calling test carries on after the
    // failure is recorded.
    static void click(QWidget* screen, const char* name) {
        auto* b = screen->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};
VELNOR_DB_TEST_SUITE(ListingScreensTest);

// The reports menu under "Contabilidad", the listings under it with their option codes.
TEST(ListingScreensRegistration, ReportsMenuHoldsTheListings) {
    // A local registry is enough here, so this is a plain TEST that needs neither the database nor
    // the fixture.
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    const ScreenInfo* menu = registry.findOption(accountingreports::kMenuReportes);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->caption, "Reportes");
    EXPECT_EQ(menu->parentCode, accounting::kMenuContabilidad);
    // Only the first element names std::pair; the element type is deduced from it and the other
    // braces convert to it. The codes are literals, so a changed option code fails here.
    for (const auto& [name, code] : {std::pair{"cofrcatalo", "0010302"}, {"cofrclasie", "0010313"}, {"cofrrangos", "0010303"}}) {
        const ScreenInfo* info = registry.find(QString::fromLatin1(name));
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->optionCode, code);
        EXPECT_EQ(info->parentCode, accountingreports::kMenuReportes);
    }
}

// The chart listing as it opens, the boxes typed with their descriptions, the balance
// kinds and the linked check boxes, then the print of the month's balances.
TEST_P(ListingScreensTest, ChartListingDrivenAndPrinted) {
    auto* s = launch<cofrcatalo>("cofrcatalo");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Listado del Catálogo de Cuentas");
    auto* kinds = s->findChild<optiongroupqx*>("opgsaldos");
    auto* zeros = s->findChild<checkboxqx*>("chksaldocero");
    auto* active = s->findChild<checkboxqx*>("chkactivo");
    auto* parents = s->findChild<checkboxqx*>("chkmayornoac");
    auto* centres = s->findChild<checkboxqx*>("ckb_Ccosto");
    ASSERT_TRUE(kinds && zeros && active && parents && centres);
    // The opening state: kind 3, the current balance, with zero balances shown. The column title
    // checked below must already agree with it before any option is clicked.
    EXPECT_EQ(kinds->value(), 3);
    EXPECT_TRUE(zeros->isChecked() && zeros->isEnabled());
    EXPECT_TRUE(!active->isChecked() && active->isEnabled());
    EXPECT_FALSE(parents->isChecked());
    EXPECT_EQ(centres->toolTip(), "Solo saldrán las cuentas que participen en el centro de costo.");
    EXPECT_EQ(PublicVariables::value("vpbc_nombremov0103").toString(), "Saldo Actual");
    EXPECT_FALSE(s->prp_caltercuen || s->prp_existefuncion);
    // The steps from here on type into whichever control has the focus. Without a focused window
    // the test stops as skipped, though the checks above have already run.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_TRUE(s->findChild<txtcuecont*>("txtcuenta1")->hasFocus());
    saveScreenshot(s, QStringLiteral("cofrcatalo"));

    // The digits fill the mask from the left: 1101 becomes 1, then 101, and the last two groups
    // stay blank. That is the seeded code "1-101-  -", so leaving the box finds its description.
    typeOnFocus(QStringLiteral("1101"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(s->findChild<txtcuecont*>("txtcuenta1")->value(), "1-101-  -");
    EXPECT_EQ(s->findChild<QLineEdit*>("TxtDesCue1")->text(), "Cuenta 1-101-  -");
    s->findChild<txtcuecont*>("txtcuenta2")->setFocus();
    // Eight digits fill the whole mask as 2-000-00-00. The box is not left with Tab; its value and
    // empty description are checked after the print button is pressed.
    typeOnFocus(QStringLiteral("20000000"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();

    // The kinds set the balance column's title; the parents' box unticks and locks the
    // active-only box while it is ticked.
    const std::pair<const char*, const char*> titles[] = {
        {"opgSaldoAnter", "Saldo Anterior"}, {"opgsinsaldo", "Sin Saldos"}, {"opgsaldoactua", "Saldo Actual"}, {"opgsaldomensu", "Saldo Mensual"}};
    // The order matters. The current balance is already selected on opening, so it comes third,
    // where clicking it is a real change. The monthly balance comes last because the print below
    // relies on kind 2 being left selected.
    for (const auto& [option, title] : titles) {
        click(s, option);
        EXPECT_EQ(PublicVariables::value("vpbc_nombremov0103").toString(), title) << option;
    }
    // Ticked first, so that the parents' box has something to untick.
    click(s, "chkactivo");
    EXPECT_TRUE(active->isChecked());
    click(s, "chkmayornoac");
    EXPECT_TRUE(!active->isChecked() && !active->isEnabled());
    // Releasing the parents' box unlocks the active-only box but does not restore its tick. Both
    // end up clear, which is why the inactive 1-101-01-02 is still printed below.
    click(s, "chkmayornoac");
    EXPECT_TRUE(!active->isChecked() && active->isEnabled());

    // The month's balances from 1-101-  - to 2-000-00-00 (a code the chart lacks, which
    // shows no description): 2-   -  - lies inside, 2-201-01-01 outside; the zero balance
    // of 1-101-01-02 shows, and the liabilities' balance is in their sign.
    click(s, "cmdaceptar");
    EXPECT_EQ(s->findChild<txtcuecont*>("txtcuenta2")->value(), "2-000-00-00");
    EXPECT_EQ(s->findChild<QLineEdit*>("TxtDesCue2")->text(), "");
    ASSERT_EQ(reports.layouts, QStringList{"corecatacc"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    // Kind 2, left by the last option clicked in the loop.
    EXPECT_EQ(reports.variables.value("vpbn_tipodocume").toInt(), 2);
    EXPECT_EQ(reports.variables.value("vpbn_tipodocu1_0103").toString(), "1-101-  -");
    EXPECT_EQ(reports.variables.value("vpbn_sumaregist0103").toInt(), 0);
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains("Saldo Mensual")) << text.toStdString();
    // The text read back has runs of blanks reduced to one: "1-101-  -" becomes "1-101- -",
    // followed by the dash that separates the two ends of the range.
    EXPECT_TRUE(text.contains("Cuentas: 1-101- - - 2-000-00-00")) << text.toStdString();
    EXPECT_TRUE(text.contains("1-101-01-01 Cuenta 1-101-01-01 30.00 1-101-01-02 Cuenta 1-101-01-02 0.00")) << text.toStdString();
    // Debits 10 less credits 40 is -30, turned to 30.00 for an account of credit nature.
    EXPECT_TRUE(text.contains("2- - - Cuenta 2- - - 30.00")) << text.toStdString();
    EXPECT_FALSE(text.contains("2-201-01-01")) << text.toStdString();
    // The range compares codes as text, and a blank sorts before a digit. So "1-   -  -" falls
    // before the lower end and "2-   -  -" before the upper one, which leaves the three accounts
    // below 1-101, their parent 1-101 itself and the liability heading: five rows.
    EXPECT_TRUE(text.contains("Cuentas listadas: 5")) << text.toStdString();
}

// Kind 4 prints without balances; the messages of an empty listing (also when every row is
// removed as inactive) and of an unreadable chart.
TEST_P(ListingScreensTest, ChartListingWithoutBalancesAndItsMessages) {
    auto* s = launch<cofrcatalo>("cofrcatalo");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    click(s, "opgsinsaldo");
    click(s, "cmdaceptar");
    ASSERT_EQ(reports.layouts, QStringList{"corecatacn"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("1-101-01-02 Cuenta 1-101-01-02 A1 S")) << reports.lastText().toStdString();
    // With both account boxes blank there is no range, and the zero-balance box is still ticked,
    // so all seven seeded accounts are listed.
    EXPECT_EQ(reports.rows.rowCount(), 7);

    // With every account inactive, the parents' option removes all seven rows. The read itself
    // succeeds, so the message is the one for an empty listing and not the read error tested next.
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET cctaactiva = 'N'"));
    click(s, "chkmayornoac");
    click(s, "cmdaceptar");
    EXPECT_EQ(dialogs.last().text, "No existen datos para poder generar el reporte, favor verificar");
    EXPECT_EQ(dialogs.last().title, "Validando...");
    EXPECT_EQ(reports.layouts.size(), 1);

    // Renaming the table makes the read fail for real. The checks before it is renamed back are
    // EXPECTs, so a mismatch there does not stop the table from being restored.
    ASSERT_TRUE(conn().exec("ALTER TABLE cocatalogo RENAME TO cocatalogo_aparte"));
    click(s, "cmdaceptar");
    EXPECT_EQ(dialogs.last().text, "Error al seleccionar los datos del catalogo");
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    ASSERT_TRUE(conn().exec("ALTER TABLE cocatalogo_aparte RENAME TO cocatalogo"));
    EXPECT_EQ(reports.layouts.size(), 1);
}

// Without the print right each screen refuses with one audit line and reads nothing: its
// table is out of reach, yet only the refusal is shown.
TEST_P(ListingScreensTest, RefusedPrintOnEachScreen) {
    // Each screen is paired with the table its listing reads.
    const std::pair<const char*, const char*> screens[] = {
        {"cofrcatalo", "cocatalogo"}, {"cofrclasie", "cotipasien"}, {"cofrrangos", "corangos"}};
    // The audit lines accumulate over the loop, so the expected count rises by one per screen: 1,
    // 2, 3.
    int expected = 0;
    for (const auto& [name, table] : screens) {
        SCOPED_TRACE(name);
        // The three screens have different classes, and QWidget is enough to click and close them.
        // Every right but 5 is granted, so the screen opens and only printing is refused.
        QWidget* s = launch<QWidget>(name, {1, 2, 3, 4, 6});
        ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
        // Renamed after the screen has opened, so only the click meets the missing table. An
        // attempt to read it would add an error message to the list compared below.
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO aparte").arg(QLatin1String(table))));
        dialogs.clear();
        click(s, "cmdaceptar");
        // Put back before the checks, so that a failed one leaves the schema as it was.
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE aparte RENAME TO %1").arg(QLatin1String(table))));
        EXPECT_EQ(dialogs.texts(), QStringList{"No posee derecho de imprimir"});
        EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_EQ(refusals(), ++expected);
        EXPECT_TRUE(conn().scalar("SELECT cdetallesi FROM gebitacora WHERE caccioneje = '20' AND cformasist = ?", {name})
                        .toString()
                        .startsWith("SIN DERECHO A DATOS"));
        EXPECT_TRUE(reports.layouts.isEmpty());
        s->close();
    }
}

// The entry types in code order with the accounting month; an empty table and a failed
// read give the same message.
TEST_P(ListingScreensTest, EntryTypesListing) {
    auto* s = launch<cofrclasie>("cofrclasie");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Listado de Tipos de Asiento");
    auto* note = s->findChild<clscomentario*>("Clscomentario1");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->lbttitulo()->text(), "Clases de asientos");
    EXPECT_EQ(note->lbtcomentario()->text(), "Mediante esta opción se emiten los tipos o clases de asientos.");
    EXPECT_TRUE(s->findChild<QPushButton*>("Cmdsalirforma1"));
    saveScreenshot(s, QStringLiteral("cofrclasie"));
    // Counted after the launch, so lines written while signing in or opening the screen do not
    // affect the comparison.
    const int audited = int(conn().scalar("SELECT COUNT(*) FROM gebitacora").toInt());
    click(s, "cmdaceptar");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora").toInt(), audited) << "a print writes no audit line";
    ASSERT_EQ(reports.layouts, QStringList{"coreclasie"}) << reports.error.toStdString();
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains("Mes contable: 03")) << text.toStdString();
    // One run of text covers three rows, which checks their order as well as their values: 001,
    // 005, 010, each with its description, consecutive number and cmanconsec.
    EXPECT_TRUE(text.contains("001 Diario General 42 S N 005 Caja 3 S N 010 Planillas 7 N N")) << text.toStdString();
    EXPECT_TRUE(dialogs.empty());

    // The failed read comes first, and the table is back before its rows are deleted, so the
    // second click reads a table that exists but is empty.
    ASSERT_TRUE(conn().exec("ALTER TABLE cotipasien RENAME TO cotipasien_aparte"));
    click(s, "cmdaceptar");
    ASSERT_TRUE(conn().exec("ALTER TABLE cotipasien_aparte RENAME TO cotipasien"));
    ASSERT_TRUE(conn().exec("DELETE FROM cotipasien"));
    click(s, "cmdaceptar");
    // No dialog had been shown before these two clicks, so the whole list is compared: one message
    // per click, with the same text and title.
    EXPECT_EQ(dialogs.texts(), QStringList({"No Hay Información por imprimir...!", "No Hay Información por imprimir...!"}));
    EXPECT_EQ(dialogs.titles(), QStringList({"Error...!", "Error...!"}));
    EXPECT_EQ(reports.layouts.size(), 1);
}

// The ranges in the order of corderango, not of their code, under the report's title; an
// empty table and a failed read each give their message.
TEST_P(ListingScreensTest, RangesListing) {
    auto* s = launch<cofrrangos>("cofrrangos");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Listado de Rangos Contables");
    auto* note = s->findChild<clscomentario*>("Clscomentario1");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->lbttitulo()->text(), "Rangos Contables");
    EXPECT_EQ(note->lbtcomentario()->text(), "Mediante esta opción se emiten los rangos contables. ");
    EXPECT_TRUE(s->findChild<QPushButton*>("Cmdsalir"));
    saveScreenshot(s, QStringLiteral("cofrrangos"));
    click(s, "cmdaceptar");
    ASSERT_EQ(reports.layouts, QStringList{"corerangos"}) << reports.error.toStdString();
    EXPECT_EQ(reports.variables.value("vpccodigo").toString(), "23");
    EXPECT_TRUE(reports.variables.value("vpcempresa").toString().isEmpty());
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains("Reporte de Rangos Contables")) << text.toStdString();
    EXPECT_TRUE(text.contains("Mes contable: 03")) << text.toStdString();
    // The first column is corderango, rising 01, 02, 03 while the codes read P1, A1, G1.
    EXPECT_TRUE(text.contains("01 P1 Pasivos 2- - - 2-999-99-99 02 A1 Activos 1- - - 1-999-99-99 03 G1 Gastos")) << text.toStdString();

    // Unlike the entry types, this screen words a failed read and an empty table differently, so
    // the last dialog is checked after each click.
    ASSERT_TRUE(conn().exec("ALTER TABLE corangos RENAME TO corangos_aparte"));
    click(s, "cmdaceptar");
    EXPECT_EQ(dialogs.last().text, "Error al seleccionar los rangos contables");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Error");
    ASSERT_TRUE(conn().exec("ALTER TABLE corangos_aparte RENAME TO corangos"));
    ASSERT_TRUE(conn().exec("DELETE FROM corangos"));
    click(s, "cmdaceptar");
    EXPECT_EQ(dialogs.last().text, "No Hay Información por imprimir...!");
    EXPECT_EQ(dialogs.last().title, "Error...!");
    // Still the one report from the first click: neither failure reached the printer.
    EXPECT_EQ(reports.layouts.size(), 1);
}

}  // namespace
