// The report of loan requests by status: every filter alone over both request tables,
// qualifying or not; the sort column in both directions; the comment column by kind;
// the no-data messages; the screen's switches, range checks, member look-ups and search
// window; the layout read back from PDF.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/frmbusquesql.h"
#include "formas/credit/reports/LoanRequestReport.h"
#include "formas/credit/reports/crfrsolxst.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <set>

namespace {

using namespace credittest;
namespace rq = credit::requests;

// Feeds one small set of loan requests to the statement builder in credit::requests and to the
// crfrsolxst screen, and compares both with results worked out by hand from those rows. SetUp
// writes the rows through the base fixture's connection; the first tests run the built SQL
// directly through selected(), the later ones drive the screen by key and mouse and read the
// fixture's dialogs and reports records. The expected sets, row counts and sort orders all depend
// on the same rows, so changing one inserted value can affect several tests.
class CrfrsolxstTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A return inside the base SetUp only leaves that function, so a skip or fatal failure
        // there has to be tested here before any SQL runs.
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", credit::kOptionSolicitudes, {1, 2, 3, 4, 5});
        // M2 is stored with a leading blank, which the name filter, the sort and the look-up tests
        // each rely on. M3 belongs to request 14 only, so it separates the members the search
        // window offers from those the report lists.
        exec("INSERT INTO asmaestras (cidasociad, cnombreaso, cinstuasoc, cinstdepto, cidivision, ccondlabor, ccondasoci,"
             " ctipoplani) VALUES"
             " ('M1', 'ALVARADO ANA', 'I1', 'D1', 'V1', 'L1', 'C1', 'P1'),"
             " ('M2', ' ZAPATA LUIS', 'I2', 'D2', 'V2', 'L2', 'C2', 'P2'),"
             " ('M3', 'ZEBALLOS', 'I1', 'D1', 'V1', 'L1', 'C1', 'P1')");
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES ('L001', 'Vivienda'), ('L002', 'Consumo')");
        exec("INSERT INTO crstatcred (cstatuscre, cdetastatu) VALUES ('001', 'Al día')");
        exec("INSERT INTO ascategoas (ccodigocat, cdescricat) VALUES ('CAT1', 'General')");
        // One column list serves both request tables, so each row must give its values in this
        // order. The two dates differ on purpose: the range filter works on dfechaform, the date
        // sort on dfesolicre.
        const char* columns = "(cnumsolici, cidasociad, ccodigolin, cstatuscre, nstatusoli, nmontoapro, dfechaform,"
                              " dfesolicre, ccodigocat, ccomentari)";
        // These three rows go into both tables. The numbers mix 9, 10 and A12 so that text order
        // and numeric order give different results, and the formalisation dates sit on or just
        // outside the edges of February 2009.
        const QString rows =
            " VALUES ('9', 'M1', 'L001', '001', 1, 1000.50, '2009-02-01', '2009-01-20 08:00:00', 'CAT1', 'Primera'),"
            " ('10', 'M2', 'L002', '001', 2, 5000.00, '2009-02-28', '2009-01-05 08:00:00', 'CAT1', 'Segunda'),"
            " ('A12', 'M2', 'L001', '001', 1, 200.00, '2009-01-31', '2008-12-01 08:00:00', 'CAT1', '')";
        // Only the current table gets these four. Request 11 is a normal one, a cent below request
        // 9 and formalised the day after February ends. The report must drop the others: 14 names
        // a category that ascategoas lacks, and 15 a member that asmaestras lacks.
        exec(QString("INSERT INTO crsolicred %1").arg(columns) + rows +
             ", ('11', 'M1', 'L002', '001', 3, 1000.49, '2009-03-01', '2009-02-10 08:00:00', 'CAT1', ''),"
             " ('13', 'M1', 'L001', '001', 1, 10, '2009-02-10', '2009-02-10 08:00:00', '', ''),"
             " ('14', 'M3', 'L001', '001', 1, 10, '2009-02-10', '2009-02-10 08:00:00', 'NONE', ''),"
             " ('15', 'NOBODY', 'L001', '001', 1, 10, '2009-02-10', '2009-02-10 08:00:00', 'CAT1', '')");
        exec(QString("INSERT INTO crhsolicre %1").arg(columns) + rows);
    }
    // The request numbers the report selects, as a set.
    std::set<QString> selected(const rq::Choices& c) {
        const rq::Statement st = rq::reportStatement(c);
        Cursor rows;
        // An EXPECT is used because the ASSERT macros of GoogleTest need a function returning
        // void. A failed statement is therefore reported here and the test goes on with whatever
        // rows holds.
        EXPECT_TRUE(conn().exec(st.sql, st.params, &rows)) << conn().lastError().toStdString();
        std::set<QString> out;
        for (int r = 0; r < rows.rowCount(); ++r) out.insert(rows.value(r, "cnumsolici").toString());
        return out;
    }
    crfrsolxst* open() { return openFromMenu<crfrsolxst>("crfrsolxst"); }
    static std::string focusName() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : "none";
    }
};

