// The accounting parameters screen cofparamet driven as the user drives it: each page's
// controls in and out of the row, the stage locks of the books, the account checks and
// searches, the box checks, the save checks, the base-salary log written in the save's
// transaction, the feature probes and the client variants.
#include "Screenshots.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/PublicVariables.h"
#include "clases/maintenance/cmgmantsim.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/reference/cofparamet.h"
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The code the rights rows are stored under and the one the sign-in globals carry. The
// registration test at the end expects the same literal for the screen's option, so a changed
// option code has to be changed in both places.
const QString kOption = QStringLiteral("0101006");
// Names of server procedures the screen probes for. The two probe procedures, for usury and for
// the exchange difference, are added and removed by the tests to switch a feature on and off.
// kInsLog goes the other way: one test removes it to see a save without a log, and registering the
// accounting routines again puts it back.
const QString kUsuryProcedure = QStringLiteral("USP_Gen_ActualizacionSalariosAsociados");
const QString kIsrProcedure = QStringLiteral("Usp_Gen_Conta_GetAsiISRDifCam_Filter");
const QString kInsLog = QStringLiteral("USP_INS_Contabilidad_Bitacora_cobitasalb");
using G = MaintenanceGroup;

// The screen and its controls, found as a test finds them: by objectName.
struct Screen {
    // Owns the form, and with it the widgets the getters return, so a pointer from a getter is
    // good only while this Screen lives. In a test that writes s = open() a second time, the new
    // screen has already started when the old one is destroyed, and pointers taken from the old
    // one must not be used after that.
    std::unique_ptr<cofparamet> form = std::make_unique<cofparamet>();

    // Searches the form's whole tree of children by objectName and type. A wrong name is recorded
    // as a failure and null is returned, because a fatal ASSERT cannot stand in a function that
    // returns a value. Most callers dereference the result at once, so a control renamed in the
    // form has to be renamed here too.
    template <class T = QWidget>
    T* get(const QString& name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // The getters differ in what they expect. Those with a column parameter add the control's
    // prefix themselves, so chk("cactivafec") finds "chkcactivafec". Those with a name parameter,
    // such as box, amount and date, need the full object name, as in "txtcmascaraco". The column's
    // upper and lower case counts, as in chk("cIsrDifCam").
    checkboxqx* chk(const QString& column) const { return get<checkboxqx>("chk" + column); }
    cmbingrsql* list(const QString& column) const { return get<cmbingrsql>("cmb" + column); }
    txttexcarc* box(const QString& name) const { return get<txttexcarc>(name); }
    txtcuecont* account(const QString& column) const { return get<txtcuecont>("txt" + column); }
    txttexcarc* description(const QString& column) const { return get<txttexcarc>("txtdes" + column); }
    txtdetalle* amount(const QString& name) const { return get<txtdetalle>(name); }
    txtfechas* date(const QString& name) const { return get<txtfechas>(name); }
    QSpinBox* year(const QString& column) const { return get<QSpinBox>("spn" + column); }
    optiongroupqx* options(const QString& column) const { return get<optiongroupqx>("opt" + column); }
    QTabWidget* pages() const { return get<QTabWidget>("pgfparametros"); }
    cmgmantsim* grp() const { return form->grp(); }

    bool press(int button) { return grp()->runButton(button); }
    // What the user's pick in a list does: the item chosen and the list's own reaction.
    void pick(cmbingrsql* l, const QString& code) {
        // The list must be open to the user first, since setting a value from code would also work
        // on a locked list and hide a missing unlock.
        ASSERT_TRUE(l->isEnabled()) << l->objectName().toStdString();
        ASSERT_TRUE(l->setValue(code)) << l->objectName().toStdString() << " " << code.toStdString();
        // A combo box emits activated when a user picks an item and stays silent when code sets
        // the index. The signal is therefore emitted by hand, or the reactions tied to a pick,
        // such as filling in the range's description, would not run. The ASSERTs above leave just
        // this helper; the calling test goes on after a failure.
        emit l->activated(l->currentIndex());
    }
    // Picks by the caption the user reads rather than by code, so that the code found in the
    // database after the save tests the list's own mapping, for instance "Marzo" to "03".
    void pickMonth(cmbingrsql* l, const QString& caption) {
        const int i = l->findText(caption);
        ASSERT_GE(i, 0) << caption.toStdString();
        l->setCurrentIndex(i);
        emit l->activated(i);
    }
    QStringList tabTexts() const {
        QStringList out;
        for (int i = 0; i < pages()->count(); ++i) out << pages()->tabText(i);
        return out;
    }
    // Shown on the screen: visible on its page, and the page is one of the tabs (any tab,
    // not only the current one); visible on the form for what lies beside the pages.
    bool shown(QWidget* w) const {
        if (!w) return false;
        for (QWidget* p = w; p && p != form.get(); p = p->parentWidget())
            if (pages()->indexOf(p) >= 0) return p == w || w->isVisibleTo(p);
        // Reached when no ancestor is a current tab. If the climb still meets the tab widget, the
        // control sits on a page taken out of the tabs, such as the estimation page for most
        // clients, and the user cannot reach it. What remains lies beside the pages and is judged
        // against the form.
        for (QWidget* p = w; p && p != form.get(); p = p->parentWidget())
            if (p == pages()) return false;   // on a page that is no longer a tab
        return w->isVisibleTo(form.get());
    }
};

// Base of the database tests, run once per engine. SetUp signs a user in and seeds rights and
// years; the helpers then change rows, client or area code; open() starts a screen on that state;
// the test works its controls and reads the stored row back through param and text. The state has
// to be set before open(), since the tests expect locks, shown boxes and descriptions to reflect
// what the screen found when it started.
class CofparametTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    // Built from a reference to dialogs, so it must be declared after it: members are constructed
    // in this order and destroyed in reverse, which keeps the recorder alive for as long as it is
    // installed.
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the lines below would go on to use a connection that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        // The option code is handed over with four trailing blanks, while the rights rows below
        // hold it without them. Modify succeeds in the other tests only if the rights look-up
        // matches the two.
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "cofparamet";
        // This description is what the tests later expect as the window title and as the title of
        // the message about the closing snapshots.
        g.vpbc_detaaplica = "Parámetros Especiales";
        g.vpbc_imputmasca = "9-999-99-99";
        // Five rights, one row per level. Level 3 is the one ModifyNeedsTheRight deletes to have
        // the modify button refused.
        for (int level : {1, 2, 3, 4, 5})
            conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)",
                        {"ANA", kOption, level});
        // There is no WHERE because the parameters table is treated as a single row here and in
        // param(). The four years get a known value, so tests that expect 2024 do not depend on
        // the base data.
        exec("UPDATE coparametr SET ciniperiod = '2024', cfinperiod = '2024', ciniperpre = '2024', cfinperpre = '2024'");
    }

    void TearDown() override {
        // The catalogue is the program's: put back what a test changed.
        ServerCatalog& catalog = ServerCatalog::instance();
        // The catalogue is one object for the whole process, so a procedure left in it would
        // switch a feature on for the tests that follow. The two probe procedures are taken out
        // first, and registering the accounting routines then restores the insert procedure of the
        // salary log. This comes before the base TearDown and also runs after a test that failed
        // halfway.
        catalog.remove(kUsuryProcedure);
        catalog.remove(kIsrProcedure);
        schema::registerAccountingRoutines(catalog);
        DbTest::TearDown();
    }

    // A statement that fails is reported with its SQL and the engine's own text. The ASSERT ends
    // this helper and not the test that called it, so later failures in the same test may be mere
    // consequences of the first one reported.
    void exec(const QString& sql, const Params& params = {}) {
        ASSERT_TRUE(conn().exec(sql, params)) << sql.toStdString() << ": " << conn().lastError().toStdString();
    }
    void setClient(const QString& code) { globalsForUpdate().velnor.pcodigocliente = code; }
    void setAreaCode(const QString& code) { exec("UPDATE gecompania SET ccodareate = ?", {code}); }
    void addCurrency(const QString& code, const QString& name) {
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES (?, ?, '$')", {code, name});
    }
    // The flags go to cmanconsec, cutilconta and cresumeasi in that order, and the consecutive
    // number starts at 1. With the defaults the type appears in the closing-type list; offered "S"
    // keeps it out of that list, and summary "S" is what puts it in the list of summary types.
    void addType(const QString& code, const QString& name, const QString& numbered = "S",
                 const QString& offered = "N", const QString& summary = "N") {
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec, cutilconta, cresumeasi)"
             " VALUES (?, ?, 1, ?, ?, ?)",
             {code, name, numbered, offered, summary});
    }
    // The first letter of the code carries meaning for the screen: a range "U1" is offered as the
    // profit range, while "P1" is not.
    void addRange(const QString& code, const QString& name) {
        exec("INSERT INTO corangos (ctiporango, cdescripci) VALUES (?, ?)", {code, name});
    }
    // Two things decide which box accepts the account: the first letter of its range, and posting,
    // where "N" makes it a header account. Headers are refused by the accumulated-profit box but
    // accepted by the estimation accounts.
    void addAccount(const QString& code, const QString& range, const QString& name, const QString& posting = "S") {
        exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci, cauxiliarc) VALUES (?, ?, ?, ?)",
             {code, range, name, posting});
    }
    // The three tables of entry lines share these columns, so one helper serves them. The table
    // name is put into the text because a table cannot be a bound parameter. The line names an
    // account that need not be in the chart, which the history case with an empty chart relies on.
    void addLine(const QString& table) {
        exec(QStringLiteral("INSERT INTO %1 (cnumasient, ccuentacon, ctipomovim, ctipasient)"
                            " VALUES ('0000000001', '1-101-01-01', 'D', '001')").arg(table));
    }
    void addSnapshot() {
        exec("INSERT INTO cocatahist (ccuentacon, dfechacata, cmescierre) VALUES ('1-101-01-01', ?, '01')",
             {QDateTime(QDate(2024, 1, 31), QTime(23, 0))});
    }

    // The column name goes into the SQL text, so it must come from the test's own literals. The
    // value comes back as the engine gives it, which lets tests tell null from an empty string;
    // text() is for columns where only the text counts.
    Value param(const QString& column) { return conn().scalar(QStringLiteral("SELECT %1 FROM coparametr").arg(column)); }
    QString text(const QString& column) { return param(column).toString(); }
    Cursor log() {
        Cursor c;
        // Ordered by start and then by nidbitsal, so that two periods starting at the same moment
        // still come back in a fixed order and the tests can address them as row 0 and row 1.
        EXPECT_TRUE(conn().exec("SELECT dfechinici, dfechfinal, nsalbaserf, ccodigousu FROM cobitasalb"
                                " ORDER BY dfechinici, nidbitsal",
                                {}, &c));
        return c;
    }

    // Starts the screen and compares the result with what the test expects, printing the dialogs
    // shown if they differ. It returns the screen even when the start was refused; a caller that
    // ignores the result, as OpeningFailures does, destroys the form at the end of that statement.
    std::unique_ptr<Screen> open(bool expectStarted = true) {
        auto s = std::make_unique<Screen>();
        EXPECT_EQ(s->form->start(), expectStarted) << dialogs.texts().join('|').toStdString();
        return s;
    }
    std::string shownTexts() const { return dialogs.texts().join('|').toStdString(); }
};

