// The payment-plan form driven through its keys and buttons: the process button's
// checks in order, "Cuota" free of the term limits, a "CD" line forcing "Plazo", the
// amount message on every leave, the summary keeping the whole plan's totals, the plan
// grid refusing edits, and the exit's audit line and released print values.
#include "PlanFixture.h"

#include "clases/forms/PublicVariables.h"
#include "formas/members/inquiry/plans/PlanFormRules.h"
#include "support/ModalScript.h"
#include "support/Screenshots.h"

using namespace plans;

namespace {

TEST(PlanFormRules, ProcessChecksInTheirOrder) {
    // Terms are limited in days, not in instalments: 360 to 3,600 days, with amounts from 100 to
    // 100,000.
    const LineLimits limits{360, 3600, Decimal(100), Decimal(100000)};
    struct Case { ProcessValues v; const char* message; };
    // Builds a request with a member and a line already present. With option 1 the `term` argument
    // is a number of instalments; with option 2 it is the instalment amount.
    auto values = [](int days, int amount, int grace, int term, int option = 1, bool validate = true) {
        return ProcessValues{QStringLiteral("A1"), QStringLiteral("L1"), days, Decimal(amount), grace, Decimal(term), option, validate};
    };
    ProcessValues noMember = values(30, 1000, 0, 24);
    noMember.memberId.clear();
    // Several rows break more than one rule, and the message expected shows which check comes
    // first: amount 0 with grace -1 and term 0 reports the amount, and frequency 0 with grace -1
    // reports the frequency. The term is compared as frequency times instalments: 30 × 11 = 330 is
    // below 360, 30 × 12 = 360 passes, and 30 × 121 = 3,630 is above 3,600.
    const Case cases[] = {
        {noMember, "Falta el código de la línea o del usuario"},
        {values(30, 0, -1, 0), "El monto del prestamo debe de ser mayor a cero"},
        {values(0, 1000, -1, 24), "Los valores de la Frecuencia de Pago o el Número de Cuotas deben ser mayores a cero"},
        {values(30, 1000, -1, 24), "El Periodo de Gracia debe ser mayor o igual a cero"},
        {values(30, 50, 0, 12), "El monto del crédito no puede ser menor al mínimo"},   // 360 days: the term passes
        {values(30, 1000, 0, 11), "El plazo es menor al mínimo"},
        {values(30, 1000, 0, 121), "El plazo es mayor al máximo"},
        {values(30, 50, 0, 24), "El monto del crédito no puede ser menor al mínimo"},
        {values(30, 200000, 0, 24), "El monto del crédito no puede ser mayor al máximo"},
        // "Cuota": no term limits, the amount ones still.
        {values(30, 1000, 0, 5, 2), ""},
        {values(30, 200000, 0, 5, 2), "El monto del crédito no puede ser mayor al máximo"},
        // Without the line's validation only the first four checks.
        {values(30, 200000, 0, 1, 1, false), ""},
        {values(30, 1000, 0, 24), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(processRefusal(c.v, limits), QString::fromUtf8(c.message));
    }
}

TEST(PlanFormRules, SummaryKeepsOneRowPerInstalmentAmountInOrder) {
    loans::PaymentPlan plan;
    // The rows go in out of order, so the expected result depends on sorting by number.
    // Instalments 1, 2 and 3 share the amount 100 and collapse into number 1, though 3 was added
    // first; number 4 differs by its 99.97 and keeps its own row.
    for (int n : {3, 1, 2, 4}) {
        loans::PlanRow r;
        r.nnumcuota = n;
        r.nmontocuot = n == 4 ? Decimal::fromString(u"99.97") : Decimal(100);
        // Balances differ in every row (100, 300, 200, 0), so rows are merged by instalment amount
        // even when the balance is not the same.
        r.nmontosald = Decimal(400 - n * 100);
        plan.push_back(r);
    }
    const loans::PaymentPlan s = summaryByInstalment(plan);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].nnumcuota, 1);
    EXPECT_EQ(s[1].nnumcuota, 4);
    EXPECT_EQ(s[1].nmontocuot, Decimal::fromString(u"99.97"));
}

TEST(PlanFormRules, ChargesTextPutsEachChargeInFrontAndTheOutputByInstallation) {
    std::vector<loans::PlanChargeRow> charges(2);
    charges[0].cdetacargo = QStringLiteral("Timbres ");
    charges[0].nmontocarg = Decimal(25);
    charges[1].cdetacargo = QStringLiteral("Póliza");
    charges[1].nmontocarg = Decimal::fromString(u"3.5");
    // Each charge is put before the text built so far, so the last one in the list is read first.
    // The name loses its trailing blank, the amount takes two decimals (3.5 becomes 3.50), and a
    // blank closes each entry.
    EXPECT_EQ(chargesText(charges), QStringLiteral("Cargo: Póliza Monto: 3.50 Cargo: Timbres Monto: 25.00 "));

    struct Case { const char* client; bool local, ticked; PlanOutput out; const char* layout; };
    // The tick turns 0336 to the workbook, which has no layout name. For the client in the last
    // row the same tick changes nothing, and the local flag decides between the two plain layouts.
    const Case cases[] = {
        {"", true, false, PlanOutput::LocalLayout, "crreplanpa"},
        {"", false, false, PlanOutput::ForeignLayout, "crreplanp3"},
        {"0111", false, true, PlanOutput::ChargesLayout, "crreplanp1"},
        {"0336", true, true, PlanOutput::Workbook, ""},
        {"0336", false, false, PlanOutput::ForeignLayout, "crreplanp3"},
        {"", true, true, PlanOutput::LocalLayout, "crreplanpa"},   // the box exists for 0336 only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        const PlanOutput o = planOutput(Installation::fixed(QString::fromLatin1(c.client)), c.local, c.ticked);
        EXPECT_EQ(o, c.out);
        EXPECT_EQ(layoutName(o), QString::fromLatin1(c.layout));
    }
}

// Gives these tests a suite name of their own, which the instantiation at the end of the file
// refers to, while the set-up stays in the shared fixture.
class PlanFormTest : public PlanTest {};

TEST_P(PlanFormTest, ProcessRefusalsInOrderThenThePlan) {
    frmplanpago* form = openPlan();
    ASSERT_TRUE(form->isVisible());
    // The inquiry is disabled while the plan form is up, and the exit test checks that it is
    // enabled again.
    EXPECT_FALSE(inquiry->isEnabled());
    // The frequency and its name come from the payroll type of member A1, which the fixture sets
    // to 30 days and "Mensual".
    EXPECT_EQ(control<QLineEdit>("txtnnumerdias")->text(), "30");
    EXPECT_EQ(control<QLineEdit>("txtCNOMBTIPOP")->text(), "Mensual");
    saveScreenshot(form, QStringLiteral("frmplanpago"));

    // No line read yet.
    runProcess();
    EXPECT_EQ(dialogs.last().text, "No ha elegido el código de línea para generar la tabla de pagos, elijala y reintente.");
    // A "No" to the question stops before any check.
    dialogs.clear();
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(button("Botonprocesa1"), Qt::LeftButton);
    // The single dialog counted is the question itself.
    EXPECT_EQ(dialogs.count(), 1);

    chooseLine("L1");
    EXPECT_EQ(control<QLineEdit>("txtcdetalleli")->text(), "Vivienda L1");
    EXPECT_EQ(control<txtdetalle>("txtntasarefer")->value(), Decimal(12));
    EXPECT_EQ(control<QLineEdit>("txtccodigolin")->text(), "L1");
    EXPECT_EQ(inquiry->header().id, "A1");
    struct Step { const char* amount; const char* term; const char* message; };
    // An empty entry leaves its box untouched, so the steps build on each other. The second
    // supplies the amount and the third a term of 11, that is 330 days against a minimum of 360.
    // The last types nothing and must get the same refusal, which shows that the form kept both
    // values.
    const Step steps[] = {
        {"", "", "El monto del prestamo debe de ser mayor a cero"},
        {"1000", "", "Los valores de la Frecuencia de Pago o el Número de Cuotas deben ser mayores a cero"},
        {"", "11", "El plazo es menor al mínimo"},
        {"", "", "El plazo es menor al mínimo"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message);
        if (*s.amount) enter("txtnmontcredi", QString::fromLatin1(s.amount));
        if (*s.term) enter("txtcnumcuota", QString::fromLatin1(s.term));
        // Cleared before the run, because runProcess queues the Yes answer before it clicks; the
        // last dialog then belongs to this step.
        dialogs.clear();
        runProcess();
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(s.message));
        EXPECT_EQ(dialogs.last().title, "Mensaje de sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_TRUE(planRows().isEmpty());
    }
    // The values typed are kept after a refusal; a term within the limits builds.
    EXPECT_EQ(control<txtdetalle>("txtnmontcredi")->value(), Decimal(1000));
    // 24 instalments of 30 days make 720 days, within the line's limits.
    enter("txtcnumcuota", QStringLiteral("24"));
    dialogs.clear();
    runProcess();
    // A successful run shows nothing beyond its question, so one dialog means no refusal; the
    // texts are printed if there are more.
    EXPECT_EQ(dialogs.count(), 1) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(planRows().rowCount(), 24);
    EXPECT_EQ(form->planGrid()->model()->rowCount(), 24);
    EXPECT_EQ(form->planGrid()->model()->headerData(0, Qt::Horizontal).toString(), "Numero");
    // The principal parts of the instalments must add up to exactly the amount lent, with no
    // rounding remainder.
    EXPECT_EQ(form->findChild<txtdetalle*>(QStringLiteral("txttotalprinc"))->value(), Decimal(1000));
    saveScreenshot(form, QStringLiteral("frmplanpago_plan"));
}

