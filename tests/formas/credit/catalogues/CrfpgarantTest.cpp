// The guarantee-types screen from the menu: a type created with the keys, its percentage
// checked on leaving, modified, found, printed through the print dialog and deleted; the
// save checks; the five-table delete chain.
#include "formas/credit/CreditFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/catalogues/crfpgarant.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// There is no set-up of its own: a test that needs stored types inserts them itself before opening
// the screen.
class CrfpgarantTest : public CreditScreenTest {
protected:
    crfpgarant* open() { return openFromMenu<crfpgarant>("crfpgarant"); }
    // cclasegara is listed although the tests never enter it on the screen: it shows that a save
    // leaves that column alone. Percentages come back with two decimals, 50 as 50.00.
    QStringList types() {
        return rowsOf("SELECT ccodigogar, cdetagaran, nvalorprop, cdocunegoc, cclasegara FROM crcodgaran ORDER BY ccodigogar");
    }
};

TEST_P(CrfpgarantTest, ANewUserCreatesModifiesFindsPrintsAndDeletes) {
    exec("INSERT INTO crcodgaran (ccodigogar, cdetagaran, nvalorprop, cdocunegoc, cclasegara) VALUES ('0001', 'Fiduciaria', 50, 'N', 'O')");
    crfpgarant* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s->findChild<txttexcarc*>("txtccodigogar");
    auto* description = s->findChild<txttexcarc*>("txtcdetagaran");
    auto* percentage = s->findChild<txtdetalle*>("txtnvalorprop");
    auto* negotiable = s->findChild<optiongroupqx*>("optcdocunegoc");
    EXPECT_EQ(negotiable->value(), 2) << "N shows No";
    EXPECT_EQ(s->findChild<QLabel*>("lbtdfechamodi")->text(), "Fecha de modicifación");

    press(s->grp(), G::New);
    // New starts from option 1, stored as S, and a zero percentage, although the record shown
    // before held No and 50.
    EXPECT_EQ(negotiable->value(), 1);
    EXPECT_EQ(percentage->value(), Decimal());
    EXPECT_EQ(s->findChild<txtfechas*>("txtdfechacrea")->date(), QDate::currentDate());
    EXPECT_FALSE(s->findChild<txtfechas*>("txtdfechacrea")->isEnabled());
    // An emptied code becomes 0000 on leaving the box, just as 7 becomes 0007; the save treats
    // 0000 as no code.
    type(code, "");
    EXPECT_EQ(code->text(), "0000");
    type(code, "7");
    EXPECT_EQ(code->text(), "0007");
    type(description, "Hipotecaria");
    // 100.01 is refused when the box is left, and the focus stays; 100 passes.
    type(percentage, "100.01");
    EXPECT_EQ(dialogs.last().text, "El valor del porcentaje debe estar entre 0 y 100");
    EXPECT_EQ(dialogs.last().title, "Error en datos");
    // The return of the focus may still be queued when the dialog closes, so pending events run
    // before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), percentage);
    type(percentage, "12.5");
    saveScreenshot(s, "crfpgarant");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    EXPECT_EQ(types(), QStringList({"0001|Fiduciaria|50.00|N|O", "0007|Hipotecaria|12.50|S|"}));

    // Modify: the code and the dates stay locked, an empty creation date is filled.
    exec("UPDATE crcodgaran SET dfechacrea = NULL");
    press(s->grp(), G::First);
    press(s->grp(), G::Modify);
    EXPECT_FALSE(code->isEnabled());
    // The upper limit itself is allowed: 100 is saved, while 100.01 was refused above.
    type(percentage, "100");
    QTest::mouseClick(negotiable->option(1), Qt::LeftButton);
    press(s->grp(), G::Save);
    EXPECT_EQ(types().first(), "0001|Fiduciaria|100.00|S|O") << "the class is never written here";
    // The update above cleared the date of both rows and the save filled that of 0001, so 0007 is
    // the one left.
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodgaran WHERE dfechacrea IS NULL"), QStringList({"1"}));

    ModalScript script;
    SearchSeen seen;
    // Queued before the press because the search window is modal; index 1 counts from zero, so it
    // picks 0007.
    pickInSearch(script, seen, 1);
    press(s->grp(), G::Search);
    EXPECT_EQ(seen.title, "Búsqueda del Código de Garantía");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código Garantía", "Descripción"}));
    EXPECT_EQ(code->text(), "0007");

    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crregarant"}));
    EXPECT_TRUE(reports.texts[0].contains("0007 Hipotecaria 12.50 S")) << reports.texts[0].toStdString();
    EXPECT_EQ(s->session().cursor("CurGarantia_0602").rowCount(), 2);

    deleteShown(s->grp());
    EXPECT_EQ(types().size(), 1);
}

