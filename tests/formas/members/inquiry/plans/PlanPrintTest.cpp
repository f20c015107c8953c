// The payment plan printed: the layouts rendered to PDF and read back (local and foreign
// currency, client 0111's charges text), the exchange-rate column growing by the daily
// devaluation, a foreign currency without a rate starting at 0, no print without a plan,
// client 0210's print button by the member parameters, and client 0336's workbook
// instead of a report, read back cell by cell with a hostile member id kept in the folder.
#include "PlanFixture.h"

#include "formas/members/inquiry/plans/PlanWorkbook.h"
#include "support/Keys.h"
#include "support/PdfRecorder.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Drives the plan form through its print button and checks what comes out: a report caught by the
// recorder, or for client 0336 an xlsx file read back from disk. SetUp adds the currencies, a rate
// for one of them and the devaluation parameter. The tests then set the client and credit line,
// generate a plan and click print. The client must be set before the form is opened. The plain
// tests at the end call the path and workbook functions directly, without the database or the
// form.
class PlanPrintTest : public PlanTest {
protected:
    // The order matters: the base SetUp provides the connection that the inserts below use.
    void SetUp() override {
        PlanTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // Both currencies exist, but only '002' gets a rate below. '003' is left without one for
        // the missing-rate case.
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('002', 'Dólares'), ('003', 'Euros')"));
        // The two rates differ on purpose: a report that starts at 510 has taken ntipocamve, and
        // 500 would show that ntipocamco was used.
        ASSERT_TRUE(conn().exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES (?, ?, ?, ?)",
                                {"002", QDateTime(kToday, QTime()), Decimal(500), Decimal(510)}));
        // With 0.5 a day and 30 days between instalments, the rate column grows by 15 from one row
        // to the next.
        creditParameter("ndevalmone", "0.5");
    }
    // A plan of 1,000 in 12 monthly instalments of the line, printed.
    void planAndPrint(const char* lineCode) {
        // The form is opened here, so client, credit line and charges must be in place before this
        // helper is called.
        openPlan();
        fill(lineCode, "1000", "12");
        runProcess();
        // A failed assertion leaves this helper but not the test that called it. The caller's own
        // assertion on reports.layouts is what then stops the test, since nothing was printed.
        ASSERT_EQ(planRows().rowCount(), 12);
        // Drops whatever generating the plan may have shown, so that the dialogs left afterwards
        // belong to the print click.
        dialogs.clear();
        QTest::mouseClick(button("Botonimpresora1"), Qt::LeftButton);
    }
    // gtest builds a new fixture object for each test, so the recorder starts empty and is already
    // in place before the form is opened.
    PdfRecorder reports;
};

TEST_P(PlanPrintTest, LocalCurrencyLayoutWithTheRateColumnGrowing) {
    planAndPrint("L1");
    // Comparing the whole list checks the layout name and also that exactly one report was
    // printed. The recorder's error text is added to explain an empty list.
    ASSERT_EQ(reports.layouts, QStringList{"crreplanpa"}) << reports.error.toStdString();
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("A1 - SOLIS VEGA ANA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vivienda L1")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,000.00")));
    // 1.00, then + 0.5 × 30 each row: 16.00 on the second, 166.00 on the last.
    EXPECT_EQ(reports.rows.value(0, QStringLiteral("ntipcambio")).toDecimal(), Decimal(1));
    // Row 1 is one step after the first: 1 + 0.5 × 30 = 16.
    EXPECT_EQ(reports.rows.value(1, QStringLiteral("ntipcambio")).toDecimal(), Decimal(16));
    // Eleven steps separate the first row from the twelfth: 1 + 11 × 15 = 166.
    EXPECT_EQ(reports.rows.value(11, QStringLiteral("ntipcambio")).toDecimal(), Decimal(166));
    EXPECT_TRUE(text.contains(QStringLiteral("166.00")));
    // The instalment in the report's heading must be the one on the first row, so the two are
    // compared with each other and not with a literal.
    EXPECT_EQ(reports.variables.value(QStringLiteral("vpbn_cuotacal")).toDecimal(),
              reports.rows.value(0, QStringLiteral("nmontocuot")).toDecimal());
    // Twelve monthly instalments counted from today put the final due date twelve months ahead.
    EXPECT_EQ(reports.variables.value(QStringLiteral("vpbd_fechaven78")).toDate(), kToday.addMonths(12));
    EXPECT_EQ(reports.variables.value(QStringLiteral("vpbc_tipreport")).toString(), "D");
    // Both forms are back.
    EXPECT_TRUE(inquiry->planForm()->isVisible());
    EXPECT_TRUE(inquiry->isVisible());
}

