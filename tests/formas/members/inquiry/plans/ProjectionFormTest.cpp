// The cancellation projection form from option 13: the figures for the working date, a
// date before today refused with the amounts kept, the check box recomputing (and a
// stopped projection leaving the amounts as they were), printing through crreprocan with
// both forms hidden and shown again, printing after a stop refused, and the exit.
#include "PlanFixture.h"

#include "clases/controls/txtfechas.h"
#include "formas/members/inquiry/plans/frmproyeccanc.h"
#include "support/Keys.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"

namespace {

// Opens the projection from the inquiry of member A1, who has one loan, and compares three things:
// the amounts on the form, the row in the session cursor and the printed report. The form's fields
// and the cursor can differ, after typing over an amount or after a stopped projection, and the
// tests pin down which of them is kept. The loan must be inserted before the inquiry is opened.
// The inquiry stays disabled until the projection is left.
class ProjectionFormTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // Stops here when the base SetUp skipped or failed, since the insert below needs its
        // connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // The last payment lies 30 days back, which gives the period interest something to accrue
        // on; a test below requires it to be above zero.
        const QDateTime paid(kToday.addDays(-30), QTime());
        // A balance of 800 out of 1000 approved lets a test tell which of the two the projection
        // cancels.
        ASSERT_TRUE(conn().exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, nmontoapro, nprincapro,"
                                " ntasainter, nfrecupago, ncuotapres, dfepagreal, dfechaform, dfeproxabo, cformapago)"
                                " VALUES ('OP1', 'A1', 'L1', 800, 1000, 1000, 12, 30, 50, ?, ?, ?, 'P')",
                                {paid, paid, QDateTime(kToday, QTime())}));
    }
    frmproyeccanc* openProjection() {
        inquiry = openInquiry({QStringLiteral("S"), QStringLiteral("A1")});
        inquiry->met_opcion(13);
        // Lets the pending window events run, so the callers see the form as it stands after
        // opening.
        QApplication::processEvents();
        return inquiry->projectionForm();
    }
    // Reads what the field shows, not the cursor. The name must be that of a txtdetalle on the
    // form, because the pointer found is used directly.
    Decimal amount(const char* name) const {
        return inquiry->projectionForm()->findChild<txtdetalle*>(QString::fromLatin1(name))->value();
    }
    txtfechas* date() const { return inquiry->projectionForm()->findChild<txtfechas*>(QStringLiteral("txtfecha")); }
    // Gives the calculated row as the session holds it. Reading it beside amount() shows whether a
    // change reached the data or only the screen.
    const Cursor& projection() { return inquiry->projectionForm()->session().cursor(QStringLiteral("curproyeccion")); }
};

