// The member product listings and the balances up to a date opened from the menu: the
// product picker with real keys (hit, miss, search), the control rules, each screen's
// refusals and empty messages, every layout printed and read back, the right refusal.
#include "formas/savings/MemberProductsFixture.h"

#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/savings/listings/ProductPicker.h"
#include "formas/savings/listings/defrcarsal.h"
#include "formas/savings/listings/defrctaded.h"
#include "formas/savings/listings/defrdeducc.h"
#include "formas/savings/listings/defrsalsob.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the four listing screens as a user would: each test opens a screen from the menu, fills
// it with real keys or values, presses Botonimpresora1 and then reads what PdfRecorder caught or
// what dialogs holds. The amounts and dates that SetUp stores are the ones behind the expected
// lines of LayoutsPrinted, so a change to one seeded row has to be carried through to those texts.
class ProductListingScreensTest : public MemberProductsTest {
protected:
    void SetUp() override {
        MemberProductsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before any statement is run.
        if (IsSkipped() || HasFatalFailure()) return;
        // 0010 allows overdraft with an amount of 1000 and is dated 1 June 2024. The overdraft
        // line prints that amount as 1,000.00, and the date puts the product on the first day of
        // the range used for the accounts listing.
        addProduct("0010", "Ahorro a la vista", "csobregira, nmtosobreg, dfechaaper, nnumdianau",
                   {QStringLiteral("S"), Decimal(1000), QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 30});
        // 0020 is dated 2020, outside the June 2024 ranges, and gets no overdraft authorisation,
        // so the refusal cases use it as the product that finds nothing.
        addProduct("0020", "Aporte", "dfechaaper", {QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
        // Surnames are padded to twelve characters each; the layouts print them with single
        // spaces, as MORA SOLIS ANA.
        addMember("A1", "MORA        SOLIS       ANA");
        // The '+' operator means a deposit adds to the principal, so taking one back subtracts it.
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('DE', 'DEPOSITO', '+')");
        // The signs are chosen on purpose: -150 makes the 0010 instance overdrawn, and the
        // interest of -3 on 0020 is what the "above zero" option has to leave out.
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfecactman, nmtoprinci, nmtointere) VALUES"
             " ('A1', '0010', '001', ?, -150, 12.5), ('A1', '0020', '001', ?, 80, -3)",
             {QDateTime(QDate(2024, 5, 20), QTime(9, 0)), QDateTime(QDate(2024, 1, 2), QTime(9, 0))});
        // The authorised 500 gives the available amount of the overdraft listing: a principal of
        // -175 leaves 325.
        exec("INSERT INTO desobregir (cidasociad, ccoddeducc, cnumdeducc, nmontosobr, dfechalimi, ccalcinter)"
             " VALUES ('A1', '0010', '001', 500, ?, 'S')",
             {QDateTime(QDate(2024, 12, 31), QTime(0, 0))});
        // The deposit falls on 3 June at 10:00, so a listing as at 2 June has to undo it while one
        // as at 3 June includes it.
        exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, nmontomovi, dfechamovi)"
             " VALUES ('A1', '0010', '001', 1, 'DE', 25, ?)",
             {QDateTime(QDate(2024, 6, 3), QTime(10, 0))});
        // Only 0010 has a row in this closing. Read from the closing, 0020 therefore shows no
        // accounts and 0.00 instead of its current -3.00.
        exec("INSERT INTO dehdeducas (dpercierre, cidasociad, ccoddeducc, cnumdeducc, nmtointere) VALUES (?, 'A1', '0010', '001', 7)",
             {QDateTime(QDate(2024, 5, 31), QTime(0, 0))});
    }
    // Selects an option with the focus and the space bar instead of setting the value by code, so
    // the screen reacts as it does to a user. Options are numbered from 1.
    static void choose(optiongroupqx* g, int n) {
        g->option(n)->setFocus();
        QTest::keyClick(g->option(n), Qt::Key_Space);
    }
    // Leaving the box is what makes the picker look up the typed code, so a typed value needs this
    // key before its result is checked.
    static void tab(QWidget* w) { QTest::keyClick(w, Qt::Key_Tab); }
    // Returns null when the screen did not open, so callers check the pointer first. Activation
    // may still not give the window the focus, which is why tests that look at the focus also ask
    // isActiveWindow.
    template <class Screen>
    Screen* open(const char* name) {
        Screen* s = openFromMenu<Screen>(QString::fromLatin1(name));
        if (s) activate(s);
        return s;
    }
    // A deletion scheduled by closing would wait for an event loop, so the pending deletions are
    // delivered here, before the next screen opens. The pointer must not be used afterwards.
    static void closeScreen(QWidget* w) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
VELNOR_DB_TEST_SUITE(ProductListingScreensTest);

