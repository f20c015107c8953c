// The run of the product movements report: the right, the kinds' precedence, the date
// checks (the balances' too), the refusals of the path, the print question after an
// export, and the layouts each kind names.
#include "MovementsFixture.h"

#include "formas/savings/movements/MovementsReportRun.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

#include <QTemporaryDir>

namespace {

using namespace savingsmovements;

class MovementsReportRunTest : public MovementsTest {
protected:
    QTemporaryDir dir;
    // The run refuses a user without level 5 of this option, so the right is granted here, and the
    // tests below reach the checks that come after it.
    void SetUp() override {
        MovementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn();
        grantRights(QStringLiteral("ADMIN"), kMovementsOption, {5});
    }
    MovementsOptions options() {
        MovementsOptions o;
        o.run = march();
        o.run.order = 6;
        // The name ends in .xls on purpose: the export writes movimientos.xlsx and gives that name
        // back in the outcome.
        o.path = dir.filePath(QStringLiteral("movimientos.xls"));
        o.company = QStringLiteral("ASOCIACION");
        o.today = QDate(2024, 4, 2);
        return o;
    }
    MovementsOutcome go(const MovementsOptions& o, const QString& client = {}) {
        DialogsInstaller installed(dialogs);
        return MovementsReportRun(conn(), Installation::fixed(client), dialogs).run(o);
    }
};
VELNOR_DB_TEST_SUITE(MovementsReportRunTest);

TEST_P(MovementsReportRunTest, RefusalsAndFailuresEndTheRunWithTheirMessage) {
    struct Case {
        const char* name;
        std::function<void(MovementsOptions&)> set;
        const char* message;
        const char* title;
    };
    // Each case starts from valid options and spoils what it tests. The rate case fails on R4, the
    // dollars deposit of 10 March, because no exchange rate is stored for that day. The payroll
    // case leaves the historic choice off, and the run asks for the cut-off date.
    const Case cases[] = {
        {"no start date", [](MovementsOptions& o) { o.run.from = {}; }, "Es necesario que indique la fecha de inicio",
         "Atencion:"},
        {"no end date", [](MovementsOptions& o) { o.run.to = {}; }, "Es necesario que indique la fecha final", "Atencion:"},
        {"inverted dates", [](MovementsOptions& o) { o.run.to = QDate(2024, 2, 1); }, "El rango de fechas no es correcto.",
         "Atencion:"},
        {"balances check the dates too",
         [](MovementsOptions& o) {
             o.balances = true;
             o.run.to = {};
         },
         "Es necesario que indique la fecha final", "Atencion:"},
        {"no data", [](MovementsOptions& o) { o.run.filters.memberId = "NADIE"; },
         "No existen datos o los datos no coinciden, favor verificar", "Validando..."},
        {"no data to export",
         [](MovementsOptions& o) {
             // The same empty result as the case before, but with the export chosen the refusal
             // has its own text and title.
             o.run.filters.memberId = "NADIE";
             o.exportExcel = true;
         },
         "No existen datos con las condiciones seleccionadas\npara exportar a MS Excel", "Mensaje del Sistema"},
        {"a path that cannot be written",
         [](MovementsOptions& o) {
             o.exportExcel = true;
             // The message for this case is null because its text is not fixed, so the title alone
             // is compared.
             o.path = "/no/such/folder/movimientos.xls";
         },
         nullptr, "Reporte de la Cartera de Crédito"},
        {"every currency, a day without rate", [](MovementsOptions& o) { o.run.filters.allInLocal = true; },
         "No se ha registrado el tipo de cambio de la moneda 002 para el 10/03/2024.\nNo se emite el reporte.",
         "Mensaje del Sistema"},
        {"payroll without history", [](MovementsOptions& o) { o.payroll = true; },
         "Debe seleccionar la fecha de corte a considerar", "Mensaje del sistema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementsOptions o = options();
        c.set(o);
        // Empties the record of the case before, so that the last message below was shown by this
        // run.
        dialogs.clear();
        const MovementsOutcome out = go(o);
        EXPECT_EQ(out.output, MovementsOutcome::Output::Nothing);
        ASSERT_GE(dialogs.count(), 1);
        if (c.message) EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
    }
    // The outcome also names the date box to return to, which the table does not compare; a
    // missing start date points to the start box.
    MovementsOptions o = options();
    o.run.from = {};
    EXPECT_EQ(go(o).dateFocus, MovementsOutcome::DateBox::Start);
}

TEST_P(MovementsReportRunTest, NoRightIsAuditedAndStopsTheRun) {
    grantRights(QStringLiteral("ADMIN"), kMovementsOption, {1, 2, 3, 4});
    // SetUp has already granted level 5, so the row is removed directly rather than relying on the
    // second grant to take it away. The refused run must then leave exactly one entry in the log.
    conn().exec(QStringLiteral("DELETE FROM gederechos WHERE nnivelder = 5"));
    EXPECT_EQ(go(options()).output, MovementsOutcome::Output::Nothing);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'")).toInt(), 1);
}

// The balances box wins, then the payroll box, then the report kind; each names its layout.
TEST_P(MovementsReportRunTest, KindsAndTheirLayouts) {
    // The contract is built from the product's code, which gives the K-P1 expected on the payroll
    // page. The accumulation flag and the instance inserted below are what the balances need to
    // have a line for M1.
    run("UPDATE decdeducci SET cacumcuota = 'S', nocontrato = 'K-' || ccoddeducc");
    run("INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('D1', 'CENTRAL')");
    run("UPDATE asmaestras SET cinstdepto = 'D1'");
    run("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfechainic) VALUES ('M1', 'P1', '1', ?)",
        {QDate(2023, 1, 2)});
    struct Case {
        const char* name;
        const char* client;
        std::function<void(MovementsOptions&)> set;
        const char* layout;
        const char* shown;   // a line of the printed page, blanks run together
    };
    // The origin is cut to 15 characters on the page, hence CAJA DE LA OFIC. In the summary 155.00
    // is 100 + 50 + 5, with R5 counted, and -37.00 is R2's 40 and R7's stored -3 added up and then
    // negated.
    const Case cases[] = {
        {"detailed", "", [](MovementsOptions&) {}, "deremovimi", "M1 ANA MORA P1 01/03/2024 DEPOSITO CAJA DE LA OFIC R1 100.00 1.00 0.00 U1"},
        {"detailed with the rate", "", [](MovementsOptions& o) { o.showRate = true; }, "deremovim3",
         "M1 ANA MORA P1 01/03/2024 DEPOSITO CAJA DE LA OFIC 1 0.00 100.00"},
        {"summarised", "", [](MovementsOptions& o) { o.summarised = true; o.run.order = 1; }, "deremovres",
         "P1 AHORRO 0.00 155.00 -37.00"},
        {"balances over the kind", "", [](MovementsOptions& o) { o.balances = true; o.summarised = true; }, "deremovaps",
         "Producto: P1 AHORRO"},
        {"0008's new columns", "0008",
         [](MovementsOptions& o) {
             // The new columns add the day the instance began, so the expected line shows the
             // 02/01/2023 inserted above.
             o.balances = true;
             o.newColumns = true;
         },
         "deremovap1", "M1 02/01/2023"},
        {"payroll", "0035",
         [](MovementsOptions& o) {
             o.payroll = true;
             o.historic = true;
             // Equals the cut-off date the fixture writes on the March movements; another day of
             // the month would find no rows.
             o.cutOff = QDate(2024, 3, 15);
             o.run.filters.origin = {"01", "CAJA"};
             // For the other kinds a missing start date ends the run with a message, so reaching
             // the print here shows that the payroll skips that check.
             o.run.from = {};   // the dates play no part
         },
         "deremovim1", "M1 ANA MORA K-P1 1 CENTRAL 100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementsOptions o = options();
        c.set(o);
        dialogs.clear();
        const MovementsOutcome out = go(o, QString::fromUtf8(c.client));
        // Stops the case if the run was refused, since there would be no layout or rows to render;
        // the messages shown say why.
        ASSERT_EQ(out.output, MovementsOutcome::Output::Print) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(out.layout, QString::fromUtf8(c.layout));
        EXPECT_FALSE(out.rows.isEmpty());
        const QString pdf = dir.filePath(out.layout + QStringLiteral(".pdf"));
        QString why;
        // Rendering the page checks that the rows and variables of the outcome fit the layout
        // named, which comparing the layout's name alone would not show.
        ASSERT_TRUE(renderToPdf(out.layout, out.rows, out.variables, pdf, &why)) << why.toStdString();
        const QString text = reporttest::pdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << text.toStdString();
    }
    MovementsOptions o = options();
    const MovementsOutcome out = go(o);
    // The range begins with a blank because it is a piece of text to be joined to a title, and the
    // end of the period is given as the last second of its day.
    EXPECT_EQ(out.variables.value("vlocrangofec").toString(), " del 01/03/2024 al 31/03/2024");
    EXPECT_EQ(out.variables.value("vpbc_fechaf").toString(), "31/03/2024 23:59:59");
    EXPECT_TRUE(out.variables.value("vloc_condiciones").toString().startsWith("Todos los asociados. "));
}

TEST_P(MovementsReportRunTest, ExportThenThePrintQuestion) {
    // Both answers use the same path, so the second pass also exports over the workbook left by
    // the first.
    for (int answer : {Dialogs::No, Dialogs::Yes}) {
        SCOPED_TRACE(answer == Dialogs::Yes ? "print too" : "export only");
        MovementsOptions o = options();
        o.exportExcel = true;
        dialogs.clear();
        // Answers are taken in the order they are queued: first the message that names the file,
        // then the print question. None left pending at the end proves that both dialogs appeared.
        dialogs.answer(Dialogs::Ok);   // the file's message
        dialogs.answer(answer);
        const MovementsOutcome out = go(o);
        EXPECT_TRUE(QFile::exists(dir.filePath("movimientos.xlsx")));
        EXPECT_EQ(out.workbook, dir.filePath("movimientos.xlsx"));
        EXPECT_EQ(out.output, answer == Dialogs::Yes ? MovementsOutcome::Output::Print : MovementsOutcome::Output::Nothing);
        EXPECT_TRUE(dialogs.texts().join('|').contains("Se generó satisfactoriamente el archivo en: "));
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
    // Client 0023's summary by identity asks for the unformatted sheet first.
    {
        MovementsOptions o = options();
        o.exportExcel = o.summarised = true;
        o.run.order = 8;
        dialogs.clear();
        // Yes takes the unformatted sheet, Ok closes the message with the file's name and No
        // declines to print. In another order the answers would go to the wrong questions.
        for (int a : {int(Dialogs::Yes), int(Dialogs::Ok), int(Dialogs::No)}) dialogs.answer(a);
        const MovementsOutcome out = go(o, QStringLiteral("0023"));
        EXPECT_EQ(out.output, MovementsOutcome::Output::Nothing);
        // Guards the index below, which would read past the end if no dialog had been shown.
        ASSERT_GE(dialogs.count(), 1);
        EXPECT_EQ(dialogs.shown()[0].message.text, "¿Desea generarlo SIN formato de reporte?");
        EXPECT_TRUE(dialogs.anyContains("Se genero satisfactoriamente el archivo en: "));
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
    // The payroll sheet is a temporary file opened on the desktop.
    MovementsOptions o = options();
    // The payroll needs the historic choice and the cut-off date together. No answers are queued
    // here, as the outcome asks for the workbook to be opened instead of printing.
    o.payroll = o.historic = o.exportExcel = true;
    o.cutOff = QDate(2024, 3, 15);
    o.run.filters.origin = {"01", "CAJA"};
    const MovementsOutcome out = go(o, QStringLiteral("0035"));
    EXPECT_EQ(out.output, MovementsOutcome::Output::OpenWorkbook);
    EXPECT_TRUE(QFile::exists(out.workbook));
    // This workbook is not in the fixture's folder, so it is not removed with it and has to be
    // deleted here. The checks above are EXPECTs, so the line is reached even when they fail.
    QFile::remove(out.workbook);
}

}  // namespace