TEST_P(ProjectionFormTest, FiguresForTodayAndADateBeforeTodayRefused) {
    frmproyeccanc* form = openProjection();
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(inquiry->isEnabled());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Proyección de Cancelación"));
    EXPECT_EQ(date()->date(), kToday);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("txtnumoperac"))->text(), "OP1");
    // The whole outstanding balance is amortised, not the 1000 approved.
    EXPECT_EQ(amount("txtnamort"), Decimal(800));
    // The total to cancel must equal the sum of its five parts as displayed, whatever the
    // individual figures are.
    const Decimal total = amount("txtnmtocarg") + amount("txtnintmor") + amount("txtnintcormor") + amount("txtnintper") + amount("txtnamort");
    EXPECT_EQ(amount("txtnmtocanc"), total);
    EXPECT_GT(amount("txtnintper"), Decimal(0));
    ASSERT_EQ(projection().rowCount(), 1);
    saveScreenshot(form, QStringLiteral("frmproyeccanc"));

    ASSERT_TRUE(activateWindow(form));
    // A later date recomputes the projection for it.
    erase(date());
    // The date is typed as eight digits without separators, so 5 March 2026 would be 05032026.
    type(date(), kToday.addDays(30).toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(date()->date(), kToday.addDays(30)) << date()->text().toStdString();
    EXPECT_EQ(projection().value(0, QStringLiteral("dfechacanc")).toDate(), kToday.addDays(30));
    // Amounts typed over are only the form's: they reach neither the row nor the print.
    auto* period = form->findChild<txtdetalle*>(QStringLiteral("txtnintper"));
    erase(period);
    type(period, QStringLiteral("99"));
    EXPECT_EQ(period->value(), Decimal(99));
    EXPECT_NE(projection().value(0, QStringLiteral("nmtointper")).toDecimal(), Decimal(99));
    // This holds the 99 typed above, not a calculated figure. If the refused date triggered a new
    // calculation, the 99 would be overwritten and the comparison below would fail.
    const Decimal later = amount("txtnintper");
    // Before today: refused, back to today, nothing recomputed.
    dialogs.clear();
    erase(date());
    type(date(), kToday.addDays(-1).toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("La fecha no puede ser menor al día de hoy"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del Sistema"));
    EXPECT_EQ(date()->date(), kToday);
    EXPECT_EQ(amount("txtnintper"), later);
    // The focus is checked after the pending events have run, since leaving a field and coming
    // back to it may take more than one event.
    QApplication::processEvents();
    EXPECT_EQ(form->focusWidget(), date());
    // The field shows today again, but the row still belongs to the accepted date 30 days ahead: a
    // refusal resets the field and leaves the data alone.
    EXPECT_EQ(projection().value(0, QStringLiteral("dfechacanc")).toDate(), kToday.addDays(30));
}

TEST_P(ProjectionFormTest, CheckBoxRecomputesAndAStoppedProjectionCannotPrint) {
    // A pending instalment with charges but no charge detail: with the payroll flag the
    // projection stops.
    ASSERT_TRUE(conn().exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, cnumoperac, corigdeduc, cstatuspla,"
                            " dfechacort, nmtoamorti, nmtointere, nmtocargos, nmtomorato, nintdeveng)"
                            " VALUES ('A1', 'E1', '01', 'OP1', 'CR', 'P', ?, 100, 10, 2, 0, 0)",
                            {QDateTime(kToday.addDays(10), QTime())}));
    frmproyeccanc* form = openProjection();
    // Proves that the same data projects normally with the box clear, so the stop below is due to
    // the box.
    ASSERT_EQ(projection().rowCount(), 1);
    // Kept so that it can be compared after the stop.
    const Decimal shown = amount("txtnmtocanc");
    auto* flag = form->findChild<checkboxqx*>(QStringLiteral("chkplanilla"));
    ASSERT_TRUE(flag->isVisible());
    dialogs.clear();
    QTest::mouseClick(flag, Qt::LeftButton, {}, QPoint(4, flag->height() / 2));
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(dialogs.texts(), QStringList{"No existen los cargos de las proyecciones de movimientos"});
    // After the stop the cursor is empty while the form still shows the earlier total. Printing
    // goes by the cursor, which is why it is refused below despite the visible amounts.
    EXPECT_TRUE(projection().isEmpty());
    EXPECT_EQ(amount("txtnmtocanc"), shown);

    // Created after the stop, so it records just the two print clicks that follow.
    PdfRecorder reports;
    dialogs.clear();
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Botonimpresora1")), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("No hay información para desplegar"));
    EXPECT_TRUE(reports.layouts.isEmpty());
    // A refused print must leave both windows on screen, as the forms are hidden only for a real
    // one.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(inquiry->isVisible());

    // Unticked again: recomputed, and printed with the member's name.
    QTest::mouseClick(flag, Qt::LeftButton, {}, QPoint(4, flag->height() / 2));
    ASSERT_EQ(projection().rowCount(), 1);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Botonimpresora1")), Qt::LeftButton);
    ASSERT_EQ(reports.layouts, QStringList{"crreprocan"}) << reports.error.toStdString();
    // The member's name isn't among the columns of the loan inserted above; it has to be in the
    // row by the time the report gets it.
    EXPECT_EQ(reports.rows.value(0, QStringLiteral("cnombreaso")).toString(), "SOLIS VEGA ANA");
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("SOLIS VEGA ANA")));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("800.00")));
    EXPECT_TRUE(reports.lastText().contains(amount("txtnmtocanc").toString(2).replace(QStringLiteral("1"), QStringLiteral("1"))));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(inquiry->isVisible());

    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // Leaving the projection must hand control back to the inquiry, which was disabled while it
    // was open.
    EXPECT_TRUE(inquiry->isEnabled());
}

TEST_P(ProjectionFormTest, Client0094HasNoCheckBox) {
    // Set before opening, so that the form is built under this client.
    client("0094");
    frmproyeccanc* form = openProjection();
    // The box is still found by name, so it exists and is merely hidden.
    EXPECT_FALSE(form->findChild<checkboxqx*>(QStringLiteral("chkplanilla"))->isVisible());
}

VELNOR_DB_TEST_SUITE(ProjectionFormTest);

}  // namespace
