// Custody locations (crfpubicac) and financial operations in custody (crfpopefin): the
// padded keys, the locations offered per entity, the operation's save checks in order, the
// location's delete while an operation names it, the opening failure, the print panel and
// the three reports read back from PDF.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/custody/crfpopefin.h"
#include "formas/credit/custody/crfpubicac.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// Exercises the two custody screens together, because they share data: locations belong to an
// entity, and operations name both an entity and a location. SetUp seeds three entities and three
// locations but no operation, so a test that needs one inserts or types it. The helpers work
// through keyboard, clicks and focus, since padding, refusals and the refilling of lists happen as
// the focus moves. Results are read from the widgets, from the tables, and from the collected
// dialogs and reports.
class CustodyScreensTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Both screens are opened through the menu by the same user, so the rights are granted for
        // each option.
        for (const char* option : {credit::kOptionUbicaciones, credit::kOptionOperaciones})
            grantRights("ANA", option, {1, 2, 3, 4, 5});
        // The entities have two, one and no locations in that order, which gives pick() indexes 0,
        // 1 and 2 a fixed meaning throughout the tests.
        exec("INSERT INTO crcodcusto (ccodcustod, cnomcustod) VALUES ('0001', 'Banco Central'), ('0002', 'Bóveda Norte'),"
             " ('0003', 'Sin ubicaciones')");
        // The lowest location code belongs to the second entity. Sorting by location puts Archivo
        // A first, while sorting by entity puts Caja fuerte first, so the report tests can tell
        // the two orders apart.
        exec("INSERT INTO crcodubica (ccodubicac, cdesubicac, ccodcustod) VALUES ('0010', 'Archivo A', '0002'),"
             " ('0020', 'Caja fuerte', '0001'), ('0030', 'Estante 3', '0001')");
    }
    template <class S>
    S* open(const char* name) {
        // The type is a parameter so that a test can ask for a concrete screen, or for a plain
        // QWidget when the same steps run on either one.
        S* s = openFromMenu<S>(name);
        if (s && !s->isActiveWindow()) return nullptr;
        return s;
    }
    // The user picks entry `index` of a list with the keyboard and leaves it.
    static void pick(QComboBox* list, int index) {
        list->setFocus(Qt::OtherFocusReason);
        // Home gives a known starting entry whatever was chosen before, so the index counts from
        // zero: 2 means two presses of Down. The final Tab leaves the list, as a user would.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Tab);
    }
    // A click on an option just shown, once the layout has placed it.
    static void clickOption(optiongroupqx* group, int n) {
        QTest::qWait(10);
        // On the indicator: a wide button takes clicks on its indicator and text only.
        QRadioButton* option = group->option(n);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        // A fatal assertion returns from this helper only; the calling test goes on, with the
        // failure recorded.
        ASSERT_EQ(group->value(), n) << "the click reached the option";
    }
    static std::string focusName() {
        QWidget* w = QApplication::focusWidget();
        // The class name is added because the focus may be on an inner widget that has no object
        // name.
        return w ? (w->objectName() + " " + w->metaObject()->className()).toStdString() : "none";
    }
    static QStringList items(const QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
        return out;
    }
};

