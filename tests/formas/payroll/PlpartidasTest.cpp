// The budget items of an employer, tried as a user would: opened by the employer screen
// (also under the names plpartida1 to plpartida3) and from the menu, typed into with
// real keys, saved in one audited transaction over both tables; a refused or failed save
// leaves both tables as they were.
#include "formas/payroll/plpartidas.h"
#include "ScreenTestHelpers.h"
#include "formas/payroll/PayrollScreens.h"
#include "formas/members/employers/asfpinstra.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/grid/EditingGrid.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kEmployer = QStringLiteral("0000000001");

class PlpartidasTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("ANA");
        registerPayrollScreens(ScreenRegistry::instance());
        for (const char* sql : {
                 "INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias) VALUES ('01', 'Mensual', 30)",
                 "INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias) VALUES ('02', 'Quincenal', 15)",
                 "INSERT INTO asinttrab (cinstasoc, cnombinsti, ccodplani1, ccodplani2, ccodplani3) VALUES"
                 " ('0000000001', 'Ministerio', '01', '02', '01'), ('0000000002', 'Banco', '02', '', '')",
                 "INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES ('0001', 'Ahorro ordinario'), ('0002', 'Navideño')",
                 "INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES ('0000000015', 'Vivienda')",
                 "INSERT INTO crconcepto (ccodconcep) VALUES ('C001')",
                 "INSERT INTO detipmovim (ccodmovimi) VALUES ('M001')",
                 // What another employer and an earlier save left.
                 "INSERT INTO plcodpresu (cinstuasoc, ccoddeducc, cCodPresup, cNombArchi) VALUES"
                 " ('0000000001', '0002', 'P-OLD', 'OLD'), ('0000000002', '0001', 'P-BANCO', '')",
                 "INSERT INTO ASInstiMov (cInstAsoc, ctipoplani, cCodConcep, cCodMovimi) VALUES"
                 " ('0000000001', '02', 'C001', ''), ('0000000002', '02', 'C001', 'M001')",
             })
            ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql << conn().lastError().toStdString();
    }
    void TearDown() override {
        closeAllScreens();
        DbTest::TearDown();
    }
    QString rows(const char* sql) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QString::fromLatin1(sql), {}, &c));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cols;
            for (int i = 0; i < c.columnCount(); ++i) cols << c.value(r, i).toString();
            out << cols.join(u'/');
        }
        return out.join(u'|');
    }
    QString budget() { return rows("SELECT cinstuasoc, ccoddeducc, ccodigolin, cCodPresup, cNombArchi FROM plcodpresu ORDER BY 1, 2, 3"); }
    QString concepts() { return rows("SELECT cInstAsoc, ctipoplani, cCodConcep, cCodMovimi FROM ASInstiMov ORDER BY 1, 2"); }

    // Types into a cell of the grid as the user does: the cell chosen, the first key opens
    // its editor, Return writes it.
    static void typeInto(EditingGrid* grid, int row, const QString& field, const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(grid->rows()->index(row, grid->rows()->columnOf(field)));
        typeOnFocus(text);
        pressOnFocus(Qt::Key_Return);
    }
    static plpartidas* openedScreen() {
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (auto* s = qobject_cast<plpartidas*>(w)) return s;
        return nullptr;
    }
};
VELNOR_DB_TEST_SUITE(PlpartidasTest);

