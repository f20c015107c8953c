// Payroll types: the fraction question at every save of a fractional type, the days of a
// period typed or chosen and locked after creation, the base of stored rows shown and
// saved, the three warnings by what the credit parameters hold, the delete refused while
// a member or a loan names the type, and the print.
#include "formas/members/MembersTestSupport.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "formas/members/catalogues/asfptipopl.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using G = MaintenanceGroup;
using members::DayBaseParameters;
using members::PayrollWarnings;

// Both the first save and the later change compare with this one text; it holds accented letters,
// hence fromUtf8 at each use.
const char* const kFraction = "Ha elegido días con fracciones como los días de esta frecuencia de pago, lo cual es "
                              "irregular\n¿Está seguro que este dato está correcto?";

class PayrollTypesTest : public MembersTest {
protected:
    // Stores a type directly, past the screen's checks, so tests can hold values the screen would
    // not write, such as a base of 200. The days go through Decimal so that a fraction would be
    // kept exactly.
    void payrollType(const char* code, const char* name, const char* days, int base) {
        insert("astipoplan", {{"ctipoplani", code}, {"cnombtipop", name}, {"nnumerdias", Decimal::fromString(QString::fromLatin1(days))},
                              {"ndiasxano", base}});
    }
    // Replaces the text of the editable list's inner box and stays in it, so a following Return is
    // pressed there. An empty text just clears the box, which is how the required-field test
    // leaves the days missing.
    static void typeDays(const Screen& s, const QString& days) {
        auto* box = s.child<cmbingrsql>("cmbnnumerdias");
        erase(box->lineEdit());
        type(box->lineEdit(), days, false);
    }
};

TEST_P(PayrollTypesTest, AFractionalTypeIsAskedForAtEverySave) {
    Screen s = open("asfptipopl");
    ASSERT_TRUE(s.started);
    EXPECT_TRUE(s.widget->inherits("frmformsimple"));
    auto* grp = s.child<G>("cmgmantenimie1");
    auto* days = s.child<cmbingrsql>("cmbnnumerdias");
    ASSERT_TRUE(grp->runButton(G::New));
    EXPECT_EQ(days->currentText(), "1");
    EXPECT_EQ(s.child<optiongroupqx>("optndiasxano")->value(), 1);
    type(s.child<txttexcarc>("txtctipoplani"), "7");
    EXPECT_EQ(s.child<txttexcarc>("txtctipoplani")->text(), "07");
    type(s.child<txttexcarc>("txtcnombtipop"), "Bisemanal");
    // The keys are taken one by one: 1, 2 and 3 fit, 4 is a fourth digit and is dropped, the point
    // and 5 fit, and 6 is a second decimal and is dropped, leaving 123.5.
    typeDays(s, "1234.56");
    EXPECT_EQ(days->currentText(), "123.5") << "three digits and one decimal";
    typeDays(s, "7.5");

    // No stops the save: the row stays new with what was typed, and the table stays empty, so the
    // same entry can be saved after Yes.
    dialogs.answer(Dialogs::No);
    QTest::keyClick(days->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8(kFraction));
    EXPECT_EQ(dialogs.last().title, "Validar datos antes de grabarlos");
    EXPECT_EQ(dialogs.last().buttons, Dialogs::YesNo);
    EXPECT_EQ(dialogs.last().defaultButton, Dialogs::No);
    EXPECT_EQ(grp->mode(), G::Mode::New);
    EXPECT_EQ(rows("astipoplan", "ctipoplani"), "");

    dialogs.answer(Dialogs::Yes);
    grp->pressButton(G::Save);
    EXPECT_EQ(grp->mode(), G::Mode::Browse);
    // The base 360 was never typed; it comes from option 1, which a new type starts with.
    EXPECT_EQ(rows("astipoplan", "ctipoplani,cnombtipop,nnumerdias,ndiasxano"), "07/Bisemanal/7.5/360");

    // Changing only the name asks again; the days of the period stay locked.
    ASSERT_TRUE(grp->runButton(G::Modify));
    // With the code and the days locked, the focus has to land on the name.
    EXPECT_FALSE(days->isEnabled());
    EXPECT_FALSE(s.child<txttexcarc>("txtctipoplani")->isEnabled());
    auto* name = s.child<txttexcarc>("txtcnombtipop");
    EXPECT_EQ(QApplication::focusWidget(), name);
    type(name, " quincenal", false);
    // No answer is queued after this, so the question falls to its default button.
    dialogs.clear();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8(kFraction));
    EXPECT_EQ(grp->mode(), G::Mode::Modify) << "No is the default";
}

