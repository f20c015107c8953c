// The credit detail on the running inquiry: opened from the credits panel with keys, each
// view chosen with a click (title, columns, totals and buttons per view), the condition
// combo driven with keys, the arrangement and observation messages, the plan print's
// values and its layout rendered to PDF, the rate-revision export's title and the exit
// logged "7".
#include "CreditDetailFixture.h"

#include "clases/controls/txtmontost.h"
#include "clases/forms/FieldPanel.h"
#include "clases/grid/CursorGrid.h"
#include "formas/members/MembersScreens.h"
#include "office/WorkbookOpener.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "formas/members/inquiry/availability/Frmcomentario.h"
#include "formas/members/inquiry/availability/InquiryMemberForms.h"
#include "formas/members/inquiry/creditdetail/DetailViews.h"
#include "formas/members/inquiry/creditdetail/frmdetacredi.h"
#include "reports/ReportEngine.h"
#include "formas/members/inquiry/plans/GridExport.h"
#include "support/Keys.h"
#include "support/XlsxReader.h"
#include "support/Screenshots.h"
#include "support/MenuLaunch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace inquiry::detail;

namespace {

// SetUp's rows fix the counts the tests assert: two crgarafidu rows are the 2 guarantors, one
// plenvitran row the 1 row in transit, one crhrevpres row the 1 rate revision. A row added here
// changes those numbers in the tests.
class CreditDetailScreenTest : public CreditDetailTest {
protected:
    void SetUp() override {
        CreditDetailTest::SetUp();
        // A skip or fatal failure inside the base's SetUp only returns from that function, so it
        // has to be tested here before rows are written on top of a setup that did not complete.
        if (IsSkipped() || HasFatalFailure()) return;
        condition();
        // A second condition beside "01" gives the combo something to tell apart. A2 carries "02",
        // so a filter on either condition leaves one guarantor.
        insert(QStringLiteral("ascondasoc"), {{QStringLiteral("ccondasoci"), QStringLiteral("02")},
                                              {QStringLiteral("cnombconda"), QStringLiteral("Pensionado")}});
        member(QStringLiteral("A1"), QStringLiteral("SOLIS VEGA ANA"));
        member(QStringLiteral("A2"), QStringLiteral("MORA RUIZ LUIS"), {{QStringLiteral("ccondasoci"), QStringLiteral("02")}});
        fixtureLoan();
        // A1 is the member whose inquiry is opened and also a guarantor of OP1. Together with A2
        // this gives one guarantor per condition: "00" lists both, "01" lists A1 and "02" lists
        // A2.
        for (const char* id : {"A1", "A2"})
            insert(QStringLiteral("crgarafidu"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                                  {QStringLiteral("cidasociad"), QString::fromLatin1(id)},
                                                  {QStringLiteral("ctipofiado"), QStringLiteral("I")}});
        // The amounts are chosen to be told apart in the totals: 90 of principal and 10 of
        // interest, so the principal box must read 90 and the instalment box 90 + 10 = 100.
        insert(QStringLiteral("plenvitran"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                              {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("corigdeduc"), QStringLiteral("CR")},
                                              {QStringLiteral("cstatuspla"), QStringLiteral("T")},
                                              {QStringLiteral("dfechacort"), at(2026, 6, 30)},
                                              {QStringLiteral("nmtoamorti"), dec("90")},
                                              {QStringLiteral("nmtointere"), dec("10")}});
        // The only rate revision of the loan. The one row expected in that view and the date read
        // back from the exported workbook both come from it.
        insert(QStringLiteral("crhrevpres"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                              {QStringLiteral("dfecharevi"), at(2026, 2, 1)},
                                              {QStringLiteral("ctipoproce"), QStringLiteral("RT")}});
    }
    // The credits panel's detail button pressed with the keyboard.
    frmdetacredi* openDetail(asfpconaso* screen) {
        // Returns null when the platform won't activate the window. Key presses go to the focused
        // widget, so without activation nothing would open; the callers turn the null into a skip
        // instead of a failure.
        QPushButton* detail = screen->creditsPanel()->detail();
        if (!activateWindow(screen)) return nullptr;
        screen->creditsPanel()->grid()->setFocus();
        // The list gets its key before the button is pressed, so the order is row first, then
        // detail. Space is the key that presses a focused push button.
        pressOnFocus(Qt::Key_Down);
        detail->setFocus();
        pressOnFocus(Qt::Key_Space);
        QApplication::processEvents();
        dialogs.clear();   // the opening's own messages (the day's exchange rate)
        return screen->creditDetail();
    }
    // The name must be that of an existing line edit under the form, with the same upper and lower
    // case. findChild gives null for an unknown name and the result is used unchecked.
    static QString text(QWidget* form, const char* box) { return form->findChild<QLineEdit*>(QString::fromLatin1(box))->text(); }
    // isVisible is true only if the parents are visible too, so with the form hidden this answers
    // false for its controls. Ask while the detail is on screen.
    static bool shown(QWidget* form, const char* name) { return form->findChild<QWidget*>(QString::fromLatin1(name))->isVisible(); }
};

TEST_P(CreditDetailScreenTest, OpenedFromTheCreditsPanelEachViewClicked) {
    auto screen = openFor(QStringLiteral("A1"));
    frmdetacredi* d = openDetail(screen.get());
    if (!d) GTEST_SKIP() << "no window takes the focus on this platform";
    ASSERT_TRUE(d->isVisible()) << dialogs.texts().join(u'|').toStdString();
    // The inquiry steps aside while the detail is open and comes back on exit, which the end of
    // this test checks.
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Detalle del Crédito"));
    EXPECT_EQ(text(d, "txtcdetastatu"), QStringLiteral("OP1"));
    EXPECT_EQ(text(d, "txtpagores"), QStringLiteral("13"));
    // View 1 is already current on opening, before a view button has been clicked.
    EXPECT_EQ(d->currentView(), 1);
    EXPECT_TRUE(d->grid()->isVisible());
    saveScreenshot(d, QStringLiteral("frmdetacredi-recibos"));

    // One line per view: the rows expected, then whether the Excel button, the condition combo,
    // the plan print and the totals show. Rows of -1 mean "at least one, number not fixed". For
    // example {InTransit, 1, false, false, false, true} asks for one row and the totals, with the
    // other three hidden.
    struct Case {
        int view;
        int rows;
        bool excel, condition, print, totals;
    } cases[] = {
        {Receipts, 0, false, false, false, false},       {Guarantees, 0, false, false, false, false},
        {Guarantors, 2, false, true, false, false},      {Disbursements, 0, false, false, false, false},
        {CollectionActions, 0, false, false, false, false}, {Arrangements, 0, false, false, false, false},
        {RateRevisions, 1, true, false, false, false},   {LineChanges, 0, false, false, false, false},
        {InTransit, 1, false, false, false, true},       {Pending, 0, false, false, false, false},
        {Applied, 0, false, false, false, false},        {GuarantorPayroll, 0, false, false, false, false},
        {ProjectedPlan, -1, false, false, true, true},   {InstalmentChanges, 0, false, false, false, false},
        {Refinanced, 0, false, false, false, false},     {GuarantorPayments, 0, false, false, false, false},
        {Benefits, 0, false, false, false, false},
    };
    // The views run one after another on the same form, so a control left over from the previous
    // view is caught as well: Excel appears at RateRevisions and must be gone again at
    // LineChanges.
    for (const Case& c : cases) {
        QTest::mouseClick(d->viewButton(c.view), Qt::LeftButton);
        QApplication::processEvents();
        // The checks in the loop don't stop the test, so several views can fail in one run; the
        // caption in the trace tells which one each failure belongs to.
        SCOPED_TRACE(viewCaption(c.view).toStdString());
        EXPECT_EQ(d->currentView(), c.view);
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lbttitulogrid"))->text(), viewCaption(c.view));
        // Compared with the view's own column definition and not with a number, so a column added
        // there needs no change here.
        EXPECT_EQ(d->grid()->model()->columnCount(), columnsOf(c.view, {}).size());
        if (c.rows >= 0) EXPECT_EQ(d->grid()->model()->rowCount(), c.rows);
        else EXPECT_GT(d->grid()->model()->rowCount(), 0);
        EXPECT_EQ(shown(d, "cmdExcel"), c.excel);
        EXPECT_EQ(shown(d, "cmbCondicion"), c.condition);
        EXPECT_EQ(shown(d, "cmdplanpago"), c.print);
        EXPECT_EQ(shown(d, "lbttotal"), c.totals);
        EXPECT_EQ(shown(d, "txttcuota"), c.totals);
        // The two views with totals share the "lbttotal" label and the instalment box, but each
        // has its own box for the principal: "Txtnmtoamorti" in transit, "txttprincipal" in the
        // projected plan.
        EXPECT_EQ(shown(d, "Txtnmtoamorti"), c.view == InTransit);
        EXPECT_EQ(shown(d, "txttprincipal"), c.view == ProjectedPlan);
        // This button is checked for being enabled, not for being visible. On Receipts it is
        // enabled even with no rows, and the click then answers with a message.
        EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("cmdobserva"))->isEnabled(), c.view == Receipts);
        if (c.view == InTransit) {
            EXPECT_EQ(d->totalBox(QStringLiteral("Txtnmtoamorti"))->value(), dec("90"));
            EXPECT_EQ(d->totalBox(QStringLiteral("txttcuota"))->value(), dec("100"));
            // The instalment's total stands under the "Cuota" column.
            const int column = d->grid()->rows()->columnOf(QStringLiteral("ncuota"));
            // columnViewportPosition counts from the grid's viewport, so the grid's own x, its
            // frame and the row header are added to reach the coordinates of the box. With a grid
            // at 10, a frame of 1, a header of 20 and a column at 300 the box belongs at 331, and
            // 329 to 333 pass.
            EXPECT_NEAR(d->totalBox(QStringLiteral("txttcuota"))->x(),
                        d->grid()->x() + d->grid()->frameWidth() + d->grid()->verticalHeader()->width()
                            + d->grid()->columnViewportPosition(column), 2);
            saveScreenshot(d, QStringLiteral("frmdetacredi-planillas"));
        }
        if (c.view == ProjectedPlan) {
            // The same 910 is looked for in the printed plan, as "910.00", by the test of the plan
            // print.
            EXPECT_EQ(d->totalBox(QStringLiteral("txttprincipal"))->value(), dec("910"));
            saveScreenshot(d, QStringLiteral("frmdetacredi-proyeccion"));
        }
        if (c.view == Guarantors) saveScreenshot(d, QStringLiteral("frmdetacredi-fiadores"));
    }
    // None of the views may raise a message, not even the empty ones.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    // Back to the main form, logged "7".
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(screen->isVisible());
    // The property goes back to a single blank, not to an empty string; the comparison is exact.
    EXPECT_EQ(screen->prp_formactivo, QStringLiteral(" "));
    EXPECT_TRUE(auditLines("7").contains(QStringLiteral("A1/")));
}

