// The inquiry opened as the quick calculator: the plan form alone and compact, each
// value left recalculating the result, both day bases of a 14-day payroll type chosen
// through its search, the term asked with an instalment not above the interest, and the
// exit closing the whole inquiry; the menu option that opens this mode.
#include "PlanFixture.h"

#include "formas/members/MembersScreens.h"
#include "support/ModalScript.h"
#include "support/Screenshots.h"

namespace {

// Opens the inquiry in its quick mode, where the plan form is shown without the inquiry window,
// and uses it as a user would. Leaving a field or choosing an option recalculates a single result
// field. That field holds an instalment or a term, depending on the option chosen. The last tests
// check that the exit closes the hidden inquiry too and that the menu entry leads to the same
// mode.
class QuickCalculatorScreenTest : public PlanTest {
protected:
    frmplanpago* openQuick() {
        // The member id is empty because the calculator works without a member. The last argument
        // switches the quick mode on.
        inquiry = openInquiry({QStringLiteral("S"), QString(), QStringLiteral("S")});
        return inquiry->planForm();
    }
    // The same field is read in both modes; when a term is calculated its label changes to
    // "Plazo".
    Decimal result() const { return control<txtdetalle>("Txtcuota")->value(); }
};

TEST_P(QuickCalculatorScreenTest, EachLeaveRecalculatesWithTheDayBaseChosen) {
    // The 14-day type must exist before the search is opened further down. Its ndiasxano is 0, so
    // the days of the year aren't given by the type itself.
    insert(QStringLiteral("astipoplan"), {{QStringLiteral("ctipoplani"), QStringLiteral("02")},
                                          {QStringLiteral("cnombtipop"), QStringLiteral("Bisemanal")},
                                          {QStringLiteral("nnumerdias"), 14},
                                          {QStringLiteral("ndiasxano"), 0}});
    frmplanpago* form = openQuick();
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(inquiry->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cálculo Rápido de Cuota o Plazo"));
    for (const char* hidden : {"Botonprocesa1", "Botonimpresora1"}) EXPECT_FALSE(button(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(form->planGrid()->isVisible());
    EXPECT_FALSE(control("txtntasarefer")->isVisible());
    for (const char* shown : {"txtTasaInteres", "Txtcuota", "opgDiasAnno"}) EXPECT_TRUE(control(shown)->isVisible()) << shown;
    // The 30-day default is what makes the first result a monthly instalment.
    EXPECT_EQ(control<QLineEdit>("txtnnumerdias")->text(), "30");

    enter("txtnmontcredi", QStringLiteral("1000"));
    EXPECT_EQ(result(), Decimal());   // no rate yet: nothing computed
    enter("txtTasaInteres", QStringLiteral("12"));
    enter("txtcnumcuota", QStringLiteral("12"));
    // 12 % a year over 30-day periods is 1 % a period: 1000 × 0.01 / (1 - 1.01^-12) = 88.85.
    EXPECT_EQ(result(), Decimal::fromString(u"88.85"));
    saveScreenshot(form, QStringLiteral("frmplanpago_rapido"));

    // A payroll type of 14 days through its search: 360 days with "360", 364 with "365".
    ModalScript script;
    SearchSeen seen;
    // The script is prepared before the click because the search is modal: the click doesn't
    // return until the search has been closed.
    pickInSearch(script, seen, 1);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    EXPECT_EQ(seen.title, "Frecuencias de pago  ");
    EXPECT_EQ(control<QLineEdit>("txtnnumerdias")->text(), "14");
    // The rate per period is now 12 % × 14 / 360 = 0.4667 %, which over 12 instalments gives
    // 85.88.
    EXPECT_EQ(result(), Decimal::fromString(u"85.88"));
    QTest::mouseClick(control<optiongroupqx>("opgDiasAnno")->option(2), Qt::LeftButton);
    // With 364 days, 26 periods of 14, the rate falls to 12 % × 14 / 364 = 0.4615 % and the
    // instalment to 85.85. The click alone recalculates, with no field left.
    EXPECT_EQ(result(), Decimal::fromString(u"85.85"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_P(QuickCalculatorScreenTest, TermOfAnInstalmentAndTheWarningAtTheInterest) {
    openQuick();
    enter("txtnmontcredi", QStringLiteral("1000"));
    enter("txtTasaInteres", QStringLiteral("12"));
    // Switches to asking for the term. From here txtcnumcuota takes the instalment and the result
    // field shows the number of periods.
    QTest::mouseClick(control<optiongroupqx>("optbase")->option(2), Qt::LeftButton);
    EXPECT_EQ(inquiry->planForm()->fields()->label(QStringLiteral("Txtcuota"))->text(), "Plazo");
    enter("txtcnumcuota", QStringLiteral("500"));
    // At 1 % a month an instalment of 500 pays off 1000 in about 2.03 periods, shown as 2.
    EXPECT_EQ(result(), Decimal(2));
    dialogs.clear();
    // One month's interest on 1000 at 12 % is exactly 10, so this instalment would repay no
    // principal and no term exists. Being equal to the interest is enough for the warning.
    enter("txtcnumcuota", QStringLiteral("10"));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El monto de la cuota debe mayor a los intereses mensuales 10.00\n"
                                                  "Entre menor sea la Amortización mayor el Plazo"));
    EXPECT_EQ(result(), Decimal(2));   // nothing written
}

TEST_P(QuickCalculatorScreenTest, ExitClosesTheWholeInquiry) {
    frmplanpago* form = openQuick();
    bool closed = false;
    // The callback writes to a local variable, which is still alive when the events below are
    // processed.
    inquiry->onClosed([&](const QVariant&) { closed = true; });
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form->isVisible());
}

TEST_P(QuickCalculatorScreenTest, MenuOptionOpensTheCalculator) {
    const ScreenInfo* info = registry().findOption(QString::fromLatin1(members::kOptionQuickCalculator));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->caption, QStringLiteral("Cálculo Rápido de Cuota o Plazo"));
    // The menu entry holds the screen's name followed by its arguments, separated by blanks.
    // Taking off the first word leaves the list that openInquiry expects.
    QStringList args = info->name.split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(args.takeFirst(), "asfpconaso");
    inquiry = openInquiry(args);
    // Checks the mode itself besides the visible form, so a plan form opened in the ordinary way
    // wouldn't pass.
    EXPECT_TRUE(inquiry->opening().quickMode());
    EXPECT_TRUE(inquiry->planForm()->isVisible());
}

VELNOR_DB_TEST_SUITE(QuickCalculatorScreenTest);

}  // namespace
