// The overdue quotas, maturities and rate tiers screens opened from the menu: the member
// box with real keys (hit, miss and its search), the control rules, each screen's
// refusals and empty messages, the layouts printed and read back, the right refusal.
#include "formas/savings/MemberProductsFixture.h"

#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/savings/listings/ProductChoice.h"
#include "formas/savings/listings/defrcuoatr.h"
#include "formas/savings/listings/defrtiptas.h"
#include "formas/savings/listings/defrvencim.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Drives three report screens as a user would, with keys and the print button, over one shared set
// of rows: a member, two products, one instance and one rate tier. Each test opens a screen
// through open(), which fixes the working date at 3 June 2024, then sets the controls and presses
// print. The outcome is read from two recorders: the dialogs list for refusals and PdfRecorder for
// the layouts and their text. A recorder has to exist before the button is pressed, and the
// expected day counts hold just for that working date.
class DueReportScreensTest : public MemberProductsTest {
protected:
    void SetUp() override {
        MemberProductsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before rows are added.
        if (IsSkipped() || HasFatalFailure()) return;
        addProduct("0010", "Ahorro a la vista");
        addProduct("0020", "Sin tasas");
        addMember("A1", "MORA        SOLIS       ANA", "01");
        // The two dates serve different reports. The manual one, 24/04/2024, is 40 days before the
        // working date and feeds the overdue quotas; the payroll one, 05/06/2024, is 2 days after
        // it and feeds the maturities.
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfecactman, dfecactpla, nmtoprinci, nmtocuotas)"
             " VALUES ('A1', '0010', '001', ?, ?, 1500.5, 25)",
             {QDateTime(QDate(2024, 4, 24), QTime(9, 0)), QDateTime(QDate(2024, 6, 5), QTime(0, 0))});
        exec("INSERT INTO detipotasa (ccoddeducc, ccoditasas, cdestiptas, nrangoinic, nrangofina, nporcetasa)"
             " VALUES ('0010', '001', 'Tramo uno', 0, 5000, 4.25)");
    }
    // Selects option n by focusing its button and pressing Space rather than by setting a value,
    // so the reactions tested below (boxes hidden, days reset, focus moved) come from the
    // control's own handling of the key.
    static void choose(optiongroupqx* g, int n) {
        g->option(n)->setFocus();
        QTest::keyClick(g->option(n), Qt::Key_Space);
    }
    static void tab(QWidget* w) { QTest::keyClick(w, Qt::Key_Tab); }
    // Opened from the menu, which reads the working date; the tests' own afterwards.
    template <class Screen>
    Screen* open(const char* name) {
        Screen* s = openFromMenu<Screen>(QString::fromLatin1(name));
        globalsForUpdate().vpbdfechahoy = QDate(2024, 6, 3);
        return s;
    }
};
VELNOR_DB_TEST_SUITE(DueReportScreensTest);