// ---------------------------------------------------------------------------- pages

// Page "Generales": each control goes into its column in its stored form (masks trimmed,
// switches "S"/"N", the budget lock inverted, lists their codes, the deferred-expenses
// date at midnight); the budget years follow the accounting years; the preliminary date
// is shown and never written; the period kind reaches the application object.
TEST_P(CofparametTest, GeneralPageSavesEachControlInItsStoredForm) {
    addCurrency("002", "Dólar");
    addType("010", "Gastos diferidos");
    addType("020", "Resumen histórico", "S", "N", "S");
    const QDateTime preliminary(QDate(2024, 5, 31), QTime(17, 30));
    // The budget years are set apart from the accounting years of 2024 on purpose. The save must
    // bring both back to 2024, which proves that they are copied and not merely left alone. The
    // preliminary date gets a time of 17:30 for a similar reason, checked after the save.
    exec("UPDATE coparametr SET ciniperpre = '1999', cfinperpre = '2001', dfechpreli = ?", {preliminary});
    auto s = open();
    EXPECT_EQ(s->form->windowTitle(), "Parámetros Especiales");
    EXPECT_EQ(s->box("txtcmascaraco")->text(), "9-999-99-99");
    EXPECT_EQ(s->date("txtdfechpreli")->date(), preliminary.date());
    EXPECT_FALSE(s->chk("gastosdif")->isChecked()) << "no deferred-expenses type stored";
    EXPECT_TRUE(s->chk("cblockpres")->isChecked() == false) << "stored S: editable, box unticked";
    for (QWidget* w : std::initializer_list<QWidget*>{s->chk("cactivafec"), s->box("txtcmascaraco"), s->list("cmonelocal"),
                                                      s->options("ntipoperio"), s->list("ctipresumen")})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " locked while browsing";

    ASSERT_TRUE(s->press(G::Modify));
    EXPECT_FALSE(s->list("ctipasigas")->isEnabled()) << "opens only with the sub-module";
    EXPECT_FALSE(s->box("txtcnomdbparl")->isEnabled()) << "opens only with the parallel books";
    EXPECT_FALSE(s->date("txtdfechpreli")->isEnabled()) << "never edited here";
    // Blanks are put before, after or on both sides of the masks so that the stored values show
    // the trimming: "  9-99-999  " must come back as "9-99-999". The texts are set without running
    // the box's own check, which has its own test.
    s->box("txtcmascaraco")->setText("  9-99-999  ");
    s->box("txtcmascaramo")->setText("999,999.99 ");
    s->box("txtcmascarapo")->setText(" 99.99");
    s->pick(s->list("cmonelocal"), "001");
    s->pick(s->list("cmonerefer"), "002");
    // A click flips whatever was loaded, so the expected letters depend on the starting state:
    // eleven of these begin unticked and end as "S". cblockpres also begins unticked but is stored
    // inverted, so its click gives "N". cincdomres is left out on purpose and must still be "N"
    // afterwards.
    for (const char* column : {"cactivafec", "cmodctacon", "cmoddescta", "cciepremes", "cutiasifor", "ctraprepro",
                               "cblockpres", "cciemonext", "cordpartac", "cvalinclct", "cincsabres", "cactrlpres"})
        s->chk(column)->click();
    s->options("ntipoperio")->option(2)->click();
    s->options("ntiporeser")->option(2)->click();
    s->pick(s->list("ctipresumen"), "020");
    // This box has no column of its own: it is ticked when a deferred-expenses type is stored.
    // Ticking it by hand opens the type list and the date, so the order here matters, as pick()
    // fails on a list that is still locked.
    s->chk("gastosdif")->click();
    ASSERT_TRUE(s->list("ctipasigas")->isEnabled());
    s->pick(s->list("ctipasigas"), "010");
    s->date("txtdfecciegas")->setDate(QDate(2024, 6, 15));
    s->chk("cusaconpar")->click();
    ASSERT_TRUE(s->box("txtcnomdbparl")->isEnabled());
    s->box("txtcnomdbparl")->setText("  paralela ");
    ASSERT_TRUE(s->press(G::Save)) << shownTexts();

    const std::pair<const char*, const char*> expected[] = {
        {"cmascaraco", "9-99-999"}, {"cmascaramo", "999,999.99"}, {"cmascarapo", "99.99"}, {"cmonelocal", "001"},
        {"cmonerefer", "002"},      {"cactivafec", "S"},          {"cmodctacon", "S"},     {"cmoddescta", "S"},
        {"cciepremes", "S"},        {"cutiasifor", "S"},          {"ctraprepro", "S"},     {"cblockpres", "N"},
        {"cciemonext", "S"},        {"cordpartac", "S"},          {"cvalinclct", "S"},     {"cincsabres", "S"},
        {"cincdomres", "N"},        {"cactrlpres", "S"},          {"ctipresumen", "020"},  {"ctipasigas", "010"},
        {"cusaconpar", "S"},        {"cnomdbparl", "paralela"},   {"ciniperpre", "2024"},  {"cfinperpre", "2024"},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(text(column), value) << column;
    EXPECT_EQ(param("ntipoperio").toInt(), 2);
    EXPECT_EQ(param("ntiporeser").toInt(), 2);
    // The date box holds no time, so a day such as 15 June is stored as 00:00 of that day.
    EXPECT_EQ(param("dfecciegas").toDateTime(), QDateTime(QDate(2024, 6, 15), QTime(0, 0)));
    // Still 31 May at 17:30. A screen that wrote the box back would keep the day but lose the
    // time, so comparing the full moment catches a write that a comparison of dates would miss.
    EXPECT_EQ(param("dfechpreli").toDateTime(), preliminary);
    // The period kind also has to reach the application object after the save. It is checked again
    // below with option 1, so a value that was already right by chance cannot pass both times.
    EXPECT_EQ(globals().velnor.ntipoperio, 2);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '2'").toInt(), 1);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse);
    EXPECT_FALSE(s->chk("cactivafec")->isEnabled()) << "locked again after the save";
    EXPECT_TRUE(s->chk("gastosdif")->isChecked()) << "a stored type shows the sub-module in use";
    EXPECT_TRUE(s->chk("cblockpres")->isChecked());

    // Unticking the two switches empties and locks what hangs from them; the save stores
    // no type and no date (null) and an empty name.
    ASSERT_TRUE(s->press(G::Modify));
    // Open at once this time, without a click, because the stored type "010" loads the sub-module
    // as ticked.
    EXPECT_TRUE(s->list("ctipasigas")->isEnabled());
    s->chk("gastosdif")->click();
    EXPECT_TRUE(s->list("ctipasigas")->value().isNull());
    EXPECT_TRUE(s->date("txtdfecciegas")->isBlank());
    EXPECT_FALSE(s->list("ctipasigas")->isEnabled());
    EXPECT_FALSE(s->date("txtdfecciegas")->isEnabled());
    s->chk("cusaconpar")->click();
    EXPECT_TRUE(s->box("txtcnomdbparl")->text().isEmpty());
    EXPECT_FALSE(s->box("txtcnomdbparl")->isEnabled());
    s->options("ntipoperio")->option(1)->click();
    ASSERT_TRUE(s->press(G::Save)) << shownTexts();
    // The emptied values are stored in two ways: the type and the date as null, the database name
    // as an empty string. Testing the type through text() would not tell the two apart.
    EXPECT_TRUE(param("ctipasigas").isNull());
    EXPECT_TRUE(param("dfecciegas").isNull());
    EXPECT_EQ(text("cusaconpar"), "N");
    EXPECT_EQ(text("cnomdbparl"), "");
    EXPECT_EQ(globals().velnor.ntipoperio, 1);
    EXPECT_TRUE(dialogs.empty()) << shownTexts();
}

// Page "Fiscales": years and months while the books are empty ("Mes 13" stores "13",
// "Setiembre" "09"), the profit range with its description, then the accounts once the
// chart holds them; stored codes show their descriptions, or say they do not exist.
TEST_P(CofparametTest, FiscalPageYearsMonthsRangeAndAccounts) {
    addRange("U1", "Utilidad del período");
    addRange("P1", "Pasivo");
    addType("003", "Cierre fiscal");
    addType("004", "Planillas", "S", "S");   // offered to other modules: not a closing type
    // Three starting values chosen for their edges: an empty first year, a profit range "U9" that
    // is not registered, and January as current month. The screen must open with them and show a
    // fallback or a message in the box instead of refusing.
    exec("UPDATE coparametr SET ciniperiod = '', crangopyga = 'U9', cmesconact = '01'");
    auto s = open();
    EXPECT_EQ(s->year("ciniperiod")->value(), 2000) << "an empty year shows as 2000";
    EXPECT_EQ(s->year("cfinperiod")->value(), 2024);
    EXPECT_EQ(s->list("cmescierre")->currentText(), "Diciembre");
    EXPECT_EQ(s->list("cmesconact")->currentText(), "Enero");
    EXPECT_EQ(s->box("txtdescrango")->text(), "Rango contable no existe");
    EXPECT_EQ(s->list("crangopyga")->count(), 1) << "only ranges of type U";
    EXPECT_EQ(s->list("ctipasient")->count(), 1) << "only accounting's own types";
    // The list of months is zero-based, so index 12 is the thirteenth entry, the extra accounting
    // month after December.
    EXPECT_EQ(PublicVariables::value("vpbm_cmesconact").toStringList().value(12), "Mes 13");

    ASSERT_TRUE(s->press(G::Modify));
    s->year("ciniperiod")->setValue(2023);
    s->year("cfinperiod")->setValue(2024);
    // Setiembre is the ninth month and must be stored as "09", with its leading zero; the
    // thirteenth entry gives "13" and Marzo "03". The budget years are not touched here, yet they
    // are expected as 2023 and 2024, following the accounting years.
    s->pickMonth(s->list("cmescierre"), "Setiembre");
    s->pickMonth(s->list("cmesconact"), "Mes 13");
    s->pickMonth(s->list("cmespresup"), "Marzo");
    s->pick(s->list("crangopyga"), "U1");
    EXPECT_EQ(s->box("txtdescrango")->text(), "Utilidad del período");
    s->pick(s->list("ctipasient"), "003");
    ASSERT_TRUE(s->press(G::Save)) << shownTexts();
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ciniperiod", "2023"}, {"cfinperiod", "2024"}, {"ciniperpre", "2023"}, {"cfinperpre", "2024"},
             {"cmescierre", "09"}, {"cmesconact", "13"}, {"cmespresup", "03"}, {"crangopyga", "U1"},
             {"ctipasient", "003"}})
        EXPECT_EQ(text(column), value) << column;

    // The chart now holds accounts: the accounts are typed and checked as the user leaves
    // each box; a stored code missing from the chart says so.
    addAccount("3-101-01-01", "P1", "Utilidades acumuladas");
    addAccount("5-101-01-01", "U1", "Resultado del período");
    addAccount("1-101-01-01", "A1", "Caja general");
    addAccount("1-101-01-02", "A1", "Reserva incobrables");
    // A code that looks like a mask and is not in the chart, so the reopened screen has to say
    // that the account does not exist.
    exec("UPDATE coparametr SET cctaincobr = '9-999-99-99'");
    // The screen is opened again because the chart was filled after the first one started, and
    // both the locks and the descriptions of stored accounts are checked as found on opening.
    s = open();
    EXPECT_EQ(s->description("cctaincobr")->text(), "Cuenta no existe en el catálogo contable");
    EXPECT_EQ(s->description("ccuentauti")->text(), "") << "no account stored";
    ASSERT_TRUE(s->press(G::Modify));
    EXPECT_FALSE(s->year("ciniperiod")->isEnabled()) << "the chart holds accounts";
    const std::pair<const char*, const char*> accounts[] = {
        {"ccuentauti", "3-101-01-01"}, {"ccuentapyg", "5-101-01-01"}, {"cctaresliq", "1-101-01-01"},
        {"cctaincobr", "1-101-01-02"}};
    // runValid stands for the user leaving the box. Setting the text alone would leave the
    // description as it was, and the checks on the descriptions below would fail.
    for (const auto& [column, code] : accounts) {
        s->account(column)->setText(code);
        EXPECT_TRUE(runValid(s->account(column))) << column;
    }
    EXPECT_EQ(s->description("ccuentauti")->text(), "Utilidades acumuladas");
    EXPECT_EQ(s->description("cctaincobr")->text(), "Reserva incobrables");
    ASSERT_TRUE(s->press(G::Save)) << shownTexts();
    for (const auto& [column, code] : accounts) EXPECT_EQ(text(column), code) << column;
    EXPECT_TRUE(dialogs.empty()) << shownTexts();
}

