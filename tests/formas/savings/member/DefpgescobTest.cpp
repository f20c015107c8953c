// The collection procedures defpgescob: a procedure typed with the keyboard from the
// menu, the save checks, the ranges typed into their window and replaced as a whole, the
// switches that guard them, the delete refusals, the colour warning, the templates kept
// inside the installation's folder, the search and the print read back from its PDF.
#include "DbPrinters.h"
#include "Keys.h"
#include "formas/savings/MemberProductsFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/InstalmentRangesForm.h"
#include "clases/forms/InstalmentRangesGrid.h"
#include "clases/forms/TemplatePicker.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/savings/member/defpgescob.h"
#include "services/ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using G = MaintenanceGroup;

// Gives the tests direct reads and writes of the procedure tables, so what a test prepares or
// checks does not pass through the form being tested. Each test gets its own fixture object, and
// with it a new temporary folder and a new error log.
class DefpgescobTest : public MemberProductsTest {
protected:
    QTemporaryDir folder;

    void SetUp() override {
        MemberProductsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here. Without this the lines below would run on a fixture that was never fully
        // prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("0409002", "defpgescob", "Gestiones de Cobro");
        errorlog::setPath(folder.filePath("errores.log"));
    }
    void TearDown() override {
        // Done while the folder still exists: the member is destroyed after TearDown, and the log
        // setting must not go on naming a directory that is gone.
        errorlog::setPath({});
        MemberProductsTest::TearDown();
    }
    // Writes the row straight into the table, without the form's checks or bounds. That lets a
    // test store a count the form would not hold, such as the 60 in ColourAndPendingBounds. The
    // defaults mean colour 0 and the ranges switch off.
    void addProcedure(const char* code, const char* name, int pending, const char* colour = "0", const char* ranges = "N") {
        exec("INSERT INTO plgestione (ccodigoges, cdetagesti, ncuotaspen, ccolorgest, cimptablas) VALUES (?, ?, ?, ?, ?)",
             {code, name, pending, colour, ranges});
    }
    // The column name is spliced into the statement because an identifier cannot be a bound
    // parameter, so pass only literal column names. The code itself is bound.
    QString column(const char* code, const char* col) {
        return text(QStringLiteral("SELECT %1 FROM plgestione WHERE ccodigoges = ?").arg(col), {code});
    }
    // Flattens the ranges of a procedure into one comparable string, number:start-end/count,
    // ordered by start and not by number. Two lines read as "1:1-500/2 2:501-900/3"; a procedure
    // without ranges gives an empty string, which the tests use as proof that nothing is stored.
    QString ranges(const char* code) {
        Cursor c;
        conn().exec("SELECT cnumerador, nmontoinic, nmontofina, icuotadivi FROM placciones WHERE ccodigoges = ? ORDER BY nmontoinic",
                    {code}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << QStringLiteral("%1:%2-%3/%4").arg(c.value(r, 0).toString(), c.value(r, 1).toString(),
                                                     c.value(r, 2).toString(), c.value(r, 3).toString());
        return out.join(' ');
    }
    std::unique_ptr<defpgescob> open() { return openScreen<defpgescob>(); }
    // Hands the code to the group as if it had been picked in the search, so a procedure comes on
    // screen without the search window. Loading can itself raise a message, so tests that compare
    // dialogs afterwards clear them first or expect it.
    void show(defpgescob& s, const char* code) { s.grp()->met_actbusqueda({QString::fromLatin1(code)}); }
};
VELNOR_DB_TEST_SUITE(DefpgescobTest);

// A new user opens the screen from the menu and types a procedure: the code padded on
// leaving it, the pending count, the description, a switch and a colour.
TEST_P(DefpgescobTest, ProcedureTypedFromTheMenu) {
    defpgescob* s = openFromMenu<defpgescob>("defpgescob");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Gestiones de Cobro");
    // The key helpers send to whatever widget has the focus. On a platform that activates no
    // window the keys would go nowhere, so the test is skipped and not failed.
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(G::New), Qt::LeftButton);
    auto* code = get<txttexcarc>(*s, "Txtccodigoges");
    // A fatal check on purpose: if New did not put the focus on the code, the typing that follows
    // would land in another field and the later failures would mislead.
    ASSERT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(get<QSpinBox>(*s, "spnncuentaspen")->value(), 1);
    EXPECT_FALSE(get<QPushButton>(*s, "cmdRuta01")->isEnabled());
    typeOnFocus("7");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0007");
    ASSERT_EQ(QApplication::focusWidget(), get<QSpinBox>(*s, "spnncuentaspen"));
    // Selects the 1 that a new procedure starts with, so the 3 replaces it. Without this the digit
    // would be added to the old one and the count would not be 3.
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("3");
    pressOnFocus(Qt::Key_Tab);
    typeOnFocus("Cobro administrativo");
    pressOnFocus(Qt::Key_Tab);
    // Also confirms the step before it, which has no focus check of its own: the Tab reaches this
    // box only if the text was typed in the field that precedes it.
    ASSERT_EQ(QApplication::focusWidget(), get<checkboxqx>(*s, "chkcEnviPlani"));
    // Space ticks the focused box, which is stored as S. The ranges switch is left alone and must
    // be stored as N, so both states are checked after the save.
    pressOnFocus(Qt::Key_Space);
    press(*s, "Commandbuttoncv2");
    auto* colours = get<optiongroupqx>(*s, "optccolorgest");
    ASSERT_TRUE(colours->isVisible());
    QTest::mouseClick(colours->option(3), Qt::LeftButton);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    // Choosing a colour with the mouse can move the focus, so it is put back on the description
    // before Return. No Save button is clicked: Return there ends the edit, and Browse mode
    // afterwards shows the save was accepted.
    get<txttexcarc>(*s, "txtcdetagesti")->setFocus();
    pressOnFocus(Qt::Key_Return);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("0007", "cdetagesti"), "Cobro administrativo");
    EXPECT_EQ(column("0007", "ncuotaspen"), "3");
    EXPECT_EQ(column("0007", "cenviplani"), "S");
    EXPECT_EQ(column("0007", "cimptablas"), "N");
    EXPECT_EQ(column("0007", "ccolorgest"), "3");
    // Compared with the program's working date and not the computer's clock, because the two may
    // differ.
    EXPECT_EQ(conn().scalar("SELECT dfechacrea FROM plgestione WHERE ccodigoges = '0007'").toDate(), globals().vpbdfechahoy)
        << "the working date the launcher set";
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '1'"), 1);
    saveScreenshot(s, "defpgescob_guardada");
}

