// The products-area parameters defpparage: the client and probe matrix, the default row
// of an empty table, a save typed from the menu, the guarded counters against movements
// numbered meanwhile, the save checks, the transit and days boxes, the opening failures,
// the optional columns and the product with a percentage by time with its ranges.
#include "DbPrinters.h"
#include "Keys.h"
#include "formas/savings/MemberProductsFixture.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/InstalmentRangesGrid.h"
#include "clases/maintenance/cmgmantsim.h"
#include "formas/savings/member/ProductParameterRules.h"
#include "formas/savings/member/defpparage.h"
#include "formas/savings/product/defpranaho.h"
#include "schema/ServerCatalog.h"
#include "schema/savings/MemberProductRecords.h"
#include "services/Helpers.h"
#include "services/MovementCounters.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace sp = savings::parameters;

namespace {

using G = MaintenanceGroup;

// The matrix test looks up the control of each of these columns and the database test drops each
// from deparamgen, so a name added here has to be a real column of that table with a control bound
// to it.
const QStringList kOptional = {"ctipasiisr", "cexcplaisr", "cnewlogpla", "ndiasvenap", "cproddesap",
                               "cprodesdol", "cmansalcus", "ccodeductm", "comitinter"};

// The names carry their table because ccodeductm exists in two of them: "deparamgen.ccodeductm"
// holds the chosen product and "deranahorr.ccodeductm" marks the ranges, and an installation may
// have one without the other.
QStringList tableColumns(std::initializer_list<const char*> columns) {
    QStringList out;
    for (const char* c : columns) out << QStringLiteral("deparamgen.") + QLatin1String(c);
    return out;
}

}  // namespace

