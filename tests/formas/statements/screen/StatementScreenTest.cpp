// The statement screen from the menu on both engines: its opening and its refusals, the
// member filters driven with real keys into SelectionFilters (and the members the
// selection keeps), the age and date pairs, the identification window with typed values,
// the comment window's split write, its 250 cut, a failed write and a typed text kept,
// the format set by the screen against one the user picks, the options handed to the run,
// and screenshots of the five windows.
#include "ScreenDriver.h"
#include "ScreenTestHelpers.h"
#include "Keys.h"
#include "StatementRecorder.h"
#include "clases/ScreenHost.h"
#include "Screenshots.h"

#include "clases/controls/FilterChooser.h"
#include "clases/controls/txtfechas.h"
#include "formas/statements/StatementsScreens.h"
#include "formas/statements/screen/ScreenQuestions.h"
#include "formas/statements/screen/ScreenTables.h"
#include "formas/statements/screen/defrestcue.h"
#include "formas/statements/selection/MemberSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace statements;

namespace {

// Decodes the literal as UTF-8 so that accented names such as "chkIdentificación" and texts such
// as "Ñ" compare equal to what the screen holds.
QString s(const char* t) { return QString::fromUtf8(t); }

// Each TEST_P below gets a newly built fixture, so SetUp's rows are there at its start. Tests that
// need other parameters, rows or clients change them before calling open(), because the screen
// takes its defaults while it opens.
class StatementScreenTest : public ScreenDriver {
protected:
    StatementScreenTest() : ScreenDriver(registerStatementsScreens) {}

    void SetUp() override {
        ScreenDriver::SetUp();
        // A skip or a fatal assertion inside the base SetUp only returns from that function, so
        // control still arrives here. Without this check the inserts below would run on a set-up
        // that did not complete.
        if (IsSkipped() || HasFatalFailure()) return;
        // The codes and the names sort differently: by name E2 (BANCO) would come first. The
        // filter test picks rows 0 and 2 and expects E1 and E3, so it also pins the employer list
        // to code order.
        exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'MINISTERIO'), ('E2', 'BANCO'), ('E3', 'MUNICIPIO')");
        // One member per employer, so a filter on employers can be read straight off the member
        // ids that remain: E1 gives A1, E2 gives B2 and E3 gives C3.
        for (const auto& [id, name, employer] : {std::tuple{"A1", "SOLIS ANA", "E1"}, std::tuple{"B2", "BONILLA BETO", "E2"},
                                                 std::tuple{"C3", "CASTRO CARLA", "E3"}})
            exec("INSERT INTO asmaestras (cidasociad, cnombreaso, cinstuasoc, csexoasoci) VALUES (?, ?, ?, 'F')",
                 {s(id), s(name), s(employer)});
        // The UPDATE that follows has no WHERE and needs a row to act on. One is inserted only
        // when the table is empty, so an existing parameter row is not doubled.
        if (conn().scalar(s("SELECT COUNT(*) FROM asparamete")).toInt() == 0) exec("INSERT INTO asparamete (crepestcta) VALUES (1)");
        // The inner blanks, after "Gracias" and before "por", are there to be trimmed: the screen
        // must show "Graciaspor preferirnos". The 1 is the format the screen has to open with.
        exec("UPDATE asparamete SET crepestcta = 1, ccomentari = 'Gracias ', ccomentar2 = ' por preferirnos'");
        // Only the product marked 'S' may reach the product list, which is why a later test
        // expects one entry, 0001, and not two.
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cmuesdeduc) VALUES ('0001', 'AHORRO', 'S'), ('0002', 'OCULTO', 'N')");
    }
    // Returns null when the screen refuses to open, after reporting the dialogs shown so far. The
    // expectation is not fatal, so each caller asserts on the pointer before using it.
    defrestcue* open() {
        auto* screen = openFromMenu<defrestcue>(s("defrestcue"));
        EXPECT_NE(screen, nullptr) << dialogs.texts().join('|').toStdString();
        return screen;
    }
    // The user opens a chooser, goes down its rows choosing those at `rows` with the space
    // bar, and leaves it with Tab.
    static void chooseRows(FilterChooser* c, const std::vector<int>& rows) {
        // The assertions here leave only this helper, not the calling test. The list must have the
        // focus because the closing Tab goes to whichever widget holds it.
        QTest::mouseClick(c->button(), Qt::LeftButton);
        ASSERT_TRUE(c->list()->isVisible());
        ASSERT_TRUE(c->list()->hasFocus());
        QListWidget* list = c->list();
        // Home puts the current row at 0, and one Down per pass keeps it equal to r. For rows {0,
        // 2} of three the keys are Space, Down, Down, Space, Down, and the last Down has nowhere
        // to go. Space toggles, so the rows must be unchosen on entry.
        QTest::keyClick(list, Qt::Key_Home);
        for (int r = 0; r < list->count(); ++r) {
            if (std::find(rows.begin(), rows.end(), r) != rows.end()) QTest::keyClick(list, Qt::Key_Space);
            QTest::keyClick(list, Qt::Key_Down);
        }
        // Leaving the list is what closes it: the filter test checks right after this call that
        // the list is hidden, the box ticked and the button red.
        pressOnFocus(Qt::Key_Tab);
    }
    // Space toggles a check box, so a second call on the same box restores its state. Tests use
    // this in pairs to tick and untick.
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }
};