// Every check runs and says its own; a change of an existing procedure is not compared
// with the others' pending counts.
TEST_P(DefpgescobTest, SaveChecks) {
    addProcedure("0001", "Primera", 2);
    const QString noCode = "Debe ingresar el codigo de la gestion";
    const QString repeated = "No se puede repetir el codigo de gestion";
    const QString samePending = "No se puede repetir el numero de cuota";
    // The texts are the messages expected, in order; an empty list means the save must succeed.
    // The successful case has to stay last: it stores 0002 with count 3, so the case before it
    // would otherwise also be refused for a repeated code, and the change after the loop needs
    // that row.
    const struct { const char* what; const char* code; int pending; QStringList texts; } cases[] = {
        {"no code", "", 5, {noCode}},
        {"no code, a count taken", "", 2, {noCode, samePending}},
        {"a code taken", "0001", 5, {repeated}},
        {"the one of no procedure", "0000", 0, {repeated, samePending}},
        {"a count taken", "0002", 2, {samePending}},
        {"fine", "0002", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = open();
        ASSERT_TRUE(s->grp()->runButton(G::New));
        get<txttexcarc>(*s, "Txtccodigoges")->setValue(QString::fromLatin1(c.code));
        get<QSpinBox>(*s, "spnncuentaspen")->setValue(c.pending);
        // Drops whatever New or the field changes may have shown, so the comparison sees only the
        // messages of the save.
        dialogs.clear();
        // Taken just before the save and compared after a refusal, to prove that a refused save
        // leaves no partial row behind.
        const QString before = testdb::snapshot(conn());
        EXPECT_EQ(s->grp()->runButton(G::Save), c.texts.isEmpty());
        EXPECT_EQ(dialogs.texts(), c.texts);
        for (const QString& title : dialogs.titles()) EXPECT_EQ(title, "Mensaje del sistema");
        if (!c.texts.isEmpty()) {
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
    auto s = open();
    show(*s, "0001");
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    // The last case stored 0002 with 3, so a new procedure with this count would be refused. Here
    // the save passes and two procedures end up with the same count.
    get<QSpinBox>(*s, "spnncuentaspen")->setValue(3);   // the count of 0002
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("0001", "ncuotaspen"), "3");
}

// The ranges typed into their window with the keyboard: two lines are stored; a middle
// line cannot go; a second start that is not above the first end is refused and the
// window stays open.
TEST_P(DefpgescobTest, RangesTypedIntoTheirWindow) {
    addProcedure("0005", "Con rangos", 4);
    auto s = open();
    show(*s, "0005");
    if (!activateWindow(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    auto* rangesButton = get<QPushButton>(*s, "Commandbuttoncv1");
    EXPECT_FALSE(rangesButton->isEnabled());
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    // Modify alone is not enough: this procedure was stored with the switch off, so the button
    // opens only once the box is ticked as well.
    EXPECT_FALSE(rangesButton->isEnabled());
    QTest::mouseClick(get<checkboxqx>(*s, "chkcimptablas"), Qt::LeftButton);
    ASSERT_TRUE(rangesButton->isEnabled());
    bool refusedMiddle = false, refusedBroken = false;
    QString firstStart, secondStart;
    // Adds one line and types only its upper amount and its count; the start is filled in by the
    // window. The grid is given the focus after the window is active, since the keys follow the
    // focus. The result of the wait is ignored because the values are checked later.
    auto typeLine = [](InstalmentRangesForm* w, const char* highest, const char* count) {
        QTest::mouseClick(w->addButton(), Qt::LeftButton);
        (void)QTest::qWaitForWindowActive(w);
        w->grid()->setFocus();
        typeOnFocus(QString::fromLatin1(highest));
        pressOnFocus(Qt::Key_Tab);
        typeOnFocus(QString::fromLatin1(count));
        pressOnFocus(Qt::Key_Return);
    };
    // Registered before the button is clicked, because that click does not return until the modal
    // window closes. The steps run inside it, leave their results in the locals above, and must
    // end by closing the window.
    script.onModal<InstalmentRangesForm>([&](InstalmentRangesForm* w) {
        typeLine(w, "500", "2");
        firstStart = w->lines().value(0, "nmontoinic").toString();
        typeLine(w, "900", "3");
        secondStart = w->lines().value(1, "nmontoinic").toString();
        // With two lines, row 0 already counts as in the middle: removing it would leave ranges
        // that begin at 500.01 with nothing below them.
        w->grid()->setCurrentRow(0);
        QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
        refusedMiddle = dialogs.last().text == "no se permite borrar un rango inetrmedio";
        // With 500 as the end of one line and the start of the next, that amount would fall in
        // both ranges. The later 501 is accepted although it leaves a gap after 500, so the rule
        // asks for a higher start, not for ranges that touch.
        w->lines().replace(1, "nmontoinic", Decimal(500));   // starts where the first ends
        // The answer is queued before the click because the question appears while the click is
        // still being handled.
        dialogs.answer(Dialogs::Ok);
        QTest::mouseClick(w->exitButton(), Qt::LeftButton);
        refusedBroken = dialogs.last().text == "Error en la definicion de rangos" && w->isVisible();
        w->lines().replace(1, "nmontoinic", Decimal(501));
        dialogs.answer(Dialogs::Ok);
        QTest::mouseClick(w->exitButton(), Qt::LeftButton);
    });
    QTest::mouseClick(rangesButton, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().value(0), "No existen rangos para esta gestion");
    EXPECT_EQ(firstStart, "1");
    EXPECT_EQ(secondStart, "500.01") << "a cent above the first range";
    EXPECT_TRUE(refusedMiddle);
    EXPECT_TRUE(refusedBroken);
    // Read before the form is saved: leaving the window has already stored the ranges, while the
    // switch itself is stored only by the form's own Save below.
    EXPECT_EQ(ranges("0005"), "1:1-500/2 2:501-900/3");
    EXPECT_TRUE(s->isEnabled()) << "the form is usable again";
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("0005", "cimptablas"), "S");
}

// A replacement that fails shows the server's text, keeps the lines on screen and the
// window open, and changes nothing; Cancel at the question drops the edits.
TEST_P(DefpgescobTest, FailedReplacementKeepsTheLines) {
    addProcedure("0005", "Con rangos", 4, "0", "S");
    exec("INSERT INTO placciones (ccodigoges, cnumerador, nmontoinic, nmontofina, icuotadivi) VALUES ('0005', '1', 1, 100, 1)");
    auto s = open();
    show(*s, "0005");
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    // A second connection to the same database plays the other workstation, so its changes reach
    // the form only through the tables.
    auto other = scratch().openAnother();
    int linesAfterFailure = -1;
    bool stayedOpen = false;
    QString failure, question;
    int preselected = 0;
    script.onModal<InstalmentRangesForm>([&](InstalmentRangesForm* w) {
        // Adds a second line to the stored 1-100 and fills in only its end and count. With the
        // stored one that makes two, the number that must still be on screen after the failure.
        w->addLine();
        w->lines().replace(1, "nmontofina", Decimal(200));
        w->lines().replace(1, "icuotadivi", qint64(2));
        // Another workstation deletes the procedure meanwhile.
        ASSERT_TRUE(other->exec("DELETE FROM placciones"));
        ASSERT_TRUE(other->exec("DELETE FROM plgestione WHERE ccodigoges = '0005'"));
        dialogs.answer(Dialogs::Ok);
        w->exitForm();
        failure = dialogs.last().text;
        linesAfterFailure = w->lines().rowCount();
        stayedOpen = w->isVisible();
        // Puts the procedure back before Cancel is tried. With the owner missing a store would
        // fail anyway; now it could succeed, so finding no ranges at the end proves that Cancel
        // itself stored nothing.
        ASSERT_TRUE(other->exec("INSERT INTO plgestione (ccodigoges, cdetagesti, ncuotaspen) VALUES ('0005', 'Otra', 9)"));
        dialogs.answer(Dialogs::Cancel);
        w->exitForm();
        question = dialogs.last().text;
        // The question must have Cancel preselected, so a stray Return drops the edits and does
        // not replace the stored ranges.
        preselected = dialogs.last().defaultButton;
    });
    get<QPushButton>(*s, "Commandbuttoncv1")->click();
    EXPECT_EQ(failure, instalmentranges::ownerMissingMessage("0005"));
    EXPECT_EQ(linesAfterFailure, 2);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(question, "Esta seguro de procesar los datos");
    EXPECT_EQ(preselected, int(Dialogs::Cancel));
    EXPECT_EQ(ranges("0005"), "") << "Cancel stored nothing";
}

// "Utiliza distribución de cuotas" cannot be unticked while ranges exist.
TEST_P(DefpgescobTest, RangesSwitchGuardsTheRanges) {
    addProcedure("0005", "Con rangos", 4, "0", "S");
    // Same switch as 0005 but no ranges, so the only difference between the two halves of the test
    // is whether lines exist.
    addProcedure("0006", "Sin rangos", 5, "0", "S");
    exec("INSERT INTO placciones (ccodigoges, cnumerador, nmontoinic, nmontofina, icuotadivi) VALUES ('0005', '1', 1, 100, 1)");
    auto s = open();
    auto* box = get<checkboxqx>(*s, "chkcimptablas");
    auto* button = get<QPushButton>(*s, "Commandbuttoncv1");
    show(*s, "0005");
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    EXPECT_TRUE(button->isEnabled());
    // The click does untick the box for a moment; the form shows its message and ticks it again.
    // The ranges button must follow and stay enabled, or the lines could no longer be reached to
    // delete them.
    box->click();
    EXPECT_EQ(dialogs.last().text, "No se puede desmarcar esta opción, por que existen acciones asignadas a esta gestion, "
                                   "debe borrarlas primero");
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(s->grp()->runButton(G::Cancel));
    show(*s, "0006");
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    dialogs.clear();
    box->click();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(button->isEnabled());
}

// Deletes: the procedure of no procedure, one that instances or the parameters name are
// kept; another goes with its ranges, in one transaction.
TEST_P(DefpgescobTest, DeleteRefusals) {
    addProcedure("0001", "En productos", 1);
    addProcedure("0002", "En parámetros", 2);
    addProcedure("0003", "Libre", 3);
    exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, ccodigoges) VALUES ('1', '0001', '001', '0001')");
    exec("UPDATE deparamgen SET ccodigoges = '0002'");
    exec("INSERT INTO placciones (ccodigoges, cnumerador, nmontoinic, nmontofina, icuotadivi) VALUES ('0003', '1', 1, 100, 1)");
    // An empty refusal marks the case where the delete must go through. The other three must each
    // show their own text and leave the database as it was.
    const struct { const char* code; QString refusal; } cases[] = {
        {"0000", "La gestión 0000 es la de los productos sin gestión y no se puede borrar"},
        {"0001", "No se puede borrar la gestión, existen productos de asociados que la tienen asignada"},
        {"0002", "No se puede borrar la gestión, los parámetros generales de productos la utilizan"},
        {"0003", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto s = open();
        show(*s, c.code);
        // Makes sure the procedure is really on screen; otherwise the delete would be tried on
        // another one or on none, and a refusal would prove nothing.
        ASSERT_EQ(get<txttexcarc>(*s, "Txtccodigoges")->text(), QString::fromLatin1(c.code));
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        const QString before = testdb::snapshot(conn());
        EXPECT_EQ(s->grp()->runButton(G::Delete), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(number("SELECT COUNT(*) FROM plgestione WHERE ccodigoges = '0003'"), 0);
            EXPECT_EQ(ranges("0003"), "");
        } else {
            EXPECT_EQ(dialogs.last().text, c.refusal);
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
    // An instance given the code after the question still keeps it.
    addProcedure("0004", "Tomada", 4);
    auto s = open();
    show(*s, "0004");
    // Plays a race by calling the two steps of a delete by hand. The first check passes, an
    // instance then takes the code, and the second step has to look again inside the transaction
    // and return false. Its reason is left in prp_cmensajein and not shown in a dialog.
    ASSERT_TRUE(s->met_validborrar());
    exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, ccodigoges) VALUES ('2', '0001', '001', '0004')");
    {
        Transaction tx(conn());
        EXPECT_FALSE(s->met_procposbor(MaintenanceAction::Delete));
    }
    EXPECT_EQ(s->prp_cmensajein, "No se puede borrar la gestión, existen productos de asociados que la tienen asignada");
}

// A colour another procedure has warns and stays chosen; a stored count beyond 50 comes
// in bounds with its message.
TEST_P(DefpgescobTest, ColourAndPendingBounds) {
    addProcedure("0001", "Roja", 1, "1");
    addProcedure("0002", "Azul", 60, "3");
    auto s = open();
    show(*s, "0002");
    // The stored 60 is above the box's limit, so just showing the procedure gives this message and
    // brings the value down to 50.
    EXPECT_EQ(dialogs.texts(), QStringList{"El valor maximo es de: 50"});
    EXPECT_EQ(get<QSpinBox>(*s, "spnncuentaspen")->value(), 50);
    auto* swatch = get<QWidget>(*s, "shpccolorgest");
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(0, 0, 255));
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    get<QPushButton>(*s, "Commandbuttoncv2")->click();
    auto* colours = get<optiongroupqx>(*s, "optccolorgest");
    dialogs.clear();
    colours->option(1)->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"La gestión: 0001 ya tiene asignado ese color"});
    // Colour 3 is the one stored for 0002 itself. The count of dialogs stays at the one from the
    // click before, so the comparison leaves out the procedure on screen.
    colours->option(3)->click();
    EXPECT_EQ(dialogs.count(), 1) << "its own colour warns of nothing";
    colours->option(1)->click();
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("0002", "ccolorgest"), "1");
    // The user never touched the count, yet the save writes the 50 that the form had brought it
    // down to.
    EXPECT_EQ(column("0002", "ncuotaspen"), "50");
}