TEST_P(PlanPrintTest, ForeignCurrencyLayoutAndAMissingRate) {
    // The line must exist before the plan is opened. Its currency '002' is what selects crreplanp3
    // instead of the local layout.
    line(QStringLiteral("L2"), "CN", "002");
    planAndPrint("L2");
    ASSERT_EQ(reports.layouts, QStringList{"crreplanp3"}) << reports.error.toStdString();
    // The first row carries the day's rate unchanged; the devaluation is added from the second row
    // on.
    EXPECT_EQ(reports.rows.value(0, QStringLiteral("ntipcambio")).toDecimal(), Decimal(510));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("510.00")));
    // No rate of the day for the euro: the column starts at 0.
    line(QStringLiteral("L3"), "CN", "003");
    // The form was hidden while the report was printed. It must be the active window again before
    // fill sends input to its fields.
    ASSERT_TRUE(activateWindow(inquiry->planForm()));
    fill("L3", "1000", "12");
    runProcess();
    dialogs.clear();
    QTest::mouseClick(button("Botonimpresora1"), Qt::LeftButton);
    // The recorder now holds both reports, so the last one is asked for instead of comparing the
    // list.
    ASSERT_EQ(reports.lastLayout(), "crreplanp3");
    EXPECT_EQ(reports.rows.value(0, QStringLiteral("ntipcambio")).toDecimal(), Decimal());
    // The missing rate doesn't stop the growth: 0 + 0.5 × 30 = 15 on the second row.
    EXPECT_EQ(reports.rows.value(1, QStringLiteral("ntipcambio")).toDecimal(), Decimal(15));
}

TEST_P(PlanPrintTest, Client0111GetsTheChargesLayout) {
    client("0111");
    // The charge of 25 is defined here and tied to line L1 by the next insert. Both rows share the
    // code '0001', without which the line would have no charge to print.
    insert(QStringLiteral("crcodcargo"), {{QStringLiteral("ccodigocar"), QStringLiteral("0001")},
                                          {QStringLiteral("cdetacargo"), QStringLiteral("Timbres")},
                                          {QStringLiteral("caplisobre"), QStringLiteral("A")},
                                          {QStringLiteral("caplicable"), QStringLiteral("M")},
                                          {QStringLiteral("ctipoperad"), QStringLiteral("-")},
                                          {QStringLiteral("nmontocarg"), Decimal(25)}});
    insert(QStringLiteral("crcarapxli"), {{QStringLiteral("ccodigolin"), QStringLiteral("L1")},
                                          {QStringLiteral("ccodigocar"), QStringLiteral("0001")}});
    planAndPrint("L1");
    ASSERT_EQ(reports.layouts, QStringList{"crreplanp1"}) << reports.error.toStdString();
    // The text is checked twice, first as the variable handed to the report and then in the
    // rendered PDF, so a failure shows whether composing it or printing it went wrong.
    const QString charges = reports.variables.value(QStringLiteral("vlcc_cargos")).toString();
    EXPECT_TRUE(charges.contains(QStringLiteral("Cargo: Timbres Monto: 25.00"))) << charges.toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Cargo: Timbres Monto: 25.00")));
    // The amount handed over is the credit less the charge: 1000 - 25 = 975.
    EXPECT_EQ(reports.variables.value(QStringLiteral("vpbn_mondese")).toDecimal(), Decimal(975));
}