// Pages "Firmas" and "Transacciones en Línea": names and positions trimmed, the online
// date at midnight and null when emptied.
TEST_P(CofparametTest, SignaturesAndOnlineDate) {
    auto s = open();
    EXPECT_EQ(s->tabTexts(), QStringList({"Generales", "Fiscales", "Firmas", "Transacciones en Línea"}));
    ASSERT_TRUE(s->press(G::Modify));
    for (int i = 1; i <= 4; ++i) {
        s->box(QStringLiteral("txtcoencabez%1").arg(i))->setText(QStringLiteral("  Nombre %1 ").arg(i));
        s->box(QStringLiteral("txtcodetalle%1").arg(i))->setText(QStringLiteral("Cargo %1   ").arg(i));
    }
    // The length limit is checked on the first name box alone; the texts typed above are far
    // shorter than 30 and do not test it.
    EXPECT_EQ(s->box("txtcoencabez1")->maxLength(), 30);
    s->date("txtdfechatran")->setDate(QDate(2024, 2, 29));
    ASSERT_TRUE(s->press(G::Save)) << shownTexts();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(text(QStringLiteral("coencabez%1").arg(i)), QStringLiteral("Nombre %1").arg(i));
        EXPECT_EQ(text(QStringLiteral("codetalle%1").arg(i)), QStringLiteral("Cargo %1").arg(i));
    }
    EXPECT_EQ(param("dfechatran").toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    ASSERT_TRUE(s->press(G::Modify));
    // An emptied date must be stored as null, not as some default day. The earlier save put 29
    // February 2024 in the column, so the null can only come from this second save.
    s->date("txtdfechatran")->clear();
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_TRUE(param("dfechatran").isNull());
}

// Modify and save are the group's: without the right to modify nothing unlocks, the
// refusal is shown and logged.
TEST_P(CofparametTest, ModifyNeedsTheRight) {
    // Removes the level that modify needs and leaves the other four, so the screen itself still
    // opens and the refusal comes from the button.
    exec("DELETE FROM gederechos WHERE nnivelder = 3");
    auto s = open();
    EXPECT_FALSE(s->press(G::Modify));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "No posee derechos de Modificar Parámetros");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt(), 1);
    EXPECT_FALSE(s->chk("cactivafec")->isEnabled());
    // isHidden tells whether the button itself was hidden. The form is not on display in this
    // test, so asking isVisible would be false for the buttons in use as well and prove nothing.
    for (int hidden : {G::First, G::New, G::Delete, G::Search, G::Print})
        EXPECT_TRUE(s->grp()->button(hidden)->isHidden()) << hidden;
}

// ---------------------------------------------------------------------------- stage locks