// Templates: "Emite documento" opens the pickers of templates not stored; a file inside
// the installation's folder is stored by its name there, one elsewhere is refused, a
// cancelled choice empties the path; unticking clears both.
TEST_P(DefpgescobTest, TemplatesInsideTheFolder) {
    const QString templates = folder.filePath("plantillas");
    QDir().mkpath(templates);
    // One file lies inside the templates folder and one just outside it. Opening them for writing
    // creates them empty, since only their location matters here.
    for (const QString& f : {templates + "/carta1.dot", folder.filePath("otra.dot")}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    exec("UPDATE gecompania SET crutaplant = ?", {templates});
    addProcedure("0001", "Cartas", 1);
    auto s = open();
    show(*s, "0001");
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    auto* pick1 = get<QPushButton>(*s, "cmdRuta01");
    auto* pick2 = get<QPushButton>(*s, "cmdRuta02");
    EXPECT_FALSE(pick1->isEnabled());
    EXPECT_EQ(pick1->toolTip(), "Busca plantillas");
    get<checkboxqx>(*s, "chkcdocumemit")->click();
    ASSERT_TRUE(pick1->isEnabled());
    // Queued before the click, because the file chooser asks for its answer while the click is
    // being handled.
    dialogs.answerFile(templates + "/carta1.dot");
    pick1->click();
    EXPECT_EQ(dialogs.fileRequests().back().start, templates);
    // Only the part below the templates folder is kept: its full path becomes carta1.dot. The
    // stored value therefore does not depend on where that folder is.
    EXPECT_EQ(get<txttexcarc>(*s, "txtCRUTADOC01")->text(), "carta1.dot");
    dialogs.answerFile(folder.filePath("otra.dot"));
    pick2->click();
    EXPECT_EQ(dialogs.last().text, TemplatePicker::outsideMessage(templates));
    EXPECT_EQ(get<txttexcarc>(*s, "txtCRUTADOC02")->text(), "");
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("0001", "crutadoc01"), "carta1.dot");
    EXPECT_EQ(column("0001", "cdocumemit"), "S");
    // Stored: its picker stays locked; the other's cancelled choice empties nothing.
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    EXPECT_FALSE(pick1->isEnabled());
    EXPECT_TRUE(pick2->isEnabled());
    // Unticking empties the path on screen at once, but the stored name goes only with the save
    // that follows.
    get<checkboxqx>(*s, "chkcdocumemit")->click();
    EXPECT_EQ(get<txttexcarc>(*s, "txtCRUTADOC01")->text(), "");
    EXPECT_FALSE(pick1->isEnabled());
    ASSERT_TRUE(s->grp()->runButton(G::Save));
    EXPECT_EQ(column("0001", "crutadoc01"), "");
}