// A typed code found shows the code and the name and moves on; a code not found (three
// digits: no zeros are added) empties the box and opens the search without a message; the
// row accepted there is looked up. The two check boxes never both end unticked.
TEST_P(ProductListingScreensTest, ProductPickerWithKeys) {
    auto* s = open<defrsalsob>("defrsalsob");
    ASSERT_NE(s, nullptr);
    // The focus checks below mean nothing in a window that is not active, so the test is skipped
    // there instead of failing.
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    txttexcarc* box = s->picker()->box();
    EXPECT_TRUE(box->hasFocus());
    type(box, "0010");
    tab(box);
    EXPECT_EQ(box->value(), "0010 Ahorro a la vista");
    EXPECT_TRUE(s->date()->hasFocus());
    saveScreenshot(s, "defrsalsob");

    SearchSeen seen;
    // The answer is prepared before the key that opens the search. Rows count from 0, so row 1 is
    // 0020, the second product by code; -1 further down cancels.
    pickInSearch(script, seen, 1);
    // The count is taken before the miss, to show afterwards that the search opened without adding
    // a message.
    const int messages = dialogs.texts().size();
    type(box, "010");
    tab(box);
    // The search may open after the Tab has returned, so its title is awaited for up to three
    // seconds before the headers and widths are compared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.title.isEmpty(); }, 3000));
    EXPECT_EQ(seen.title, QString::fromUtf8("Búsqueda de las Deducciones"));
    EXPECT_EQ(seen.headers, (QStringList{QString::fromUtf8("Código Deducción"), QString::fromUtf8("Descripción")}));
    EXPECT_EQ(seen.widths, (QList<int>{150, 345}));
    EXPECT_EQ(dialogs.texts().size(), messages);
    EXPECT_EQ(box->value(), "0020 Aporte");
    EXPECT_EQ(s->picker()->code(), "0020");

    // The search button opens it too; cancelled, the box stays as it was.
    pickInSearch(script, seen, -1);
    QTest::mouseClick(s->picker()->searchButton(), Qt::LeftButton);
    EXPECT_EQ(box->value(), "0020 Aporte");

    s->notOverdrawn()->setFocus();
    QTest::keyClick(s->notOverdrawn(), Qt::Key_Space);
    EXPECT_FALSE(s->notOverdrawn()->isChecked());
    // With the other box already unticked, unticking this one ticks the other again: the last box
    // left on can be turned off, but its pair comes back on.
    s->overdrawn()->setFocus();
    QTest::keyClick(s->overdrawn(), Qt::Key_Space);
    EXPECT_FALSE(s->overdrawn()->isChecked());
    EXPECT_TRUE(s->notOverdrawn()->isChecked());
}