// Which switches an installation turns on, and the optional columns then read, in order.
TEST(ProductParameterRules, ClientAndProbeMatrix) {
    const QStringList all = tableColumns({"ctipasiisr", "cexcplaisr", "cnewlogpla", "ndiasvenap", "cproddesap", "cprodesdol",
                                          "cmansalcus", "ccodeductm", "comitinter"})
                            + QStringList{"deranahorr.ccodeductm"};
    const QStringList procs = {sp::kEntryTypesProcedure, sp::kTimeSavingsProcedure};
    // A client number alone never brings in an optional column here. ctipasiisr also needs the
    // entry types procedure, ndiasvenap comes in only together with cproddesap, and ccodeductm
    // needs the column in both tables plus the time savings procedure. The cases that lack one of
    // these pieces show the column, or the pair, dropping out while the others stay.
    const struct {
        const char* what;
        Installation in;
        // Compared as an ordered list, so the names must stand in the order in which readColumns
        // appends them.
        QStringList optional;   // the columns read after the 57
        bool otherPage, incomeTax, worker, employer, rebuild;
    } cases[] = {
        {"no client, nothing optional", Installation::fixed(""), {}, false, false, false, false, false},
        {"no client, every column and procedure", Installation::fixed("", all, procs),
         {"ctipasiisr", "cexcplaisr", "cmansalcus"}, false, false, false, false, false},
        {"the withholding column without its procedure", Installation::fixed("", all, {sp::kTimeSavingsProcedure}),
         {"cexcplaisr", "cmansalcus"}, false, false, false, false, false},
        {"0444", Installation::fixed("044400", all, procs), {"ctipasiisr", "cexcplaisr", "cnewlogpla", "cmansalcus"},
         false, false, false, false, false},
        {"0090", Installation::fixed("009000", all, procs),
         {"ctipasiisr", "cexcplaisr", "ndiasvenap", "cproddesap", "cprodesdol", "cmansalcus"}, false, false, false, false,
         false},
        {"0090 with ndiasvenap but no cproddesap", Installation::fixed("009000", tableColumns({"ndiasvenap", "cprodesdol"})),
         {"cprodesdol"}, false, false, false, false, false},
        {"0287", Installation::fixed("028700", all, procs), {"ctipasiisr", "cexcplaisr", "cmansalcus", "ccodeductm"}, false,
         false, false, false, false},
        {"0287 without the ranges' column", Installation::fixed("028700", tableColumns({"ccodeductm"}), procs), {}, false,
         false, false, false, false},
        {"0287 without the procedure", Installation::fixed("028700", all, {sp::kEntryTypesProcedure}),
         {"ctipasiisr", "cexcplaisr", "cmansalcus"}, false, false, false, false, false},
        {"0011", Installation::fixed("001100", all), {"cexcplaisr", "cmansalcus", "comitinter"}, false, false, false, false,
         false},
        {"0246", Installation::fixed("024600"), {}, true, false, false, false, false},
        {"0267", Installation::fixed("026700"), {}, false, true, false, false, false},
        {"0035", Installation::fixed("0035"), {}, false, true, false, false, false},
        {"0094", Installation::fixed("009401"), {}, false, true, false, false, false},
        {"0265", Installation::fixed("026500"), {}, false, true, false, false, false},
        {"0181", Installation::fixed("018100"), {}, false, false, true, false, false},
        {"0210", Installation::fixed("021000"), {}, false, false, false, true, false},
        {"0126", Installation::fixed("012600"), {}, false, false, false, false, true},
    };
    const QStringList base = schema::columnNames(schema::memberproducts::parametersRecord());
    // The splits at 57 below depend on this count, so the test stops here instead of reporting
    // every case as wrong. A column added to the record means changing the number here and in both
    // mid() calls.
    ASSERT_EQ(base.size(), 57);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sp::Switches s = sp::Switches::of(c.in);
        const QStringList columns = sp::readColumns(s);
        EXPECT_EQ(columns.mid(0, 57), base);
        // Together with the prefix check this covers the whole list: a column that is extra,
        // missing or out of place fails one of the two.
        EXPECT_EQ(columns.mid(57), c.optional);
        EXPECT_EQ(s.otherPage, c.otherPage);
        EXPECT_EQ(s.incomeTaxProduct, c.incomeTax);
        EXPECT_EQ(s.workerSavings, c.worker);
        EXPECT_EQ(s.employerContribution, c.employer);
        EXPECT_EQ(s.rebuildSurplus, c.rebuild);
        // Every optional control shows exactly when its column is read.
        for (const QString& column : kOptional) {
            // controlOfColumn answers with a pointer that is null for an unbound column, hence the
            // ASSERT before it is followed. The two false arguments switch off the period kind and
            // the transit box, leaving the installation's switches as the sole influence on the
            // result.
            const sp::Control* control = sp::controlOfColumn(column);
            ASSERT_TRUE(control) << column.toStdString();
            EXPECT_EQ(sp::isShown(control->shown, s, false, false), c.optional.contains(column)) << column.toStdString();
        }
    }
    // The surplus by period follows the accounting period kind; the transit user its box.
    const sp::Switches none;
    EXPECT_FALSE(sp::isShown(sp::controlOf("chkccalexcepe")->shown, none, false, false));
    EXPECT_TRUE(sp::isShown(sp::controlOf("chkccalexcepe")->shown, none, true, false));
    EXPECT_FALSE(sp::isShown(sp::controlOf("cmbcusumovtra")->shown, none, false, false));
    EXPECT_TRUE(sp::isShown(sp::controlOf("cmbcusumovtra")->shown, none, false, true));
    // Both flags are on, and still the control stays out of sight. Its column keeps its stored
    // value through a save, as the menu test checks with 'D1'.
    EXPECT_FALSE(sp::isShown(sp::controlOf("txtccalmovdia")->shown, none, true, true)) << "kept hidden";
    EXPECT_FALSE(sp::isWritten("ndiasnocal"));
}