TEST_P(CreditDetailScreenTest, ConditionComboWithKeysArrangementObservationsAndExport) {
    // Written before the screen opens, so the detail finds the arrangement when it loads the loan.
    // The message must format both values: 1234.5 as "1,234.50" and the date as "31/12/2026".
    insert(QStringLiteral("crcuotadeu"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                          {QStringLiteral("ncuotadedu"), dec("1234.5")},
                                          {QStringLiteral("dfechavenc"), at(2026, 12, 31)},
                                          {QStringLiteral("cestadoact"), QStringLiteral("1")}});
    auto screen = openFor(QStringLiteral("A1"));
    frmdetacredi* d = openDetail(screen.get());
    if (!d) GTEST_SKIP() << "no window takes the focus on this platform";
    ASSERT_TRUE(d->isVisible());
    // No receipts: the observations button says so.
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdobserva")), Qt::LeftButton);
    // value(0) gives an empty string when no message came, so a silent button fails the comparison
    // instead of reading past the end. Clearing afterwards keeps index 0 for the next button's
    // message.
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("No existen recibos para mostrar las observaciones."));
    dialogs.clear();
    // The arrangement in force.
    auto* arrangement = d->findChild<QPushButton*>(QStringLiteral("cmdArreglo"));
    ASSERT_TRUE(arrangement->isVisible());
    QTest::mouseClick(arrangement, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().value(0),
              QString::fromUtf8("Cuota Periódica a deducir: 1,234.50\nFecha Vencimiento: 31/12/2026"));
    EXPECT_EQ(dialogs.titles().value(0), QStringLiteral("Cobro a Deudor"));
    dialogs.clear();

    // The guarantors, then a condition picked with the keyboard, then "TODAS" again.
    QTest::mouseClick(d->viewButton(Guarantors), Qt::LeftButton);
    auto* combo = d->findChild<QComboBox*>(QStringLiteral("cmbCondicion"));
    ASSERT_TRUE(combo->isVisible());
    // The combo's data holds the condition code, and "00" stands for no filter: both guarantors
    // are listed on entering the view.
    EXPECT_EQ(combo->currentData().toString(), QStringLiteral("00"));
    EXPECT_EQ(d->grid()->model()->rowCount(), 2);
    // From here the keys go to the combo, and each change of entry must refill the grid by itself:
    // 2 rows at "00", 1 at "01", A2 first at "02", 2 again after Home.
    combo->setFocus();
    pressOnFocus(Qt::Key_Down);   // "Activo (01)"
    QApplication::processEvents();
    EXPECT_EQ(combo->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(d->grid()->model()->rowCount(), 1);
    EXPECT_EQ(d->grid()->model()->index(0, 0).data().toString(), QStringLiteral("A1"));
    pressOnFocus(Qt::Key_Down);   // "Pensionado (02)"
    EXPECT_EQ(d->grid()->model()->index(0, 0).data().toString(), QStringLiteral("A2"));
    pressOnFocus(Qt::Key_Home);   // "TODAS"
    EXPECT_EQ(d->grid()->model()->rowCount(), 2);
    // Leaving view 3 hides the combo.
    QTest::mouseClick(d->viewButton(Disbursements), Qt::LeftButton);
    EXPECT_FALSE(combo->isVisible());

    // The rate revisions' export title has no blank after "Operacion".
    QTest::mouseClick(d->viewButton(RateRevisions), Qt::LeftButton);
    EXPECT_EQ(d->rateRevisionTitle(),
              QString::fromUtf8("Reporte de Révision de Tasas, Operacion") + QStringLiteral("OP1, Asociado SOLIS VEGA ANA (A1)"));
    // Moving from the rate revisions to a view without export has to take the Excel button away.
    QTest::mouseClick(d->viewButton(LineChanges), Qt::LeftButton);
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("cmdExcel"))->isVisible());
}