// What modify unlocks narrows as the books advance: any account locks the masks,
// currencies, years and profit range; a line not yet posted or in history locks the
// months (a posted line of the month alone does not); a closing snapshot locks the
// period kind. The rest always unlocks; cancel locks everything again.
TEST_P(CofparametTest, StageLocksFollowTheBooks) {
    // The first fields say what the books hold, with a null lineTable for no entry line. The last
    // three say what modify must then open: the set-up controls, the three months and the period
    // kind. Each group depends on its own condition, and the rows vary the conditions apart from
    // one another.
    const struct {
        const char* name;
        bool account;
        const char* lineTable;
        bool snapshot;
        bool setupOpen, monthsOpen, kindOpen;
    } cases[] = {
        {"empty books", false, nullptr, false, true, true, true},
        {"an account in the chart", true, nullptr, false, false, true, true},
        {"a posted line of the month only", true, "codesgaplic", false, false, true, true},
        {"a line not yet posted", true, "codesgnoapli", false, false, false, true},
        {"a line in history, chart empty", false, "codesghist", false, true, false, true},
        {"a closing snapshot only", false, nullptr, true, true, true, false},
        {"everything", true, "codesghist", true, false, false, false},
    };
    for (const auto& c : cases) {
        // The five tables are emptied at the start of each round, so a case holds just the rows it
        // asks for and does not inherit an account or a snapshot from the one before.
        SCOPED_TRACE(c.name);
        for (const char* t : {"cocatalogo", "codesgnoapli", "codesgaplic", "codesghist", "cocatahist"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        if (c.account) addAccount("1-101-01-01", "A1", "Caja");
        if (c.lineTable) addLine(QString::fromLatin1(c.lineTable));
        if (c.snapshot) addSnapshot();
        auto s = open();
        EXPECT_EQ(s->form->lcierres, c.snapshot);
        ASSERT_TRUE(s->press(G::Modify));
        // These are pointers into the screen of this round. They are gathered once and used twice,
        // after modify and after cancel, and must not outlive the round, because the screen is
        // destroyed at its end.
        const std::vector<QWidget*> setup = {s->box("txtcmascaraco"), s->box("txtcmascaramo"), s->box("txtcmascarapo"),
                                             s->list("cmonelocal"), s->list("cmonerefer"), s->year("ciniperiod"),
                                             s->year("cfinperiod"), s->list("crangopyga")};
        for (QWidget* w : setup) EXPECT_EQ(w->isEnabled(), c.setupOpen) << w->objectName().toStdString();
        for (const char* m : {"cmescierre", "cmesconact", "cmespresup"})
            EXPECT_EQ(s->list(m)->isEnabled(), c.monthsOpen) << m;
        EXPECT_EQ(s->options("ntipoperio")->isEnabled(), c.kindOpen);
        const std::vector<QWidget*> always = {
            s->chk("cactivafec"), s->chk("cnofechsup"), s->chk("gastosdif"), s->options("ntiporeser"),
            s->list("ctipresumen"), s->date("txtdfechatran"), s->account("ccuentauti"), s->get("cmdccuentapyg"),
            s->account("cctaresliq"), s->account("cctaincobr"), s->list("ctipasient"), s->box("txtcoencabez4"),
            s->box("txtcodetalle1"), s->amount("txtnSalBaseRF")};
        for (QWidget* w : always) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        ASSERT_TRUE(s->press(G::Cancel));
        for (QWidget* w : setup) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget* w : always) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

// ---------------------------------------------------------------------------- checks

// Leaving a mask box checks its form; a refusal keeps the user in the box.
TEST_P(CofparametTest, MaskChecks) {
    const char* kFormat = "Inconsistencia en el formato de la máscara contable,\nfavor revisar";
    const char* kAccountContent = "El contenido de la máscara no es estrimente '9' o '-', favor revisar";
    const char* kContent = "El contenido de la máscara no es estrictamente nueves,comas o punto, favor revisar";
    const char* kOnePoint = "Debe registrarse solamente un punto para separar los decimales";
    // The boxes follow different rules. The account mask must contain a hyphen and not start with
    // one; after that, characters other than 9 and hyphen are refused. Blanks around it are
    // tolerated, as " 99-9 " shows. The amount mask may be empty and allows one decimal point, so
    // "99.999.99" is refused there, while the percentage mask accepts the same text.
    const struct {
        const char* box;
        const char* mask;
        const char* message;   // null: accepted
    } cases[] = {
        {"txtcmascaraco", "9-999-99-99", nullptr},   {"txtcmascaraco", " 99-9 ", nullptr},
        {"txtcmascaraco", "-999-99", kFormat},       {"txtcmascaraco", "99999", kFormat},
        {"txtcmascaraco", "9-99A-99", kAccountContent}, {"txtcmascaraco", "9-99.99", kAccountContent},
        {"txtcmascaramo", "", nullptr},              {"txtcmascaramo", "99,999,999.99", nullptr},
        {"txtcmascaramo", "99.999.99", kOnePoint},   {"txtcmascaramo", "99-999", kContent},
        {"txtcmascarapo", "99.999.99", nullptr},     {"txtcmascarapo", "999%", kContent},
    };
    auto s = open();
    ASSERT_TRUE(s->press(G::Modify));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.mask + "'");
        // Cleared for each case so that a count of one means one message from this check and not a
        // leftover from the previous mask.
        dialogs.clear();
        s->box(c.box)->setText(QString::fromUtf8(c.mask));
        // The check's result must agree with the table: true where no message is expected and
        // false where one is. False is what keeps the user in the box.
        EXPECT_EQ(runValid(s->box(c.box)), c.message == nullptr);
        if (!c.message) {
            EXPECT_TRUE(dialogs.empty()) << shownTexts();
            continue;
        }
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    }
}

// Each account box accepts only its kind of account; a code that is not accepted (an
// empty one included) is refused with its box's message and emptied, and the user moves
// on; a failed look-up keeps the user in the box.
TEST_P(CofparametTest, AccountChecksAcceptOnlyTheirAccounts) {
    addAccount("3-101-01-01", "P1", "Excedentes por distribuir");
    addAccount("3-201-01-01", "C2", "Patrimonio");
    // A header account with the last segment of its code blank and posting "N". Its range P would
    // suit the accumulated-profit box, so it tests that the range alone is not enough.
    addAccount("3-101-01-  ", "P1", "Excedentes (título)", "N");
    addAccount("5-101-01-01", "U1", "Utilidad del período");
    addAccount("1-101-01-01", "A1", "Caja general");
    const char* kMissing = "Cuenta contable registrada no existe";
    // The same account can be right in one box and wrong in another: "3-101-01-01" of range P is
    // accepted for ccuentauti and cctaincobr and refused for ccuentapyg, which wants a range U.
    // The message or its title also differs by box, so both are in the table.
    const struct {
        const char* column;
        const char* code;
        const char* message;   // null: accepted
        const char* title;
    } cases[] = {
        {"ccuentauti", "3-101-01-01", nullptr, nullptr},
        {"ccuentauti", "3-201-01-01", nullptr, nullptr},
        {"ccuentauti", "5-101-01-01", kMissing, "Mensaje de error"},
        {"ccuentauti", "3-101-01", kMissing, "Mensaje de error"},   // a header account
        {"ccuentauti", "", kMissing, "Mensaje de error"},
        {"ccuentapyg", "5-101-01-01", nullptr, nullptr},
        {"ccuentapyg", "3-101-01-01", "Cuenta contable registrada no existe o no es de utilidad.", "Mensaje de error"},
        {"cctaresliq", "1-101-01-01", nullptr, nullptr},
        {"cctaresliq", "9-101-01-01", kMissing, "Mensaje de error"},
        {"cctaincobr", "3-101-01-01", nullptr, nullptr},
        {"cctaincobr", "1-999-01-01", kMissing, "Mensaje de inconsistencia"},
    };
    auto s = open();
    ASSERT_TRUE(s->press(G::Modify));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.code);
        dialogs.clear();
        s->account(c.column)->setText(c.code);
        // A marker that no account has as its description. If it is still there after the check,
        // the box did not touch its description; an accepted account must replace it and a refused
        // one must empty it.
        s->description(c.column)->setText("antes");
        // True even for a refused code, unlike the mask boxes: the account is emptied, the message
        // shown and the user may go on. False is kept for the look-up that fails, tested further
        // down.
        EXPECT_TRUE(runValid(s->account(c.column)));
        if (!c.message) {
            EXPECT_TRUE(dialogs.empty()) << shownTexts();
            EXPECT_EQ(s->account(c.column)->value(), c.code);
            EXPECT_NE(s->description(c.column)->text(), "antes");
            continue;
        }
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        EXPECT_EQ(s->account(c.column)->value(), "");
        EXPECT_EQ(s->description(c.column)->text(), "");
    }

    // The look-up itself failing keeps the user in the box, with the box's own text.
    exec("ALTER TABLE cocatalogo RENAME TO zzcatalogo");
    const std::pair<const char*, const char*> failing[] = {
        {"ccuentauti", "Error al seleccionar la cuenta del catalogo"},
        {"cctaincobr", "Se produjo una inconsistencia al seleccionar la cuenta del catalogo"}};
    for (const auto& [column, message] : failing) {
        dialogs.clear();
        s->account(column)->setText("1-101-01-01");
        EXPECT_FALSE(runValid(s->account(column))) << column;
        ASSERT_EQ(dialogs.count(), 1) << column;
        EXPECT_EQ(dialogs.last().text, message);
    }
    exec("ALTER TABLE zzcatalogo RENAME TO cocatalogo");
    EXPECT_FALSE(conn().inTransaction());
}