// Required fields: code, name and days, with the screen's own text.
TEST_P(PayrollTypesTest, RequiredFields) {
    Screen s = open("asfptipopl");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    ASSERT_TRUE(grp->runButton(G::New));
    type(s.child<txttexcarc>("txtctipoplani"), "2");
    type(s.child<txttexcarc>("txtcnombtipop"), "Mensual");
    typeDays(s, "");
    grp->pressButton(G::Save);
    EXPECT_EQ(dialogs.last().text,
              "Alguno de los campos requeridos no esta completo con su debida información. Por favor verificar");
    EXPECT_EQ(dialogs.last().title, "Falta información");
    // The focus goes to the code box even though the missing field is the days.
    EXPECT_EQ(QApplication::focusWidget(), s.child<txttexcarc>("txtctipoplani"));
    EXPECT_EQ(rows("astipoplan", "ctipoplani"), "");
}

// The base of a stored row selects its option (any value but 360 and 364 the third) and
// is written back by the next save; the days show with one decimal.
TEST_P(PayrollTypesTest, StoredValuesAndTheirBase) {
    // The last case shows that a save normalises the base: 200 selects option 3, and saving writes
    // that option's 365, though nothing was edited. 360, 364 and 365 come back unchanged.
    const struct {
        const char* days;
        int base;
        const char* shownDays;
        int option;
        const char* saved;
    } cases[] = {
        {"30", 360, "30.0", 1, "30/360"},
        {"15", 364, "15.0", 2, "15/364"},
        {"14", 365, "14.0", 3, "14/365"},
        {"7", 200, "7.0", 3, "7/365"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        // The cases share one database; emptying the table leaves a single row for the screen to
        // show and for the final select to read.
        ASSERT_TRUE(conn().exec("DELETE FROM astipoplan"));
        payrollType("01", "Tipo", c.days, c.base);
        Screen s = open("asfptipopl");
        ASSERT_TRUE(s.started);
        EXPECT_EQ(s.child<cmbingrsql>("cmbnnumerdias")->currentText(), c.shownDays);
        EXPECT_EQ(s.child<optiongroupqx>("optndiasxano")->value(), c.option);
        auto* grp = s.child<G>("cmgmantenimie1");
        ASSERT_TRUE(grp->runButton(G::Modify));
        // Nothing is changed between the two buttons, and the days are whole numbers, so no
        // fraction question comes up to block the save.
        grp->pressButton(G::Save);
        EXPECT_EQ(grp->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
        Cursor r;
        ASSERT_TRUE(conn().exec("SELECT nnumerdias, ndiasxano FROM astipoplan", {}, &r));
        EXPECT_EQ(r.value(0, 0).toDecimal().toPlainString() + "/" + r.value(0, 1).toString(), c.saved);
    }
}

// The three warnings, from what the credit parameters hold, for a period and a base.
TEST(PayrollWarnings, FollowTheCreditParameters) {
    // The cases pin these rules. Nothing shows unless the base is 365 and the cDiasHabil column
    // exists. The method text also needs a period of 15 or 30 days and an S or N, and N adds the
    // calendar warning. The quota warning needs N, the cCuotas365 column and an S in it, whatever
    // the period.
    const struct {
        DayBaseParameters p;
        int days;
        int base;
        const char* method;
        bool calendar;
        bool quotas;
    } cases[] = {
        {{true, true, "S", "S"}, 30, 365, "Basado en días efectivos", false, false},
        {{true, true, "N", "S"}, 30, 365, "Basado en días calendario", true, true},
        {{true, true, "N", "S"}, 15, 365, "Basado en días calendario", true, true},
        {{true, true, "N", "N"}, 15, 365, "Basado en días calendario", true, false},
        {{true, true, "N", "S"}, 30, 360, "", false, false},
        {{true, true, "N", "S"}, 30, 364, "", false, false},
        // The third warning does not look at the period.
        {{true, true, "N", "S"}, 7, 365, "", false, true},
        {{true, false, "N", "S"}, 30, 365, "Basado en días calendario", true, false},
        {{false, true, "N", "S"}, 30, 365, "", false, false},
        // No parameters row.
        {{true, true, "", ""}, 30, 365, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days, base " << c.base << ", " << c.p.diasHabil.toStdString()
                                        << c.p.cuotas365.toStdString() << ", columns " << c.p.hasDiasHabil
                                        << c.p.hasCuotas365);
        const PayrollWarnings w = members::payrollWarnings(c.p, Decimal(c.days), c.base);
        EXPECT_EQ(w.method, QString::fromUtf8(c.method));
        EXPECT_EQ(w.methodTip.isEmpty(), w.method.isEmpty());
        EXPECT_EQ(w.calendarWarning, c.calendar);
        EXPECT_EQ(w.quotas365, c.quotas);
    }
}

// The screen shows them in red, refreshed when the user changes the base, and never the
// day-method ones where crparametr lacks cDiasHabil.
TEST_P(PayrollTypesTest, WarningLabelsFollowTheBase) {
    // A new installation has the credit parameters' one row.
    ASSERT_TRUE(conn().exec("UPDATE crparametr SET cDiasHabil = 'N', cCuotas365 = 'S'"));
    payrollType("30", "Mensual", "30", 365);
    {
        // The block ends this screen before the column is dropped; the next screen then looks at
        // the changed table when it opens.
        Screen s = open("asfptipopl");
        ASSERT_TRUE(s.started);
        auto* screen = s.as<asfptipopl>();
        // S here says that crparametr has the column, not what it holds: cDiasHabil was just set
        // to N. Once the column is dropped below, the same property gives N.
        EXPECT_EQ(screen->prp_cdiashabil(), "S");
        EXPECT_EQ(screen->prp_ccuotas365(), "S");
        auto* method = s.child<lbtetiquet>("lbtmetododia");
        auto* calendar = s.child<lbtetiquet>("lbtavisocale");
        auto* quotas = s.child<lbtetiquet>("lbtcuotas365");
        EXPECT_TRUE(method->isVisible());
        EXPECT_EQ(method->text(), "Basado en días calendario");
        EXPECT_EQ(method->toolTip(), "Días base anuales para cálculo de interés basado en días calendario para planillas "
                                     "quincenales o mensuales");
        EXPECT_TRUE(method->styleSheet().contains("red"));
        EXPECT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->text(), "El método 365 calendario no es recomendable por su volatilidad en el plazo y la cuota.");
        EXPECT_TRUE(quotas->isVisible());
        EXPECT_EQ(quotas->text(), "Aplica en la generación de tabla de pagos, calce de plazo y en la proyección de saldos");
        saveScreenshot(s.widget.get(), "asfptipopl_avisos");

        auto* grp = s.child<G>("cmgmantenimie1");
        ASSERT_TRUE(grp->runButton(G::Modify));
        // Option 1 is base 360, for which no warning applies, so all three labels go at once,
        // without a save. Option 3 is 365 and brings the method back.
        QTest::mouseClick(s.child<optiongroupqx>("optndiasxano")->option(1), Qt::LeftButton);
        EXPECT_FALSE(method->isVisible());
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_FALSE(quotas->isVisible());
        QTest::mouseClick(s.child<optiongroupqx>("optndiasxano")->option(3), Qt::LeftButton);
        EXPECT_TRUE(method->isVisible());
    }
    ASSERT_TRUE(conn().exec("ALTER TABLE crparametr DROP COLUMN cDiasHabil"));
    Screen s = open("asfptipopl");
    ASSERT_TRUE(s.started);
    EXPECT_EQ(s.as<asfptipopl>()->prp_cdiashabil(), "N");
    EXPECT_FALSE(s.child<lbtetiquet>("lbtmetododia")->isVisible());
    EXPECT_FALSE(s.child<lbtetiquet>("lbtavisocale")->isVisible());
    // cCuotas365 still exists and holds S, but the quota warning depends on cDiasHabil being N
    // too, so it goes with the others.
    EXPECT_FALSE(s.child<lbtetiquet>("lbtcuotas365")->isVisible());
}

// A type that a member holds, that a loan names as its payment frequency or that an
// employer pays by in one of its slots, stays; one that none names goes.
TEST_P(PayrollTypesTest, DeleteIsRefusedWhileAMemberOrALoanNamesTheType) {
    payrollType("30", "Mensual", "30", 360);
    // Each row names type 30 through a different column: the member's type, the loan's payment
    // frequency, and the first and fourth slots of an employer, so a check that looks at the first
    // slot alone fails.
    const struct {
        const char* table;
        std::vector<std::pair<QString, Value>> row;
    } dependants[] = {
        {"asmaestras", {{"cidasociad", "1-0001-0001"}, {"cestasocio", "L"}, {"ctipoplani", "30"}}},
        {"crprestamo", {{"cnumoperac", "PR01000001"}, {"cidasociad", "1-0001-0001"}, {"cfrecupago", "30"}}},
        {"asinttrab", {{"cinstasoc", "0000000001"}, {"ccodplani1", "30"}}},
        {"asinttrab", {{"cinstasoc", "0000000002"}, {"ccodplani4", "30"}}},
    };
    // One screen serves all the cases, since a refused delete leaves it on the same row.
    Screen s = open("asfptipopl");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    for (const auto& d : dependants) {
        SCOPED_TRACE(d.table);
        insert(d.table, d.row);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        grp->pressButton(G::Delete);
        EXPECT_EQ(dialogs.last().text, "El Tipo de frecuencia no puede ser borrado");
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        EXPECT_EQ(rows("astipoplan", "ctipoplani"), "30");
        // The dependant goes before the next case, so that each refusal comes from one row alone,
        // and after the last case nothing names the type.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(d.table)));
    }
    dialogs.answer(Dialogs::Yes);
    grp->pressButton(G::Delete);
    EXPECT_EQ(rows("astipoplan", "ctipoplani"), "");
}

TEST_P(PayrollTypesTest, PrintsEveryType) {
    PdfRecorder reports;
    {
        // With no types stored, print gives a message and records no layout. The block closes this
        // screen before the rows are inserted.
        Screen empty = open("asfptipopl");
        ASSERT_TRUE(empty.started);
        empty.child<G>("cmgmantenimie1")->pressButton(G::Print);
        EXPECT_EQ(dialogs.last().text, catalogue::printFailureB());
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
        EXPECT_TRUE(reports.layouts.isEmpty());
    }
    payrollType("15", "Quincenal", "15", 365);
    payrollType("30", "Mensual", "30", 360);
    Screen s = open("asfptipopl");
    s.child<G>("cmgmantenimie1")->pressButton(G::Print);
    ASSERT_EQ(reports.layouts, QStringList{"asretippla"}) << reports.error.toStdString();
    const QStringList lines = reporttest::normalizedLines(reports.texts.value(0));
    EXPECT_TRUE(lines.contains("Tipos de Planilla"));
    // value(0) gives an empty string when no line matches, so a missing row fails the check
    // instead of breaking the test. Quincenal is checked by its start, code to days, and Mensual
    // by its end, the base, so the rest of the line's format stays free.
    EXPECT_TRUE(lines.filter("Quincenal").value(0).startsWith("15 Quincenal 15")) << reports.texts.value(0).toStdString();
    EXPECT_TRUE(lines.filter("Mensual").value(0).endsWith("360")) << reports.texts.value(0).toStdString();
    EXPECT_TRUE(lines.contains("Total de registros: 2"));
}

VELNOR_DB_TEST_SUITE(PayrollTypesTest);

}  // namespace