TEST_P(PlanFormTest, CuotaSkipsTheTermLimitsButNotTheAmountOnes) {
    openPlan();
    chooseLine("L1");
    // "Cuota" by its key: the label follows and the box takes an instalment.
    auto* option = control<optiongroupqx>("optbase");
    // Option 2 changes the meaning of the box txtcnumcuota from a number of instalments to an
    // instalment amount, so the 50 typed below is money.
    QTest::mouseClick(option->option(2), Qt::LeftButton);
    EXPECT_EQ(inquiry->planForm()->fields()->label(QStringLiteral("txtcnumcuota"))->text(), "Cuota:");
    enter("txtnmontcredi", QStringLiteral("200000"));
    enter("txtcnumcuota", QStringLiteral("50"));
    dialogs.clear();
    runProcess();
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El monto del crédito no puede ser mayor al máximo"));
    // Just the amount is corrected; the instalment of 50 stays in its box. At 12 % a year, thirty
    // days on 1,000 cost about 10, so 50 also pays off principal and the plan can end.
    enter("txtnmontcredi", QStringLiteral("1000"));
    dialogs.clear();
    runProcess();   // 50 a month pays 1,000 in far fewer than 360 days: no term check
    EXPECT_EQ(dialogs.count(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(planRows().isEmpty());
}

TEST_P(PlanFormTest, CdLineForcesPlazoAndDisablesTheChoice) {
    line(QStringLiteral("L2"), "CD", "001");
    openPlan();
    // "Cuota" is chosen first so that the line has something to undo. Starting from "Plazo", the
    // check of the value would pass even if the line forced nothing.
    QTest::mouseClick(control<optiongroupqx>("optbase")->option(2), Qt::LeftButton);
    chooseLine("L2");
    EXPECT_EQ(control<optiongroupqx>("optbase")->value(), 1);
    EXPECT_FALSE(control("optbase")->isEnabled());
    EXPECT_EQ(inquiry->planForm()->fields()->label(QStringLiteral("txtcnumcuota"))->text(), "Plazo:");
}

TEST_P(PlanFormTest, LineSearchReadsTheLineInTheBoxEvenWhenCancelled) {
    frmplanpago* form = openPlan();
    chooseLine("L1");
    // A rate typed by hand marks the box: after the cancelled search it must be 12 again, which
    // proves that the line was read anew from its code.
    enter("txtntasarefer", QStringLiteral("5"));
    ModalScript script;
    SearchSeen seen;
    // The script is prepared before the click, since the search it has to answer opens during that
    // click. The -1 leaves without accepting a row.
    pickInSearch(script, seen, -1);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(seen.title, "Lineas de Crédito ");
    EXPECT_EQ(seen.headers, QStringList({"Código", "Descripción de la Línea"}));
    EXPECT_EQ(control<QLineEdit>("txtccodigolin")->text(), "L1");
    EXPECT_EQ(control<txtdetalle>("txtntasarefer")->value(), Decimal(12));
    // A row accepted: its line and rate.
    line(QStringLiteral("L2"), "CN", "001");
    // L2 gets a rate of 15 because both lines start at 12, and equal rates would not show whose
    // was loaded. Rows are counted from 0, so picking 1 takes L2.
    ASSERT_TRUE(conn().exec("UPDATE crtipotasa SET ntasarefer = 15 WHERE ccodigolin = 'L2'"));
    pickInSearch(script, seen, 1);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>("txtccodigolin")->text(), "L2");
    EXPECT_EQ(control<QLineEdit>("txtcdetalleli")->text(), "Vivienda L2");
    EXPECT_EQ(control<txtdetalle>("txtntasarefer")->value(), Decimal(15));
}

TEST_P(PlanFormTest, AmountMessageOnEveryLeaveAndGraceBelowZeroOnly) {
    openPlan();
    QWidget* amount = control("txtnmontcredi");
    // The focus is set back on each pass because Tab moves it away. Nothing is typed, so the
    // second message shows that the check runs on leaving the box and not just when its value
    // changes.
    for (int pass = 0; pass < 2; ++pass) {
        amount->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(amount, Qt::Key_Tab);
    }
    EXPECT_EQ(dialogs.texts(), QStringList({"El monto no puede ser menor o igual a cero", "El monto no puede ser menor o igual a cero"}));
    dialogs.clear();
    QWidget* grace = control("txtpergracia");
    grace->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grace, Qt::Key_Tab);
    // A grace period of zero is left without a message, unlike an amount of zero.
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(PlanFormTest, SummaryKeepsTheWholePlansTotals) {
    // The fixture creates the line with "N". The switch to "S" comes before the line is chosen,
    // because reading the line is what makes the summary box and txtnporcdescu visible.
    setLine("ccuotacrec", QStringLiteral("S"));
    frmplanpago* form = openPlan();
    chooseLine("L1");
    auto* summary = control<checkboxqx>("chkcuotacrec");
    ASSERT_TRUE(summary->isVisible());
    EXPECT_TRUE(control("txtnporcdescu")->isVisible());
    // The click is aimed near the left edge, on the tick mark, because a click in the middle of a
    // wide check box can fall outside its mark and text and toggle nothing.
    QTest::mouseClick(summary, Qt::LeftButton, {}, QPoint(4, summary->height() / 2));
    ASSERT_TRUE(summary->isChecked());
    enter("txtnmontcredi", QStringLiteral("1000"));
    enter("txtcnumcuota", QStringLiteral("12"));
    runProcess();
    // The expected totals come from the generated plan, which keeps all 12 rows while the grid's
    // cursor holds the summary. Adding up the visible rows would fall short of the 1,000 of
    // principal.
    const loans::PlanTotals whole = loans::planTotals(form->generated().plan);
    ASSERT_EQ(form->generated().plan.size(), 12u);
    EXPECT_LT(planRows().rowCount(), 12);
    EXPECT_GE(planRows().rowCount(), 1);
    // The summary grid has its own headings: "Número" with an accent, where the full plan shows
    // "Numero".
    EXPECT_EQ(form->planGrid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Número"));
    EXPECT_EQ(form->findChild<txtdetalle*>(QStringLiteral("txttotalcuota"))->value(), whole.instalment);
    EXPECT_EQ(form->findChild<txtdetalle*>(QStringLiteral("txttotalprinc"))->value(), Decimal(1000));
}

TEST_P(PlanFormTest, PlanGridRefusesEdits) {
    frmplanpago* form = openPlan();
    fill("L1", "1000", "12");
    runProcess();
    ASSERT_EQ(planRows().rowCount(), 12);
    const Value before = planRows().value(0, QStringLiteral("nmontocuot"));
    CursorGrid* grid = form->planGrid();
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 2));
    // A digit, F2, further typing and Return cover the usual ways of opening a cell editor and
    // committing it. The checks that follow look for an open editor, a changed value in the cursor
    // and the editable flag of the cell.
    QTest::keyClick(grid, Qt::Key_5);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, QStringLiteral("99"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(grid->indexWidget(grid->currentIndex()));
    EXPECT_EQ(planRows().value(0, QStringLiteral("nmontocuot")).toDecimal(), before.toDecimal());
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 2)) & Qt::ItemIsEditable);
}