// Each screen's refusals and empty results: the message and its title; nothing printed.
TEST_P(ProductListingScreensTest, RefusalsAndEmptyResults) {
    // One row of the table: what names the case in a failure, set fills the open screen before the
    // print button is pressed, and message and title are those of the dialog expected in answer.
    struct Case {
        const char* what;
        const char* screen;
        std::function<void(QWidget&)> set;
        const char* message;
        const char* title;
    };
    // Types a code and leaves the box, so that the picker has looked it up before the report is
    // asked for.
    auto pick = [](ProductPicker* p, const char* code) {
        type(p->box(), QString::fromLatin1(code));
        tab(p->box());
    };
    // The cases share one database and run in this order. The last one deletes product 0020, which
    // earlier cases pick, so a new case that needs it belongs above.
    const Case cases[] = {
        {"interest: one product without a code", "defrdeducc",
         [](QWidget& w) { choose(static_cast<defrdeducc&>(w).productChoice(), 2); },
         "Falta información para poder generar el reporte, favor verificar", "Validando..."},
        {"interest: the option shown is the one in force", "defrdeducc",
         [&](QWidget& w) {
             auto& s = static_cast<defrdeducc&>(w);
             // Option 2 would list every interest, but choosing a single product afterwards puts
             // this group back to 1, above zero. The -3.00 of 0020 is then filtered out and the
             // report finds no rows.
             choose(s.interest(), 2);
             choose(s.productChoice(), 2);
             EXPECT_EQ(s.interest()->value(), 1);
             pick(s.picker(), "0020");   // interest -3.00: not above zero
         },
         "Los datos no coinciden, favor verificar", "Validando..."},
        {"accounts: no end date", "defrctaded", [](QWidget& w) { type(static_cast<defrctaded&>(w).to(), ""); },
         "Falta información para poder generar el reporte, Favor Verificar", "Validando..."},
        {"accounts: nothing opened in the range", "defrctaded",
         [](QWidget& w) {
             // The range starts one day after 0010 was opened and long after 0020, so neither
             // product falls within it.
             auto& s = static_cast<defrctaded&>(w);
             type(s.from(), "02/06/2024");
             type(s.to(), "03/06/2024");
         },
         "No Hay datos que Imprimir, Favor Verificar entre el rango de fechas 02/06/2024 y 03/06/2024", "Validando..."},
        {"overdrafts: no product", "defrsalsob", [](QWidget&) {}, "El Código de Deducción o la Fecha están Vacíos",
         "Validando..."},
        {"overdrafts: a product without authorisations", "defrsalsob",
         [&](QWidget& w) { pick(static_cast<defrsalsob&>(w).picker(), "0020"); },
         "No existen Registros con los Parámetros Seleccionados, Favor Verificar", "Validando..."},
        {"balances: one product without a code", "defrcarsal",
         [](QWidget& w) { choose(static_cast<defrcarsal&>(w).productChoice(), 2); },
         "Falta información para poder generar el reporte, favor verificar", "Validando..."},
        {"balances: a product gone since it was chosen", "defrcarsal",
         [&](QWidget& w) {
             auto& s = static_cast<defrcarsal&>(w);
             choose(s.productChoice(), 2);
             pick(s.picker(), "0020");
             // The row goes after the picker has accepted the code, so the box still holds a
             // valid-looking product and it is the print that finds nothing. The title is "Error"
             // here, unlike the other refusals.
             exec("DELETE FROM decdeducci WHERE ccoddeducc = '0020'");
         },
         "Los datos no coinciden, favor verificar", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case keeps the check for no layouts tied to that case alone.
        PdfRecorder reports;
        const QString name = QString::fromLatin1(c.screen);
        // The screen type must be known when the template is compiled, so the name in the table is
        // mapped to it here and the result is kept as a plain QWidget. An unlisted name falls to
        // defrcarsal.
        QWidget* w = name == "defrdeducc"   ? static_cast<QWidget*>(open<defrdeducc>(c.screen))
                     : name == "defrctaded" ? static_cast<QWidget*>(open<defrctaded>(c.screen))
                     : name == "defrsalsob" ? static_cast<QWidget*>(open<defrsalsob>(c.screen))
                                            : static_cast<QWidget*>(open<defrcarsal>(c.screen));
        ASSERT_NE(w, nullptr);
        if (!w->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
        c.set(*w);
        // Cleared after the boxes are filled, so the last dialog read below comes from the print
        // button.
        dialogs.clear();
        press(*w, "Botonimpresora1");
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(reports.layouts.isEmpty());
        // The missing product also sends the focus back to the picker. The case is recognised by
        // the words "no product" in its name, so they have to stay if it is renamed.
        if (name == "defrsalsob" && QString(c.what).contains("no product"))
            EXPECT_TRUE(static_cast<defrsalsob*>(w)->picker()->box()->hasFocus());
        closeScreen(w);
    }
}

// Every layout printed and read back: interest per product (current and one closing),
// accounts, overdrafts as at the date, the balances in detail and in summary.
TEST_P(ProductListingScreensTest, LayoutsPrinted) {
    // Looks at the last printed report alone and wants each text as one unbroken piece. On a
    // mismatch it shows the whole report text, which makes a moved column easy to find.
    auto expectText = [](const PdfRecorder& r, std::initializer_list<const char*> shown) {
        for (const char* t : shown) EXPECT_TRUE(r.lastText().contains(QString::fromUtf8(t))) << t << "\n" << r.lastText().toStdString();
    };
    {
        auto* s = open<defrdeducc>("defrdeducc");
        ASSERT_NE(s, nullptr);
        if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
        // On opening, the listing covers all products from the current instances, so neither a
        // single product nor a closing can be chosen yet.
        EXPECT_FALSE(s->picker()->box()->isEnabled());
        EXPECT_FALSE(s->closing()->isEnabled());
        saveScreenshot(s, "defrdeducc");
        // Option 2 keeps products whose interest is not above zero; without it the -3.00 line of
        // 0020 would be missing.
        choose(s->interest(), 2);
        PdfRecorder reports;
        press(*s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"derededucc"}) << dialogs.texts().join('|').toStdString();
        expectText(reports, {"Reporte de Intereses por Producto", "0010 Ahorro a la vista 01/06/2024 1 12.50",
                             "0020 Aporte 01/01/2020 1 -3.00"});
        // Source 2 reads a closing instead of the instances. The list offers the seeded
        // 31/05/2024, and the same recorder now counts two layouts.
        choose(s->source(), 2);
        EXPECT_TRUE(s->closing()->isEnabled());
        EXPECT_EQ(s->closing()->currentText(), "31/05/2024");
        press(*s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts.size(), 2);
        expectText(reports, {"0010 Ahorro a la vista 01/06/2024 1 7.00", "0020 Aporte 01/01/2020 0 0.00"});
        closeScreen(s);
    }
    {
        auto* s = open<defrctaded>("defrctaded");
        ASSERT_NE(s, nullptr);
        // The month of the working date up to that date; the test's own range then.
        const QDate today = globals().vpbdfechahoy;
        EXPECT_EQ(s->from()->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(s->to()->date(), today);
        type(s->from(), "01/06/2024");
        type(s->to(), "03/06/2024");
        tab(s->to());
        EXPECT_TRUE(s->printButton()->hasFocus());
        saveScreenshot(s, "defrctaded");
        PdfRecorder reports;
        press(*s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"derectaded"}) << dialogs.texts().join('|').toStdString();
        // Only 0010 was opened within the range: one account, principal -150.00, interest 12.50
        // and one member. The amounts are the stored ones, not those as at the end date.
        expectText(reports, {"Del 01/06/2024 al 03/06/2024", "0010 Ahorro a la vista 1 -150.00 12.50 1"});
        closeScreen(s);
    }
    {
        auto* s = open<defrsalsob>("defrsalsob");
        ASSERT_NE(s, nullptr);
        type(s->picker()->box(), "0010");
        tab(s->picker()->box());
        type(s->date(), "02/06/2024");   // the deposit of the 3rd is undone
        PdfRecorder reports;
        press(*s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"deresalsob"}) << dialogs.texts().join('|').toStdString();
        // The stored -150 less the deposit of 25 made on the 3rd gives -175.00, and with the
        // 500.00 authorised 325.00 remains available.
        expectText(reports, {"Producto: 0010 Fecha: 02/06/2024 Filtro: Asociados Sobregirados y No Sobregirados",
                             "A1 MORA SOLIS ANA 001 31/12/2024 S 1,000.00 500.00 -175.00 325.00"});
        closeScreen(s);
    }
    {
        auto* s = open<defrcarsal>("defrcarsal");
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->date()->hasFocus());
        EXPECT_EQ(s->date()->date(), globals().vpbdfechahoy);
        saveScreenshot(s, "defrcarsal");
        type(s->date(), "03/06/2024");
        PdfRecorder reports;
        press(*s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"derecarsal"}) << dialogs.texts().join('|').toStdString();
        // As at 3 June the deposit of 25.00 made that day is included and the principal stays at
        // the stored -150.00. 0020 has no movements, so its other amounts are 0.00.
        expectText(reports, {"Saldos de Productos al 03/06/2024", "0010 Ahorro a la vista AC 1 -150.00 25.00 25.00 0.00 0.00",
                             "0020 Aporte AC 1 80.00 0.00 0.00 0.00 0.00", "0020 Aporte TO 1 80.00"});
        // Kind 2 prints the summary, which has a layout of its own and totals the movements by
        // type instead of listing the products.
        choose(s->kind(), 2);
        press(*s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts.size(), 2) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(reports.lastLayout(), "derecarsar");
        expectText(reports, {"Activos: depósitos 25.00 retiros 0.00", "ACS DEPOSITO 25.00"});
        closeScreen(s);
    }
}