// A member found by its id shows its name in three parts and moves on; an unknown id is
// cleared with the message and the search opens; "Todos" hides and clears the member.
TEST_P(DueReportScreensTest, OverdueMemberBoxWithKeys) {
    auto* s = open<defrcuoatr>("defrcuoatr");
    ASSERT_NE(s, nullptr);
    // The member check runs when the box is left, and later lines test hasFocus(), so without an
    // active window the test would fail for reasons that have nothing to do with the screen.
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    saveScreenshot(s, "defrcuoatr");
    type(s->memberBox(), "A1");
    tab(s->memberBox());
    EXPECT_EQ(s->memberName()->text(), "MORA SOLIS ANA");
    EXPECT_TRUE(s->memberName()->isVisible());

    bool searched = false;
    QString searchTitle;
    // Registered before the unknown id is typed, because the search is modal and something must
    // close it. The lambda writes to the two locals by reference. The message can be read right
    // after the Tab, but the search may open later, hence the wait of up to 3 seconds further
    // down.
    script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        searched = true;
        searchTitle = w->windowTitle();
        w->reject();
    });
    type(s->memberBox(), "ZZ9");
    tab(s->memberBox());
    EXPECT_EQ(dialogs.last().text, "La Identificación del " + globals().vpbc_asociado.trimmed() + " no es Correcta");
    EXPECT_EQ(dialogs.last().title, "Validando...");
    EXPECT_TRUE(QTest::qWaitFor([&] { return searched; }, 3000)) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(searchTitle, QString::fromUtf8("Búsqueda de los Asociados"));
    EXPECT_TRUE(s->memberBox()->value().isEmpty());

    // The refused id left the box empty, so a valid one is entered again; otherwise the check that
    // choosing option 1 clears the box would pass without proving anything.
    type(s->memberBox(), "A1");
    tab(s->memberBox());
    choose(s->memberChoice(), 1);
    EXPECT_FALSE(s->memberBox()->isVisible());
    EXPECT_TRUE(s->memberBox()->value().isEmpty());

    // 30 days and leaving the box put the order back to its first entry; another date
    // choice sets the days back to 0.
    choose(s->order(), 3);
    type(s->days(), "30");
    tab(s->days());
    EXPECT_EQ(s->order()->value(), 1);
    choose(s->dateChoice(), 1);
    EXPECT_EQ(s->days()->value(), 0);
    EXPECT_TRUE(s->days()->hasFocus());

    PdfRecorder reports;
    // The date choice has just put the days back to 0, so 30 is typed again. 3 June less 30 days
    // is 04/05/2024, the limit printed in the report; the instance updated on 24/04/2024 is before
    // it and shows 40 days.
    type(s->days(), "30");
    tab(s->days());
    press(*s, "Botonimpresora1");
    ASSERT_EQ(reports.layouts, QStringList{"derecuoatr"}) << reports.error.toStdString()
                                                          << dialogs.texts().join('|').toStdString();
    const QString text = reports.lastText();
    for (const char* shown : {"Reporte de Cuotas Atrasadas", "A1 MORA SOLIS ANA 0010 Ahorro a la vista 001 25.00 1,500.50",
                              "24/04/2024 40", "actualizadas hasta el 04/05/2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

// Each screen's refusals and empty results: the message and its title; nothing printed.
TEST_P(DueReportScreensTest, RefusalsAndEmptyResults) {
    // One refusal per row. A null message stands for the shared "missing" text, and set changes
    // the opened screen just enough to cause the refusal; an empty set means the screen's initial
    // state is already refused.
    struct Case {
        const char* what;
        const char* screen;
        std::function<void(QWidget&)> set;
        const char* message;
        const char* title;
    };
    const QString missing = QString::fromUtf8("Falta información para poder generar el reporte, favor verificar");
    const Case cases[] = {
        {"overdue: one member without an id", "defrcuoatr", [](QWidget&) {}, nullptr, "Error"},
        {"overdue: one product without products", "defrcuoatr",
         [](QWidget& w) {
             auto& s = static_cast<defrcuoatr&>(w);
             choose(s.memberChoice(), 1);
             choose(s.products()->group(), 2);
             // Index -1 leaves the list with no current product while the group still asks for a
             // single one, which is the incomplete request wanted here.
             s.products()->list()->setCurrentIndex(-1);
         },
         nullptr, "Error"},
        {"overdue: nothing so old", "defrcuoatr",
         [](QWidget& w) {
             auto& s = static_cast<defrcuoatr&>(w);
             choose(s.memberChoice(), 1);
             choose(s.dateChoice(), 1);
             // 45 days before 3 June is 19 April, and the instance was updated on 24 April, so the
             // request is complete but finds no row.
             type(s.days(), "45");
         },
         "No existen datos o los datos no coinciden, favor verificar", "Error"},
        {"maturities: by term with 0 days", "defrvencim",
         [](QWidget& w) { choose(static_cast<defrvencim&>(w).kind(), 1); }, nullptr, "Validando..."},
        {"maturities: a condition without members", "defrvencim",
         [](QWidget& w) { static_cast<defrvencim&>(w).conditions()->setValue(QStringLiteral("02")); },
         "Los datos no coinciden, favor verificar", "Validando..."},
        {"rate types: a product without tiers", "defrtiptas",
         [](QWidget& w) {
             auto& s = static_cast<defrtiptas&>(w);
             choose(s.products()->group(), 2);
             s.products()->list()->setValue(QStringLiteral("0020"));
         },
         "Los datos no coinciden, favor verificar", "Error"},
    };
    // Inserted before the loop opens the screens, so that "02" exists as a condition when the
    // maturities case selects it.
    exec("INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'Activo'), ('02', 'Pensionado')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfRecorder reports;
        // open() needs the screen type at compile time, so the name is mapped to it here, and the
        // casts give the three branches one common type. A name that matches neither comparison
        // opens defrtiptas, so a case for another screen needs its own branch.
        QWidget* w = QString(c.screen) == "defrcuoatr"   ? static_cast<QWidget*>(open<defrcuoatr>(c.screen))
                     : QString(c.screen) == "defrvencim" ? static_cast<QWidget*>(open<defrvencim>(c.screen))
                                                         : static_cast<QWidget*>(open<defrtiptas>(c.screen));
        ASSERT_NE(w, nullptr);
        if (!activate(w)) GTEST_SKIP() << "the platform gives no window the focus";
        c.set(*w);
        // Drops whatever opening and setting up the screen reported, so that last() below refers
        // to the print attempt.
        dialogs.clear();
        press(*w, "Botonimpresora1");
        EXPECT_EQ(dialogs.last().text, c.message ? QString::fromUtf8(c.message) : missing);
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(reports.layouts.isEmpty());
        w->close();
        // Deferred deletions normally wait for the event loop, which this loop does not return to.
        // Sending them now lets a screen that is deleted on close disappear before the next case
        // opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The maturities by term list the payroll date inside the window; the rate tiers of every
// product; both layouts read back.
TEST_P(DueReportScreensTest, MaturitiesAndRateTiersPrint) {
    exec("INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'Activo')");
    auto* v = open<defrvencim>("defrvencim");
    ASSERT_NE(v, nullptr);
    if (!activate(v)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(v->conditions()->currentText(), "01  Activo");
    EXPECT_EQ(v->conditions()->count(), 2);
    EXPECT_FALSE(v->days()->isEnabled());
    saveScreenshot(v, "defrvencim");
    choose(v->kind(), 1);
    EXPECT_TRUE(v->days()->hasFocus());
    // Two days from 03/06/2024 end on 05/06/2024, the payroll date, so the instance is just
    // inside; with 1 day the window would end on 4 June and miss it. The manual date in April is
    // outside either way.
    type(v->days(), "2");
    {
        // The inner block ends this recorder before the second one is created for the rate tiers.
        PdfRecorder reports;
        press(*v, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"derevencim"}) << dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(reports.lastText().contains("0010 Ahorro a la vista 001")) << reports.lastText().toStdString();
        EXPECT_TRUE(reports.lastText().contains("24/04/2024 05/06/2024 1,500.50 25.00")) << reports.lastText().toStdString();
        EXPECT_TRUE(reports.lastText().contains("Desde el 03/06/2024 05/06/2024")) << reports.lastText().toStdString();
    }
    auto* t = open<defrtiptas>("defrtiptas");
    ASSERT_NE(t, nullptr);
    if (!activate(t)) GTEST_SKIP() << "the platform gives no window the focus";
    // The list shows the first product but stays disabled, so its text does not narrow the report:
    // the initial choice covers every product.
    EXPECT_FALSE(t->products()->list()->isEnabled());
    EXPECT_EQ(t->products()->list()->currentText(), "0010  Ahorro a la vista");
    saveScreenshot(t, "defrtiptas");
    PdfRecorder reports;
    press(*t, "Botonimpresora1");
    ASSERT_EQ(reports.layouts, QStringList{"deretiptas"}) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(reports.lastText().contains("0010 Ahorro a la vista 001 Tramo uno 0.00 5,000.00 4.25"))
        << reports.lastText().toStdString();
}

// Without the print right the overdue quotas (they name members) print nothing and the
// refusal is audited.
TEST_P(DueReportScreensTest, NoPrintRightIsAudited) {
    auto* s = open<defrcuoatr>("defrcuoatr");
    ASSERT_NE(s, nullptr);
    // Removed after the screen has opened, so the refusal seen below comes from the print button
    // and not from the menu.
    exec("DELETE FROM gederechos WHERE nnivelder = 5");
    // The screen starts on one member with no id, which would be refused as missing information
    // before the right could be tested.
    choose(s->memberChoice(), 1);
    PdfRecorder reports;
    press(*s, "Botonimpresora1");
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'")).toInt(), 1);
}

}  // namespace