// Requests 13, 14 and 15 are stored but left out, so an equality with kAll also proves that the
// report drops them.
const std::set<QString> kAll = {"9", "10", "11", "A12"};
// Same as kAll without 11, which exists only in the current table.
const std::set<QString> kHistory = {"9", "10", "A12"};

TEST_P(CrfrsolxstTest, EachFilterAloneOverBothTables) {
    // Fills the unused second bound of the single-value filters, and both bounds where nothing was
    // chosen in a list.
    const Value none;
    // Builds the amount from text, so that 1000.50 and 1000.49 stay exact and never pass through a
    // floating-point value.
    auto d = [](const char* t) { return Value(Decimal::fromString(QString::fromLatin1(t))); };
    auto day = [](int y, int m, int dd) { return Value(QDate(y, m, dd)); };
    auto n = [](qint64 v) { return Value(v); };
    auto t = [](const char* s) { return Value(QString::fromUtf8(s)); };
    struct Case {
        const char* name;
        // The filter's number, shared by Choices::on, filterOf and the check boxes of the screen.
        // 8 has no case because on the screen it is the box for no filter.
        int check;
        rq::Bounds bounds;
        std::set<QString> current;   // kAll when the filter does not qualify
    } cases[] = {
        {"numbers compared as numbers", 1, {n(1), n(10)}, {"9", "10"}},
        {"numbers: one bound zero", 1, {n(0), n(10)}, kAll},
        {"numbers: a reversed range", 1, {n(10), n(1)}, {}},
        {"dates: whole days, both ends", 2, {day(2009, 2, 1), day(2009, 2, 28)}, {"9", "10"}},
        {"dates: one missing", 2, {day(2009, 2, 1), Value(QDate())}, kAll},
        {"ids in text order", 4, {t("M1"), t(" M1 ")}, {"9", "11"}},
        {"ids: only the first", 4, {t("M1"), t("")}, kAll},
        {"names without leading blanks", 5, {t("ZAPATA LUIS"), t("ZAPATA LUIS")}, {"10", "A12"}},
        {"names: A to Z leaves longer Z names out", 5, {t("A"), t("Z")}, {"9", "11"}},
        {"amounts keep their cents", 6, {d("1000.50"), d("5000")}, {"9", "10"}},
        {"amounts: a zero bound", 6, {d("0"), d("5000")}, kAll},
        {"status", 7, {n(1), none}, {"9", "A12"}},
        {"status: none chosen", 7, {none, none}, kAll},
        {"credit line", 3, {t("L002"), none}, {"10", "11"}},
        {"employer", 9, {t("I2"), none}, {"10", "A12"}},
        {"department", 10, {t("D1"), none}, {"9", "11"}},
        {"division", 11, {t("V2"), none}, {"10", "A12"}},
        {"labour condition", 12, {t("L1"), none}, {"9", "11"}},
        {"member condition", 13, {t("C2"), none}, {"10", "A12"}},
        {"payroll type", 14, {t("P1"), none}, {"9", "11"}},
        {"list: none chosen", 14, {none, none}, kAll},
    };
    // Traced for numbers 1 to 10: a text comparison would lose 9, since "9" sorts after "10",
    // while the numeric one gives 9 and 10. For names A to Z, "ZAPATA LUIS" sorts after the bare
    // "Z" and falls out, leaving the requests of ALVARADO ANA, 9 and 11.
    for (const Case& c : cases) {
        for (bool history : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (history ? " (history)" : " (current)"));
            rq::Choices choices;
            choices.history = history;
            choices.on[c.check] = c.bounds;
            std::set<QString> expected;
            // Derives the history result from the current one instead of listing it twice: credit
            // line L002 gives 10 and 11 in the current table and just 10 in the history.
            for (const QString& r : c.current)
                if (!history || kHistory.count(r)) expected.insert(r);
            EXPECT_EQ(selected(choices), expected);
            // The table has no separate flag for qualifying; a filter counts as qualifying when
            // its expected set differs from kAll. A new qualifying case must therefore leave out
            // at least one request. The reversed range fits this: it qualifies and selects
            // nothing.
            EXPECT_EQ(rq::qualifies(*rq::filterOf(c.check), c.bounds), c.current != kAll);
        }
    }
    // No filter at all: every request with its member, line, status and category.
    EXPECT_EQ(selected({}), kAll);
}

