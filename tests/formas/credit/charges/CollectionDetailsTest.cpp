// The two sub-forms of the collection actions: the charges of an action (frmtraspasa)
// and its amount ranges (InstalmentRangesForm, frmActuTabla), edited in memory and replaced in one unit of
// work on OK, nothing written on Cancel; the ranges' order, the new range's bounds and
// position, the removal of the last range only, a bound beyond six digits refused as
// typed, and the audit line of each range added.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/forms/InstalmentRangesForm.h"
#include "clases/forms/InstalmentRangesGrid.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/charges/crfpgescob.h"
#include "formas/credit/charges/frmtraspasa.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

class CollectionDetailsTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO crcodgesti (ccodigoges, cdetagesti, nnumcuoatr, ctienecarg, crutitabla) VALUES"
             " ('0001', 'Cobro administrativo', 1, 'S', 'S')");
        exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, ctipoperad) VALUES ('0001', 'Comisión', '+'),"
             " ('0002', 'Timbres', '-'), ('0003', 'Honorarios', '+')");
    }
    // The actions screen in modify, from the menu.
    crfpgescob* modify() {
        crfpgescob* s = openFromMenu<crfpgescob>("crfpgescob");
        if (!s) return nullptr;
        press(s->grp(), G::Modify);
        return s;
    }
    static void click(QWidget* w, const char* button) {
        QTest::mouseClick(w->findChild<QWidget*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // Closing with OK fails in the replacement: the database as it was, the question and
    // the server's error shown, the sub-form still up.
    void expectFailedReplacement(QWidget* f) {
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);
        click(f, "cmdsalir");
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(dialogs.count(), 2);
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_TRUE(f->isVisible());
    }
    QStringList codes(const Cursor& c) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
        return out;
    }
    QStringList ranges() {
        return rowsOf("SELECT cnumerador, nmontoinic, nmontofina, icuotadivi FROM cracciones WHERE ccodigoges = '0001'"
                      " ORDER BY nmontoinic");
    }
    void addRanges(int n) {
        for (int i = 1; i <= n; ++i)
            exec("INSERT INTO cracciones (ccodigoges, cnumerador, nmontoinic, nmontofina, icuotadivi) VALUES ('0001', ?, ?, ?, ?)",
                 {QString::number(10 + i), Decimal(i * 100 - 99), Decimal(i * 100), i});
    }
};

// The charges: the action's (an orphan assignment not listed) and the rest; moves one by
// one and all at once; OK replaces the rows, Cancel writes nothing; the screen waits.
TEST_P(CollectionDetailsTest, ChargesSubForm) {
    exec("INSERT INTO crcargesco (ccodigoges, ccodigocar) VALUES ('0001', '0002'), ('0001', '0009')");
    crfpgescob* s = modify();
    ASSERT_TRUE(s);
    click(s, "cmdcargos");
    frmtraspasa* f = s->chargesForm();
    ASSERT_TRUE(f->isVisible());
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(f->windowTitle(), "Cargos por gestiones");
    EXPECT_EQ(codes(f->charges().assigned()), QStringList({"0002"}));
    EXPECT_EQ(codes(f->charges().available()), QStringList({"0001", "0003"}));
    saveScreenshot(f, "frmtraspasa");
    f->availableGrid()->setCurrentRow(1);
    click(f, "cmdagregauno");
    EXPECT_EQ(codes(f->charges().assigned()), QStringList({"0002", "0003"}));
    EXPECT_EQ(codes(f->charges().available()), QStringList({"0001"}));
    // Cancel after moves: nothing written.
    dialogs.answer(Dialogs::Cancel);
    click(f, "cmdsalir");
    EXPECT_EQ(dialogs.last().text, "Está seguro de procesar los datos");
    EXPECT_EQ(dialogs.last().buttons, int(Dialogs::OkCancel));
    EXPECT_EQ(dialogs.last().defaultButton, int(Dialogs::Cancel));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(rowsOf("SELECT ccodigocar FROM crcargesco ORDER BY ccodigocar"), QStringList({"0002", "0009"}));
    // Add all, then OK: every charge, the orphan gone.
    click(s, "cmdcargos");
    click(f, "cmdagregatodos");
    EXPECT_TRUE(f->charges().available().isEmpty());
    dialogs.answer(Dialogs::Ok);
    click(f, "cmdsalir");
    EXPECT_EQ(rowsOf("SELECT ccodigocar FROM crcargesco ORDER BY ccodigocar"), QStringList({"0001", "0002", "0003"}));
    // Remove one, remove all, OK: none.
    click(s, "cmdcargos");
    f->assignedGrid()->setCurrentRow(0);
    click(f, "cmdquitauno");
    EXPECT_EQ(codes(f->charges().available()), QStringList({"0001"}));
    click(f, "cmdquitatodos");
    dialogs.answer(Dialogs::Ok);
    click(f, "cmdsalir");
    EXPECT_TRUE(rowsOf("SELECT ccodigocar FROM crcargesco").isEmpty());
}

