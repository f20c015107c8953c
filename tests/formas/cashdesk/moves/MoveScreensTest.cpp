// The move screens driven with keys from the cashier window's "Saldo Actual y Cierre"
// buttons on both engines: the move to transit with its voucher, the move to the dry desk
// shown in red in the sender's documents list, the annulment and reprint at the sender,
// and the confirmation at the dry desk's own window; a screenshot of each screen.
#include "MovesFixture.h"
#include "ScreenTestHelpers.h"

#include "Keys.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"
#include "formas/cashdesk/moves/MoveOutForm.h"
#include "formas/cashdesk/moves/PendingMovesForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

using namespace cashdesk::moves;

// Drives real screens through focus and key presses, then checks the result in widgets, dialog
// texts, recorded vouchers and database rows. Each test opens a desk window, opens a move screen
// from one of its buttons, marks documents or types cash, and presses the action button. Window,
// dialog recorder and report recorder are shared by all steps, so recorded texts add up until a
// test clears them. Keys need an active window, so a test skips when none can be had. Row numbers
// and balances rest on the fixture's receipt: CK-1, CK-2 and 1300.00 in cash.
class MoveScreensTest : public MovesTest {
protected:
    // Set by openDesk and reset by closeDesk; the helpers that look up buttons use it without a
    // null check, so openDesk must have returned true first.
    cafpcajero* window = nullptr;
    PdfRecorder reports;