TEST_P(StatementScreenTest, OpensFromTheMenuAndRefusesOnTheReadsItNeeds) {
    {
        // The plain opening comes first, while the schema is whole. The alterations further down
        // are not undone within the test, so this block cannot be moved after them.
        defrestcue* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->box(s("Check1"))->isChecked() && !screen->box(s("Check1"))->isEnabled());
        EXPECT_TRUE(screen->box(s("Check2"))->isChecked() && !screen->box(s("Check2"))->isEnabled());
        EXPECT_EQ(screen->format(), 1) << "the member parameters' default";
        EXPECT_EQ(screen->cmbcdps->currentText(), s("Aplicado"));
        EXPECT_EQ(screen->CmbOrdenRepo->count(), 16);
        EXPECT_EQ(screen->CmbOrdenRep2->count(), 13);
        // Twenty-six letters and Ñ make 27 items. Counting from zero, N is item 13 and Ñ item 14,
        // its place in the Spanish alphabet and not at the end.
        EXPECT_EQ(screen->chooser(2)->list()->count(), 27);
        EXPECT_EQ(screen->chooser(2)->list()->item(14)->text(), s("Ñ"));
        EXPECT_EQ(screen->comment()->text(), s("Graciaspor preferirnos")) << "both parts, each trimmed, joined";
        EXPECT_EQ(screen->state().prp_fun_cobros_getdfechainiper, s("N"));
        // The secondary windows already exist once the screen is open, since their accessors
        // return them, but none may be showing until the user asks for it.
        for (QWidget* w : std::initializer_list<QWidget*>{screen->comment(), screen->progress(), screen->picture(),
                                                           screen->identification()})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        // Only the picture depends on activation here. The test goes on without it, unlike the
        // key-driven tests, which skip.
        if (activate(screen)) saveScreenshot(screen, s("defrestcue"));
        closeAllScreens();
    }
    // A soft failure: the mail protocol; the screen opens.
    dialogs.clear();
    // With the column gone the query for the mail protocol fails. This must produce a message and
    // still give a usable screen, in contrast to the dropped tables below.
    exec("ALTER TABLE geparamgen DROP COLUMN cusamapi");
    {
        defrestcue* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(dialogs.last().text, s("Inconsistencia al seleccionar el Protocolo de Correo"));
        EXPECT_EQ(dialogs.last().title, s("Mensaje"));
        closeAllScreens();
    }
    // The refusals, each by the read that fails first in the opening's order.
    struct Case {
        const char* drop;
        const char* text;
        const char* title;
        Dialogs::Icon icon;
    };
    // The drops add up: when crhprestam goes, cotipocambio is already gone, yet the last dialog
    // must speak of crhprestam. The cases therefore run from the latest read to the earliest, and
    // another order would let a table dropped before answer in place of the one under test.
    const Case cases[] = {
        {"cotipocambio", "Existe un problema consultando los tipos de cambio", "Mensajes del sistema", Dialogs::Icon::Stop},
        {"crhprestam", "Inconsistencia al seleccionar las fechas de cierre", "Mensaje del sistema", Dialogs::Icon::Stop},
        {"asparamete", "Inconsistencia al seleccionar el parámetro de formato de estado de cuenta predeterminado",
         "Mensaje de validación", Dialogs::Icon::Exclamation},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        // A table name cannot be a bound parameter, so it is put into the statement text. The
        // names come from the fixed list above.
        exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.drop)));
        EXPECT_EQ(openFromMenu<defrestcue>(s("defrestcue")), nullptr) << c.drop;
        // Only the end of the message is compared, so text placed before it does not matter. Title
        // and icon must match exactly.
        EXPECT_TRUE(dialogs.last().text.endsWith(s(c.text))) << dialogs.last().text.toStdString();
        EXPECT_EQ(dialogs.last().title, s(c.title)) << c.drop;
        EXPECT_EQ(dialogs.last().icon, c.icon) << c.drop;
    }
}

