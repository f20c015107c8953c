// The withdrawal periods screen cafppereti: periods typed in the grid with the keyboard,
// the save renumbering them in one transaction, a failed save keeping the stored ones,
// the save's refusals (repeated rows, empty days, a hundredth period), the immediate
// delete, the rights and audit lines of its buttons, and the print.
#include "CataloguesFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/RightCheckedButton.h"
#include "clases/grid/EditingGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/cashdesk/catalogues/WithdrawalPeriodStore.h"
#include "formas/cashdesk/catalogues/cafppereti.h"

#include <QLineEdit>

namespace {

using cashdesk::WithdrawalPeriod;

class CafppeterTest : public CataloguesTest {
protected:
    void SetUp() override {
        CataloguesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501011", "cafppereti", "Periodos de Retiro");
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 2);
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, caceegreso) VALUES ('0001', 'Ahorro a la vista', 'S'),"
             " ('0002', 'Sin retiros', 'N'), ('0003', 'Navideño', 'S')");
        exec("INSERT INTO caperireti (ccoddeducc, dfechainic, dfechafina, cconsecuti) VALUES ('0001', ?, ?, '07')",
             {QDateTime(QDate(2026, 1, 10), QTime()), QDateTime(QDate(2026, 1, 20), QTime())});
    }
    QString periods(const QString& product) {
        Cursor r;
        conn().exec("SELECT cconsecuti, dfechainic, dfechafina FROM caperireti WHERE ccoddeducc = ? ORDER BY cconsecuti",
                    {product}, &r);
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString() + ":" + r.value(i, 1).toDate().toString("dd/MM") + "-" +
                       r.value(i, 2).toDate().toString("dd/MM");
        return out.join(' ');
    }
    static QPushButton* button(cafppereti& s, const char* name) { return get<QPushButton>(s, name); }
    // Types a date into a cell of the grid as a user does: the first key opens the editor.
    static void typeCell(cafppereti& s, int row, int column, const QString& text) {
        EditingGrid* g = s.grid();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, column));
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = g->openEditor();
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