// Each case reads back a column whose order is fully determined. Apart from the date case that is
// the sort column itself, so requests with equal keys may come in either order without changing
// the list.
TEST_P(CrfrsolxstTest, TheSortColumnAndDirectionComeFromTheirLists) {
    struct Case {
        int sort;
        const char* column;
        QStringList ascending;
    } cases[] = {
        {0, "cnumsolici", {"10", "11", "9", "A12"}},
        {1, "cnumsolici", {"A12", "10", "9", "11"}},   // by request date, not formalisation
        {2, "ccodigolin", {"L001", "L001", "L002", "L002"}},
        {3, "cidasociad", {"M1", "M1", "M2", "M2"}},
        {4, "cnombreaso", {" ZAPATA LUIS", " ZAPATA LUIS", "ALVARADO ANA", "ALVARADO ANA"}},
        {5, "nmontoapro", {"200.00", "1000.49", "1000.50", "5000.00"}},
    };
    // By number the order is that of text: 10, 11, 9, A12. By request date, 10 (5 January) comes
    // before 9 (20 January), whereas formalisation would put 9 first. By name, the leading blank
    // puts ZAPATA before ALVARADO, although the name filter ignores it. Amounts sort as numbers,
    // or 200.00 would come last but one.
    for (const Case& c : cases)
        for (bool descending : {false, true}) {
            SCOPED_TRACE(rq::sortCaptions()[c.sort].toStdString() + (descending ? " desc" : " asc"));
            rq::Choices choices;
            choices.sort = c.sort;
            choices.descending = descending;
            const rq::Statement st = rq::reportStatement(choices);
            // The direction must be the last word of the statement, so nothing may be appended
            // after the sort.
            EXPECT_TRUE(st.sql.endsWith(descending ? " DESC" : " ASC"));
            QStringList expected = c.ascending;
            // Reversing the ascending list is enough because equal keys show equal values in it.
            if (descending) std::reverse(expected.begin(), expected.end());
            Cursor rows;
            ASSERT_TRUE(conn().exec(st.sql, st.params, &rows));
            QStringList seen;
            for (int r = 0; r < rows.rowCount(); ++r) {
                const Value v = rows.value(r, QString::fromLatin1(c.column));
                // Amounts are written with two decimals to match the expected strings, whatever
                // scale the database returns.
                seen << (v.type() == Value::Type::Decimal ? v.toDecimal().toString(2) : v.toString());
            }
            EXPECT_EQ(seen, expected);
        }
    EXPECT_EQ(rq::sortColumn(99), "s.cnumsolici") << "an index outside the list sorts on the first entry";
}

TEST_P(CrfrsolxstTest, TheCommentColumnOnlyInTheDetailedKind) {
    for (bool detailed : {true, false}) {
        SCOPED_TRACE(detailed ? "detailed" : "summary");
        rq::Choices c;
        c.detailed = detailed;
        const rq::Statement st = rq::reportStatement(c);
        Cursor rows;
        ASSERT_TRUE(conn().exec(st.sql, st.params, &rows));
        // Compares the whole column list, so a column added to the statement must also be added to
        // resultColumns, for both kinds.
        EXPECT_EQ(rows.columns(), rq::resultColumns(detailed));
        EXPECT_EQ(rows.hasColumn("ccomentari"), detailed);
    }
}

