// The amount ranges that divide a collection instalment, apart from any screen: the rules
// of a line list as a table, the line a new one proposes, the only removable line, the
// replacement in one transaction, and the window that edits them (add with its audit
// line, the refused middle line, exit with Cancel preselected).
#include "DbPrinters.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/forms/FormGroup.h"
#include "clases/forms/InstalmentRanges.h"
#include "clases/forms/InstalmentRangesForm.h"
#include "clases/forms/InstalmentRangesGrid.h"
#include "clases/forms/frmsimplenor.h"
#include "services/GlobalState.h"

#include <QPushButton>

namespace ir = instalmentranges;

namespace {

Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

struct Line { const char* from; const char* to; int count; };

Cursor linesOf(std::initializer_list<Line> lines, const InstalmentRangesSpec& spec = {}) {
    Cursor c({spec.ownerColumn, spec.numberColumn, spec.fromColumn, spec.toColumn, spec.countColumn});
    int n = 0;
    for (const Line& l : lines) c.append({QStringLiteral("0001"), QString::number(++n), d(l.from), d(l.to), qint64(l.count)});
    return c;
}

}  // namespace

// Accepted and refused lists, and the first line that breaks a rule.
TEST(InstalmentRanges, RulesAsATable) {
    const struct { const char* what; std::initializer_list<Line> lines; int broken; } cases[] = {
        {"none", {}, -1},
        {"1-500 in 2, 501-900 in 3", {{"1", "500", 2}, {"501", "900", 3}}, -1},
        {"a cent above the previous", {{"1", "500", 2}, {"500.01", "900", 3}}, -1},
        {"one amount", {{"10", "10", 1}}, -1},
        {"second starts at the previous end", {{"1", "500", 2}, {"500", "900", 3}}, 1},
        {"same instalments", {{"1", "500", 2}, {"501", "900", 2}}, 1},
        {"fewer instalments", {{"1", "500", 2}, {"501", "900", 1}}, 1},
        {"highest below lowest", {{"1", "500", 2}, {"600", "550", 3}}, 1},
        {"first starts at 0", {{"0", "500", 2}}, 0},
        {"first has no instalments", {{"1", "500", 0}}, 0},
        {"beyond six integer digits", {{"1", "1000000", 2}}, 0},
        {"the third breaks", {{"1", "5", 1}, {"6", "9", 2}, {"9", "12", 3}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ir::firstBrokenLine(linesOf(c.lines), {}), c.broken);
    }
}

// A new line starts a cent above the last (1 for the first), takes the next number; only
// the line of the highest number may go, and the rest are numbered again.
TEST(InstalmentRanges, EditingSteps) {
    const InstalmentRangesSpec spec;
    Cursor lines = linesOf({});
    EXPECT_EQ(ir::proposedStart(lines, spec), Decimal(1));
    ir::appendLine(lines, spec, "0007");
    lines.replace(0, "nmontofina", d("900"));
    EXPECT_EQ(ir::proposedStart(lines, spec), d("900.01")) << "no cent between two ranges";
    const int row = ir::appendLine(lines, spec, "0007");
    EXPECT_EQ(lines.value(row, "cnumerador").toString(), "2");
    EXPECT_EQ(lines.value(row, "ccodigoges").toString(), "0007");
    EXPECT_EQ(lines.value(row, "nmontofina").toDecimal(), Decimal());

    Cursor ten = linesOf({});
    for (int i = 0; i < 10; ++i) ir::appendLine(ten, spec, "0007");
    EXPECT_TRUE(ir::isLastLine(ten, spec, 9)) << "line 10 sorts after 9 as a number";
    EXPECT_FALSE(ir::isLastLine(ten, spec, 8));
    ten.remove(0);
    ir::renumber(ten, spec);
    EXPECT_EQ(ten.value(0, "cnumerador").toString(), "1");
    EXPECT_EQ(ten.value(8, "cnumerador").toString(), "9");
}

class InstalmentRangesDbTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        ASSERT_TRUE(conn().exec("INSERT INTO plgestione (ccodigoges, cdetagesti, ncuotaspen) VALUES ('0007', 'Cobro', 3)"));
        ASSERT_TRUE(conn().exec("INSERT INTO placciones (ccodigoges, cnumerador, nmontoinic, nmontofina, icuotadivi)"
                                " VALUES ('0007', '9', 1, 100, 1), ('0007', '3', 101, 200, 2)"));
    }
    QString stored() {
        Cursor c;
        conn().exec("SELECT cnumerador, nmontoinic, nmontofina, icuotadivi FROM placciones WHERE ccodigoges = '0007'"
                    " ORDER BY nmontoinic",
                    {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << QStringLiteral("%1:%2-%3/%4").arg(c.value(r, 0).toString(), c.value(r, 1).toString(), c.value(r, 2).toString(),
                                                     c.value(r, 3).toString());
        return out.join(' ');
    }
};
VELNOR_DB_TEST_SUITE(InstalmentRangesDbTest);

// Read in amount order and numbered again; replaced as a whole; a failing line and an
// owner that is not stored leave the stored ranges as they were.
TEST_P(InstalmentRangesDbTest, ReadAndReplacedAtomically) {
    const InstalmentRangesSpec spec;
    Cursor lines;
    ASSERT_TRUE(ir::read(conn(), spec, "0007", lines));
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.value(0, "cnumerador").toString(), "1");
    EXPECT_EQ(lines.value(1, "cnumerador").toString(), "2");
    ir::appendLine(lines, spec, "0007");
    lines.replace(2, "nmontofina", d("300"));
    lines.replace(2, "icuotadivi", qint64(4));
    QString message;
    ASSERT_TRUE(ir::replace(conn(), spec, "0007", lines, &message)) << message.toStdString();
    EXPECT_EQ(stored(), "1:1-100/1 2:101-200/2 3:200.01-300/4");

    const QString before = testdb::snapshot(conn());
    lines.replace(2, "nmontofina", Decimal::overflow());   // refused by the layer: the last insert fails
    EXPECT_FALSE(ir::replace(conn(), spec, "0007", lines, &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_FALSE(ir::replace(conn(), spec, "0099", linesOf({{"1", "2", 1}}), &message));
    EXPECT_EQ(message, ir::ownerMissingMessage("0099"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The window: adding audits "17" and proposes the next start; a middle line is refused;
// exit asks with Cancel preselected, Cancel drops the edits, a broken list stays open.
TEST_P(InstalmentRangesDbTest, TheWindow) {
    auto& g = globalsForUpdate();
    g.vpbcnomfor = "defpgescob";
    frmsimplenor main;
    auto* group = new FormGroup(&main);
    auto* window = new InstalmentRangesForm(InstalmentRangesSpec{}, &main);
    group->addMember(window);
    InstalmentRangesForm& form = *window;
    ASSERT_TRUE(form.open("0007"));
    EXPECT_TRUE(dialogs.empty());
    const qint64 audits = conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '17'").toInt();
    form.addButton()->click();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '17'").toInt(), audits + 1);
    ASSERT_EQ(form.lines().rowCount(), 3);
    EXPECT_EQ(form.lines().value(2, "nmontoinic").toDecimal(), d("200.01"));
    form.grid()->setCurrentRow(1);
    form.deleteButton()->click();
    EXPECT_EQ(dialogs.last().text, "no se permite borrar un rango inetrmedio");
    EXPECT_EQ(form.lines().rowCount(), 3);

    dialogs.answer(Dialogs::Cancel);
    form.exitButton()->click();
    EXPECT_EQ(dialogs.last().text, "Esta seguro de procesar los datos");
    EXPECT_EQ(dialogs.last().defaultButton, int(Dialogs::Cancel));
    EXPECT_EQ(stored(), "9:1-100/1 3:101-200/2") << "Cancel stores nothing";

    ASSERT_TRUE(form.open("0007"));
    form.addButton()->click();   // highest 0, instalments 0: breaks the rules
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(form.exitForm());
    EXPECT_EQ(dialogs.last().text, "Error en la definicion de rangos");
    form.grid()->setCurrentRow(2);
    form.deleteButton()->click();
    dialogs.answer(Dialogs::Ok);
    EXPECT_TRUE(form.exitForm());
    EXPECT_EQ(stored(), "1:1-100/1 2:101-200/2");
    ASSERT_TRUE(conn().exec("DELETE FROM placciones"));
    EXPECT_TRUE(form.open("0007"));
    EXPECT_EQ(dialogs.last().text, "No existen rangos para esta gestion");
}