// The search of an account: the window over the chart with its title, headings, widths
// and the box's filter; the picked account goes into the box and is checked.
TEST_P(CofparametTest, AccountSearchOffersOnlyTheBoxsAccounts) {
    addAccount("3-101-01-01", "P1", "Excedentes por distribuir");
    addAccount("3-201-01-01", "C2", "Patrimonio");
    addAccount("5-101-01-01", "U1", "Utilidad del período");
    addAccount("3-101-01-  ", "P1", "Excedentes (título)", "N");
    auto s = open();
    ASSERT_TRUE(s->press(G::Modify));
    QString title;
    QStringList headers, codes;
    QList<int> widths;
    // Queued before the click, because the click opens a modal window and does not return until it
    // closes. The timer then fires inside that window's own event loop, reads the grid, picks a
    // row and accepts. If no such window is active it does nothing, and the comparisons below fail
    // on empty lists.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<BUSQUEDAS*>(QApplication::activeModalWidget());
        if (!w) return;
        title = w->windowTitle();
        auto* grid = w->findChild<QTableView*>("grdbusqueda");
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            headers << grid->model()->headerData(i, Qt::Horizontal).toString();
            widths << grid->horizontalHeader()->sectionSize(i);
        }
        for (int r = 0; r < grid->model()->rowCount(); ++r) codes << grid->model()->index(r, 0).data().toString();
        // Row 1 is the second account, "3-201-01-01". Taking a row other than the first shows that
        // the selection counts and not just the window's default.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        w->aceptar();
    });
    // A way out if the first timer did not close the window: after five seconds the modal dialog
    // is rejected, so the test fails on its checks instead of hanging the run.
    QTimer::singleShot(5000, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
    s->get<QPushButton>("cmdccuentauti")->click();
    EXPECT_EQ(title, "Cuentas Contables");
    EXPECT_EQ(headers, QStringList({"Cuenta", "Descripción"}));
    EXPECT_EQ(widths, QList<int>({120, 450}));
    // Four accounts are in the chart and two are offered. The profit account is left out for its
    // range U, and the header for not being a posting account although its range is P.
    EXPECT_EQ(codes, QStringList({"3-101-01-01", "3-201-01-01"})) << "posting accounts of ranges P and C";
    EXPECT_EQ(s->account("ccuentauti")->value(), "3-201-01-01");
    EXPECT_EQ(s->description("ccuentauti")->text(), "Patrimonio");
    EXPECT_TRUE(dialogs.empty()) << shownTexts();
}

// The save refuses, at its first failing check, with a stop under "Mensaje"; a list of
// currencies or months left without a choice is refused too rather than stored empty.
// Nothing is written and the screen stays in modify.
TEST_P(CofparametTest, SaveRefusedWithoutTheValuesItNeeds) {
    addType("010", "Gastos diferidos");
    // Each case changes an open screen through its own function so that exactly one needed value
    // is missing, and names the message the save must then show. The first two cases are a pair: a
    // date without a type, then a type without a date.
    const struct {
        const char* name;
        std::function<void(Screen&)> change;
        const char* message;
    } cases[] = {
        {"deferred expenses without a type",
         [](Screen& s) {
             s.chk("gastosdif")->click();
             s.date("txtdfecciegas")->setDate(QDate(2024, 6, 30));
         },
         "Debe ingresar el tipo de asiento para gastos diferidos"},
        {"deferred expenses without a date",
         [](Screen& s) {
             s.chk("gastosdif")->click();
             s.pick(s.list("ctipasigas"), "010");
         },
         "Debe ingresar la fecha de cierre para gastos diferidos"},
        {"parallel books without a name",
         [](Screen& s) {
             s.chk("cusaconpar")->click();
             // Blanks alone count as no name, since names are trimmed before they are stored.
             s.box("txtcnomdbparl")->setText("   ");
         },
         "Debe ingresar el nombre de la base de datos"},
        {"no local currency", [](Screen& s) { s.list("cmonelocal")->setCurrentIndex(-1); },
         "Debe seleccionar la moneda local por defecto"},
        {"no reference currency", [](Screen& s) { s.list("cmonerefer")->setCurrentIndex(-1); },
         "Debe seleccionar la moneda para referencia internacional"},
        {"no closing month", [](Screen& s) { s.list("cmescierre")->setCurrentIndex(-1); },
         "Debe seleccionar el mes de cierre fiscal"},
        {"no current month", [](Screen& s) { s.list("cmesconact")->setCurrentIndex(-1); },
         "Debe seleccionar el mes contable actual"},
        {"no budget month", [](Screen& s) { s.list("cmespresup")->setCurrentIndex(-1); },
         "Debe seleccionar el mes actual de presupuesto"},
    };
    auto s = open();
    // A picture of the database before the first attempt. Each refused save is compared with it,
    // which catches a partial write in other tables as well as a changed parameters row.
    const QString before = testdb::snapshot(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(s->press(G::Modify));
        // Gives the save a valid change to write. Without it an unchanged database would not prove
        // that the refusal stopped anything.
        s->box("txtcoencabez1")->setText("Cambio");
        c.change(*s);
        dialogs.clear();
        EXPECT_FALSE(s->press(G::Save));
        ASSERT_EQ(dialogs.count(), 1) << shownTexts();
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, "Mensaje");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_EQ(s->grp()->mode(), G::Mode::Modify);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // Cancel drops the broken values, so the next case starts again from the stored row with
        // one value missing and not two.
        ASSERT_TRUE(s->press(G::Cancel));
    }

    // A stored currency that is not registered leaves its list without a choice: the
    // save asks for one instead of storing an empty code.
    exec("UPDATE coparametr SET cmonerefer = '099'");
    s = open();
    EXPECT_TRUE(s->list("cmonerefer")->value().isNull());
    ASSERT_TRUE(s->press(G::Modify));
    dialogs.clear();
    EXPECT_FALSE(s->press(G::Save));
    EXPECT_EQ(dialogs.last().text, "Debe seleccionar la moneda para referencia internacional");
    s->pick(s->list("cmonerefer"), "001");
    ASSERT_TRUE(s->press(G::Save)) << shownTexts();
    EXPECT_EQ(text("cmonerefer"), "001");
}

// ---------------------------------------------------------------------------- base-salary log

class CofparametSalaryTest : public CofparametTest {
protected:
    // Sets the area code that puts the base salary in use. The guard is repeated because the base
    // class's early return ends its own SetUp and not this one.
    void SetUp() override {
        CofparametTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setAreaCode("506");
    }
    // Modify, a new base salary, save.
    bool saveSalary(Screen& s, const char* amount) {
        if (!s.press(G::Modify)) return false;
        s.amount("txtnSalBaseRF")->setText(QString::fromLatin1(amount));
        return s.press(G::Save);
    }
};

// The first change of the base salary opens the log's first period, even on an empty
// log; a later change closes the period in force at the moment the new one starts; a
// save that leaves the salary as it was writes no row.
TEST_P(CofparametSalaryTest, LogStartsOnAnEmptyLogAndChainsThePeriods) {
    auto s = open();
    EXPECT_TRUE(s->shown(s->amount("txtnSalBaseRF")));
    // One second is allowed on each side of the save, so a start time stored without its fraction
    // of a second still falls between the two marks.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(saveSalary(*s, "500,000.00")) << shownTexts();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(param("nsalbaserf").toDecimal(), Decimal(500000));
    Cursor l = log();
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.value(0, "nsalbaserf").toDecimal(), Decimal(500000));
    EXPECT_EQ(l.value(0, "ccodigousu").toString(), "ANA");
    EXPECT_TRUE(l.value(0, "dfechfinal").isNull());
    const QDateTime firstStart = l.value(0, "dfechinici").toDateTime();
    EXPECT_TRUE(firstStart >= before && firstStart <= after) << firstStart.toString().toStdString();

    // A save that changes a signature and not the salary. The row count must stay at one, so the
    // log depends on the amount having changed and not on the save as such.
    ASSERT_TRUE(s->press(G::Modify));
    s->box("txtcoencabez1")->setText("Otro cambio");
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(log().rowCount(), 1) << "the salary did not change";

    ASSERT_TRUE(saveSalary(*s, "525,000.50")) << shownTexts();
    l = log();
    ASSERT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.value(0, "dfechinici").toDateTime(), firstStart);
    EXPECT_FALSE(l.value(0, "dfechfinal").isNull()) << "the period in force is closed";
    // The end of the first period and the start of the second are the same moment, with neither
    // gap nor overlap: 500,000 holds until the instant 525,000.50 begins. The count below confirms
    // that one period alone is left open.
    EXPECT_EQ(l.value(0, "dfechfinal").toDateTime(), l.value(1, "dfechinici").toDateTime());
    EXPECT_TRUE(l.value(1, "dfechfinal").isNull());
    EXPECT_EQ(l.value(1, "nsalbaserf").toDecimal(), Decimal::fromString(u"525000.50"));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM cobitasalb WHERE dfechfinal IS NULL").toInt(), 1);
    EXPECT_TRUE(dialogs.empty()) << shownTexts();
}

// The log is written inside the save's transaction: a log that cannot be written rolls
// the whole save back, shows the engine's text and leaves the screen in modify.
TEST_P(CofparametSalaryTest, FailingLogLeavesNeitherRowNorLogChanged) {
    auto s = open();
    ASSERT_TRUE(saveSalary(*s, "400,000.00")) << shownTexts();
    // Renaming the user column makes the log's insert fail while the parameters row can still be
    // written. The first save left a period open at 400,000.00, so there is also an earlier row
    // that a half-finished save could have closed.
    exec("ALTER TABLE cobitasalb RENAME COLUMN ccodigousu TO cusuario");
    // Taken after the rename, so the comparison below sees what the refused save did and not the
    // change of the table itself.
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(s->press(G::Modify));
    s->box("txtcoencabez2")->setText("No se guarda");
    s->amount("txtnSalBaseRF")->setText("410,000.00");
    dialogs.clear();
    EXPECT_FALSE(s->press(G::Save));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_FALSE(dialogs.last().text.trimmed().isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before) << "the open period is not closed either";
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(s->grp()->mode(), G::Mode::Modify);
    EXPECT_EQ(s->box("txtcoencabez2")->text(), "No se guarda") << "the user's values stay";
}