TEST_P(CrfrsolxstTest, TheScreenOpensWithoutFiltersAndTheSwitchesShowTheirInputs) {
    crfrsolxst* s = open();
    ASSERT_TRUE(s);
    // The checks below depend on keyboard focus, which Qt gives only within an active window, so
    // without one the test is skipped rather than failed.
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s->windowTitle(), "Solicitudes x Status");
    EXPECT_TRUE(s->check(8)->isChecked());
    // 8 is the Sin Filtro box, the one box that starts checked.
    for (int n = 1; n <= 14; ++n)
        if (n != 8) EXPECT_FALSE(s->check(n)->isChecked()) << n;
    EXPECT_EQ(s->findChild<QComboBox*>("cmborden")->currentText(), "Solicitud");
    EXPECT_EQ(s->findChild<optiongroupqx*>("opgorden")->value(), 1);
    // 2 is the summary kind and 1 the detailed one; the report tests at the end see the same
    // numbers in vlcn_modorepor.
    EXPECT_EQ(s->findChild<optiongroupqx*>("opgtipo")->value(), 2);
    EXPECT_EQ(s->findChild<optiongroupqx*>("opgtabla")->value(), 1);
    EXPECT_FALSE(s->findChild<QWidget*>("txtnombre1")->isVisible());
    auto* lines = s->findChild<cmbingrsql*>("cmblinea");
    ASSERT_EQ(lines->count(), 2);
    EXPECT_EQ(lines->itemText(0), "L001  Vivienda");
    EXPECT_EQ(s->findChild<cmbingrsql*>("cmbstatus")->itemText(5), "Aprobada/No Desembolsada");

    // A range on: its inputs, Sin Filtro cleared, the focus in the first input; the other
    // member filter disabled.
    auto tick = [&](int n) {
        // Space toggles the box that has the focus, so a second tick of the same number switches
        // the filter off. The steps below build on each other, and moving one changes which boxes
        // are on for the rest.
        s->check(n)->setFocus();
        QTest::keyClick(s->check(n), Qt::Key_Space);
    };
    tick(5);
    EXPECT_FALSE(s->check(8)->isChecked());
    EXPECT_TRUE(s->findChild<QWidget*>("txtnombre1")->isVisible());
    EXPECT_EQ(s->findChild<txttexcarc*>("txtnombre1")->value(), "A");
    EXPECT_EQ(s->findChild<txttexcarc*>("txtnombre2")->value(), "Z");
    EXPECT_TRUE(s->findChild<QWidget*>("cmdbusca3")->isVisible());
    // The id and name filters exclude each other: while one is on the other's box is disabled, and
    // it comes back once the first is off.
    EXPECT_FALSE(s->check(4)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->findChild<QWidget*>("txtnombre1"));
    tick(5);
    EXPECT_TRUE(s->check(4)->isEnabled());
    EXPECT_FALSE(s->findChild<QWidget*>("cmdbusca3")->isVisible());
    tick(4);
    EXPECT_FALSE(s->check(5)->isEnabled());
    tick(2);
    tick(6);
    tick(9);
    saveScreenshot(s, "crfrsolxst_filters");
    // At this point 4, 2, 6 and 9 are on. Ticking Sin Filtro must clear them and also release box
    // 5, which 4 was holding disabled.
    tick(8);
    for (int n : {4, 5}) {
        EXPECT_TRUE(s->check(n)->isEnabled());
        EXPECT_FALSE(s->check(n)->isChecked());
    }
    EXPECT_TRUE(s->check(8)->isChecked());

    // A list on: shown with its first entry, the focus in it.
    tick(3);
    EXPECT_TRUE(lines->isVisible());
    EXPECT_EQ(lines->value().toString(), "L001");
    EXPECT_EQ(QApplication::focusWidget(), lines);
    // Off, a range goes back to its reset values.
    tick(1);
    // Typing 5 moves the input away from its reset value; otherwise the check after switching the
    // filter off would prove nothing.
    type(s->findChild<QWidget*>("txtsolicitud1"), "5");
    tick(1);
    EXPECT_EQ(s->findChild<txttexcarc*>("txtsolicitud1")->value(), "1");
    EXPECT_EQ(s->findChild<txttexcarc*>("txtsolicitud2")->value(), "9999999999");
    // Clearing every filter by hand leaves Sin Filtro clear.
    tick(3);
    // Filter 3 was the last one on. Sin Filtro is not ticked again by itself, so a screen with
    // every box clear is a valid state.
    EXPECT_FALSE(s->check(8)->isChecked());
    saveScreenshot(s, "crfrsolxst");
}

