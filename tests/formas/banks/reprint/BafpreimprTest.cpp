// The reprint screen from the menu with keys: the printed cheques of the window, the
// refusal without marks, "Marcar", the run's message and the list read again.
#include "Screenshots.h"
#include "ScreenTestHelpers.h"
#include "formas/banks/requests/RequestsFixture.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "formas/banks/reprint/bafpreimpr.h"
#include "services/GlobalState.h"

#include <QLabel>
#include <QPushButton>

namespace {

class BafpreimprTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1304005", "bafpreimpr", "Reimpresión de Cheques");
        exec("UPDATE bainstbanc SET cctabancar = '1' WHERE ccodibanca = '01'");
        exec("UPDATE bactasbanc SET ccontorden = 'S', cformconti = 'S', nsaldtran = 500 WHERE cctabancar = '1'");
        for (const auto& [n, status] : {std::pair{401, "A"}, std::pair{402, "I"}, std::pair{403, "U"}})
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cstatusmov, ctransitom,"
                 " cusuariosi, nnumdocanu, nnumeorden) VALUES ('1', 'CKS', ?, 'JUAN', ?, 100, ?, 'N', 'ANA', 0, 0)",
                 {n, QDateTime(QDate::currentDate(), QTime(0, 5)), QString::fromLatin1(status)});
    }
    // Screens close first, while what the base fixture set up is still there.
    void TearDown() override {
        closeAllScreens();
        RequestsTest::TearDown();
    }
    // Presses the control as a keyboard user would, then handles pending events so that their
    // effects are visible to the next check.
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
};

TEST_P(BafpreimprTest, SendsTheMarkedChequesBackToPrinting) {
    bafpreimpr* s = openFromMenu<bafpreimpr>(QStringLiteral("bafpreimpr"));
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "  Reimpresión de Movimientos Bancarios");
    // 403 is annulled and stays out; the other two come highest number first.
    ASSERT_EQ(s->rows().rowCount(), 2);
    EXPECT_EQ(s->rows().value(0, QStringLiteral("nnumdocume")).toInt(), 402);
    auto* process = s->findChild<QPushButton*>("Botonprocesa1");
    // Emptied before each press, so the texts checked afterwards belong to that press alone.
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.last().text, "No existen datos marcados para realizar la aplicación");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Error");
    // One press marks the whole list: both cheques change in the run below.
    space(s->findChild<checkboxqx*>("Check1"));
    saveScreenshot(s, QStringLiteral("bafpreimpr"));
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.texts().value(0), "Proceso realizado satisfactoriamente");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_EQ(request("creimprime", "1", "CKS", 401), "R");
    EXPECT_EQ(request("cstatusmov", "1", "CKS", 402), "N");
    EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 400.0) << "only the applied one leaves the transit";
    EXPECT_EQ(s->findChild<QLabel*>("LblPorcen")->text(), "Progreso de la Actualización de Movimientos 0.00%");
    // Both cheques now have status N, so the list read again after the run no longer holds them.
    EXPECT_EQ(s->rows().rowCount(), 0);
}

VELNOR_DB_TEST_SUITE(BafpreimprTest);

}  // namespace