TEST_P(CustodyScreensTest, KeysArePaddedWithZerosWhenTheFocusMovesOn) {
    // The width depends on the screen: four digits for a location and ten for an operation. A
    // leading blank is dropped before filling, so " 123" becomes 0123, and 4567 is already full
    // and stays as typed.
    struct Case {
        const char* screen;
        const char* typed;
        const char* padded;
    } cases[] = {
        {"crfpubicac", "7", "0007"},       {"crfpubicac", "12", "0012"},
        {"crfpubicac", " 123", "0123"},    {"crfpubicac", "4567", "4567"},
        {"crfpopefin", "1234", "0000001234"}, {"crfpopefin", "987", "0000000987"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.typed);
        QWidget* s = open<QWidget>(c.screen);
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        auto* g = s->findChild<G*>();
        press(g, G::New);
        auto* code = s->findChild<txttexcarc*>("txtcodigo");
        // Typing starts at the code field, so the test stops here if New did not put the focus
        // there.
        ASSERT_EQ(QApplication::focusWidget(), code);
        type(code, c.typed);
        EXPECT_EQ(code->text(), c.padded);
        press(g, G::Cancel);
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An empty code is refused when the focus moves on.
    auto* s = open<crfpubicac>("crfpubicac");
    ASSERT_TRUE(s);
    press(s->grp(), G::New);
    dialogs.clear();
    type(s->findChild<txttexcarc*>("txtcodigo"), "");
    // Gives the event loop a turn, so that the message and the returned focus are read after
    // pending events have run.
    QTest::qWait(1);
    EXPECT_EQ(dialogs.last().text, "El Código no puede quedar vacío");
    EXPECT_EQ(dialogs.last().title, "Error de Validación");
    EXPECT_EQ(QApplication::focusWidget(), s->findChild<txttexcarc*>("txtcodigo"))
        << focusName();
}

TEST_P(CustodyScreensTest, ANewLocationIsStoredPaddedWithItsEntityAndFoundBySearch) {
    auto* s = open<crfpubicac>("crfpubicac");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    auto* entity = s->findChild<cmbingrsql*>("cmbentidad");
    // Entity 0003 is offered although it has no locations, because this list is where the first
    // one is assigned. Code and name are two blanks apart here.
    EXPECT_EQ(items(entity), QStringList({"0001  Banco Central", "0002  Bóveda Norte", "0003  Sin ubicaciones"}));
    // The screen opens on location 0010, which belongs to entity 0002, so the name shown is not
    // that of the first entity in the list.
    EXPECT_EQ(s->findChild<QLineEdit*>("txtnombre")->text(), "Bóveda Norte") << "the first location's entity";
    press(s->grp(), G::New);
    type(s->findChild<txttexcarc*>("txtcodigo"), "5");
    type(s->findChild<txttexcarc*>("txtdescrip"), " Gaveta 5 ");
    // Index 2 is entity 0003, and the read-only name beside the list must follow the choice.
    pick(entity, 2);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtnombre")->text(), "Sin ubicaciones");
    EXPECT_FALSE(s->findChild<QLineEdit*>("txtnombre")->isEnabled());
    saveScreenshot(s, "crfpubicac");
    press(s->grp(), G::Save);
    // Both clean-ups show in the stored row: code 5 was filled to 0005 and the blanks around the
    // description were removed.
    EXPECT_EQ(rowsOf("SELECT ccodubicac, cdesubicac, ccodcustod FROM crcodubica WHERE ccodubicac = '0005'"),
              QStringList({"0005|Gaveta 5|0003"}));

    // A location without description is refused, with no message of the screen's own.
    press(s->grp(), G::New);
    type(s->findChild<txttexcarc*>("txtcodigo"), "6");
    // The entity is chosen, so the missing description is the only thing that can stop this save.
    pick(entity, 0);
    dialogs.clear();
    press(s->grp(), G::Save);
    // A refused save stays in entry mode; the mode and the row count are checked because the
    // screen gives no text of its own to compare.
    EXPECT_NE(s->grp()->mode(), G::Mode::Browse);
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodubica WHERE ccodubicac = '0006'"), QStringList({"0"}));
    press(s->grp(), G::Cancel);

    // Location 0005 was stored above, so by code the rows are now 0005, 0010, 0020 and 0030. The
    // search picks entry 1 counting from zero, and the screen must then show 0010.
    const SearchSeen seen = search(s->grp(), 1);
    EXPECT_EQ(seen.title, "Búsqueda de las Ubicaciones");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código Ubicación", "Descripción"}));
    EXPECT_EQ(s->findChild<txttexcarc*>("txtcodigo")->text(), "0010");
}

TEST_P(CustodyScreensTest, TheEntityChosenOffersOnlyItsLocationsWithTheFirstChosen) {
    auto* s = open<crfpopefin>("crfpopefin");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    auto* entity = s->findChild<cmbingrsql*>("cmbentidad");
    auto* location = s->findChild<cmbingrsql*>("cmbubica");
    EXPECT_EQ(items(entity).value(0), "0001 Banco Central") << "one blank on the operations screen";
    press(s->grp(), G::New);
    type(s->findChild<txttexcarc*>("txtcodigo"), "1");
    // Choosing the entity does three things at once: it shows the name, refills the location list
    // and selects the first location, here 0020, whose description appears as well.
    pick(entity, 0);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtnombre")->text(), "Banco Central");
    EXPECT_EQ(items(location), QStringList({"0020  Caja fuerte", "0030  Estante 3"}));
    EXPECT_EQ(location->value().toString(), "0020");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtdesubica")->text(), "Caja fuerte");
    pick(location, 1);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtdesubica")->text(), "Estante 3");
    // Moving to entity 0002 must replace the two earlier locations, not add to them.
    pick(entity, 1);
    EXPECT_EQ(items(location), QStringList({"0010  Archivo A"}));
    pick(entity, 2);
    EXPECT_TRUE(items(location).isEmpty()) << "an entity without locations";
    // With no location to select, the description of the previous one has to be cleared too.
    EXPECT_TRUE(s->findChild<QLineEdit*>("txtdesubica")->text().isEmpty());
}

TEST_P(CustodyScreensTest, AnOperationsSaveChecksItsFieldsInOrder) {
    auto* s = open<crfpopefin>("crfpopefin");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s->findChild<txttexcarc*>("txtcodigo");
    auto* entity = s->findChild<cmbingrsql*>("cmbentidad");
    auto* location = s->findChild<cmbingrsql*>("cmbubica");
    auto* amount = s->findChild<txtdetalle*>("txtmonto");
    auto* description = s->findChild<txttexcarc*>("txtdescrip");
    // Each case fills the fields before the one it leaves empty.
    struct Case {
        int filled;   // 0 none, 1 number, 2 + entity (with locations), 3 + amount, 4 + description
        bool entityWithoutLocations;
        const char* message;
        QWidget* focus;
    } cases[] = {
        {0, false, "El número de la Operación Financiera no puede quedar vacío", code},
        {1, false, "El código de la Entidad no puede quedar vacío", entity},
        {2, true, "El código de la ubicación no puede quedar vacío", location},
        {2, false, "El monto de la operación no puede quedar vacío", amount},
        {3, false, "La descripción de la operación no puede quedar vacío", description},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        press(s->grp(), G::New);
        if (c.filled >= 1) type(code, "44");
        // With entity 0003 the location stays empty and is reported. With entity 0001 the first
        // location is selected by itself, so the check passes on to the amount; that is why no
        // case fills the location.
        if (c.filled >= 2) pick(entity, c.entityWithoutLocations ? 2 : 0);
        if (c.filled >= 3) type(amount, "1500.50");
        dialogs.clear();
        press(s->grp(), G::Save);
        QTest::qWait(1);
        // More than one message may appear while the focus moves, so only the last one is compared
        // and the count is a lower bound.
        ASSERT_GE(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, "Validando...");
        EXPECT_EQ(QApplication::focusWidget(), c.focus)
            << focusName();
        press(s->grp(), G::Cancel);
        QTest::qWait(1);
    }
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM cropefinan"), QStringList({"0"}));

    // An amount at or below zero is refused on leaving.
    press(s->grp(), G::New);
    type(code, "44");
    pick(entity, 0);
    dialogs.clear();
    // The refusal comes on leaving the field, before any save, and the focus returns to the amount
    // so that the value can be typed again.
    type(amount, "-5");
    QTest::qWait(1);
    EXPECT_EQ(dialogs.last().text, "El monto de la operación debe ser mayor a cero");
    EXPECT_EQ(QApplication::focusWidget(), amount) << focusName();
    type(amount, "1500.50");
    type(description, "Pagaré");
    // Picks 0030 in place of the automatic 0020, so that the stored row shows the user's choice
    // and not the default.
    pick(location, 1);
    saveScreenshot(s, "crfpopefin");
    press(s->grp(), G::Save);
    EXPECT_EQ(rowsOf("SELECT cnumdocume, ccodcustod, ccodubicac, nmontodocu, cdescripci FROM cropefinan"),
              QStringList({"0000000044|0001|0030|1500.50|Pagaré"}));
    // The row shown again: entity, its locations and the row's location.
    press(s->grp(), G::First);
    // Showing a row refills the locations of its entity, which alone would select 0020. The stored
    // 0030 must be set after that, or browsing would show the wrong location.
    EXPECT_EQ(location->value().toString(), "0030");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtdesubica")->text(), "Estante 3");
    const SearchSeen seen = search(s->grp(), 0);
    EXPECT_EQ(seen.title, "Búsqueda de Operaciones Financieras");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Número Documento", "Descripción"}));
}

TEST_P(CustodyScreensTest, ALocationWithAnOperationIsKeptUntilTheOperationIsGone) {
    exec("INSERT INTO cropefinan (cnumdocume, ccodcustod, ccodubicac, nmontodocu, cdescripci)"
         " VALUES ('0000000001', '0002', '0010', 10, 'Hipoteca')");
    auto* s = open<crfpubicac>("crfpubicac");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // deleteShown() acts on the row on screen, so the test must be sure that it is 0010, the
    // location named by the operation.
    ASSERT_EQ(s->findChild<txttexcarc*>("txtcodigo")->text(), "0010");
    dialogs.clear();
    deleteShown(s->grp());
    EXPECT_EQ(dialogs.last().text, "No se puede borrar la Ubicación ya que existen Operaciones Asociadas");
    EXPECT_EQ(dialogs.last().title, "Validando...");
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodubica WHERE ccodubicac = '0010'"), QStringList({"1"}));
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The operation is removed through its own screen, so this also covers a delete there, which
    // has no refusal to pass.
    auto* o = open<crfpopefin>("crfpopefin");
    ASSERT_TRUE(o);
    deleteShown(o->grp());
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM cropefinan"), QStringList({"0"}));
    o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    s = open<crfpubicac>("crfpubicac");
    ASSERT_TRUE(s);
    // The same location on a freshly opened screen can now be deleted, which shows that the
    // operation was the only obstacle.
    deleteShown(s->grp());
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodubica WHERE ccodubicac = '0010'"), QStringList({"0"}));
}

TEST_P(CustodyScreensTest, AFailedLookupRefusesTheLocationsDelete) {
    auto* s = open<crfpubicac>("crfpubicac");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // With the table renamed, the lookup for operations fails although none exists. The screen
    // must treat that as a refusal, with the same message as for a real operation, and all three
    // locations stay.
    exec("ALTER TABLE cropefinan RENAME TO zz_cropefinan");
    deleteShown(s->grp());
    exec("ALTER TABLE zz_cropefinan RENAME TO cropefinan");
    EXPECT_EQ(dialogs.last().text, "No se puede borrar la Ubicación ya que existen Operaciones Asociadas");
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodubica"), QStringList({"3"}));
}

TEST_P(CustodyScreensTest, TheOperationsScreenDoesNotOpenWithoutItsEntities) {
    exec("ALTER TABLE crcodcusto RENAME TO zz_crcodcusto");
    // The launcher's result is checked directly, because open() expects a screen to come up.
    EXPECT_NE(launch("crfpopefin"), OptionLauncher::Result::Opened);
    exec("ALTER TABLE zz_crcodcusto RENAME TO crcodcusto");
    // Only the ending is compared, so the text before the line break may vary.
    EXPECT_TRUE(dialogs.last().text.endsWith("\nError al seleccionar las custodias")) << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
}

TEST_P(CustodyScreensTest, TheOperationsReportPrintsEachOperationWithItsEntityAndLocation) {
    auto* s = open<crfpopefin>("crfpopefin");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::Print);
    EXPECT_EQ(dialogs.last().text, "Alguno de los Datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
    // The operations are inserted out of order, and the third names location 9999, which
    // crcodubica does not hold. The report must sort by number and leave that one out.
    exec("INSERT INTO cropefinan (cnumdocume, ccodcustod, ccodubicac, nmontodocu, cdescripci) VALUES"
         " ('0000000002', '0001', '0020', 2500.75, 'Letra de cambio'), ('0000000001', '0002', '0010', 100, 'Hipoteca'),"
         " ('0000000003', '0001', '9999', 5, 'Sin ubicación')");
    press(s->grp(), G::Print);
    // Exactly one layout is expected, so the earlier attempt on the empty table added no report.
    ASSERT_EQ(reports.layouts, QStringList({"crreopefin"}));
    const QString text = reports.texts[0];
    EXPECT_TRUE(text.contains("0000000001 Hipoteca 100.00 Bóveda Norte Archivo A")) << text.toStdString();
    // The amount 2500.75 is printed with a thousands separator, and the entity and location appear
    // by name in place of their codes.
    EXPECT_TRUE(text.contains("0000000002 Letra de cambio 2,500.75 Banco Central Caja fuerte")) << text.toStdString();
    EXPECT_FALSE(text.contains("Sin ubicación")) << "an operation whose location is missing";
    EXPECT_LT(text.indexOf("0000000001"), text.indexOf("0000000002"));
}

TEST_P(CustodyScreensTest, ThePrintPanelPrintsEitherReportAndResetsAfterPrintingOrCancel) {
    auto* s = open<crfpubicac>("crfpubicac");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    auto* panel = s->printPanel();
    // The state that must hold after every way of closing the panel: both choices back at 1, the
    // entity controls hidden, the list disabled, and the button group usable again with the focus
    // on First. A choice left over would change the next print.
    auto expectClosed = [&] {
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(s->grp()->isEnabled());
        EXPECT_EQ(s->reportOption()->value(), 1);
        EXPECT_EQ(s->entityOption()->value(), 1);
        EXPECT_FALSE(s->entityOption()->isVisible());
        EXPECT_FALSE(s->entityList()->isVisible());
        EXPECT_FALSE(s->entityList()->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), s->grp()->button(G::First));
    };
    // Taken before the panel opens: the window has to grow to make room for it and return to
    // exactly this height afterwards.
    const int height = s->height();
    press(s->grp(), G::Print);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GT(s->height(), height);
    // While the panel is open the maintenance buttons are locked, so the row cannot be changed or
    // the screen moved on from there.
    EXPECT_FALSE(s->grp()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->reportOption()->option(1));
    EXPECT_FALSE(s->entityOption()->isVisible());
    saveScreenshot(s, "crfpubicac_panel");
    QTest::mouseClick(s->findChild<QPushButton*>("Botoncancel1"), Qt::LeftButton);
    expectClosed();
    EXPECT_EQ(s->height(), height);

    // The plain report, by location code whatever the entity.
    press(s->grp(), G::Print);
    QTest::mouseClick(s->findChild<QPushButton*>("Botonimpresora1"), Qt::LeftButton);
    ASSERT_EQ(reports.layouts, QStringList({"crreubicac"}));
    EXPECT_TRUE(reports.texts[0].contains("0010 Archivo A 0002 Bóveda Norte")) << reports.texts[0].toStdString();
    // 0010 belongs to entity 0002 and 0020 to entity 0001, so this order is possible only when
    // sorting by location.
    EXPECT_LT(reports.texts[0].indexOf("0010"), reports.texts[0].indexOf("0020"));
    expectClosed();

    // Grouped: all entities, by entity code.
    press(s->grp(), G::Print);
    clickOption(s->reportOption(), 2);
    EXPECT_TRUE(s->entityOption()->isVisible());
    // Option 1 of the entity choice means all entities, so the list is visible with the choice but
    // stays disabled.
    EXPECT_FALSE(s->entityList()->isEnabled());
    QTest::mouseClick(s->findChild<QPushButton*>("Botonimpresora1"), Qt::LeftButton);
    ASSERT_EQ(reports.layouts.size(), 2);
    EXPECT_EQ(reports.layouts[1], "crreubica2");
    const QString grouped = reports.texts[1];
    EXPECT_TRUE(grouped.contains("Entidad: 0001 Banco Central")) << grouped.toStdString();
    EXPECT_LT(grouped.indexOf("Caja fuerte"), grouped.indexOf("Archivo A")) << "entity 0001 before 0002";
    expectClosed();

    // Grouped, one entity.
    press(s->grp(), G::Print);
    // The report choice was reset when the panel closed, so it has to be made again each time the
    // panel opens.
    clickOption(s->reportOption(), 2);
    clickOption(s->entityOption(), 2);
    ASSERT_TRUE(s->entityList()->isEnabled());
    // Choosing a single entity enables the list and moves the focus into it, ready for the
    // keyboard.
    EXPECT_EQ(QApplication::focusWidget(), s->entityList());
    // Index 1 is entity 0002, whose only location is Archivo A; Caja fuerte belongs to 0001 and
    // must be absent.
    pick(s->entityList(), 1);
    QTest::mouseClick(s->findChild<QPushButton*>("Botonimpresora1"), Qt::LeftButton);
    ASSERT_EQ(reports.layouts.size(), 3);
    EXPECT_TRUE(reports.texts[2].contains("Archivo A"));
    EXPECT_FALSE(reports.texts[2].contains("Caja fuerte"));
    expectClosed();

    // One entity without locations: the no-data message, nothing printed, the panel closed.
    press(s->grp(), G::Print);
    clickOption(s->reportOption(), 2);
    clickOption(s->entityOption(), 2);
    pick(s->entityList(), 2);
    dialogs.clear();
    QTest::mouseClick(s->findChild<QPushButton*>("Botonimpresora1"), Qt::LeftButton);
    // Three reports were printed before this attempt, so an unchanged count shows that the entity
    // without locations produced none.
    EXPECT_EQ(reports.layouts.size(), 3);
    EXPECT_EQ(dialogs.last().text, "Alguno de los Datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
    expectClosed();
}

// Instantiates the patterns above for this class; GoogleTest does not run TEST_P bodies without
// it.
VELNOR_DB_TEST_SUITE(CustodyScreensTest);

}  // namespace