TEST_P(CrfpgarantTest, SaveChecksInOrder) {
    crfpgarant* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    // Each row also names the box expected to hold the focus after the refusal. The empty code and
    // 0 both end up as 0000, so they meet the same check.
    struct Case {
        const char* code;
        const char* description;
        const char* percentage;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "Prendaria", "1", "El código de la garantía está vacio", "txtccodigogar"},
        {"0", "Prendaria", "1", "El código de la garantía está vacio", "txtccodigogar"},
        {"3", "  ", "1", "La descripción de la garantía está vacia", "txtcdetagaran"},
        {"3", "Prendaria", "-1", "El porcentaje debe ser mayor que cero", "txtnvalorprop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        press(s->grp(), G::New);
        type(s->findChild<QWidget*>("txtccodigogar"), c.code);
        type(s->findChild<QWidget*>("txtcdetagaran"), c.description);
        // The percentage is typed and the save asked for without leaving the box.
        type(s->findChild<QWidget*>("txtnvalorprop"), c.percentage, false);
        // Drops dialogs raised while typing, so the next one read is the save's.
        dialogs.clear();
        // Run directly instead of through press, so that -1 reaches the save's own check before
        // the range check made on leaving the box can answer first.
        s->grp()->runButton(G::Save);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, "Falta Información");
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), s->findChild<QWidget*>(c.focus));
        // Gives up the refused entry so that the next case can start from New.
        s->grp()->runButton(G::Cancel);
    }
    EXPECT_TRUE(rowsOf("SELECT ccodigogar FROM crcodgaran").isEmpty());
    // Zero passes both the box and the save.
    press(s->grp(), G::New);
    type(s->findChild<QWidget*>("txtccodigogar"), "3");
    type(s->findChild<QWidget*>("txtcdetagaran"), "Prendaria");
    // The lower limit is allowed like the upper one: 0 is stored as 0.00, where -1 was refused.
    type(s->findChild<QWidget*>("txtnvalorprop"), "0");
    press(s->grp(), G::Save);
    EXPECT_EQ(rowsOf("SELECT ccodigogar, nvalorprop FROM crcodgaran"), QStringList({"0003|0.00"}));
}

TEST_P(CrfpgarantTest, DeleteChainOfFiveTables) {
    // Run here and also passed to the helper, so that it has the means to put type 0004 back.
    const QString restore = "INSERT INTO crcodgaran (ccodigogar, cdetagaran) VALUES ('0004', 'Pagaré')";
    exec(restore);
    // The tables are listed in the order the chain is expected to read them, each with an insert
    // naming 0004. The count needs no WHERE because 0004 is the single row in crcodgaran.
    expectDeleteChain(
        "crfpgarant",
        {{"crgaraxlin", "INSERT INTO crgaraxlin (ccodigolin, ccodigogar) VALUES ('L1', '0004')"},
         {"crgaransol", "INSERT INTO crgaransol (cnumsolici, ccodigogar, cclasegara) VALUES ('S1', '0004', 'P')"},
         {"crgarantia", "INSERT INTO crgarantia (cnumoperac, cpertenece, ccodigogar) VALUES ('OP1', 'A', '0004')"},
         {"crhgaranti", "INSERT INTO crhgaranti (cnumoperac, cpertenece, ccodigogar) VALUES ('OP1', 'A', '0004')"},
         {"crhgarasol", "INSERT INTO crhgarasol (cnumsolici, ccodigogar, cclasegara) VALUES ('S1', '0004', 'H')"}},
        {"No se puede borrar el registro", "Error", true}, "SELECT COUNT(*) FROM crcodgaran", restore);
}

// With no type stored, the message stands in for the report and no layout is produced.
TEST_P(CrfpgarantTest, PrintWithNoTypeShowsTheMismatch) {
    crfpgarant* s = open();
    ASSERT_TRUE(s);
    press(s->grp(), G::Print);
    EXPECT_EQ(dialogs.last().text, "Los datos no coinciden, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error");
    EXPECT_TRUE(reports.layouts.isEmpty());
}

// TEST_P bodies run once their suite is instantiated with parameters; this line does it for the
// class.
VELNOR_DB_TEST_SUITE(CrfpgarantTest);

}  // namespace