TEST_P(CrfrsolxstTest, TheSecondBoundOfARangeMayNotBeBelowTheFirst) {
    crfrsolxst* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    struct Case {
        int check;
        const char* first;
        const char* second;
        const char* low;
        const char* secondLow;
        const char* message;
    } cases[] = {
        {1, "txtsolicitud1", "txtsolicitud2", "20", "9", "El Número no puede ser menor al Primero,Favor Verificar"},
        {2, "txtfechas1", "txtfechas2", "10/02/2009", "09/02/2009", "La Fecha no puede ser menor a la Primera,Favor Verificar"},
        {6, "txtmonto1", "txtmonto2", "100.50", "100.49", "El Monto no puede ser menor al Primero,Favor Verificar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        s->check(c.check)->setFocus();
        QTest::keyClick(s->check(c.check), Qt::Key_Space);
        auto* second = s->findChild<QLineEdit*>(c.second);
        type(s->findChild<QWidget*>(c.first), c.low);
        // Cleared after the first bound is entered, so that the last dialog read below can only
        // come from the second.
        dialogs.clear();
        type(second, c.secondLow);
        // Lets the event loop run, so that any focus change still queued has happened before the
        // focus is checked.
        QTest::qWait(1);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, "Validando...");
        EXPECT_EQ(QApplication::focusWidget(), second) << focusName();
        // An equal second bound is accepted: the focus may now leave the input, where the lower
        // value held it.
        type(second, c.low);
        QTest::qWait(1);
        EXPECT_NE(QApplication::focusWidget(), second);
    }
}

TEST_P(CrfrsolxstTest, AMemberLookupTakesTheStoredValueOrOpensTheSearchWindow) {
    crfrsolxst* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    frmbusquesql* search = s->memberSearch();
    EXPECT_EQ(search->windowTitle(), "Busqueda de los Asociados");
    EXPECT_FALSE(search->isVisible());
    s->check(5)->setFocus();
    QTest::keyClick(s->check(5), Qt::Key_Space);
    auto* name1 = s->findChild<txttexcarc*>("txtnombre1");
    type(name1, "ZAPATA LUIS");
    QTest::qWait(1);
    EXPECT_EQ(name1->value(), "ZAPATA LUIS") << "found without its leading blank";
    EXPECT_FALSE(search->isVisible());

    // An unknown name opens the search window for that input, the report disabled.
    auto* name2 = s->findChild<txttexcarc*>("txtnombre2");
    type(name2, "NADIE");
    QTest::qWait(5);
    ASSERT_TRUE(search->isVisible());
    EXPECT_FALSE(s->isEnabled());
    // Holds the number of the input that asked for the search, matching the 4 of cmdbusca4, the
    // button of the same input.
    EXPECT_EQ(s->vpbn_buscar_0180, 4);
    EXPECT_TRUE(search->findChild<txttexcarc*>("Text1")->value().isEmpty());
    // Members with a current request, M3 has none listed but one current request.
    QStringList members;
    for (int r = 0; r < search->results().rowCount(); ++r) members << search->results().value(r, "cidasociad").toString();
    // Each member appears once, though M1 and M2 have several requests. M3 is offered on the
    // strength of request 14, which the report itself drops, so the search follows a looser rule
    // than the report.
    EXPECT_EQ(members, QStringList({"M1", "M2", "M3"}));
    // Leave: nothing changes.
    search->salir();
    QTest::qWait(1);
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(name2->value(), "NADIE");

    // The search button of the second name; the pick lands there.
    QTest::mouseClick(s->findChild<QPushButton*>("cmdbusca4"), Qt::LeftButton);
    ASSERT_TRUE(search->isVisible());
    EXPECT_FALSE(s->isEnabled());
    // Row 1 is M2, following the order checked above. Its name is stored with a leading blank and
    // must reach the input without it.
    search->findChild<QAbstractItemView*>("GrdConsultSql")->setCurrentIndex(
        search->findChild<QAbstractItemView*>("GrdConsultSql")->model()->index(1, 0));
    search->aceptar();
    QTest::qWait(1);
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(name2->value(), "ZAPATA LUIS");
    EXPECT_EQ(QApplication::focusWidget(), name2);

    // The member id: an exact id keeps the stored one.
    QTest::keyClick(s->check(5), Qt::Key_Space);
    s->check(4)->setFocus();
    QTest::keyClick(s->check(4), Qt::Key_Space);
    type(s->findChild<QWidget*>("txtidentif1"), "M3");
    QTest::qWait(1);
    EXPECT_FALSE(search->isVisible());
    QTest::mouseClick(s->findChild<QPushButton*>("cmdbusca2"), Qt::LeftButton);
    // Accepts without choosing a row. The result is M1, the first row, so the earlier pick of M2
    // does not carry over to this opening.
    search->aceptar();
    QTest::qWait(1);
    EXPECT_EQ(s->findChild<txttexcarc*>("txtidentif2")->value(), "M1");
}