// The search over the procedures, and the print of every procedure read back from its
// PDF; an empty catalogue prints nothing; a failed read goes to the error log.
TEST_P(DefpgescobTest, SearchAndPrint) {
    addProcedure("0001", "Cobro judicial", 1, "1");
    addProcedure("0002", "Cobro administrativo", 2, "2");
    auto s = open();
    SearchSeen seen;
    pickInSearch(script, seen, 2);
    ASSERT_TRUE(s->grp()->runButton(G::Search));
    EXPECT_EQ(seen.title, "Busqueda de Gestiones de Cobro de Producto");
    EXPECT_EQ(seen.headers, QStringList({"Código", "Descripción"}));
    EXPECT_EQ(seen.widths, QList<int>({150, 345}));
    EXPECT_EQ(get<txttexcarc>(*s, "Txtccodigoges")->text(), "0002");

    // Created before the print so that it can catch it. It stays alive to the end of the test, and
    // its number of layouts later shows that no second print was made.
    PdfRecorder recorder;
    ASSERT_TRUE(s->grp()->runButton(G::Print)) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(recorder.layouts, QStringList{"deregescob"}) << recorder.error.toStdString();
    const QString pdf = recorder.texts.value(0);
    // 0000 and SIN GESTION are expected although this test did not add them: the row without a
    // procedure is already in the table and is printed with the others.
    for (const char* part : {"NUCLEO DE COBROS", "Gestiones de Cobro de Producto", "0000", "SIN GESTION", "0001",
                             "Cobro judicial", "0002", "Cobro administrativo", "Total de gestiones:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(part))) << part << "\n" << pdf.toStdString();
    EXPECT_EQ(recorder.variables.value("vpcnomsist").toString(), "NUCLEO DE COBROS");

    // Removes the 0000 row too, since with it left there would still be one procedure to print.
    exec("DELETE FROM plgestione");
    dialogs.clear();
    s->onPrint();
    EXPECT_EQ(dialogs.texts(), QStringList{"No se procesaron datos para la consulta"});
    EXPECT_EQ(recorder.layouts.size(), 1);

    // Renaming the table makes the read fail on the server while the form stays as it is. The name
    // is put back at the end so that whatever runs next finds the table.
    exec("ALTER TABLE plgestione RENAME TO plgestione_x");
    s->onPrint();
    // Only the end is compared, because the text before the line break comes from the failed read
    // and can vary with the server.
    EXPECT_TRUE(dialogs.last().text.endsWith("\nError al seleccionar la Gestion de Cobro de Producto"));
    QFile log(errorlog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The log must name both the form and the statement that failed, so that the entry can be
    // traced without the dialog.
    EXPECT_TRUE(logged.contains("defpgescob") && logged.contains("SELECT * FROM plgestione")) << logged.toStdString();
    exec("ALTER TABLE plgestione_x RENAME TO plgestione");
}

}  // namespace