// The four checks, the first that fails answering, with the control the focus goes to.
TEST(ProductParameterRules, SaveChecks) {
    // The inputs are filled by position: transit ticked, its product, its user, APR ticked, its
    // percentage, ALP ticked, its percentage. Values left out keep their defaults, so {} is a
    // screen with nothing ticked. The case "the transit first" lacks product and user and has APR
    // at 0, yet only the product's message comes back.
    const struct { const char* what; sp::SaveInput in; QString message; QString focus; } cases[] = {
        {"nothing ticked", {}, "", ""},
        {"transit without product", {true, "", "ANA"}, "Debe escoger el Producto Transitorio", ""},
        {"transit without user", {true, "0001", ""}, "Debe escoger el usuario de los movimientos transitorios",
         "cmbcusumovtra"},
        {"transit complete", {true, "0001", "ANA"}, "", ""},
        {"APR at 0", {false, "", "", true, Decimal(), false, Decimal()},
         "El porcentaje de capitalización aportes debe de er mayor cero.", "txtnporcenAPR"},
        {"ALP negative", {false, "", "", true, Decimal(5), true, Decimal(-1)},
         "El porcentaje de capitalización ALP debe de ser mayor a cero.", "txtnporcenALP"},
        {"the transit first", {true, "", "", true, Decimal()}, "Debe escoger el Producto Transitorio", ""},
        {"both percentages", {false, "", "", true, Decimal(5), true, Decimal(7)}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sp::Refusal r = sp::firstRefusal(c.in);
        // The texts are compared letter for letter, so a change of wording in the rules must be
        // repeated here. An empty message means the save may go on.
        EXPECT_EQ(r.message, c.message);
        // An empty focus does not mean success: the missing transit product is refused without
        // naming a control.
        EXPECT_EQ(r.focus, c.focus);
    }
}

namespace {

// Prepares the catalog rows that the screen's lists and counters read, and lets a test register
// server procedures that live only as long as the test. The tests then drive the screen through
// its button group and read the outcome back from deparamgen.
class DefpparageTest : public MemberProductsTest {
protected:
    void SetUp() override {
        MemberProductsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this test the inserts below would still run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("0409003", "defpparage", "Parámetros Generales de Productos");
        // Codes 0101 and 0102 share the counter nConsecu03, while 0103 has none. The counter test
        // relies on this: drawing a number for 0101 moves nconsecu03.
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora, cutilconse, cnumeconse) VALUES"
             " ('0101', 'Retiro', '-', 'N', 'nConsecu03'), ('0102', 'Depósito', '+', 'N', 'nConsecu03'),"
             " ('0103', 'Ingreso intereses', '+', 'S', '')");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('010', 'Intereses', 'S'), ('011', 'Otros', 'N')");
        addProduct("0001", "Ahorro navideño", "cacumcuota", {"S"});
        addProduct("0002", "Excedentes", "cacumcuota", {"S"});
        exec("INSERT INTO crtipaccge (ccodtipacc, cdescripci) VALUES ('01', 'Llamada'), ('02', 'Carta')");
        exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('LUIS', 'Luis Soto')");
    }
    void TearDown() override {
        // The catalog is one instance for the whole process. A procedure left in it would turn on
        // switches in later tests, because an installation's optional columns depend on which
        // procedures exist. The removal also runs after tests that registered none.
        for (const char* p : {sp::kEntryTypesProcedure, sp::kTimeSavingsProcedure})
            ServerCatalog::instance().remove(QString::fromLatin1(p));
        MemberProductsTest::TearDown();
    }
    // There is no WHERE because deparamgen holds a single row. The column name goes into the SQL
    // as it is, so pass literals.
    QString column(const QString& col) { return text(QStringLiteral("SELECT %1 FROM deparamgen").arg(col)); }
    std::unique_ptr<defpparage> open() { return openScreen<defpparage>(); }
    // Registers a procedure under the given name whose result set is filled by the callback. The
    // callback is captured by value because the catalog keeps the lambda after this call returns.
    void standIn(const char* name, std::function<bool(Cursor*)> rows) {
        ServerCatalog::instance().addProcedure(QString::fromLatin1(name), [rows](const ServerCall& call) {
            Cursor local;
            // A caller may ask for no rows, leaving call.out null; the local cursor then takes
            // them, so callbacks can write to their argument without checking it.
            return rows(call.out ? call.out : &local);
        });
    }
};
VELNOR_DB_TEST_SUITE(DefpparageTest);

// An empty table gets its one row at the columns' defaults when the screen opens.
TEST_P(DefpparageTest, EmptyTableGetsItsRow) {
    exec("DELETE FROM deparamgen");
    auto s = open();
    ASSERT_TRUE(s->isStarted());
    EXPECT_EQ(number("SELECT COUNT(*) FROM deparamgen"), 1);
    EXPECT_EQ(column("nconsecu01"), "1");
    EXPECT_EQ(column("ccodigoges"), "0000");
    // The inserted row is also loaded into the screen, not just stored: the counter shows its
    // default of 1.
    EXPECT_EQ(get<txtdetalle>(*s, "txtnconsecu10")->value(), Decimal(1));
    // A second opening finds the row and must not add another.
    auto again = open();
    EXPECT_EQ(number("SELECT COUNT(*) FROM deparamgen"), 1);
}