// No base salary is read, written or logged unless the column exists and the company's
// area code is "506"; no log without its start column or its insert procedure.
TEST_P(CofparametSalaryTest, BaseSalaryOnlyWhereItApplies) {
    // salaryUsed and logged are separate results: without the start column or the insert
    // procedure, the salary is still shown and saved but no log row appears. " 506 " is accepted
    // and "5060" refused, so the area code is trimmed and compared whole, not by its beginning.
    const struct {
        const char* name;
        const char* area;
        const char* dropColumn;   // of coparametr
        bool logWithoutStart, withoutInsert;
        bool salaryUsed, logged;
    } cases[] = {
        {"area 506", "506", nullptr, false, false, true, true},
        {"area 506 with blanks", " 506 ", nullptr, false, false, true, true},
        {"another area", "5060", nullptr, false, false, false, false},
        {"no area", "", nullptr, false, false, false, false},
        {"log without its start column", "506", nullptr, true, false, true, false},
        {"no insert procedure", "506", nullptr, false, true, true, false},
        {"no salary column", "506", "nSalBaseRF", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAreaCode(QString::fromLatin1(c.area));
        exec("DELETE FROM cobitasalb");
        if (c.logWithoutStart) exec("ALTER TABLE cobitasalb RENAME COLUMN dfechinici TO dinicio");
        if (c.withoutInsert) ServerCatalog::instance().remove(kInsLog);
        if (c.dropColumn) exec(QStringLiteral("ALTER TABLE coparametr DROP COLUMN %1").arg(c.dropColumn));
        const bool hasColumn = !c.dropColumn;
        if (hasColumn) exec("UPDATE coparametr SET nSalBaseRF = 100");
        auto s = open();
        EXPECT_EQ(s->form->prp_creformafi, c.salaryUsed ? "S" : "N");
        EXPECT_EQ(s->shown(s->amount("txtnSalBaseRF")), c.salaryUsed);
        // The row holds 100 in the cases that still have the column, so zero in the box where the
        // salary is not in use shows that it was not read, and 100 after the save shows that the
        // typed 200 was not written.
        EXPECT_EQ(s->amount("txtnSalBaseRF")->value(), c.salaryUsed ? Decimal(100) : Decimal()) << "read only in use";
        ASSERT_TRUE(saveSalary(*s, "200.00")) << shownTexts();
        if (hasColumn) {
            EXPECT_EQ(param("nsalbaserf").toDecimal(), c.salaryUsed ? Decimal(200) : Decimal(100));
        }
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM cobitasalb").toInt(), c.logged ? 1 : 0);
        // The renamed column and the removed procedure are restored within the round, since the
        // cases that follow count on a complete log.
        if (c.logWithoutStart) exec("ALTER TABLE cobitasalb RENAME COLUMN dinicio TO dfechinici");
        if (c.withoutInsert) schema::registerAccountingRoutines(ServerCatalog::instance());
    }
}

// ---------------------------------------------------------------------------- probes and clients

// A column that exists only in some databases: shown, read and written while it exists;
// once dropped its box is hidden and the save goes on without it.
TEST_P(CofparametTest, OptionalColumnsFollowTheirProbe) {
    // Two rounds of the screen for each column, first present and then dropped. A dropped column
    // stays away for the rest of the test, so later rounds also prove that the screen copes with
    // several of them missing.
    for (const char* column : {"cincferres", "caltercuen", "cresliqmul", "cnofechsup"}) {
        SCOPED_TRACE(column);
        exec(QStringLiteral("UPDATE coparametr SET %1 = 'S'").arg(column));
        auto s = open();
        EXPECT_TRUE(s->shown(s->chk(column)));
        EXPECT_TRUE(s->chk(column)->isChecked());
        ASSERT_TRUE(s->press(G::Modify));
        s->chk(column)->click();
        ASSERT_TRUE(s->press(G::Save)) << shownTexts();
        EXPECT_EQ(text(column), "N");

        exec(QStringLiteral("ALTER TABLE coparametr DROP COLUMN %1").arg(column));
        s = open();
        EXPECT_FALSE(s->shown(s->chk(column)));
        // The group's field list must not name the dropped column, whatever its case, or the
        // statements built from that list would fail.
        EXPECT_FALSE(s->grp()->prp_campostabla.contains(column, Qt::CaseInsensitive));
        ASSERT_TRUE(s->press(G::Modify));
        // The column's own name is saved as a signature, a value different for each round, to
        // prove that the save really wrote something.
        s->box("txtcoencabez1")->setText(column);
        ASSERT_TRUE(s->press(G::Save)) << shownTexts();
        EXPECT_EQ(text("coencabez1"), column);
    }
    EXPECT_TRUE(dialogs.empty()) << shownTexts();
}

// The exchange-difference tax box is read and written while its column exists, and shown
// only with the tax table's column, the procedure and the area code "506" as well.
TEST_P(CofparametTest, IsrDifferenceBoxShownOnlyWithItsFeature) {
    // One row with all three conditions and one for each condition missing, which is enough to
    // show that none of them can be left out. The column itself is present in these four rows and
    // is dropped at the end.
    const struct {
        bool table, procedure, area506, shown;
    } cases[] = {
        {true, true, true, true},    {false, true, true, false}, {true, false, true, false},
        {true, true, false, false},
    };
    exec("UPDATE coparametr SET cIsrDifCam = 'S'");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << c.procedure << c.area506);
        exec("DROP TABLE IF EXISTS copadifisr");
        if (c.table) exec("CREATE TABLE copadifisr (cctaisrgas VARCHAR(35))");
        ServerCatalog::instance().remove(kIsrProcedure);
        if (c.procedure) ServerCatalog::instance().addProcedure(kIsrProcedure, [](const ServerCall&) { return true; });
        setAreaCode(c.area506 ? "506" : "");
        auto s = open();
        // True in the four rounds, including those where the box is hidden: this property follows
        // the column, and the visibility needs the other conditions too.
        EXPECT_TRUE(s->form->prp_isrdifcam);
        EXPECT_EQ(s->shown(s->chk("cIsrDifCam")), c.shown);
        EXPECT_TRUE(s->chk("cIsrDifCam")->isChecked()) << "read whether shown or not";
    }
    exec("ALTER TABLE coparametr DROP COLUMN cIsrDifCam");
    auto s = open();
    EXPECT_FALSE(s->form->prp_isrdifcam);
    EXPECT_FALSE(s->shown(s->chk("cIsrDifCam")));
    ASSERT_TRUE(s->press(G::Modify));
    ASSERT_TRUE(s->press(G::Save)) << shownTexts();
}

// The non-deductible salary: (a) the usury-law salary feature is present (member column,
// salary table, area 506, procedure) and net salaries are loaded by hand; (b) client
// 0143 with the special payment capacity, when (a) does not hold.
TEST_P(CofparametTest, NonDeductibleSalaryCases) {
    // shown and usuryLaw differ for client 0143 with the special capacity, who sees the salary
    // although the usury feature does not hold. When both apply, as for "014301", the usury law is
    // reported. That longer code also shows that the client is recognised by its first four
    // characters.
    const struct {
        const char* name;
        const char* client;
        bool salaryTable, procedure, area506;
        const char* leyUsura;
        const char* capacidad;   // null: the column is dropped
        bool shown, usuryLaw;
    } cases[] = {
        {"usury law", "", true, true, true, "S", "N", true, true},
        {"usury law, salaries not loaded by hand", "", true, true, true, "N", "N", false, false},
        {"usury law without the salary table", "", false, true, true, "S", "N", false, false},
        {"usury law without the procedure", "", true, false, true, "S", "N", false, false},
        {"usury law in another country", "", true, true, false, "S", "N", false, false},
        {"client 0143, special capacity", "0143", false, false, false, "N", "S", true, false},
        {"client 0143 under the usury law", "014301", true, true, true, "S", "S", true, true},
        {"client 0143 without special capacity", "0143", false, false, false, "N", "N", false, false},
        {"another client, special capacity", "0144", false, false, false, "N", "S", false, false},
        {"client 0143 without the capacity column", "0143", false, false, false, "N", nullptr, false, false},
    };
    exec("UPDATE coparametr SET nSalMiniLU = 50");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setClient(QString::fromLatin1(c.client));
        exec("DROP TABLE IF EXISTS asbitacsal");
        if (c.salaryTable) exec("CREATE TABLE asbitacsal (cidasociad VARCHAR(20))");
        ServerCatalog::instance().remove(kUsuryProcedure);
        if (c.procedure) ServerCatalog::instance().addProcedure(kUsuryProcedure, [](const ServerCall&) { return true; });
        setAreaCode(c.area506 ? "506" : "");
        exec("UPDATE asparamete SET ccleyusura = ?", {c.leyUsura});
        if (c.capacidad) exec("UPDATE asparamete SET ccapacespe = ?", {c.capacidad});
        else exec("ALTER TABLE asparamete DROP COLUMN ccapacespe");
        auto s = open();
        EXPECT_EQ(s->shown(s->amount("txtnSalMiniLU")), c.shown);
        EXPECT_EQ(s->form->prp_nsalanodeduc, c.usuryLaw ? "S" : "N");
        EXPECT_EQ(s->amount("txtnSalMiniLU")->value(), c.shown ? Decimal(50) : Decimal());
        ASSERT_TRUE(s->press(G::Modify));
        // Typed in hidden boxes too. Where the salary does not apply, the column must still hold
        // the 50 it had before, so what is in the box is not written; where it applies, 75.25 is
        // stored. The 50 is put back for the next round.
        s->amount("txtnSalMiniLU")->setText("75.25");
        ASSERT_TRUE(s->press(G::Save)) << shownTexts();
        EXPECT_EQ(param("nsalminilu").toDecimal(), c.shown ? Decimal::fromString(u"75.25") : Decimal(50));
        exec("UPDATE coparametr SET nSalMiniLU = 50");
    }
}

