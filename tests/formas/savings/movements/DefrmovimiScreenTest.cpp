// The product movements report screen from the menu with real keys: its defaults and the
// rules of the type and origin exceptions, the member lookup, the date refusal, and the
// detailed, summarised and balances reports printed to PDF and read back.
#include "PdfRecorder.h"
#include "ScreenDriver.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/PublicVariables.h"
#include "formas/savings/SavingsScreens.h"
#include "formas/savings/movements/defrmovimi.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// Drives the product movements report screen through its menu entry and key presses, against a
// small set of rows written for each test. SetUp stores one member, one product and two movements,
// and the tests open the screen, activate it, fill in its filters and press the print button. What
// comes out is checked in three places: the controls themselves, the recorded dialogs, and the
// layout names and text that PdfRecorder keeps. The recorder has to exist before printing starts,
// and the expected report figures depend on the amounts stored in SetUp.
class DefrmovimiScreenTest : public ScreenDriver {
protected:
    DefrmovimiScreenTest() : ScreenDriver(registerSavingsScreens) {}

    void SetUp() override {
        ScreenDriver::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it must
        // be tested here; otherwise the statements below would run on a set-up that never
        // finished.
        if (IsSkipped() || HasFatalFailure()) return;
        setLocalCurrency(QStringLiteral("001"));
        // Any existing row for the currency goes first, so that the insert cannot collide with it
        // and the name is surely COLONES.
        exec("DELETE FROM comoneda WHERE ccodmoneda = '001'");
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('001', 'COLONES')");
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cacumcuota) VALUES ('P1', 'AHORRO', '001', 'S')");
        exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'PATRONO UNO')");
        exec("INSERT INTO asmaestras (cidasociad, cnombrecom, cnombreaso, cinstuasoc) VALUES"
             " ('M1', 'ANA MORA', 'MORA ANA', 'E1')");
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfechainic) VALUES ('M1', 'P1', '1', ?)",
             {QDate(2023, 1, 2)});
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('DE', 'DEPOSITO', '+'),"
             " ('RE', 'RETIRO', '-')");
        exec("INSERT INTO georigmovi (corigmovim, ctipomovim, cdescmovim) VALUES ('01', 'PR', 'CAJA')");
        exec("INSERT INTO gesucursal (ccodsucurs, cdetalle) VALUES ('S1', 'Central')");
        int k = 0;
        // Gives receipt REC1, a deposit of 300 on 4 March, and REC2, a withdrawal of 120 on 20
        // March, which net to 180. The braces guarantee evaluation from left to right, so the
        // receipt text sees k after its increment.
        for (const auto& [type, amount, day] : {std::tuple{"DE", 300, 4}, std::tuple{"RE", 120, 20}})
            exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, corigmovim,"
                 " nmontomovi, nintermovi, nmtocargos, dfechamovi, cusuarmovi, cnumrecibo, dfechacort)"
                 " VALUES ('M1', 'P1', '1', ?, ?, '01', ?, 0, 0, ?, 'ADMIN', ?, ?)",
                 {qint64(++k), QString(type), Decimal(amount), QDateTime(QDate(2024, 3, day), QTime(10, 0)),
                  QStringLiteral("REC%1").arg(k), QDate(2024, 3, 15)});
    }

    // ASSERT macros cannot be used in a function that returns a value, so a failed opening is
    // recorded here with the dialogs shown so far, and the caller must still stop on a null
    // pointer.
    defrmovimi* open() {
        auto* s = openFromMenu<defrmovimi>(QStringLiteral("defrmovimi"));
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        return s;
    }
    // Walks the list by keyboard: Home goes to the top, then Down is pressed until the current
    // entry starts with the text. The entry count bounds the walk, so a text that never matches
    // cannot loop forever.
    static void pick(QWidget& s, const char* list, const QString& text) {
        auto* c = get<cmbingrsql>(s, list);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < c->count() && !c->currentText().startsWith(text); ++i) QTest::keyClick(c, Qt::Key_Down);
    }
    // Space activates the focused check box or radio button, so the screen reacts as it would to a
    // user, which setting the state in code might not trigger.
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }
    // Types a range that takes in both stored movements, of 4 and 20 March.
    void march(QWidget& s) {
        type(get<txtfechas>(s, "txtfechaini"), QStringLiteral("01/03/2024"));
        type(get<txtfechas>(s, "txtfechafin"), QStringLiteral("31/03/2024"));
    }
};
VELNOR_DB_TEST_SUITE(DefrmovimiScreenTest);