// A new user opens the parameters from the menu and saves them with the keyboard: the
// focus starts on the first counter; the three blank codes, the untouched calculation
// date and the never-written days behave as stored; an empty switch shown ticked is
// saved "S".
TEST_P(DefpparageTest, SavedFromTheMenu) {
    // Each value is chosen to reveal what the save does with it: X1 to X3 must be blanked, while
    // 7, the date, '0102' and 'D1' must come back unchanged.
    exec("UPDATE deparamgen SET ccodexcpos = 'X1', ccodexcneg = 'X2', ccodexccap = 'X3', ndiasnocal = 7, dfeccalint = ?,"
         " cvalidausu = '', ccamprodep = '0102', ccalmovdia = 'D1'",
         {QDateTime(QDate(2024, 5, 31), QTime(0, 0))});
    defpparage* s = openFromMenu<defpparage>("defpparage");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->grp()->prp_descritabla, "Parametro General");
    EXPECT_EQ(s->pages()->tabText(0), "Generales");
    EXPECT_EQ(s->pages()->tabText(1), "Otros parámetros");
    EXPECT_FALSE(s->pages()->isTabEnabled(1));
    EXPECT_TRUE(get<checkboxqx>(*s, "chkcvalidausu")->isChecked()) << "an empty switch shows ticked";
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbccamprodep")->currentText(), "Depósito");
    // The keystrokes below go to whichever widget has the focus, so on a platform that gives the
    // window none the test is skipped, not failed.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(G::Modify), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), get<txtdetalle>(*s, "txtnconsecu01"));
    EXPECT_FALSE(get<txtfechas>(*s, "txtdfeccalint")->isEnabled());
    // Selecting all first makes 25 replace the number in the field; otherwise the digits would be
    // added to it.
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("25");
    // Return is the only save command given here; the group being back in Browse shows that it was
    // carried out.
    pressOnFocus(Qt::Key_Return);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("nconsecu01"), "25");
    for (const char* c : {"ccodexcpos", "ccodexcneg", "ccodexccap"}) EXPECT_EQ(column(c), "") << c;
    EXPECT_EQ(column("ndiasnocal"), "7");
    EXPECT_EQ(conn().scalar("SELECT dfeccalint FROM deparamgen").toDate(), QDate(2024, 5, 31));
    // Nobody touched this box. The stored '' was shown as ticked, and the save writes what is
    // shown.
    EXPECT_EQ(column("cvalidausu"), "S");
    EXPECT_EQ(column("ccamprodep"), "0102");
    EXPECT_EQ(column("ccalmovdia"), "D1");
    // The change leaves exactly one log entry, with action '2'.
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '2'"), 1);
}

// A movement numbered by a shared counter while the screen shows the row keeps its
// number: an untouched counter is not written back, a changed one is refused by name
// while another process moved it, and a changed one that did not move is written.
TEST_P(DefpparageTest, CountersNumberedMeanwhileSurvive) {
    auto s = open();
    // A second connection to the same database plays the other process, so what it commits reaches
    // the table without the open screen knowing.
    auto other = scratch().openAnother();
    // Draws and commits one number for movement 0101. The counter stores the next number to give:
    // the first draw returns 1 and leaves nconsecu03 at 2. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    auto drawOnOther = [&] {
        Transaction tx(*other);
        const qint64 n = movementcounters::draw(*other, "0101");
        EXPECT_TRUE(tx.commit());
        return n;
    };
    // Modify comes before the draw on purpose: the screen still holds 1 for nconsecu03 while the
    // table already has 2. Writing back every field shown would hand out number 1 again.
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    EXPECT_EQ(drawOnOther(), 1);
    get<txtdetalle>(*s, "txtnconsecu04")->setValue(Decimal(40));
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("nconsecu03"), "2") << "the number drawn meanwhile is not given again";
    EXPECT_EQ(column("nconsecu04"), "40");

    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    EXPECT_EQ(drawOnOther(), 2);
    // This time the counter that moved is also the one edited: the table goes from 2 to 3 while
    // the screen asks for 100.
    get<txtdetalle>(*s, "txtnconsecu03")->setValue(Decimal(100));
    // An unrelated change in the same save, so that the snapshot below proves the whole row was
    // refused and not just the counter.
    get<checkboxqx>(*s, "chkccalintpro")->setChecked(true);
    // Cleared so that the comparison below also proves that exactly one message was shown.
    dialogs.clear();
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(s->grp()->runButton(G::Save));
    EXPECT_EQ(dialogs.texts(), QStringList{defpparage::countersMovedMessage({"nconsecu03"})});
    EXPECT_TRUE(dialogs.last().text.contains("Consecutivo #3")) << dialogs.last().text.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Modify);
    ASSERT_TRUE(s->grp()->runButton(G::Cancel));
    // Cancel goes back to the table's present value: 3, after two draws starting from 1, and
    // neither the typed 100 nor the older number.
    EXPECT_EQ(get<txtdetalle>(*s, "txtnconsecu03")->value(), Decimal(3));
}

