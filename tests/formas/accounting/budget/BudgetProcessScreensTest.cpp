// The budget's process screens on both engines, opened from the menu and driven by keys:
// the transfers through their states (the capture form, the grid typed in, a refusal
// that keeps everything typed, the voucher printed after the commit and once more on
// request, the voucher with cost centres), the monthly closing (its state line, its
// button, closing after the run) and the yearly closing (its refusal, the question asked
// with no transaction open, a second run refused).
#include "formas/accounting/AccountingScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/accounting/budget/BudgetFigures.h"
#include "formas/accounting/budget/BudgetScreens.h"
#include "formas/accounting/budget/frmcapdat.h"
#include "formas/accounting/budget/prfpciemes.h"
#include "formas/accounting/budget/prfpciepre.h"
#include "formas/accounting/budget/prfpmatpar.h"

#include "support/BudgetInvariants.h"
#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/grid/EditingGrid.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace budget;

namespace {

Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Fixture state that the tests count on: budget month May and accounting month June of 2027, and
// six budget rows (two accounts by three centres) of 100 a month. The figures asserted below
// follow from it, so a change to the seed changes them: 6 rows give 12 closing documents and 6
// history rows.
class BudgetProcessScreensTest : public DbTest {
protected:
    WatchingDialogs dialogs;
    // Holds a reference to dialogs, so it must stay declared after it: members are built in order
    // and destroyed in reverse, which keeps the installer inside the lifetime of what it installs.
    DialogsInstaller installed{dialogs};
    PdfRecorder reports;

    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns from that function only; without this test the
        // seeding below would still run.
        if (IsSkipped()) return;
        signIn("ANA");
        // June against May leaves the monthly closing ready, while equal accounting and budget
        // periods leave the yearly closing refused. Tests that need another state update these
        // columns before they open the screen.
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET ciniperiod = '2027', cfinperiod = '2027', ciniperpre = '2027',"
                                " cfinperpre = '2027', cmespresup = '05', cmesconact = '06', cmescierre = '12',"
                                " cciepremes = 'S', cblockpres = 'S'"));
        ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, cpresupue, crangocont)"
                                " VALUES ('5-101-01-01', 'Gastos de oficina', 'S', 'S', 'G1'),"
                                " ('5-102-01-01', 'Viáticos', 'S', 'S', 'G1')"));
        // The row with an empty centre serves the transfer without cost centres; the C1 and C2
        // rows serve the one with them.
        for (const char* account : {"5-101-01-01", "5-102-01-01"})
            for (const char* centre : {"", "C1", "C2"}) {
                // ctransmonto is a literal, so marks starts with two placeholders for three
                // columns. From there columns, marks and parameters must grow together: twelve
                // months give 15 columns and 14 bound values.
                QString cols = "ccuentacon, ccodcentro, ctransmonto", marks = "?, ?, 'S'";
                Params p{account, centre};
                for (int m = 1; m <= 12; ++m) cols += ", " + column(Stem::Budgeted, m), marks += ", ?", p.push_back(dec("100"));
                ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO copresup (%1) VALUES (%2)").arg(cols, marks), p));
            }
        ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Centro uno'), ('C2', 'Centro dos')"));
        ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifpres) VALUES ('C1', 'S'), ('C2', 'S')"));
        // C1 is tied to the account the transfers take from and C2 to the one they give to, the
        // pair that TransferByCostCentres moves between.
        ASSERT_TRUE(conn().exec("INSERT INTO codisdptcd (ccodcentro, ccuentadis) VALUES ('C1', '5-101-01-01'), ('C2', '5-102-01-01')"));
    }
    void TearDown() override {
        // Screens go first, while the connection they work on is still there.
        closeAllScreens();
        // The client code is global state that outlives the fixture; left at "0104" it would show
        // the cost centre lists in the next test's screen.
        globalsForUpdate().velnor.pcodigocliente.clear();
        DbTest::TearDown();
    }
    template <class Screen>
    Screen* open(const char* name, const char* code) {
        // Returns null both when the menu lacks the option and when the screen declines to open,
        // so callers assert on the pointer, and the refusal tests expect null. The checks here are
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        const ScreenInfo* info = menulaunch::option(QString::fromLatin1(name), registerAccountingScreens);
        if (!info) return nullptr;
        EXPECT_EQ(info->optionCode, QString::fromLatin1(code));
        EXPECT_EQ(info->parentCode, QString::fromLatin1(kMenuProcesos));
        // Rights are granted before the launch so that a refusal to open comes from the budget's
        // state and not from the user's permissions.
        grantRights("ANA", info->optionCode, {1, 6});
        return menulaunch::launch<Screen>(*info);
    }
    static void focusOn(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        // Lets the focus change and whatever it triggers finish before keys are sent to the
        // focused widget.
        QCoreApplication::processEvents();
    }
    static void click(QWidget* parent, const char* name) {
        auto* b = parent->findChild<QPushButton*>(QString::fromLatin1(name));
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its next
        // check.
        ASSERT_TRUE(b) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The two accounts typed into the capture form and accepted.
    void capture(prfpmatpar* s, const char* origin, const char* destination) {
        // The click returns with the form still open, so the form must be shown without a blocking
        // loop; otherwise the lines that fill it in would not be reached.
        click(s, "Command1");
        ASSERT_EQ(s->state(), prfpmatpar::State::Capturing);
        ASSERT_TRUE(s->capture()->isVisible());
        // Qt gives keyboard focus only to widgets of the active window, so the form is activated
        // before its boxes are focused.
        ASSERT_TRUE(activateWindow(s->capture()));
        focusOn(s->capture()->originBox());
        typeOnFocus(QString::fromLatin1(origin));
        focusOn(s->capture()->destinationBox());
        typeOnFocus(QString::fromLatin1(destination));
        click(s->capture(), "cmdaplica");
    }
    // Types an amount into the grid's "Monto aplic." of a row, the first key opening the cell.
    void typeAmount(prfpmatpar* s, int row, const char* amount) {
        // The capture form was the active window before this, so the screen has to be activated
        // again for the grid to receive keys.
        ASSERT_TRUE(activateWindow(s));
        EditingGrid* g = s->grid();
        focusOn(g);
        // Rows count from the first month offered, not from January: with May as budget month, row
        // 0 is May and row 1 is June.
        g->setCurrentIndex(g->rows()->index(row, 2));
        typeOnFocus(QString::fromLatin1(amount));
        // Return ends the edit, after which the amount can be read from months().
        pressOnFocus(Qt::Key_Return);
    }
    void observe(prfpmatpar* s, const char* text) {
        focusOn(s->findChild<clseditbox*>("EdtDescrip"));
        typeOnFocus(QString::fromUtf8(text));
    }
};
VELNOR_DB_TEST_SUITE(BudgetProcessScreensTest);