// The rate revisions go to a workbook through the grids' export: the title, the first
// heading and a revision's date as the sheet holds them.
TEST_P(CreditDetailScreenTest, RateRevisionsExportedToAWorkbook) {
    auto screen = openFor(QStringLiteral("A1"));
    frmdetacredi* d = openDetail(screen.get());
    if (!d) GTEST_SKIP() << "no window takes the focus on this platform";

    QTest::mouseClick(d->viewButton(RateRevisions), Qt::LeftButton);
    auto* excel = d->findChild<QPushButton*>(QStringLiteral("cmdExcel"));
    ASSERT_TRUE(excel->isVisible() && excel->isEnabled());
    QString title, heading, firstRevision;
    // The opener receives the path of the finished workbook, so the cells are read inside the call
    // and kept for the checks below. The title stands in C4, the headings in row 8 and the first
    // revision in row 10; a change in the export's layout moves these addresses.
    office::setWorkbookOpener([&](const QString& path) {
        const auto sheet = xlsxread::read(path);
        title = sheet.cell("C4").value;
        heading = sheet.cell("C8").value;
        firstRevision = sheet.cell("C10").value;
        return true;
    });
    QTest::mouseClick(excel, Qt::LeftButton);
    // The opener holds references to this test's local strings, so it is removed before they go
    // out of scope. No check that could leave the test early stands between setting and removing
    // it.
    office::setWorkbookOpener({});
    // If the opener is not called the three strings stay empty and this check fails first, showing
    // the messages raised during the export.
    EXPECT_EQ(title, QString::fromUtf8("Reporte de Révision de Tasas, Operacion") + QStringLiteral("OP1, Asociado SOLIS VEGA ANA (A1)"))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(heading, QStringLiteral("Revision"));
    EXPECT_FALSE(firstRevision.isEmpty());

}