// The non-deductible salary may not be negative; for client 0362 it carries that
// client's caption.
TEST_P(CofparametTest, NonDeductibleSalaryCheckAndCaption) {
    exec("UPDATE asparamete SET ccapacespe = 'S'");
    // The order matters: the first client sees the salary through the special capacity alone, and
    // the second round then adds the table, procedure, area code and setting of the usury law,
    // which stay in place until the test ends.
    for (const char* client : {"0143", "036201"}) {
        SCOPED_TRACE(client);
        setClient(QString::fromLatin1(client));
        if (QString::fromLatin1(client).startsWith("0362")) {
            // Client 0362 keeps the salary under the usury law.
            exec("CREATE TABLE asbitacsal (cidasociad VARCHAR(20))");
            ServerCatalog::instance().addProcedure(kUsuryProcedure, [](const ServerCall&) { return true; });
            setAreaCode("506");
            exec("UPDATE asparamete SET ccleyusura = 'S'");
        }
        auto s = open();
        auto* box = s->amount("txtnSalMiniLU");
        ASSERT_TRUE(s->shown(box));
        const bool client0362 = QString::fromLatin1(client).startsWith("0362");
        EXPECT_EQ(s->get<QLabel>("lbtsalariono")->text(),
                  client0362 ? "Salario líquido mínimo según política de crédito:" : "Salario no");
        EXPECT_EQ(s->shown(s->get("lbtdeducible")), !client0362);
        ASSERT_TRUE(s->press(G::Modify));
        dialogs.clear();
        // The limit lies at zero: -1.00 is refused and keeps the user in the box, and 0.00 is
        // accepted. The messages were cleared after the opening, so the one counted belongs to
        // this check.
        box->setText("-1.00");
        EXPECT_FALSE(runValid(box));
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, "No se permite un monto negativo.");
        EXPECT_EQ(dialogs.last().title, "Mensaje");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        box->setText("0.00");
        EXPECT_TRUE(runValid(box));
    }
}

// The installation's client switches pages and boxes at the point of use: the
// estimation page (0104), the combined weekend box (0444), the import box (0035), the
// integration entry type and its caption (0362, 0462), the surplus-change account (E039).
// What the user can reach is saved; hidden boxes keep the values loaded.
TEST_P(CofparametTest, ClientVariants) {
    addType("001", "Diario");
    addAccount("1-101-01-01", "P1", "Excedente a distribuir");
    // The flags say what must be on view, and the columns after them what the row must hold once
    // the reachable controls were used. A hidden box that was not touched gives the value reset at
    // the start of the round: "N", an empty text or 0.
    const struct {
        const char* client;
        bool estimation, weekendCombined, import;
        const char* integration;   // caption; null: hidden
        bool surplus;
        // Stored after ticking every reachable weekend box and import box, picking the
        // integration type, typing a percentage of 12.50 and the surplus account.
        const char *sabres, *domres, *fonres, *importasi, *tipasietr, *ctadisexc;
        const char* porceesti;
    } cases[] = {
        {"", false, false, false, nullptr, false, "S", "S", "N", "N", "", "", "0"},
        {"0104", true, false, false, nullptr, false, "S", "S", "N", "N", "", "", "12.5"},
        {"0444", false, true, false, nullptr, false, "S", "S", "S", "N", "", "", "0"},
        {"0035", false, false, true, nullptr, false, "S", "S", "N", "S", "", "", "0"},
        {"0362", false, false, false, "Asiento para integración en línea de tarjeta de crédito", false, "S", "S", "N",
         "N", "001", "", "0"},
        {"046201", false, false, false, "Asiento para integración en línea de sistemas", false, "S", "S", "N", "N",
         "001", "", "0"},
        {"E039", false, false, false, nullptr, true, "S", "S", "N", "N", "", "1-101-01-01", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("client '") + c.client + "'");
        exec("UPDATE coparametr SET cincsabres = 'N', cincdomres = 'N', cincfonres = 'N', cimportasi = 'N',"
             " ctipasietr = '', cctadisexc = '', nporceesti = 0");
        setClient(QString::fromLatin1(c.client));
        auto s = open();
        QStringList tabs{"Generales", "Fiscales", "Firmas", "Transacciones en Línea"};
        if (c.estimation) tabs << "Estimación Contable";
        EXPECT_EQ(s->tabTexts(), tabs);
        EXPECT_EQ(s->shown(s->chk("cincfonres")), c.weekendCombined);
        EXPECT_EQ(s->shown(s->chk("cincsabres")), !c.weekendCombined);
        EXPECT_EQ(s->shown(s->chk("cincdomres")), !c.weekendCombined);
        EXPECT_EQ(s->shown(s->chk("cimportasi")), c.import);
        EXPECT_EQ(s->shown(s->list("ctipasietr")), c.integration != nullptr);
        if (c.integration) {
            EXPECT_EQ(s->get<QLabel>("lbtintegracion")->text(), QString::fromUtf8(c.integration));
        }
        EXPECT_EQ(s->shown(s->account("cctadisexc")), c.surplus);
        EXPECT_EQ(s->form->prp_lctadisexc, c.surplus);

        ASSERT_TRUE(s->press(G::Modify));
        // Clicks just what the user could reach. Clicking a hidden box would change a value that
        // no user of that client could change, and the expected columns would no longer mean
        // anything.
        for (const char* column : {"cincfonres", "cincsabres", "cincdomres", "cimportasi"})
            if (s->shown(s->chk(column))) s->chk(column)->click();
        if (c.integration) s->pick(s->list("ctipasietr"), "001");
        if (c.estimation) {
            EXPECT_FALSE(s->account("cctagasest")->isEnabled()) << "chosen through the search only";
            EXPECT_TRUE(s->get("cmdcctagasest")->isEnabled());
            // Typed as 12.50 and expected as "12.5": the two are compared as decimals, so the
            // engine's number of decimal places does not matter.
            s->amount("txtnporceesti")->setText("12.50");
        }
        if (c.surplus) {
            s->account("cctadisexc")->setText("1-101-01-01");
            EXPECT_TRUE(runValid(s->account("cctadisexc")));
        }
        ASSERT_TRUE(s->press(G::Save)) << shownTexts();
        EXPECT_EQ(text("cincsabres"), c.sabres);
        EXPECT_EQ(text("cincdomres"), c.domres);
        EXPECT_EQ(text("cincfonres"), c.fonres);
        EXPECT_EQ(text("cimportasi"), c.importasi);
        EXPECT_EQ(text("ctipasietr"), c.tipasietr);
        EXPECT_EQ(text("cctadisexc"), c.ctadisexc);
        EXPECT_EQ(param("nporceesti").toDecimal(), Decimal::fromString(QString::fromLatin1(c.porceesti)));
    }
    EXPECT_TRUE(dialogs.empty()) << shownTexts();
}

// Client 0104: the estimation accounts take any account of the chart, are chosen through
// their search and show their description when the row is shown.
TEST_P(CofparametTest, EstimationAccountsOfClient0104) {
    setClient("0104");
    addAccount("6-101-01-  ", "G1", "Gastos (título)", "N");
    addAccount("6-101-01-01", "G1", "Gasto por estimación");
    // The stored code lacks the two blanks that the chart has after the last hyphen. The
    // description must still be found, and the code must be saved back as it was, which the last
    // line checks.
    exec("UPDATE coparametr SET cctagasest = '6-101-01-', cctaestima = ''");
    auto s = open();
    EXPECT_EQ(s->description("cctagasest")->text(), "Gastos (título)") << "a header account is accepted";
    EXPECT_EQ(s->description("cctaestima")->text(), "");
    EXPECT_TRUE(dialogs.empty()) << shownTexts();
    ASSERT_TRUE(s->press(G::Modify));
    // Runs inside the modal search window, as in the search test above. The row is looked for by
    // its code and not by position, because this search also lists the header account and the
    // order is not what is being tested.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<BUSQUEDAS*>(QApplication::activeModalWidget());
        if (!w) return;
        auto* grid = w->findChild<QTableView*>("grdbusqueda");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == "6-101-01-01") grid->setCurrentIndex(grid->model()->index(r, 0));
        w->aceptar();
    });
    QTimer::singleShot(5000, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
    s->get<QPushButton>("cmdcctaestima")->click();
    EXPECT_EQ(s->account("cctaestima")->value(), "6-101-01-01");
    EXPECT_EQ(s->description("cctaestima")->text(), "Gasto por estimación");
    ASSERT_TRUE(s->press(G::Save)) << shownTexts();
    EXPECT_EQ(text("cctaestima"), "6-101-01-01");
    EXPECT_EQ(text("cctagasest"), "6-101-01-");
}

// ---------------------------------------------------------------------------- opening