    void TearDown() override {
        // Screens go before the base teardown, which also covers a test that skipped or stopped at
        // an ASSERT with its window still open.
        closeAllScreens();
        MovesTest::TearDown();
    }
    // The cashier window of CAJ01 at the desk, on "Saldo Actual y Cierre".
    bool openDesk(const QString& code, const QString& name) {
        signIn(QStringLiteral("CAJ01"));
        globalsForUpdate().vpbdfechahoy = today;
        // The registry is a single instance that outlives a test, so the screens are registered
        // only when an earlier test has not done it.
        if (!ScreenRegistry::instance().find(QStringLiteral("cafpcajero"))) registerCashdeskScreens(ScreenRegistry::instance());
        window = qobject_cast<cafpcajero*>(ScreenHost::instance().open(
            QStringLiteral("cafpcajero"), {QStringLiteral("Carla Jiménez"), name, QStringLiteral("CAJ01"), code}));
        EXPECT_NE(window, nullptr) << dialogs.texts().join(u'|').toStdString();
        // A window that did not open has already been recorded as a failure above, so the caller's
        // skip does not hide it; one that opened but cannot be activated leads to a plain skip.
        if (!window || !activateWindow(window)) return false;
        // Controls on a hidden tab page cannot take the focus, so the page has to be in front
        // before any of its buttons is pressed.
        child<QTabWidget>(window, "Pageframe2")->setCurrentWidget(child<QWidget>(window, "Page3"));
        QCoreApplication::processEvents();
        return true;
    }
    void closeDesk() {
        window->close();
        // Qt's processEvents does not by itself carry out deferred deletions, so they are flushed
        // here to have the old window gone before another opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }
    static void press(QWidget* control, Qt::Key key = Qt::Key_Space) {
        // The key goes to whatever holds the focus, so a control that cannot take it, such as a
        // disabled button, would leave the key to another widget.
        control->setFocus();
        QCoreApplication::processEvents();
        pressOnFocus(key);
        QCoreApplication::processEvents();
    }
    // A button of the window's page pressed with the keyboard; the screen it opened,
    // made the active window.
    template <class T>
    T* openFrom(const char* button, const char* screen) {
        press(child<QPushButton>(child<QWidget>(window, "Page3"), button));
        // The screen is found by object name and not by type, because one class serves several
        // screen names.
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (w->objectName() == QLatin1String(screen)) {
                activateWindow(w);
                // Gives null without a recorded failure when the screen is of another class, so
                // callers check the pointer before using it.
                return qobject_cast<T*>(w);
            }
        ADD_FAILURE() << screen << " not opened: " << dialogs.texts().join(u'|').toStdString();
        return nullptr;
    }
    // Marks the document on the row with Space on its mark cell.
    static void mark(MoveOutForm* form, int row) {
        QTableView* grid = form->gridDocumentos;
        grid->setFocus();
        // Column 0 holds the mark and column 1 the document number; the row counts from 0 in the
        // list as it stands now.
        grid->setCurrentIndex(grid->model()->index(row, 0));
        pressOnFocus(Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    static void typeCash(MoveOutForm* form, const char* amount) {
        form->txtnefectivo->setFocus();
        QCoreApplication::processEvents();
        typeOnFocus(QString::fromLatin1(amount));
        // Leaving the field ends the entry, so the total is read only after the focus has moved
        // on.
        pressOnFocus(Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static QStringList column(QAbstractItemModel* m, int c, int role = Qt::DisplayRole) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, c), role).toString();
        return out;
    }
};

TEST_P(MoveScreensTest, ToTransitFromTheWindow) {
    if (!openDesk(QStringLiteral("001"), QStringLiteral("Caja Central"))) GTEST_SKIP() << "no window gets the focus";
    EXPECT_FALSE(child<QPushButton>(window, "cmdRecDep")->isEnabled());
    auto* form = openFrom<MoveOutForm>("cmdDeposito", "cafpdeposi");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(column(form->gridDocumentos->model(), 1), QStringList({"CK-1", "CK-2"}));
    EXPECT_TRUE(form->lblSaldos->text().contains(QStringLiteral("Efectivo: 1,300.00")));
    mark(form, 0);
    typeCash(form, "200");
    // CK-1 for 500.00 plus 200.00 in cash.
    EXPECT_EQ(form->txtntotal->value(), Decimal(700));
    saveScreenshot(form, QStringLiteral("cafpdeposi"));
    press(form->cmdTrasladar);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Proceso realizado satisfactoriamente.")});
    ASSERT_EQ(reports.layouts, QStringList{QStringLiteral("caretrasla")}) << reports.error.toStdString();
    const QString voucher = reports.lastText();
    for (const char* part : {"Traslado a Efectivo en Tránsito", "Caja Central", "Efectivo en tránsito", "CK-1",
                             "Banco Nacional", "200.00", "500.00", "700.00", "CAJ-0000000124"})
        EXPECT_TRUE(voucher.contains(QString::fromUtf8(part))) << part << "\n" << voucher.toStdString();
    EXPECT_FALSE(voucher.contains(QStringLiteral("CK-2"))) << voucher.toStdString();
    // Cash 1300.00 - 200.00 = 1100.00 and documents 750.00 - 500.00 = 250.00.
    EXPECT_EQ(balance("001"), QStringLiteral("1100.00/250.00"));
    EXPECT_EQ(rows("SELECT cdetallesi, caccioneje, cformasist FROM gebitacora WHERE caccioneje = '17'"),
              QStringList{QStringLiteral("Traslado N° 1 de la caja 001/17/cafpdeposi")});
    // The screen reads the desk again: the cheque left, nothing marked, no cash typed.
    EXPECT_EQ(column(form->gridDocumentos->model(), 1), QStringList{QStringLiteral("CK-2")});
    EXPECT_EQ(form->txtntotal->value(), Decimal(0));
    press(form->cmdSalir);
    // The move screen must really be deleted before the next check that the desk window is enabled
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->isEnabled());
    press(child<QPushButton>(child<QWidget>(window, "Page3"), "cmdtodosgiros"));
    EXPECT_EQ(column(child<CursorGrid>(window, "gridDocumentos")->model(), 1), QStringList{QStringLiteral("CK-2")});

    // Without another dry desk of the currency the move to a dry desk does not open.
    exec("UPDATE cadefcajas SET ccajaseca = 'N' WHERE ccodigocaj = '002'");
    dialogs.clear();
    press(child<QPushButton>(child<QWidget>(window, "Page3"), "cmdDepSec"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No existe otra caja seca que maneje la moneda 001.")});
    EXPECT_FALSE(ScreenHost::instance().isOpen(QStringLiteral("cafpdepsec")));

    // Client 0004 moves through its own screen name, the same screen.
    closeDesk();
    // Puts the desk back as occupied by CAJ01, whatever state the closing left it in, before the
    // same user opens it again.
    exec("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = 'CAJ01' WHERE ccodigocaj = '001'");
    globalsForUpdate().vpbc_codiclient = QStringLiteral("000400");
    if (!openDesk(QStringLiteral("001"), QStringLiteral("Caja Central"))) GTEST_SKIP() << "no window gets the focus";
    EXPECT_NE(openFrom<MoveOutForm>("cmdDeposito", "cafpdepos1"), nullptr);
}

// To the dry desk: the sent cheque in red at the sender; one move annulled and reprinted
// there; the other confirmed at the dry desk's window.
TEST_P(MoveScreensTest, ToTheDryDeskAnnulledOrConfirmed) {
    // Pairs CAJ01 with desk 002, whose window this same user opens in the last part of the test.
    exec("INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES ('CAJ01', '002')");
    if (!openDesk(QStringLiteral("001"), QStringLiteral("Caja Central"))) GTEST_SKIP() << "no window gets the focus";
    auto* form = openFrom<MoveOutForm>("cmdDepSec", "cafpdepsec");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cmbcajadesti->currentText(), QStringLiteral("Caja Seca"));
    mark(form, 1);
    // Tab goes from the list through the mark and the dry desk to the cash.
    QWidget* const order[] = {form->chkMarcarTodos, form->cmbcajadesti, form->txtnefectivo};
    for (QWidget* next : order) {
        pressOnFocus(Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    typeCash(form, "100");
    saveScreenshot(form, QStringLiteral("cafpdepsec"));
    press(form->cmdTrasladar);
    // The first move took CK-2 off the list, so row 0 is CK-1; no cash is typed, which makes this
    // move 500.00 in documents only.
    mark(form, 0);
    press(form->cmdTrasladar);
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Proceso realizado satisfactoriamente.")));
    EXPECT_EQ(reports.layouts.size(), 2);
    EXPECT_TRUE(reports.texts.value(0).contains(QStringLiteral("Pendiente de confirmar")));
    EXPECT_TRUE(form->gridDocumentos->model()->rowCount() == 0);
    // Both moves have left the sender though neither is confirmed: 1300.00 - 100.00 in cash, and
    // 750.00 - 250.00 - 500.00 = 0.00 in documents.
    EXPECT_EQ(balance("001"), QStringLiteral("1200.00/0.00"));
    press(form->cmdSalir);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    press(child<QPushButton>(child<QWidget>(window, "Page3"), "cmdtodosgiros"));
    auto* documents = child<CursorGrid>(window, "gridDocumentos")->model();
    // In this list column 0 is the status text, not a mark as in the move screen.
    EXPECT_EQ(column(documents, 0), QStringList(2, QStringLiteral("ENVIADO A OTRA CAJA")));
    EXPECT_EQ(documents->data(documents->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    auto* annul = openFrom<PendingMovesForm>("cmdAnuDep", "cafpandptr");
    ASSERT_NE(annul, nullptr);
    EXPECT_EQ(annul->gridTraslados->model()->rowCount(), 2);
    saveScreenshot(annul, QStringLiteral("cafpandptr"));
    annul->gridTraslados->setFocus();
    pressOnFocus(Qt::Key_Down);
    // Read before the annulment, which takes the row away; the number is needed for the expected
    // question.
    const qint64 second = annul->chosenMove();
    dialogs.clear();
    // The answer is set beforehand because the question comes up while the button press is still
    // being handled.
    dialogs.answer(Dialogs::Yes);
    press(annul->cmdAnular);
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("¿Desea anular el traslado N° %1?").arg(second),
                                            QStringLiteral("Proceso realizado satisfactoriamente.")}));
    EXPECT_EQ(annul->gridTraslados->model()->rowCount(), 1);
    // Only the 500.00 of CK-1 returns and cash stays at 1200.00, so the second row was the move
    // without cash.
    EXPECT_EQ(balance("001"), QStringLiteral("1200.00/500.00"));
    press(annul->cmdImprimir);
    // Two vouchers from sending plus this reprint; the annulment printed none.
    EXPECT_EQ(reports.layouts.size(), 3);
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("CK-2"))) << reports.lastText().toStdString();
    press(annul->cmdSalir);
    closeDesk();

    exec("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = 'CAJ01', dfeccierre = ? WHERE ccodigocaj = '002'",
         {at(today.addDays(-1), 18)});
    if (!openDesk(QStringLiteral("002"), QStringLiteral("Caja Seca"))) GTEST_SKIP() << "no window gets the focus";
    ASSERT_TRUE(child<QPushButton>(window, "cmdRecDep")->isEnabled());
    auto* confirm = openFrom<PendingMovesForm>("cmdRecDep", "cafpapldep");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->gridTraslados->model()->rowCount(), 1);
    saveScreenshot(confirm, QStringLiteral("cafpapldep"));
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    press(confirm->cmdConfirmar);
    // Text 0 is the question and text 1 the result; value() gives an empty string if the second is
    // absent, so the check fails without a crash.
    EXPECT_EQ(dialogs.texts().value(1), QStringLiteral("Proceso realizado satisfactoriamente."));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Confirmado en la caja destino")));
    EXPECT_EQ(confirm->gridTraslados->model()->rowCount(), 0);
    // The move left standing adds 100.00 to the desk's 200.00 in cash, and CK-2 brings 250.00 in
    // documents.
    EXPECT_EQ(balance("002"), QStringLiteral("300.00/250.00"));
}

// TEST_P bodies do not run until their suite is instantiated with parameters, so this line has to
// stay with the class.
VELNOR_DB_TEST_SUITE(MoveScreensTest);

}  // namespace