// Follows one open screen through a chain of changes, so the order of the steps matters: each
// check relies on what the earlier choices left in the controls.
TEST_P(DefrmovimiScreenTest, DefaultsExceptionsAndTheMemberLookup) {
    auto* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(activate(s));
    saveScreenshot(s, QStringLiteral("defrmovimi"));
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbtipmov")->value().toString(), "ZZZ1");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbInstitucion")->currentText(), "** TODAS LAS INSTITUCIONES");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmborden")->currentText(), "Nombre del Asociado");
    EXPECT_EQ(get<cmbingrsql>(*s, "Cmbsucursal")->currentText(), "** TODAS LAS SUCURSALES");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmb_usuarios")->currentText(), "Todos los usuarios");
    EXPECT_EQ(get<QLineEdit>(*s, "txtNombreaso")->text(), "** TODOS **");
    EXPECT_TRUE(get<cmbingrsql>(*s, "cmb_excep_tipos")->isVisible());
    EXPECT_EQ(PublicVariables::value("cpbc_monelocal").toString(), "001");
    // SetUp stores no exchange rate, and the screen is expected to fall back to 1.
    EXPECT_EQ(PublicVariables::value("cpbn_tipcamhoy").toDouble(), 1.0) << "no rate today";

    // One type hides its exception and puts it back to none.
    pick(*s, "cmb_excep_tipos", QStringLiteral("RETIRO"));
    // The exception was moved to RETIRO first, while its list was still visible; the "0000"
    // checked below therefore shows a reset and not an untouched default.
    pick(*s, "cmbtipmov", QStringLiteral("DEPOSITO"));
    EXPECT_FALSE(get<cmbingrsql>(*s, "cmb_excep_tipos")->isVisible());
    EXPECT_EQ(get<cmbingrsql>(*s, "cmb_excep_tipos")->value().toString(), "0000");

    auto* id = get<QLineEdit>(*s, "TxtIDAsoci");
    type(id, QStringLiteral("M1"));
    QTest::keyClick(id, Qt::Key_Tab);
    EXPECT_EQ(get<QLineEdit>(*s, "txtNombreaso")->text(), "ANA MORA");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbInstitucion")->value().toString(), "E1");
    // The valid member had just set the employer to E1, so this unknown code also shows that the
    // employer goes back to its entry for all.
    type(id, QStringLiteral("X9"));
    QTest::keyClick(id, Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "El código del asociado no existe.\nPor favor, verifíquelo.");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbInstitucion")->value().toString(), "0000000000");

    // Ticking the balances empties the branch and takes the third order entry.
    pick(*s, "Cmbsucursal", QStringLiteral("CENTRAL"));
    space(get<checkboxqx>(*s, "chkSaldos"));
    EXPECT_EQ(get<cmbingrsql>(*s, "Cmbsucursal")->currentText(), "** TODAS LAS SUCURSALES");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmborden")->currentText(), "Producto");
}

// Prints one report per case from a newly opened screen and looks for pieces of its text in the
// PDF. The cases differ in the controls they touch after the dates are typed, and each must lead
// to its own layout.
TEST_P(DefrmovimiScreenTest, TheReportsPrintedFromTheScreen) {
    struct Case {
        const char* what;
        std::function<void(QWidget&)> set;
        const char* layout;
        QStringList shown;
    };
    // The figures follow from the two stored movements. The detailed report totals 300.00 - 120.00
    // = 180.00, with the withdrawal negative; the balances report shows the same withdrawal as a
    // positive 120.00 in its own column, between 300.00 and the final 180.00.
    const std::vector<Case> cases{
        {"detailed", [](QWidget&) {}, "deremovimi",
         {"Movimientos del 01/03/2024 al 31/03/2024", "M1 ANA MORA P1 04/03/2024 DEPOSITO CAJA REC1 300.00",
          "-120.00", "Total moneda: 180.00"}},
        {"summarised by type",
         [](QWidget& s) {
             space(get<optiongroupqx>(s, "opgreporte")->option(2));
             pick(s, "cmborden", QStringLiteral("Tipo Movimiento"));
         },
         "deremovres", {"Tipo Movimiento", "DEPOSITO 0.00 300.00 0.00", "RETIRO 300.00 0.00 -120.00"}},
        {"balances", [](QWidget& s) { space(get<checkboxqx>(s, "chkSaldos")); }, "deremovaps",
         {"Producto: P1 AHORRO", "M1 MORA ANA 0.00 300.00 120.00 180.00", "Todas las Condiciones Laborales."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case keeps earlier layouts out of the list, which is compared
        // whole: exactly one report must have been printed.
        PdfRecorder reports;
        auto* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(activate(s));
        march(*s);
        c.set(*s);
        // Leaves in the failure message just the dialogs raised by printing.
        dialogs.clear();
        press(*s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{QString::fromUtf8(c.layout)})
            << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
        const QString text = reports.lastText();
        for (const QString& t : c.shown) EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        s->close();
        // Deferred deletions are handled by an event loop, which the test does not run, so they
        // are sent by hand to let a closed screen go before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The refusal has three parts: the message, no report printed, and the focus put on the date that
// is missing.
TEST_P(DefrmovimiScreenTest, AListingWithoutEndDateIsRefused) {
    PdfRecorder reports;
    auto* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(activate(s));
    get<txtfechas>(*s, "txtfechafin")->clear();
    press(*s, "Botonimpresora1");
    EXPECT_EQ(dialogs.last().text, "Es necesario que indique la fecha final");
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_TRUE(get<txtfechas>(*s, "txtfechafin")->hasFocus());
}

// Branches and users that cannot be read: their messages, and the screen opens without
// those filters.
TEST_P(DefrmovimiScreenTest, UnreadableBranchesAndUsersLeaveTheirFiltersOut) {
    exec("DROP TABLE gesucursal");
    exec("ALTER TABLE geadminusu RENAME TO geadminusu_x");
    auto* s = open();
    // Renamed back before the first assertion that can leave the test, so a failed opening cannot
    // leave the table under its other name.
    exec("ALTER TABLE geadminusu_x RENAME TO geadminusu");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(dialogs.anyContains("No fue posible consultar los usuarios del sistema.")) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(get<cmbingrsql>(*s, "Cmbsucursal")->count(), 0);
    EXPECT_EQ(get<cmbingrsql>(*s, "cmb_usuarios")->count(), 0);
    // One message for the users and one for the branches; a further dialog would mean that
    // something else failed while opening.
    EXPECT_EQ(dialogs.count(), 2) << "the branches' message too";
}

}  // namespace