// The overdrafts name members: without the print right nothing prints and the refusal is
// audited.
TEST_P(ProductListingScreensTest, OverdraftsWithoutPrintRight) {
    auto* s = open<defrsalsob>("defrsalsob");
    ASSERT_NE(s, nullptr);
    // The rights go while the screen is already open, so the refusal comes from printing and not
    // from opening the menu option.
    exec("DELETE FROM gederechos WHERE nnivelder = 5");
    // The code is set without keys, so this test needs no active window. With a product given, the
    // missing code is not what stops the report.
    s->picker()->box()->setValue(QStringLiteral("0010"));
    PdfRecorder reports;
    press(*s, "Botonimpresora1");
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    // Exactly one audit row is expected, so one press may not be recorded twice.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'")).toInt(), 1);
}

}  // namespace

namespace {

// A statement that fails shows our line and the engine's under "Error"; nothing prints.
TEST_P(ProductListingScreensTest, FailedStatementShowsTheError) {
    auto* s = open<defrcarsal>("defrcarsal");
    ASSERT_NE(s, nullptr);
    // The movement view rests on the table on PostgreSQL.
    ASSERT_TRUE(dropTable(QStringLiteral("dehistosoc")));
    PdfRecorder reports;
    press(*s, "Botonimpresora1");
    EXPECT_TRUE(reports.layouts.isEmpty());
    // Stops here if no dialog came, because the checks below read the last one.
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.last().title, "Error");
    // Only the table's name is looked for, because the rest of the engine's wording differs
    // between databases.
    EXPECT_TRUE(dialogs.last().text.contains("dehistosoc")) << dialogs.last().text.toStdString();
}

}  // namespace