// The employer screen opens it with the employer's code and name; the user types a budget
// item, a file, a movement, and saves.
TEST_P(PlpartidasTest, FromTheEmployerScreenTypedAndSaved) {
    grantRights("ANA", QStringLiteral("0301013"), {1, 2, 3, 4, 5});
    globalsForUpdate().vpbc_codiopcion = QStringLiteral("0301013    ");
    asfpinstra employer;
    ASSERT_TRUE(employer.start()) << dialogs.texts().join('|').toStdString();
    employer.met_partidas();
    plpartidas* s = openedScreen();
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->employer(), kEmployer);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcinstasoc")->text(), kEmployer);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcnombinsti")->text(), "Ministerio");
    EXPECT_FALSE(s->findChild<cmbingrsql*>("cboInstitucion")->isVisible());
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";

    auto* items = s->findChild<EditingGrid*>("grdPartidas");
    auto* types = s->findChild<EditingGrid*>("grdConceptos");
    ASSERT_TRUE(items && types);
    // Products first, then lines; the stored item of 0002 shown; each payroll type once.
    ASSERT_EQ(items->rows()->rowCount(), 3);
    EXPECT_EQ(items->rows()->displayText(1, items->rows()->columnOf("ccodpresup")), "P-OLD");
    EXPECT_EQ(items->rows()->displayText(2, items->rows()->columnOf("ccodigo")), "0000000015");
    ASSERT_EQ(types->rows()->rowCount(), 2);
    EXPECT_EQ(types->rows()->displayText(1, types->rows()->columnOf("ccodconcep")), "C001");
    EXPECT_FALSE(items->rows()->flags(items->rows()->index(0, items->rows()->columnOf("ccodigo"))) & Qt::ItemIsEditable);
    saveScreenshot(s, QStringLiteral("plpartidas"));

    typeInto(items, 0, QStringLiteral("ccodpresup"), QStringLiteral("P-100"));
    typeInto(items, 2, QStringLiteral("cnombarchi"), QStringLiteral("PLVIV"));
    typeInto(types, 0, QStringLiteral("ccodmovimi"), QStringLiteral("M001"));
    QTest::mouseClick(s->findChild<QPushButton*>("cmdGrabar"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Las partidas presupuestarias fueron grabadas.") << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(budget().toStdString(), "0000000001//0000000015//PLVIV|0000000001/0001//P-100/|0000000001/0002//P-OLD/OLD|"
                                      "0000000002/0001//P-BANCO/");
    EXPECT_EQ(concepts().toStdString(), "0000000001/01//M001|0000000001/02/C001/|0000000002/02/C001/M001");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE cformasist = 'plpartidas' AND caccioneje = '2'").toInt(), 1);

    // The other names open the same screen.
    closeAllScreens();
    ASSERT_TRUE(ScreenHost::instance().open(QStringLiteral("plpartida3"), {QStringLiteral("0000000002"), QStringLiteral("Banco")}));
    ASSERT_TRUE(openedScreen());
    EXPECT_EQ(openedScreen()->employer(), "0000000002");
}

// From the menu a new user picks the employer with the keyboard; a movement that does
// not exist is refused and leaves both tables as they were.
TEST_P(PlpartidasTest, FromTheMenuThePickedEmployerAndARefusal) {
    const ScreenInfo* info = menulaunch::option(QStringLiteral("plpartidas"), registerPayrollScreens);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->optionCode, "1001001");
    EXPECT_EQ(info->parentCode, "1001000");
    EXPECT_EQ(ScreenRegistry::instance().findOption("1001000")->caption, "Mantenimientos");
    EXPECT_EQ(ScreenRegistry::instance().findOption("1000000")->caption, "Planillas");
    grantRights("ANA", info->optionCode, {1, 2, 3, 4, 5, 6});
    plpartidas* s = menulaunch::launch<plpartidas>(*info);
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Partidas Presupuestarias");
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* combo = s->findChild<cmbingrsql*>("cboInstitucion");
    ASSERT_TRUE(combo->isVisible());
    const QString before = testdb::snapshot(conn());
    QTest::mouseClick(s->findChild<QPushButton*>("cmdGrabar"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Debe indicar la institución.");

    // The list is by name, "Banco" then "Ministerio"; the user types its first letter.
    combo->setFocus();
    typeOnFocus(QStringLiteral("M"));
    EXPECT_EQ(s->employer(), kEmployer) << dialogs.texts().join('|').toStdString();
    auto* types = s->findChild<EditingGrid*>("grdConceptos");
    typeInto(types, 1, QStringLiteral("ccodmovimi"), QStringLiteral("M999"));
    QTest::mouseClick(s->findChild<QPushButton*>("cmdGrabar"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "El tipo de movimiento M999 de la planilla 02 no existe.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A failure half-way (the second table refuses its row) leaves the first as it was too.
TEST_P(PlpartidasTest, AFailedSaveLeavesBothTablesAsTheyWere) {
    payroll::BudgetItems process(conn());
    payroll::BudgetItems::Loaded loaded = process.load(kEmployer);
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
    loaded.items.replace(0, QStringLiteral("ccodpresup"), QStringLiteral("P-NEW"));
    loaded.concepts.replace(0, QStringLiteral("ccodconcep"), QStringLiteral("C001"));
    ASSERT_TRUE(conn().exec("DROP TABLE ASInstiMov"));
    ASSERT_TRUE(conn().exec("CREATE TABLE ASInstiMov (cInstAsoc VARCHAR(10), ctipoplani VARCHAR(2), cCodConcep VARCHAR(4),"
                            " cCodMovimi VARCHAR(4), CHECK (cCodMovimi <> ''))"));
    const QString before = testdb::snapshot(conn());
    const payroll::BudgetItems::Result r = process.save(kEmployer, loaded.items, loaded.concepts, QStringLiteral("plpartidas"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // A budget item wider than its column is refused before anything is written.
    loaded.items.replace(0, QStringLiteral("ccodpresup"), QStringLiteral("P-12345678901"));
    EXPECT_FALSE(process.save(kEmployer, loaded.items, loaded.concepts, QStringLiteral("plpartidas")).ok);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // An employer that does not exist shows no rows.
    EXPECT_TRUE(process.load(QStringLiteral("0000000009")).employerName.isEmpty());
}

}  // namespace