TEST_P(StatementScreenTest, FiltersDrivenWithKeysReachTheSelection) {
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    // Key presses and focus checks mean something only in an active window. Where the platform
    // gives none, the test is skipped and not failed.
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    // Employers E1 and E3 chosen: B2's E2, between them, is not.
    FilterChooser* employers = screen->chooser(5);
    // The list holds E1, E2, E3 in that order, so rows 0 and 2 leave out the middle one. A filter
    // that treated the choice as a range would let B2 through and show up in the ids below.
    chooseRows(employers, {0, 2});
    EXPECT_FALSE(employers->list()->isVisible());
    EXPECT_TRUE(screen->box(s("Check5"))->isChecked());
    EXPECT_TRUE(employers->buttonIsRed());
    SelectionFilters f = screen->selectionFilters();
    EXPECT_EQ(f.column(5).codes, (QStringList{s("E1"), s("E3")}));
    SelectionContext ctx = SelectionContext::current();
    // The filters go through the real selection against the database, so this covers the path from
    // key press to kept members and not just the contents of the filter object.
    const SelectionResult kept = MemberSelection(conn(), ctx).select(f);
    QStringList ids;
    // Column 0 carries the member id. It is trimmed so that blanks padding a fixed-width column do
    // not spoil the comparison.
    for (int r = 0; r < kept.cur0158.rowCount(); ++r) ids << kept.cur0158.value(r, 0).toString().trimmed();
    EXPECT_EQ(ids, (QStringList{s("A1"), s("C3")}));
    // Unticking the box clears the chosen rows and blackens the button.
    space(screen->box(s("Check5")));
    EXPECT_TRUE(employers->chosenCodes().isEmpty());
    EXPECT_FALSE(employers->buttonIsRed());

    // The age pair: a second age below the first is refused and the pair stays open.
    QTest::mouseClick(screen->cmdo19, Qt::LeftButton);
    // The button must put the focus in the first age, because the steps that follow reach the
    // second one by Tab alone and type into whatever has the focus.
    ASSERT_TRUE(screen->txtedadA12->hasFocus());
    type(screen->txtedadA12, s("30"));
    pressOnFocus(Qt::Key_Tab);
    typeOnFocus(s("20"));
    pressOnFocus(Qt::Key_Tab);
    // The ages share the wording used for dates, so "Fecha" is expected here although 30 and 20
    // are years of age. The streamed text shows both fields and the focused widget when the
    // message differs.
    EXPECT_EQ(dialogs.last().text, s("La Segunda Fecha no puede ser menor a la Primera"))
        << screen->txtedadA12->text().toStdString() << "|" << screen->txtedadB12->text().toStdString() << "|"
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
    EXPECT_EQ(dialogs.last().title, s("Validando..."));
    EXPECT_TRUE(screen->txtedadB12->isVisible());
    // The box is ticked only once the pair is accepted. After the refusal of 30 to 20 it must stay
    // unticked, and 30 to 40 then ticks it and hides the fields.
    EXPECT_FALSE(screen->box(s("Check19"))->isChecked());
    type(screen->txtedadB12, s("40"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_TRUE(screen->box(s("Check19"))->isChecked());
    EXPECT_FALSE(screen->txtedadB12->isVisible());
    // The sex list: the second item, left with Tab.
    QTest::mouseClick(screen->cmdo18, Qt::LeftButton);
    ASSERT_TRUE(screen->cmbsexo->hasFocus());
    QTest::keyClick(screen->cmbsexo, Qt::Key_Down);
    pressOnFocus(Qt::Key_Tab);
    EXPECT_TRUE(screen->box(s("Check18"))->isChecked());
    // The filters are read again because f still holds what was collected before the age and sex
    // were entered.
    f = screen->selectionFilters();
    EXPECT_EQ(f.ageFrom, 30);
    EXPECT_EQ(f.ageTo, 40);
    EXPECT_EQ(f.sex, s("F"));
    // Order lists: "Ordenar por Ancla..." disables them.
    space(screen->box(s("chkordenrepo")));
    EXPECT_FALSE(screen->CmbOrdenRepo->isEnabled());
    EXPECT_TRUE(screen->selectionFilters().orderByAnchor);
}

TEST_P(StatementScreenTest, EveryChooserFillsItsFilter) {
    // Departments and sub-departments get two rows whose code order and name order disagree: '05'
    // ARCHIVO comes before '01' ZONA by name. Taking the first row and expecting 05, and likewise
    // S2, proves the order by name.
    const char* rows[] = {
        "INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('V1', 'CENTRAL')",
        "INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('05', 'ARCHIVO'), ('01', 'ZONA')",
        "INSERT INTO ascondlabo (ccondlabor, cnombcondl) VALUES ('L1', 'PROPIEDAD')",
        "INSERT INTO astipoplan (ctipoplani, cnombtipop) VALUES ('Q1', 'QUINCENAL')",
        "INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('C1', 'NORMAL')",
        "INSERT INTO asprofesia (cprofesaso, cnombprofe) VALUES ('P1', 'INGENIERO')",
        "INSERT INTO asformpago (cformapago, cnombforma) VALUES ('F1', 'PLANILLA')",
        "INSERT INTO ascondeleg (ccondelega, cnombconde) VALUES ('G1', 'DELEGADO')",
        "INSERT INTO asgrupinte (ccodgrupos, cnombgrupo) VALUES ('I1', 'GRUPO UNO')",
        "INSERT INTO assubdepar (ccodsubdep, cnombsubde) VALUES ('S2', 'ALFA'), ('S1', 'BETA')",
    };
    for (const char* sql : rows) exec(sql);
    // The rows go in before the opening so that the choosers have them when the screen appears.
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    // The first row of each list, chosen with the keys; the departments and
    // sub-departments stand in name order.
    struct Case {
        int check;
        const char* code;
    };
    // Each number is the one that chooser() takes. Most also index column() of the filters; 100
    // and 2 do not, as sub-departments and initial letters are kept in fields of their own, which
    // is why the loop below branches on them.
    const Case cases[] = {{5, "E1"}, {6, "V1"}, {7, "05"}, {11, "L1"}, {12, "Q1"}, {13, "C1"},
                          {14, "P1"}, {15, "F1"}, {16, "G1"}, {22, "I1"}, {100, "S2"}, {2, "A"}};
    // All choosers are filled before the filters are read, so a chooser that disturbed another's
    // choice would be noticed.
    for (const Case& c : cases) chooseRows(screen->chooser(c.check), {0});
    const SelectionFilters f = screen->selectionFilters();
    for (const Case& c : cases) {
        if (c.check == 100) {
            EXPECT_TRUE(f.subdepartment);
            EXPECT_EQ(f.subdepartments, (QStringList{s(c.code)}));
        } else if (c.check == 2) {
            EXPECT_EQ(f.letters, (QStringList{s(c.code)}));
        } else {
            EXPECT_TRUE(f.column(c.check).checked) << c.check;
            EXPECT_EQ(f.column(c.check).codes, (QStringList{s(c.code)})) << c.check;
        }
        EXPECT_TRUE(screen->chooser(c.check)->buttonIsRed()) << c.check;
    }
    // The member list carries each ticked column.
    const SelectionResult kept = MemberSelection(conn(), SelectionContext::current()).select(screen->selectionFilters());
    // The bound is a minimum: it shows that the list grew with the ticked columns but says nothing
    // of their names or order.
    EXPECT_GE(kept.cur0158.columnCount(), 12);
}

TEST_P(StatementScreenTest, ADatePairInvertedIsRefusedWhenItCloses) {
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    const defrestcue::DatePair& entry = screen->datePairs()[1];   // "Ingreso a la Entidad"
    QTest::mouseClick(entry.button, Qt::LeftButton);
    ASSERT_TRUE(entry.from->hasFocus());
    // Day comes first: this is 10 March and the second date 1 March, an inverted pair. Tab out of
    // the second date closes the pair and triggers the check.
    type(entry.from, s("10/03/2026"));
    pressOnFocus(Qt::Key_Tab);
    type(entry.to, s("01/03/2026"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_TRUE(dialogs.last().text.contains(s("Ingreso a la Entidad"))) << dialogs.last().text.toStdString();
    EXPECT_TRUE(entry.from->hasFocus()) << "back to the first date";
    // The issue button refuses it too, before anything is read.
    space(entry.box);
    bool issued = false;
    // Replaces the action behind the issue button with one that only raises a flag, so the test
    // sees whether the click got past the checks without issuing anything.
    screen->setIssue([&](const SelectionFilters&, const StatementOptions&) { issued = true; });
    // Unticking reset the dates; a ticked inverted pair is refused at the issue.
    entry.from->setDate(QDate(2026, 3, 10));
    entry.to->setDate(QDate(2026, 3, 1));
    entry.box->setChecked(true);
    QTest::mouseClick(screen->Botonimpresora1, Qt::LeftButton);
    EXPECT_FALSE(issued);
    // Only the second date changes, from 1 to 20 March. That the same click now goes through shows
    // that the inversion alone had stopped it.
    entry.to->setDate(QDate(2026, 3, 20));
    QTest::mouseClick(screen->Botonimpresora1, Qt::LeftButton);
    EXPECT_TRUE(issued);
}

TEST_P(StatementScreenTest, TheIdentificationWindowKeepsTypedValues) {
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    // The same window object serves every pass of the loop, so what one case typed is still in its
    // fields when the next begins.
    asfpIdentifica* w = screen->identification();
    struct Case {
        bool list;
        const char* from;
        const char* to;
        const char* ids;
        IdentificationFilter::Kind kind;
    };
    using K = IdentificationFilter::Kind;
    // A range may be open at either end: A1 with no end, or B2 with no start, still counts as a
    // range. A list of blanks alone counts as no filter, and the box on the screen must then be
    // unticked.
    const Case cases[] = {
        {false, "A1", "", "", K::Range},        {false, "", "B2", "", K::Range},
        {false, "A1", "C3", "", K::Range},      {true, "", "", "A1, 'B2' OR 1=1, %", K::List},
        {true, "", "", "   ", K::None},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(screen->btnFiltrarIdentificacion, Qt::LeftButton);
        ASSERT_TRUE(w->isVisible());
        if (!activate(w)) GTEST_SKIP() << "no window focus on this platform";
        QTest::mouseClick(c.list ? w->optList : w->optRange, Qt::LeftButton);
        if (c.list) {
            // Sets the choice outright, so the case does not depend on the click having landed on
            // the radio button.
            w->optList->setChecked(true);
            type(w->Edtrangoident, s(c.ids));
        } else {
            w->optRange->setChecked(true);
            // Both ends are typed in each range case, the empty ones too. The second case expects
            // "|B2", so typing an empty text has to clear the A1 left by the first.
            type(w->txtIdentificacionInicial, s(c.from));
            type(w->txtIdentificacionFinal, s(c.to));
        }
        QTest::mouseClick(w->cmdsalir, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        const IdentificationFilter f = screen->selectionFilters().identification;
        EXPECT_EQ(f.kind, c.kind) << c.ids;
        EXPECT_EQ(screen->box(s("chkIdentificación"))->isChecked(), c.kind != K::None);
        // The list is handed on as typed, quotes and commas included, with only the outer blanks
        // removed.
        if (c.kind == K::List) EXPECT_EQ(f.list, s(c.ids).trimmed());
        if (c.kind == K::Range) EXPECT_EQ(f.from + s("|") + f.to, s(c.from) + s("|") + s(c.to));
    }
    // The quotes and % of a list are ids, bound: no member matches, none is widened.
    QTest::mouseClick(screen->btnFiltrarIdentificacion, Qt::LeftButton);
    w->optList->setChecked(true);
    // The comma gives two ids: A1, which exists, and the whole remainder, which is no member's id.
    // One row is therefore expected; had the text acted as a condition, all three members would
    // come back.
    type(w->Edtrangoident, s("A1,B2' OR '1'='1"));
    QTest::mouseClick(w->cmdsalir, Qt::LeftButton);
    const SelectionResult kept = MemberSelection(conn(), SelectionContext::current()).select(screen->selectionFilters());
    EXPECT_EQ(kept.cur0158.rowCount(), 1);
}

TEST_P(StatementScreenTest, TheCommentWindow) {
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    asfpcomenta* w = screen->comment();
    // Format 23 holds 500 characters: the text is split at 250 and read back whole.
    screen->setFormat(23);
    // The limit belongs to the current format, which is why the format is set before the window is
    // opened and the long text typed.
    EXPECT_EQ(w->limit(), 500);
    QTest::mouseClick(screen->Command1, Qt::LeftButton);
    ASSERT_TRUE(w->isVisible());
    // The text has 249 + 2 + 100 = 351 characters. The 250th is "b" and the 251st "c", so a split
    // off by one either way puts a wrong letter at the end of the first column or the start of the
    // second.
    const QString longText = QString(249, u'a') + s("bc") + QString(100, u'd');
    type(w->Clseditbox1, longText);
    QTest::mouseClick(w->Grabar1, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(conn().scalar(s("SELECT ccomentari FROM asparamete")).toString().trimmed(), QString(249, u'a') + s("b"));
    EXPECT_EQ(conn().scalar(s("SELECT ccomentar2 FROM asparamete")).toString().trimmed(), s("c") + QString(100, u'd'));
    // The window is emptied first, so the text found after the next opening can only have come
    // from the table.
    w->setText(QString());
    QTest::mouseClick(screen->Command1, Qt::LeftButton);
    EXPECT_EQ(w->text(), longText) << "read back";
    // A typed text survives a visit to the main form.
    type(w->Clseditbox1, s("Nuevo texto"));
    activate(screen);
    activate(w);
    EXPECT_EQ(w->text(), s("Nuevo texto"));
    // The user picks another format: the comment is cut to 250.
    w->setText(longText);
    screen->cmbFormatoReporte->setFocus();
    // Home moves the combo to its first item as a user's key press would. setFormat() does not
    // count as the user's pick, so the key is needed to provoke the cut from 351 to 250
    // characters.
    QTest::keyClick(screen->cmbFormatoReporte, Qt::Key_Home);
    EXPECT_EQ(screen->format(), 1);
    EXPECT_EQ(w->text().size(), 250);
    // A failed write is told and the window stays open with its text.
    QTest::mouseClick(screen->Command1, Qt::LeftButton);
    type(w->Clseditbox1, s("No se pierde"));
    // With its table gone the save must fail. The text typed just before is then the only copy, so
    // the window may neither close nor clear it.
    exec("DROP TABLE asparamete");
    QTest::mouseClick(w->Grabar1, Qt::LeftButton);
    // Only the fixed first line is compared; what follows the line break is left open.
    EXPECT_TRUE(dialogs.last().text.startsWith(s("No se pudo guardar el comentario del estado de cuenta.\n")))
        << dialogs.last().text.toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->text(), s("No se pierde"));
}

// A format the screen sets itself runs the change rules only: a comment longer than the
// new format takes is kept whole, and only the user's pick of a format cuts it.
TEST_P(StatementScreenTest, AFormatTheScreenSetsKeepsALongComment) {
    // Together 400 characters, 150 more than format 3 takes, so any cut along the way would be
    // seen.
    const QString first(250, u'a'), second(150, u'b');
    exec("UPDATE asparamete SET crepestcta = 3, ccomentari = ?, ccomentar2 = ?", {first, second});
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    asfpcomenta* w = screen->comment();
    ASSERT_EQ(screen->format(), 3);
    EXPECT_EQ(w->limit(), 250);
    EXPECT_EQ(w->text(), first + second) << "the set-up fills both parts whatever the format";
    // E-mail delivery sets the member parameters' default format (3) again.
    QTest::mouseClick(screen->box(s("chkEnvio")), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(screen->box(s("chkEnvio"))->isChecked());
    EXPECT_EQ(screen->format(), 3);
    EXPECT_EQ(w->text(), first + second);
    // Typing past format 3's 250 is refused; the text stands as it was.
    w->Clseditbox1->setFocus();
    // Ctrl+End places the cursor after the last character, so the refused "cd" and the Backspace
    // that follows both act on the end of the text.
    QTest::keyClick(w->Clseditbox1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->Clseditbox1, s("cd"));
    EXPECT_EQ(w->text(), first + second);
    // Deleting is an edit like any other: the text shortens and nothing else is cut.
    QTest::keyClick(w->Clseditbox1, Qt::Key_Backspace);
    // The text goes from 400 to 399 characters, still over the limit of 250. An edit that shortens
    // is accepted even so; enforcing the limit here would cut 149 more characters.
    EXPECT_EQ(w->text(), first + second.left(149));
    // The user picks format 1: the comment is cut to 250.
    screen->cmbFormatoReporte->setFocus();
    QTest::keyClick(screen->cmbFormatoReporte, Qt::Key_Home);
    ASSERT_EQ(screen->format(), 1);
    EXPECT_EQ(w->text(), first);
}

TEST_P(StatementScreenTest, FormatRulesAndTheOptionsHandedToTheRun) {
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    // "Considera proyecciones en transito" is offered for format 3 only.
    screen->setFormat(3);
    EXPECT_TRUE(screen->box(s("Chkproyetransi"))->isEnabled());
    screen->cmbFormatoReporte->setFocus();
    // Picks format 1 by key, so the box enabled by setFormat(3) must be disabled again by the
    // user's change of format.
    QTest::keyClick(screen->cmbFormatoReporte, Qt::Key_Home);
    EXPECT_FALSE(screen->box(s("Chkproyetransi"))->isEnabled());
    // "Imprimir Intereses" sets vpbn_imprime; "Solicitud Crédito" its status list.
    space(screen->box(s("Check33")));
    EXPECT_EQ(screen->statementOptions().vpbn_imprime, 2);
    QCheckBox* request = screen->box(s("Check23"));
    // Whether this box is enabled is not asserted; its status list is checked only when it can be
    // ticked.
    if (request->isEnabled()) {
        space(request);
        EXPECT_TRUE(screen->cmbsolicitud->isEnabled());
    }
    struct Case {
        const char* box;
        // A pointer to the member lets one loop check a different flag of SectionChoices for each
        // box.
        bool SectionChoices::*field;
    };
    const Case cases[] = {{"Check31", &SectionChoices::guarantees},     {"Check24", &SectionChoices::coupons},
                          {"chkcambiotasa", &SectionChoices::rateChangeNotices}, {"chklmonedacal", &SectionChoices::localCurrency},
                          {"chkprodnocuot", &SectionChoices::nonAccumulating},   {"Check28", &SectionChoices::nonZeroProducts}};
    for (const Case& c : cases) {
        QCheckBox* b = screen->box(s(c.box));
        if (!b->isEnabled()) continue;
        // The flag is compared with its own earlier value, not with true, because some boxes start
        // ticked: chklmonedacal does, and one press takes it to false. Disabled boxes are passed
        // over.
        const bool before = screen->statementOptions().run.sections.*c.field;
        space(b);
        EXPECT_EQ(screen->statementOptions().run.sections.*c.field, !before) << c.box;
    }
    space(screen->box(s("chkMov")));
    EXPECT_TRUE(screen->txtfechas1->isEnabled());
    EXPECT_EQ(screen->statementOptions().run.sections.vpbc_opcion, 1);
    // Screenshots of the secondary windows.
    QTest::mouseClick(screen->Command1, Qt::LeftButton);
    saveScreenshot(screen->comment(), s("defrestcue_asfpcomenta"));
    screen->comment()->hide();
    screen->picture()->show();
    saveScreenshot(screen->picture(), s("defrestcue_asfpRutaImagen"));
    screen->picture()->hide();
    screen->identification()->show();
    saveScreenshot(screen->identification(), s("defrestcue_asfpIdentifica"));
    screen->identification()->hide();
    // The percentage is shown with two decimals, so 33.3333 must read "33.33 %".
    screen->progress()->showProgress(s("SOLIS ANA"), 33.3333);
    screen->progress()->showStatus(s("Enviando Mensaje.....un momento por favor!"));
    screen->progress()->show();
    EXPECT_EQ(screen->progress()->lblporcen->text(), s("33.33 %"));
    saveScreenshot(screen->progress(), s("defrestcue_asfpavance"));
    // Escape leaves a request behind that can be read afterwards. The last fixture test shows a
    // run picking it up.
    QTest::keyClick(screen->progress(), Qt::Key_Escape);
    EXPECT_TRUE(screen->progress()->cancelRequested());
}

TEST_P(StatementScreenTest, ContentOptionRulesDrivenWithKeys) {
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    const auto box = [&](const char* name) { return screen->box(s(name)); };
    // "Productos" and "Grupo Productos" exclude each other; only the shown products listed.
    QComboBox* products = screen->optionList(s("cmbproducto"));
    EXPECT_EQ(products->count(), 1);
    space(box("Check25"));
    EXPECT_TRUE(products->isEnabled());
    // Ticking the box enables the list and also selects its first product, so the options have a
    // code at once. Unticking goes back to index -1 and an empty product.
    EXPECT_EQ(products->currentData().toString(), s("0001"));
    EXPECT_FALSE(box("Check26")->isEnabled());
    EXPECT_EQ(screen->statementOptions().run.sections.product, s("0001"));
    space(box("Check25"));
    EXPECT_FALSE(products->isEnabled());
    EXPECT_EQ(products->currentIndex(), -1);
    EXPECT_TRUE(box("Check26")->isEnabled());
    EXPECT_TRUE(screen->statementOptions().run.sections.product.isEmpty());
    // vpbc_opcion2 follows the last of coupons and the availability summary.
    struct Step {
        const char* box;
        int opcion2;
    };
    // Ticking the summary gives 3, ticking the coupons keeps 3, and unticking the coupons gives 0
    // although the summary is still ticked. The value follows the last change and is not worked
    // out from both boxes.
    for (const Step& st : {Step{"chkDisponibles", 3}, Step{"Check24", 3}, Step{"Check24", 0}}) {
        ASSERT_TRUE(box(st.box)->isEnabled()) << st.box;
        space(box(st.box));
        EXPECT_EQ(screen->statementOptions().vpbc_opcion2, st.opcion2) << st.box;
    }
    EXPECT_TRUE(box("chkDisponibles")->isChecked());
    // The summary's two sub-options by format, the summary ticked again by the user.
    struct Case {
        int format;
        bool basic, frozen;
    };
    for (const Case& c : {Case{12, true, false}, Case{25, true, true}, Case{1, false, false}}) {
        screen->setFormat(c.format);
        ASSERT_TRUE(box("chkDisponibles")->isEnabled()) << c.format;
        // The sub-options are set when the summary is ticked, and it may still be ticked from the
        // format before. It is unticked first so that the next press is a tick made under the new
        // format.
        if (box("chkDisponibles")->isChecked()) space(box("chkDisponibles"));
        space(box("chkDisponibles"));
        EXPECT_EQ(box("chkDispobasico")->isEnabled(), c.basic) << c.format;
        EXPECT_EQ(box("chkDispoconge")->isEnabled(), c.frozen) << c.format;
        if (c.format == 25) {
            // With both sub-options offered, ticking one disables the other. The first is unticked
            // before the second is tried, since a disabled box could not be ticked.
            space(box("chkDispoconge"));
            EXPECT_FALSE(box("chkDispobasico")->isEnabled());
            space(box("chkDispoconge"));
            space(box("chkDispobasico"));
            EXPECT_FALSE(box("chkDispoconge")->isEnabled());
        }
    }
    // "Mostrar Otras Garantías." after the guarantors per loan: format 36 whatever the value,
    // format 1 only ticked; unticked on every change.
    screen->setFormat(36);
    ASSERT_TRUE(box("chkfiadores")->isEnabled());
    {
        // The first pass ticks the box and the second unticks it; under format 36 both leave
        // Check34 enabled.
        for (int i = 0; i < 2; ++i) {
            space(box("chkfiadores"));
            EXPECT_TRUE(box("Check34")->isEnabled()) << i;
            EXPECT_FALSE(box("Check34")->isChecked());
        }
    }
    screen->setFormat(1);
    ASSERT_TRUE(box("chkcomentari")->isEnabled());
    {
        // Under format 1 the same box follows its partner: the tick enables it and the untick
        // disables it.
        space(box("chkcomentari"));
        EXPECT_TRUE(box("Check34")->isEnabled());
        space(box("chkcomentari"));
        EXPECT_FALSE(box("Check34")->isEnabled());
    }
}

TEST_P(StatementScreenTest, DeliveryInterlocksWithClicks) {
    // The default must differ from the format picked below. With 3 here and 1 picked, the return
    // to 3 shows that e-mail delivery restored the default.
    exec("UPDATE asparamete SET crepestcta = 3");
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    const auto box = [&](const char* name) { return screen->box(s(name)); };
    const auto click = [&](const char* name) { QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(5, 5)); };
    // A format the user picks, then e-mail: the default format again, its boxes shown.
    screen->cmbFormatoReporte->setFocus();
    QTest::keyClick(screen->cmbFormatoReporte, Qt::Key_Home);
    ASSERT_EQ(screen->format(), 1);
    click("chkEnvio");
    EXPECT_EQ(screen->format(), 3) << "the member parameters' default format";
    EXPECT_TRUE(box("chkbloquearch")->isVisible() && box("chkbloquearch")->isChecked());
    EXPECT_TRUE(screen->opgProtocolo->isVisible());
    EXPECT_TRUE(screen->optSmtp->isChecked()) << "cusamapi is not S";
    EXPECT_FALSE(box("chkenviosincorreo")->isEnabled());
    EXPECT_TRUE(box("Chkdifmonedas")->isEnabled());
    EXPECT_TRUE(screen->selectionFilters().onlyWithMail);
    EXPECT_TRUE(screen->statementOptions().run.emailOnly);
    // A second click has to undo the first in full: the block and protocol controls hide, the box
    // for members without e-mail opens up and the currency box locks.
    click("chkEnvio");
    EXPECT_FALSE(box("chkbloquearch")->isVisible());
    EXPECT_FALSE(screen->opgProtocolo->isVisible());
    EXPECT_TRUE(box("chkenviosincorreo")->isEnabled());
    EXPECT_FALSE(box("Chkdifmonedas")->isEnabled());
    // Members without e-mail lock the e-mail out.
    click("chkenviosincorreo");
    EXPECT_FALSE(box("chkEnvio")->isEnabled());
    EXPECT_TRUE(screen->selectionFilters().onlyWithoutMail);
    click("chkenviosincorreo");
    EXPECT_TRUE(box("chkEnvio")->isEnabled());
    // Format 27 disables the three delivery boxes.
    screen->setFormat(27);
    EXPECT_FALSE(box("chkEnvio")->isEnabled());
    EXPECT_FALSE(box("chkenviosincorreo")->isEnabled());
    screen->setFormat(5);
    EXPECT_TRUE(box("chkEnvio")->isEnabled());
    EXPECT_TRUE(screen->btnBuscarImagen->isEnabled()) << "the picture for format 5 only";
    // History with no closing: both messages, the box unticked again.
    dialogs.clear();
    click("Check35");
    EXPECT_EQ(dialogs.texts(), (QStringList{s("No hay datos históricos"), s("No existen datos Historicos")}));
    EXPECT_FALSE(box("Check35")->isChecked());
    EXPECT_FALSE(screen->Cmbcierre->isEnabled());
    // "Informe moneda local" unticked disables its rate date and search.
    ASSERT_TRUE(box("chklmonedacal")->isChecked());
    click("chklmonedacal");
    EXPECT_FALSE(screen->txtfectipcamb->isEnabled());
    EXPECT_FALSE(screen->cmdbusqtipc->isEnabled());
    EXPECT_FALSE(screen->statementOptions().run.sections.localCurrency);
}

TEST_P(StatementScreenTest, HistoryWithAClosingAndThePrintingHouse) {
    // The closing carries the last second of 28 February, while the screen and the options are
    // expected to give the plain date.
    exec("INSERT INTO crhprestam (cnumoperac, cidasociad, dpercierre) VALUES ('OP1', 'A1', ?)",
         {QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59))});
    exec("INSERT INTO dehdeducas (dpercierre, cidasociad, ccoddeducc, cnumdeducc) VALUES (?, 'A1', '0001', '1')",
         {QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59))});
    // The client is set before the opening, as the printing-house box is shown according to it.
    setClient(s("0008"));
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    if (!activate(screen)) GTEST_SKIP() << "no window focus on this platform";
    const auto box = [&](const char* name) { return screen->box(s(name)); };
    const auto click = [&](const char* name) { QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(5, 5)); };
    click("Check35");
    EXPECT_TRUE(screen->Cmbcierre->isEnabled());
    EXPECT_EQ(screen->txtfectipcamb->date(), QDate(2026, 2, 28));
    EXPECT_EQ(screen->statementOptions().run.sections.closing, QDate(2026, 2, 28));
    EXPECT_TRUE(screen->statementOptions().run.sections.history);
    // Client 0008's printing-house files: item 23, then item 7 and the list locked.
    ASSERT_TRUE(box("chkenviamoore")->isVisible());
    click("chkenviamoore");
    // The index counts from zero, so 6 is format 7.
    EXPECT_EQ(screen->cmbFormatoReporte->currentIndex(), 6);
    EXPECT_FALSE(screen->cmbFormatoReporte->isEnabled());
    // Format 7's change rules run last and enable the e-mail box again; it stays unticked.
    EXPECT_FALSE(box("chkEnvio")->isChecked());
    EXPECT_FALSE(box("chkMov")->isEnabled());
    click("chkenviamoore");
    EXPECT_TRUE(screen->cmbFormatoReporte->isEnabled());
    EXPECT_TRUE(box("chkMov")->isEnabled());
}