TEST_P(PlanFormTest, ExitLogsReleasesThePrintValuesButTheChargeAndGivesTheMainFormBack) {
    frmplanpago* form = openPlan();
    fill("L1", "1000", "12");
    runProcess();
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(inquiry->isEnabled());
    EXPECT_FALSE(auditLines("7").isEmpty());
    // The print values are released selectively: the loan amount is no longer declared after the
    // exit, while vpbn_cargocouta stays.
    EXPECT_FALSE(PublicVariables::isDeclared(QStringLiteral("vpbn_monpresta")));
    EXPECT_TRUE(PublicVariables::isDeclared(QStringLiteral("vpbn_cargocouta")));
    // The exit empties the form as well, so the rate reads as zero and the plan rows are gone
    // before the form is opened again.
    EXPECT_EQ(control<txtdetalle>("txtntasarefer")->value(), Decimal());
    EXPECT_TRUE(planRows().isEmpty());
    // A new simulation starts empty but keeps the line read (the empty code stops it).
    inquiry->met_opcion(1);
    // The messages of the first simulation are dropped here, so the last dialog comes from the
    // second one.
    dialogs.clear();
    enter("txtnmontcredi", QStringLiteral("1000"));
    enter("txtcnumcuota", QStringLiteral("12"));
    runProcess();
    // This is the message for a missing code, not the "No ha elegido el código de línea" given
    // when no line was read. The form still remembers L1 from before the exit, so that earlier
    // check passes and the empty code box is what stops the run.
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Falta el código de la línea o del usuario"));
}

// Tests written with TEST_P run only once their suite is instantiated. The PlanFormRules tests are
// plain TEST cases that open no form and do not depend on this line.
VELNOR_DB_TEST_SUITE(PlanFormTest);

}  // namespace