// Unticking the transit box empties its product and user whatever the lists show;
// unticking the days box sets the days to 0; the transit user shows with its box.
TEST_P(DefpparageTest, TransitAndDays) {
    exec("UPDATE deparamgen SET cvalmovtra = 'S', cprodtrans = '0002', cusumovtra = 'LUIS', cdnoconliq = 'S', ndnoconliq = 15");
    auto s = open();
    // isVisible() is false for every child of a window that is not shown, so the visibility checks
    // need this call.
    s->show();
    auto* user = get<cmbingrsql>(*s, "cmbcusumovtra");
    EXPECT_TRUE(user->isVisible());
    EXPECT_EQ(user->currentText(), "Luis Soto");
    EXPECT_EQ(get<QSpinBox>(*s, "spnndnoconliq")->value(), 15);
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    EXPECT_TRUE(get<QSpinBox>(*s, "spnndnoconliq")->isEnabled());
    get<checkboxqx>(*s, "chkcvalmovtra")->click();
    EXPECT_FALSE(user->isVisible());
    // The two lists react differently to the box: the user disappears, while the product stays in
    // view but disabled.
    EXPECT_FALSE(get<cmbingrsql>(*s, "cmbcprodtrans")->isEnabled());
    get<checkboxqx>(*s, "chkcdnoconliq")->click();
    EXPECT_EQ(get<QSpinBox>(*s, "spnndnoconliq")->value(), 0);
    EXPECT_FALSE(get<QSpinBox>(*s, "spnndnoconliq")->isEnabled());
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("cvalmovtra"), "N");
    EXPECT_EQ(column("cprodtrans"), "");
    EXPECT_EQ(column("cusumovtra"), "");
    EXPECT_EQ(column("cdnoconliq"), "N");
    EXPECT_EQ(column("ndnoconliq"), "0");
    // Ticked again without a user: the second check refuses.
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    get<checkboxqx>(*s, "chkcvalmovtra")->click();
    EXPECT_TRUE(user->isVisible());
    // Index -1 leaves the user empty. The message about the user can appear only if the product
    // list holds a choice, because the product is checked first.
    user->setCurrentIndex(-1);
    EXPECT_FALSE(s->grp()->runButton(G::Save));
    EXPECT_EQ(dialogs.last().text, "Debe escoger el usuario de los movimientos transitorios");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
}

