// The renumbering screen from the menu with keys: the recent cheques with their currency,
// "Moneda:" after a bank is chosen, the refusals of an unmarked and an empty list, one
// cheque marked by the space bar and renumbered, a failing run's message, the progress
// text and the list read again.
#include "Screenshots.h"
#include "ScreenTestHelpers.h"
#include "formas/banks/requests/RequestsFixture.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/grid/MarkColumnModel.h"
#include "formas/banks/renumbering/bafprenume.h"
#include "services/GlobalState.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// Drives the screen as a user would, by focus and keys, against rows seeded in SetUp. One test
// walks through a single session: each step leaves the cheques, counters and account in the state
// the next step starts from, so its steps can't be reordered.
class BafprenumeTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // The base SetUp may have skipped or failed, and its return ends only the base's function,
        // so the flags are checked before any SQL runs here.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1304006", "bafprenume", "Renumeración de Cheques");
        // The entry counter starts at 40. An applied cheque uses two numbers, 40 for the new
        // cheque's entry and 41 for the annulment's, and the test expects the second on the
        // screen.
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        exec("UPDATE bainstbanc SET cctabancar = '1' WHERE ccodibanca = '01'");
        // With cformconti 'N' the new cheque comes out applied ('A') with its entry. The counters
        // make the first new cheque 200 and the first annulment 40.
        exec("UPDATE bactasbanc SET ccontorden = 'S', cformconti = 'N', ctipasient = 'CHQ', ccodmoneda = '002', nconseccks = 200,"
             " nconsancks = 40 WHERE cctabancar = '1'");
        // 401 and 402 are listed; 403 is already annulled ('U') and must not appear, which gives
        // the row count of 2.
        for (const auto& [n, status] : {std::pair{401, "A"}, std::pair{402, "I"}, std::pair{403, "U"}}) {
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cstatusmov, ctransitom,"
                 " cusuariosi, nnumdocanu, nnumeorden, cnumoperac) VALUES ('1', 'CKS', ?, 'JUAN', ?, 100, ?, 'N', 'ANA', 0, 0, '')",
                 {n, QDateTime(QDate::currentDate(), QTime(0, 5)), QString::fromLatin1(status)});
            // One credit and one debit of the same amount, at rate 1, so that the entries built
            // from these lines balance.
            for (const auto& [ledger, side] : {std::pair{"1-101-01", "CR"}, std::pair{"5-501-01", "DB"}})
                exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
                     " cdetalleli, ntipocambi, ccodcentro) VALUES ('1', 'CKS', ?, ?, ?, 100, 'FAC', 'Detalle', 1, '')",
                     {n, QString::fromLatin1(ledger), QString::fromLatin1(side)});
        }
    }
    void TearDown() override {
        // Screens are closed before the base takes down what they were opened on.
        closeAllScreens();
        RequestsTest::TearDown();
    }
    // Sends the space bar to a widget that has the focus, then lets pending events run, so the
    // screen has reacted before the next check.
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    // Marks a row by the keyboard: the current cell has to be in the mark column before the space
    // bar is sent to the grid. The row is a position in the list as shown, highest cheque number
    // first, so row 1 is 401 at the start.
    static void markRow(bafprenume& s, int row) {
        auto* grid = s.findChild<QTableView*>("Grdaplicar");
        auto* model = qobject_cast<MarkColumnModel*>(grid->model());
        grid->setFocus();
        grid->setCurrentIndex(model->index(row, model->markColumn()));
        QTest::keyClick(grid, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    static void key(QWidget* w, Qt::Key k) {
        w->setFocus();
        QTest::keyClick(w, k);
        QCoreApplication::processEvents();
    }
};

TEST_P(BafprenumeTest, RenumbersTheMarkedChequeAndRefusesByText) {
    bafprenume* s = openFromMenu<bafprenume>(QStringLiteral("bafprenume"));
    // Stops here if the screen did not open, since s is used from now on; the dialogs shown so far
    // explain why.
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Renumeración de Cheques");
    auto* currency = s->findChild<QLabel*>("lblmoneda");
    EXPECT_EQ(currency->text(), ".") << "until a bank is chosen";
    ASSERT_EQ(s->rows().rowCount(), 2);
    EXPECT_EQ(s->rows().value(0, QStringLiteral("nnumdocume")).toInt(), 402);
    EXPECT_EQ(s->rows().value(0, QStringLiteral("ccodmoneda")).toString().trimmed(), "002");
    auto* grid = s->findChild<QTableView*>("Grdaplicar");
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), "Ok");
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), "CodMoneda");

    // Another bank and back: the label shows the chosen bank's first account's currency.
    auto* banks = s->findChild<cmbingrsql*>("CmbTipBanc");
    // One step up and one down ends on the bank it started from, but passes through the change of
    // selection that fills the label and reads the list.
    key(banks, Qt::Key_Up);
    key(banks, Qt::Key_Down);
    EXPECT_EQ(currency->text(), conn().scalar(QStringLiteral("SELECT cdescmoned FROM comoneda WHERE ccodmoneda = '002'")).toString().trimmed());
    ASSERT_EQ(s->rows().rowCount(), 2);

    auto* process = s->findChild<QPushButton*>("Botonprocesa1");
    dialogs.clear();
    // Nothing is marked yet, so the button must refuse with a dialog and leave the cheques alone.
    space(process);
    EXPECT_EQ(dialogs.last().text, "No existen cheques marcados para realizar la renumeración");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);

    markRow(*s, 1);
    saveScreenshot(s, QStringLiteral("bafprenume"));
    dialogs.clear();
    space(process);
    // The first dialog is the success text; value(0) gives an empty string, not a crash, if none
    // was shown.
    EXPECT_EQ(dialogs.texts().value(0), "Proceso realizado satisfactoriamente");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    // The marked cheque 401 ends annulled and its replacement takes number 200 from nconseccks.
    EXPECT_EQ(request("cstatusmov", "1", "CKS", 401), "U");
    EXPECT_EQ(request("cstatusmov", "1", "CKS", 200), "A");
    EXPECT_EQ(s->prp_cnumasient, "0000000041");
    // The progress text is back at zero once the run is over.
    EXPECT_EQ(s->findChild<QLabel*>("LblPorcen")->text(), "Progreso de la Actualización de Movimientos 0.00%");
    ASSERT_EQ(s->rows().rowCount(), 2) << "the new cheque listed, the old one gone";
    EXPECT_EQ(s->rows().value(0, QStringLiteral("nnumdocume")).toInt(), 402);
    EXPECT_EQ(s->rows().value(1, QStringLiteral("nnumdocume")).toInt(), 200);

    // A failing run: its text after "Proceso no fue realizado ", nothing written.
    exec("UPDATE bactasbanc SET ctipasient = '' WHERE cctabancar = '1'");
    // Check1 marks without touching the grid: the run that follows gets past the refusal for
    // unmarked cheques.
    space(s->findChild<checkboxqx*>("Check1"));
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.last().text, "Proceso no fue realizado No se pudo determinar el tipo de asiento para el documento");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(request("cstatusmov", "1", "CKS", 402), "I");
    // The box is cleared even though the run failed.
    EXPECT_FALSE(s->findChild<checkboxqx*>("Check1")->isChecked());

    // With all the cheques annulled, the next read of the list finds none. The bank is changed and
    // chosen again to force that read, and the empty list has its own refusal, different from the
    // one for unmarked cheques.
    exec("UPDATE baencadocu SET cstatusmov = 'U' WHERE ctipodocum = 'CKS'");
    key(banks, Qt::Key_Up);
    key(banks, Qt::Key_Down);
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.last().text, "No existen datos para realizar la aplicación");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
}

VELNOR_DB_TEST_SUITE(BafprenumeTest);

}  // namespace
