// The interest-rate ranges of a credit line (crfptiptas): the line's kind and its
// double-use list (other lines, products or none), a new rate typed with the keyboard
// and its established rate, the range checks as a table of cases, the history of a
// changed modification (previous values, none when unchanged or failed, a failed history
// row rolling the save back), the fund mode of client 0233, the escalated rate of client
// 0035, the initial bound of client 0462, the opening failure, the search and the print.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/lineitems/crfptiptas.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// The tests compare these columns by position in the joined text, so adding or moving one shifts
// the expected strings. Rows are ordered by rate code alone, which leaves two history rows of the
// same rate without a defined order; the tests below compare a single row or just the number of
// rows.
const char* kHistory = "SELECT ccodigolin, ccoditaint, nrangoinic, nrangofina, ntasarefer, ntasamargi, ctadefault,"
                       " dfechamodi, ccodusuari, ntasafonli, ccuentacon FROM crhtipotas ORDER BY ccoditaint";

// Tests drive the screen with key events and then read the tables back, so they cover both what
// the boxes show and what is stored. The client code and the working day live in globals that
// outlast a screen, so open sets both and TearDown clears the client.
class CrfptiptasTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before any statement is run against the database.
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", credit::kOptionTiposTasa, {1, 2, 3, 4, 5});
        globalsForUpdate().vpbdfechahoy = QDate(2026, 12, 28);
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ctasarefer, ctasarevis, ctasavaria, ctasasegpr, cutasaesca)"
             " VALUES ('0000000001', 'Vivienda', 'P', 'S', 'S', 'N', 'N'), ('0000000002', 'Consumo', 'T', 'N', 'N', 'S', 'N'),"
             " ('0000000003', 'Vehículos', 'P', 'N', 'N', 'N', 'S')");
        // The trailing blanks of the first product are deliberate data: the list is expected to
        // show the text without them.
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES ('0001', 'Ahorro a la vista  '), ('0002', 'Aportes')");
        exec("INSERT INTO crtipotasa (ccodigolin, ccoditaint, nrangoinic, nrangofina, ntasarefer, ntasamargi, ccodigoli1,"
             " ntasainter, ccoddeducc) VALUES ('0000000001', '0001', 1, 100, 10, 1, '0000000003', 8, ''),"
             " ('0000000002', '0001', 1, 30, 12, 0, '', 9, '0002')");
        // The account is stored with its separators, while the tests type it as plain digits,
        // 11010101.
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-101-01-01', 'Fondo solidario', 'S')");
    }
    void TearDown() override {
        // The client code would otherwise carry over to the next test that runs in the same
        // process.
        globalsForUpdate().velnor.pcodigocliente.clear();
        CreditScreenTest::TearDown();
    }
    // The client has to be in the globals before the screen is launched, because the fields it
    // shows depend on it. The result is null when the window did not become active: key events go
    // to the focused widget, so the callers skip instead of reporting false failures.
    crfptiptas* open(const QString& client = "0101") {
        globalsForUpdate().velnor.pcodigocliente = client;
        auto* s = openFromMenu<crfptiptas>("crfptiptas");
        // Opening takes the server's date as the working day; the history rows are
        // checked against the fixture's day.
        globalsForUpdate().vpbdfechahoy = QDate(2026, 12, 28);
        return s && s->isActiveWindow() ? s : nullptr;
    }
    // findChild returns null for a name the screen does not have, and the callers use the result
    // at once, so a renamed control shows up as a crash and not as a failed expectation.
    static txtdetalle* box(crfptiptas* s, const char* name) { return s->findChild<txtdetalle*>(name); }
    static QString label(crfptiptas* s, const char* name) { return s->findChild<QLabel*>(name)->text(); }
    static QStringList items(const QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
        return out;
    }
    void chooseLine(crfptiptas* s, const QString& code) { type(s->lineBox(), code); }
    QStringList rates() {
        return rowsOf("SELECT ccodigolin, ccoditaint, nrangoinic, nrangofina, ntasarefer, ntasamargi, ccodigoli1, ntasainter,"
                      " caplspread, ccoddeducc, ntasafonli, ccuentacon, ctasaescac FROM crtipotasa ORDER BY 1, 2");
    }
    // A new rate: reference rate, spread and bounds typed (Tab between them), then Enter.
    void typeRate(crfptiptas* s, const QString& ref, const QString& spread, const QString& a, const QString& b) {
        type(box(s, "txtntasarefer"), ref);
        type(box(s, "txtntasamargi"), spread);
        type(box(s, "txtnrangoinic"), a);
        // The last box keeps the focus, so the Enter that follows is handled from inside it and
        // starts the save.
        type(box(s, "txtnrangofina"), b, false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};
VELNOR_DB_TEST_SUITE(CrfptiptasTest);

TEST_P(CrfptiptasTest, TheLinesKindAndDoubleUseList) {
    crfptiptas* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    const struct {
        const char* line;
        const char* kind;
        const char* rangeCaption;
        QStringList items;
        const char* listCaption;
        const char* rateCaption;
        const char* chosen;   // the list's text for the row shown
        bool newEnabled;
    } cases[] = {
        {"1", "PRINCIPAL", "Rango en Montos", {"NO APLICA", "Consumo", "Vehículos"}, "Línea que debe tener disponible",
         "Tasa de interés cuando no hay disponible", "Vehículos", true},
        {"2", "TIEMPO", "Rango en días", {"NO APLICA", "Ahorro a la vista", "Aportes"}, "Producto para el cambio de tasa",
         "Tasa de Interés según producto", "Aportes", false},
        // A line with neither: the kind is blank while it has no rate.
        {"3", "", "", {"NO APLICA"}, "Línea que debe tener disponible", "Tasa de interés cuando no hay disponible", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        chooseLine(s, c.line);
        EXPECT_EQ(label(s, "lblctasarefer"), c.kind);
        EXPECT_EQ(label(s, "lblrango"), c.rangeCaption);
        EXPECT_EQ(items(s->doubleUseList()), c.items);
        EXPECT_EQ(label(s, "lbtdobleuso"), QString::fromUtf8(c.listCaption));
        EXPECT_EQ(label(s, "lbtntasainter"), QString::fromUtf8(c.rateCaption));
        EXPECT_EQ(s->doubleUseList()->currentText(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(g->button(G::New)->isEnabled(), c.newEnabled);
        EXPECT_TRUE(g->button(G::Modify)->isEnabled());
    }
    // The rate by product is changed on modify.
    chooseLine(s, "2");
    // The row shown has product 0002 at 9 percent, so the list and its rate both start open.
    // Choosing NO APLICA must empty the rate as well as shut its box, otherwise the 9 would be
    // saved with no product behind it.
    press(g, G::Modify);
    EXPECT_TRUE(s->doubleUseList()->isEnabled());
    EXPECT_TRUE(box(s, "txtntasainter")->isEnabled());
    s->doubleUseList()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(s->doubleUseList(), Qt::Key_Home);   // "NO APLICA": no rate
    EXPECT_EQ(box(s, "txtntasainter")->value(), Decimal());
    EXPECT_FALSE(box(s, "txtntasainter")->isEnabled());
    // One step down from NO APLICA is the first product, 0001, which is why the saved row below
    // carries 0001 where it had 0002.
    QTest::keyClick(s->doubleUseList(), Qt::Key_Down);
    EXPECT_TRUE(box(s, "txtntasainter")->isEnabled());
    type(box(s, "txtntasainter"), "-3", false);
    QTest::keyClick(box(s, "txtntasainter"), Qt::Key_Return);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(rates().value(1), "0000000002|0001|1.00|30.00|12.00|0.00||0.00|N|0001|0.00||0.00")
        << "a negative rate becomes 0; the product chosen";
}

TEST_P(CrfptiptasTest, ANewRateTypedWithTheKeyboard) {
    crfptiptas* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    chooseLine(s, "1");
    press(g, G::New);
    EXPECT_EQ(s->findChild<txttexcarc*>("txtccoditaint")->value(), "0002");
    EXPECT_TRUE(box(s, "txtntasarefer")->hasFocus());
    EXPECT_TRUE(s->findChild<checkboxqx*>("chkcaplspread")->isEnabled()) << "the line's rate is revisable";
    EXPECT_FALSE(s->lineBox()->isEnabled());
    // The established rate is recomputed as the boxes are left: 12.50 with no spread yet, then
    // 12.50 - 0.75 = 11.75.
    type(box(s, "txtntasarefer"), "12.5");
    EXPECT_EQ(box(s, "txttasaestab")->text(), "12.50");
    typeOnFocus("-0.75");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(box(s, "txttasaestab")->text(), "11.75") << "a negative spread is accepted";
    pressOnFocus(Qt::Key_Space);   // the spread flag
    type(box(s, "txtnrangoinic"), "100.01");
    type(box(s, "txtnrangofina"), "500");
    s->doubleUseList()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(s->doubleUseList(), Qt::Key_End);   // "Vehículos"
    type(box(s, "txtntasainter"), "7.25", false);
    saveScreenshot(s, "crfptiptas_new");
    pressOnFocus(Qt::Key_Return);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(g->mode(), G::Mode::Browse);
    // The list stores the line's code and not its text, so Vehículos is read back as 0000000003.
    // The S after 7.25 is the flag marked with Space.
    EXPECT_EQ(rates().value(1), "0000000001|0002|100.01|500.00|12.50|-0.75|0000000003|7.25|S||0.00||0.00");
    EXPECT_TRUE(rowsOf(kHistory).isEmpty()) << "a new rate writes no history";
}

// The range checks of the save on line 1, whose rate 0001 runs from 1.00 to 100.00.
TEST_P(CrfptiptasTest, RangesAcceptedOrRefusedAtTheSave) {
    struct Case {
        const char* client;
        const char* a;
        const char* b;
        QString refusal;
    };
    // Both bounds belong to a range and values have two decimals, so a hundredth is enough to
    // separate neighbours: 100 touches the stored final bound and is refused, 100.01 passes, and
    // below it 0.99 passes while 1 does not. A range of a single value, 300 to 300, is accepted.
    // Which message appears depends on how the ranges meet: 0.5 to 150 runs over the final bound
    // 100, while 20 to 30 already fails on its initial value.
    const std::vector<Case> cases = {
        {"0101", "100", "200", "El valor del rango inicial se contempla en la Tasa 0001"},
        {"0101", "100.01", "200", {}},
        {"0101", "300", "300", {}},
        // Client 0462 lets a range start at 0.
        {"046200", "0", "0.5", {}},
        {"0101", "0.01", "0.99", {}},
        // A range that encloses 0001's final bound, and one that 0001 encloses.
        {"0101", "0.5", "150", "El valor del rango que se contempla en la Tasa 0001 se encuentra entre los rangos"},
        {"0101", "20", "30", "El valor del rango inicial se contempla en la Tasa 0001"},
        // Ending on 0001's initial bound: the named tests miss it.
        {"0101", "0.5", "1", "El rango digitado se traslapa con el rango de la Tasa 0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.a + "-" + c.b);
        // Each case opens its own screen because the client code is set before the launch.
        crfptiptas* s = open(c.client);
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        G* g = s->grp();
        chooseLine(s, "3");   // the same rows are moved to line 3 below, where New is open
        // The move happens after the line was chosen, when it still had no rates, so the refusals
        // cannot come from rows loaded at that moment. The moved rate keeps code 0001 and the new
        // one takes another, which lets the cleanup at the end of the loop tell them apart.
        exec("UPDATE crtipotasa SET ccodigolin = '0000000003' WHERE ccodigolin = '0000000001'");
        press(g, G::New);
        // Taken after the rows were moved and New was pressed, so any difference found later was
        // written by the refused save.
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        typeRate(s, "5", "0", c.a, c.b);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
            EXPECT_EQ(g->mode(), G::Mode::Browse);
            EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crtipotasa WHERE ccodigolin = '0000000003'").value(0), "2");
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList{c.refusal});
            EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
            EXPECT_EQ(testdb::snapshot(conn()), before);
            EXPECT_EQ(g->mode(), G::Mode::New) << "the row stays in edit";
            press(g, G::Cancel);
        }
        s->close();
        // Qt holds back deferred deletions until control returns to the event loop. Delivering
        // them here makes a closed screen that is waiting for deletion go away before the next
        // case opens one for another client.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        exec("DELETE FROM crtipotasa WHERE ccoditaint <> '0001'");
        exec("UPDATE crtipotasa SET ccodigolin = '0000000001' WHERE ccodigolin = '0000000003'");
    }
}

// The meeting the four named tests let through, and the modify of a rate tested against
// the others only.
TEST_P(CrfptiptasTest, AnyMeetingWithAnotherRateIsRefused) {
    // With 0001 at 100 to 200, the range 50 to 150 starts outside it, ends inside it and does not
    // reach its final bound. It is refused by the general overlap message, since 50 is not above
    // 200 and 150 is not below 100.
    exec("UPDATE crtipotasa SET nrangoinic = 100, nrangofina = 200 WHERE ccodigolin = '0000000001'");
    crfptiptas* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    chooseLine(s, "1");
    press(g, G::New);
    typeRate(s, "5", "0", "50", "150");
    EXPECT_EQ(dialogs.texts(), QStringList{"El rango digitado se traslapa con el rango de la Tasa 0001"});
    press(g, G::Cancel);
    dialogs.clear();
    press(g, G::Modify);
    // 150 to 250 overlaps the 100 to 200 still stored for this same rate. A save that did not
    // leave out the row being modified would refuse to move a range by less than its own length.
    typeRate(s, "10", "1", "150", "250");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "never tested against its own stored range";
    EXPECT_EQ(rates().value(0).left(32), "0000000001|0001|150.00|250.00|10");
    // The field checks keep the focus.
    press(g, G::Modify);
    dialogs.clear();
    // For this client 0 is refused on leaving the box, while client 0462 may start a range there.
    type(box(s, "txtnrangoinic"), "0");
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{"Valor no puede ser menor a cero"});
    EXPECT_TRUE(box(s, "txtnrangoinic")->hasFocus());
    // A valid value has to go in first, because a refused box takes the focus back. The final
    // bound is then tested against this 150.
    type(box(s, "txtnrangoinic"), "150");
    dialogs.clear();
    type(box(s, "txtnrangofina"), "100");
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{"Valor no puede ser menor al rango inicial"});
    EXPECT_TRUE(box(s, "txtnrangofina")->hasFocus());
    type(box(s, "txtntasarefer"), "-1");
    QApplication::processEvents();
    // The dialogs were not cleared after the final bound was refused, so this refusal is the
    // second one, at index 1.
    EXPECT_EQ(dialogs.texts().value(1), "Valor no puede ser menor a cero");
    EXPECT_TRUE(box(s, "txtntasarefer")->hasFocus());
}

TEST_P(CrfptiptasTest, HistoryOfAChangedModification) {
    crfptiptas* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    chooseLine(s, "1");
    press(g, G::Modify);
    // True while a modification is open and false again once it is saved.
    EXPECT_TRUE(s->vpbl_proceso());
    type(box(s, "txtntasamargi"), "1.5", false);
    pressOnFocus(Qt::Key_Return);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
    // The spread typed was 1.5, yet the history holds 1.00: the row is built from the values
    // before the change, with the working day and user of the session.
    EXPECT_EQ(rowsOf(kHistory), QStringList{"0000000001|0001|1.00|100.00|10.00|1.00|N|28/12/2026|ANA|0.00|"})
        << "the previous values";
    EXPECT_FALSE(s->vpbl_proceso());

    // Unchanged, or changed only outside the tracked columns: no history.
    press(g, G::Modify);
    pressOnFocus(Qt::Key_Return);
    press(g, G::Modify);
    type(box(s, "txtntasainter"), "6.5", false);
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(rowsOf(kHistory).size(), 1);
    // The second rate was really saved; it is simply not one of the values whose change writes
    // history.
    EXPECT_EQ(rates().value(0).section(u'|', 7, 7), "6.50");

    // A history row that cannot be written rolls the save back.
    exec("ALTER TABLE crhtipotas RENAME TO zz_crhtipotas");
    press(g, G::Modify);
    // The snapshot is taken with the history table already renamed, so both sides of the
    // comparison see the same set of tables. The reference rate is a tracked value, so changing it
    // to 11 forces the history insert that fails.
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    type(box(s, "txtntasarefer"), "11", false);
    pressOnFocus(Qt::Key_Return);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo guardar el historial de la tasa de interés.\n"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(g->mode(), G::Mode::Modify);
    press(g, G::Cancel);
    exec("ALTER TABLE zz_crhtipotas RENAME TO crhtipotas");

    // A new rate after a cancelled modify writes none.
    press(g, G::Modify);
    press(g, G::Cancel);
    press(g, G::New);
    typeRate(s, "3", "0", "101", "200");
    EXPECT_EQ(rowsOf(kHistory).size(), 1);
    EXPECT_EQ(rates().size(), 3);
}

TEST_P(CrfptiptasTest, FundModeOfClient0233) {
    exec("UPDATE crparametr SET cusafonlin = 'S'");
    exec("UPDATE crtipotasa SET ntasafonli = 2, ccuentacon = '1-101-01-01' WHERE ccodigolin = '0000000001'");
    crfptiptas* s = open("023300");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s->prp_fonlin(), "S");
    G* g = s->grp();
    chooseLine(s, "1");
    // 10 reference + 1 spread + 2 fund points = 13.00.
    EXPECT_EQ(box(s, "txttasaestab")->text(), "13.00") << "reference, spread and fund points";
    EXPECT_EQ(s->findChild<txttexcarc*>("txtdesccuentacon")->value(), "Fondo solidario");
    auto* account = s->findChild<txtcuecont*>("txtccuentacon");
    // Fund points and account must be given together or not at all. The accepted case stands last
    // because it leaves a rate at 101 to 200, the same range the other cases type.
    const struct { const char* points; const char* account; const char* refusal; } cases[] = {
        {"0", "11010101", "El valor de los puntos para el fondo solidario no puede ser cero. Por favor verifique"},
        {"1.5", "", "Debe definir la cuenta contable para el fondo solidario. Por favor verifique"},
        {"0", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        press(g, G::New);
        EXPECT_TRUE(box(s, "txtntasafonli")->isEnabled());
        EXPECT_TRUE(account->isEnabled());
        type(box(s, "txtntasafonli"), c.points);
        type(account, c.account);
        dialogs.clear();
        typeRate(s, "4", "0", "101", "200");
        // The first character decides whether a refusal is expected. A case without one expects no
        // dialog and skips the Cancel, since its save has already returned the screen to browsing.
        EXPECT_EQ(dialogs.texts(), *c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{});
        if (*c.refusal) press(g, G::Cancel);
    }
    // The double-use choice and its rate stay as the row shown had them.
    EXPECT_EQ(rates().value(1), "0000000001|0002|101.00|200.00|4.00|0.00|0000000003|8.00|N||0.00||0.00");

    // An account not in the chart is emptied; the history keeps the previous fund values.
    g->met_actbusqueda({QString("0000000001"), QString("0001")});
    press(g, G::Modify);
    type(account, "99999999");
    EXPECT_EQ(account->value(), "");
    // Leaving the box with digits that match a chart account fills in its description; the row is
    // read back with the separators, 1-101-01-01.
    type(account, "11010101");
    EXPECT_EQ(s->findChild<txttexcarc*>("txtdesccuentacon")->value(), "Fondo solidario");
    type(box(s, "txtntasafonli"), "3", false);
    saveScreenshot(s, "crfptiptas_fund");
    pressOnFocus(Qt::Key_Return);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
    // Only the fund points change here, from 2 to 3, and that is enough to write a history row
    // with the former 2.00.
    EXPECT_EQ(rowsOf(kHistory), QStringList{"0000000001|0001|1.00|100.00|10.00|1.00|N|28/12/2026|ANA|2.00|1-101-01-01"});
    EXPECT_EQ(rates().value(0).section(u'|', 10, 11), "3.00|1-101-01-01");
}

TEST_P(CrfptiptasTest, ClientSwitchesOfTheEscalatedRateAndTheFund) {
    exec("UPDATE crparametr SET cusafonlin = 'S'");
    // Client 0035: shown, open for a line that uses it.
    {
        crfptiptas* s = open("003500");
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        EXPECT_TRUE(box(s, "txtctasaescac")->isVisibleTo(s));
        // The fund is switched on in the parameters above, yet its fields stay hidden: the client
        // decides as well. isVisibleTo asks about the field relative to the screen, so it does not
        // depend on what covers the window.
        EXPECT_FALSE(box(s, "txtntasafonli")->isVisibleTo(s));
        chooseLine(s, "1");
        press(s->grp(), G::New);
        EXPECT_FALSE(box(s, "txtctasaescac")->isEnabled()) << "line 1 does not use it";
        press(s->grp(), G::Cancel);
        chooseLine(s, "3");
        press(s->grp(), G::New);
        ASSERT_TRUE(box(s, "txtctasaescac")->isEnabled());
        type(box(s, "txtctasaescac"), "2.5");
        typeRate(s, "4", "0", "1", "10");
        EXPECT_EQ(rates().value(2).section(u'|', 12), "2.50");
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Other clients: hidden, and every save writes 0.
    exec("UPDATE crtipotasa SET ctasaescac = 9");
    crfptiptas* s = open("0101");
    // An assertion and not a skip: the screen opened above has already shown that the platform
    // gives windows the focus.
    ASSERT_TRUE(s);
    EXPECT_FALSE(box(s, "txtctasaescac")->isVisibleTo(s));
    chooseLine(s, "3");
    press(s->grp(), G::Modify);
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(rates().value(2).section(u'|', 12), "0.00");
}

// Fund parameters that cannot be read: said, the screen opens, the fund fields stay shut.
TEST_P(CrfptiptasTest, FundParametersUnreadable) {
    exec("ALTER TABLE crparametr RENAME TO zz_crparametr");
    // The table is missing just while the screen opens. It is renamed back before the skip test,
    // so it is restored on either path.
    crfptiptas* s = open("023300");
    exec("ALTER TABLE zz_crparametr RENAME TO crparametr");
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(dialogs.texts().value(0), "No fue posible cargar los parámetros generales de créditos del fondo solidario.");
    EXPECT_EQ(dialogs.last().title, "Tasas de Interés por Línea");
    // This answers S although the parameters could not be read, so it is no sign that they were
    // loaded. The fields are visible for the same client but remain disabled, even on a new rate.
    EXPECT_EQ(s->prp_fonlin(), "S");
    EXPECT_TRUE(box(s, "txtntasafonli")->isVisibleTo(s));
    chooseLine(s, "1");
    press(s->grp(), G::New);
    EXPECT_FALSE(box(s, "txtntasafonli")->isEnabled());
    EXPECT_FALSE(s->findChild<txtcuecont*>("txtccuentacon")->isEnabled());
}

TEST_P(CrfptiptasTest, OpeningRefusedWhenTheLinesCannotBeRead) {
    exec("ALTER TABLE crcodlinea RENAME TO zz_crcodlinea");
    // launch is used in place of open because it returns the outcome. Unlike the fund parameters,
    // the lines are indispensable and the screen does not open without them. The checks are
    // EXPECT, so a failure still reaches the rename that restores the table.
    EXPECT_EQ(launch("crfptiptas"), OptionLauncher::Result::NotOpened);
    EXPECT_EQ(dialogs.texts().value(0), "No fue posible cargar las líneas de crédito.");
    EXPECT_EQ(dialogs.last().title, "Tasas de Interés por Línea");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    exec("ALTER TABLE zz_crcodlinea RENAME TO crcodlinea");
}

TEST_P(CrfptiptasTest, SearchAndPrint) {
    crfptiptas* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    // Added with the screen already open, so the search has to read the table and not what was
    // loaded at the start. The row picked, index 1 counting from 0, is this one.
    exec("INSERT INTO crtipotasa (ccodigolin, ccoditaint, nrangoinic, nrangofina, ntasarefer) VALUES"
         " ('0000000002', '0002', 31, 60, 14)");
    // By the line's description: Consumo 0001, Consumo 0002, Vivienda 0001.
    const SearchSeen seen = search(g, 1);
    EXPECT_EQ(seen.title, "Búsqueda tipos tasas de interés");
    EXPECT_EQ(seen.headers, (QStringList{"Código Línea", "Código Tasa", "Línea de Crédito", "Rango Inicial", "Rango Final"}));
    EXPECT_EQ(seen.widths, (QList<int>{75, 75, 200, 72, 72}));
    EXPECT_EQ(s->lineBox()->value(), "0000000002");
    EXPECT_EQ(s->findChild<txttexcarc*>("txtccoditaint")->value(), "0002") << "the rate chosen stays shown";
    EXPECT_EQ(label(s, "lblctasarefer"), "TIEMPO");
    EXPECT_FALSE(g->button(G::New)->isEnabled()) << "a line with the rate by product takes no new rate";

    deleteShown(g);
    EXPECT_EQ(s->findChild<txttexcarc*>("txtccoditaint")->value(), "0001") << "the line's remaining rates";

    press(g, G::Print);
    ASSERT_EQ(reports.layouts, QStringList{"crretiptas"});
    const QString text = reports.texts.value(0);
    EXPECT_TRUE(text.contains("0000000001 Vivienda")) << text.toStdString();
    EXPECT_TRUE(text.contains("0001 1.00 100.00 10.00 1.00 N")) << text.toStdString();
    EXPECT_TRUE(text.contains("0000000002 Consumo")) << text.toStdString();
    exec("DELETE FROM crtipotasa");
    dialogs.clear();
    press(g, G::Print);
    // With no rates left the print is refused with a message instead of producing an empty report.
    EXPECT_EQ(dialogs.texts(), QStringList{"Alguno de los Datos para generar el reporte son incorrectos. Favor verificar"});
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
}

}  // namespace