// A plain TEST: the list of formats is built from a fixed client number alone, so neither the
// fixture nor a database is needed.
TEST(StatementScreenFormats, ItemsTwentyThreeAndFortyFiveByClient) {
    struct Case {
        const char* client;
        const char* item23;
        const char* item45;   // null: the list ends at 44
    };
    const Case cases[] = {{"0186", "ORTAMUVELA", "Ortamuvela Especial"}, {"0225", "QUIVELTA", nullptr},
                          {"0281", "Formato Especial", nullptr},          {"0287", "Resumido 6", "Declaración de bienes"},
                          {"0164", "Resumido 6", "Formato Especial"},     {"0240", "Resumido 6", "Reporte de Movimientos"},
                          {"0274", "Resumido 6", "Media Página Brunelt"}, {"0294", "Resumido 6", "Detallado 3 Especial"},
                          {"0257", "Resumido 6", "Pindrax Especial"},     {"0001", "Resumido 6", nullptr}};
    for (const Case& c : cases) {
        const auto list = screenFormats(Installation::fixed(s(c.client)));
        // Fatal on purpose, since list[22] below would read past the end of a shorter list.
        ASSERT_GE(list.size(), 44u) << c.client;
        EXPECT_EQ(list[22].number, 23);
        EXPECT_EQ(list[22].text, s(c.item23)) << c.client;
        EXPECT_EQ(list.size(), c.item45 ? 45u : 44u) << c.client;
        if (c.item45) EXPECT_EQ(list.back().text, s(c.item45)) << c.client;
        // Numbers run from 1 without gaps, so an item's position is always its number less one.
        // The screen tests lean on this when Home means format 1 and index 6 means format 7.
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].number, int(i) + 1) << c.client;
    }
}

TEST_P(StatementScreenTest, ClientVariants) {
    struct Case {
        const char* client;
        const char* box;
        bool shown, ticked;
    };
    // Client 0001 is the counter-example: the closing box stays hidden for it, and Check31 is
    // shown but unticked where 0164 and 0223 have it ticked.
    const Case cases[] = {{"0236", "chkEmiteCierr", true, false}, {"0210", "Checkmensaje", true, false},
                          {"0016", "ChkSalvar", true, false},     {"0225", "chkenviamoore", true, false},
                          {"0001", "chkEmiteCierr", false, false}, {"0164", "Check31", true, true},
                          {"0223", "Check31", true, true},         {"0001", "Check31", true, false}};
    for (const Case& c : cases) {
        setClient(s(c.client));
        defrestcue* screen = open();
        ASSERT_NE(screen, nullptr) << c.client;
        // A widget counts as visible only while its window is shown, so without this the boxes
        // expected to be shown could fail for the wrong reason.
        screen->show();
        EXPECT_EQ(screen->box(s(c.box))->isVisible(), c.shown) << c.client << " " << c.box;
        EXPECT_EQ(screen->box(s(c.box))->isChecked(), c.ticked) << c.client << " " << c.box;
        closeAllScreens();
    }
}

TEST_P(StatementScreenTest, TheProgressWindowFollowsTheRunAndEscapeAsksToStop) {
    defrestcue* screen = open();
    ASSERT_NE(screen, nullptr);
    RunOptions o = screen->statementOptions().run;
    // The members are made up and have no row in the member table. The window needs only their
    // names and their count, and the run must still finish.
    Cursor members(QStringList{s("idwasociado"), s("nombre_del_asociado")});
    members.append({Value(s("Z8")), Value(s("PRIMERO"))});
    members.append({Value(s("Z9")), Value(s("SEGUNDO"))});
    ScriptedRunQuestions questions;
    StatementRecorder output;
    {
        // The first run lives in its own block and is gone before the second is tied to the same
        // progress window.
        StatementRun run(conn(), o, questions, output);
        followRun(run, *screen->progress());
        EXPECT_EQ(run.run(members).end, RunOutcome::End::Finished);
        EXPECT_EQ(screen->progress()->lblNombAsoc->text(), s("SEGUNDO"));
        // The window keeps the state of the last member handled: the second of two, so 100 per
        // cent.
        EXPECT_EQ(screen->progress()->lblporcen->text(), s("100.00 %"));
    }
    // Escape on the window: the run asks before the next member.
    StatementRun run(conn(), o, questions, output);
    followRun(run, *screen->progress());
    screen->progress()->show();
    // Escape comes before the run starts. The request must survive until the run looks at it, so
    // starting a run may not clear it.
    QTest::keyClick(screen->progress(), Qt::Key_Escape);
    EXPECT_EQ(run.run(members).end, RunOutcome::End::Aborted);
    // The end is Aborted only after the question has been put; the scripted object records the
    // questions it is asked.
    EXPECT_TRUE(questions.asked.contains(s("abort")));
}

// The TEST_P bodies above run only through an instantiation of their suite. The plain TEST on the
// formats does not depend on it.
VELNOR_DB_TEST_SUITE(StatementScreenTest);

}  // namespace