TEST_P(CrfrsolxstTest, PrintsTheReportOrSaysWhyNotByTable) {
    crfrsolxst* s = open();
    ASSERT_TRUE(s);
    // Detailed, sorted on Monto descending, filtered on Estatus "En Estudio".
    s->findChild<QComboBox*>("cmborden")->setCurrentIndex(5);
    QTest::mouseClick(s->findChild<optiongroupqx*>("opgorden")->option(2), Qt::LeftButton);
    QTest::mouseClick(s->findChild<optiongroupqx*>("opgtipo")->option(1), Qt::LeftButton);
    QTest::mouseClick(s->check(7), Qt::LeftButton);
    QTest::mouseClick(s->findChild<QPushButton*>("botonimpresora"), Qt::LeftButton);
    ASSERT_EQ(reports.layouts, QStringList({"crresolxst"}));
    EXPECT_EQ(s->vlcn_modorepor, 1);
    // The status list is left on its first entry, status 1, which selects 9 and A12.
    ASSERT_EQ(reports.rows[0].rowCount(), 2);
    EXPECT_TRUE(reports.rows[0].hasColumn("ccomentari"));
    const QString text = reports.texts[0];
    EXPECT_TRUE(text.contains("Solicitudes x Status")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tipo de reporte: 1")) << text.toStdString();
    // The printed line shows the formats of the layout: day first in the date, and a thousands
    // separator with two decimals in the amount.
    EXPECT_TRUE(text.contains("9 M1 ALVARADO ANA L001 Vivienda 1 Al día 01/02/2009 1,000.50")) << text.toStdString();
    EXPECT_LT(text.indexOf("ALVARADO ANA"), text.indexOf("ZAPATA LUIS")) << "1000.50 before 200.00";

    // Nothing selected: the message of the table chosen.
    struct Case {
        int table;
        const char* message;
    } cases[] = {
        {1, "Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar"},
        {2, "No hay Informacion para ser prosesada en el Reporte, Favor Verificar"},
    };
    s->findChild<cmbingrsql*>("cmbstatus")->setCurrentIndex(4);   // Anulado: no request
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The status filter stays on from the first part, so both tables are asked for a status
        // that no request has.
        QTest::mouseClick(s->findChild<optiongroupqx*>("opgtabla")->option(c.table), Qt::LeftButton);
        dialogs.clear();
        QTest::mouseClick(s->findChild<QPushButton*>("botonimpresora"), Qt::LeftButton);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
    }
    // Still the one report from the first part: neither empty result may reach the printer.
    EXPECT_EQ(reports.layouts.size(), 1);
    // A failed statement says the same.
    exec("ALTER TABLE crhsolicre RENAME TO zz_crhsolicre");
    dialogs.clear();
    QTest::mouseClick(s->findChild<QPushButton*>("botonimpresora"), Qt::LeftButton);
    exec("ALTER TABLE zz_crhsolicre RENAME TO crhsolicre");
    EXPECT_EQ(dialogs.last().text, "No hay Informacion para ser prosesada en el Reporte, Favor Verificar");
}

TEST_P(CrfrsolxstTest, TheSummaryKindLeavesTheCommentOut) {
    crfrsolxst* s = open();
    ASSERT_TRUE(s);
    // Prints with the screen as it opens: no filter, the current table and the summary kind. The
    // four rows are those of kAll.
    QTest::mouseClick(s->findChild<QPushButton*>("botonimpresora"), Qt::LeftButton);
    ASSERT_EQ(reports.layouts, QStringList({"crresolxst"}));
    EXPECT_EQ(s->vlcn_modorepor, 2);
    EXPECT_FALSE(reports.rows[0].hasColumn("ccomentari"));
    EXPECT_EQ(reports.rows[0].rowCount(), 4);
}

// GoogleTest runs TEST_P cases only for a suite that has been instantiated, so the tests above
// depend on this line.
VELNOR_DB_TEST_SUITE(CrfrsolxstTest);

}  // namespace