// A replacement that fails half way leaves the action's previous charges, shows the
// server's error and keeps the sub-form open with its lists.
TEST_P(CollectionDetailsTest, ChargesReplacementIsOneUnit) {
    exec("INSERT INTO crcargesco (ccodigoges, ccodigocar) VALUES ('0001', '0002')");
    crfpgescob* s = modify();
    ASSERT_TRUE(s);
    click(s, "cmdcargos");
    frmtraspasa* f = s->chargesForm();
    click(f, "cmdagregatodos");
    // The same charge twice: the second insert breaks the key after the delete has run.
    f->charges().assigned().append({QString("0001"), QString("Comisión"), QString("+")});
    expectFailedReplacement(f);
    EXPECT_EQ(f->charges().assigned().rowCount(), 4);
    EXPECT_FALSE(s->isEnabled());
}

// The ranges: none says so and opens empty; lines added by the button start at the last
// upper bound plus 1 with the next position, each with its audit line; bounds typed into
// the grid with the keys; OK writes them; Cancel writes nothing.
TEST_P(CollectionDetailsTest, RangesSubForm) {
    crfpgescob* s = modify();
    ASSERT_TRUE(s);
    click(s, "cmdacciones");
    InstalmentRangesForm* f = s->rangesForm();
    EXPECT_EQ(dialogs.last().text, "No existen rangos para esta gestión");
    EXPECT_EQ(dialogs.last().title, "Mensaje de sistema");
    ASSERT_TRUE(f->isVisible());
    if (!activateWindow(f)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(f->windowTitle(), "Rangos por gestión");
    EXPECT_FALSE(s->isEnabled());
    globalsForUpdate().vpbcvaloan = "de otra pantalla";
    click(f, "cmdagregar");
    Cursor& lines = f->lines();
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(lines.value(0, "nmontoinic").toDecimal(), Decimal(1));
    EXPECT_EQ(lines.value(0, "cnumerador").toString(), "1");
    // Monto_Max and Num_Cuota typed into their cells, the first key opening the editor.
    InstalmentRangesGrid* grid = f->grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    typeOnFocus("1000");
    pressOnFocus(Qt::Key_Tab);
    typeOnFocus("2");
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(lines.value(0, "nmontofina").toDecimal(), Decimal(1000));
    EXPECT_EQ(lines.value(0, "icuotadivi").toInt(), 2);
    click(f, "cmdagregar");
    EXPECT_EQ(lines.value(1, "nmontoinic").toDecimal(), Decimal(1001));
    EXPECT_EQ(lines.value(1, "cnumerador").toString(), "2");
    // Seven digits before the point are refused as typed.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    typeOnFocus("1000000");
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(lines.value(1, "nmontofina").toDecimal(), Decimal());
    lines.replace(1, "nmontofina", Decimal(5000));
    lines.replace(1, "icuotadivi", 4);
    saveScreenshot(f, "frmActuTabla");
    EXPECT_EQ(rowsOf("SELECT cvaloranter, cdetallesi FROM gebitacora WHERE caccioneje = '17' ORDER BY cdetallesi"),
              QStringList({"0001|0001 1: 1.00 - 0.00, 0", "0001|0001 2: 1001.00 - 0.00, 0"}));
    dialogs.answer(Dialogs::Ok);
    click(f, "cmdsalir");
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(ranges(), QStringList({"1|1.00|1000.00|2", "2|1001.00|5000.00|4"}));
    // Cancel after an edit: nothing written.
    click(s, "cmdacciones");
    f->lines().replace(0, "icuotadivi", 3);
    dialogs.answer(Dialogs::Cancel);
    click(f, "cmdsalir");
    EXPECT_EQ(ranges(), QStringList({"1|1.00|1000.00|2", "2|1001.00|5000.00|4"}));
}

// The order at close: each refusal keeps the sub-form open with its lines.
TEST_P(CollectionDetailsTest, RangesOrder) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> lines;   // lower, upper, instalments
        bool accepted;
    } cases[] = {
        {"in order", {{1, 1000, 2}, {1001, 5000, 4}}, true},
        {"no instalments in the first", {{1, 1000, 0}}, false},
        {"an upper bound below its lower", {{1, 1000, 2}, {1001, 900, 4}}, false},
        {"an upper bound reaching the next lower bound", {{1, 1001, 2}, {1001, 5000, 4}}, false},
        {"instalments that do not grow", {{1, 1000, 2}, {1001, 5000, 2}}, false},
        {"a bound beyond six digits", {{1, 999999, 2}, {1000000, 1000000, 4}}, false},
    };
    crfpgescob* s = modify();
    ASSERT_TRUE(s);
    InstalmentRangesForm* f = s->rangesForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM cracciones");
        click(s, "cmdacciones");
        ASSERT_TRUE(f->isVisible());
        Cursor& lines = f->lines();
        for (const auto& l : c.lines) {
            f->addLine();
            const int r = lines.rowCount() - 1;
            lines.replace(r, "nmontoinic", Decimal(l[0]));
            lines.replace(r, "nmontofina", Decimal(l[1]));
            lines.replace(r, "icuotadivi", l[2]);
        }
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);
        click(f, "cmdsalir");
        EXPECT_EQ(f->isVisible(), !c.accepted);
        EXPECT_EQ(ranges().size(), c.accepted ? int(c.lines.size()) : 0);
        if (!c.accepted) {
            EXPECT_EQ(dialogs.last().text, "No se pueden repetir o ingresar sin orden los rangos y las cuotas");
            EXPECT_EQ(lines.rowCount(), int(c.lines.size()));
            dialogs.answer(Dialogs::Cancel);
            click(f, "cmdsalir");
        }
    }
}