// A list that cannot be read refuses the screen with its message; the closing snapshots
// that cannot be read only say so, and the period kind stays open.
TEST_P(CofparametTest, OpeningFailures) {
    // Each case breaks one query with a rename and has the statement that repairs it, so the next
    // case finds the schema whole again. The fourth renames just the summary column, so the
    // general list of types still loads and the failure is that of the summary list.
    const struct {
        const char* statement;
        const char* undo;
        const char* message;
    } cases[] = {
        {"ALTER TABLE cotipasien RENAME TO zztipasien", "ALTER TABLE zztipasien RENAME TO cotipasien",
         "No se pudo consultar la tabla de tipos de asientos"},
        {"ALTER TABLE comoneda RENAME TO zzmoneda", "ALTER TABLE zzmoneda RENAME TO comoneda",
         "No se pudo consultar la tabla de tipos de monedas"},
        {"ALTER TABLE corangos RENAME TO zzrangos", "ALTER TABLE zzrangos RENAME TO corangos",
         "No se pudo consultar la tabla de rangos contables"},
        {"ALTER TABLE cotipasien RENAME COLUMN cresumeasi TO zzresume",
         "ALTER TABLE cotipasien RENAME COLUMN zzresume TO cresumeasi",
         "No se pudo consultar la tabla de tipos de asientos de resumen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        exec(QString::fromLatin1(c.statement));
        dialogs.clear();
        open(false);
        // One message exactly: opening must stop at the first list it cannot read and not go on to
        // report others.
        ASSERT_EQ(dialogs.count(), 1) << shownTexts();
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, "ERROR:");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        exec(QString::fromLatin1(c.undo));
    }
    // The refused screens were destroyed as soon as open(false) returned, and the variables they
    // declared for their lists must be gone with them, or the next screen would find leftovers.
    EXPECT_FALSE(PublicVariables::isDeclared("vpbm_cmescierre")) << "released with the refused screen";

    exec("ALTER TABLE cocatahist RENAME TO zzcatahist");
    dialogs.clear();
    auto s = open();
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "No fue posible consultar los cierres contables.");
    EXPECT_EQ(dialogs.last().title, "Parámetros Especiales");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    // With the snapshots unreadable the flag stays false, as if there were no closings, so modify
    // leaves the period kind open. The renamed table is not put back, which is why this part comes
    // last.
    EXPECT_FALSE(s->form->lcierres);
    ASSERT_TRUE(s->press(G::Modify));
    EXPECT_TRUE(s->options("ntipoperio")->isEnabled());
    s->form->close();
    EXPECT_FALSE(PublicVariables::isDeclared("vpbm_cmesconact")) << "released when the screen closes";
}

// Resting the pointer on a label puts its help text, or its fixed tip, in the tip area.
TEST_P(CofparametTest, TipsOfTheLabels) {
    // Six help texts are stored under their keys, each with the key in the text, so a tip taken
    // from the wrong key is seen at once. The other tips in the table are fixed in the screen and
    // have no row here.
    for (const char* key : {"cofparamet001", "cofparamet003", "cofparamet006", "cofparamet015", "cofparamet018",
                            "cofparamet020"})
        exec("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES (?, ?)", {key, QStringLiteral("Ayuda ") + key});
    const std::pair<const char*, const char*> cases[] = {
        {"lbttips", "Ayuda cofparamet001"},
        {"lbtcontable", "Ayuda cofparamet003"},
        {"chkcusaconpar", "Ayuda cofparamet006"},
        {"lbtcnomdbparl", "Ayuda cofparamet006"},
        {"lbtccuentauti", "Ayuda cofparamet015"},
        {"fraCuentas", "Ayuda cofparamet018"},
        {"lbtcargo3", "Ayuda cofparamet020"},
        {"lbtcctaresliq", "Cuenta dereserva de liquidez mantenida en libros, es utilizada para el cálculo de la reserva "
                          "de liquidez."},
        {"lbtcctaincobr", "Cuenta de reserva para incobrables"},
        {"lbtcctadisexc", "Cuenta contable para cambio de excedente a distribuir del Patrimonio a un Pasivo. Es "
                          "utilizada en el proceso de cierre fiscal."},
        {"fraFiscales", "Parámetros nueva Reforma Fiscal"},
        {"lbtdeducible", "Salario base para cálculo del impuesto sobre la renta."},
    };
    auto s = open();
    auto* area = s->get<QLabel>("lbtmensaje");
    for (const auto& [name, tip] : cases) {
        QWidget* w = s->get(name);
        ASSERT_TRUE(w) << name;
        // Emptied before each control, because neighbours can share a tip: chkcusaconpar and
        // lbtcnomdbparl both show cofparamet006, and the second would pass on the first one's
        // text.
        area->clear();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        // The enter event is delivered straight to the widget, so the test needs neither a visible
        // form nor a real pointer.
        QApplication::sendEvent(w, &enter);
        EXPECT_EQ(area->text(), QString::fromUtf8(tip)) << name;
    }
}

// The screen at 1024x768 with every caption whole on every page, for the clients whose
// pages differ (the estimation page, the long salary caption, the integration type, the
// combined weekend box); the picture of the plain installation is kept for a look.
TEST_P(CofparametTest, LayoutFitsAndCaptionsAreWhole) {
    setAreaCode("506");
    exec("UPDATE asparamete SET ccapacespe = 'S'");
    exec("CREATE TABLE asbitacsal (cidasociad VARCHAR(20))");
    ServerCatalog::instance().addProcedure(kUsuryProcedure, [](const ServerCall&) { return true; });
    exec("UPDATE asparamete SET ccleyusura = 'S'");
    // The special capacity and the usury-law settings above hold for all five clients, so the
    // salary box is on the page in each round and its long caption is measured with client 0362.
    // The plain installation comes last.
    for (const char* client : {"0104", "036201", "0444", "E039", ""}) {
        SCOPED_TRACE(std::string("client '") + client + "'");
        setClient(QString::fromLatin1(client));
        auto s = open();
        s->form->resize(1024, 768);
        // Shown and given time to process its events, because sizes are settled by the layout only
        // then. The same is done after changing page, as a page that was not current may still
        // have to be laid out.
        s->form->show();
        QApplication::processEvents();
        // A window cannot be made smaller than its layout's minimum, so a screen that needs more
        // room would end up larger than the size asked for.
        EXPECT_EQ(s->form->size(), QSize(1024, 768)) << "the screen's minimum fits the display";
        for (int page = 0; page < s->pages()->count(); ++page) {
            s->pages()->setCurrentIndex(page);
            QApplication::processEvents();
            QWidget* shownPage = s->pages()->currentWidget();
            const QRect inside(QPoint(0, 0), shownPage->size());
            for (QWidget* w : shownPage->findChildren<QWidget*>()) {
                if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
                const std::string name = w->objectName().toStdString() + " on " + s->pages()->tabText(page).toStdString();
                // The control's corner is translated into the page's coordinates, so a label
                // nested in a group box is measured against the page and not against its box.
                EXPECT_TRUE(inside.contains(QRect(w->mapTo(shownPage, QPoint(0, 0)), w->size()))) << name;
                // A label that wraps does not need the width its size hint suggests, so it is left
                // out of the width and height checks; it has already been checked to lie inside
                // the page.
                if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) continue;
                if (auto* b = qobject_cast<QPushButton*>(w))   // a narrow search button: its text fits
                    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << name;
                else
                    EXPECT_GE(w->width(), w->sizeHint().width()) << name;
                if (qobject_cast<QLabel*>(w)) {
                    EXPECT_GE(w->height(), w->sizeHint().height()) << name << ": lines cut";
                }
            }
        }
        s->pages()->setCurrentIndex(0);
        QApplication::processEvents();
        // The masks' warning, its two sentences on their own lines.
        EXPECT_EQ(s->form->findChild<QLabel*>("lbtadvertencia")->text(),
                  "Asegúrese de establecer una máscara adecuada para cada concepto.\n"
                  "En general, una vez ingresadas no podrán ser modificadas");
        // Limited to one engine and to the empty client code, since otherwise the same picture
        // would be written over by each engine's run.
        if (GetParam() == testdb::Engine::Sqlite && !*client) {   // one picture per run
            saveScreenshot(s->form.get(), QStringLiteral("cofparamet"));
        }
        s->form->close();
    }
}

// The option hangs from the accounting area's "Configuración" menu and opens the screen.
TEST(CofparametRegistration, OptionUnderConfiguracion) {
    // A plain test, without an engine parameter: it needs no connection, as it registers the
    // screens in a registry of its own and reads the entry back.
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    const ScreenInfo* info = registry.find("cofparamet");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->optionCode, "0101006");
    EXPECT_EQ(info->parentCode, accounting::kMenuConfiguracion);
    EXPECT_EQ(info->caption, "Parámetros Especiales");
    // The factory returns a bare pointer to a widget made without a parent, so the test takes
    // ownership. The cast proves that the entry builds this screen and not another one; the screen
    // is created but not started.
    std::unique_ptr<QWidget> w(info->factory({}));
    EXPECT_TRUE(dynamic_cast<cofparamet*>(w.get()));
}

// A parameterised suite does not run until it is instantiated with its engines. The derived salary
// suite counts as a suite of its own and needs its own line, or its tests would not run against
// the databases.
VELNOR_DB_TEST_SUITE(CofparametTest);
VELNOR_DB_TEST_SUITE(CofparametSalaryTest);

}  // namespace
