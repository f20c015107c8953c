// What an employer's save writes besides its row (the payroll program of this company,
// the default employer of client 0094), all inside the save's transaction; and the
// screen's own buttons: search, print and the budget items.
#include "EmployerFixture.h"

#include "ModalScript.h"

#include "PdfRecorder.h"

#include "clases/ScreenRegistry.h"

namespace {

using namespace employertest;

const QString kCompany = QStringLiteral("042100");

class EmployerSaveTest : public EmployerTest {
protected:
    void SetUp() override {
        EmployerTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(conn().exec("UPDATE gecompania SET ccodiclien = ?", {kCompany}));
        ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('0000000001', 'Primera')"));
        // Rows of other companies, one for the same employer.
        ASSERT_TRUE(conn().exec("INSERT INTO plformatos (ccompania, cinstasoc, cprograma) VALUES"
                                " ('009900', '0000000001', 'AJENO'), ('009900', '0000000002', 'OTRO')"));
    }
    static QStringList programs() {
        Cursor c;
        db().exec("SELECT ccompania, cinstasoc, cprograma FROM plformatos ORDER BY ccompania, cinstasoc", {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, 0).toString() + '/' + c.value(r, 1).toString() + '/' + c.value(r, 2).toString();
        return out;
    }
    void modifyProgram(asfpinstra& s, const QString& program) {
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
        box(s, "txtcprograma")->setText(program);
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    }
};

// The row of this company and employer follows the box at every save; the rows of other
// companies are never touched, and the box shows this company's program only.
TEST_P(EmployerSaveTest, PayrollProgramFollowsTheBoxAndOtherCompaniesKeepTheirs) {
    auto s = open(kCompany);
    EXPECT_EQ(box(*s, "txtcprograma")->text(), "NO DEFINIDO") << "another company's program is not this one's";
    modifyProgram(*s, "plan_a");
    EXPECT_EQ(programs(), QStringList({"009900/0000000001/AJENO", "009900/0000000002/OTRO", "042100/0000000001/PLAN_A"}));
    EXPECT_EQ(box(*s, "txtcprograma")->text(), "PLAN_A");
    modifyProgram(*s, "PLAN_B");
    EXPECT_EQ(programs(), QStringList({"009900/0000000001/AJENO", "009900/0000000002/OTRO", "042100/0000000001/PLAN_B"}));
    modifyProgram(*s, "NO DEFINIDO");
    EXPECT_EQ(programs(), QStringList({"009900/0000000001/AJENO", "009900/0000000002/OTRO"}));
    modifyProgram(*s, "  ");
    EXPECT_EQ(programs(), QStringList({"009900/0000000001/AJENO", "009900/0000000002/OTRO"}));
    EXPECT_EQ(box(*s, "txtcprograma")->text(), "NO DEFINIDO");

    // A new employer with a program.
    startNew(*s, "2", "Segunda");
    box(*s, "txtcprograma")->setText("NUEVO");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(programs(), QStringList({"009900/0000000001/AJENO", "009900/0000000002/OTRO", "042100/0000000002/NUEVO"}));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
}

// A payroll program that cannot be written rolls the employer back with it: the tables
// are exactly as before and the screen stays in editing, with our message and the
// engine's text.
TEST_P(EmployerSaveTest, AFailedProgramLeavesEmployerAndProgramsAsBefore) {
    ASSERT_TRUE(conn().exec("DROP TABLE plformatos"));
    ASSERT_TRUE(conn().exec("CREATE TABLE plformatos (ccompania VARCHAR(6) NOT NULL, cinstasoc VARCHAR(10) NOT NULL,"
                            " cprograma VARCHAR(12) NOT NULL DEFAULT '' CHECK (cprograma <> 'FALLA'),"
                            " PRIMARY KEY (ccompania, cinstasoc))"));
    ASSERT_TRUE(conn().exec("INSERT INTO plformatos VALUES ('009900', '0000000001', 'AJENO'), ('042100', '0000000001', 'PROPIO')"));
    auto s = open(kCompany);
    const QString before = testdb::snapshot(conn());
    for (bool isNew : {false, true}) {
        SCOPED_TRACE(isNew ? "insert" : "update");
        dialogs.clear();
        if (isNew) {
            startNew(*s, "3", "Tercera");
        } else {
            ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
            box(*s, "txtcnombinsti")->setText("Cambiada");
        }
        box(*s, "txtcprograma")->setText("FALLA");
        EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_NE(s->grp()->mode(), MaintenanceGroup::Mode::Browse);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().title, "Mensaje de Inconsistencia");
        EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo guardar el programa de planillas de la institución.\n"))
            << dialogs.last().text.toStdString();
        s->grp()->runButton(MaintenanceGroup::Cancel);
    }
    EXPECT_FALSE(conn().inTransaction());
}

// Client 0094: an employer saved with the special update format becomes the default
// employer of the member parameters, in the save's transaction; without the box, or on
// another installation, the parameters stay.
TEST_P(EmployerSaveTest, DefaultEmployerOfClient0094) {
    const struct {
        const char* client;
        bool special;
        const char* expected;
    } cases[] = {{"0094", true, "0000000001"}, {"0094", false, ""}, {"", true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + (c.special ? " special" : ""));
        ASSERT_TRUE(conn().exec("UPDATE asparamete SET cinstidefa = ''"));
        auto s = open(QString::fromLatin1(c.client));
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        box(*s, "txtnlongidaso")->setText("8");
        tick(*s, "chkcactuespec")->setChecked(c.special);
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(conn().scalar("SELECT cinstidefa FROM asparamete").toString(), QString::fromLatin1(c.expected));
    }

    // The parameters cannot be written: the employer and its program go back too.
    auto s = open("0094");
    ASSERT_TRUE(conn().exec("DROP TABLE asparamete"));
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    box(*s, "txtcnombinsti")->setText("Cambiada");
    box(*s, "txtnlongidaso")->setText("8");
    box(*s, "txtcprograma")->setText("PLAN");
    tick(*s, "chkcactuespec")->setChecked(true);
    dialogs.clear();
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo definir la institución por defecto en los parámetros de asociados."))
        << dialogs.last().text.toStdString();
}

// Without a company row the program and the default employer are not written; the
// employer is saved.
TEST_P(EmployerSaveTest, NoCompanyRowWritesNoProgram) {
    ASSERT_TRUE(conn().exec("DELETE FROM gecompania"));
    auto s = open(kCompany);
    modifyProgram(*s, "PLAN");
    EXPECT_EQ(programs(), QStringList({"009900/0000000001/AJENO", "009900/0000000002/OTRO"}));
}

// The search window's settings; the accepted employer is shown.
TEST_P(EmployerSaveTest, SearchShowsTheChosenEmployer) {
    ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('0000000002', 'Segunda')"));
    auto s = open();
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    s->grp()->runButton(MaintenanceGroup::Search);
    EXPECT_EQ(seen.title, "Búsqueda Instituciones de Trabajo");
    EXPECT_EQ(seen.headers, QStringList({"Código", "Institución de Trabajo"}));
    EXPECT_EQ(seen.widths, QList<int>({151, 345}));
    EXPECT_EQ(box(*s, "txtcinstasoc")->text(), "0000000002");
    EXPECT_EQ(box(*s, "txtcnombinsti")->text(), "Segunda");
}

// Every employer is printed with its layout; no employer shows the print message.
TEST_P(EmployerSaveTest, PrintsEveryEmployer) {
    ASSERT_TRUE(conn().exec("UPDATE asinttrab SET ccodplani1 = '02', dFecCorte1 = ?, csiglasins = 'PRI'",
                            {QDateTime(QDate(2024, 6, 15), QTime(0, 0))}));
    ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('0000000002', 'Segunda')"));
    auto s = open();
    PdfRecorder preview;
    s->grp()->runButton(MaintenanceGroup::Print);
    EXPECT_EQ(preview.lastLayout(), "asreinstra");
    EXPECT_EQ(preview.rows.rowCount(), 2);
    for (const char* expected : {"Instituciones de Trabajo", "0000000001 Primera PRI 02 15/06/2024", "0000000002 Segunda",
                                 "Instituciones: 2"})
        EXPECT_TRUE(preview.lastText().contains(QString::fromUtf8(expected))) << expected << "\n" << preview.lastText().toStdString();
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();

    ASSERT_TRUE(conn().exec("DELETE FROM asinttrab"));
    s->grp()->runButton(MaintenanceGroup::Print);
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Alguno de los datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar"});
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
}

// The budget-items button opens the payroll's screen chosen by the installation with the
// employer's code and name; a code that is not stored opens nothing.
TEST_P(EmployerSaveTest, BudgetItemsOpenThePayrollScreenOfTheInstallation) {
    ASSERT_TRUE(conn().exec("CREATE TABLE plcodpres2 (ccodpresup VARCHAR(10), cinstuasoc VARCHAR(10))"));
    const struct {
        const char* client;
        int answer;   // to the fortnightly question; 0 when none is asked
        const char* screen;
    } cases[] = {
        {"049800", 0, "plpartida1"}, {"0231", Dialogs::Yes, "plpartida2"}, {"0231", Dialogs::No, "plpartidas"},
        {"0418", 0, "plpartida3"},   {"0101", 0, "plpartidas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.screen);
        QStringList opened;
        ScreenRegistry::instance().add({QString::fromLatin1(c.screen), "9999999", {}, "Partidas", [&opened](const QStringList& args) {
                                            opened = args;
                                            return nullptr;   // opens nothing: the arguments are what counts
                                        }});
        auto s = open(QString::fromLatin1(c.client));
        dialogs.clear();
        if (c.answer) dialogs.answer(c.answer);
        s->met_partidas();
        EXPECT_EQ(opened, QStringList({"0000000001", "Primera"}));
        if (c.answer) {
            ASSERT_EQ(dialogs.count(), 1);
            EXPECT_EQ(dialogs.last().text, "¿Desea visualizar las partidas presupuestarias de la frecuencia quincenal para la "
                                           "institución Primera?.");
            EXPECT_EQ(dialogs.last().buttons, Dialogs::YesNo);
        } else {
            EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
        }
        // Taken away again: the payroll has not registered it.
        ScreenRegistry::instance().add({QString::fromLatin1(c.screen), "9999999", {}, "Partidas", nullptr});
        dialogs.clear();
        if (c.answer) dialogs.answer(c.answer);
        s->met_partidas();
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("La pantalla %1 no está disponible en esta versión.")
                                              .arg(QString::fromLatin1(c.screen)));
    }
    // 0231 asks only for employer "0000000001"; an employer code not stored opens nothing.
    ASSERT_TRUE(conn().exec("UPDATE asinttrab SET cinstasoc = '0000000005'"));
    auto s = open("0231");
    dialogs.clear();
    s->met_partidas();
    EXPECT_EQ(dialogs.texts(), QStringList{"La pantalla plpartidas no está disponible en esta versión."});
    ASSERT_TRUE(conn().exec("DELETE FROM asinttrab"));
    dialogs.clear();
    s->met_partidas();
    EXPECT_EQ(dialogs.texts(), QStringList{"El código de la institución no existe, Por favor verificarlo."});
    EXPECT_EQ(dialogs.last().title, "Validando...");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

VELNOR_DB_TEST_SUITE(EmployerSaveTest);

}  // namespace