// Opening: the entry types, the list of withdrawals and the collection procedures are
// required; the users are not.
TEST_P(DefpparageTest, OpeningFailures) {
    // Each case takes away one table, so that a single query fails, and states whether the screen
    // still opens. The message must appear in either case.
    const struct { const char* what; const char* table; QString message; bool opens; } cases[] = {
        {"entry types", "cotipasien",
         "Se produjo una incosistencia al seleccionar los tipos de asientos contables.", false},
        {"collection procedures", "plgestione", "No se pudo consultar la tabla de gestiones", false},
        {"users", "geadminusu", "Inconsistencia al seleccionar los usuarios", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO zz_apartada").arg(c.table));
        dialogs.clear();
        defpparage s;
        // EXPECT and not ASSERT: a fatal failure would leave the loop before the table gets its
        // name back.
        EXPECT_EQ(s.start(), c.opens);
        EXPECT_TRUE(dialogs.anyContains(c.message)) << dialogs.texts().join('|').toStdString();
        exec(QStringLiteral("ALTER TABLE zz_apartada RENAME TO %1").arg(c.table));
    }
}

// A database without the optional columns reads and writes none of them and hides their
// controls; with the withholding procedure registered its list takes the procedure's rows.
TEST_P(DefpparageTest, OptionalColumns) {
    // The columns go before the screen is created, because its switches are settled at opening;
    // the second half likewise adds its column and procedure before opening again.
    for (const QString& c : kOptional) exec(QStringLiteral("ALTER TABLE deparamgen DROP COLUMN %1").arg(c));
    setClient("028700");
    {
        auto s = open();
        s->show();
        for (const QString& c : kOptional) {
            EXPECT_FALSE(s->grp()->prp_campostabla.contains(c)) << c.toStdString();
            // The control still exists on the form when its column is missing; it is merely
            // hidden. Code that looks it up by name keeps working.
            QWidget* control = s->form().widget(QString::fromLatin1(sp::controlOfColumn(c)->name));
            ASSERT_TRUE(control);
            EXPECT_FALSE(control->isVisible()) << c.toStdString();
        }
        // Saving without changes is enough: an UPDATE that named a dropped column would fail here.
        ASSERT_TRUE(s->grp()->runButton(G::Modify));
        ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    }
    exec("ALTER TABLE deparamgen ADD COLUMN ctipasiisr VARCHAR(3) NOT NULL DEFAULT ''");
    // The text to show comes first and the code to store second. Code 099 is not among the entry
    // types inserted by the fixture, so finding it in the list and in the saved row proves that it
    // came from the procedure.
    standIn(sp::kEntryTypesProcedure, [](Cursor* out) {
        *out = Cursor({"cdesasien", "ctipasient"});
        out->append({QString("Retención ISR"), QString("099")});
        return true;
    });
    auto s = open();
    s->show();
    EXPECT_TRUE(s->switches().ctipasiisr);
    auto* isr = get<cmbingrsql>(*s, "cmbctipasiisr");
    EXPECT_TRUE(isr->isVisible());
    ASSERT_EQ(isr->count(), 1);
    EXPECT_EQ(isr->itemText(0), "Retención ISR");
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    isr->setCurrentIndex(0);
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("ctipasiisr"), "099");
}

// Client 0287: the product with a percentage by time, its ranges window, and the ranges
// that take the chosen product after the row, in the save's transaction.
TEST_P(DefpparageTest, PercentageByTime) {
    setClient("028700");
    standIn(sp::kTimeSavingsProcedure, [](Cursor* out) {
        *out = Cursor({"cdesdeducc", "ccoddeducc"});
        out->append({QString("Ahorro navideño"), QString("0001")});
        return true;
    });
    // A range that belongs to a product other than the chosen one; the final save must move it to
    // 0001.
    exec("INSERT INTO deranahorr (ccodeductm, nmesdesde, nmeshasta, nporcentaj) VALUES ('0009', 1, 12, 3)");
    auto s = open();
    s->show();
    ASSERT_TRUE(s->switches().cahortiempo);
    auto* list = get<cmbingrsql>(*s, "cmbccodeductm");
    auto* ranges = get<QPushButton>(*s, "cmdrangos");
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(ranges->isEnabled());
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    EXPECT_TRUE(ranges->isEnabled());
    // With no product chosen the button answers with a message and opens no window.
    list->setCurrentIndex(-1);
    ranges->click();
    EXPECT_EQ(dialogs.last().text, "Debe definir primero un ahorro para porcentaje por tiempo.");
    list->setCurrentIndex(0);
    QString product;
    // Starts at -1 so that a window that never opened cannot pass for one with lines.
    int lines = -1;
    // Must be set before the click, which does not return until the modal window closes. The
    // callback fills the window in and accepts it, and hands its findings back through the
    // captured variables.
    script.onModal<defpranaho>([&](defpranaho* w) {
        product = w->product();
        w->addLine();
        // The end month has to be filled in before the next addLine, which starts the new line one
        // month later: 6 here gives 7, read back from the table below.
        w->lines().replace(0, "nmeshasta", qint64(6));
        w->lines().replace(0, "nporcentaj", Decimal(4));
        w->addLine();
        lines = w->lines().rowCount();
        w->lines().replace(1, "nmeshasta", qint64(24));
        w->lines().replace(1, "nporcentaj", Decimal(5));
        EXPECT_TRUE(w->save());
        w->accept();
    });
    ranges->click();
    EXPECT_EQ(product, "0001");
    EXPECT_EQ(lines, 2);
    // The window stores its lines by its own save; they are in the table before the parameters row
    // is saved.
    EXPECT_EQ(text("SELECT COUNT(*) FROM deranahorr WHERE ccodeductm = '0001'"), "2");
    EXPECT_EQ(text("SELECT nmesdesde FROM deranahorr WHERE ccodeductm = '0001' ORDER BY nmesdesde DESC LIMIT 1"), "7");
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("ccodeductm"), "0001");
    EXPECT_EQ(number("SELECT COUNT(*) FROM deranahorr WHERE ccodeductm <> '0001'"), 0) << "every row takes the product";

    // The ranges' update fails: the row rolls back with it.
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    get<txtdetalle>(*s, "txtnconsecu05")->setValue(Decimal(55));
    // Renamed once Modify is running, so the step that fails is the update of the ranges within
    // the save. The 55 typed above must not remain in the row.
    exec("ALTER TABLE deranahorr RENAME TO deranahorr_x");
    // Taken after the rename, so that the rename does not count as a difference.
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(s->grp()->runButton(G::Save));
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo actualizar el producto de los rangos"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    exec("ALTER TABLE deranahorr_x RENAME TO deranahorr");
}