TEST_P(PlanPrintTest, NoPlanNoPrintAndClient0210ByTheMemberParameters) {
    openPlan();
    // The form is open but runProcess has not been called, so there are no rows. The click must
    // end in the message and leave the recorder empty.
    QTest::mouseClick(button("Botonimpresora1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "No se ha generado la tabla de pagos para imprimir");
    EXPECT_TRUE(reports.layouts.isEmpty());
    inquiry->planForm()->hide();
    // The inquiry is discarded because the client changes next, and the loop opens a new one under
    // that client.
    inquiry.reset();

    client("0210");
    // Both values are tried on a newly opened form, 'N' first and then 'S', so the enabled button
    // of the second round can't be left over from the first.
    for (const char* allowed : {"N", "S"}) {
        SCOPED_TRACE(allowed);
        ASSERT_TRUE(conn().exec("UPDATE asparamete SET cimptabpag = ?", {QString::fromLatin1(allowed)}));
        openPlan();
        // The flag's first character decides the expectation: 'S' enables the button and 'N'
        // leaves it disabled.
        EXPECT_EQ(button("Botonimpresora1")->isEnabled(), *allowed == 'S');
        inquiry->planForm()->hide();
        inquiry.reset();
    }
}

TEST_P(PlanPrintTest, Client0336WritesTheWorkbookInsteadOfAReport) {
    QTemporaryDir folder;
    // The output folder comes from the general parameters and is stored with its closing slash.
    // The temporary folder is deleted with its contents when the test ends.
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET crutaimpre = ?", {folder.path() + QLatin1Char('/')}));
    client("0336");
    openPlan();
    auto* excel = control<checkboxqx>("chkPlanExcel");
    ASSERT_TRUE(excel->isVisible());
    // Clicks near the left edge, where the box itself is drawn. QTest would otherwise click the
    // centre, which can fall outside the active area of a wide check box.
    QTest::mouseClick(excel, Qt::LeftButton, {}, QPoint(4, excel->height() / 2));
    fill("L1", "1000", "12");
    runProcess();
    dialogs.clear();
    QTest::mouseClick(button("Botonimpresora1"), Qt::LeftButton);
    // With the box ticked the same print button must bypass the report engine altogether.
    EXPECT_TRUE(reports.layouts.isEmpty());
    const QString path = folder.filePath(QStringLiteral("Plan_de_pagos_A1.xlsx"));
    ASSERT_TRUE(QFile::exists(path)) << dialogs.texts().join(u'|').toStdString();
    // The message names the path without its .xlsx ending, while the file on disk has it.
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El archivo fue guardado en la siguiente ruta: ") + folder.filePath("Plan_de_pagos_A1")
                                       + QStringLiteral(" , de forma exitosa."));
    EXPECT_EQ(dialogs.last().title, " Mensaje del sistema");

    const auto s = xlsxread::read(path);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    // Describes one expected cell: its reference, its value as text, the kind of content and its
    // number format. Checking the kind shows that amounts and dates are stored as such and not as
    // formatted text.
    struct Expect { const char* ref; const char* value; const char* type; const char* format; };
    // Headings stand on row 14, so twelve instalments take rows 15 to 26 and the totals fall on 14
    // + 12 + 1 = 27. The balance in G26 must reach 0 and the principal in C27 must add up to the
    // 1000 lent. The dates are literals: a change to the plan's start date has to be carried into
    // B8, B9 and B15.
    const Expect cells[] = {
        {"A2", "Núcleo Crediticio", "s", "General"},
        {"A4", "A1 - SOLIS VEGA ANA", "s", "General"},
        {"A6", "Línea de Crédito: Vivienda L1", "s", "General"},
        {"A8", "Fecha de formalización:", "s", "General"},
        {"B8", "2026-06-15", "d", "dd/mm/yyyy"},
        {"D8", "1000", "n", "#,##0.00"},
        {"B9", "2027-06-15", "d", "dd/mm/yyyy"},
        {"B10", "12", "n", "#,##0.00"},
        {"B11", "12", "n", "#,##0"},
        {"B12", "30", "n", "#,##0.00"},
        {"A14", "Número", "s", "General"},
        {"G14", "Saldo", "s", "General"},
        {"A15", "1", "n", "#,##0"},
        {"B15", "2026-07-15", "d", "dd/mm/yyyy"},
        {"A26", "12", "n", "#,##0"},
        {"G26", "0", "n", "#,##0.00"},
        {"B27", "Totales:", "s", "General"},
        {"C27", "1000", "n", "#,##0.00"},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE(e.ref);
        const xlsxread::Cell c = s.cell(QString::fromLatin1(e.ref));
        // The values contain accented letters and are read as UTF-8; references, kinds and formats
        // are plain ASCII, for which Latin-1 is enough.
        EXPECT_EQ(c.value, QString::fromUtf8(e.value));
        EXPECT_EQ(c.type, QString::fromLatin1(e.type));
        EXPECT_EQ(c.format, QString::fromLatin1(e.format));
    }
    // Nothing may be written below the totals row.
    EXPECT_EQ(s.maxRow, 27);
    EXPECT_EQ(s.cell("A1").size, 20);
    // Colours are read as alpha, red, green and blue in hex, so this is opaque blue.
    EXPECT_EQ(s.cell("A1").fontColour, "FF0000FF");
    EXPECT_EQ(s.cell("A8").fill, "FFC0C0C0");
    EXPECT_EQ(s.cell("A8").border, "thin");
    EXPECT_TRUE(s.cell("B8").bold);
    // The label in A8 is grey while its value in B8 is bold without a fill, so a style spread over
    // the whole row would fail here.
    EXPECT_TRUE(s.cell("B8").fill.isEmpty());
    EXPECT_FALSE(s.cell("C15").bold);
    EXPECT_EQ(s.cell("C15").border, "thin");
    // The width read back need not be exactly the one requested, hence a tolerance of one unit.
    EXPECT_NEAR(s.widths.value(QStringLiteral("A")), 20, 1);
    // The interest total is taken from the form's generated plan, which ties the sheet to what the
    // screen calculated without repeating the sum here.
    const Decimal interest = inquiry->planForm()->generated().totals.interest;
    EXPECT_EQ(s.cell("D27").value.toDouble(), interest.toDouble());

    // The file exists now: replaced only after a yes.
    QFile::resize(path, 0);
    dialogs.clear();
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(button("Botonimpresora1"), Qt::LeftButton);
    EXPECT_EQ(QFileInfo(path).size(), 0);
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(button("Botonimpresora1"), Qt::LeftButton);
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST(PlanWorkbookPath, AHostileMemberIdStaysInsideTheFolder) {
    QTemporaryDir folder;
    struct Case { const char* id; const char* name; };
    // Dots, slashes and backslashes in the id each become an underscore, and blanks around it are
    // dropped. In the second case the six characters of "../../" give six underscores after the
    // one that ends the prefix.
    const Case cases[] = {{"A1", "Plan_de_pagos_A1.xlsx"},
                          {"../../etc/passwd", "Plan_de_pagos_______etc_passwd.xlsx"},
                          {"a/b\\c", "Plan_de_pagos_a_b_c.xlsx"},
                          {" 0042 ", "Plan_de_pagos_0042.xlsx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QString why;
        const QString path = plans::planWorkbookPath(folder.path() + QLatin1Char('/'), QString::fromLatin1(c.id), &why);
        // Both sides are compared in cleaned form, so a doubled or closing slash makes no
        // difference.
        EXPECT_EQ(path, QDir::cleanPath(folder.filePath(QString::fromLatin1(c.name))));
        // Checks the folder separately from the name: the file must lie directly in it, not above
        // it or in a subfolder.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir::cleanPath(folder.path()));
    }
    QString why;
    // Without a folder there is no path to build: the answer is empty and the reason comes back
    // through the last argument.
    EXPECT_TRUE(plans::planWorkbookPath(QString(), QStringLiteral("A1"), &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
}

TEST(PlanWorkbookRows, FortyInstalmentsPutTheTotalsOnRow55AndAnEmptyPlanUnderTheHeadings) {
    QTemporaryDir folder;
    loans::PaymentPlan plan(40);
    // Forty principals of 25 make 1000. The dates are counted from the first one, which keeps them
    // on the 15th.
    for (int i = 0; i < 40; ++i) {
        plan[size_t(i)].nnumcuota = i + 1;
        plan[size_t(i)].dfechapago = QDate(2026, 1, 15).addMonths(i);
        plan[size_t(i)].nmontoprin = Decimal(25);
    }
    QStringList notices;
    const QString path = folder.filePath(QStringLiteral("p.xlsx"));
    // The arguments left empty carry no amounts, so the 1000 expected in C55 can come only from
    // the plan's rows.
    ASSERT_TRUE(plans::writePlanWorkbook(path, {}, plan, {}, [&](const QString& t) { notices << t; }, nullptr));
    EXPECT_EQ(notices.last(), "Exportando  100% ...");
    auto s = xlsxread::read(path);
    // Row 14 + 40 = 54 holds the last instalment and the totals follow on row 55, so their place
    // depends on the length of the plan.
    EXPECT_EQ(s.cell("A54").value, "40");
    EXPECT_EQ(s.cell("B55").value, "Totales:");
    EXPECT_EQ(s.cell("C55").value, "1000");
    // Written over the same file, with no plan and an empty notice function. Neither is an error:
    // the totals move up to row 15, directly under the headings, with a sum of 0.
    ASSERT_TRUE(plans::writePlanWorkbook(path, {}, {}, {}, {}, nullptr));
    s = xlsxread::read(path);
    EXPECT_EQ(s.cell("B15").value, "Totales:");
    EXPECT_EQ(s.cell("C15").value, "0");
}

// gtest runs TEST_P bodies only for a suite that has been instantiated. The plain TEST cases above
// don't depend on this line.
VELNOR_DB_TEST_SUITE(PlanPrintTest);

}  // namespace