// A transfer through the screen's states: the capture form, the months offered, a month
// asked for more than it holds (refused, everything kept, the screen Ready), then the
// transfer, its voucher printed and printed again on request, the screen Cleared.
TEST_P(BudgetProcessScreensTest, TransferScreenStates) {
    // Built on the seeded data before the screen acts, then checked after the commit, so that it
    // spans the whole transfer.
    BudgetInvariants invariants(conn());
    prfpmatpar* s = open<prfpmatpar>("prfpmatpar", "2902001");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->state(), prfpmatpar::State::Cleared);
    EXPECT_FALSE(s->findChild<botonprocesa*>("Botonprocesa1")->isEnabled());
    EXPECT_TRUE(s->findChild<cmbingrsql*>("cmb_CentroCosto")->isHidden());
    EXPECT_EQ(s->findChild<QLabel*>("lbtmesdes")->text(), "Mayo");

    click(s, "Command1");
    // Applying with both boxes empty must leave the form open: the screenshot and the exit button
    // below still use it.
    click(s->capture(), "cmdaplica");
    EXPECT_EQ(dialogs.last().text, "Debe de ingresar las dos cuentas");
    saveScreenshot(s->capture(), QStringLiteral("frmcapdat"));
    click(s->capture(), "cmdsalir");
    EXPECT_EQ(s->state(), prfpmatpar::State::Cleared);

    capture(s, "5-101-01-01", "5-102-01-01");
    ASSERT_EQ(s->state(), prfpmatpar::State::Ready) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(s->capture()->isVisible());
    EXPECT_EQ(s->findChild<QLineEdit*>("Txtdetalle1")->text(), "Gastos de oficina");
    // From budget month 5 to 12 inclusive is 8 rows; the months before May are not offered.
    ASSERT_EQ(s->months().rowCount(), 8) << "May to December";
    EXPECT_EQ(s->months().value(0, "cnombremes").toString(), "Mayo");
    EXPECT_EQ(s->months().value(0, "nmontpreme").toDecimal(), dec("100"));

    // One cent over May's 100, beside a valid 20 in June: a single bad month must refuse the whole
    // transfer and still keep both amounts.
    typeAmount(s, 0, "100.01");
    typeAmount(s, 1, "20");
    EXPECT_EQ(s->months().value(1, "nmontreame").toDecimal(), dec("20"));
    // May is already over its balance here, yet the message is about the observation, so that
    // check comes before the balances.
    click(s, "Botonprocesa1");
    EXPECT_EQ(dialogs.last().text, "Debe ingresar la observación");
    observe(s, "Traslado a viaticos");
    click(s, "Botonprocesa1");
    // The last two messages only, since the list also holds those from the earlier clicks.
    const QStringList refused = dialogs.texts().mid(dialogs.count() - 2);
    EXPECT_EQ(refused, QStringList({"El monto solicitado en el mes: Mayo es mayor al saldo disponible", "La operación se cancelo"}));
    EXPECT_EQ(s->state(), prfpmatpar::State::Ready);
    EXPECT_EQ(s->months().value(0, "nmontreame").toDecimal(), dec("100.01"));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM cotranpres").toInt(), 0);
    // Covers each message shown so far. A dialog waits on the user, and an open transaction would
    // hold its locks for that long.
    for (bool open : dialogs.openTransaction) EXPECT_FALSE(open) << "a message shown inside the transfer's transaction";

    // Exactly the balance is accepted, so the limit is inclusive. With June's 20 still in the grid
    // the transfer totals 120.
    typeAmount(s, 0, "100");
    saveScreenshot(s, QStringLiteral("prfpmatpar"));
    // Answers are used in the order queued and must be in place before the click, because the
    // dialogs come up while it is being handled.
    dialogs.answer(Dialogs::Ok);   // the success
    dialogs.answer(Dialogs::Ok);   // print the voucher again
    click(s, "Botonprocesa1");
    EXPECT_TRUE(dialogs.texts().contains("La operación se realizó con éxito")) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.last().text, "¿Desea reimprimir la boleta de transferencias?");
    // One print follows the commit and the second comes from the Ok to the reprint question.
    ASSERT_EQ(reports.layouts, QStringList({"prrematpar", "prrematpar"})) << reports.error.toStdString();
    const QString text = reports.lastText();
    for (const char* part : {"Boleta de Transferencias de Presupuesto", "Mayo 5-101-01-01 Gastos de oficina - 100.00",
                             "Junio 5-101-01-01 Gastos de oficina - 20.00", "5-102-01-01 Viáticos + 120.00",
                             "Monto transferido: 120.00", "Traslado a viaticos"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_EQ(s->state(), prfpmatpar::State::Cleared);
    EXPECT_EQ(s->months().rowCount(), 0);
    // 100 from May plus 20 from June, on the origin's row without a centre.
    EXPECT_EQ(conn().scalar("SELECT nmontran05 + nmontran06 FROM copresup WHERE ccuentacon = '5-101-01-01' AND ccodcentro = ''")
                  .toDecimal(),
              dec("120"));
    EXPECT_EQ(invariants.check().toStdString(), "");
}

// With cost centres ("0104"): the lists hold the centres alone, the rows of the chosen
// centres move, and the voucher with centres prints once when no reprint is asked.
TEST_P(BudgetProcessScreensTest, TransferByCostCentres) {
    // Set before the screen opens, as the lists are expected to be visible and filled straight
    // after.
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0104");
    BudgetInvariants invariants(conn());
    prfpmatpar* s = open<prfpmatpar>("prfpmatpar", "2902001");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    auto* out = s->findChild<cmbingrsql*>("cmb_CentroCosto");
    auto* in = s->findChild<cmbingrsql*>("cmb_CentroCosto1");
    EXPECT_FALSE(out->isHidden());
    ASSERT_EQ(out->count(), 2);
    EXPECT_EQ(out->itemText(0), "Centro uno");
    // Only the receiving centre is chosen; the giving list keeps its initial entry, C1, which is
    // the row the last checks find reduced.
    in->setValue(QStringLiteral("C2"));
    EXPECT_EQ(s->accountSearch(2).prp_filtrarparams.at(1).toString(), "C2");
    capture(s, "5-101-01-01", "5-102-01-01");
    ASSERT_EQ(s->state(), prfpmatpar::State::Ready);
    // The months shown belong to the chosen centre, so the list is locked once they are loaded.
    EXPECT_FALSE(out->isEnabled());
    typeAmount(s, 0, "40");
    observe(s, "Por centro");
    dialogs.answer(Dialogs::Ok);
    // Cancel declines the reprint, hence one layout below where the previous test has two.
    dialogs.answer(Dialogs::Cancel);
    click(s, "Botonprocesa1");
    ASSERT_EQ(reports.layouts, QStringList({"prrematpa1"})) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    const QString text = reports.lastText();
    for (const char* part : {"Centro uno - 40.00", "Centro dos + 40.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // The same 40 is recorded as nmontran on the giving row and as nmontret on the receiving one.
    EXPECT_EQ(conn().scalar("SELECT nmontran05 FROM copresup WHERE ccuentacon = '5-101-01-01' AND ccodcentro = 'C1'").toDecimal(),
              dec("40"));
    EXPECT_EQ(conn().scalar("SELECT nmontret05 FROM copresup WHERE ccuentacon = '5-102-01-01' AND ccodcentro = 'C2'").toDecimal(),
              dec("40"));
    EXPECT_EQ(invariants.check().toStdString(), "");
}

// The monthly closing: disabled while the accounting month is the budget month; otherwise
// it closes May and the screen closes.
TEST_P(BudgetProcessScreensTest, MonthlyClosingScreen) {
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '05'"));
    prfpciemes* s = open<prfpciemes>("prfpciemes", "2902002");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    // A month that is not ready still opens the screen, with the reason on its label and the
    // button off; compare the end of this test, where the screen does not open at all.
    EXPECT_FALSE(s->runButton()->isEnabled());
    EXPECT_EQ(s->findChild<QLabel*>("lbtcomentario")->text(),
              "El mes contable actual no se ha cerrado por lo que no se puede cerrar el mes actual del presupuesto");
    // Closed so that the next open builds a new screen from the updated parameters.
    closeAllScreens();

    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '06'"));
    BudgetInvariants invariants(conn());
    // The screen closes itself after the run and may be deleted; QPointer turns null then, where a
    // plain pointer would dangle.
    QPointer<prfpciemes> again = open<prfpciemes>("prfpciemes", "2902002");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->findChild<QLabel*>("lbtmes02")->text(), "Mayo");
    EXPECT_EQ(again->findChild<QLabel*>("lbtcomentario")->text(), "El mes actual presupuestado esta listo para ser cerrado");
    saveScreenshot(again, QStringLiteral("prfpciemes"));
    QTest::mouseClick(again->runButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Proceso realizado satisfactoriamente") << dialogs.texts().join('|').toStdString();
    // Deletions requested with deleteLater wait for the event loop, so they are flushed here
    // before the pointer is examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!again || !again->isVisible());
    EXPECT_EQ(conn().scalar("SELECT cmespresup FROM coparametr").toString(), "06");
    // Two documents for each of the 6 budget rows.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM cotranpres").toInt(), 12);
    EXPECT_EQ(invariants.check().toStdString(), "");

    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cciepremes = 'N'"));
    EXPECT_FALSE(open<prfpciemes>("prfpciemes", "2902002"));
    EXPECT_EQ(dialogs.last().text, "El presupuesto no esta definido para relizar cierres mensuales");
}

// The yearly closing: refused outside its state; asked with no transaction open; Yes
// takes the projected budget; a second run from the same screen is refused.
TEST_P(BudgetProcessScreensTest, YearlyClosingScreen) {
    // The seed has budget month 05 and no period difference, so the screen declines to open.
    EXPECT_FALSE(open<prfpciepre>("prfpciepre", "2902003"));
    EXPECT_EQ(dialogs.last().text, "El sistema no se encuentra en el mes definido para generar el cierre anual del presupuesto");
    // Month 01 follows closing month 12, and the budget's 2027 is now one year behind the
    // accounting's 2028: both parts of the opening condition hold.
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET ciniperiod = '2028', cfinperiod = '2028', cmespresup = '01'"));
    ASSERT_TRUE(conn().exec("INSERT INTO copresutra (ccuentacon, ccodcentro, nmontpre01) VALUES ('5-900-00-00', '', 300)"));
    BudgetInvariants invariants(conn());
    prfpciepre* s = open<prfpciepre>("prfpciepre", "2902003");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->findChild<QLabel*>("lbta04")->text(), "2027 - 2027");
    saveScreenshot(s, QStringLiteral("prfpciepre"));
    // Messages and transaction flags are both emptied so that index 0 of each refers to the
    // closing question.
    dialogs.clear();
    dialogs.openTransaction.clear();
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(s->runButton(), Qt::LeftButton);
    ASSERT_GE(dialogs.count(), 2);
    EXPECT_EQ(dialogs.texts().first(), "Desea guardar el presupuesto proyectado como el nuevo presupuesto?");
    // The default of true makes the check fail if no flag was recorded at all.
    EXPECT_FALSE(dialogs.openTransaction.value(0, true)) << "the question held the budget's rows";
    EXPECT_EQ(dialogs.last().text, "El cierre se realizó con exito");
    EXPECT_FALSE(s->runButton()->isEnabled());
    EXPECT_EQ(s->findChild<QLabel*>("lbta04")->text(), "2028 - 2028");
    // The 6 old rows are now in the history and the single projected row has taken their place.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM copresup").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM copresuhist").toInt(), 6);
    EXPECT_EQ(invariants.check().toStdString(), "");

    // The same screen once more (the button given back): refused, nothing changed.
    const QString before = testdb::snapshot(conn());
    // Enabling the button by hand gets past the screen's own guard, so the refusal has to come
    // from the closing itself.
    s->runButton()->setEnabled(true);
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(s->runButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "El sistema no se encuentra en el mes definido para generar el cierre anual del presupuesto");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace
