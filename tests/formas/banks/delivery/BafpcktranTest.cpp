// The screen "Cheques en Transito" from the menu with keys: the two lists by their option,
// "Marcar" and "Monto Total:", the find box (found, and "Documento No Encontrado." under
// "Control"), the refusals of an empty list and of one without marks, the delivery run
// with its message and progress text, and a reversal outside the window warned.
#include "Screenshots.h"
#include "ScreenTestHelpers.h"
#include "formas/banks/requests/RequestsFixture.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "formas/banks/delivery/bafpcktran.h"
#include "services/GlobalState.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// The working date the menu sets when it opens a screen.
QDate today() { return QDate::currentDate(); }

class BafpcktranTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1304004", "bafpcktran", "Cheques en Transito");
        exec("UPDATE bainstbanc SET cctabancar = '1' WHERE ccodibanca = '01'");
        exec("UPDATE bactasbanc SET ccontorden = 'S', nsaldtran = 500 WHERE cctabancar = '1'");
        exec("UPDATE gesegurban SET nnumdiaent = 2");
        for (const auto& [n, amount] : {std::pair{801, "100.00"}, std::pair{802, "250.50"}, std::pair{803, "49.50"}})
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cstatusmov, ctransitom,"
                 " cusuariosi, nnumdocanu, nnumeorden) VALUES ('1', 'CKS', ?, 'JUAN', ?, ?, 'A', 'N', 'ANA', 0, 0)",
                 {n, QDateTime(QDate(2026, 5, 1), QTime(9, 0)), Decimal::fromString(QString::fromLatin1(amount))});
    }
    void TearDown() override {
        closeAllScreens();
        RequestsTest::TearDown();
    }
    static void space(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    static void find(txttexcarc* box, const char* number) {
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(number));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_P(BafpcktranTest, DeliversTheMarkedChequesAndWarnsOutsideTheWindow) {
    bafpcktran* s = openFromMenu<bafpcktran>(QStringLiteral("bafpcktran"));
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(s->rows().rowCount(), 3);
    EXPECT_EQ(s->rows().value(0, QStringLiteral("nnumdocume")).toInt(), 803) << "\"Descendente\" at start";
    auto* process = s->findChild<QPushButton*>("Botonprocesa1");
    auto* mark = s->findChild<checkboxqx*>("Check1");
    auto* total = s->findChild<txtdetalle*>("txtMontoSeleccionado");
    auto* box = s->findChild<txttexcarc*>("documento");
    auto* grid = s->findChild<QTableView*>("Grdaplicar");

    find(box, "801");
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(box->value(), "");
    dialogs.clear();
    find(box, "999");
    EXPECT_EQ(dialogs.last().text, "Documento No Encontrado.");
    EXPECT_EQ(dialogs.last().title, "Control");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.last().text, "No existen datos marcados para realizar la aplicación");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Error");
    space(mark);
    EXPECT_EQ(total->value(), Decimal::fromString(u"400.00"));
    saveScreenshot(s, QStringLiteral("bafpcktran"));
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.texts().value(0), "Proceso realizado satisfactoriamente");
    EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 100.0);
    EXPECT_EQ(s->findChild<QLabel*>("LblPorcen")->text(), "Progreso de la Actualización de Movimientos 0.00%");
    EXPECT_EQ(s->rows().rowCount(), 0);

    // "Entregados": the three, reversible; one of them delivered long ago is not listed.
    exec("UPDATE baencadocu SET dfechaentr = ? WHERE nnumdocume = 803", {QDateTime(today().addDays(-3), QTime(0, 0))});
    auto* state = s->findChild<optiongroupqx*>("opgtransito");
    QTest::mouseClick(state->option(2), Qt::LeftButton);
    ASSERT_EQ(s->rows().rowCount(), 2);
    space(mark);
    // Meanwhile the window closes on the listed cheques: the run warns and commits nothing.
    exec("UPDATE baencadocu SET dfechaentr = ? WHERE nnumdocume IN (801, 802)", {QDateTime(today().addDays(-5), QTime(0, 0))});
    for (int r = 0; r < s->rows().rowCount(); ++r) s->rows().replace(r, QStringLiteral("dfechaentr"), QDateTime(today().addDays(-5), QTime(0, 0)));
    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.texts().value(0), "Proceso realizado satisfactoriamente");
    EXPECT_EQ(dialogs.last().text, "Alguno o algunos de los cheques marcados no fueron reversados(su entrega), ver seguridad de Bancos  ");
    EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 100.0);

    dialogs.clear();
    space(process);
    EXPECT_EQ(dialogs.last().text, "No existen datos para realizar la aplicación");
}

VELNOR_DB_TEST_SUITE(BafpcktranTest);

}  // namespace