// Only products that accept withdrawals are browsed; a period is added, its days typed
// in the grid, and the save numbers the product's periods afresh.
TEST_P(CafppeterTest, PeriodTypedInTheGridAndSaved) {
    cafppereti* s = openFromMenu<cafppereti>("cafppereti");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    saveScreenshot(s, "cafppereti");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtccoddeducc")->text(), "0001");
    s->grp()->runButton(MaintenanceGroup::Next);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtccoddeducc")->text(), "0003") << "0002 accepts no withdrawals";
    s->grp()->runButton(MaintenanceGroup::Previous);
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(button(*s, "cmdnueva_trans"), Qt::LeftButton);
    ASSERT_TRUE(s->editando_periodo());
    EXPECT_FALSE(s->grp()->isVisible()) << "the product cannot change while editing";
    ASSERT_EQ(s->grid()->model()->rowCount(), 2);
    typeCell(*s, 1, 0, "01/02/2026");
    typeCell(*s, 1, 1, "28/02/2026");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    QTest::mouseClick(button(*s, "cmdnueva_trans"), Qt::LeftButton);
    EXPECT_FALSE(s->editando_periodo()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(periods("0001"), "01:10/01-20/01 02:01/02-28/02");
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '1' AND cformasist = 'cafppereti'"), 1);
}

// The cell checks in the grid: a first day inside another period (its last day
// included) is refused and not taken; the day after is accepted.
TEST_P(CafppeterTest, CellChecksInTheGrid) {
    auto s = openScreen<cafppereti>();
    button(*s, "cmdnueva_trans")->click();
    auto* model = s->grid()->model();
    const QModelIndex first = model->index(1, 0);
    EXPECT_FALSE(model->setData(first, "20/01/2026"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"La fecha inicial ya se encuentra incluida entre otros rangos definidos, corrijala para continuar"});
    EXPECT_TRUE(model->setData(first, "21/01/2026"));
    EXPECT_TRUE(model->setData(model->index(1, 1), "25/01/2026"));
    EXPECT_TRUE(model->setData(first, "05/01/2026")) << "a period that encloses another passes";
    dialogs.clear();
    EXPECT_FALSE(model->setData(model->index(1, 1), "15/01/2026"));
    EXPECT_EQ(dialogs.texts(), QStringList{"La fecha final ya se encuentra incluida entre otros rangos definidos, corrijala para continuar"});
}

// The save's refusals keep the edit and the stored periods.
TEST_P(CafppeterTest, SaveRefusals) {
    const struct {
        const char* what;
        const char* first;
        const char* last;
        const char* message;
    } cases[] = {
        {"repeated", "10/01/2026", "20/01/2026", "Hay registros repetidos"},
        {"empty day", "", "20/02/2026", "Todos los periodos deben tener fecha inicial y fecha final"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = openScreen<cafppereti>();
        button(*s, "cmdnueva_trans")->click();
        Cursor& rows = s->session().cursor("cur_caperireti");
        rows.replace(1, "dfechainic", QDate::fromString(c.first, "dd/MM/yyyy"));
        rows.replace(1, "dfechafina", QDate::fromString(c.last, "dd/MM/yyyy"));
        dialogs.clear();
        button(*s, "cmdnueva_trans")->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(s->editando_periodo());
        EXPECT_EQ(periods("0001"), "07:10/01-20/01");
    }
}

// A hundredth period does not fit the consecutive: refused, the stored periods kept.
// A statement that fails inside the replacement rolls it all back.
TEST_P(CafppeterTest, HundredthPeriodAndFailedSaveKeepTheStoredPeriods) {
    cashdesk::WithdrawalPeriodStore store(conn());
    std::vector<WithdrawalPeriod> many;
    const QDate d(2027, 1, 1);
    for (int i = 0; i < 100; ++i) many.push_back({d.addDays(2 * i), d.addDays(2 * i)});
    EXPECT_FALSE(store.save("0001", many));
    EXPECT_EQ(store.error(), "Un producto puede tener a lo sumo 99 periodos de retiro");
    many.pop_back();
    ASSERT_TRUE(store.save("0001", many)) << store.error().toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM caperireti WHERE ccoddeducc = '0001'"), 99);
    EXPECT_EQ(text("SELECT MAX(cconsecuti) FROM caperireti"), "99");

    ASSERT_TRUE(store.save("0001", {{d, d}}));
    const QString before = testdb::snapshot(conn());
    // The second insert breaks the key: the whole replacement goes back.
    exec("CREATE UNIQUE INDEX ux_periodo_dia ON caperireti (ccoddeducc, dfechainic)");
    EXPECT_FALSE(store.save("0001", {{d.addDays(5), d.addDays(6)}, {d.addDays(5), d.addDays(7)}}));
    exec("DROP INDEX ux_periodo_dia");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Delete acts at once and a cancel does not bring it back; deleting the last row while
// editing ends the edit.
TEST_P(CafppeterTest, DeleteIsImmediate) {
    auto s = openScreen<cafppereti>();
    button(*s, "cmdmodi_trans")->click();
    ASSERT_TRUE(s->editando_periodo());
    s->grid()->setCurrentRow(0);
    button(*s, "cmdborra_trans")->click();
    EXPECT_EQ(periods("0001"), "");
    EXPECT_FALSE(s->editando_periodo());
    EXPECT_FALSE(button(*s, "cmdborra_trans")->isEnabled());
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '3' AND cformasist = 'cafppereti'"), 1);
}

// Each button asks its right: without them nothing changes and the refusal is logged.
TEST_P(CafppeterTest, ButtonsAskTheirRights) {
    grantRights("ANA", "1501011", {4, 5});
    auto s = openScreen<cafppereti>();
    for (const char* name : {"cmdnueva_trans", "cmdmodi_trans", "cmdborra_trans"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        s->grid()->setCurrentRow(0);
        button(*s, name)->click();
        EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
        EXPECT_FALSE(s->editando_periodo());
    }
    EXPECT_EQ(periods("0001"), "07:10/01-20/01");
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 3);
}

TEST_P(CafppeterTest, PrintsTheProductsPeriods) {
    PdfRecorder reports;
    auto s = openScreen<cafppereti>();
    s->grp()->runButton(MaintenanceGroup::Print);
    ASSERT_EQ(reports.layouts, QStringList{"crrepereti"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("Ahorro a la vista")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("20/01/2026")) << reports.lastText().toStdString();
    s->grp()->runButton(MaintenanceGroup::Next);
    s->grp()->runButton(MaintenanceGroup::Print);
    EXPECT_EQ(dialogs.last().text, "No existen datos para poder generar el reporte, Favor verifcar");
}

VELNOR_DB_TEST_SUITE(CafppeterTest);

}  // namespace