TEST_P(CreditDetailScreenTest, PlanPrintValuesAndTheLayoutReadBack) {
    auto screen = openFor(QStringLiteral("A1"));
    frmdetacredi* d = openDetail(screen.get());
    if (!d) GTEST_SKIP() << "no window takes the focus on this platform";
    Cursor printed;
    int prints = 0;
    // Stands in for the real printing. The plan is kept in `printed` because it is rendered after
    // the click is over, and the counter lets the end of the test show that a later click printed
    // nothing.
    d->setPlanPrinter([&](const Cursor& plan, const ReportVariables&) {
        printed = plan;
        ++prints;
    });
    auto* print = d->findChild<QPushButton*>(QStringLiteral("cmdplanpago"));
    // The print button is shown only in the projected plan, so the view has to be chosen before
    // the click.
    QTest::mouseClick(d->viewButton(ProjectedPlan), Qt::LeftButton);
    ASSERT_TRUE(print->isVisible());
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(prints, 1);
    const ReportVariables& v = d->planPrintValues();
    // The values are looked up by the exact spelling of their names, so "vpbn_cargocouta" or
    // "vpbd_fechaven78" can only be changed here together with the form that sets them.
    EXPECT_EQ(v.value(QStringLiteral("vlcc_id")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(v.value(QStringLiteral("vlcc_asociado")).toString(), QStringLiteral("SOLIS VEGA ANA"));
    EXPECT_EQ(v.value(QStringLiteral("vlcc_operacion")).toString(), QStringLiteral("OP1"));
    EXPECT_EQ(v.value(QStringLiteral("vpbn_lineacredigo")).toString(), QStringLiteral("Personal"));
    EXPECT_EQ(v.value(QStringLiteral("vpbd_fechafor")).toDate(), QDate(2025, 1, 10));
    EXPECT_EQ(v.value(QStringLiteral("vpbd_fechaven78")).toDate(), QDate(2026, 6, 1));
    EXPECT_EQ(v.value(QStringLiteral("vpbn_monpresta")).toDecimal(), dec("1000"));
    EXPECT_EQ(v.value(QStringLiteral("vpbn_cuotapag")).toDecimal(), dec("100"));
    EXPECT_EQ(v.value(QStringLiteral("vpbn_cargocouta")).toDecimal(), Decimal());

    // The directory and the PDF in it are removed when the test ends, also when an assertion
    // leaves it early.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("crreproyec.pdf"));
    QString why;
    // The plan and the values captured from the form go through the report layout itself, so a
    // mismatch between what the form hands over and what the layout prints shows in the text read
    // back.
    ASSERT_TRUE(renderToPdf(QStringLiteral("crreproyec"), printed, ReportVariables::standard().mergedWith(v), pdf, &why))
        << why.toStdString();
    // The lines are joined with line breaks, so each text searched for must lie within one printed
    // line.
    const QString read = reporttest::normalizedLines(reporttest::pdfText(pdf)).join(u'\n');
    EXPECT_TRUE(read.contains(QStringLiteral("SOLIS VEGA ANA"))) << read.toStdString();
    EXPECT_TRUE(read.contains(QString::fromUtf8("Operación: OP1")));
    EXPECT_TRUE(read.contains(QStringLiteral("910.00")));   // the principal's total

    // Activated again, the form shows option 1 chosen and the print does nothing.
    QWidget other;
    // The focus has to leave the form and come back: activating a window that is already active
    // raises no activation event, and the form would stay in the projected plan.
    activateWindow(&other);
    activateWindow(d);
    QApplication::processEvents();
    EXPECT_EQ(d->currentView(), 1);
    EXPECT_EQ(d->grid()->rows()->columnOf(QStringLiteral("nmontocuot")), 2);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(prints, 1);
}

// Client 0244's comment button: the comment form takes the detail's place with the loan's
// comment, a save stores the typed text and shows the detail again with the loan read
// again, and leaving without saving shows the detail as it was.
TEST_P(CreditDetailScreenTest, CommentEditedFromTheDetailAndTheLoanReadAgain) {
    // Client and rights are set before the inquiry opens, so the screens see them from the start.
    client("024400");
    grantRights(globals().vpbc_codusuario, QString::fromLatin1(members::kOptionMemberInquiry), {3});
    auto screen = openFor(QStringLiteral("A1"));
    frmdetacredi* d = openDetail(screen.get());
    if (!d) GTEST_SKIP() << "no window takes the focus on this platform";
    auto* button = d->findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_TRUE(button->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    // The same pointer serves both visits to the comment form, so the test relies on that form
    // being hidden on exit and not destroyed.
    auto* comment = inquiry::groupMember<Frmcomentario>(screen->group(), QStringLiteral("Frmcomentario"));
    ASSERT_TRUE(comment && comment->isVisible()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(d->isVisible());
    // The detail is hidden at this point, but its boxes still hold their text and can be compared.
    EXPECT_EQ(comment->comment()->text(), text(d, "Txtcomentario"));
    QTest::mouseClick(comment->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(comment->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(comment->isVisible());
    comment->comment()->setFocus();
    // With everything selected, the typed text replaces the old comment. Otherwise the two would
    // be mixed and the exact comparisons below would fail.
    comment->comment()->selectAll();
    QTest::keyClicks(comment->comment(), QStringLiteral("llamar el lunes"));
    // The answer is given before the click because the click runs the whole save, its question
    // included, before it returns.
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(comment->findChild<QPushButton*>(QStringLiteral("cmdejecutar")), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Los Datos se Guardaron Correctamente"));
    // The table is read directly, apart from the form: this shows that the save reached the loan,
    // and the comparison of "Txtcomentario" below shows that the detail then took up the new text.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ccomentari FROM crprestamo WHERE cnumoperac = ?"), {QStringLiteral("OP1")}).toString(),
              QStringLiteral("llamar el lunes"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(comment->isVisible());
    EXPECT_EQ(text(d, "Txtcomentario"), QStringLiteral("llamar el lunes"));
}

// This also covers the test defined further down: googletest joins parameters and tests when it
// starts, not in source order, and the reopened unnamed namespace is the same one within this
// source.
VELNOR_DB_TEST_SUITE(CreditDetailScreenTest);

}  // namespace

namespace {

// "Mostrar observaciones" on the receipts view: the observation of the receipt under the
// list's cursor in the text viewer, titled "Observaciones del Credito", closed with the keys.
TEST_P(CreditDetailScreenTest, AReceiptsObservationInTheViewer) {
    // The loan's only receipt, so the view must list exactly one row. Its observation has a line
    // break and an accented letter, and both must reach the viewer unchanged.
    insert(QStringLiteral("crregitran"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                          {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                          {QStringLiteral("cnumrecibo"), QStringLiteral("R1")},
                                          {QStringLiteral("dfetransac"), at(2026, 5, 4)},
                                          {QStringLiteral("nmontotran"), dec("150")},
                                          {QStringLiteral("cobserva01"), QString::fromUtf8("Pago en ventanilla\nsegún recibo")}});
    // The viewer opens as a screen of its own, so its option is confirmed first; without it the
    // button would have nothing to open and the cause would be harder to see.
    ASSERT_NE(menulaunch::option(QStringLiteral("asfpobserv"), registerMembersScreens), nullptr);
    auto screen = openFor(QStringLiteral("A1"));
    frmdetacredi* d = openDetail(screen.get());
    if (!d) GTEST_SKIP() << "no window takes the focus on this platform";
    QTest::mouseClick(d->viewButton(Receipts), Qt::LeftButton);
    ASSERT_EQ(d->grid()->model()->rowCount(), 1);
    auto* button = d->findChild<QPushButton*>(QStringLiteral("cmdobserva"));
    ASSERT_TRUE(button->isEnabled());
    button->setFocus();
    pressOnFocus(Qt::Key_Space);
    // The detail hands out no pointer to the viewer, so it is looked for by object name among the
    // open screens. It stays null if the button opened none, and the messages are then shown.
    QWidget* viewer = nullptr;
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (w->objectName() == QLatin1String("asfpobserv")) viewer = w;
    ASSERT_NE(viewer, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Observaciones del Credito"));
    auto* text = viewer->findChild<QPlainTextEdit*>(QStringLiteral("edtTexto"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Pago en ventanilla\nsegún recibo"));
    EXPECT_TRUE(text->isReadOnly());
    saveScreenshot(viewer, QStringLiteral("asfpobserv"));
    // A QPointer turns null when its widget is destroyed, so the end can tell a viewer that was
    // deleted from one that was only hidden.
    QPointer<QWidget> alive = viewer;
    if (!activateWindow(viewer)) GTEST_SKIP() << "the platform gives the viewer no focus";
    pressOnFocus(Qt::Key_Space);   // "Salir" has the focus
    // A widget closed through deleteLater waits for its deferred delete event, which processEvents
    // does not deliver here. Sending it by hand destroys the viewer now; `viewer` and `text` must
    // not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

}  // namespace