// A broken list of ranges by time is refused and stored nothing.
TEST_P(DefpparageTest, RangesByTimeChecked) {
    Cursor lines({"nmesdesde", "nmeshasta", "nporcentaj"});
    lines.append({qint64(1), qint64(6), Decimal(4)});
    EXPECT_EQ(defpranaho::firstBrokenLine(lines), -1);
    lines.append({qint64(6), qint64(12), Decimal(4)});
    EXPECT_EQ(defpranaho::firstBrokenLine(lines), 1);
    // 13 fits neither the 6 before it nor the line's own end, 12. The answer gives the line and
    // not the reason.
    lines.replace(1, "nmesdesde", qint64(13));
    EXPECT_EQ(defpranaho::firstBrokenLine(lines), 1);
    // Months 7 to 12 now follow on correctly, which leaves the negative percentage as the sole
    // cause.
    lines.replace(1, "nmesdesde", qint64(7));
    lines.replace(1, "nporcentaj", Decimal(-1));
    EXPECT_EQ(defpranaho::firstBrokenLine(lines), 1);
    defpranaho w("0001", nullptr);
    ASSERT_TRUE(w.start());
    w.addLine();
    // An end month of 0 comes before any month a range can cover, so save() refuses and the table
    // stays empty.
    w.lines().replace(0, "nmeshasta", qint64(0));
    EXPECT_FALSE(w.save());
    EXPECT_EQ(dialogs.last().text, defpranaho::brokenMessage());
    EXPECT_EQ(number("SELECT COUNT(*) FROM deranahorr"), 0);
}

// Client 0246: the second page with its two percentages, shown while their box is ticked
// and checked at the save.
TEST_P(DefpparageTest, OtherPageFor0246) {
    setClient("024600");
    auto s = open();
    s->show();
    EXPECT_TRUE(s->pages()->isTabEnabled(1));
    // A tab widget hides the pages that are not current, so without this the field would count as
    // invisible whatever its box says.
    s->pages()->setCurrentIndex(1);
    auto* field = get<txtdetalle>(*s, "txtnporcenAPR");
    EXPECT_FALSE(field->isVisible());
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    get<checkboxqx>(*s, "chkcusaporAPR")->click();
    EXPECT_TRUE(field->isVisible());
    // Ticking the box leaves the percentage at 0, which the save check refuses; 12.5 then passes.
    EXPECT_FALSE(s->grp()->runButton(G::Save));
    EXPECT_EQ(dialogs.last().text, "El porcentaje de capitalización aportes debe de er mayor cero.");
    field->setValue(Decimal::fromString(u"12.5"));
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("cusaporAPR"), "S");
    EXPECT_EQ(conn().scalar("SELECT nporcenAPR FROM deparamgen").toDecimal(), Decimal::fromString(u"12.50"));
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    get<checkboxqx>(*s, "chkcusaporAPR")->click();
    EXPECT_FALSE(field->isVisible());
    // Unticking resets the percentage and does not just hide it, so the next save stores 0 in
    // place of the earlier 12.5.
    EXPECT_EQ(field->value(), Decimal());
    ASSERT_TRUE(s->grp()->runButton(G::Save));
    EXPECT_EQ(conn().scalar("SELECT nporcenAPR FROM deparamgen").toDecimal(), Decimal());
}

}  // namespace