// With twelve ranges only the last can be removed; the others are numbered again from
// "1"; positions are read back in order of the lower bound whatever they held.
TEST_P(CollectionDetailsTest, OnlyTheLastRangeGoes) {
    addRanges(12);
    crfpgescob* s = modify();
    ASSERT_TRUE(s);
    click(s, "cmdacciones");
    InstalmentRangesForm* f = s->rangesForm();
    Cursor& lines = f->lines();
    ASSERT_EQ(lines.rowCount(), 12);
    EXPECT_EQ(lines.value(0, "cnumerador").toString(), "1");
    EXPECT_EQ(lines.value(11, "cnumerador").toString(), "12");
    f->grid()->setCurrentRow(8);
    click(f, "cmdborrar");
    EXPECT_EQ(dialogs.last().text, "No se permite borrar un rango intermedio");
    EXPECT_EQ(lines.rowCount(), 12);
    EXPECT_EQ(f->grid()->currentRow(), 11) << "the list moves to its last line";
    click(f, "cmdborrar");
    EXPECT_EQ(lines.rowCount(), 11);
    dialogs.answer(Dialogs::Ok);
    click(f, "cmdsalir");
    const QStringList stored = ranges();
    ASSERT_EQ(stored.size(), 11);
    EXPECT_EQ(stored.first(), "1|1.00|100.00|1");
    EXPECT_EQ(stored.last(), "11|1001.00|1100.00|11");
}

// A replacement that fails after the delete leaves the previous ranges, shows the
// server's error and keeps the lines on the screen.
TEST_P(CollectionDetailsTest, RangesReplacementIsOneUnit) {
    addRanges(2);
    crfpgescob* s = modify();
    ASSERT_TRUE(s);
    click(s, "cmdacciones");
    InstalmentRangesForm* f = s->rangesForm();
    Cursor& lines = f->lines();
    // The delete of the old rows goes through, the inserts then fail.
    exec("ALTER TABLE cracciones RENAME COLUMN icuotadivi TO zz_icuotadivi");
    expectFailedReplacement(f);
    exec("ALTER TABLE cracciones RENAME COLUMN zz_icuotadivi TO icuotadivi");
    EXPECT_EQ(ranges().size(), 2);
    EXPECT_EQ(lines.rowCount(), 2);
    // A failed read opens nothing.
    dialogs.answer(Dialogs::Cancel);
    click(f, "cmdsalir");
    exec("ALTER TABLE cracciones RENAME TO zz_cracciones");
    click(s, "cmdacciones");
    EXPECT_EQ(dialogs.last().text, "Inconsistencia en la conexión con la base de datos");
    EXPECT_FALSE(f->isVisible());
    exec("ALTER TABLE zz_cracciones RENAME TO cracciones");
}

VELNOR_DB_TEST_SUITE(CollectionDetailsTest);

}  // namespace
